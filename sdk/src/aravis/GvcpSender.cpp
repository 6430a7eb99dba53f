/*
 * Sends GVCP commands over a fresh UDP socket per call and waits for the matching acknowledge.
 * Each public command draws a request ID from a process-wide counter, builds its packet with
 * GvcpPacket and hands it to Transact. Transact binds to the source address and sends up to
 * m_Attempts times. After each send it uses AwaitReply to wait for a datagram that passes the
 * GvcpPeer check and matches the code and ID. The acknowledge status is then turned into an error
 * code by ErrorOfStatus.
 */
#include "GvcpSender.h"

#include "GvcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <random>
#include <utility>

namespace LyrApi {
namespace aravis {

namespace {

// Owns one UDP socket descriptor and closes it on destruction, so every early return in Transact
// releases it. Copying is deleted so the descriptor is closed only once.
class Socket
{
public:
    Socket()
        : m_Fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
    }
    ~Socket()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_Fd; }

private:
    int m_Fd;
};

sockaddr_in Address(uint32_t ip, uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(ip);
    address.sin_port = htons(port);
    return address;
}

// Falls back to the clock mixed with the process ID when std::random_device throws.
uint16_t FirstRequestId()
{
    // A host that wants to answer in a device's place must not know the ID to answer, nor may a
    // late answer to an earlier run of the program match this one's first request.
    try
    {
        return static_cast<uint16_t>(std::random_device()());
    }
    catch (const std::exception&)
    {
        return static_cast<uint16_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid());
    }
}

} // namespace

GvcpSender::GvcpSender(std::chrono::milliseconds timeout, int attempts)
    : m_Timeout(timeout)
    , m_Attempts(std::max(attempts, 1))
{
}

uint16_t GvcpSender::NextRequestId()
{
    // The counter is seeded once on first use and shared by all senders and threads. fetch_add
    // gives concurrent callers distinct IDs, and the loop below skips the 0 reached when the
    // counter wraps from 65535.
    static std::atomic<uint16_t> s_Next{FirstRequestId()};
    uint16_t id = s_Next.fetch_add(1);
    // The protocol never uses the ID 0.
    while (id == 0)
        id = s_Next.fetch_add(1);
    return id;
}

LyrErrorType GvcpSender::ErrorOfStatus(uint16_t status)
{
    switch (status)
    {
    case 0x0000: return LyrErrorSuccess;
    case 0x8001: return LyrErrorNotImplemented;
    case 0x8002: return LyrErrorBadParameter;
    case 0x8006: return LyrErrorInvalidAccess;
    case 0x8007: return LyrErrorBusy;
    // A scheduled action whose time had passed when it arrived.
    case 0x8016: return LyrErrorActionLate;
    default: return LyrErrorIO;
    }
}

// For example, if a first network times out and a second answers LyrErrorBusy, the result is Busy.
// A third network that then answers Success gives Success, whereas a later timeout or another
// error after Busy keeps Busy.
LyrErrorType GvcpSender::Combine(LyrErrorType before, LyrErrorType next)
{
    if (next == LyrErrorSuccess || before == LyrErrorTimeout)
        return next;
    return before;
}

LyrErrorType GvcpSender::ForceIp(const Target& target, uint64_t mac, uint32_t ip, uint32_t subnetMask, uint32_t gateway) const
{
    const uint16_t id = NextRequestId();
    return Transact(target, GvcpPeer::ForcedAddress(ip, target.port), GvcpPacket::ForceIp(id, true, mac, ip, subnetMask, gateway),
                    GvcpPacket::kForceIpAck, id, true);
}

LyrErrorType GvcpSender::ForceIp(const std::vector<Target>& targets, uint64_t mac, uint32_t ip, uint32_t subnetMask,
                                 uint32_t gateway) const
{
    // Starting from LyrErrorTimeout makes an empty list report a timeout and lets the first real
    // answer replace it.
    LyrErrorType outcome = LyrErrorTimeout;
    for (const Target& target : targets)
    {
        outcome = Combine(outcome, ForceIp(target, mac, ip, subnetMask, gateway));
        if (outcome == LyrErrorSuccess)
            break;
    }
    return outcome;
}

