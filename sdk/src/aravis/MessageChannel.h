#pragma once

#include "GvcpEventMessage.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>

namespace LyrApi {
namespace aravis {

// The message channel of one open GigE Vision device (the camera library has none): a UDP
// socket of our own, whose address the device is given (GevMCDA, GevMCPHostPort), and a thread
// that receives the device's EVENT and EVENTDATA commands, acknowledges those that ask for it,
// drops the resends of a command it already took (same request ID) and hands every new event
// to the handler, on that thread. Datagrams from any other address than the device's are
// dropped unanswered: nobody else may raise the device's events.
class MessageChannel
{
public:
    using Handler = std::function<void(const GvcpEventMessage::Event&)>;

    explicit MessageChannel(Handler handler);
    // Stops the thread and waits for it (and for a handler that is running).
    ~MessageChannel();
    MessageChannel(const MessageChannel&) = delete;
    MessageChannel& operator=(const MessageChannel&) = delete;

    // Binds to the host address the device is reached from and starts receiving what the
    // device sends (addresses in host order); false with the reason when no socket can be made.
    bool Start(uint32_t hostAddress, uint32_t deviceAddress, std::string& reason);
    // The port the device sends to.
    uint16_t Port() const { return m_Port; }

private:
    void Run();
    // Whether a command with this request ID came already; remembers it.
    bool Repeated(uint16_t requestId);

    // Devices resend a command only a few times, soon after it: a short memory suffices.
    static constexpr size_t kRemembered = 64;

    Handler m_Handler;
    int m_Socket = -1;
    uint16_t m_Port = 0;
    uint32_t m_DeviceAddress = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
    // Used by the thread only.
    std::deque<uint16_t> m_Recent;
};

} // namespace aravis
} // namespace LyrApi
