#pragma once

#include <LyrApi/LyrApiTypes.h>

// The mode a viewer window opens its camera in. Menus and dialogs carry this value with their
// entries; their (translated) texts are only shown, never searched.
enum class CameraAccess
{
    Full,
    ReadOnly,
};

inline LyrApi::LyrAccessModeType accessModeOf(CameraAccess access)
{
    return access == CameraAccess::Full ? LyrApi::LyrAccessModeFull : LyrApi::LyrAccessModeRead;
}
