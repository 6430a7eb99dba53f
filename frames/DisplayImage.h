#pragma once

#include "tFrameInfo.h"

#include <QImage>
#include <QString>

// The 32-bit picture of one frame, as the viewer shows it and saves it in image formats: the
// frame's pixel format converted by the transform library, or a Bayer mosaic shown as grey when
// the frame's colour interpolation is off.
namespace DisplayImage
{
// A null image when the frame cannot be shown; sFormat then holds the reason ("Convert Error:
// ..."), otherwise the display name of the frame's pixel format.
QImage fromFrame(const tFrameInfo& frame, QString& sFormat);
} // namespace DisplayImage
