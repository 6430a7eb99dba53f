#pragma once

#include <LyrApi/LyrApi.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// An observer that only queues each frame again: what the SDK's delivery costs by itself. Only
// complete frames count, as a consumer could use no other.
class RequeueObserver : public LyrApi::IFrameObserver
{
public:
    explicit RequeueObserver(LyrApi::CameraPtr camera);

    void FrameReceived(const LyrApi::FramePtr frame) override;

    // Waits until "frames" more complete frames have been delivered; false after a second per
    // frame without them.
    bool Await(uint64_t frames);
    uint64_t Incomplete() const { return m_Incomplete.load(); }

private:
    std::atomic<uint64_t> m_Count{0};
    std::atomic<uint64_t> m_Incomplete{0};
    std::atomic<uint64_t> m_Target{UINT64_MAX};
    std::mutex m_Mutex;
    std::condition_variable m_Done;
};
