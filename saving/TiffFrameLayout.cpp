/*
 * Decides whether an unconverted frame can be written as TIFF and how. It looks up the pixel
 * format's facts, rejects colour formats, empty frames and records too short for their geometry
 * with a readable reason, and otherwise fills the layout that TiffPixels and the TIFF writer use.
 */
#include "TiffFrameLayout.h"

#include "OvqPixelFormat.h"

#include <LyrCommon/LyrPixelFormats.h>

bool TiffFrameLayout::describe(const BaseFrame& frame, TiffFrameLayout& layout, QString& sProblem)
{
    const LyrPixelFormats::Facts* facts = LyrPixelFormats::Find(frame.PixelFormat());
    if (facts == nullptr
        || (facts->family != LyrPixelFormats::Family::Mono && facts->family != LyrPixelFormats::Family::Bayer))
    {
        sProblem = QStringLiteral("pixel format 0x%1 cannot be written as TIFF")
                       .arg(static_cast<uint32_t>(frame.PixelFormat()), 8, 16, QLatin1Char('0'));
        return false;
    }
    if (frame.Width() == 0 || frame.Height() == 0)
    {
        sProblem = QStringLiteral("frame of %1 x %2 pixels has no image").arg(frame.Width()).arg(frame.Height());
        return false;
    }
    // The size the packing needs, so packed formats need fewer bytes than word formats of the same
    // geometry.
    const unsigned long long nNeeded = Ovq::GetRequiredBufferSize(frame.PixelFormat(), frame.Width(), frame.Height());
    if (frame.Size() < nNeeded)
    {
        sProblem = QStringLiteral("frame record holds %1 bytes, its %2 x %3 %4 pixels need %5")
                       .arg(frame.Size())
                       .arg(frame.Width())
                       .arg(frame.Height())
                       .arg(QLatin1String(facts->name))
                       .arg(nNeeded);
        return false;
    }

    layout.format = frame.PixelFormat();
    layout.width = frame.Width();
    layout.height = frame.Height();
    layout.usedBits = facts->bitsPerSample;
    // Mono12 gives usedBits 12 and 16-bit samples; any format of 8 or fewer significant bits keeps
    // 8-bit samples.
    layout.bitsPerSample = facts->bitsPerSample <= 8 ? 8 : 16;
    // A Bayer frame becomes RGB only when the frame asks for colour interpolation; otherwise the
    // mosaic is stored as one grey sample per pixel.
    const bool bDemosaic = facts->family == LyrPixelFormats::Family::Bayer && frame.UseColorInterpolation();
    layout.samplesPerPixel = bDemosaic ? 3 : 1;
    // Only the "p" and Packed12 packings need unpacking; Byte and Word samples can be read in
    // place.
    layout.packed = facts->packing == LyrPixelFormats::Packing::LsbPacked
                    || facts->packing == LyrPixelFormats::Packing::Packed12;
    return true;
}
