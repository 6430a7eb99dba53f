// The AVX2 kernels against the baseline ones on random frames of every format: CI machines run
// the AVX2 path, so this is what keeps the baseline path (any x86-64) honest, and the other way
// round. Bayer and YUV 4:2:2 may differ by one level (mean of means, Q15 products). Frames are
// converted both through the caches and as if far larger than them (streamed destinations).

#include "KernelTable.h"
#include "TransformJob.h"
#include "TransformRunner.h"

#include "ReferenceFormats.h"
#include "TransformHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace
{

using namespace LyrTransform;

class KernelParityTest : public testing::TestWithParam<ReferenceFormat>
{
protected:
    void SetUp() override
    {
        if (!__builtin_cpu_supports("avx2"))
        {
            GTEST_SKIP() << "this processor has no AVX2";
        }
    }
};

std::vector<uint8_t> convertWith(const KernelTable& kernels, const LyrImage& sourceRecord,
                                 const LyrImage& destinationRecord, bool streamed)
{
    std::vector<uint8_t> output(destinationRecord.BufferSize, 0);
    LyrImage destination = destinationRecord;
    destination.Data = output.data();
    TransformJob job;
    EXPECT_TRUE(TransformJob::fromRecords(&sourceRecord, &destination, job));
    job.streamed = streamed;
    EXPECT_EQ(TransformRunner::run(job, 1, kernels), LyrErrorSuccess);
    return output;
}

TEST_P(KernelParityTest, Avx2MatchesBaseline)
{
    const ReferenceFormat& format = GetParam();
    std::mt19937 random(7);
    // Widths below, at and above one vector run and two; one and two rows mirror onto themselves.
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{131, 3}, {70, 4}, {3, 3}, {33, 2}, {64, 1},
                                        {65, 5}, {2, 2}, {1, 3}})
    {
        LyrImage source{};
        source.Size = sizeof(LyrImage);
        ASSERT_EQ(LyrSetImageInfoFromPixelFormat(format.code, width, height, &source), LyrErrorSuccess);
        std::vector<uint8_t> frame(source.BufferSize);
        for (uint8_t& byte : frame)
        {
            byte = uint8_t(random());
        }
        source.Data = frame.data();
        for (const DestinationCase& destinationCase : destinationCases())
        {
            SCOPED_TRACE(destinationCase.label + " " + std::to_string(width) + "x" + std::to_string(height));
            LyrImage destination{};
            ASSERT_EQ(TransformHarness::describeDestination(destinationCase, source, destination), LyrErrorSuccess);
            const std::vector<uint8_t> baseline = convertWith(baselineKernels(), source, destination, false);
            for (bool streamed : {false, true})
            {
                const std::vector<uint8_t> avx2 = convertWith(avx2Kernels(), source, destination, streamed);
                for (size_t i = 0; i < baseline.size(); ++i)
                {
                    ASSERT_LE(std::abs(int(baseline[i]) - int(avx2[i])), 1) << "byte " << i << (streamed ? " streamed" : "");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSources, KernelParityTest, testing::ValuesIn(referenceFormats()),
                         [](const testing::TestParamInfo<ReferenceFormat>& info) { return info.param.name; });

// The 8-bit Bayer rows demosaiced in place, alone: each row in a buffer of its own exact size (the
// sanitizer sees any read past it), written at every offset from a 32-byte boundary (streamed
// stores only go to aligned addresses) between guard bytes that must stay as they were.
struct InPlaceRowCase
{
    uint32_t width;
    size_t offset; // of the destination row from a 64-byte boundary
};

constexpr uint8_t kGuard = 0x5A;
constexpr size_t kGuardBytes = 64;

class InPlaceBayerRowTest : public testing::TestWithParam<InPlaceRowCase>
{
protected:
    void SetUp() override
    {
        if (!__builtin_cpu_supports("avx2"))
        {
            GTEST_SKIP() << "this processor has no AVX2";
        }
    }
};

TEST_P(InPlaceBayerRowTest, MatchesBaselineAndWritesOnlyTheRow)
{
    const InPlaceRowCase& c = GetParam();
    std::mt19937 random(c.width);
    std::vector<uint8_t> rows[3];
    for (std::vector<uint8_t>& row : rows)
    {
        row.resize(c.width);
        for (uint8_t& byte : row)
        {
            byte = uint8_t(random());
        }
    }
    const size_t rowBytes = 4 * size_t(c.width);
    auto convert = [&](BgraKernels::Demosaic demosaic, bool redRow) {
        std::vector<uint8_t> buffer(rowBytes + 3 * kGuardBytes, kGuard);
        const size_t start = kGuardBytes - reinterpret_cast<uintptr_t>(buffer.data()) % 64 + c.offset;
        demosaic(rows[0].data(), rows[1].data(), rows[2].data(), c.width, redRow, buffer.data() + start);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + start, [](uint8_t b) { return b == kGuard; }))
            << "written before the row";
        EXPECT_TRUE(std::all_of(buffer.begin() + start + rowBytes, buffer.end(), [](uint8_t b) { return b == kGuard; }))
            << "written after the row";
        return std::vector<uint8_t>(buffer.begin() + start, buffer.begin() + start + rowBytes);
    };
    const BgraKernels& baseline = baselineKernels().bgra;
    const BgraKernels& avx2 = avx2Kernels().bgra;
    for (size_t phase : {0, 1})
    {
        for (bool redRow : {false, true})
        {
            SCOPED_TRACE("green on " + std::string(phase == 1 ? "even" : "odd") + " columns, " +
                         (redRow ? "red" : "blue") + " row");
            const std::vector<uint8_t> expected = convert(baseline.demosaicUnpadded[phase], redRow);
            const std::vector<uint8_t> cached = convert(avx2.demosaicUnpadded[phase], redRow);
            const std::vector<uint8_t> streamed = convert(avx2.demosaicUnpaddedStreamed[phase], redRow);
            EXPECT_EQ(streamed, cached);
            for (size_t i = 0; i < rowBytes; ++i)
            {
                ASSERT_LE(std::abs(int(expected[i]) - int(cached[i])), 1) << "byte " << i;
            }
        }
    }
}

std::vector<InPlaceRowCase> inPlaceRowCases()
{
    std::vector<InPlaceRowCase> cases;
    for (uint32_t width : {1u, 2u, 3u, 32u, 33u, 34u, 35u, 57u, 64u, 65u, 66u, 97u, 131u, 2448u})
    {
        for (size_t offset : {0, 1, 2, 4, 12, 16, 28, 32, 60})
        {
            cases.push_back({width, offset});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WidthsAndOffsets, InPlaceBayerRowTest, testing::ValuesIn(inPlaceRowCases()),
                         [](const testing::TestParamInfo<InPlaceRowCase>& info) {
                             return std::to_string(info.param.width) + "Wide" + std::to_string(info.param.offset) +
                                    "BytesOff";
                         });

} // namespace
