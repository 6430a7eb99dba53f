// GigE Vision acknowledges as they come off the network, through the sender's own receive loop:
// READREG and FORCEIP requests answered by fuzzed datagrams, some from the addressed device, some
// from another host or another port. Only the device's first acknowledge of the request may
// decide the result, and the result must be what that datagram says. The program makes a private
// network namespace of its own at start, with the loopback as its only interface, so nothing it
// sends can leave the machine.

#include "LoopbackOnly.h"

#include "aravis/GvcpPacket.h"
#include "aravis/GvcpSender.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

using LyrApi::aravis::GvcpPacket;
using LyrApi::aravis::GvcpSender;

namespace
{

constexpr uint32_t kDeviceAddress = 0x7F000001;
constexpr uint32_t kOtherHost = 0x7F000002;
constexpr uint32_t kForcedAddress = 0x7F000005;
// What the device answers last, so that every request ends without waiting out its timeout.
constexpr uint32_t kFinalValue = 0xA5A5A5A5;
// The largest datagram the sender reads; acknowledges of these requests are far smaller.
constexpr size_t kMaxDatagram = 576;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "GvcpSenderFuzzer: %s: %s\n", what, std::strerror(errno));
    std::abort();
}

bool writeFile(const char* path, const std::string& text)
{
    std::ofstream file(path);
    return static_cast<bool>(file << text) && static_cast<bool>(file.flush());
}

