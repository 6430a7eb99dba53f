// The AVX2 kernels against the baseline ones on random frames of every format: CI machines run
// the AVX2 path, so this is what keeps the baseline path (any x86-64) honest, and the other way
// round. Bayer and YUV 4:2:2 may differ by one level (mean of means, Q15 products).

#include "KernelTable.h"
#include "TransformJob.h"
#include "TransformRunner.h"

#include "ReferenceFormats.h"
#include "TransformHarness.h"

#include <gtest/gtest.h>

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
                                 const LyrImage& destinationRecord)
{
    std::vector<uint8_t> output(destinationRecord.BufferSize, 0);
    LyrImage destination = destinationRecord;
    destination.Data = output.data();
    TransformJob job;
    EXPECT_TRUE(TransformJob::fromRecords(&sourceRecord, &destination, job));
    EXPECT_EQ(TransformRunner::run(job, 1, kernels), LyrErrorSuccess);
    return output;
}

TEST_P(KernelParityTest, Avx2MatchesBaseline)
{
    const ReferenceFormat& format = GetParam();
    std::mt19937 random(7);
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{131, 3}, {70, 4}, {3, 3}})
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
            const std::vector<uint8_t> baseline = convertWith(baselineKernels(), source, destination);
            const std::vector<uint8_t> avx2 = convertWith(avx2Kernels(), source, destination);
            for (size_t i = 0; i < baseline.size(); ++i)
            {
                ASSERT_LE(std::abs(int(baseline[i]) - int(avx2[i])), 1) << "byte " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSources, KernelParityTest, testing::ValuesIn(referenceFormats()),
                         [](const testing::TestParamInfo<ReferenceFormat>& info) { return info.param.name; });

} // namespace
