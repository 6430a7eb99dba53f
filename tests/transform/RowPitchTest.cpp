// Rows with padding: a destination whose rows are aligned (a 24- or 8-bit QImage rounds each row
// up to 4 bytes) and a source that carries line padding. The padding bytes are never written.

#include "ReferenceEncoder.h"
#include "TransformHarness.h"

#include <gtest/gtest.h>

namespace
{

// One parametrised case: a source pixel-format code and size, the bytes added to the source
// stride, a destination named for LyrSetImageInfoFromString, and the bytes added to the
// destination stride.
struct PitchCase
{
    const char* label;
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t sourcePadding;
    const char* destination;
    uint32_t destinationPadding;
};

class RowPitchTest : public testing::TestWithParam<PitchCase>
{
};

// Linear search of referenceFormats() by code; an unknown code throws std::invalid_argument, which
// gtest reports as a failure of that case.
const ReferenceFormat& referenceOf(uint32_t code)
{
    for (const ReferenceFormat& format : referenceFormats())
    {
        if (format.code == code)
        {
            return format;
        }
    }
    throw std::invalid_argument("no reference format");
}

TEST_P(RowPitchTest, MatchesTheUnpaddedConversion)
{
    const PitchCase& c = GetParam();
    const ReferenceFormat& format = referenceOf(c.format);
    const TestPicture picture = TestPicture::gradient(c.width, c.height);
    // The gradient encoded with no padding. Its rows are sourceRow bytes long, and it feeds both
    // the padded source and the reference conversion.
    const std::vector<uint8_t> tight = ReferenceEncoder::encode(format, picture).bytes;

    LyrImage source{};
    LyrImage destination{};
    source.Size = destination.Size = sizeof(LyrImage);
    ASSERT_EQ(LyrSetImageInfoFromPixelFormat(c.format, c.width, c.height, &source), LyrErrorSuccess);
    ASSERT_EQ(LyrSetImageInfoFromString(c.destination, c.width, c.height, &destination), LyrErrorSuccess);
    // The unpadded row lengths are kept before the padding is added, because they index tight and
    // the reference output.
    const uint32_t sourceRow = source.Stride;
    const uint32_t destinationRow = destination.Stride;
    ASSERT_NE(sourceRow, 0u);
    source.Stride += c.sourcePadding;
    destination.Stride += c.destinationPadding;

    // Each padded row gets the sourceRow bytes of the matching tight row, and its padding keeps
    // the 0xEE fill.
    std::vector<uint8_t> padded(size_t(source.Stride) * c.height, 0xEE);
    for (uint32_t y = 0; y < c.height; ++y)
    {
        std::copy_n(tight.begin() + y * sourceRow, sourceRow, padded.begin() + y * source.Stride);
    }
    // The 0x11 fill must survive in each row's tail after the transform, which shows the
    // destination padding is left alone.
    std::vector<uint8_t> output(size_t(destination.Stride) * c.height, 0x11);
    source.Data = padded.data();
    destination.Data = output.data();
    ASSERT_EQ(LyrImageTransform(&source, &destination, nullptr, 0), LyrErrorSuccess);

    // The name is non-empty, so describeDestination ignores layout and bits. channels stays empty
    // because pixel() is never called here.
    DestinationCase named{c.destination, c.destination, 0, 8, ""};
    // The same conversion from the tight source into a destination with its described stride. The
    // padded transform must reproduce it row by row.
    const auto reference = TransformHarness::convert(c.format, c.width, c.height, tight, named);
    ASSERT_EQ(reference.code, LyrErrorSuccess);
    for (uint32_t y = 0; y < c.height; ++y)
    {
        SCOPED_TRACE("row " + std::to_string(y));
        const auto row = output.begin() + y * destination.Stride;
        // Only the first destinationRow bytes of a padded row are compared, against the same row
        // of the tightly packed reference.
        EXPECT_TRUE(std::equal(row, row + destinationRow, reference.bytes.begin() + y * destinationRow));
        EXPECT_TRUE(std::all_of(row + destinationRow, row + destination.Stride, [](uint8_t b) { return b == 0x11; }));
    }
}

// The first two cases pad only the destination; the others pad the source and mostly the
// destination too. A padding of 0 leaves that stride as described.
const PitchCase kCases[] = {
    {"Bgr24AlignedRows", LyrPixelFormatRgb8, 5, 3, 0, "BGR24", 1},
    {"Mono8AlignedRows", LyrPixelFormatBayerRG8, 7, 4, 0, "Mono8_REC601", 1},
    {"PaddedBayer12pSource", LyrPixelFormatBayerRG12p, 6, 5, 7, "BGRA32", 0},
    {"PaddedBayer8Source", LyrPixelFormatBayerGR8, 41, 5, 3, "BGRA32", 4},
    {"PaddedYuv422Source", LyrPixelFormatYuv422, 4, 3, 4, "BGRA32", 8},
    {"PaddedMono16Source", LyrPixelFormatMono16, 3, 2, 2, "BGR24", 3},
};

// The label becomes the test name suffix, so each label must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pitches, RowPitchTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PitchCase>& info) { return info.param.label; });

} // namespace
