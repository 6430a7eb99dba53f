#pragma once

#include "ArrivedValues.h"
#include "ChunkReader.h"
#include "ReceivedFrame.h"

#include "core/StreamListener.h"

#include <LyrCommon/LyrCommonTypes.h>

#include <arv.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace detail {
class StreamEngine;
}
namespace aravis {

// The image stream of one open device. The library receives straight into the frames the
// application queued: each frame the stream engine lends becomes a library buffer over the
// frame's own memory, and a delivery thread hands every buffer the library filled back to the
// engine, which completes the frame's record and delivers it. Nothing is copied.
class AravisStream : public detail::StreamListener
{
public:
    // Null with the error set when the device offers no stream. The stream is the engine's
    // listener until it is destroyed. With the device open and its lock held.
    // The chunk values of each frame are kept in arrived as well.
    static std::unique_ptr<AravisStream> Create(ArvDevice* device, std::shared_ptr<detail::StreamEngine> engine,
                                                std::shared_ptr<ArrivedValues> arrived, LyrErrorType& error);
    ~AravisStream() override;
    AravisStream(const AravisStream&) = delete;
    AravisStream& operator=(const AravisStream&) = delete;

    // The device stopped answering: the stream is released without waiting on it.
    void Abandon() { m_Abandoned = true; }
    // Whether the library resends requests for lost packets (network devices only).
    void SetPacketResend(bool resend);
    bool PacketResend() const;
    // The library's counters of a network stream, which see every packet that came in, also of
    // frames that never became whole; none for other streams.
    struct PacketCounters
    {
        uint64_t resendRequests = 0;
        uint64_t resent = 0;
        uint64_t missing = 0;
        uint64_t bytes = 0;
    };
    bool Packets(PacketCounters& counters) const;
    // The device's image format as acquisition starts, for payloads that carry the image as a
    // chunk without chunk features that describe it. With the device's lock held.
    void SetFormatLayout(const ReceivedFrame::Layout& layout);

    void Lend(const FramePtr& frame, uint64_t lending) override;
    void Reclaim() override;

private:
    AravisStream(ArvDevice* device, ArvStream* stream, std::shared_ptr<detail::StreamEngine> engine,
                 std::shared_ptr<ArrivedValues> arrived);
    void Run();
    void CountUnderruns(ArvBuffer* buffer);
    void Deliver(ArvBuffer* buffer);
    void ReportRefused(uint64_t frameId, const ReceivedFrame::Layout& image);
    ReceivedFrame::Layout FormatLayout() const;

    ArvStream* m_pStream;
    std::shared_ptr<detail::StreamEngine> m_pEngine;
    std::shared_ptr<ArrivedValues> m_pArrived;
    // Used by the delivery thread only.
    uint64_t m_UnderrunPackets = 0;
    uint64_t m_LastFrameId = 0;
    uint64_t m_Refused = 0;
    ChunkReader m_Chunks;
    mutable std::mutex m_LayoutMutex;
    ReceivedFrame::Layout m_FormatLayout;
    std::atomic<bool> m_Stop{false};
    bool m_Abandoned = false;
    std::thread m_Thread;
};

} // namespace aravis
} // namespace LyrApi
