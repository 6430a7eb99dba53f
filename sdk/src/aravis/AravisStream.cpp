#include "AravisStream.h"

#include "AravisError.h"

#include "core/FrameCore.h"
#include "core/StreamEngine.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace LyrApi {
namespace aravis {

namespace {

LyrFrameStatusType StatusOf(ArvBufferStatus status)
{
    switch (status)
    {
    case ARV_BUFFER_STATUS_SUCCESS: return LyrFrameStatusComplete;
    case ARV_BUFFER_STATUS_SIZE_MISMATCH: return LyrFrameStatusTooSmall;
    default: return LyrFrameStatusIncomplete;
    }
}

} // namespace

std::unique_ptr<AravisStream> AravisStream::Create(ArvDevice* device, std::shared_ptr<detail::StreamEngine> engine,
                                                   LyrErrorType& error)
{
    GError* failure = nullptr;
    ArvStream* stream = arv_device_create_stream(device, nullptr, nullptr, &failure);
    error = TakeError(failure);
    if (stream == nullptr)
    {
        if (error == LyrErrorSuccess)
            error = LyrErrorNotSupported;
        return nullptr;
    }
    error = LyrErrorSuccess;
    return std::unique_ptr<AravisStream>(new AravisStream(stream, std::move(engine)));
}

AravisStream::AravisStream(ArvStream* stream, std::shared_ptr<detail::StreamEngine> engine)
    : m_pStream(stream)
    , m_pEngine(std::move(engine))
{
    m_Thread = std::thread([this] { Run(); });
}

AravisStream::~AravisStream()
{
    m_Stop = true;
    m_Thread.join();
    // Ends the library's receiving thread and frees every buffer it still holds.
    g_object_unref(m_pStream);
}

LyrErrorType AravisStream::PrepareBuffers(size_t payloadSize)
{
    if (payloadSize == 0)
        return LyrErrorInvalidValue;
    std::lock_guard<std::mutex> lock(m_BufferMutex);
    if (payloadSize == m_BufferSize)
        return LyrErrorSuccess;
    // Buffers of the old size would only come back as too small: the library drops them all
    // and receives into new ones. A buffer the delivery thread holds meanwhile belongs to an
    // older generation and is dropped when it comes back (see Run).
    const bool hadBuffers = m_BufferSize != 0;
    if (hadBuffers)
        arv_stream_stop_thread(m_pStream, TRUE);
    m_BufferSize = payloadSize;
    const uintptr_t generation = ++m_Generation;
    for (unsigned k = 0; k < kBufferCount; ++k)
        arv_stream_push_buffer(m_pStream, arv_buffer_new_full(payloadSize, nullptr, reinterpret_cast<void*>(generation), nullptr));
    if (hadBuffers)
        arv_stream_start_thread(m_pStream);
    return LyrErrorSuccess;
}

void AravisStream::SetPacketResend(bool resend)
{
    if (ARV_IS_GV_STREAM(m_pStream))
        g_object_set(m_pStream, "packet-resend", resend ? ARV_GV_STREAM_PACKET_RESEND_ALWAYS : ARV_GV_STREAM_PACKET_RESEND_NEVER,
                     nullptr);
}

bool AravisStream::PacketResend() const
{
    if (!ARV_IS_GV_STREAM(m_pStream))
        return false;
    ArvGvStreamPacketResend resend = ARV_GV_STREAM_PACKET_RESEND_ALWAYS;
    g_object_get(m_pStream, "packet-resend", &resend, nullptr);
    return resend != ARV_GV_STREAM_PACKET_RESEND_NEVER;
}

void AravisStream::Run()
{
    while (!m_Stop)
    {
        ArvBuffer* buffer = arv_stream_timeout_pop_buffer(m_pStream, 100000);
        if (buffer == nullptr)
            continue;
        if (reinterpret_cast<uintptr_t>(arv_buffer_get_user_data(buffer)) != m_Generation)
        {
            g_object_unref(buffer);
            continue;
        }
        Deliver(buffer);
        arv_stream_push_buffer(m_pStream, buffer);
    }
}

void AravisStream::Deliver(ArvBuffer* buffer)
{
    m_pEngine->Deliver([buffer](detail::FrameCore& frame) {
        detail::FrameData& data = frame.Data();
        size_t payloadSize = 0;
        const void* payload = arv_buffer_get_data(buffer, &payloadSize);
        // The library reports the buffer's size; the bytes received fill the part it used.
        LyrFrameStatusType status = StatusOf(arv_buffer_get_status(buffer));
        const size_t copied = std::min<size_t>(payloadSize, frame.BufferSize());
        if (payload != nullptr && frame.Buffer() != nullptr)
            std::memcpy(frame.Buffer(), payload, copied);
        if (copied < payloadSize && status == LyrFrameStatusComplete)
            status = LyrFrameStatusTooSmall;
        data.status = status;
        const ArvBufferPayloadType type = arv_buffer_get_payload_type(buffer);
        const bool image = type == ARV_BUFFER_PAYLOAD_TYPE_IMAGE || type == ARV_BUFFER_PAYLOAD_TYPE_EXTENDED_CHUNK_DATA;
        // The image layout of a buffer that did not arrive whole may be missing with its
        // leader packet: only a complete buffer is asked for it.
        if (image && data.status == LyrFrameStatusComplete)
        {
            size_t imageSize = 0;
            arv_buffer_get_image_data(buffer, &imageSize);
            data.width = static_cast<uint32_t>(std::max(arv_buffer_get_image_width(buffer), 0));
            data.height = static_cast<uint32_t>(std::max(arv_buffer_get_image_height(buffer), 0));
            data.offsetX = static_cast<uint32_t>(std::max(arv_buffer_get_image_x(buffer), 0));
            data.offsetY = static_cast<uint32_t>(std::max(arv_buffer_get_image_y(buffer), 0));
            data.pixelFormat = static_cast<LyrPixelFormatType>(arv_buffer_get_image_pixel_format(buffer));
            data.imageSize = static_cast<uint32_t>(imageSize);
        }
        else
        {
            data.width = data.height = 0;
            data.imageSize = 0;
            // Not an image the viewer could show: never passed off as a good frame.
            if (!image)
                data.status = LyrFrameStatusIncomplete;
        }
        data.frameId = arv_buffer_get_frame_id(buffer);
        data.timestamp = arv_buffer_get_timestamp(buffer);
        data.payloadSize = static_cast<uint32_t>(payloadSize);
        data.hasChunkData = arv_buffer_has_chunks(buffer);
    });
}

} // namespace aravis
} // namespace LyrApi
