#include "HistogramWalks.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int kBins8Bit = 256;
constexpr quint32 kBins12Bit = 4096;
// Bytes per step of the 8-bit walks: whole groups of every layout (1, 3, 4, 6 and Bayer rows' 2).
constexpr int kBlock = 24;

quint64 load64(const unsigned char* p)
{
    quint64 nValue = 0;
    std::memcpy(&nValue, p, sizeof nValue);
    return nValue;
}

// Lane tables of one 8-bit walk, side by side and zeroed.
class Lanes
{
public:
    explicit Lanes(int nLanes)
        : m_Counts(static_cast<size_t>(nLanes) * kBins8Bit, 0)
    {
    }

    quint32* lane(int nLane) { return m_Counts.data() + static_cast<size_t>(nLane) * kBins8Bit; }

    void addTo(int nLane, quint32* bins)
    {
        const quint32* counts = lane(nLane);
        for (int i = 0; i < kBins8Bit; ++i)
        {
            bins[i] += counts[i];
        }
    }

private:
    std::vector<quint32> m_Counts;
};

// True when the 24 bytes at p repeat with the given period (at most 8): smooth and uniform
// areas then cost one increment per group position instead of one per byte.
template <int Period>
bool repeats(const unsigned char* p)
{
    return load64(p) == load64(p + Period) && load64(p + 8) == load64(p + 8 + Period)
           && load64(p + 16 - Period) == load64(p + 16);
}

// Counts n bytes; byte j goes to lane j % LaneCount of the tables at base. LaneCount is a
// multiple of Period, so every lane sees one position of the repeating group.
template <int LaneCount, int Period>
void countBytes(const unsigned char* p, quint64 n, quint32* base)
{
    static_assert(kBlock % LaneCount == 0 && LaneCount % Period == 0, "lanes must follow the group");
    const quint64 nBlocks = n / kBlock;
    for (quint64 b = 0; b < nBlocks; ++b, p += kBlock)
    {
        if (repeats<Period>(p))
        {
#pragma GCC unroll 6
            for (int k = 0; k < Period; ++k)
            {
                base[(k % LaneCount) * kBins8Bit + p[k]] += kBlock / Period;
            }
            continue;
        }
        // The bytes are taken from registers: stores to the counters could otherwise alias
        // them and force a reload of every byte.
        const quint64 words[3] = {load64(p), load64(p + 8), load64(p + 16)};
        // Unrolled, every lane and shift is a constant.
#pragma GCC unroll 24
        for (int j = 0; j < kBlock; ++j)
        {
            ++base[(j % LaneCount) * kBins8Bit + ((words[j / 8] >> (8 * (j % 8))) & 0xFF)];
        }
    }
    for (quint64 j = 0; j < n % kBlock; ++j)
    {
        ++base[(j % LaneCount) * kBins8Bit + p[j]];
    }
}

// Lane l holds samples of channel channelOf(l); adds every lane to its channel's bins.
template <typename ChannelOf>
void addLanes(Lanes& lanes, int nLanes, quint32* const* channels, ChannelOf channelOf)
{
    for (int nLane = 0; nLane < nLanes; ++nLane)
    {
        lanes.addTo(nLane, channels[channelOf(nLane)]);
    }
}

// A row of little-endian 16-bit words of which the low 12 bits count. The 4096-bin tables
// fill the first-level cache already, so the row's two colours count straight into their bins;
// two equal pixel pairs in a row cost one increment each.
void countWords12(const unsigned char* p, quint64 nSamples, quint32* evenColumns, quint32* oddColumns)
{
    const quint64 nSteps = nSamples / 4;
    for (quint64 s = 0; s < nSteps; ++s, p += 8)
    {
        const quint64 nWords = load64(p);
        if ((nWords & 0xFFFFFFFFu) == (nWords >> 32))
        {
            evenColumns[nWords & 0x0FFF] += 2;
            oddColumns[(nWords >> 16) & 0x0FFF] += 2;
            continue;
        }
        ++evenColumns[nWords & 0x0FFF];
        ++oddColumns[(nWords >> 16) & 0x0FFF];
        ++evenColumns[(nWords >> 32) & 0x0FFF];
        ++oddColumns[(nWords >> 48) & 0x0FFF];
    }
    for (quint64 i = 0; i < nSamples % 4; ++i, p += 2)
    {
        ++(i % 2 == 0 ? evenColumns : oddColumns)[p[0] | ((p[1] & 0x0Fu) << 8)];
    }
}

