#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace aravis {

// Tells soon when an open network device stops answering, which the camera library notices
// only after its heartbeat retries (seconds more): a thread reads a bootstrap register through a
// socket of its own every few hundred milliseconds and calls "lost" once, on that thread, when
// nothing answered for kSilence. Each answer is passed to "answered" (on that thread), for the
// log that tells when a lost device was last heard.
class DeviceWatchdog
{
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::chrono::milliseconds kPeriod{300};
    static constexpr std::chrono::milliseconds kSilence{1500};

    DeviceWatchdog(uint32_t deviceAddress, std::function<void(Clock::time_point)> answered, std::function<void()> lost);
    // Stops the thread and waits for it (at most one probe's timeout).
    ~DeviceWatchdog();
    DeviceWatchdog(const DeviceWatchdog&) = delete;
    DeviceWatchdog& operator=(const DeviceWatchdog&) = delete;

    // Another sign of life (an event came from the device).
    void Answered();

private:
    void Run();

    const uint32_t m_DeviceAddress;
    const std::function<void(Clock::time_point)> m_Answered;
    const std::function<void()> m_Lost;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    std::chrono::steady_clock::time_point m_LastAnswer;
    std::thread m_Thread;
};

} // namespace aravis
} // namespace LyrApi
