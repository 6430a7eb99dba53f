/*
 * Generates simulated frames for one SimDevice on a worker thread and hands them to an attached
 * StreamEngine. Attach stops and joins any previous worker and, when given a stream, starts a new
 * one. The control calls only change state under m_Mutex and notify m_Wake. Run loops on
 * WaitForFrame, which decides when the next frame is due: after a manual step, a pending trigger,
 * the frame-rate period or, when unpaced, a queued buffer. Produce then builds each frame outside
 * the lock, applying the faults copied for that frame.
 */
#include "AcquisitionEngine.h"

#include "SimDevice.h"

#include "core/ChunkLayout.h"
#include "core/FrameCore.h"
#include "core/StreamEngine.h"

#include <algorithm>
#include <cstring>

namespace LyrApi {
namespace sim {

namespace {

// How long an unpaced device waits for a queued frame before it looks at its state again.
constexpr std::chrono::milliseconds kQueueWait(20);

// Builds one value per enabled chunk name, in enabledChunks order. An unrecognised name still gets
// an entry with only its selector set.
std::vector<detail::ChunkLayout::Value> ChunkValues(const FrameSettings& settings, uint64_t frameId, uint64_t timestamp)
{
    std::vector<detail::ChunkLayout::Value> values;
    for (const std::string& name : settings.enabledChunks)
    {
        detail::ChunkLayout::Value value;
        value.selector = name;
        if (name == "Width")
            value.integer = settings.width;
        else if (name == "Height")
            value.integer = settings.height;
        else if (name == "OffsetX")
            value.integer = settings.offsetX;
        else if (name == "OffsetY")
            value.integer = settings.offsetY;
        else if (name == "PixelFormat")
            value.integer = settings.pixelFormat;
        else if (name == "Timestamp")
            value.integer = static_cast<int64_t>(timestamp);
        else if (name == "FrameID")
            value.integer = static_cast<int64_t>(frameId);
        else if (name == "ExposureTime" || name == "Gain")
        {
            value.isFloat = true;
            value.real = name == "Gain" ? settings.gain : settings.exposureTime;
        }
        values.push_back(value);
    }
    return values;
}

} // namespace

AcquisitionEngine::AcquisitionEngine(SimDevice& device)
    : m_Device(device)
{
}

AcquisitionEngine::~AcquisitionEngine()
{
    // Attaching null stops the worker and releases the picture source, so no thread outlives the
    // engine.
    Attach(nullptr);
}

void AcquisitionEngine::Attach(const std::shared_ptr<detail::StreamEngine>& stream)
{
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // m_Quit makes WaitForFrame return false wherever it waits. The thread is moved out and
        // joined without m_Mutex, which Run needs in order to leave.
        m_Quit = true;
        m_Running = false;
        finished = std::move(m_Thread);
    }
    m_Wake.notify_all();
    if (finished.joinable())
        finished.join();
    // The stream is stored before the new thread exists, so Run never reads a stream older than
    // this call.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_pStream = stream;
    if (!stream)
    {
        // A closed camera's picture (up to tens of megabytes at full resolution) would otherwise
        // stay with the device for as long as the SDK runs.
        m_Source.Release();
        return;
    }
    m_Quit = false;
    m_Thread = std::thread([this] { Run(); });
}

void AcquisitionEngine::Start(double frameRate, bool triggered, uint64_t frameLimit, bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Resets the per-run frame count and any pending triggers. Setting m_NextFrame to now lets
        // a paced run deliver its first frame at once. A frameLimit of 0 means the run has no
        // limit.
        m_Running = true;
        m_FrameRate = frameRate;
        m_Triggered = triggered;
        m_Held = held;
        m_FrameLimit = frameLimit;
        m_FramesThisRun = 0;
        m_PendingTriggers = 0;
        m_NextFrame = std::chrono::steady_clock::now();
    }
    m_Wake.notify_all();
}

void AcquisitionEngine::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Running = false;
        // Triggers that were pending are discarded, so they cannot fire in the next run.
        m_PendingTriggers = 0;
    }
    m_Wake.notify_all();
}

bool AcquisitionEngine::Running() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Running;
}

void AcquisitionEngine::Trigger()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A trigger that comes while the camera does not wait for one is lost, as on a camera.
        if (!m_Running || !m_Triggered || m_Held)
            return;
        ++m_PendingTriggers;
    }
    m_Wake.notify_all();
}

void AcquisitionEngine::AcquisitionTrigger()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Ignored unless a held run is active. Releasing the hold resets m_NextFrame, so a paced
        // run's first frame is immediate.
        if (!m_Running || !m_Held)
            return;
        m_Held = false;
        m_NextFrame = std::chrono::steady_clock::now();
    }
    m_Wake.notify_all();
}

void AcquisitionEngine::SetManual(bool manual)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Manual = manual;
        // Switching manual mode either way discards steps that were queued earlier.
        m_PendingSteps = 0;
    }
    m_Wake.notify_all();
}

void AcquisitionEngine::Step(uint32_t count)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Steps add up: Step(2) then Step(3) allows five frames, though only while running and
        // under the frame limit.
        m_PendingSteps += count;
    }
    m_Wake.notify_all();
}

void AcquisitionEngine::SetFaults(const Simulation::StreamFaults& faults)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Run copies the faults once per frame, so a change applies from the next frame on.
    m_Faults = faults;
}

