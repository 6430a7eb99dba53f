/*
 * Checks every row of the pixel format table against the rest of the table and against the format
 * code, as one parameterised test per row named after the format. The local helpers restate, apart
 * from the table, how many bits each packing takes and which packings hold one sample per pixel. A
 * second test makes sure lookups by unknown codes or by misspelled, wrongly cased or empty names
 * return null.
 */
#include <LyrCommon/LyrPixelFormats.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
using LyrPixelFormats::BayerPhase;
using LyrPixelFormats::Facts;
using LyrPixelFormats::Family;
using LyrPixelFormats::Packing;

// Memory one pixel of a packing takes; for the grey and Bayer packings that hold samples of any
// depth, 0.
uint32_t packingBitsPerPixel(Packing packing)
{
    switch (packing)
    {
    case Packing::Byte: return 8;
    case Packing::Word: return 16;
    case Packing::Packed12: return 12;
    case Packing::Rgb8:
    case Packing::Bgr8: return 24;
    case Packing::Rgba8:
    case Packing::Bgra8: return 32;
    case Packing::Rgb16: return 48;
    case Packing::Yuv411: return 12;
    case Packing::Yuv422: return 16;
    case Packing::Yuv444: return 24;
    case Packing::LsbPacked: return 0;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

// The packings of grey and Bayer formats; the test expects every other packing to belong to an RGB
// or YUV format.
bool holdsOneSamplePerPixel(Packing packing)
{
    return packing == Packing::Byte || packing == Packing::Word || packing == Packing::LsbPacked
           || packing == Packing::Packed12;
}

// Spelling of a phase as it follows "Bayer" in a format name; None gives an empty string.
const char* phaseName(BayerPhase phase)
{
    switch (phase)
    {
    case BayerPhase::RG: return "RG";
    case BayerPhase::GR: return "GR";
    case BayerPhase::GB: return "GB";
    case BayerPhase::BG: return "BG";
    case BayerPhase::None: break;
    }
    return "";
}

class PixelFormatsTest : public testing::TestWithParam<Facts>
{
};

TEST_P(PixelFormatsTest, FactsAgreeWithEachOtherAndWithTheCode)
{
    const Facts& facts = GetParam();
    const std::string name = facts.name;

    // Both lookups lead back to this row, so codes and names are unique.
    EXPECT_EQ(LyrPixelFormats::Find(facts.code), LyrPixelFormats::Find(name));
    ASSERT_NE(LyrPixelFormats::Find(facts.code), nullptr);
    EXPECT_EQ(std::string(LyrPixelFormats::Find(facts.code)->name), name);

    // The table's pixel width must match what LyrPixelFormatBitsPerPixel reports for the code.
    EXPECT_EQ(facts.bitsPerPixel, LyrPixelFormatBitsPerPixel(facts.code));
    // A top byte of 0x02 in the code marks the colour class, and it must be set for exactly the
    // RGB and YUV families.
    const bool colourClass = (facts.code >> 24) == 0x02;
    EXPECT_EQ(colourClass, facts.family == Family::Rgb || facts.family == Family::Yuv);

    if (holdsOneSamplePerPixel(facts.packing))
    {
        EXPECT_TRUE(facts.family == Family::Mono || facts.family == Family::Bayer);
        // LsbPacked has no fixed width in the helper, so its pixel width equals its sample depth;
        // a 10-bit sample takes 10 bits.
        EXPECT_EQ(facts.bitsPerPixel, facts.packing == Packing::LsbPacked ? facts.bitsPerSample
                                                                          : packingBitsPerPixel(facts.packing));
        EXPECT_LE(facts.bitsPerSample, facts.bitsPerPixel);
        // Word formats need more than 8 bits a sample; the other one-sample packings only need a
        // nonzero depth.
        EXPECT_GT(facts.bitsPerSample, facts.packing == Packing::Word ? 8u : 0u);
    }
    else
    {
        const bool yuv = facts.packing == Packing::Yuv411 || facts.packing == Packing::Yuv422
                         || facts.packing == Packing::Yuv444;
        EXPECT_EQ(facts.family, yuv ? Family::Yuv : Family::Rgb);
        EXPECT_EQ(facts.bitsPerPixel, packingBitsPerPixel(facts.packing));
        // Among the multi-channel packings only Rgb16 has 16-bit samples; Rgb8, for example, is 24
        // bits a pixel at 8 a sample.
        EXPECT_EQ(facts.bitsPerSample, facts.packing == Packing::Rgb16 ? 16u : 8u);
    }

    if (facts.family == Family::Bayer)
    {
        ASSERT_NE(facts.phase, BayerPhase::None);
        // "Bayer" plus the two-letter phase is 7 characters, so a format with phase RG must have a
        // name beginning "BayerRG".
        EXPECT_EQ(name.substr(0, 7), std::string("Bayer") + phaseName(facts.phase));
    }
    else
    {
        EXPECT_EQ(facts.phase, BayerPhase::None);
    }

    switch (facts.family)
    {
    case Family::Mono:
        EXPECT_EQ(facts.mono, facts.code);
        break;
    case Family::Bayer:
    {
        // Each Bayer format names a mono format that must exist and match it in packing, pixel
        // width and sample depth.
        const Facts* mono = LyrPixelFormats::Find(facts.mono);
        ASSERT_NE(mono, nullptr);
        EXPECT_EQ(mono->family, Family::Mono);
        EXPECT_EQ(mono->packing, facts.packing);
        EXPECT_EQ(mono->bitsPerPixel, facts.bitsPerPixel);
        EXPECT_EQ(mono->bitsPerSample, facts.bitsPerSample);
        break;
    }
    case Family::Rgb:
    case Family::Yuv:
        // Colour formats name no mono format, marked by code 0.
        EXPECT_EQ(facts.mono, LyrPixelFormatType(0));
        break;
    }
}

// One instance per table row, named after the format; gtest accepts only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(EveryFormat, PixelFormatsTest, testing::ValuesIn(LyrPixelFormats::kTable),
                         [](const testing::TestParamInfo<Facts>& info) { return std::string(info.param.name); });

TEST(PixelFormatsLookupTest, UnknownCodesAndNamesFindNothing)
{
    // Code 0, a code not in the table, an unknown name, a name in the wrong case and the empty
    // name all give null, so the lookup by name is case sensitive.
    EXPECT_EQ(LyrPixelFormats::Find(0u), nullptr);
    EXPECT_EQ(LyrPixelFormats::Find(0x0230001Au), nullptr);
    EXPECT_EQ(LyrPixelFormats::Find("Mono9"), nullptr);
    EXPECT_EQ(LyrPixelFormats::Find("mono8"), nullptr);
    EXPECT_EQ(LyrPixelFormats::Find(""), nullptr);
}
} // namespace
