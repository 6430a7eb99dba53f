/*
 * Observes frames from one camera, recording each frame's id, timestamp, status, size, format and
 * the thread it arrived on. `FrameReceived` adds to the record list under a mutex and wakes any
 * waiter. `WaitFor` blocks until a given number of records exists or the timeout passes. Frames
 * are kept only as weak pointers, and when the collector was built with `requeue` it hands each
 * frame straight back to the camera.
 */
#pragma once

#include <LyrApi/LyrApi.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Records what FrameReceived saw and, if asked to, queues each frame again.
class FrameCollector : public LyrApi::IFrameObserver
{
public:
    struct Record
    {
        uint64_t frameId = 0;
        uint64_t timestamp = 0;
        LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusInvalid;
        uint32_t width = 0;
        uint32_t height = 0;
        LyrPixelFormatType format = LyrPixelFormatMono8;
        std::thread::id thread;
    };

    FrameCollector(LyrApi::CameraPtr camera, bool requeue)
        : IFrameObserver(camera)
        , m_Requeue(requeue)
    {
    }

    // The frame's fields are read before it can be requeued, so the record shows this delivery and
    // not a later one.
    void FrameReceived(const LyrApi::FramePtr frame) override
    {
        Record record;
        frame->GetFrameID(record.frameId);
        frame->GetTimestamp(record.timestamp);
        frame->GetReceiveStatus(record.status);
        frame->GetWidth(record.width);
        frame->GetHeight(record.height);
        frame->GetPixelFormat(record.format);
        record.thread = std::this_thread::get_id();
        // Requeueing happens outside the lock, so the camera call never runs while `m_Mutex` is
        // held.
        if (m_Requeue)
            m_pCamera->QueueFrame(frame);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Records.push_back(record);
            m_Frames.push_back(frame);
        }
        // Waiters are woken only after the lock is released.
        m_Changed.notify_all();
    }

    bool WaitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Returns false if fewer than `count` records have arrived when the timeout ends. The
        // default wait is ten seconds.
        return m_Changed.wait_for(lock, timeout, [&] { return m_Records.size() >= count; });
    }

    std::vector<Record> Records()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Records;
    }

    // Frames that are still alive; the collector does not keep them, since a frame holds its
    // observer.
    std::vector<LyrApi::FramePtr> Frames()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<LyrApi::FramePtr> frames;
        for (const auto& frame : m_Frames)
            frames.push_back(frame.lock());
        return frames;
    }

private:
    const bool m_Requeue;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Record> m_Records;
    std::vector<std::weak_ptr<LyrApi::Frame>> m_Frames;
};
