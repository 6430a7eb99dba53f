/*
 * Implements the public Frame as a thin layer over FrameCore, which owns the buffer, the delivery
 * record and the observer. The getters copy fields from the record the delivery thread filled and
 * never check for a started SDK. AccessChunkData picks the chunk values by their source, either
 * the list the driver stored or a fresh parse of the payload bytes, wraps them in a feature
 * container and hands that to the caller's function within the same call.
 */
#include <LyrApi/Frame.h>

#include "ChunkFeatureContainer.h"
#include "ChunkLayout.h"
#include "FrameCore.h"

#include <algorithm>

namespace LyrApi {

using detail::FrameCore;

// In alloc-and-announce mode FrameCore allocates nothing yet, so GetBuffer reports NotAvailable
// until the frame's first announcement.
Frame::Frame(int64_t bufferSize, FrameAllocationMode allocationMode, uint32_t alignment)
    : m_pCore(std::make_unique<FrameCore>(bufferSize, allocationMode, alignment))
{
}

Frame::~Frame() = default;

LyrErrorType Frame::RegisterObserver(const IFrameObserverPtr& observer)
{
    if (!observer)
        return LyrErrorBadParameter;
    // Replaces any earlier observer; a frame holds only one.
    m_pCore->SetObserver(observer);
    return LyrErrorSuccess;
}

LyrErrorType Frame::UnregisterObserver()
{
    // With no observer registered, the call reports NotFound.
    if (!m_pCore->Observer())
        return LyrErrorNotFound;
    m_pCore->SetObserver(nullptr);
    return LyrErrorSuccess;
}

LyrErrorType Frame::AccessChunkData(ChunkDataAccessFunction chunkAccessFunction)
{
    if (!chunkAccessFunction)
        return LyrErrorBadParameter;
    const detail::FrameData& data = m_pCore->Data();
    if (!data.hasChunkData || m_pCore->Buffer() == nullptr)
        return LyrErrorNoChunkData;
    // The locally parsed values must outlive the callback, which they do, since the callback runs
    // before this function returns.
    std::vector<detail::ChunkValue> parsed;
    const std::vector<detail::ChunkValue>* values = &data.chunkValues;
    switch (data.chunkSource)
    {
    case detail::FrameData::ChunkSource::Failed: return LyrErrorParsingChunkData;
    case detail::FrameData::ChunkSource::Driver: break;
    case detail::FrameData::ChunkSource::Payload:
        // With status TooSmall the payload was cut to the buffer, so parsing payloadSize bytes
        // would read past it; the frame is reported as unparseable instead.
        if (data.payloadSize > m_pCore->BufferSize())
            return LyrErrorParsingChunkData;
        if (const LyrErrorType error = detail::ChunkLayout::Parse(m_pCore->Buffer(), data.payloadSize, parsed))
            return error;
        values = &parsed;
        break;
    }
    const FeatureContainerPtr container = std::make_shared<detail::ChunkFeatureContainer>(*values);
    try
    {
        return chunkAccessFunction(container);
    }
    catch (...)
    {
        return LyrErrorUserCallbackException;
    }
}

LyrErrorType Frame::ContainsChunkData(bool& containsChunkData) const
{
    containsChunkData = m_pCore->Data().hasChunkData;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetBuffer(uint8_t*& buffer)
{
    if (m_pCore->Buffer() == nullptr)
        return LyrErrorNotAvailable;
    buffer = m_pCore->Buffer();
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetBuffer(const uint8_t*& buffer) const
{
    if (m_pCore->Buffer() == nullptr)
        return LyrErrorNotAvailable;
    buffer = m_pCore->Buffer();
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetImage(uint8_t*& image)
{
    // The image is taken to begin at the start of the buffer, so this returns the same pointer as
    // GetBuffer.
    return GetBuffer(image);
}

LyrErrorType Frame::GetImage(const uint8_t*& image) const
{
    return GetBuffer(image);
}

LyrErrorType Frame::GetReceiveStatus(LyrFrameStatusType& status) const
{
    status = m_pCore->Data().status;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetBufferSize(uint32_t& bufferSize) const
{
    bufferSize = m_pCore->BufferSize();
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetImageSize(uint32_t& imageSize) const
{
    // Capped at the buffer size: an image of 5000 bytes in a 4096-byte buffer reports 4096.
    imageSize = std::min(m_pCore->Data().imageSize, m_pCore->BufferSize());
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetPayloadSize(uint32_t& payloadSize) const
{
    payloadSize = m_pCore->Data().payloadSize;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetPixelFormat(LyrPixelFormatType& pixelFormat) const
{
    pixelFormat = m_pCore->Data().pixelFormat;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetWidth(uint32_t& width) const
{
    width = m_pCore->Data().width;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetHeight(uint32_t& height) const
{
    height = m_pCore->Data().height;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetOffsetX(uint32_t& offsetX) const
{
    offsetX = m_pCore->Data().offsetX;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetOffsetY(uint32_t& offsetY) const
{
    offsetY = m_pCore->Data().offsetY;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetFrameID(uint64_t& frameId) const
{
    frameId = m_pCore->Data().frameId;
    return LyrErrorSuccess;
}

LyrErrorType Frame::GetTimestamp(uint64_t& timestamp) const
{
    timestamp = m_pCore->Data().timestamp;
    return LyrErrorSuccess;
}

} // namespace LyrApi