// Up to eight bytes from p, little-endian, for the last steps of a frame.
quint64 loadTail(const unsigned char* p, int nBytes)
{
    quint64 nValue = 0;
    std::memcpy(&nValue, p, static_cast<size_t>(nBytes));
    return nValue;
}

// Two 3-byte pixel pairs in the low six bytes of a word. A pair's low 12 bits
// (b0 | (b1 & 0x0F) << 8) count into evenColumns and its high 12 bits ((b1 >> 4) | b2 << 4) into
// oddColumns.
inline void countTwoPairs12(quint64 nPairsWord, quint32* evenColumns, quint32* oddColumns)
{
    ++evenColumns[nPairsWord & 0x0FFF];
    ++oddColumns[(nPairsWord >> 12) & 0x0FFF];
    ++evenColumns[(nPairsWord >> 24) & 0x0FFF];
    ++oddColumns[(nPairsWord >> 36) & 0x0FFF];
}

// Whole 3-byte pixel pairs of a row of even width, counted as countTwoPairs12 does. Eight
// equal pairs in a row cost one increment each. pEnd ends the frame's data: steps near it read
// no further.
void countPairs12(const unsigned char* p, quint64 nPairs, const unsigned char* pEnd, quint32* evenColumns,
                  quint32* oddColumns)
{
    constexpr quint64 kPairsPerBlock = 8;
    const quint64 nBlocks = nPairs / kPairsPerBlock;
    for (quint64 b = 0; b < nBlocks; ++b, p += 3 * kPairsPerBlock)
    {
        const quint64 nFirstWord = load64(p);
        // The block's 24 bytes repeat every three bytes.
        if (nFirstWord == load64(p + 3) && load64(p + 8) == load64(p + 11) && load64(p + 13) == load64(p + 16))
        {
            evenColumns[nFirstWord & 0x0FFF] += kPairsPerBlock;
            oddColumns[(nFirstWord >> 12) & 0x0FFF] += kPairsPerBlock;
            continue;
        }
        countTwoPairs12(nFirstWord, evenColumns, oddColumns);
        countTwoPairs12(load64(p + 6), evenColumns, oddColumns);
        countTwoPairs12(load64(p + 12), evenColumns, oddColumns);
        // The last two pairs end the block: read them without passing its end.
        countTwoPairs12(load64(p + 16) >> 16, evenColumns, oddColumns);
    }
    const quint64 nRest = nPairs % kPairsPerBlock;
    for (quint64 s = 0; s < nRest / 2; ++s, p += 6)
    {
        countTwoPairs12(pEnd - p >= 8 ? load64(p) : loadTail(p, 6), evenColumns, oddColumns);
    }
    if (nRest % 2 != 0)
    {
        const quint64 nPairWord = loadTail(p, 3);
        ++evenColumns[nPairWord & 0x0FFF];
        ++oddColumns[(nPairWord >> 12) & 0x0FFF];
    }
}

// The even and odd columns' counters of one row type.
struct RowSites
{
    quint32* evenColumns;
    quint32* oddColumns;
};

// Rows of even width, whole pixel pairs of three bytes, alternating between the two row types,
// while they lie complete within nBytes. Returns the first row not counted; rows cut short are
// left to a walk pixel by pixel.
unsigned int countPairRows(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                           RowSites firstRows, RowSites secondRows)
{
    const quint64 nRowBytes = static_cast<quint64>(nWidth) / 2 * 3;
    // Rows without pixels lie within any data: walking them would only count up the height.
    if (nRowBytes == 0)
    {
        return 0;
    }
    unsigned int y = 0;
    for (; y < nHeight && (y + 1) * nRowBytes <= nBytes; ++y)
    {
        const RowSites& sites = y % 2 == 0 ? firstRows : secondRows;
        countPairs12(pData + y * nRowBytes, nWidth / 2, pData + nBytes, sites.evenColumns, sites.oddColumns);
    }
    return y;
}

