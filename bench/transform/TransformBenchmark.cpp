// BM_Transform/<Source>/BGRA32/<W>x<H>/threads:<n> for every source format, BM_Memcpy/<bytes> of
// the BGRA32 output, and the OpenCV chains when built with them; the ratios are printed at the end.

#include "BenchmarkSupport.h"
#include "RatioReporter.h"
#ifdef LYR_BENCH_OPENCV
#include "OpenCvBenchmarks.h"
#endif

#include <LyrImageTransform/LyrImageTransform.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Pairs a source format's name, which goes into the benchmark name, with the SDK code that
// LyrSetImageInfoFromPixelFormat receives.
struct NamedFormat
{
    const char* name;
    uint32_t code;
};

// Each entry is registered twice per frame size, once with one thread and once with two, so the
// reporter can compare the two runs.
constexpr NamedFormat kSources[] = {
    {"Mono8", LyrPixelFormatMono8},
    {"Mono10", LyrPixelFormatMono10},
    {"Mono10p", LyrPixelFormatMono10p},
    {"Mono12", LyrPixelFormatMono12},
    {"Mono12p", LyrPixelFormatMono12p},
    {"Mono12Packed", LyrPixelFormatMono12Packed},
    {"Mono14", LyrPixelFormatMono14},
    {"Mono16", LyrPixelFormatMono16},
    {"BayerGR8", LyrPixelFormatBayerGR8},
    {"BayerRG8", LyrPixelFormatBayerRG8},
    {"BayerGB8", LyrPixelFormatBayerGB8},
    {"BayerBG8", LyrPixelFormatBayerBG8},
    {"BayerGR10", LyrPixelFormatBayerGR10},
    {"BayerRG10", LyrPixelFormatBayerRG10},
    {"BayerGB10", LyrPixelFormatBayerGB10},
    {"BayerBG10", LyrPixelFormatBayerBG10},
    {"BayerGR10p", LyrPixelFormatBayerGR10p},
    {"BayerRG10p", LyrPixelFormatBayerRG10p},
    {"BayerGB10p", LyrPixelFormatBayerGB10p},
    {"BayerBG10p", LyrPixelFormatBayerBG10p},
    {"BayerGR12", LyrPixelFormatBayerGR12},
    {"BayerRG12", LyrPixelFormatBayerRG12},
    {"BayerGB12", LyrPixelFormatBayerGB12},
    {"BayerBG12", LyrPixelFormatBayerBG12},
    {"BayerGR12p", LyrPixelFormatBayerGR12p},
    {"BayerRG12p", LyrPixelFormatBayerRG12p},
    {"BayerGB12p", LyrPixelFormatBayerGB12p},
    {"BayerBG12p", LyrPixelFormatBayerBG12p},
    {"BayerGR12Packed", LyrPixelFormatBayerGR12Packed},
    {"BayerRG12Packed", LyrPixelFormatBayerRG12Packed},
    {"BayerGB12Packed", LyrPixelFormatBayerGB12Packed},
    {"BayerBG12Packed", LyrPixelFormatBayerBG12Packed},
    {"BayerGR16", LyrPixelFormatBayerGR16},
    {"BayerRG16", LyrPixelFormatBayerRG16},
    {"BayerGB16", LyrPixelFormatBayerGB16},
    {"BayerBG16", LyrPixelFormatBayerBG16},
    {"RGB8", LyrPixelFormatRgb8},
    {"BGR8", LyrPixelFormatBgr8},
    {"ARGB8", LyrPixelFormatArgb8},
    {"BGRA8", LyrPixelFormatBgra8},
    {"RGB16", LyrPixelFormatRgb16},
    {"YUV411", LyrPixelFormatYuv411},
    {"YCbCr411_8_CbYYCrYY", LyrPixelFormatYCbCr411_8_CbYYCrYY},
    {"YUV422", LyrPixelFormatYuv422},
    {"YCbCr422_8_CbYCrY", LyrPixelFormatYCbCr422_8_CbYCrY},
    {"YUV444", LyrPixelFormatYuv444},
    {"YCbCr8_CbYCr", LyrPixelFormatYCbCr8_CbYCr},
};

