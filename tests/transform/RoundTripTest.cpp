// Every source format, rendered from a known picture by the reference encoder, converts back to
// that picture in every destination.

#include "ExpectedImage.h"
#include "ReferenceEncoder.h"
#include "TransformHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

struct Size
{
    uint32_t width;
    uint32_t height;
};

// Names each test instance after its source format.
std::string formatName(const testing::TestParamInfo<ReferenceFormat>& info)
{
    return info.param.name;
}

// Reports the first pixel that strays, with what was expected.
void expectPicture(const ReferenceFormat& format, const TestPicture& picture, const ReferenceEncoder::Frame& frame,
                   const DestinationCase& destination, const TransformHarness::Result& result)
{
    for (uint32_t y = 0; y < picture.height; ++y)
    {
        for (uint32_t x = 0; x < picture.width; ++x)
        {
            // The prediction depends on the destination's depth and on whether it is mono, which
            // changes both the values and the tolerance.
            const ExpectedPixel e = ExpectedImage::at(format, picture, frame, x, y, destination.bits, destination.mono());
            const Rgb got = TransformHarness::pixel(result, destination, x, y);
            // A mono destination is compared on all three channels against the predicted luma.
            const Rgb want = destination.mono() ? Rgb{e.grey, e.grey, e.grey} : e.colour;
            // Each channel may stray by the tolerance; a tolerance of 0 demands an exact match.
            const bool close = std::abs(got.r - want.r) <= e.tolerance && std::abs(got.g - want.g) <= e.tolerance &&
                               std::abs(got.b - want.b) <= e.tolerance;
            // Only BGRA destinations are also checked for full alpha.
            const bool opaque = destination.channels != "BGRA" || TransformHarness::alpha(result, x, y) == 255;
            if (!close || !opaque)
            {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got.r << "/" << got.g << "/" << got.b
                              << (opaque ? "" : " not opaque") << ", expected " << want.r << "/" << want.g << "/"
                              << want.b << " within " << e.tolerance;
                // Stopping at the first bad pixel gives one message per broken conversion instead
                // of one per pixel.
                return;
            }
        }
    }
}

class RoundTripTest : public testing::TestWithParam<ReferenceFormat>
{
};

