// Frames per second the simulation delivers to an observer that only queues each frame again,
// beside a plain memcpy of the same number of bytes in the same run. The counter "ratio" is the
// delivery time per frame divided by the memcpy time per frame.
#include "BenchStream.h"
#include "RequeueObserver.h"

#include <LyrApi/LyrApi.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// The default scene's monochrome and colour GigE Vision cameras.
constexpr const char* kMonoCamera = "DEV_02005E10A001";
constexpr const char* kColourCamera = "DEV_02005E10A002";
constexpr int64_t kWidth = 2448;
constexpr int64_t kHeight = 2048;
constexpr int kBuffers = 4;

// Copies into as many rotating buffers as the delivery uses, so that both see the same caches.
double MemcpySecondsPerFrame(size_t bytes, int rounds)
{
    std::vector<uint8_t> source(bytes, 0x5A);
    std::vector<std::vector<uint8_t>> targets(kBuffers, std::vector<uint8_t>(bytes));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        std::vector<uint8_t>& target = targets[static_cast<size_t>(i) % targets.size()];
        source[static_cast<size_t>(i) % bytes] = static_cast<uint8_t>(i);
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_Delivery(benchmark::State& state, const char* cameraId, const char* pixelFormat)
{
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    if (system.Startup() != LyrErrorSuccess)
    {
        state.SkipWithError("Startup failed");
        return;
    }
    LyrApi::CameraPtr camera;
    if (system.GetCameraByID(cameraId, camera) != LyrErrorSuccess || camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
    {
        state.SkipWithError("camera not available");
        system.Shutdown();
        return;
    }
    LyrApi::FeaturePtr payloadSize;
    int64_t payload = 0;
    bool running = BenchStream::setFeature(camera, "PixelFormat", pixelFormat) && BenchStream::setFeature(camera, "Width", kWidth)
                   && BenchStream::setFeature(camera, "Height", kHeight)
                   && BenchStream::setFeature(camera, "AcquisitionFrameRateEnable", false)
                   && camera->GetFeatureByName("PayloadSize", payloadSize) == LyrErrorSuccess
                   && payloadSize->GetValue(payload) == LyrErrorSuccess;

    uint64_t frames = 0;
    double seconds = 0.0;
    {
        auto observer = std::make_shared<RequeueObserver>(camera);
        BenchStream::Acquisition acquisition(camera, observer, kBuffers);
        // The first frame renders the test picture; keep that out of the measurement.
        running = running && acquisition.failedStep().empty() && observer->Await(2);
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            running = running && observer->Await(10);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frames += 10;
        }
    }
    camera->Close();
    system.Shutdown();
    if (!running)
    {
        state.SkipWithError("the camera did not stream");
        return;
    }

    const double deliveryPerFrame = seconds / double(frames);
    const double memcpyPerFrame = MemcpySecondsPerFrame(static_cast<size_t>(payload), 200);
    state.counters["fps"] = 1.0 / deliveryPerFrame;
    state.counters["memcpy_fps"] = 1.0 / memcpyPerFrame;
    state.counters["ratio"] = deliveryPerFrame / memcpyPerFrame;
    state.SetBytesProcessed(static_cast<int64_t>(frames) * payload);
}

} // namespace

BENCHMARK_CAPTURE(BM_Delivery, Mono8, kMonoCamera, "Mono8")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Delivery, BayerRG12p, kColourCamera, "BayerRG12p")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
