#include "AravisStream.h"

#include "AravisError.h"
#include "AravisSystem.h"

#include "core/ApiAccess.h"
#include "core/Diagnostics.h"
#include "core/FrameCore.h"
#include "core/StreamEngine.h"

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

} // namespace

std::unique_ptr<AravisStream> AravisStream::Create(ArvDevice* device, std::shared_ptr<detail::StreamEngine> engine,
                                                   std::shared_ptr<ArrivedValues> arrived, LyrErrorType& error)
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
    std::unique_ptr<AravisStream> created(new AravisStream(device, stream, std::move(engine), std::move(arrived)));
    created->m_pEngine->SetListener(created.get());
    return created;
}

AravisStream::AravisStream(ArvDevice* device, ArvStream* stream, std::shared_ptr<detail::StreamEngine> engine,
                           std::shared_ptr<ArrivedValues> arrived)
    : m_pStream(stream)
    , m_pEngine(std::move(engine))
    , m_pArrived(std::move(arrived))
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
    if (m_Abandoned)
        AravisSystem::ReleaseLater(m_pStream);
    else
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
        m_pEngine->NoteUnderruns(frameId - m_LastFrameId - 1);
    m_UnderrunPackets = packets;
    if (frameId != 0)
        m_LastFrameId = frameId;
}

bool AravisStream::Packets(PacketCounters& counters) const
{
    if (!ARV_IS_GV_STREAM(m_pStream))
        return false;
    counters.resendRequests = arv_stream_get_info_uint64_by_name(m_pStream, "n_resend_requests");
    counters.resent = arv_stream_get_info_uint64_by_name(m_pStream, "n_resent_packets");
    counters.missing = arv_stream_get_info_uint64_by_name(m_pStream, "n_missing_packets");
    counters.bytes = arv_stream_get_info_uint64_by_name(m_pStream, "n_transferred_bytes");
    return true;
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

void AravisStream::SetFormatLayout(const ReceivedFrame::Layout& layout)
{
    std::lock_guard<std::mutex> lock(m_LayoutMutex);
    m_FormatLayout = layout;
}

ReceivedFrame::Layout AravisStream::FormatLayout() const
{
    std::lock_guard<std::mutex> lock(m_LayoutMutex);
    return m_FormatLayout;
}

void AravisStream::Deliver(ArvBuffer* buffer)
{
    const Lent& lent = *static_cast<const Lent*>(arv_buffer_get_user_data(buffer));
    TakeOver(&lent);
    m_pEngine->Deliver(lent.frame, lent.lending, [this, buffer](detail::FrameCore& frame) {
        detail::FrameData& data = frame.Data();
        ReceivedFrame::Buffer received;
        received.status = arv_buffer_get_status(buffer);
        received.payloadType = static_cast<int32_t>(arv_buffer_get_payload_type(buffer));
        received.data = static_cast<const uint8_t*>(arv_buffer_get_data(buffer, &received.size));
        received.frameId = arv_buffer_get_frame_id(buffer);
        received.timestamp = arv_buffer_get_timestamp(buffer);
        received.hasChunks = arv_buffer_has_chunks(buffer);
        if (received.payloadType == ARV_BUFFER_PAYLOAD_TYPE_IMAGE || received.payloadType == ARV_BUFFER_PAYLOAD_TYPE_EXTENDED_CHUNK_DATA)
        {
            // The leader's fields are 32-bit words the library hands out as signed integers.
            received.leader.pixelFormat = arv_buffer_get_image_pixel_format(buffer);
            received.leader.width = static_cast<uint32_t>(arv_buffer_get_image_width(buffer));
            received.leader.height = static_cast<uint32_t>(arv_buffer_get_image_height(buffer));
            received.leader.offsetX = static_cast<uint32_t>(arv_buffer_get_image_x(buffer));
            received.leader.offsetY = static_cast<uint32_t>(arv_buffer_get_image_y(buffer));
        }
        // The device's description says where its chunk values are; the payload's own layout
        // would not.
        if (received.hasChunks)
        {
            m_Chunks.Read(buffer, data);
            if (data.chunkSource == detail::FrameData::ChunkSource::Driver)
                m_pArrived->Keep(data.chunkValues);
        }
        ReceivedFrame::Layout chunkLayout;
        if (received.payloadType == ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA)
        {
            chunkLayout = received.hasChunks && data.chunkSource == detail::FrameData::ChunkSource::Driver
                              ? ReceivedFrame::FromChunks(data.chunkValues)
                              : ReceivedFrame::Layout{};
            if (!chunkLayout.known)
                chunkLayout = FormatLayout();
        }
        if (ReceivedFrame::Describe(received, frame.BufferSize(), chunkLayout, data) == ReceivedFrame::Verdict::Refused)
            ReportRefused(received.frameId,
                          received.payloadType == ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA ? chunkLayout : received.leader);
    });
}

void AravisStream::ReportRefused(uint64_t frameId, const ReceivedFrame::Layout& image)
{
    // A camera that sends such frames sends them all alike: the count doubles between two lines.
    ++m_Refused;
    if ((m_Refused & (m_Refused - 1)) == 0)
        detail::Diagnostics::Report("frame %llu refused: it announces an image of %u x %u pixels of format 0x%08x, whose size is "
                                    "none or does not fit in 64 bits (%llu such frames)",
                                    static_cast<unsigned long long>(frameId), image.width, image.height, image.pixelFormat,
                                    static_cast<unsigned long long>(m_Refused));
}

} // namespace aravis
} // namespace LyrApi
