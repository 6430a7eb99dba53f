// Frames per second of the camera library's fake GigE Vision camera received through LyrApi (an
// observer that only queues each frame again), beside a plain consumer of the camera library that
// receives the same camera with the same settings in the same run; only complete frames count.
// The counter "ratio" is LyrApi's frame rate divided by the plain consumer's; "cpu_us_per_frame"
// is the process's CPU time per frame of each; "incomplete" counts the frames each dropped.
//
// The fake camera and every packet stay on the loopback of a private network namespace: the
// program starts itself again inside one (in-netns) and runs nothing where that cannot be made.
#include "BenchStream.h"
#include "FakeCamera.h"
#include "LoopbackOnly.h"
#include "RequeueObserver.h"

#include <LyrApi/LyrApi.h>

#include <arv.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kBuffers = 8;
// The fake camera's shortest frame period is 1 ms; the receivers, not the camera, set the pace.
constexpr double kFrameRate = 1000.0;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Measurement
{
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    uint64_t frames = 0;
    uint64_t incomplete = 0;

    Measurement& operator+=(const Measurement& other)
    {
        seconds += other.seconds;
        cpuSeconds += other.cpuSeconds;
        frames += other.frames;
        incomplete += other.incomplete;
        return *this;
    }
};

// Times "frames" complete frames; "receive" gets the count and says whether they all came.
template <typename Receive>
bool Measure(uint64_t frames, Measurement& result, Receive receive)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const bool received = receive(frames);
    result.cpuSeconds = CpuSeconds() - cpuStart;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.frames = frames;
    return received;
}