struct FrameSize
{
    uint32_t width;
    uint32_t height;
};

// For 2448x2048 the BGRA32 output is 2448 * 2048 * 4 = 20,054,016 bytes, and that number names the
// matching memcpy baseline.
constexpr FrameSize kSizes[] = {{2448, 2048}, {1280, 1024}};

// The image descriptions and buffers are built before the timing loop, so each timed iteration is
// exactly one LyrImageTransform call with the given thread count.
void transformBenchmark(benchmark::State& state, uint32_t format, FrameSize size, uint32_t threads)
{
    LyrImage source{};
    LyrImage destination{};
    // Both descriptions carry their own size before the SDK fills them; the BufferSize values read
    // below come from those calls.
    source.Size = destination.Size = sizeof(LyrImage);
    if (LyrSetImageInfoFromPixelFormat(format, size.width, size.height, &source) != LyrErrorSuccess ||
        LyrSetImageInfoFromString("BGRA32", size.width, size.height, &destination) != LyrErrorSuccess)
    {
        // A format the SDK cannot describe at this size marks only this benchmark as failed; the
        // others still run.
        state.SkipWithError("cannot describe the images");
        return;
    }
    // The source holds random bytes, and the zeroed output is overwritten on every iteration.
    std::vector<uint8_t> input = randomBytes(source.BufferSize);
    std::vector<uint8_t> output(destination.BufferSize, 0);
    source.Data = input.data();
    destination.Data = output.data();
    const LyrTransformParameter parameter{LyrTransformParameterThreadCount, threads};
    for (auto _ : state)
    {
        // The parameter array has a single entry, hence the count of 1; the first failure ends
        // this benchmark.
        if (LyrImageTransform(&source, &destination, &parameter, 1) != LyrErrorSuccess)
        {
            state.SkipWithError("transform failed");
            return;
        }
        // Forces the output writes to count as observable, so the compiler cannot drop or merge
        // them across iterations.
        benchmark::ClobberMemory();
    }
    // Throughput counts output bytes, the same quantity memcpyBenchmark counts, so the two rates
    // compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(destination.BufferSize));
}

// The baseline copies one buffer of the BGRA32 output's size per iteration.
void memcpyBenchmark(benchmark::State& state, size_t bytes)
{
    std::vector<uint8_t> input = randomBytes(bytes);
    std::vector<uint8_t> output(bytes, 0);
    for (auto _ : state)
    {
        std::memcpy(output.data(), input.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

} // namespace

int main(int argc, char** argv)
{
    for (const FrameSize& size : kSizes)
    {
        const std::string sizeText = std::to_string(size.width) + "x" + std::to_string(size.height);
        // BGRA32 has four bytes per pixel; this byte count in the memcpy name is what links each
        // conversion to its baseline.
        const size_t outputBytes = size_t(size.width) * size.height * 4;
        benchmark::RegisterBenchmark(("BM_Memcpy/" + std::to_string(outputBytes)).c_str(), memcpyBenchmark,
                                     outputBytes)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        for (const NamedFormat& source : kSources)
        {
            for (uint32_t threads : {1u, 2u})
            {
                const std::string name = std::string("BM_Transform/") + source.name + "/BGRA32/" + sizeText +
                                         "/threads:" + std::to_string(threads);
                benchmark::RegisterBenchmark(name.c_str(), transformBenchmark, source.code, size, threads)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
#ifdef LYR_BENCH_OPENCV
        registerOpenCvBenchmarks(size.width, size.height);
#endif
    }
    // The default number of repetitions goes first, so that one given on the command line wins.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
    // The default is inserted right after the program name, so argv[0] stays first; the vector
    // points into repetitions, which lives until main returns.
    arguments.insert(arguments.begin() + 1, repetitions.data());
    int count = int(arguments.size());
    // Initialize removes the flags it recognises and lowers count accordingly.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
    {
        // Any argument left over ends the program with status 1 before anything runs.
        return 1;
    }
    // The reporter prints the console lines and, in Finalize, the ratios.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
