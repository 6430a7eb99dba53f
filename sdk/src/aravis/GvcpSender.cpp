#include "GvcpSender.h"

#include "GvcpPacket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace LyrApi {
namespace aravis {

namespace {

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

} // namespace

GvcpSender::GvcpSender(std::chrono::milliseconds timeout, int attempts)
    : m_Timeout(timeout)
    , m_Attempts(std::max(attempts, 1))
{
}

uint16_t GvcpSender::NextRequestId()
{
    static std::atomic<uint16_t> s_Next{1};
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
    case 0x8016: return LyrErrorInvalidValue;
    default: return LyrErrorIO;
    }
}

LyrErrorType GvcpSender::ForceIp(const Target& target, uint64_t mac, uint32_t ip, uint32_t subnetMask, uint32_t gateway) const
{
    const uint16_t id = NextRequestId();
    return Transact(target, GvcpPacket::ForceIp(id, true, mac, ip, subnetMask, gateway), GvcpPacket::kForceIpAck, id, true);
}

LyrErrorType GvcpSender::Action(const Target& target, uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, bool scheduled,
                                uint64_t actionTime) const
{
    const uint16_t id = NextRequestId();
    const bool acknowledge = !target.broadcast;
    return Transact(target, GvcpPacket::Action(id, acknowledge, deviceKey, groupKey, groupMask, scheduled, actionTime),
                    GvcpPacket::kActionAck, id, acknowledge);
}

LyrErrorType GvcpSender::ReadRegister(const Target& target, uint32_t address, uint32_t& value) const
{
    const uint16_t id = NextRequestId();
    std::vector<uint8_t> body;
    const LyrErrorType error = Transact(target, GvcpPacket::ReadRegister(id, address), GvcpPacket::kReadRegisterAck, id, true, &body);
    if (error != LyrErrorSuccess)
        return error;
    return GvcpPacket::RegisterValue(body, value) ? LyrErrorSuccess : LyrErrorIO;
}

LyrErrorType GvcpSender::Transact(const Target& target, const std::vector<uint8_t>& packet, uint16_t ackCode, uint16_t requestId,
                                  bool waitForAck, std::vector<uint8_t>* body) const
{
    Socket socket;
    if (socket.Fd() < 0)
        return LyrErrorResources;
    const int on = 1;
    if (target.broadcast && ::setsockopt(socket.Fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        return LyrErrorIO;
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
        const auto deadline = std::chrono::steady_clock::now() + m_Timeout;
        for (;;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd waiting{socket.Fd(), POLLIN, 0};
            if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
                break;
            uint8_t answer[576];
            const ssize_t received = ::recv(socket.Fd(), answer, sizeof answer, 0);
            GvcpPacket::Reply reply;
            // Stray datagrams (late answers to an earlier attempt included) are skipped.
            if (received > 0 && GvcpPacket::ParseReply(answer, static_cast<size_t>(received), ackCode, requestId, reply))
            {
                if (body != nullptr)
                    *body = std::move(reply.body);
                return ErrorOfStatus(reply.ack.status);
            }
        }
    }
    return LyrErrorTimeout;
}

} // namespace aravis
} // namespace LyrApi