// The frames through LyrApi: the camera opened, set and streamed as the viewer does. Empty when
// they all came, else what failed.
std::string LyrApiConsumer(int64_t width, int64_t height, uint64_t frames, Measurement& result)
{
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    LyrApi::CameraPtr camera;
    bool listed = system.Startup() == LyrErrorSuccess;
    // A discovery answer can be lost on a busy machine; the driver searches again every 2 s.
    for (int attempt = 0; listed && attempt < 50 && system.GetCameraByID(FakeCamera::kId, camera) != LyrErrorSuccess; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string failure;
    if (!listed || !camera || camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
        failure = "the fake camera is not listed or does not open";
    else if (!BenchStream::setFeature(camera, "PixelFormat", "Mono8") || !BenchStream::setFeature(camera, "Width", width)
             || !BenchStream::setFeature(camera, "Height", height)
             || !BenchStream::setFeature(camera, "AcquisitionFrameRate", kFrameRate))
        failure = "the fake camera does not take the settings";
    else
    {
        auto observer = std::make_shared<RequeueObserver>(camera);
        BenchStream::Acquisition acquisition(camera, observer, kBuffers);
        const bool received = acquisition.failedStep().empty() && observer->Await(2)
                              && Measure(frames, result, [&observer](uint64_t count) { return observer->Await(count); });
        result.incomplete = observer->Incomplete();
        if (!received)
            failure = "frames stopped arriving through LyrApi";
    }
    if (camera)
        camera->Close();
    system.Shutdown();
    return failure;
}

// The same frames through the camera library alone: its stream, its buffers, pop and push again.
bool PlainConsumer(int64_t width, int64_t height, uint64_t frames, Measurement& result)
{
    GError* error = nullptr;
    ArvCamera* camera = arv_camera_new(FakeCamera::kId, &error);
    if (camera == nullptr)
    {
        g_clear_error(&error);
        return false;
    }
    arv_camera_set_pixel_format_from_string(camera, "Mono8", &error);
    g_clear_error(&error);
    arv_camera_set_region(camera, 0, 0, gint(width), gint(height), &error);
    g_clear_error(&error);
    arv_camera_set_frame_rate(camera, kFrameRate, &error);
    g_clear_error(&error);
    const guint payload = arv_camera_get_payload(camera, &error);
    g_clear_error(&error);
    ArvStream* stream = arv_camera_create_stream(camera, nullptr, nullptr, &error);
    g_clear_error(&error);
    if (stream == nullptr)
    {
        g_object_unref(camera);
        return false;
    }
    for (int i = 0; i < kBuffers; ++i)
        arv_stream_push_buffer(stream, arv_buffer_new(payload, nullptr));
    arv_camera_start_acquisition(camera, &error);
    g_clear_error(&error);

    const auto popComplete = [stream, &result](uint64_t count) {
        for (uint64_t received = 0; received < count;)
        {
            ArvBuffer* buffer = arv_stream_timeout_pop_buffer(stream, 1000000);
            if (buffer == nullptr)
                return false;
            if (arv_buffer_get_status(buffer) == ARV_BUFFER_STATUS_SUCCESS)
                ++received;
            else
                ++result.incomplete;
            arv_stream_push_buffer(stream, buffer);
        }
        return true;
    };
    const bool done = popComplete(2) && Measure(frames, result, popComplete);

    arv_camera_stop_acquisition(camera, &error);
    g_clear_error(&error);
    g_object_unref(stream);
    g_object_unref(camera);
    return done;
}

// Each iteration receives the same number of frames through LyrApi and then through the plain
// consumer, so that a machine whose load changes during the run weighs on both alike.
void BM_AravisStream(benchmark::State& state, int64_t width, int64_t height, uint64_t framesPerRound)
{
    Measurement lyr;
    Measurement plain;
    for (auto _ : state)
    {
        Measurement round;
        const std::string failure = LyrApiConsumer(width, height, framesPerRound, round);
        if (!failure.empty())
        {
            state.SkipWithError(failure.c_str());
            return;
        }
        lyr += round;
        round = Measurement();
        if (!PlainConsumer(width, height, framesPerRound, round))
        {
            state.SkipWithError("the plain consumer received no frames");
            return;
        }
        plain += round;
    }
    const double lyrFps = double(lyr.frames) / lyr.seconds;
    const double plainFps = double(plain.frames) / plain.seconds;
    state.counters["fps"] = lyrFps;
    state.counters["plain_fps"] = plainFps;
    state.counters["ratio"] = lyrFps / plainFps;
    state.counters["cpu_us_per_frame"] = lyr.cpuSeconds / double(lyr.frames) * 1e6;
    state.counters["plain_cpu_us_per_frame"] = plain.cpuSeconds / double(plain.frames) * 1e6;
    state.counters["incomplete"] = double(lyr.incomplete);
    state.counters["plain_incomplete"] = double(plain.incomplete);
    state.SetBytesProcessed(static_cast<int64_t>(lyr.frames) * width * height);
}

// Runs this program again inside a private network namespace; 0 where none can be made.
int RunInNamespace(char** argv)
{
    std::vector<char*> arguments{const_cast<char*>(LYR_IN_NETNS)};
    for (char** argument = argv; *argument != nullptr; ++argument)
        arguments.push_back(*argument);
    arguments.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, LYR_IN_NETNS, nullptr, nullptr, arguments.data(), environ) != 0)
        return 1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 1;
    if (WEXITSTATUS(status) == 77)
    {
        std::fprintf(stderr, "BM_AravisStream skipped: no private network namespace can be made here\n");
        return 0;
    }
    return WEXITSTATUS(status);
}

} // namespace

// About two seconds of frames per consumer and round at the rates the fake camera reaches.
BENCHMARK_CAPTURE(BM_AravisStream, Mono8/640x480, 640, 480, 1000)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(4);
BENCHMARK_CAPTURE(BM_AravisStream, Mono8/1280x1024, 1280, 1024, 300)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(4);

int main(int argc, char** argv)
{
    if (!LoopbackOnly())
        return RunInNamespace(argv);
    // Only the real cameras' driver, and it finds only the fake camera on this loopback.
    setenv("LYR_DRIVERS", "aravis", 1);
    FakeCamera fake;
    if (!fake.Start())
    {
        std::fprintf(stderr, "BM_AravisStream: the fake camera does not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
