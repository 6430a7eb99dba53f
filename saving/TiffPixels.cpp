/*
 * Supplies the pixels of one frame to the TIFF writer strip by strip. prepare() must run first and
 * picks one of three sources. Colour or packed frames are converted whole into m_Image. Grey
 * 16-bit words that need shifting or byte swapping are scaled per strip into m_Strip. Everything
 * else is handed out straight from the frame's bytes. strip() then returns a pointer into
 * whichever source was chosen, with strip geometry from the constructor.
 */
#include "TiffPixels.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <QThread>
#include <QtEndian>

#include <algorithm>

namespace
{
// Target strip size, one mebibyte.
constexpr unsigned long long kStripBytes = 1 << 20;

void scaleUp(const unsigned char* pSource, uint16_t* pTarget, unsigned long long nCount, unsigned int nShift)
{
    // The frame's words are little-endian and may sit at any address.
    for (unsigned long long i = 0; i < nCount; ++i)
    {
        // Example: a 12-bit value of 4095 with shift 4 becomes 65520, so full scale in 12 bits is
        // near full scale in 16.
        pTarget[i] = static_cast<uint16_t>(qFromLittleEndian<uint16_t>(pSource + 2 * i) << nShift);
    }
}
} // namespace

// m_Shift: 16-bit samples with 12 used bits give 4; 8-bit samples give 0. Rows per strip: a Mono16
// width of 2048 is 4096 bytes a row, so 1048576 / 4096 = 256 rows, clamped to the height for short
// frames. The max() keeps the division defined. The clamp needs a height of at least 1, which
// describe() ensures.
TiffPixels::TiffPixels(const tFrameInfo& frame, const TiffFrameLayout& layout)
    : m_Frame(frame)
    , m_Layout(layout)
    , m_Shift(layout.bitsPerSample == 16 ? 16 - layout.usedBits : 0)
    , m_nRowsPerStrip(static_cast<unsigned int>(
          std::clamp<unsigned long long>(kStripBytes / std::max(1ULL, layout.rowBytes()), 1, layout.height)))
{
}

unsigned long long TiffPixels::stripBytes(unsigned int nStrip) const
{
    const unsigned int nFirstRow = nStrip * m_nRowsPerStrip;
    // The last strip may be shorter: for height 1000 and 256 rows, strip 3 starts at row 768 and
    // holds 232 rows.
    return std::min(m_nRowsPerStrip, m_Layout.height - nFirstRow) * m_Layout.rowBytes();
}

bool TiffPixels::prepare(QString& sProblem)
{
    if (!m_Layout.isGrey())
    {
        return transform(LyrPixelLayoutRgb, sProblem);
    }
    if (m_Layout.packed)
    {
        return transform(LyrPixelLayoutMono, sProblem);
    }
    // Words whose significant bits are not yet at the top, or a host that is not little-endian.
    if (m_Layout.bitsPerSample == 16 && (m_Shift != 0 || QSysInfo::ByteOrder != QSysInfo::LittleEndian))
    {
        // Scratch space for one full strip of samples; 8-bit grey and ready little-endian words
        // skip it.
        m_Strip.resize(static_cast<size_t>(m_nRowsPerStrip) * m_Layout.width);
    }
    return true;
}

bool TiffPixels::transform(uint32_t nPixelLayout, QString& sProblem)
{
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    LyrImage destination{};
    destination.Size = sizeof(LyrImage);
    // The source is described from the frame's format and geometry, and the destination from that
    // plus the wanted layout and depth, which also gives the buffer size.
    LyrErrorType error = LyrSetImageInfoFromPixelFormat(m_Layout.format, m_Layout.width, m_Layout.height, &source);
    if (error == LyrErrorSuccess)
    {
        error = LyrSetImageInfoFromInputImage(&source, nPixelLayout, m_Layout.bitsPerSample, &destination);
    }
    if (error != LyrErrorSuccess)
    {
        sProblem = QStringLiteral("the frame cannot be described for conversion (%1)").arg(error);
        return false;
    }
    m_Image.resize(destination.BufferSize);
    // The library only reads its source.
    source.Data = const_cast<unsigned char*>(m_Frame.Data());
    destination.Data = m_Image.data();
    // The transform may use as many threads as Qt reports cores.
    const LyrTransformParameter threads{LyrTransformParameterThreadCount,
                                        static_cast<uint32_t>(QThread::idealThreadCount())};
    error = LyrImageTransform(&source, &destination, &threads, 1);
    if (error != LyrErrorSuccess)
    {
        sProblem = QStringLiteral("the frame could not be converted (%1)").arg(error);
        return false;
    }
    return true;
}

const unsigned char* TiffPixels::strip(unsigned int nStrip)
{
    const unsigned long long nOffset = static_cast<unsigned long long>(nStrip) * m_nRowsPerStrip * m_Layout.rowBytes();
    const unsigned long long nSamples = stripBytes(nStrip) / m_Layout.bytesPerSample();
    if (!m_Image.empty())
    {
        // Scaled here rather than after the transform, while the strip is about to be read anyway.
        auto* pSamples = reinterpret_cast<uint16_t*>(m_Image.data() + nOffset);
        // Samples are shifted in place when their strip is asked for, so each strip of m_Image
        // must be requested only once.
        for (unsigned long long i = 0; m_Shift != 0 && i < nSamples; ++i)
        {
            pSamples[i] = static_cast<uint16_t>(pSamples[i] << m_Shift);
        }
        return m_Image.data() + nOffset;
    }
    if (m_Strip.empty())
    {
        // No conversion and no scaling: the pointer goes into the frame itself, at the strip's
        // offset.
        return m_Frame.Data() + nOffset;
    }
    // With shift 0 on a big-endian host this only reorders the bytes into host order.
    scaleUp(m_Frame.Data() + nOffset, m_Strip.data(), nSamples, m_Shift);
    return reinterpret_cast<const unsigned char*>(m_Strip.data());
}
