#pragma once

#include "image_traits.h"

#include <LyrImageTransform/LyrImageTransform.h>

namespace Ovq
{
// Converts width x height pixels of the given camera format at data into image, which must already
// have that size. Returns 0 or the transform library's error code; -7 for a null image or an image
// format without a destination description. data must hold the whole source image.
template <typename ImageT>
int LyrImageTransform(ImageT& image, void* data, unsigned int nWidth, unsigned int nHeight, unsigned int nPixelFormat)
{
    using Traits = image_traits<ImageT>;
    if (Traits::IsNull(image))
    {
        return LyrErrorBadParameter;
    }
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    LyrErrorType result = LyrSetImageInfoFromPixelFormat(nPixelFormat, nWidth, nHeight, &source);
    if (result != LyrErrorSuccess)
    {
        return result;
    }
    const char* sDestinationName = nullptr;
    switch (Traits::BitsPerPixel(image))
    {
    case 24:
        sDestinationName = "BGR24";
        break;
    case 32:
        sDestinationName = "BGRA32";
        break;
    case 8:
        sDestinationName = "Mono8_REC601";
        break;
    default:
        return LyrErrorBadParameter;
    }
    LyrImage destination{};
    destination.Size = sizeof(LyrImage);
    result = LyrSetImageInfoFromString(sDestinationName, Traits::Width(image), Traits::Hight(image), &destination);
    if (result != LyrErrorSuccess)
    {
        return result;
    }
    if (Traits::BytesPerLine(image) > destination.Stride)
    {
        destination.Stride = Traits::BytesPerLine(image);
    }
    source.Data = data;
    destination.Data = Traits::DataBegin(image);
    return ::LyrImageTransform(&source, &destination, nullptr, 0);
}
} // namespace Ovq
