#pragma once

#include <QImage>

// The displayed picture of a grey camera is a 32-bit image whose channels are equal. Saved as an
// 8-bit palette image with a grey table it keeps every value at a quarter of the size.
namespace GreyImage
{
// Takes the red channel of every pixel; the result has a 256-entry grey colour table.
QImage reduce(const QImage& image);
} // namespace GreyImage