// The sample of a pixel of a 12-bit format that packs two pixels into three bytes b0 b1 b2,
// pairs running on across rows. FirstOfPair(b0, b1) and SecondOfPair(b1, b2) decode the two.
template <typename FirstOfPair, typename SecondOfPair>
auto packedSampleReader(const unsigned char* pData, quint64 nBytes, FirstOfPair firstOfPair, SecondOfPair secondOfPair)
{
    return [=](quint64 nPixel, quint32& nValue) {
        const quint64 nGroup = (nPixel / 2) * 3;
        if (nPixel % 2 == 0)
        {
            if (nGroup + 1 >= nBytes)
            {
                return false;
            }
            nValue = firstOfPair(pData[nGroup], pData[nGroup + 1]);
            return true;
        }
        if (nGroup + 2 >= nBytes)
        {
            return false;
        }
        nValue = secondOfPair(pData[nGroup + 1], pData[nGroup + 2]);
        return true;
    };
}

// Two lane sets side by side, one for the red/green rows and one for the green/blue rows; in
// both, even lanes hold even columns. Adds them to the channels.
void addBayerLanes(Lanes& lanes, int nLanesPerRowType, quint32* red, quint32* green, quint32* blue)
{
    for (int nLane = 0; nLane < nLanesPerRowType; ++nLane)
    {
        lanes.addTo(nLane, nLane % 2 == 0 ? red : green);
        lanes.addTo(nLanesPerRowType + nLane, nLane % 2 == 0 ? green : blue);
    }
}

// Pixel by pixel from nFirstPixel on, while sampleAt(pixel, value) finds the pixel's bytes.
template <typename SampleReader>
void countBayerSites(quint64 nFirstPixel, unsigned int nWidth, unsigned int nHeight, quint32* red, quint32* green,
                     quint32* blue, SampleReader sampleAt)
{
    const quint64 nPixels = static_cast<quint64>(nWidth) * nHeight;
    quint32 nValue = 0;
    for (quint64 nPixel = nFirstPixel; nPixel < nPixels && sampleAt(nPixel, nValue); ++nPixel)
    {
        const bool bFirstRowOfPair = (nPixel / nWidth) % 2 == 0;
        const bool bEvenColumn = (nPixel % nWidth) % 2 == 0;
        quint32* const channel = bFirstRowOfPair ? (bEvenColumn ? red : green) : (bEvenColumn ? green : blue);
        ++channel[nValue];
    }
}
} // namespace

