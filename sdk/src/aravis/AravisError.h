#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <glib.h>

namespace LyrApi {
namespace aravis {

// The SDK's code for an error the camera library reported; its message becomes this thread's
// last error text (LyrSystem::GetLastErrorText). Frees the error and leaves the pointer null;
// LyrErrorSuccess when there was none.
LyrErrorType TakeError(GError*& error);

} // namespace aravis
} // namespace LyrApi
