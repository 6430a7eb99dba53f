/*
 * Receives a GigE Vision device's event commands on a UDP socket of its own and passes each new
 * event to the handler on a background thread. Start binds the socket to the host address on a
 * port the system picks and records that port for Port; only then does it start the thread. The
 * destructor raises m_Stop, joins the thread and closes the socket, in that order. The thread
 * wakes at least every kPollMs to look at m_Stop. It drops datagrams that are not from the
 * device's address or that do not parse, acknowledges those that ask for it, and skips request IDs
 * it has seen recently.
 */
#include "MessageChannel.h"

#include "core/Diagnostics.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace LyrApi {
namespace aravis {

namespace {

// How often the thread looks whether it is to stop.
constexpr int kPollMs = 100;

} // namespace

MessageChannel::MessageChannel(Handler handler)
    : m_Handler(std::move(handler))
{
}

MessageChannel::~MessageChannel()
{
    m_Stop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    // Closed only after the join, so the thread never polls a descriptor that is already closed; a
    // socket left by a failed bind is also closed here.
    if (m_Socket >= 0)
        ::close(m_Socket);
}

bool MessageChannel::Start(uint32_t hostAddress, uint32_t deviceAddress, std::string& reason)
{
    m_DeviceAddress = deviceAddress;
    m_Socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_Socket < 0)
    {
        reason = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    // sin_port stays 0 from the value-initialisation, so bind lets the system choose a free port,
    // and getsockname then reads back which one it chose.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(hostAddress);
    socklen_t size = sizeof(local);
    if (::bind(m_Socket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0
        || ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&local), &size) != 0)
    {
        reason = std::string("the socket cannot be bound: ") + std::strerror(errno);
        return false;
    }
    m_Port = ntohs(local.sin_port);
    // m_DeviceAddress and m_Port are set before the thread is created, so Run reads them without
    // further synchronisation.
    m_Thread = std::thread([this] { Run(); });
    return true;
}

bool MessageChannel::Repeated(uint16_t requestId)
{
    if (std::find(m_Recent.begin(), m_Recent.end(), requestId) != m_Recent.end())
        return true;
    m_Recent.push_back(requestId);
    // The oldest ID goes first: after 65 distinct IDs the first one is forgotten and would pass
    // again.
    if (m_Recent.size() > kRemembered)
        m_Recent.pop_front();
    return false;
}

void MessageChannel::Run()
{
    // The largest datagram UDP carries.
    std::vector<uint8_t> buffer(65536);
    while (!m_Stop)
    {
        pollfd ready{m_Socket, POLLIN, 0};
        if (::poll(&ready, 1, kPollMs) <= 0)
            continue;
        sockaddr_in sender{};
        socklen_t senderSize = sizeof(sender);
        const ssize_t received =
            ::recvfrom(m_Socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
        GvcpEventMessage::Message message;
        if (received <= 0 || sender.sin_family != AF_INET || ntohl(sender.sin_addr.s_addr) != m_DeviceAddress
            || !GvcpEventMessage::Parse(buffer.data(), static_cast<size_t>(received), message))
            continue;
        if (message.acknowledge)
        {
            const std::vector<uint8_t> ack = GvcpEventMessage::Ack(message);
            // A lost acknowledge makes the device send again, which Repeated catches.
            ::sendto(m_Socket, ack.data(), ack.size(), 0, reinterpret_cast<const sockaddr*>(&sender), senderSize);
        }
        if (Repeated(message.requestId))
            continue;
        for (const GvcpEventMessage::Event& event : message.events)
            detail::Diagnostics::RunGuarded("a device event", [&] { m_Handler(event); });
    }
}

} // namespace aravis
} // namespace LyrApi