TEST_P(RoundTripTest, ConvertsBackToThePictureInEveryDestination)
{
    const ReferenceFormat& format = GetParam();
    // Odd sizes, rows that end inside a packed group, and widths that run vector loops and tails.
    for (const Size size : {Size{2, 2}, Size{3, 5}, Size{7, 3}, Size{37, 12}, Size{100, 9}})
    {
        const TestPicture picture = TestPicture::gradient(size.width, size.height);
        const ReferenceEncoder::Frame frame = ReferenceEncoder::encode(format, picture);
        for (const DestinationCase& destination : destinationCases())
        {
            SCOPED_TRACE(destination.label + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
            const TransformHarness::Result result =
                TransformHarness::convert(format.code, size.width, size.height, frame.bytes, destination);
            // A failed conversion ends the test, skipping the remaining destinations and sizes.
            ASSERT_EQ(result.code, LyrErrorSuccess);
            expectPicture(format, picture, frame, destination, result);
        }
    }
}

TEST_P(RoundTripTest, ConvertsAOnePixelFrame)
{
    const ReferenceFormat& format = GetParam();
    const TestPicture picture = TestPicture::flat(1, 1, {40000, 20000, 5000});
    const ReferenceEncoder::Frame frame = ReferenceEncoder::encode(format, picture);
    for (const DestinationCase& destination : destinationCases())
    {
        SCOPED_TRACE(destination.label);
        const TransformHarness::Result result = TransformHarness::convert(format.code, 1, 1, frame.bytes, destination);
        ASSERT_EQ(result.code, LyrErrorSuccess);
        // A 1x1 Bayer frame cannot be demosaiced into a colour, so the expected result is the raw
        // sample as grey.
        if (format.kind == ReferenceFormat::Kind::Bayer)
        {
            // A single sample carries one colour only; it is shown as grey of that sample.
            const Rgb got = TransformHarness::pixel(result, destination, 0, 0);
            const int sample = ReferenceEncoder::sampleAt(format, picture, 0, 0);
            // For BayerRG12 the sample is red: 40000 >> 4 = 2500 at 16 bits, and 2500 >> 4 = 156
            // at 8 bits.
            const int want = destination.bits == 8 ? sample >> (format.bits - 8) : sample;
            EXPECT_EQ(got.r, want);
            EXPECT_EQ(got.g, want);
            EXPECT_EQ(got.b, want);
        }
        else
        {
            expectPicture(format, picture, frame, destination, result);
        }
    }
}

TEST_P(RoundTripTest, GivesTheSameResultOnAnyNumberOfThreads)
{
    const ReferenceFormat& format = GetParam();
    // Only the first destination case is used here, since banding is checked against itself.
    const DestinationCase& bgra = destinationCases().front();
    // Single rows and columns too: their missing neighbours are mirrored onto the row or column itself.
    for (const Size size : {Size{37, 1}, Size{1, 5}, Size{37, 5}, Size{64, 64}})
    {
        const TestPicture picture = TestPicture::gradient(size.width, size.height);
        const ReferenceEncoder::Frame frame = ReferenceEncoder::encode(format, picture);
        // The single-threaded result is the reference. The thread counts include 0 and 1000, far
        // more threads than rows, and each must give the same bytes.
        const auto single = TransformHarness::convert(format.code, size.width, size.height, frame.bytes, bgra, 1);
        ASSERT_EQ(single.code, LyrErrorSuccess);
        for (uint32_t threads : {0u, 2u, 3u, 7u, 1000u})
        {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(size.height) + " rows");
            const auto banded =
                TransformHarness::convert(format.code, size.width, size.height, frame.bytes, bgra, threads);
            ASSERT_EQ(banded.code, LyrErrorSuccess);
            // Whole buffers are compared byte for byte with no tolerance, so any band seam or
            // border difference fails.
            EXPECT_EQ(banded.bytes, single.bytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSources, RoundTripTest, testing::ValuesIn(referenceFormats()), formatName);

// Keeps only the 28 Bayer entries, in the table's order.
std::vector<ReferenceFormat> bayerFormats()
{
    std::vector<ReferenceFormat> bayer;
    for (const ReferenceFormat& format : referenceFormats())
    {
        if (format.kind == ReferenceFormat::Kind::Bayer)
        {
            bayer.push_back(format);
        }
    }
    return bayer;
}

class FlatBayerTest : public testing::TestWithParam<ReferenceFormat>
{
};

// A flat colour must come out as that colour on every pixel, borders and corners included, for
// every phase: a wrong phase or border rule shows up as a coloured or dark frame.
TEST_P(FlatBayerTest, KeepsAFlatColourUpToTheEdges)
{
    const ReferenceFormat& format = GetParam();
    // Three distinct channel levels make a swapped phase show up as a wrong colour.
    const Rgb colour{48000, 24000, 8000};
    for (const Size size : {Size{2, 2}, Size{5, 3}, Size{6, 4}, Size{67, 7}})
    {
        const TestPicture picture = TestPicture::flat(size.width, size.height, colour);
        const ReferenceEncoder::Frame frame = ReferenceEncoder::encode(format, picture);
        // Only the first and the fifth destination cases are checked here.
        for (const DestinationCase& destination : {destinationCases()[0], destinationCases()[4]})
        {
            SCOPED_TRACE(destination.label + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
            const auto result = TransformHarness::convert(format.code, size.width, size.height, frame.bytes, destination);
            ASSERT_EQ(result.code, LyrErrorSuccess);
            // For BayerRG10 into a 16-bit output the shift is 6, so red must be 48000 >> 6 = 750
            // exactly, with no tolerance.
            const unsigned shift = 16 - (destination.bits == 8 ? 8 : format.bits);
            const Rgb want{colour.r >> shift, colour.g >> shift, colour.b >> shift};
            for (uint32_t y = 0; y < size.height; ++y)
            {
                for (uint32_t x = 0; x < size.width; ++x)
                {
                    const Rgb got = TransformHarness::pixel(result, destination, x, y);
                    // Ends the test at the first wrong pixel, reporting where a border or corner
                    // rule failed.
                    ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                        << "pixel (" << x << ", " << y << ") is " << got.r << "/" << got.g << "/" << got.b;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllPhasesAndDepths, FlatBayerTest, testing::ValuesIn(bayerFormats()), formatName);

} // namespace
