#pragma once

#include "FrameSource.h"

#include <LyrApi/Simulation.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace detail {
class StreamEngine;
}
namespace sim {

class SimDevice;

// The delivery thread of one simulated device while a camera holds it with full access: it
// waits for the next frame time, trigger or manual step, fills the next queued frame from the
// moving test picture and hands it to the stream engine. Start, Stop and Trigger never block, so
// feature bindings may call them with the device's lock held.
class AcquisitionEngine
{
public:
    explicit AcquisitionEngine(SimDevice& device);
    ~AcquisitionEngine();
    AcquisitionEngine(const AcquisitionEngine&) = delete;
    AcquisitionEngine& operator=(const AcquisitionEngine&) = delete;

    // Starts the thread for this stream; null stops and joins it.
    void Attach(const std::shared_ptr<detail::StreamEngine>& stream);

    // frameRate 0: as fast as frames are queued. triggered: wait for a trigger per frame.
    // frameLimit 0: no limit (continuous). held: nothing happens until AcquisitionTrigger.
    void Start(double frameRate, bool triggered, uint64_t frameLimit, bool held);
    void Stop();
    bool Running() const;
    // A frame trigger; ignored unless acquiring in triggered mode and no longer held.
    void Trigger();
    // Releases an acquisition held by Start.
    void AcquisitionTrigger();
    void SetManual(bool manual);
    void Step(uint32_t count);
    void SetFaults(const Simulation::StreamFaults& faults);

private:
    void Run();
    // Waits until a frame is due; false when the thread is to end or acquisition stopped.
    bool WaitForFrame(std::unique_lock<std::mutex>& lock);
    void Produce(detail::StreamEngine& stream, const Simulation::StreamFaults& faults, bool lastOfRun);

    SimDevice& m_Device;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::thread m_Thread;
    std::shared_ptr<detail::StreamEngine> m_pStream;
    bool m_Quit = false;
    bool m_Running = false;
    double m_FrameRate = 0.0;
    bool m_Triggered = false;
    bool m_Held = false;
    uint64_t m_FrameLimit = 0;
    uint64_t m_FramesThisRun = 0;
    uint64_t m_PendingTriggers = 0;
    bool m_Manual = false;
    uint64_t m_PendingSteps = 0;
    std::chrono::steady_clock::time_point m_NextFrame;
    Simulation::StreamFaults m_Faults;
    uint64_t m_FrameId = 0;
    FrameSource m_Source;
};

} // namespace sim
} // namespace LyrApi
