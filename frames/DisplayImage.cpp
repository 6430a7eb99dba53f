#include "DisplayImage.h"

#include "Helper.h"
#include "OvqImageTransform.h"
#include "OvqPixelFormat.h"
#include "lyr_transform_exception.h"

namespace DisplayImage
{
namespace
{
LyrPixelFormatType sourceFormatOf(const tFrameInfo& frame)
{
    if (frame.UseColorInterpolation())
    {
        return frame.PixelFormat();
    }
    try
    {
        return Ovq::GetCompatibleMonoPixelFormatForRaw(frame.PixelFormat());
    }
    catch (const Ovq::lyr_transform_exception&)
    {
        return frame.PixelFormat();
    }
}

QString transformErrorText(int nCode, unsigned int nWidth, unsigned int nHeight)
{
    QString sText = QStringLiteral("Convert Error: ") + QString::number(nCode, 16);
    if (nCode == LyrErrorBadParameter)
    {
        const bool bSizeUnsupported = (nWidth % 4) != 0 || (nHeight % 2) != 0;
        sText += bSizeUnsupported ? QStringLiteral(" (height or width not supported!)")
                                  : QStringLiteral(" (PixelFormat not supported!)");
    }
    return sText;
}

// Sizes that the bytes back but whose display image exceeds what one image may hold, or what
// memory is left, are refused like every other frame that cannot be shown.
QString displayImageErrorText(unsigned int nWidth, unsigned int nHeight)
{
    return QStringLiteral("Convert Error: no display image of %1 x %2 pixels can be made (height or width not supported!)")
        .arg(nWidth)
        .arg(nHeight);
}

// The format text of the converted image; a failed conversion leaves image null.
QString convertInto(QImage& image, void* pData, unsigned int nWidth, unsigned int nHeight, LyrPixelFormatType sourceFormat)
{
    const int nCode = Ovq::LyrImageTransform(image, pData, nWidth, nHeight, sourceFormat);
    if (nCode != LyrErrorSuccess)
    {
        image = QImage();
        return transformErrorText(nCode, nWidth, nHeight);
    }
    return Helper::convertFormatToString(sourceFormat);
}
} // namespace

QImage fromFrame(const tFrameInfo& frame, QString& sFormat)
{
    const QSharedPointer<unsigned char> data = frame.DataPtr();
    if (data.isNull())
    {
        sFormat = QStringLiteral("Convert Error: the frame holds no data");
        return QImage();
    }
    const LyrPixelFormatType sourceFormat = sourceFormatOf(frame);
    // The transform reads as many bytes as the geometry implies, whatever the buffer holds. Both
    // checks come before the image is made, so that a geometry that the bytes cannot back, or
    // that no conversion takes, costs no memory for its display image.
    const unsigned long long nNeeded = Ovq::GetRequiredBufferSize(frame.PixelFormat(), frame.Width(), frame.Height());
    const unsigned int nHeld = frame.Size();
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    const LyrErrorType described = LyrSetImageInfoFromPixelFormat(sourceFormat, frame.Width(), frame.Height(), &source);
    if (nHeld < nNeeded)
    {
        sFormat = QStringLiteral("Convert Error: frame data too short (%1 of %2 bytes)").arg(nHeld).arg(nNeeded);
        return QImage();
    }
    if (described != LyrErrorSuccess)
    {
        sFormat = transformErrorText(described, frame.Width(), frame.Height());
        return QImage();
    }
    QImage image(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()), QImage::Format_RGB32);
    sFormat = image.isNull() ? displayImageErrorText(frame.Width(), frame.Height())
                             : convertInto(image, data.data(), frame.Width(), frame.Height(), sourceFormat);
    return image;
}
} // namespace DisplayImage
