#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A UDP socket that stands in for a GigE Vision device: it receives one command and may answer
// with an acknowledge. Addresses in host order.
class UdpListener
{
public:
    // Port 0 picks a free one.
    UdpListener(uint32_t address, uint16_t port);
    ~UdpListener();
    UdpListener(const UdpListener&) = delete;
    UdpListener& operator=(const UdpListener&) = delete;

    bool IsOpen() const { return m_Fd >= 0; }
    uint16_t Port() const { return m_Port; }

    // Waits for one datagram; false on timeout.
    bool Receive(std::vector<uint8_t>& bytes, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    // Answers the sender of the last datagram.
    void Answer(const std::vector<uint8_t>& bytes);
    // Sends to the sender of the last datagram that listener received: another host answering a
    // command it never received, or the device answering from another address.
    void AnswerInPlaceOf(const UdpListener& listener, const std::vector<uint8_t>& bytes);

private:
    int m_Fd = -1;
    uint16_t m_Port = 0;
    std::vector<uint8_t> m_PeerAddress;
};
