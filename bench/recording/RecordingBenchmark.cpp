// Recording under load.
//
// BM_Record/<codec>/<format>/<W>x<H>: frames like a camera's (a moving gradient and disc with a
// little sensor noise) go to a recorder at 30 frames per second for 4 s, as the pipeline offers
// them, with a queue of 8 frames; then the same encoder takes the same frames as fast as it can. Reported: the frames the
// recorder dropped at 30 frames per second (target: none), the process's CPU time per recorded
// frame, the frames per second the encoder sustains alone, and that rate over 30 (realtime_ratio,
// at least 1 to keep up).

#include "FrameEncoder.h"
#include "Recorder.h"
#include "RecordingFrame.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr double kRate = 30;
constexpr unsigned int kPacedFrames = 120;
constexpr unsigned int kFastFrames = 60;
// Distinct frames, offered in turn; more would only cost memory.
constexpr unsigned int kDistinctFrames = 16;

std::vector<tFrameInfo> cameraFrames(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight)
{
    std::vector<tFrameInfo> frames;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-2, 2);
    const unsigned int nSize = nWidth * nHeight;
    for (unsigned int n = 0; n < kDistinctFrames; ++n)
    {
        QSharedPointer<unsigned char> data(new unsigned char[nSize], [](unsigned char* p) { delete[] p; });
        const double dDiscX = nWidth * (0.2 + 0.04 * n);
        const double dDiscY = nHeight * 0.5;
        const double dRadius = nHeight * 0.2;
        for (unsigned int y = 0; y < nHeight; ++y)
        {
            for (unsigned int x = 0; x < nWidth; ++x)
            {
                const bool bDisc = std::hypot(x - dDiscX, y - dDiscY) < dRadius;
                // Bayer sites of one colour differ, as behind a colour filter.
                const int nSite = format == LyrPixelFormatBayerRG8 ? static_cast<int>((x % 2) * 30 + (y % 2) * 50) : 0;
                const int nValue = (bDisc ? 220 : static_cast<int>((x + n * 8) * 160 / nWidth + y * 40 / nHeight)) - nSite
                                   + noise(random);
                data.data()[y * nWidth + x] = static_cast<unsigned char>(std::max(0, std::min(255, nValue)));
            }
        }
        frames.emplace_back(BaseFrame(format, nWidth, nHeight, nSize, true), data);
    }
    return frames;
}

RecordingFrame offered(const tFrameInfo& frame, unsigned int nIndex)
{
    RecordingFrame recorded;
    recorded.frame = frame;
    recorded.bHasCameraTimestamp = true;
    recorded.nCameraTicks = 1 + static_cast<std::uint64_t>(nIndex * 1e9 / kRate);
    recorded.nArrivalNs = RecordingFrame::nowNs();
    return recorded;
}

void record(benchmark::State& state, RecordingOptions::Codec codec, LyrPixelFormatType format, unsigned int nWidth,
            unsigned int nHeight)
{
    const std::vector<tFrameInfo> frames = cameraFrames(format, nWidth, nHeight);
    // Written where the build tree is: a disk, as a user's recording is.
    QTemporaryDir folder(QDir::currentPath() + "/recording-bench-XXXXXX");
    RecordingOptions options;
    options.container = codec == RecordingOptions::Codec::Mjpeg ? RecordingOptions::Container::Avi
                                                                 : RecordingOptions::Container::Mkv;
    options.codec = codec;
    options.dNominalRate = kRate;
    options.bReplaceExisting = true;
    // A queue of a few frames, so that what is measured is the rate the encoder sustains, not
    // how many frames the queue can hide.
    options.nQueueBytes = 8ull * nWidth * nHeight;
    options.sFileName = folder.filePath("bench." + RecordingOptions::suffix(options.container, codec));

    double dDropped = 0;
    double dCpuMsPerFrame = 0;
    double dFastFps = 0;
    for (auto _ : state)
    {
        Recorder recorder(options);
        QString sProblem;
        if (!recorder.start(sProblem))
        {
            state.SkipWithError(sProblem.toStdString().c_str());
            return;
        }
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        for (unsigned int n = 0; n < kPacedFrames; ++n)
        {
            std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(n * 1e6 / kRate)));
            recorder.offer(offered(frames[n % kDistinctFrames], n));
        }
        recorder.stop();
        recorder.waitForFinished();
        const Recorder::Result result = recorder.result();
        if (!result.bFileKept)
        {
            state.SkipWithError(result.sMessage.toStdString().c_str());
            return;
        }
        dDropped += static_cast<double>(result.statistics.nDropped);
        dCpuMsPerFrame += (std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC / static_cast<double>(result.statistics.nWritten);

        std::unique_ptr<FrameEncoder> encoder = FrameEncoder::create(options);
        const auto fastStart = std::chrono::steady_clock::now();
        bool bOk = encoder->open(options, RecordingMetadata(), frames[0], sProblem);
        for (unsigned int n = 0; bOk && n < kFastFrames; ++n)
        {
            bOk = encoder->write(frames[n % kDistinctFrames], static_cast<std::int64_t>(n * 1e6 / kRate), sProblem);
        }
        bOk = bOk && encoder->finish(sProblem);
        if (!bOk)
        {
            state.SkipWithError(sProblem.toStdString().c_str());
            return;
        }
        dFastFps += kFastFrames / std::chrono::duration<double>(std::chrono::steady_clock::now() - fastStart).count();
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["dropped_at_30fps"] = dDropped / dIterations;
    state.counters["cpu_ms_per_frame"] = dCpuMsPerFrame / dIterations;
    state.counters["encoder_fps"] = dFastFps / dIterations;
    state.counters["realtime_ratio"] = dFastFps / dIterations / kRate;
}

void registerAll()
{
    struct Case
    {
        RecordingOptions::Codec codec;
        const char* pCodec;
        LyrPixelFormatType format;
        const char* pFormat;
        unsigned int nWidth;
        unsigned int nHeight;
    };
    using K = RecordingOptions::Codec;
    const Case cases[] = {
        {K::H264, "H264", LyrPixelFormatMono8, "Mono8", 1920, 1080},
        {K::H264, "H264", LyrPixelFormatBayerRG8, "BayerRG8", 1920, 1080},
        {K::Mjpeg, "MJPEG", LyrPixelFormatMono8, "Mono8", 1920, 1080},
        {K::Mjpeg, "MJPEG", LyrPixelFormatBayerRG8, "BayerRG8", 1920, 1080},
        {K::Ffv1, "FFV1", LyrPixelFormatMono8, "Mono8", 2448, 2048},
        {K::Ffv1, "FFV1", LyrPixelFormatBayerRG8, "BayerRG8", 2448, 2048},
        {K::RawDump, "Raw", LyrPixelFormatMono8, "Mono8", 2448, 2048},
        {K::RawDump, "Raw", LyrPixelFormatBayerRG8, "BayerRG8", 2448, 2048},
        {K::H264, "H264", LyrPixelFormatMono8, "Mono8", 2448, 2048},
        {K::H264, "H264", LyrPixelFormatBayerRG8, "BayerRG8", 2448, 2048},
    };
    for (const Case& c : cases)
    {
        const std::string sName = std::string("BM_Record/") + c.pCodec + "/" + c.pFormat + "/" + std::to_string(c.nWidth)
                                  + "x" + std::to_string(c.nHeight);
        benchmark::RegisterBenchmark(sName.c_str(), [c](benchmark::State& state) {
            record(state, c.codec, c.format, c.nWidth, c.nHeight);
        })->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}
} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
