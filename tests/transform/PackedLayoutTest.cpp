// Packed sources against bytes worked out by hand from the PFNC bit layouts: 10p and 12p are
// LSB-first bit streams, 12Packed keeps each pixel's high byte whole and shares the low nibbles.

#include "TransformHarness.h"

#include <gtest/gtest.h>

namespace
{

struct PackedCase
{
    const char* label;
    uint32_t format;
    uint32_t width;
    uint32_t height;
    std::vector<uint8_t> bytes;
    std::vector<int> samples;
};

class PackedLayoutTest : public testing::TestWithParam<PackedCase>
{
};

const DestinationCase& mono16()
{
    return destinationCases()[5];
}

// Mono outputs carry a Bayer frame's raw mosaic, so they show the unpacked samples of every format.
const DestinationCase& mono8()
{
    return destinationCases()[2];
}

TEST_P(PackedLayoutTest, UnpacksHandComputedBytes)
{
    const PackedCase& c = GetParam();
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    ASSERT_EQ(LyrSetImageInfoFromPixelFormat(c.format, c.width, c.height, &source), LyrErrorSuccess);
    EXPECT_EQ(source.BufferSize, c.bytes.size()) << "the frame ends on the last pixel's byte";

    const auto wide = TransformHarness::convert(c.format, c.width, c.height, c.bytes, mono16());
    const auto narrow = TransformHarness::convert(c.format, c.width, c.height, c.bytes, mono8());
    ASSERT_EQ(wide.code, LyrErrorSuccess);
    ASSERT_EQ(narrow.code, LyrErrorSuccess);
    for (uint32_t i = 0; i < c.width * c.height; ++i)
    {
        const uint32_t x = i % c.width;
        const uint32_t y = i / c.width;
        SCOPED_TRACE("pixel " + std::to_string(i));
        EXPECT_EQ(TransformHarness::pixel(wide, mono16(), x, y).g, c.samples[i]);
        EXPECT_EQ(TransformHarness::pixel(narrow, mono8(), x, y).g, c.samples[i] >> (source.BitsPerSample - 8));
    }
}

const PackedCase kCases[] = {
    // 0x3FF, 0x001, 0x2AA, 0x155 at bits 0, 10, 20, 30.
    {"Mono10pGroup", LyrPixelFormatMono10p, 4, 1, {0xFF, 0x07, 0xA0, 0x6A, 0x55}, {0x3FF, 0x001, 0x2AA, 0x155}},
    {"Mono10pShortGroup", LyrPixelFormatMono10p, 3, 1, {0xFF, 0x07, 0xA0, 0x2A}, {0x3FF, 0x001, 0x2AA}},
    // Two rows of three: the second row starts at bit 30, inside the fourth byte.
    {"Mono10pRowInsideAByte", LyrPixelFormatMono10p, 3, 2, {0xFF, 0x07, 0xA0, 0x6A, 0x55, 0x00, 0x00, 0x00},
     {0x3FF, 0x001, 0x2AA, 0x155, 0x000, 0x000}},
    // 0xABC, 0x123: low byte, low nibble of the second over the high nibble of the first, high byte.
    {"Mono12pGroup", LyrPixelFormatMono12p, 2, 1, {0xBC, 0x3A, 0x12}, {0xABC, 0x123}},
    {"Mono12pShortGroup", LyrPixelFormatMono12p, 3, 1, {0xBC, 0x3A, 0x12, 0x56, 0x04}, {0xABC, 0x123, 0x456}},
    {"BayerRG12pRows", LyrPixelFormatBayerRG12p, 1, 3, {0xBC, 0x3A, 0x12, 0x56, 0x04}, {0xABC, 0x123, 0x456}},
    // 0xABC, 0x123: high bytes 0xAB and 0x12, shared byte 0x3C holds the low nibbles C (first) and 3.
    {"Mono12PackedGroup", LyrPixelFormatMono12Packed, 2, 1, {0xAB, 0x3C, 0x12}, {0xABC, 0x123}},
    {"Mono12PackedShortGroup", LyrPixelFormatMono12Packed, 3, 1, {0xAB, 0x3C, 0x12, 0x45, 0x06},
     {0xABC, 0x123, 0x456}},
    {"BayerGB12PackedRows", LyrPixelFormatBayerGB12Packed, 1, 3, {0xAB, 0x3C, 0x12, 0x45, 0x06},
     {0xABC, 0x123, 0x456}},
    // Containers: little-endian, bits above the depth are not part of the sample.
    {"Mono12Container", LyrPixelFormatMono12, 2, 1, {0xBC, 0xFA, 0x23, 0x01}, {0xABC, 0x123}},
    {"Mono10Container", LyrPixelFormatMono10, 2, 1, {0xFF, 0xFF, 0x01, 0x02}, {0x3FF, 0x201}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PackedLayoutTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PackedCase>& info) { return info.param.label; });

} // namespace
