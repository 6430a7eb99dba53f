// The C API's descriptions and its refusals: every bad argument gives the bad-parameter code and
// leaves the record or the destination untouched.

#include <LyrImageTransform/LyrImageTransform.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{

// Filling every byte with 0x5A makes any field a call leaves alone show up, e.g. Reserved or Data,
// which FillsTheRecord expects to be zero. Only Size is made valid, so the API accepts the record.
LyrImage sized()
{
    LyrImage image;
    std::memset(&image, 0x5A, sizeof image);
    image.Size = sizeof(LyrImage);
    return image;
}

// Compares the whole record bytewise, so a write to any field shows.
bool sameBytes(const LyrImage& a, const LyrImage& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One expected record per call. describe makes the call, and the other fields are what the filled
// record must hold.
struct DescriptionCase
{
    const char* label;
    std::function<LyrErrorType(LyrImage&)> describe;
    uint32_t format;
    uint32_t stride;
    uint32_t layout;
    uint32_t bitsPerPixel;
    uint32_t bitsPerSample;
    uint32_t channels;
    uint64_t bufferSize;
};

class DescriptionTest : public testing::TestWithParam<DescriptionCase>
{
};

TEST_P(DescriptionTest, FillsTheRecord)
{
    const DescriptionCase& c = GetParam();
    LyrImage image = sized();
    ASSERT_EQ(c.describe(image), LyrErrorSuccess);
    // sized() passes sizeof(LyrImage), so this also pins that record size at 56 bytes.
    EXPECT_EQ(image.Size, 56u);
    EXPECT_EQ(image.PixelFormat, c.format);
    EXPECT_EQ(image.Stride, c.stride);
    EXPECT_EQ(image.PixelLayout, c.layout);
    EXPECT_EQ(image.BitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(image.BitsPerSample, c.bitsPerSample);
    EXPECT_EQ(image.ChannelCount, c.channels);
    EXPECT_EQ(image.BufferSize, c.bufferSize);
    EXPECT_EQ(image.Reserved, 0u);
    EXPECT_EQ(image.Data, nullptr);
}

// Describes the input from the format, then derives the output record from it. The first failing
// code is returned, so an input the library refuses is not fed on.
LyrErrorType fromInput(uint32_t format, uint32_t width, uint32_t height, uint32_t layout, uint32_t bits,
                       LyrImage& out)
{
    LyrImage input = sized();
    const LyrErrorType code = LyrSetImageInfoFromPixelFormat(format, width, height, &input);
    return code != LyrErrorSuccess ? code : LyrSetImageInfoFromInputImage(&input, layout, bits, &out);
}

// Worked numbers: BGRA32 642×480 gives stride 642×4 = 2568 and size 2568×480. Mono12 stores 16
// bits, so 5 pixels take 10 bytes per row. Mono10p 3×3 is 90 bits, rounded up to 12 bytes, and its
// 30-bit rows give stride 0. BayerRG12p 4 pixels fill 48 bits = 6 bytes. BayerGR12Packed 3×1 is 36
// bits → 5 bytes. YUV422 3×3 has 9 pixels in 5 two-pixel groups of 4 bytes = 20. YUV411 8 pixels ×
// 12 bits = 12 bytes a row. RGB 16-bit 4×2 is 4×6 = 24 per row and 48 in all.
const DescriptionCase kDescriptions[] = {
    {"BGRA32", [](LyrImage& i) { return LyrSetImageInfoFromString("BGRA32", 642, 480, &i); },
     LyrPixelFormatBgra8, 642 * 4, LyrPixelLayoutBgra, 32, 8, 4, 642 * 4 * 480},
    {"BGR24", [](LyrImage& i) { return LyrSetImageInfoFromString("BGR24", 5, 3, &i); },
     LyrPixelFormatBgr8, 15, LyrPixelLayoutBgr, 24, 8, 3, 45},
    {"Mono8_REC601", [](LyrImage& i) { return LyrSetImageInfoFromString("Mono8_REC601", 5, 3, &i); },
     LyrPixelFormatMono8, 5, LyrPixelLayoutMono, 8, 8, 1, 15},
    {"Mono12", [](LyrImage& i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono12, 5, 3, &i); },
     LyrPixelFormatMono12, 10, LyrPixelLayoutMono, 16, 12, 1, 30},
    // Rows that end inside a byte continue the stream; the frame ends on the last pixel's byte.
    {"Mono10pOddWidth", [](LyrImage& i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono10p, 3, 3, &i); },
     LyrPixelFormatMono10p, 0, LyrPixelLayoutMono, 10, 10, 1, 12},
    {"BayerRG12pEvenWidth",
     [](LyrImage& i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatBayerRG12p, 4, 2, &i); },
     LyrPixelFormatBayerRG12p, 6, LyrPixelLayoutRaw, 12, 12, 1, 12},
    {"BayerGR12PackedOddWidth",
     [](LyrImage& i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatBayerGR12Packed, 3, 1, &i); },
     LyrPixelFormatBayerGR12Packed, 0, LyrPixelLayoutRaw, 12, 12, 1, 5},
    // Grouped YUV keeps the last group whole, so its chroma is there.
    {"YUV422OddWidth", [](LyrImage& i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatYuv422, 3, 3, &i); },
     LyrPixelFormatYuv422, 0, LyrPixelLayoutYuv422, 16, 8, 3, 20},
    {"YUV411", [](LyrImage& i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatYuv411, 8, 2, &i); },
     LyrPixelFormatYuv411, 12, LyrPixelLayoutYuv411, 12, 8, 3, 24},
    {"RGBLayout16", [](LyrImage& i) { return fromInput(LyrPixelFormatBayerRG12, 4, 2, LyrPixelLayoutRgb, 16, i); },
     LyrPixelFormatRgb16, 24, LyrPixelLayoutRgb, 48, 16, 3, 48},
    {"RGBLayout8", [](LyrImage& i) { return fromInput(LyrPixelFormatBayerRG8, 4, 2, LyrPixelLayoutRgb, 8, i); },
     LyrPixelFormatRgb8, 12, LyrPixelLayoutRgb, 24, 8, 3, 24},
    {"MonoLayout16", [](LyrImage& i) { return fromInput(LyrPixelFormatMono12p, 4, 2, LyrPixelLayoutMono, 16, i); },
     LyrPixelFormatMono16, 8, LyrPixelLayoutMono, 16, 16, 1, 16},
    {"BgraLayout8", [](LyrImage& i) { return fromInput(LyrPixelFormatYuv422, 4, 2, LyrPixelLayoutBgra, 8, i); },
     LyrPixelFormatBgra8, 16, LyrPixelLayoutBgra, 32, 8, 4, 32},
};

