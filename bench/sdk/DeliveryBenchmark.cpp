// Frames per second the simulation delivers to an observer that only queues each frame again,
// beside a plain memcpy of the same number of bytes in the same run. The counter "ratio" is the
// delivery time per frame divided by the memcpy time per frame.
#include <LyrApi/LyrApi.h>
#include <LyrApi/Simulation.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr const char* kCamera = "DEV_02005E10A002";
constexpr int64_t kWidth = 2448;
constexpr int64_t kHeight = 2048;
constexpr int kBuffers = 4;

class RequeueObserver : public LyrApi::IFrameObserver
{
public:
    explicit RequeueObserver(LyrApi::CameraPtr camera)
        : IFrameObserver(camera)
    {
    }

    void FrameReceived(const LyrApi::FramePtr frame) override
    {
        m_pCamera->QueueFrame(frame);
        if (++m_Count >= m_Target.load())
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Done.notify_all();
        }
    }

    // Waits until "frames" more frames have been delivered.
    void Await(uint64_t frames)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Target = m_Count.load() + frames;
        m_Done.wait(lock, [&] { return m_Count.load() >= m_Target.load(); });
    }

private:
    std::atomic<uint64_t> m_Count{0};
    std::atomic<uint64_t> m_Target{UINT64_MAX};
    std::mutex m_Mutex;
    std::condition_variable m_Done;
};

LyrApi::FeaturePtr Get(LyrApi::Camera& camera, const char* name)
{
    LyrApi::FeaturePtr feature;
    camera.GetFeatureByName(name, feature);
    return feature;
}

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

void BM_Delivery(benchmark::State& state, const char* pixelFormat)
{
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    if (system.Startup() != LyrErrorSuccess)
    {
        state.SkipWithError("Startup failed");
        return;
    }
    LyrApi::CameraPtr camera;
    if (system.GetCameraByID(kCamera, camera) != LyrErrorSuccess || camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
    {
        state.SkipWithError("camera not available");
        system.Shutdown();
        return;
    }
    Get(*camera, "PixelFormat")->SetValue(pixelFormat);
    Get(*camera, "Width")->SetValue(kWidth);
    Get(*camera, "Height")->SetValue(kHeight);
    Get(*camera, "AcquisitionFrameRateEnable")->SetValue(false);
    int64_t payload = 0;
    Get(*camera, "PayloadSize")->GetValue(payload);

    auto observer = std::make_shared<RequeueObserver>(camera);
    for (int i = 0; i < kBuffers; ++i)
    {
        auto frame = std::make_shared<LyrApi::Frame>(payload);
        frame->RegisterObserver(observer);
        camera->AnnounceFrame(frame);
        camera->QueueFrame(frame);
    }
    camera->StartCapture();
    Get(*camera, "AcquisitionStart")->RunCommand();
    // The first frame renders the test picture; keep that out of the measurement.
    observer->Await(2);

    uint64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        observer->Await(10);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += 10;
    }
    Get(*camera, "AcquisitionStop")->RunCommand();
    camera->EndCapture();
    camera->FlushQueue();
    camera->RevokeAllFrames();
    camera->Close();
    system.Shutdown();

    const double deliveryPerFrame = seconds / double(frames);
    const double memcpyPerFrame = MemcpySecondsPerFrame(static_cast<size_t>(payload), 200);
    state.counters["fps"] = 1.0 / deliveryPerFrame;
    state.counters["memcpy_fps"] = 1.0 / memcpyPerFrame;
    state.counters["ratio"] = deliveryPerFrame / memcpyPerFrame;
    state.SetBytesProcessed(static_cast<int64_t>(frames) * payload);
}

} // namespace

BENCHMARK_CAPTURE(BM_Delivery, Mono8, "Mono8")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Delivery, BayerRG12p, "BayerRG12p")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
