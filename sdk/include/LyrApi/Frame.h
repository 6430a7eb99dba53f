#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace LyrApi {

// Called with a container of the frame's chunk features (ChunkWidth, ChunkFrameID, ...); its
// result is the result of AccessChunkData. The container is valid only during the call.
using ChunkDataAccessFunction = std::function<LyrErrorType(const FeatureContainerPtr& chunkFeatures)>;

// An image buffer with the data of the last delivery. The frame's getters are meant for the
// receiving observer while it holds the frame; they are not synchronised with a delivery into
// the same frame.
class LYRAPI_EXPORT Frame
{
public:
    // bufferSize bytes aligned to "alignment" (a power of two; 0 counts as 1). With
    // FrameAllocationAllocAndAnnounceFrame the buffer is allocated by Camera::AnnounceFrame.
    // A buffer that cannot be allocated throws std::bad_alloc, as any allocation does.
    explicit Frame(int64_t bufferSize,
                   FrameAllocationMode allocationMode = FrameAllocationAnnounceFrame,
                   uint32_t alignment = 1);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // One observer per frame; a second registration replaces the first.
    LyrErrorType RegisterObserver(const IFrameObserverPtr& observer);
    LyrErrorType UnregisterObserver();

    // LyrErrorNoChunkData when the frame carries no chunk data, LyrErrorParsingChunkData when it
    // cannot be parsed; otherwise the function's result.
    LyrErrorType AccessChunkData(ChunkDataAccessFunction chunkAccessFunction);
    LyrErrorType ContainsChunkData(bool& containsChunkData) const;

    // The whole buffer (image plus chunk data); LyrErrorNotAvailable before an alloc-and-announce
    // frame is announced.
    LyrErrorType GetBuffer(uint8_t*& buffer);
    LyrErrorType GetBuffer(const uint8_t*& buffer) const;
    // The image part, at the start of the buffer.
    LyrErrorType GetImage(uint8_t*& image);
    LyrErrorType GetImage(const uint8_t*& image) const;
    LyrErrorType GetReceiveStatus(LyrFrameStatusType& status) const;
    LyrErrorType GetBufferSize(uint32_t& bufferSize) const;
    LyrErrorType GetImageSize(uint32_t& imageSize) const;
    LyrErrorType GetPayloadSize(uint32_t& payloadSize) const;
    LyrErrorType GetPixelFormat(LyrPixelFormatType& pixelFormat) const;
    LyrErrorType GetWidth(uint32_t& width) const;
    LyrErrorType GetHeight(uint32_t& height) const;
    LyrErrorType GetOffsetX(uint32_t& offsetX) const;
    LyrErrorType GetOffsetY(uint32_t& offsetY) const;
    LyrErrorType GetFrameID(uint64_t& frameId) const;
    // In camera ticks (see the camera's timestamp tick frequency).
    LyrErrorType GetTimestamp(uint64_t& timestamp) const;

private:
    friend class detail::ApiAccess;

    std::unique_ptr<detail::FrameCore> m_pCore;
};

} // namespace LyrApi
