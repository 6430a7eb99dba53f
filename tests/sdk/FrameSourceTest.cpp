// The rendered test picture is the largest thing a simulated device holds (tens of megabytes at
// full resolution in a 16-bit colour format); it must follow the current format and go when the
// device stops streaming.
#include "sim/FrameSource.h"

#include <gtest/gtest.h>

#include <vector>

using LyrApi::sim::FrameSource;

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

std::vector<uint8_t> Produce(FrameSource& source, LyrPixelFormatType format, uint64_t frame)
{
    std::vector<uint8_t> bytes(FrameSource::ImageSize(format, kWidth, kHeight));
    source.Produce(format, kWidth, kHeight, frame, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

TEST(FrameSourceTest, HoldsOnlyThePictureOfTheCurrentFormat)
{
    FrameSource source;
    Produce(source, LyrPixelFormatRgb16, 0);
    EXPECT_EQ(source.HeldBytes(), FrameSource::ImageSize(LyrPixelFormatRgb16, kWidth, kHeight));
    Produce(source, LyrPixelFormatMono8, 0);
    EXPECT_EQ(source.HeldBytes(), FrameSource::ImageSize(LyrPixelFormatMono8, kWidth, kHeight));
}

TEST(FrameSourceTest, ReleasedPictureIsRenderedAgainOnTheNextFrame)
{
    FrameSource source;
    const std::vector<uint8_t> before = Produce(source, LyrPixelFormatBayerRG12p, 5);
    source.Release();
    EXPECT_EQ(source.HeldBytes(), 0u);
    EXPECT_EQ(Produce(source, LyrPixelFormatBayerRG12p, 5), before);
}

} // namespace
