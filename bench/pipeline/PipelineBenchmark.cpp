// The frame pipeline under load: a simulated camera streams 2448 x 2048 frames as fast as it can
// into a FrameObserver while a consumer on this (the GUI) thread drains the image queue. Reported
// per format: frames received and converted per second, frames the busy copy threads sent back,
// process CPU time per converted frame, and the same as a multiple of one memcpy of the frame.
// BM_PipelineHistogram runs the same stream with the histogram open; its converted rate beside
// BM_Pipeline's shows what the histogram costs the display.

#include "BenchStream.h"
#include "FrameObserver.h"
#include "OvqPixelFormat.h"

#include <LyrApi/LyrApi.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 2448;
constexpr int kHeight = 2048;
constexpr int kBufferCount = 7;
// Long enough that one iteration satisfies the library's minimum time (five times 0.5 s of real
// time) and the names stay BM_Pipeline/<Format>/<size> without iteration or time suffixes.
constexpr int kMeasureMilliseconds = 3000;
const char* const kCameraId = "BENCH_PIPELINE_2448";

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

LyrApi::CameraPtr addBenchCamera()
{
    return BenchStream::addCamera(kCameraId, "Pipeline Bench", kWidth, kHeight,
                                  "[\"Mono8\", \"BayerRG8\", \"BayerRG12p\"]");
}

// The fastest of a few copies: on a busy machine the slower ones measure the other processes.
double memcpyMilliseconds(size_t nBytes)
{
    std::vector<unsigned char> source(nBytes, 0x5A);
    std::vector<unsigned char> destination(nBytes);
    double nFastestMs = 0;
    for (int i = 0; i < 20; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(destination.data(), source.data(), nBytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        nFastestMs = (i == 0) ? elapsed.count() : std::min(nFastestMs, elapsed.count());
    }
    return nFastestMs;
}

struct Format
{
    const char* sName;
    LyrPixelFormatType code;
};

// What the consumer on the GUI thread has seen so far.
struct Progress
{
    unsigned int nReceived = 0;
    unsigned int nConverted = 0;
    unsigned int nHistograms = 0;
};

// bLimit: the display limit of about 30 frames per second is on and the camera delivers
// nFrameRate frames per second; otherwise the camera runs free and every frame may be shown.
// bHistogram: the histogram is computed and its results taken, as with the histogram shown.
void pipelineBenchmark(benchmark::State& state, Format format, bool bLimit, double nFrameRate, bool bHistogram)
{
    static const LyrApi::CameraPtr camera = addBenchCamera();
    if (!camera || camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
    {
        state.SkipWithError("the bench camera cannot be added or opened");
        return;
    }
    using BenchStream::setFeature;
    const bool bConfigured =
        setFeature(camera, "PixelFormat", format.sName) && setFeature(camera, "Width", int64_t(kWidth)) &&
        setFeature(camera, "Height", int64_t(kHeight)) && setFeature(camera, "AcquisitionFrameRateEnable", bLimit) &&
        (!bLimit || setFeature(camera, "AcquisitionFrameRate", nFrameRate));
    if (!bConfigured)
    {
        camera->Close();
        state.SkipWithError("the bench camera refuses the format, size or frame rate");
        return;
    }

    auto observer = std::make_unique<FrameObserver>(camera);
    observer->setDisplayInterval(bLimit ? 1 : 0);
    observer->enableHistogram(bHistogram);
    Progress progress;
    QObject consumer;
    QObject::connect(observer.get(), &FrameObserver::setFrameCounter, &consumer,
                     [&progress](const unsigned int& n) { progress.nReceived = n; });
    QObject::connect(observer.get(), &FrameObserver::frameReadyFromObserver, &consumer, [&observer, &progress]() {
        QSharedPointer<ImageInfo> image;
        if (observer->getNextImage(image) && !image->Image().isNull())
        {
            ++progress.nConverted;
        }
    });
    QObject::connect(observer.get(), &FrameObserver::histogramDataFromObserver, &consumer,
                     [&progress](const QVector<QVector<quint32> >& histData) {
                         progress.nHistograms += histData.isEmpty() ? 0 : 1;
                     });

    Progress before;
    unsigned int nDroppedBefore = 0;
    double nCpuBeforeMs = 0;
    QElapsedTimer wall;
    {
        observer->Starting();
        BenchStream::Acquisition acquisition(camera, observer->sdkObserver(), kBufferCount);
        if (!acquisition.failedStep().empty())
        {
            state.SkipWithError((acquisition.failedStep() + " failed").c_str());
        }
        QEventLoop loop;
        // Let the stream settle before measuring.
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
        before = progress;
        nDroppedBefore = observer->getDroppedFrameCount();
        nCpuBeforeMs = processCpuMilliseconds();
        wall.start();
        for (auto _ : state)
        {
            QTimer::singleShot(kMeasureMilliseconds, &loop, &QEventLoop::quit);
            loop.exec();
        }
        observer->Stopping();
    }
    camera->Close();

    const double nSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double nCpuMs = processCpuMilliseconds() - nCpuBeforeMs;
    const unsigned int nConverted = progress.nConverted - before.nConverted;
    const double nCpuPerFrameMs = nConverted == 0 ? 0.0 : nCpuMs / nConverted;
    const double nMemcpyMs = memcpyMilliseconds(Ovq::GetRequiredBufferSize(format.code, kWidth, kHeight));
    state.counters["received_fps"] = (progress.nReceived - before.nReceived) / nSeconds;
    state.counters["converted_fps"] = nConverted / nSeconds;
    state.counters["histograms_per_s"] = (progress.nHistograms - before.nHistograms) / nSeconds;
    state.counters["dropped"] = observer->getDroppedFrameCount() - nDroppedBefore;
    state.counters["cpu_ms_per_frame"] = nCpuPerFrameMs;
    state.counters["memcpy_ms"] = nMemcpyMs;
    state.counters["cpu_per_memcpy"] = nCpuPerFrameMs / nMemcpyMs;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication application(argc, argv);
    if (LyrApi::LyrSystem::GetInstance().Startup() != LyrErrorSuccess)
    {
        return 1;
    }
    const Format formats[] = {{"Mono8", LyrPixelFormatMono8},
                              {"BayerRG8", LyrPixelFormatBayerRG8},
                              {"BayerRG12p", LyrPixelFormatBayerRG12p}};
    const std::string size = "/" + std::to_string(kWidth) + "x" + std::to_string(kHeight);
    for (const Format& format : formats)
    {
        benchmark::RegisterBenchmark(("BM_Pipeline/" + std::string(format.sName) + size).c_str(), pipelineBenchmark,
                                     format, false, 0.0, false)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_PipelineHistogram/BayerRG8" + size).c_str(), pipelineBenchmark, formats[1],
                                 false, 0.0, true)
        ->Unit(benchmark::kMillisecond);
    // The display limit on at 60 delivered frames per second: the copy threads must keep up.
    benchmark::RegisterBenchmark(("BM_PipelineDisplayLimit/BayerRG8" + size).c_str(), pipelineBenchmark,
                                 formats[1], true, 60.0, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    LyrApi::LyrSystem::GetInstance().Shutdown();
    return 0;
}
