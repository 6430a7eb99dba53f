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

class Avx2Test : public testing::Test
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

class KernelParityTest : public Avx2Test, public testing::WithParamInterface<ReferenceFormat>
{
};

struct RandomFrame
{
    LyrImage record{};
    std::vector<uint8_t> bytes;
};

RandomFrame randomFrame(uint32_t format, uint32_t width, uint32_t height, std::mt19937& random)
{
    RandomFrame frame;
    frame.record.Size = sizeof(LyrImage);
    EXPECT_EQ(LyrSetImageInfoFromPixelFormat(format, width, height, &frame.record), LyrErrorSuccess);
    frame.bytes.resize(frame.record.BufferSize);
    for (uint8_t& byte : frame.bytes)
    {
        byte = uint8_t(random());
    }
    frame.record.Data = frame.bytes.data();
    return frame;
}

// forceStreamed: as if the destination were far larger than the caches.
std::vector<uint8_t> convertWith(const KernelTable& kernels, const LyrImage& sourceRecord,
                                 const LyrImage& destinationRecord, bool forceStreamed, unsigned threads = 1)
{
    std::vector<uint8_t> output(destinationRecord.BufferSize, 0);
    LyrImage destination = destinationRecord;
    destination.Data = output.data();
    TransformJob job;
    EXPECT_TRUE(TransformJob::fromRecords(&sourceRecord, &destination, job));
    job.streamed = job.streamed || forceStreamed;
    EXPECT_EQ(TransformRunner::run(job, threads, kernels), LyrErrorSuccess);
    return output;
}

void expectWithinOneLevel(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& got)
{
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_LE(std::abs(int(expected[i]) - int(got[i])), 1) << "byte " << i;
    }
}

TEST_P(KernelParityTest, Avx2MatchesBaseline)
{
    const ReferenceFormat& format = GetParam();
    std::mt19937 random(7);
    // Widths below, at and above one vector run and two; one and two rows mirror onto themselves.
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{131, 3}, {70, 4}, {3, 3}, {33, 2}, {64, 1},
                                        {65, 5}, {2, 2}, {1, 3}})
    {
        const RandomFrame source = randomFrame(format.code, width, height, random);
        for (const DestinationCase& destinationCase : destinationCases())
        {
            LyrImage destination{};
            ASSERT_EQ(TransformHarness::describeDestination(destinationCase, source.record, destination),
                      LyrErrorSuccess);
            const std::vector<uint8_t> baseline = convertWith(baselineKernels(), source.record, destination, false);
            for (bool streamed : {false, true})
            {
                SCOPED_TRACE(destinationCase.label + " " + std::to_string(width) + "x" + std::to_string(height) +
                             (streamed ? " streamed" : ""));
                expectWithinOneLevel(baseline, convertWith(avx2Kernels(), source.record, destination, streamed));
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

class InPlaceBayerRowTest : public Avx2Test, public testing::WithParamInterface<InPlaceRowCase>
{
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
            expectWithinOneLevel(expected, cached);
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

// A frame too large to stay in the caches takes the streamed path by itself, in bands on several
// threads, each fencing its own stores; every phase, as the display gets it.
class StreamedFrameTest : public Avx2Test
{
};

TEST_F(StreamedFrameTest, MatchesBaselineOnAnyNumberOfThreads)
{
    std::mt19937 random(11);
    for (uint32_t format : {LyrPixelFormatBayerGR8, LyrPixelFormatBayerRG8, LyrPixelFormatBayerGB8,
                            LyrPixelFormatBayerBG8})
    {
        const RandomFrame source = randomFrame(format, 1602, 1401, random);
        LyrImage destination{};
        destination.Size = sizeof(LyrImage);
        ASSERT_EQ(LyrSetImageInfoFromString("BGRA32", 1602, 1401, &destination), LyrErrorSuccess);
        std::vector<uint8_t> probe(destination.BufferSize);
        destination.Data = probe.data();
        TransformJob job;
        ASSERT_TRUE(TransformJob::fromRecords(&source.record, &destination, job));
        ASSERT_TRUE(job.streamed) << "the frame is too small to take the streamed path";
        const std::vector<uint8_t> baseline = convertWith(baselineKernels(), source.record, destination, false);
        for (unsigned threads : {1u, 3u})
        {
            SCOPED_TRACE(std::to_string(format) + " on " + std::to_string(threads) + " threads");
            expectWithinOneLevel(baseline, convertWith(avx2Kernels(), source.record, destination, false, threads));
        }
    }
}

} // namespace
