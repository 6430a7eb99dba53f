/*
 * Binds one IPv4 UDP socket when constructed and records the port it got. Receive waits with poll,
 * reads one datagram and keeps the sender's address bytes. Answer and AnswerInPlaceOf send to an
 * address kept by an earlier Receive, on this listener or on another. When socket, bind or
 * getsockname fails, the descriptor stays at -1: Receive then returns false and sends do nothing.
 */
#include "UdpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

UdpListener::UdpListener(uint32_t address, uint16_t port)
    : m_Fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    // Reading the address back with getsockname gives the port the kernel chose, so a requested
    // port of 0 ends up as a real port in m_Port.
    socklen_t length = sizeof local;
    if (m_Fd < 0 || ::bind(m_Fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        // Closing and setting -1 on failure keeps IsOpen false and stops the destructor from
        // closing the descriptor a second time.
        if (m_Fd >= 0)
            ::close(m_Fd);
        m_Fd = -1;
        return;
    }
    m_Port = ntohs(local.sin_port);
}

UdpListener::~UdpListener()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
}

bool UdpListener::Receive(std::vector<uint8_t>& bytes, std::chrono::milliseconds timeout)
{
    pollfd waiting{m_Fd, POLLIN, 0};
    // poll returns 0 on timeout and -1 on error, and both give false; a closed listener never
    // polls.
    if (m_Fd < 0 || ::poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    uint8_t buffer[2048];
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const ssize_t received = ::recvfrom(m_Fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&peer), &length);
    if (received < 0)
        return false;
    bytes.assign(buffer, buffer + received);
    // The raw sockaddr bytes are kept with the length recvfrom reported, so sendto can take them
    // back unchanged.
    m_PeerAddress.assign(reinterpret_cast<uint8_t*>(&peer), reinterpret_cast<uint8_t*>(&peer) + length);
    return true;
}

void UdpListener::Answer(const std::vector<uint8_t>& bytes)
{
    AnswerInPlaceOf(*this, bytes);
}

void UdpListener::AnswerInPlaceOf(const UdpListener& listener, const std::vector<uint8_t>& bytes)
{
    // Nothing is sent before the given listener has received a datagram, and the result of sendto
    // is not checked.
    if (m_Fd < 0 || listener.m_PeerAddress.empty())
        return;
    ::sendto(m_Fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(listener.m_PeerAddress.data()),
             static_cast<socklen_t>(listener.m_PeerAddress.size()));
}
