/*
 * Builds reference camera payloads for the saving tests. samples() produces repeatable values of a
 * given bit depth whose first two are the largest value and 0, and bytes() lays such values out as
 * the packing named by LyrPixelFormats for that format prescribes. Tests hand the bytes to
 * FrameRecords and check the written files against the samples.
 */
#include "FramePacking.h"

#include <LyrCommon/LyrPixelFormats.h>

namespace FramePacking
{
QByteArray bytes(LyrPixelFormatType format, const QVector<quint16>& samples)
{
    const LyrPixelFormats::Facts* facts = LyrPixelFormats::Find(format);
    const unsigned int nBits = facts->bitsPerSample;
    QByteArray data;
    switch (facts->packing)
    {
    case LyrPixelFormats::Packing::Byte:
        for (quint16 nSample : samples)
        {
            data.append(static_cast<char>(nSample));
        }
        break;
    case LyrPixelFormats::Packing::Word:
        for (quint16 nSample : samples)
        {
            // Word packing is little-endian: low byte first, then the high byte.
            data.append(static_cast<char>(nSample & 0xFF));
            data.append(static_cast<char>(nSample >> 8));
        }
        break;
    case LyrPixelFormats::Packing::LsbPacked:
    {
        // Zero-filled buffer of whole bytes, rounded up; five 10-bit samples take 50 bits, so (50
        // + 7) / 8 = 7 bytes.
        data = QByteArray(static_cast<int>((samples.size() * nBits + 7) / 8), '\0');
        for (int i = 0; i < samples.size(); ++i)
        {
            for (unsigned int b = 0; b < nBits; ++b)
            {
                if ((samples[i] >> b) & 1U)
                {
                    // Bit b of sample i lands at stream bit i * nBits + b, least significant
                    // first; with 10 bits, bit 0 of sample 1 is stream bit 10, which is byte 1,
                    // bit 2.
                    const unsigned int nBit = i * nBits + b;
                    data[nBit / 8] = static_cast<char>(data[nBit / 8] | (1 << (nBit % 8)));
                }
            }
        }
        break;
    }
    case LyrPixelFormats::Packing::Packed12:
        // Each pair fills three bytes: the high eight bits of the first sample, then both low
        // nibbles with the first in the low half, then the high eight bits of the second.
        for (int i = 0; i + 1 < samples.size(); i += 2)
        {
            data.append(static_cast<char>(samples[i] >> 4));
            data.append(static_cast<char>((samples[i] & 0x0F) | ((samples[i + 1] & 0x0F) << 4)));
            data.append(static_cast<char>(samples[i + 1] >> 4));
        }
        break;
    // Any other packing yields an empty array.
    default:
        break;
    }
    return data;
}

QVector<quint16> samples(int nCount, unsigned int nBits)
{
    const quint32 nMask = (1U << nBits) - 1U;
    QVector<quint16> values(nCount);
    for (int i = 0; i < nCount; ++i)
    {
        // Multiplies the index by a fixed odd constant, drops the seven low bits and masks to
        // nBits, giving a repeatable spread of values.
        values[i] = static_cast<quint16>((static_cast<quint32>(i) * 2654435761U >> 7) & nMask);
    }
    // Needs nCount of at least two; these entries make every set hold both extremes, for example
    // 0xFFF and 0 for 12 bits.
    values[0] = static_cast<quint16>(nMask);
    values[1] = 0;
    return values;
}
} // namespace FramePacking
