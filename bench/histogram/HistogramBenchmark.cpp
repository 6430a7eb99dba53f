// BM_Histogram/<Format>/2448x2048/<image> runs the histogram thread's routine for the format on
// one frame, on a constant image (every sample hits one counter, the worst case for a plain
// per-pixel loop) and on a noise image (uniformly random bytes). BM_Memcpy/<bytes> copies as many
// bytes as the frame holds, and BM_CalcHist/Mono8/... runs OpenCV's calcHist, single-threaded
// like the histogram thread, on the same Mono8 frames. The ratios are printed at the end.

#include "HistogramRatioReporter.h"
#include "HistogramThread.h"
#include "OvqPixelFormat.h"

#include <benchmark/benchmark.h>

#ifdef LYR_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int kWidth = 2448;
constexpr unsigned int kHeight = 2048;
// More than one repetition makes the library add mean, median and standard deviation aggregates to
// each benchmark's report.
constexpr int kRepetitions = 5;

using Routine = void (HistogramThread::*)(const tFrameInfo&);

// One benchmarked format: the name used in benchmark names and in the reporter's map, the pixel
// format that sizes the frame, and the HistogramThread member that histogramBenchmark calls
// through a member pointer.
struct Format
{
    const char* sName;
    LyrPixelFormatType code;
    Routine routine;
};

// Each entry yields two histogram benchmarks (constant and noise) and adds its frame size to the
// memcpy sizes.
const Format kFormats[] = {
    {"Mono8", LyrPixelFormatMono8, &HistogramThread::histogramMono8},
    {"Mono12", LyrPixelFormatMono12, &HistogramThread::histogramMono12},
    {"BayerRG8", LyrPixelFormatBayerRG8, &HistogramThread::histogramBayerRG8},
    {"BayerRG12", LyrPixelFormatBayerRG12, &HistogramThread::histogramBayerRG12},
    {"BayerRG12p", LyrPixelFormatBayerRG12p, &HistogramThread::histogramBayerRG12p},
    {"BayerRG12Packed", LyrPixelFormatBayerRG12Packed, &HistogramThread::histogramBayerRG12Packed},
    {"RGB8", LyrPixelFormatRgb8, &HistogramThread::histogramRGB8},
};

enum class Image
{
    Constant,
    Noise
};

const char* nameOf(Image image)
{
    return image == Image::Constant ? "constant" : "noise";
}

unsigned long long frameBytes(const Format& format)
{
    // Bytes Ovq computes for a 2448 × 2048 frame of this format; the byte-rate figures and the
    // memcpy benchmarks use the same number.
    return Ovq::GetRequiredBufferSize(format.code, kWidth, kHeight);
}

std::vector<unsigned char> pixels(unsigned long long nBytes, Image image)
{
    // Every byte starts as 0x5A, which is the whole constant image.
    std::vector<unsigned char> bytes(nBytes, 0x5A);
    if (image == Image::Noise)
    {
        // A fixed seed makes the noise the same bytes on each run, and a shorter buffer is a
        // prefix of a longer one; each 32-bit draw keeps only its low byte.
        std::mt19937 generator(2448);
        for (unsigned char& byte : bytes)
        {
            byte = static_cast<unsigned char>(generator());
        }
    }
    return bytes;
}

tFrameInfo frameOf(const Format& format, const std::vector<unsigned char>& bytes)
{
    // A shared array needs delete[] as its deleter; the frame owns this copy, so the caller's
    // temporary vector can go away.
    QSharedPointer<unsigned char> data(new unsigned char[bytes.size()], [](unsigned char* p) { delete[] p; });
    std::memcpy(data.data(), bytes.data(), bytes.size());
    return tFrameInfo(BaseFrame(format.code, kWidth, kHeight, static_cast<unsigned int>(bytes.size()), true), data);
}

void histogramBenchmark(benchmark::State& state, Format format, Image image)
{
    // Built once before the loop, so only the routine itself is timed.
    const tFrameInfo frame = frameOf(format, pixels(frameBytes(format), image));
    HistogramThread thread;
    unsigned int nResults = 0;
    // Without a context object the lambda runs directly inside each emit, so every emit and its
    // count are part of the timed routine.
    QObject::connect(&thread, &HistogramThread::histogramDataFromThread, [&nResults] { ++nResults; });
    for (auto _ : state)
    {
        (thread.*format.routine)(frame);
    }
    benchmark::DoNotOptimize(nResults);
    // Bytes processed are iterations times frame bytes, giving a throughput comparable with
    // BM_Memcpy of the same size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frameBytes(format)));
}

void memcpyBenchmark(benchmark::State& state, unsigned long long nBytes)
{
    const std::vector<unsigned char> source = pixels(nBytes, Image::Noise);
    std::vector<unsigned char> destination(nBytes, 0);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), nBytes);
        // Keeps the copy from being dropped as a store nobody reads.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(nBytes));
}

#ifdef LYR_BENCH_OPENCV
void calcHistBenchmark(benchmark::State& state, Image image)
{
    // Mono8 is one byte per pixel: 2448 × 2048 = 5,013,504 bytes.
    std::vector<unsigned char> bytes = pixels(static_cast<unsigned long long>(kWidth) * kHeight, image);
    // Wraps the vector's bytes without copying, so bytes must outlive frame.
    const cv::Mat frame(kHeight, kWidth, CV_8UC1, bytes.data());
    const int channels[] = {0};
    const int bins[] = {256};
    // The upper bound is exclusive, so the 256 bins cover values 0 to 255, one value each.
    const float range[] = {0.0f, 256.0f};
    const float* ranges[] = {range};
    cv::Mat histogram;
    for (auto _ : state)
    {
        cv::calcHist(&frame, 1, channels, cv::Mat(), histogram, 1, bins, ranges);
        benchmark::DoNotOptimize(histogram.data);
    }
}
#endif
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
#ifdef LYR_BENCH_OPENCV
    // The histogram thread is one thread; so is the reference.
    cv::setNumThreads(1);
#endif
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    std::map<std::string, unsigned long long> bytesByFormat;
    // A set, so formats with equal frame sizes share one memcpy benchmark.
    std::set<unsigned long long> copySizes;
    for (const Format& format : kFormats)
    {
        bytesByFormat[format.sName] = frameBytes(format);
        copySizes.insert(frameBytes(format));
        for (Image image : {Image::Constant, Image::Noise})
        {
            const std::string sName = "BM_Histogram/" + std::string(format.sName) + "/" + size + "/" + nameOf(image);
            benchmark::RegisterBenchmark(sName.c_str(), histogramBenchmark, format, image)
                ->Repetitions(kRepetitions)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (unsigned long long nBytes : copySizes)
    {
        benchmark::RegisterBenchmark(("BM_Memcpy/" + std::to_string(nBytes)).c_str(), memcpyBenchmark, nBytes)
            ->Repetitions(kRepetitions)
            ->Unit(benchmark::kMillisecond);
    }
#ifdef LYR_BENCH_OPENCV
    for (Image image : {Image::Constant, Image::Noise})
    {
        const std::string sName = "BM_CalcHist/Mono8/" + size + "/" + nameOf(image);
        benchmark::RegisterBenchmark(sName.c_str(), calcHistBenchmark, image)
            ->Repetitions(kRepetitions)
            ->Unit(benchmark::kMillisecond);
    }
#endif
    // The reporter receives each format's frame size by name.
    HistogramRatioReporter reporter(bytesByFormat);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
