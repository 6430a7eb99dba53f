#pragma once

#include <LyrApi/LyrApi.h>

// Whether a camera's frames are saved as 16-bit TIFF from the unconverted frame or as the
// converted picture, and whether that picture may be stored as grey. Both follow the camera's
// current "PixelFormat"; a format that cannot be read counts as neither deep nor grey.
namespace TiffSavingChoice
{
// Grey and Bayer formats of more than 8 significant bits.
bool isDeepFormat(const LyrApi::CameraPtr& camera);
// Grey formats of any depth.
bool isGreyFormat(const LyrApi::CameraPtr& camera);
} // namespace TiffSavingChoice
