#pragma once

#include "ChunkValue.h"

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace LyrApi {
namespace detail {

// What a delivery wrote into a frame besides the bytes.
struct FrameData
{
    LyrFrameStatusType status = LyrFrameStatusInvalid;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t offsetX = 0;
    uint32_t offsetY = 0;
    LyrPixelFormatType pixelFormat = LyrPixelFormatMono8;
    uint64_t frameId = 0;
    uint64_t timestamp = 0;
    uint32_t imageSize = 0;
    // Bytes the device sent (image and chunk data); may exceed the buffer (status TooSmall).
    uint32_t payloadSize = 0;
    bool hasChunkData = false;
    // Where the chunk values of a frame with chunk data come from. Every delivery starts from
    // the payload's own layout; a driver whose devices describe their chunks themselves reads
    // them at delivery. The values stay with the record, so that a frame queued again reuses
    // their memory.
    enum class ChunkSource
    {
        Payload,
        Driver, // chunkValues
        Failed, // the driver could not read them
    };
    ChunkSource chunkSource = ChunkSource::Payload;
    std::vector<ChunkValue> chunkValues;
};

// The buffer and delivery state behind a Frame.
class FrameCore
{
public:
    FrameCore(int64_t bufferSize, FrameAllocationMode mode, uint32_t alignment);
    ~FrameCore();
    FrameCore(const FrameCore&) = delete;
    FrameCore& operator=(const FrameCore&) = delete;

    // Allocates an alloc-and-announce buffer on its first announcement.
    LyrErrorType Allocate(uint32_t streamAlignment);
    uint8_t* Buffer() const { return m_pBuffer; }
    uint32_t BufferSize() const { return m_BufferSize; }
    FrameAllocationMode Mode() const { return m_Mode; }

    // Written by the delivery thread before the observer runs; read by the observer.
    FrameData& Data() { return m_Data; }
    const FrameData& Data() const { return m_Data; }

    void SetObserver(const IFrameObserverPtr& observer);
    IFrameObserverPtr Observer() const;

    // The stream engine the frame is announced to (null: none). Claimed atomically so that a
    // frame is announced to one stream only.
    bool ClaimAnnouncement(const void* engine);
    void ReleaseAnnouncement(const void* engine);
    bool IsAnnouncedTo(const void* engine) const { return m_AnnouncedTo.load() == engine; }

private:
    void Free();

    FrameAllocationMode m_Mode;
    uint32_t m_Alignment;
    uint32_t m_BufferSize;
    uint8_t* m_pBuffer = nullptr;
    FrameData m_Data;
    mutable std::mutex m_ObserverMutex;
    IFrameObserverPtr m_pObserver;
    std::atomic<const void*> m_AnnouncedTo{nullptr};
};

} // namespace detail
} // namespace LyrApi
