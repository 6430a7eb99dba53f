#pragma once

#include <QImage>

namespace Ovq
{
// What the transform helper needs to know about a destination image type.
template <typename ImageT>
struct image_traits;

template <>
struct image_traits<QImage>
{
    static bool IsNull(const QImage& image) { return image.isNull(); }
    static unsigned int Width(const QImage& image) { return static_cast<unsigned int>(image.width()); }
    static unsigned int Hight(const QImage& image) { return static_cast<unsigned int>(image.height()); }
    static void* DataBegin(QImage& image) { return image.bits(); }
    // Qt pads every row to 32 bits, so 8- and 24-bit rows can be longer than their pixels.
    static unsigned int BytesPerLine(const QImage& image) { return static_cast<unsigned int>(image.bytesPerLine()); }
    // 0 for the formats no destination description exists for.
    static unsigned int BitsPerPixel(const QImage& image)
    {
        switch (image.format())
        {
        case QImage::Format_Indexed8:
            return 8;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
            return 32;
        case QImage::Format_RGB888:
            return 24;
        default:
            return 0;
        }
    }
};
} // namespace Ovq
