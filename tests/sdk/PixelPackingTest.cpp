// The simulated frames must decode to the same picture whatever packing a format uses: each
// packed format is compared with its unpacked sibling rendered from the same test picture.
#include "sim/FrameSource.h"

#include <gtest/gtest.h>

#include <vector>

using LyrApi::sim::FrameSource;

namespace {

constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 96;

std::vector<uint8_t> Render(LyrPixelFormatType format, uint64_t frame)
{
    FrameSource source;
    std::vector<uint8_t> bytes(FrameSource::ImageSize(format, kWidth, kHeight));
    source.Produce(format, kWidth, kHeight, frame, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

std::vector<uint16_t> Words(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> values;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        values.push_back(static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return values;
}

std::vector<uint16_t> LsbPacked(const std::vector<uint8_t>& bytes, unsigned bits)
{
    std::vector<uint16_t> values;
    uint64_t buffer = 0;
    unsigned filled = 0;
    for (const uint8_t byte : bytes)
    {
        buffer |= uint64_t(byte) << filled;
        filled += 8;
        while (filled >= bits)
        {
            values.push_back(static_cast<uint16_t>(buffer & ((1u << bits) - 1)));
            buffer >>= bits;
            filled -= bits;
        }
    }
    return values;
}

std::vector<uint16_t> Packed12(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> values;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    {
        values.push_back(static_cast<uint16_t>((bytes[i] << 4) | (bytes[i + 1] & 0x0F)));
        values.push_back(static_cast<uint16_t>((bytes[i + 2] << 4) | (bytes[i + 1] >> 4)));
    }
    return values;
}

struct PackingCase
{
    LyrPixelFormatType packed;
    LyrPixelFormatType unpacked;
    std::vector<uint16_t> (*decode)(const std::vector<uint8_t>&);
};

class PixelPackingTest : public ::testing::TestWithParam<PackingCase>
{
};

} // namespace

TEST_P(PixelPackingTest, PackedFormatDecodesToItsUnpackedSibling)
{
    for (const uint64_t frame : {0ull, 5ull, 0xA5ull})
    {
        const std::vector<uint16_t> unpacked = Words(Render(GetParam().unpacked, frame));
        const std::vector<uint16_t> packed = GetParam().decode(Render(GetParam().packed, frame));
        ASSERT_EQ(packed.size(), size_t(kWidth) * kHeight);
        EXPECT_EQ(packed, unpacked) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PixelPackingTest,
    ::testing::Values(
        PackingCase{LyrPixelFormatMono10p, LyrPixelFormatMono10, [](const std::vector<uint8_t>& b) { return LsbPacked(b, 10); }},
        PackingCase{LyrPixelFormatMono12p, LyrPixelFormatMono12, [](const std::vector<uint8_t>& b) { return LsbPacked(b, 12); }},
        PackingCase{LyrPixelFormatMono12Packed, LyrPixelFormatMono12, Packed12},
        PackingCase{LyrPixelFormatBayerGB10p, LyrPixelFormatBayerGB10, [](const std::vector<uint8_t>& b) { return LsbPacked(b, 10); }},
        PackingCase{LyrPixelFormatBayerRG12p, LyrPixelFormatBayerRG12, [](const std::vector<uint8_t>& b) { return LsbPacked(b, 12); }},
        PackingCase{LyrPixelFormatBayerBG12Packed, LyrPixelFormatBayerBG12, Packed12}));

// Bayer phases: the four 8-bit mosaics sample the same picture at different sites, so each one
// equals another shifted by one column or row.
TEST(BayerPhaseTest, PhasesAreShiftedMosaicsOfOnePicture)
{
    const auto rg = Render(LyrPixelFormatBayerRG8, 0);
    const auto gr = Render(LyrPixelFormatBayerGR8, 0);
    const auto gb = Render(LyrPixelFormatBayerGB8, 0);
    const auto bg = Render(LyrPixelFormatBayerBG8, 0);
    // In the colour bars below the stamped frame number (rows 16 to 31), where neighbours in a
    // 2 x 2 cell share their colour: the red site of RG at (0,0) is the red site of GR at (1,0),
    // of GB at (0,1) and of BG at (1,1).
    for (uint32_t y = 16; y + 1 < kHeight / 3; y += 2)
        for (uint32_t x = 0; x + 1 < kWidth; x += 2)
        {
            const size_t at = size_t(y) * kWidth + x;
            EXPECT_EQ(rg[at], gr[at + 1]) << x << "," << y;
            EXPECT_EQ(rg[at], gb[at + kWidth]) << x << "," << y;
            EXPECT_EQ(rg[at], bg[at + kWidth + 1]) << x << "," << y;
        }
}

TEST(FrameStampTest, FrameNumberIsReadableInEveryFormat)
{
    for (const LyrPixelFormatType format : {LyrPixelFormatMono8, LyrPixelFormatRgb8, LyrPixelFormatYuv422})
    {
        const auto bytes = Render(format, 0b101);
        const uint32_t rowBytes = static_cast<uint32_t>(bytes.size() / kHeight);
        const uint32_t blockBytes = rowBytes * 16 / kWidth;
        // Bit 0 white, bit 1 black, bit 2 white: white blocks are brighter in their first byte.
        EXPECT_GT(bytes[0 + (format == LyrPixelFormatYuv422 ? 1 : 0)], bytes[blockBytes + (format == LyrPixelFormatYuv422 ? 1 : 0)]);
        EXPECT_GT(bytes[2 * blockBytes + (format == LyrPixelFormatYuv422 ? 1 : 0)],
                  bytes[blockBytes + (format == LyrPixelFormatYuv422 ? 1 : 0)]);
    }
}