bool AcquisitionEngine::WaitForFrame(std::unique_lock<std::mutex>& lock)
{
    for (;;)
    {
        if (m_Quit)
            return false;
        // With m_FrameLimit 10, the wait for an eleventh frame blocks until Start resets
        // m_FramesThisRun.
        const bool limitReached = m_FrameLimit != 0 && m_FramesThisRun >= m_FrameLimit;
        // Manual steps ignore the trigger settings, the acquisition trigger included.
        if (!m_Running || limitReached || (m_Held && !m_Manual))
        {
            m_Wake.wait(lock);
            continue;
        }
        if (m_Manual || m_Triggered)
        {
            // Manual mode takes precedence: it consumes steps and leaves pending triggers alone.
            uint64_t& pending = m_Manual ? m_PendingSteps : m_PendingTriggers;
            if (pending > 0)
            {
                --pending;
                return true;
            }
            m_Wake.wait(lock);
            continue;
        }
        if (m_FrameRate > 0.0)
        {
            const auto now = std::chrono::steady_clock::now();
            if (now < m_NextFrame)
            {
                m_Wake.wait_until(lock, m_NextFrame);
                continue;
            }
            // At 30 Hz the period is about 33.3 ms.
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / m_FrameRate));
            // A device that fell behind does not catch up with a burst.
            m_NextFrame = std::max(m_NextFrame + period, now);
            return true;
        }
        // With no positive frame rate, the worker waits up to kQueueWait for a queued buffer with
        // the lock released. A timeout sends it back to check its state again. The local copy
        // keeps the stream alive during the wait.
        const std::shared_ptr<detail::StreamEngine> stream = m_pStream;
        lock.unlock();
        const bool queued = stream->WaitQueued(kQueueWait);
        lock.lock();
        if (queued)
            return true;
    }
}

void AcquisitionEngine::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (WaitForFrame(lock))
    {
        // The stream and faults are copied under the lock, so Produce works on one snapshot even
        // if Attach or SetFaults run at the same time.
        const std::shared_ptr<detail::StreamEngine> stream = m_pStream;
        const Simulation::StreamFaults faults = m_Faults;
        ++m_FramesThisRun;
        const bool lastOfRun = m_FrameLimit != 0 && m_FramesThisRun >= m_FrameLimit;
        lock.unlock();
        Produce(*stream, faults, lastOfRun);
        lock.lock();
    }
}

void AcquisitionEngine::Produce(detail::StreamEngine& stream, const Simulation::StreamFaults& faults, bool lastOfRun)
{
    const FrameSettings settings = m_Device.ReadFrameSettings();
    // The ID is assigned before any drop, so a dropped frame leaves a gap in the IDs the host
    // sees.
    const uint64_t frameId = ++m_FrameId;
    const uint64_t timestamp = m_Device.TimestampNow();
    // stallEvery 5 stalls frames 5, 10, 15 and so on for stallMilliseconds each. A stall ends
    // early once m_Quit is set.
    if (faults.stallEvery != 0 && frameId % faults.stallEvery == 0)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Wake.wait_for(lock, std::chrono::milliseconds(faults.stallMilliseconds), [this] { return m_Quit; });
    }
    const uint32_t imageSize = FrameSource::ImageSize(settings.pixelFormat, settings.width, settings.height);
    const uint32_t chunkSize = settings.chunkModeActive ? detail::ChunkLayout::Size(settings.enabledChunks.size()) : 0;
    // extraPayloadBytes counts only toward the TooSmall decision; the reported payloadSize leaves
    // it out.
    const uint32_t payloadSize = imageSize + chunkSize + faults.extraPayloadBytes;
    const bool incomplete = faults.incompleteEvery != 0 && frameId % faults.incompleteEvery == 0;
    // The exposure is over before the frame's data arrives: events and chunk values first.
    m_Device.FrameExposed(settings, frameId, timestamp, lastOfRun);
    // The camera exposed and sent it; the host never sees it, only the gap in the frame IDs.
    if (faults.dropEvery != 0 && frameId % faults.dropEvery == 0)
        return;

    stream.Deliver([&](detail::FrameCore& frame) {
        detail::FrameData& data = frame.Data();
        const uint32_t capacity = frame.BufferSize();
        // The image is cut to the buffer's capacity. Chunks are written only when image and chunks
        // fit together.
        m_Source.Produce(settings.pixelFormat, settings.width, settings.height, frameId, frame.Buffer(),
                         std::min(capacity, imageSize));
        if (chunkSize != 0 && capacity >= imageSize + chunkSize)
            detail::ChunkLayout::Write(frame.Buffer(), imageSize, ChunkValues(settings, frameId, timestamp));
        if (incomplete)
        {
            // The packets of the last third of the image never arrived.
            const uint32_t lost = std::min(capacity, imageSize) / 3;
            std::memset(frame.Buffer() + std::min(capacity, imageSize) - lost, 0, lost);
        }
        // TooSmall takes precedence over Incomplete, and Complete is reported only when neither
        // applies.
        data.status = payloadSize > capacity ? LyrFrameStatusTooSmall
                      : incomplete           ? LyrFrameStatusIncomplete
                                             : LyrFrameStatusComplete;
        data.width = settings.width;
        data.height = settings.height;
        data.offsetX = settings.offsetX;
        data.offsetY = settings.offsetY;
        data.pixelFormat = settings.pixelFormat;
        data.frameId = frameId;
        data.timestamp = timestamp;
        data.imageSize = imageSize;
        data.payloadSize = imageSize + chunkSize;
        data.hasChunkData = chunkSize != 0;
    });
}

} // namespace sim
} // namespace LyrApi
