/*
 * Reads the camera's current "PixelFormat" feature and classifies it through the pixel format
 * table. The caller uses the answers to choose between 16-bit TIFF from the raw frame and the
 * converted picture, and whether that picture may be grey.
 */
#include "TiffSavingChoice.h"

#include <LyrCommon/LyrPixelFormats.h>

namespace
{
const LyrPixelFormats::Facts* currentFormat(const LyrApi::CameraPtr& camera)
{
    LyrApi::FeaturePtr feature;
    int64_t nFormat = 0;
    // A missing camera, a missing feature or an unreadable value gives null, which both checks
    // treat as false.
    if (!camera || camera->GetFeatureByName("PixelFormat", feature) != LyrErrorSuccess || !feature
        || feature->GetValue(nFormat) != LyrErrorSuccess)
    {
        return nullptr;
    }
    return LyrPixelFormats::Find(static_cast<uint32_t>(nFormat));
}
} // namespace

namespace TiffSavingChoice
{
bool isDeepFormat(const LyrApi::CameraPtr& camera)
{
    const LyrPixelFormats::Facts* facts = currentFormat(camera);
    // Example: Mono8 is not deep, BayerRG12 is, and RGB16 is not, because colour formats never
    // count.
    return facts != nullptr
           && (facts->family == LyrPixelFormats::Family::Mono || facts->family == LyrPixelFormats::Family::Bayer)
           && facts->bitsPerSample > 8;
}

bool isGreyFormat(const LyrApi::CameraPtr& camera)
{
    const LyrPixelFormats::Facts* facts = currentFormat(camera);
    return facts != nullptr && facts->family == LyrPixelFormats::Family::Mono;
}
} // namespace TiffSavingChoice