namespace HistogramWalks
{
void countInterleaved8(const unsigned char* pData, quint64 nGroups, int nGroupSize, const int* channelOfByte,
                       quint32* const* channels)
{
    const quint64 nBytes = nGroups * static_cast<quint64>(nGroupSize);
    // Mono samples take two lanes; in the other layouts the positions of a group take turns
    // already. More lanes cost more than they save on busy images.
    const int nLanes = nGroupSize == 1 ? 2 : nGroupSize;
    Lanes lanes(nLanes);
    switch (nGroupSize)
    {
    case 1:
        countBytes<2, 1>(pData, nBytes, lanes.lane(0));
        break;
    case 3:
        countBytes<3, 3>(pData, nBytes, lanes.lane(0));
        break;
    case 4:
        countBytes<4, 4>(pData, nBytes, lanes.lane(0));
        break;
    default:
        countBytes<6, 6>(pData, nBytes, lanes.lane(0));
        break;
    }
    addLanes(lanes, nLanes, channels,
             [channelOfByte, nGroupSize](int nLane) { return channelOfByte[nLane % nGroupSize]; });
}

void countBayerRG8(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight, quint32* red,
                   quint32* green, quint32* blue)
{
    constexpr int kLanes = 2;
    Lanes lanes(2 * kLanes);
    for (unsigned int y = 0; y < nHeight; ++y)
    {
        const quint64 nRowStart = static_cast<quint64>(y) * nWidth;
        if (nRowStart >= nBytes)
        {
            break;
        }
        const quint64 nRowBytes = qMin<quint64>(nWidth, nBytes - nRowStart);
        countBytes<kLanes, 2>(pData + nRowStart, nRowBytes, lanes.lane(y % 2 == 0 ? 0 : kLanes));
    }
    addBayerLanes(lanes, kLanes, red, green, blue);
}

void countBayerRG12(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                    quint32* red, quint32* green, quint32* blue)
{
    const quint64 nRowBytes = static_cast<quint64>(nWidth) * 2;
    for (unsigned int y = 0; y < nHeight; ++y)
    {
        const quint64 nRowStart = y * nRowBytes;
        if (nRowStart >= nBytes)
        {
            break;
        }
        const quint64 nSamples = qMin(nRowBytes, nBytes - nRowStart) / 2;
        countWords12(pData + nRowStart, nSamples, y % 2 == 0 ? red : green, y % 2 == 0 ? green : blue);
    }
}

void countMono12(const unsigned char* pData, quint64 nBytes, quint32* bins)
{
    // Odd samples count apart, so that an image of one value does not queue every increment
    // behind the one before on the same counter.
    std::vector<quint32> oddSamples(kBins12Bit, 0);
    countWords12(pData, nBytes / 2, bins, oddSamples.data());
    for (quint32 i = 0; i < kBins12Bit; ++i)
    {
        bins[i] += oddSamples[i];
    }
}

void countBayerRG12Packed(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                          quint32* red, quint32* green, quint32* blue)
{
    const auto sampleAt = packedSampleReader(
        pData, nBytes, [](quint32 b0, quint32 b1) { return (b0 << 4) | (b1 & 0x0Fu); },
        [](quint32 b1, quint32 b2) { return (b2 << 4) | (b1 >> 4); });
    if (nWidth % 2 != 0)
    {
        countBayerSites(0, nWidth, nHeight, red, green, blue, sampleAt);
        return;
    }

    // The second pixel of a pair is the pair's high 12 bits as they stand; the first pixel's
    // nibbles are swapped around its low byte. Even columns are therefore counted by the pair's
    // low 12 bits and sorted into their bins once at the end, which saves the reordering per pixel.
    std::vector<quint32> evenColumnsByLowBits(2 * kBins12Bit, 0);
    quint32* const redByLowBits = evenColumnsByLowBits.data();
    quint32* const greenByLowBits = redByLowBits + kBins12Bit;
    const unsigned int nRowsDone =
        countPairRows(pData, nBytes, nWidth, nHeight, {redByLowBits, green}, {greenByLowBits, blue});
    for (quint32 nLowBits = 0; nLowBits < kBins12Bit; ++nLowBits)
    {
        const quint32 nValue = ((nLowBits & 0xFF) << 4) | (nLowBits >> 8);
        red[nValue] += redByLowBits[nLowBits];
        green[nValue] += greenByLowBits[nLowBits];
    }
    countBayerSites(static_cast<quint64>(nRowsDone) * nWidth, nWidth, nHeight, red, green, blue, sampleAt);
}

void countBayerRG12p(const unsigned char* pData, quint64 nBytes, unsigned int nWidth, unsigned int nHeight,
                     quint32* red, quint32* green, quint32* blue)
{
    const auto sampleAt = packedSampleReader(
        pData, nBytes, [](quint32 b0, quint32 b1) { return b0 | ((b1 & 0x0Fu) << 8); },
        [](quint32 b1, quint32 b2) { return (b1 >> 4) | (b2 << 4); });
    if (nWidth % 2 != 0)
    {
        countBayerSites(0, nWidth, nHeight, red, green, blue, sampleAt);
        return;
    }
    const unsigned int nRowsDone = countPairRows(pData, nBytes, nWidth, nHeight, {red, green}, {green, blue});
    countBayerSites(static_cast<quint64>(nRowsDone) * nWidth, nWidth, nHeight, red, green, blue, sampleAt);
}
} // namespace HistogramWalks