// As root a network namespace alone; otherwise inside a user namespace that maps us to root, so
// that the files the fuzzer writes keep their owner.
void enterPrivateNetwork()
{
    if (::unshare(CLONE_NEWNET) != 0)
    {
        const std::string uid = std::to_string(::getuid());
        const std::string gid = std::to_string(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 || !writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", "0 " + uid + " 1") || !writeFile("/proc/self/gid_map", "0 " + gid + " 1"))
        {
            fail("no private network namespace can be made here");
        }
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    if (fd < 0 || ::ioctl(fd, SIOCGIFFLAGS, &loopback) != 0)
    {
        fail("reading the loopback's flags");
    }
    loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
    if (::ioctl(fd, SIOCSIFFLAGS, &loopback) != 0)
    {
        fail("bringing the loopback up");
    }
    ::close(fd);
    if (!LoopbackOnly())
    {
        fail("the namespace has interfaces besides the loopback");
    }
}

sockaddr_in address(uint32_t ip, uint16_t port)
{
    sockaddr_in made{};
    made.sin_family = AF_INET;
    made.sin_addr.s_addr = htonl(ip);
    made.sin_port = htons(port);
    return made;
}

int boundSocket(uint32_t ip, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = address(ip, port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    {
        fail("binding a loopback socket");
    }
    return fd;
}

uint16_t portOf(int fd)
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        fail("getsockname");
    }
    return ntohs(local.sin_port);
}

// The device, the address FORCEIP gives it, another host on the device's port and the device's
// address on another port; made once, in the namespace.
struct Peers
{
    int device = boundSocket(kDeviceAddress, 0);
    uint16_t port = portOf(device);
    int forced = boundSocket(kForcedAddress, port);
    int otherHost = boundSocket(kOtherHost, port);
    int otherPort = boundSocket(kDeviceAddress, 0);
};

Peers& peers()
{
    static Peers* made = new Peers;
    return *made;
}

struct Expected
{
    bool decided = false;
    LyrErrorType result = LyrErrorSuccess;
    uint32_t value = 0;
};

// What the sender must make of the acknowledge from the device, unless an earlier one decided.
void expect(Expected& expected, const std::vector<uint8_t>& datagram, bool forceIp, uint16_t requestId)
{
    GvcpPacket::Reply reply;
    const uint16_t code = forceIp ? GvcpPacket::kForceIpAck : GvcpPacket::kReadRegisterAck;
    if (expected.decided || !GvcpPacket::ParseReply(datagram.data(), datagram.size(), code, requestId, reply))
    {
        return;
    }
    expected.decided = true;
    expected.result = GvcpSender::ErrorOfStatus(reply.ack.status);
    if (!forceIp && expected.result == LyrErrorSuccess && !GvcpPacket::RegisterValue(reply.body, expected.value))
    {
        expected.result = LyrErrorIO;
    }
}

void putBigEndian16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<uint8_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterPrivateNetwork();
    peers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    Peers& at = peers();
    const bool forceIp = input.ConsumeBool();
    GvcpSender::Target target;
    target.destination = kDeviceAddress;
    target.port = at.port;

    LyrErrorType result = LyrErrorUnknown;
    uint32_t value = 0;
    std::thread sending([&] {
        const GvcpSender sender(std::chrono::milliseconds(5000), 1);
        result = forceIp ? sender.ForceIp(target, 0x0011223344ABull, kForcedAddress, 0xFF000000, 0)
                         : sender.ReadRegister(target, 0x0A00, value);
    });

    // libFuzzer's timer signal interrupts waits now and then.
    pollfd waiting{at.device, POLLIN, 0};
    int ready = 0;
    do
    {
        ready = ::poll(&waiting, 1, 5000);
    } while (ready < 0 && errno == EINTR);
    uint8_t command[kMaxDatagram];
    sockaddr_in host{};
    socklen_t hostLength = sizeof host;
    ssize_t received = -1;
    do
    {
        received = ::recvfrom(at.device, command, sizeof command, 0, reinterpret_cast<sockaddr*>(&host), &hostLength);
    } while (ready == 1 && received < 0 && errno == EINTR);
    if (ready != 1 || received < 8)
    {
        fail("the request did not arrive");
    }
    const uint16_t requestId = static_cast<uint16_t>((command[6] << 8) | command[7]);
    const uint16_t ackCode = forceIp ? GvcpPacket::kForceIpAck : GvcpPacket::kReadRegisterAck;
    const int answerer = forceIp ? at.forced : at.device;

    Expected expected;
    const auto send = [&](int fd, const std::vector<uint8_t>& datagram) {
        ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&host), hostLength);
    };
    const size_t count = input.ConsumeIntegralInRange<size_t>(0, 16);
    for (size_t k = 0; k < count && input.remaining_bytes() > 0; ++k)
    {
        const int source = input.ConsumeIntegralInRange<int>(0, 3);
        const bool ownRequest = input.ConsumeBool();
        const bool ownCode = input.ConsumeBool();
        std::vector<uint8_t> datagram = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, kMaxDatagram));
        if (datagram.size() >= 8)
        {
            if (ownCode)
                putBigEndian16(datagram, 2, ackCode);
            if (ownRequest)
                putBigEndian16(datagram, 6, requestId);
        }
        if (source == 0)
        {
            expect(expected, datagram, forceIp, requestId);
        }
        // The last stranger is whichever of the device's two addresses is not the one to answer.
        const int strangers[] = {at.otherHost, at.otherPort, forceIp ? at.device : at.forced};
        send(source == 0 ? answerer : strangers[source - 1], datagram);
    }
    std::vector<uint8_t> final(12, 0);
    putBigEndian16(final, 2, ackCode);
    putBigEndian16(final, 4, 4);
    putBigEndian16(final, 6, requestId);
    putBigEndian16(final, 8, static_cast<uint16_t>(kFinalValue >> 16));
    putBigEndian16(final, 10, static_cast<uint16_t>(kFinalValue));
    expect(expected, final, forceIp, requestId);
    send(answerer, final);
    sending.join();

    if (result != expected.result || (!forceIp && result == LyrErrorSuccess && value != expected.value))
    {
        std::fprintf(stderr, "result %d value %08x, expected %d value %08x\n", result, value, expected.result, expected.value);
        std::abort();
    }
    return 0;
}
