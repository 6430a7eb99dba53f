#pragma once

#include <QtGlobal>

// The single passes over raw pixel bytes that count samples into bins. An image of one value
// would make every increment wait for the one before on the same counter, so the 8-bit passes
// spread consecutive samples over several tables of counters ("lanes") that are added up at the
// end, and every pass counts a stretch that repeats one pixel (group) with a few increments.
// Counts are added to what the bins already hold.
namespace HistogramWalks
{
// nGroups groups of nGroupSize bytes (1 to 6): byte k of every group counts into
// channels[channelOfByte[k]], 256 bins each.
void countInterleaved8(const unsigned char* pData, quint64 nGroups, int nGroupSize, const int* channelOfByte,
                       quint32* const* channels);

// RGGB sites: rows alternate red/green and green/blue, starting with red at (0, 0), so a row of
// odd width ends on its even-column colour and an odd height ends with a red/green row. Rows are
// walked while they lie within nBytes; a row cut short counts the samples it holds.
// One byte per sample, 256 bins.
void countBayerRG8(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight, quint32* red,
                   quint32* green, quint32* blue);
// Little-endian 16-bit words of which the low 12 bits count, 4096 bins.
void countBayerRG12(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                    quint32* red, quint32* green, quint32* blue);
// Little-endian 16-bit words of which the low 12 bits count, one channel of 4096 bins.
void countMono12(const unsigned char* pData, quint64 nBytes, quint32* bins);
// Pixel pairs in three bytes b0 b1 b2, 4096 bins. Pairs run on across rows, so a row of odd
// width ends in the middle of a pair and the next row begins with that pair's second pixel.
// BayerRG12Packed: (b0 << 4) | (b1 & 0x0F) and (b2 << 4) | (b1 >> 4).
void countBayerRG12Packed(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                          quint32* red, quint32* green, quint32* blue);
// BayerRG12p, one little-endian stream of 12-bit samples: b0 | (b1 & 0x0F) << 8 and (b1 >> 4) | b2 << 4.
void countBayerRG12p(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                     quint32* red, quint32* green, quint32* blue);
} // namespace HistogramWalks