// The third argument names each instance by its label, so labels must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, DescriptionTest, testing::ValuesIn(kDescriptions),
                         [](const testing::TestParamInfo<DescriptionCase>& info) { return info.param.label; });

struct RefusedDescription
{
    const char* label;
    std::function<LyrErrorType(LyrImage*)> describe;
    // Defaults to a valid size; the WrongRecordSize cases set 48, 0 or 57 instead.
    uint32_t recordSize = sizeof(LyrImage);
};

class RefusedDescriptionTest : public testing::TestWithParam<RefusedDescription>
{
};

TEST_P(RefusedDescriptionTest, ReturnsBadParameterAndLeavesTheRecord)
{
    LyrImage image = sized();
    // Size is set before the copy, so a refused call must keep the wrong size too.
    image.Size = GetParam().recordSize;
    // The copy holds the 0x5A filling, so sameBytes catches a write to any field.
    const LyrImage before = image;
    EXPECT_EQ(GetParam().describe(&image), LyrErrorBadParameter);
    EXPECT_TRUE(sameBytes(image, before));
}

LyrErrorType fromValidInput(uint32_t layout, uint32_t bits, LyrImage* out)
{
    LyrImage input = sized();
    // Its result is not checked: BayerRG8 4×4 is the valid input in the Records cases' manner, and
    // only the layout, bit depth or output spoils the call.
    LyrSetImageInfoFromPixelFormat(LyrPixelFormatBayerRG8, 4, 4, &input);
    return LyrSetImageInfoFromInputImage(&input, layout, bits, out);
}