LyrErrorType GvcpSender::Action(const Target& target, uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, bool scheduled,
                                uint64_t actionTime) const
{
    const uint16_t id = NextRequestId();
    // Only a unicast action asks for and waits on an acknowledge; a broadcast one returns as soon
    // as it is sent.
    const bool acknowledge = !target.broadcast;
    return Transact(target, GvcpPeer::Unicast(target.destination, target.port), GvcpPacket::Action(id, acknowledge, deviceKey, groupKey, groupMask, scheduled, actionTime),
                    GvcpPacket::kActionAck, id, acknowledge);
}

LyrErrorType GvcpSender::ReadRegister(const Target& target, uint32_t address, uint32_t& value) const
{
    const uint16_t id = NextRequestId();
    std::vector<uint8_t> body;
    const LyrErrorType error = Transact(target, GvcpPeer::Unicast(target.destination, target.port), GvcpPacket::ReadRegister(id, address),
                                        GvcpPacket::kReadRegisterAck, id, true, &body);
    if (error != LyrErrorSuccess)
        return error;
    // A success acknowledge whose body is shorter than 4 bytes still counts as an I/O error.
    return GvcpPacket::RegisterValue(body, value) ? LyrErrorSuccess : LyrErrorIO;
}

LyrErrorType GvcpSender::Transact(const Target& target, const GvcpPeer& answerer, const std::vector<uint8_t>& packet, uint16_t ackCode,
                                  uint16_t requestId, bool waitForAck, std::vector<uint8_t>* body) const
{
    Socket socket;
    if (socket.Fd() < 0)
        return LyrErrorResources;
    const int on = 1;
    if (target.broadcast && ::setsockopt(socket.Fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return LyrErrorIO;
    // Port 0 lets the system pick the local port, and the acknowledge is awaited on that same
    // socket.
    const sockaddr_in source = Address(target.source, 0);
    if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0)
        return LyrErrorIO;
    const sockaddr_in destination = Address(target.destination, target.port);

    for (int attempt = 0; attempt < m_Attempts; ++attempt)
    {
        if (::sendto(socket.Fd(), packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&destination), sizeof destination)
            != static_cast<ssize_t>(packet.size()))
            return LyrErrorIO;
        if (!waitForAck)
            return LyrErrorSuccess;
        GvcpPacket::Reply reply;
        const LyrErrorType waited =
            AwaitReply(socket.Fd(), answerer, ackCode, requestId, std::chrono::steady_clock::now() + m_Timeout, reply);
        // Only a timeout leads to another send; any other failure ends the transaction at once. If
        // the last attempt also times out, the result is LyrErrorTimeout.
        if (waited == LyrErrorTimeout)
            continue;
        if (waited != LyrErrorSuccess)
            return waited;
        if (body != nullptr)
            *body = std::move(reply.body);
        // A reply that arrives is final even when its status reports an error; the status decides
        // the outcome.
        return ErrorOfStatus(reply.ack.status);
    }
    return LyrErrorTimeout;
}

LyrErrorType GvcpSender::AwaitReply(int fd, const GvcpPeer& answerer, uint16_t ackCode, uint16_t requestId,
                                    std::chrono::steady_clock::time_point deadline, GvcpPacket::Reply& reply)
{
    for (;;)
    {
        // Rounding up to whole milliseconds keeps a remaining 0.4 ms from becoming a zero poll
        // timeout that would spin. The deadline stays fixed across turns of this loop.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return LyrErrorTimeout;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        // A signal that interrupts the wait shortens neither it nor the number of attempts.
        if (ready < 0 && errno != EINTR)
            return LyrErrorIO;
        if (ready <= 0)
            continue;
        // Larger datagrams are cut to this buffer's size by recvfrom.
        uint8_t answer[576];
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const ssize_t received =
            ::recvfrom(fd, answer, sizeof answer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&peer), &length);
        if (received < 0)
        {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return LyrErrorIO;
        }
        // Datagrams from any other sender, and stray ones (late answers to an earlier attempt
        // included), are skipped.
        if (length == sizeof peer && peer.sin_family == AF_INET && answerer.Accepts(ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port))
            && GvcpPacket::ParseReply(answer, static_cast<size_t>(received), ackCode, requestId, reply))
            return LyrErrorSuccess;
    }
}

} // namespace aravis
} // namespace LyrApi
