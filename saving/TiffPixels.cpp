#include "TiffPixels.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <QThread>
#include <QtEndian>

TiffPixels::TiffPixels(const tFrameInfo& frame, const TiffFrameLayout& layout)
    : m_Frame(frame)
    , m_Layout(layout)
    , m_Shift(layout.bitsPerSample == 16 ? 16 - layout.usedBits : 0)
{
}

bool TiffPixels::prepare(QString& sProblem)
{
    if (!m_Layout.isGrey())
    {
        return transform(LyrPixelLayoutRgb, sProblem);
    }
    if (m_Layout.bitsPerSample == 8)
    {
        return true;
    }
    if (m_Layout.packed)
    {
        return transform(LyrPixelLayoutMono, sProblem);
    }
    m_Row.resize(m_Layout.width);
    return true;
}

bool TiffPixels::transform(uint32_t nPixelLayout, QString& sProblem)
{
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    LyrImage destination{};
    destination.Size = sizeof(LyrImage);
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
    const LyrTransformParameter threads{LyrTransformParameterThreadCount,
                                        static_cast<uint32_t>(QThread::idealThreadCount())};
    error = LyrImageTransform(&source, &destination, &threads, 1);
    if (error != LyrErrorSuccess)
    {
        sProblem = QStringLiteral("the frame could not be converted (%1)").arg(error);
        return false;
    }
    if (m_Shift != 0)
    {
        scaleUp(reinterpret_cast<uint16_t*>(m_Image.data()), m_Image.size() / 2);
    }
    return true;
}

void TiffPixels::scaleUp(uint16_t* pSamples, unsigned long long nCount) const
{
    for (unsigned long long i = 0; i < nCount; ++i)
    {
        pSamples[i] = static_cast<uint16_t>(pSamples[i] << m_Shift);
    }
}

unsigned char* TiffPixels::row(unsigned int nRow)
{
    const unsigned long long nOffset = nRow * m_Layout.rowBytes();
    if (!m_Image.empty())
    {
        return m_Image.data() + nOffset;
    }
    // 8-bit grey rows go to libtiff straight from the record, which it does not change.
    const unsigned char* pFrameRow = m_Frame.Data() + nOffset;
    if (m_Row.empty())
    {
        return const_cast<unsigned char*>(pFrameRow);
    }
    // The frame's words are little-endian; they may sit at any address.
    for (unsigned int x = 0; x < m_Layout.width; ++x)
    {
        const uint16_t nSample = qFromLittleEndian<uint16_t>(pFrameRow + 2ULL * x);
        m_Row[x] = static_cast<uint16_t>(nSample << m_Shift);
    }
    return reinterpret_cast<unsigned char*>(m_Row.data());
}