// UnaddressableSize needs (2^32−1)² pixels × 6 bytes, above 2^64. RowTooLongForAStride needs 2^30
// × 4 = 2^32 bytes a row, one above the largest 32-bit stride. The name cases show matching is
// exact: case and trailing text both count.
const RefusedDescription kRefusedDescriptions[] = {
    {"UnknownPixelFormat", [](LyrImage* i) { return LyrSetImageInfoFromPixelFormat(0x01080099, 4, 4, i); }},
    {"UnlistedPixelFormat", [](LyrImage* i) { return LyrSetImageInfoFromPixelFormat(0x0230001A, 4, 4, i); }},
    {"NullRecord", [](LyrImage*) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono8, 4, 4, nullptr); }},
    {"WrongRecordSize", [](LyrImage* i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono8, 4, 4, i); }, 48},
    {"WrongRecordSizeForAName", [](LyrImage* i) { return LyrSetImageInfoFromString("BGR24", 4, 4, i); }, 0},
    {"WrongOutputRecordSize", [](LyrImage* i) { return fromValidInput(LyrPixelLayoutRgb, 8, i); }, 57},
    {"ZeroWidth", [](LyrImage* i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono8, 0, 4, i); }},
    {"ZeroHeight", [](LyrImage* i) { return LyrSetImageInfoFromString("BGRA32", 4, 0, i); }},
    {"UnaddressableSize",
     [](LyrImage* i) { return LyrSetImageInfoFromPixelFormat(LyrPixelFormatRgb16, 0xFFFFFFFFu, 0xFFFFFFFFu, i); }},
    {"RowTooLongForAStride", [](LyrImage* i) { return LyrSetImageInfoFromString("BGRA32", 0x40000000u, 1, i); }},
    {"NullName", [](LyrImage* i) { return LyrSetImageInfoFromString(nullptr, 4, 4, i); }},
    {"UnknownName", [](LyrImage* i) { return LyrSetImageInfoFromString("RGBA32", 4, 4, i); }},
    {"NameInOtherCase", [](LyrImage* i) { return LyrSetImageInfoFromString("bgra32", 4, 4, i); }},
    {"NameWithTrailingText", [](LyrImage* i) { return LyrSetImageInfoFromString("BGRA32 ", 4, 4, i); }},
    {"NullInput", [](LyrImage* i) { return LyrSetImageInfoFromInputImage(nullptr, LyrPixelLayoutRgb, 8, i); }},
    {"InputOfWrongSize",
     [](LyrImage* i) {
         LyrImage input = sized();
         LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono8, 4, 4, &input);
         // The input is a valid record except for its size, so only that check can refuse it.
         input.Size = 40;
         return LyrSetImageInfoFromInputImage(&input, LyrPixelLayoutRgb, 8, i);
     }},
    {"InputOfUnknownFormat",
     [](LyrImage* i) {
         LyrImage input = sized();
         LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono8, 4, 4, &input);
         // Only the format is changed on an otherwise valid record.
         input.PixelFormat = 0x12345678;
         return LyrSetImageInfoFromInputImage(&input, LyrPixelLayoutRgb, 8, i);
     }},
    {"RgbOf12Bits", [](LyrImage* i) { return fromValidInput(LyrPixelLayoutRgb, 12, i); }},
    {"BgrOf16Bits", [](LyrImage* i) { return fromValidInput(LyrPixelLayoutBgr, 16, i); }},
    {"YuvLayout", [](LyrImage* i) { return fromValidInput(LyrPixelLayoutYuv422, 8, i); }},
    {"RawLayout", [](LyrImage* i) { return fromValidInput(LyrPixelLayoutRaw, 8, i); }},
    {"UnknownLayout", [](LyrImage* i) { return fromValidInput(99, 8, i); }},
    {"NullOutput", [](LyrImage*) { return fromValidInput(LyrPixelLayoutRgb, 8, nullptr); }},
};

