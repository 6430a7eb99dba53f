#pragma once

#include <QImage>
#include <QString>

// A converted image on its way to the display. Format is the pixel-format name, or the
// conversion error text when the image is null. ArrivalMs is when the SDK delivered the frame, on
// the pipeline statistics' clock.
class ImageInfo
{
public:
    ImageInfo(const QImage& image, const QString& sFormat, const QString& sHeight, const QString& sWidth,
              double arrivalMs = 0.0);

    const QImage& Image() const { return m_Image; }
    const QString& Format() const { return m_Format; }
    const QString& Height() const { return m_Height; }
    const QString& Width() const { return m_Width; }
    double ArrivalMs() const { return m_ArrivalMs; }

private:
    QImage m_Image;
    QString m_Format;
    QString m_Height;
    QString m_Width;
    double m_ArrivalMs;
};
