#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <arv.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace detail {
class StreamEngine;
}
namespace aravis {

// The image stream of one open device: the library's stream with its buffers, and a delivery
// thread that hands every buffer the library filled to the SDK's stream engine, which copies it
// into the oldest frame the application queued, and gives the buffer back to the library.
class AravisStream
{
public:
    // Null with the error set when the device offers no stream.
    static std::unique_ptr<AravisStream> Create(ArvDevice* device, std::shared_ptr<detail::StreamEngine> engine,
                                                LyrErrorType& error);
    ~AravisStream();
    AravisStream(const AravisStream&) = delete;
    AravisStream& operator=(const AravisStream&) = delete;

    // Gives the library buffers for payloads of this size, replacing those of another size;
    // called while the device does not acquire, before it starts.
    LyrErrorType PrepareBuffers(size_t payloadSize);

    // Whether the library resends requests for lost packets (network devices only).
    void SetPacketResend(bool resend);
    bool PacketResend() const;

private:
    AravisStream(ArvStream* stream, std::shared_ptr<detail::StreamEngine> engine);
    void Run();
    void Deliver(ArvBuffer* buffer);

    static constexpr unsigned kBufferCount = 8;

    ArvStream* m_pStream;
    std::shared_ptr<detail::StreamEngine> m_pEngine;
    // Serialises replacing the buffers; never held while a frame is delivered, since the
    // observer may call back into the device.
    std::mutex m_BufferMutex;
    size_t m_BufferSize = 0;
    // Every buffer carries the generation it was made for; older ones are dropped.
    std::atomic<uintptr_t> m_Generation{0};
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

} // namespace aravis
} // namespace LyrApi