INSTANTIATE_TEST_SUITE_P(Arguments, RefusedDescriptionTest, testing::ValuesIn(kRefusedDescriptions),
                         [](const testing::TestParamInfo<RefusedDescription>& info) { return info.param.label; });

// A valid BayerRG8 → BGRA32 conversion of 4 × 2 pixels that each case spoils in one way.
struct SpoiltConversion
{
    // Eight bytes hold 4×2 BayerRG8 pixels at one byte each. The output holds 4×2×4 = 32 BGRA
    // bytes, followed by 64 guard bytes of 0xCD.
    std::vector<uint8_t> input = std::vector<uint8_t>(8, 0x80);
    std::vector<uint8_t> output = std::vector<uint8_t>(4 * 2 * 4 + 64, 0xCD);
    LyrImage source = sized();
    LyrImage destination = sized();
    std::vector<LyrTransformParameter> parameters;
    // The arguments point at the members until a case sets them null. The null parameter pointer
    // with a count of 0 is the valid setup.
    const LyrImage* sourceArgument = &source;
    const LyrImage* destinationArgument = &destination;
    const LyrTransformParameter* parameterArgument = nullptr;
    uint32_t parameterCount = 0;

    SpoiltConversion()
    {
        LyrSetImageInfoFromPixelFormat(LyrPixelFormatBayerRG8, 4, 2, &source);
        // Describing clears Data, so the buffers are attached only after both records are
        // described.
        LyrSetImageInfoFromString("BGRA32", 4, 2, &destination);
        source.Data = input.data();
        destination.Data = output.data();
    }

    LyrErrorType run() const
    {
        return LyrImageTransform(sourceArgument, destinationArgument, parameterArgument, parameterCount);
    }
};

struct RefusedTransform
{
    const char* label;
    std::function<void(SpoiltConversion&)> spoil;
};

class RefusedTransformTest : public testing::TestWithParam<RefusedTransform>
{
};

TEST(TransformTest, ConvertsTheUnspoiledSetup)
{
    SpoiltConversion setup;
    EXPECT_EQ(setup.run(), LyrErrorSuccess);
    // A uniform 0x80 mosaic is expected to give blue 0x80 at byte 0 and opaque alpha 0xFF at byte
    // 3. Byte 32 is the first guard byte.
    EXPECT_EQ(setup.output[0], 0x80);
    EXPECT_EQ(setup.output[3], 0xFF);
    EXPECT_EQ(setup.output[32], 0xCD) << "wrote past the destination";
}

TEST_P(RefusedTransformTest, ReturnsBadParameterAndWritesNothing)
{
    SpoiltConversion setup;
    GetParam().spoil(setup);
    // The copy covers the guard bytes too, so a refused call that writes past the image also fails
    // the comparison.
    const std::vector<uint8_t> before = setup.output;
    EXPECT_EQ(setup.run(), LyrErrorBadParameter);
    EXPECT_EQ(setup.output, before);
}

