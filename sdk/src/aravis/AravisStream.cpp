#include "AravisStream.h"

#include "AravisError.h"

#include "core/ApiAccess.h"
#include "core/FrameCore.h"
#include "core/StreamEngine.h"

#include <algorithm>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace LyrApi {
namespace aravis {

namespace {

// What a library buffer over a frame's memory carries.
struct Lent
{
    FramePtr frame;
    uint64_t lending;
};

// The library's queues hand a buffer from thread to thread through futexes the thread sanitizer
// does not see; these make the hand-over of the record behind the buffer visible to it. Other
// builds compile them to nothing.
void HandOver([[maybe_unused]] const Lent* lent)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<Lent*>(lent));
#endif
}

void TakeOver([[maybe_unused]] const Lent* lent)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<Lent*>(lent));
#endif
}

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
    std::unique_ptr<AravisStream> created(new AravisStream(device, stream, std::move(engine)));
    created->m_pEngine->SetListener(created.get());
    return created;
}

AravisStream::AravisStream(ArvDevice* device, ArvStream* stream, std::shared_ptr<detail::StreamEngine> engine)
    : m_pStream(stream)
    , m_pEngine(std::move(engine))
    , m_Chunks(device)
{
    m_Thread = std::thread([this] { Run(); });
}

AravisStream::~AravisStream()
{
    // The engine takes its frames back first: the library writes into none of them after this.
    m_pEngine->SetListener(nullptr);
    m_Stop = true;
    m_Thread.join();
    g_object_unref(m_pStream);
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

void AravisStream::CountUnderruns(ArvBuffer* buffer)
{
    // The library counts the packets it had no buffer for; the frames they belonged to show as
    // a gap in the frame IDs before the next frame it received. A gap without such packets is
    // a frame lost on the way, no underrun. Frame IDs that start again count nothing.
    guint64 completed = 0;
    guint64 failures = 0;
    guint64 packets = 0;
    arv_stream_get_statistics(m_pStream, &completed, &failures, &packets);
    const uint64_t frameId = arv_buffer_get_frame_id(buffer);
    if (packets != m_UnderrunPackets && m_LastFrameId != 0 && frameId > m_LastFrameId + 1)
        m_Underruns += frameId - m_LastFrameId - 1;
    m_UnderrunPackets = packets;
    if (frameId != 0)
        m_LastFrameId = frameId;
}

void AravisStream::Lend(const FramePtr& frame, uint64_t lending)
{
    detail::FrameCore& core = detail::ApiAccess::Core(*frame);
    // The buffer holds the frame, so that its memory outlives the buffer whatever the
    // application does; the engine sees to it that the library writes into no frame the
    // application took back.
    auto* lent = new Lent{frame, lending};
    HandOver(lent);
    arv_stream_push_buffer(m_pStream, arv_buffer_new_full(core.BufferSize(), core.Buffer(), lent,
                                                          [](gpointer data) { delete static_cast<Lent*>(data); }));
}

void AravisStream::Reclaim()
{
    // Stopping ends the receiving thread, which first hands over the buffers it was filling;
    // then the library drops every buffer it holds, filled or not.
    arv_stream_stop_thread(m_pStream, TRUE);
    arv_stream_start_thread(m_pStream);
}

void AravisStream::Run()
{
    while (!m_Stop)
    {
        ArvBuffer* buffer = arv_stream_timeout_pop_buffer(m_pStream, 100000);
        if (buffer == nullptr)
            continue;
        CountUnderruns(buffer);
        Deliver(buffer);
        g_object_unref(buffer);
    }
}

void AravisStream::Deliver(ArvBuffer* buffer)
{
    const Lent& lent = *static_cast<const Lent*>(arv_buffer_get_user_data(buffer));
    TakeOver(&lent);
    m_pEngine->Deliver(lent.frame, lent.lending, [this, buffer](detail::FrameCore& frame) {
        detail::FrameData& data = frame.Data();
        size_t payloadSize = 0;
        arv_buffer_get_data(buffer, &payloadSize);
        data.status = StatusOf(arv_buffer_get_status(buffer));
        const ArvBufferPayloadType type = arv_buffer_get_payload_type(buffer);
        const bool image = type == ARV_BUFFER_PAYLOAD_TYPE_IMAGE || type == ARV_BUFFER_PAYLOAD_TYPE_EXTENDED_CHUNK_DATA;
        // The image layout of a buffer that did not arrive whole may be missing with its
        // leader packet: only a complete buffer is asked for it.
        if (image && data.status == LyrFrameStatusComplete)
        {
            const ArvPixelFormat format = arv_buffer_get_image_pixel_format(buffer);
            data.width = static_cast<uint32_t>(std::max(arv_buffer_get_image_width(buffer), 0));
            data.height = static_cast<uint32_t>(std::max(arv_buffer_get_image_height(buffer), 0));
            data.offsetX = static_cast<uint32_t>(std::max(arv_buffer_get_image_x(buffer), 0));
            data.offsetY = static_cast<uint32_t>(std::max(arv_buffer_get_image_y(buffer), 0));
            data.pixelFormat = static_cast<LyrPixelFormatType>(format);
            // The library keeps what fits into a smaller frame and calls it complete: the
            // image the leader announced tells.
            const uint64_t imageSize = uint64_t(data.width) * data.height * ARV_PIXEL_FORMAT_BIT_PER_PIXEL(format) / 8;
            data.imageSize = static_cast<uint32_t>(std::min<uint64_t>(imageSize, UINT32_MAX));
            payloadSize = std::max<size_t>(payloadSize, data.imageSize);
            if (imageSize > frame.BufferSize())
                data.status = LyrFrameStatusTooSmall;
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
        data.payloadSize = static_cast<uint32_t>(std::min<size_t>(payloadSize, UINT32_MAX));
        data.hasChunkData = arv_buffer_has_chunks(buffer);
        // The device's description says where its chunk values are; the payload's own layout
        // would not.
        if (data.hasChunkData)
            m_Chunks.Read(buffer, data);
    });
}

} // namespace aravis
} // namespace LyrApi
