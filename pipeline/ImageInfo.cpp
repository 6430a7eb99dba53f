/*
 * Holds one converted image together with its format, height and width texts and its arrival time
 * in milliseconds.
 */
#include "ImageInfo.h"

ImageInfo::ImageInfo(const QImage& image, const QString& sFormat, const QString& sHeight, const QString& sWidth, double arrivalMs)
    : m_Image(image)
    , m_Format(sFormat)
    , m_Height(sHeight)
    , m_Width(sWidth)
    , m_ArrivalMs(arrivalMs)
{
}