// Short buffers are one byte under the need: the source needs 8 bytes, the destination 32 bytes
// and a 16-byte row, and a source row needs 4. ParametersMissing gives a count of 1 with no array.
const RefusedTransform kRefusedTransforms[] = {
    {"NullSource", [](SpoiltConversion& s) { s.sourceArgument = nullptr; }},
    {"NullDestination", [](SpoiltConversion& s) { s.destinationArgument = nullptr; }},
    {"SourceRecordSize", [](SpoiltConversion& s) { s.source.Size = 0; }},
    {"DestinationRecordSize", [](SpoiltConversion& s) { s.destination.Size = 64; }},
    {"NullSourceData", [](SpoiltConversion& s) { s.source.Data = nullptr; }},
    {"NullDestinationData", [](SpoiltConversion& s) { s.destination.Data = nullptr; }},
    {"UnknownSourceFormat", [](SpoiltConversion& s) { s.source.PixelFormat = 0x01080099; }},
    {"DestinationNotAnOutput",
     [](SpoiltConversion& s) { LyrSetImageInfoFromPixelFormat(LyrPixelFormatMono10, 4, 2, &s.destination); }},
    {"YuvDestination", [](SpoiltConversion& s) { LyrSetImageInfoFromPixelFormat(LyrPixelFormatYuv422, 4, 2, &s.destination); }},
    {"WidthMismatch", [](SpoiltConversion& s) { LyrSetImageInfoFromString("BGRA32", 2, 2, &s.destination); }},
    {"HeightMismatch", [](SpoiltConversion& s) { LyrSetImageInfoFromPixelFormat(LyrPixelFormatBayerRG8, 4, 1, &s.source); }},
    {"ChangedLayout", [](SpoiltConversion& s) { s.destination.PixelLayout = LyrPixelLayoutRgba; }},
    {"ChangedBitsPerPixel", [](SpoiltConversion& s) { s.source.BitsPerPixel = 16; }},
    {"ChangedBitsPerSample", [](SpoiltConversion& s) { s.source.BitsPerSample = 12; }},
    {"ChangedChannelCount", [](SpoiltConversion& s) { s.destination.ChannelCount = 3; }},
    {"ReservedSet", [](SpoiltConversion& s) { s.source.Reserved = 1; }},
    {"SourceBufferShorterThanImage", [](SpoiltConversion& s) { s.source.BufferSize = 7; }},
    {"DestinationBufferShorterThanImage", [](SpoiltConversion& s) { s.destination.BufferSize = 31; }},
    {"DestinationStrideTooSmall", [](SpoiltConversion& s) { s.destination.Stride = 15; }},
    {"DestinationStrideZero", [](SpoiltConversion& s) { s.destination.Stride = 0; }},
    {"SourceStrideTooSmall", [](SpoiltConversion& s) { s.source.Stride = 3; }},
    {"SourceStrideInsideAGroup",
     [](SpoiltConversion& s) {
         // A row of 3 BayerRG10p pixels is 30 bits and does not end on a byte, the case where the
         // descriptions give stride 0; a stride of 4 forced on it must be refused. Describing
         // again clears Data, so both buffers are attached again.
         LyrSetImageInfoFromPixelFormat(LyrPixelFormatBayerRG10p, 3, 2, &s.source);
         LyrSetImageInfoFromString("BGRA32", 3, 2, &s.destination);
         s.source.Data = s.input.data();
         s.destination.Data = s.output.data();
         s.source.Stride = 4;
     }},
    {"ParametersMissing", [](SpoiltConversion& s) { s.parameterCount = 1; }},
    {"UnknownParameter",
     [](SpoiltConversion& s) {
         // A valid thread-count entry sits beside the unknown id 77, so the refusal comes from the
         // unknown entry alone.
         s.parameters = {{LyrTransformParameterThreadCount, 2}, {77, 1}};
         s.parameterArgument = s.parameters.data();
         s.parameterCount = 2;
     }},
    {"InPlace", [](SpoiltConversion& s) { s.destination.Data = s.input.data(); }},
    {"OverlappingBuffers", [](SpoiltConversion& s) { s.source.Data = s.output.data() + 16; }},
};

// Named by label like the description suites; the labels within each suite must be unique.
INSTANTIATE_TEST_SUITE_P(Arguments, RefusedTransformTest, testing::ValuesIn(kRefusedTransforms),
                         [](const testing::TestParamInfo<RefusedTransform>& info) { return info.param.label; });

} // namespace
