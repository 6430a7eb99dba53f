/*
 * Drives GvcpSender against UdpListener sockets on loopback addresses that play the device. Each
 * test starts a command on another thread, receives its request on a listener and checks the
 * bytes, then answers with an acknowledge built by Ack under the ID that RequestId reads back. The
 * cases cover the Force IP and Action layouts, how an acknowledge status becomes a LyrErrorType,
 * resends and timeouts, and broadcast actions that ask for no acknowledge. They also cover answers
 * from the wrong address or port, waits interrupted by a signal, and Force IP tried network after
 * network.
 */
#include "UdpListener.h"

#include "aravis/GvcpPacket.h"
#include "aravis/GvcpSender.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>
#include <vector>

using LyrApi::aravis::GvcpPacket;
using LyrApi::aravis::GvcpSender;

namespace {

// All addresses here are 32-bit host-order values, and INADDR_LOOPBACK is 127.0.0.1.
constexpr uint32_t kLoopback = INADDR_LOOPBACK;
// Further addresses of this machine: all of 127.0.0.0/8 is the loopback.
constexpr uint32_t kSecondHost = 0x7F000002;
constexpr uint32_t kForcedAddress = 0x7F000005;
constexpr uint32_t kLoopbackBroadcast = 0x7FFFFFFF;

// Builds an 8-byte acknowledge header with every field big-endian: status in bytes 0-1,
// acknowledge code in 2-3, a zero length in 4-5 and the request ID in 6-7. For example,
// Ack(0x8006, code, 0x0102) gives {0x80, 0x06, code high, code low, 0, 0, 0x01, 0x02}. Callers
// that need a payload set byte 5 and append the payload.
std::vector<uint8_t> Ack(uint16_t status, uint16_t code, uint16_t id)
{
    return {uint8_t(status >> 8), uint8_t(status), uint8_t(code >> 8), uint8_t(code), 0, 0, uint8_t(id >> 8), uint8_t(id)};
}

// Reads the big-endian request ID from bytes 6 and 7, so bytes 0x12 and 0x34 give 0x1234; the
// packet must hold at least 8 bytes.
uint16_t RequestId(const std::vector<uint8_t>& packet)
{
    return static_cast<uint16_t>((packet[6] << 8) | packet[7]);
}

GvcpSender::Target To(const UdpListener& listener)
{
    GvcpSender::Target target;
    target.destination = kLoopback;
    target.port = listener.Port();
    return target;
}

} // namespace

// The bytes a device receives, field by field, against the packet layouts of the standard.
TEST(GvcpSenderTest, ForceIpPacketArrivesByteForByte)
{
    UdpListener device(kLoopback, 0);
    // The device answers from the address it was given.
    UdpListener forced(kForcedAddress, device.Port());
    ASSERT_TRUE(device.IsOpen() && forced.IsOpen());
    const GvcpSender sender(std::chrono::milliseconds(2000), 1);
    // ForceIp blocks until it is acknowledged or gives up, so it runs on another thread while this
    // one plays the device; sent.get() waits for its result.
    auto sent = std::async(std::launch::async, [&] {
        return sender.ForceIp(To(device), 0x0011223344ABull, kForcedAddress, 0xFFFFFF00, 0xC0A80A01);
    });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    // An 8-byte header and a 56-byte body; header byte 5, 0x38, carries that body length.
    ASSERT_EQ(packet.size(), 8u + 56u);
    std::vector<uint8_t> expected(64, 0);
    // The header's first six bytes are fixed. Bytes 6 and 7 hold the request ID the sender chose,
    // so they are copied from the packet, and below they only have to be nonzero.
    const std::vector<uint8_t> header{0x42, 0x01, 0x00, 0x04, 0x00, 0x38};
    std::copy(header.begin(), header.end(), expected.begin());
    expected[6] = packet[6];
    expected[7] = packet[7];
    const std::vector<uint8_t> mac{0x00, 0x11, 0x22, 0x33, 0x44, 0xAB};
    // Body offsets are the MAC in bytes 2-7, the IP at 20, the mask at 36 and the gateway at 52,
    // each big-endian. The gateway's four bytes end the 56-byte body exactly, and every other body
    // byte must be zero.
    std::copy(mac.begin(), mac.end(), expected.begin() + 8 + 2);
    const std::vector<uint8_t> ip{0x7F, 0x00, 0x00, 0x05}, mask{0xFF, 0xFF, 0xFF, 0x00}, gateway{0xC0, 0xA8, 0x0A, 0x01};
    std::copy(ip.begin(), ip.end(), expected.begin() + 8 + 20);
    std::copy(mask.begin(), mask.end(), expected.begin() + 8 + 36);
    std::copy(gateway.begin(), gateway.end(), expected.begin() + 8 + 52);
    EXPECT_EQ(packet, expected);
    EXPECT_NE(RequestId(packet), 0);
    forced.AnswerInPlaceOf(device, Ack(0x0000, GvcpPacket::kForceIpAck, RequestId(packet)));
    EXPECT_EQ(sent.get(), LyrErrorSuccess);
}

// One Action layout: the body the device must receive and the flags in header byte 1. The
// scheduled case appends the 8-byte action time to the 12-byte body of device key, group key and
// group mask. It also sets 0x80 in the flags beside the 0x01 that both cases carry.
struct ActionCase
{
    const char* name;
    bool scheduled;
    std::vector<uint8_t> body;
    uint8_t flags;
};

class GvcpActionTest : public ::testing::TestWithParam<ActionCase>
{
};

TEST_P(GvcpActionTest, ActionPacketArrivesByteForByte)
{
    const ActionCase& c = GetParam();
    UdpListener device(kLoopback, 0);
    ASSERT_TRUE(device.IsOpen());
    const GvcpSender sender(std::chrono::milliseconds(2000), 1);
    auto sent = std::async(std::launch::async, [&] {
        // The keys, the mask and the time reappear big-endian in the expected bodies given to
        // INSTANTIATE_TEST_SUITE_P, the time only when the action is scheduled.
        return sender.Action(To(device), 0x12345678, 0x00000001, 0x80000001, c.scheduled, 0x0102030405060708ull);
    });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    // Header byte 5 is the body length, 12 or 20 here; it fits in one byte, so byte 4 stays zero.
    std::vector<uint8_t> expected{0x42, c.flags, 0x01, 0x00, 0x00, uint8_t(c.body.size()), packet[6], packet[7]};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(packet, expected);
    device.Answer(Ack(0x0000, GvcpPacket::kActionAck, RequestId(packet)));
    EXPECT_EQ(sent.get(), LyrErrorSuccess);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GvcpActionTest,
    ::testing::Values(ActionCase{"Immediate", false, {0x12, 0x34, 0x56, 0x78, 0, 0, 0, 1, 0x80, 0, 0, 1}, 0x01},
                      ActionCase{"Scheduled",
                                 true,
                                 {0x12, 0x34, 0x56, 0x78, 0, 0, 0, 1, 0x80, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8},
                                 0x81}),
    [](const auto& info) { return std::string(info.param.name); });

// An acknowledge status and the LyrErrorType the sender must turn it into.
struct StatusCase
{
    const char* name;
    uint16_t status;
    LyrErrorType expected;
};

class GvcpStatusTest : public ::testing::TestWithParam<StatusCase>
{
};

// The device's acknowledge status becomes the command's result; answers that belong to another
// request are not taken for it.
TEST_P(GvcpStatusTest, AcknowledgeStatusBecomesResult)
{
    const StatusCase& c = GetParam();
    UdpListener device(kLoopback, 0);
    ASSERT_TRUE(device.IsOpen());
    const GvcpSender sender(std::chrono::milliseconds(2000), 1);
    auto sent = std::async(std::launch::async, [&] { return sender.Action(To(device), 1, 2, 3, false, 0); });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    // Two decoys come before the real answer: one with the next request ID (the cast wraps 0xFFFF
    // to 0) and one with the Force IP acknowledge code. Both carry status 0, so if either were
    // taken, every case other than Success would return success instead of its own error.
    device.Answer(Ack(0x0000, GvcpPacket::kActionAck, static_cast<uint16_t>(RequestId(packet) + 1)));
    device.Answer(Ack(0x0000, GvcpPacket::kForceIpAck, RequestId(packet)));
    device.Answer(Ack(c.status, GvcpPacket::kActionAck, RequestId(packet)));
    EXPECT_EQ(sent.get(), c.expected);
}

// Each named status maps to its own error, and the generic 0x8FFF ends as LyrErrorIO.
INSTANTIATE_TEST_SUITE_P(Statuses, GvcpStatusTest,
                         ::testing::Values(StatusCase{"Success", 0x0000, LyrErrorSuccess},
                                           StatusCase{"NotImplemented", 0x8001, LyrErrorNotImplemented},
                                           StatusCase{"InvalidParameter", 0x8002, LyrErrorBadParameter},
                                           StatusCase{"AccessDenied", 0x8006, LyrErrorInvalidAccess},
                                           StatusCase{"Busy", 0x8007, LyrErrorBusy},
                                           StatusCase{"ActionLate", 0x8016, LyrErrorActionLate},
                                           StatusCase{"GenericError", 0x8FFF, LyrErrorIO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GvcpSenderTest, SilentDeviceTimesOutAfterEveryAttempt)
{
    UdpListener device(kLoopback, 0);
    ASSERT_TRUE(device.IsOpen());
    // A 100 ms wait and three attempts: the device never answers, so three sends arrive and the
    // command then fails with a timeout.
    const GvcpSender sender(std::chrono::milliseconds(100), 3);
    auto sent = std::async(std::launch::async, [&] { return sender.ForceIp(To(device), 1, 2, 3, 4); });
    std::vector<uint8_t> packet;
    int attempts = 0;
    uint16_t firstId = 0;
    // The loop ends once a whole second passes without a packet, well after the last attempt's
    // wait, so a fourth send would still be counted.
    while (device.Receive(packet, std::chrono::milliseconds(1000)))
    {
        if (attempts == 0)
            firstId = RequestId(packet);
        // A resend repeats the request under its ID.
        EXPECT_EQ(RequestId(packet), firstId);
        ++attempts;
    }
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(sent.get(), LyrErrorTimeout);
}

// Sent to every device of a network, an action is not acknowledged: the sender does not ask for
// it and does not wait.
TEST(GvcpSenderTest, BroadcastActionAsksForNoAcknowledge)
{
    UdpListener device(0, 0);
    ASSERT_TRUE(device.IsOpen());
    GvcpSender::Target target;
    target.destination = 0x7FFFFFFF;
    target.port = device.Port();
    target.source = kLoopback;
    target.broadcast = true;
    // The call is made on this thread and the packet is read only after Action has returned, so
    // the sender must not wait for an acknowledge.
    EXPECT_EQ(GvcpSender(std::chrono::milliseconds(2000), 1).Action(target, 1, 2, 3, false, 0), LyrErrorSuccess);
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    ASSERT_GE(packet.size(), 8u);
    // Bit 0 of header byte 1 is the acknowledge request that both unicast Action cases set; here
    // it must be clear.
    EXPECT_EQ(packet[1] & 0x01, 0);
}

// One forger: whether the command is Force IP or ReadRegister, the address the forger answers
// from, and whether it uses the device's port.
struct ForgeryCase
{
    const char* name;
    bool forceIp;
    uint32_t forgerAddress;
    // On the device's port; otherwise on a port of its own.
    bool forgerOnDevicePort;
};

class GvcpForgeryTest : public ::testing::TestWithParam<ForgeryCase>
{
};

// Another host (or the device from an address it no longer has) answers first, with the
// request's ID: its acknowledge is ignored and the device's own, which comes later, is taken.
TEST_P(GvcpForgeryTest, OnlyTheAddressedDeviceIsBelieved)
{
    const ForgeryCase& c = GetParam();
    UdpListener device(kLoopback, 0);
    ASSERT_TRUE(device.IsOpen());
    std::optional<UdpListener> forger;
    // The forger needs a socket of its own unless it is the device's own address and port, as in
    // ForceIpOldAddress. There the device socket itself sends the forged answer.
    if (c.forgerAddress != kLoopback || !c.forgerOnDevicePort)
    {
        forger.emplace(c.forgerAddress, c.forgerOnDevicePort ? device.Port() : 0);
        ASSERT_TRUE(forger->IsOpen());
    }
    // Force IP's acknowledge comes from the address the device was given.
    std::optional<UdpListener> forced;
    if (c.forceIp)
    {
        forced.emplace(kForcedAddress, device.Port());
        ASSERT_TRUE(forced->IsOpen());
    }
    UdpListener& answerer = c.forceIp ? *forced : device;
    UdpListener& forging = forger ? *forger : device;

    const GvcpSender sender(std::chrono::milliseconds(2000), 1);
    uint32_t value = 0;
    auto sent = std::async(std::launch::async, [&] {
        return c.forceIp ? sender.ForceIp(To(device), 1, kForcedAddress, 0xFF000000, 0)
                         : sender.ReadRegister(To(device), 0x0A00, value);
    });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    const uint16_t code = c.forceIp ? GvcpPacket::kForceIpAck : GvcpPacket::kReadRegisterAck;
    // A forger says "held exclusively"; the device grants access.
    std::vector<uint8_t> forged = Ack(0x8006, code, RequestId(packet));
    std::vector<uint8_t> genuine = Ack(0x0000, code, RequestId(packet));
    if (!c.forceIp)
    {
        // A read-register acknowledge carries the value: byte 5 sets the length to 4, and the four
        // appended bytes give the big-endian value 2.
        genuine[5] = 4;
        genuine.insert(genuine.end(), {0, 0, 0, 2});
    }
    // The forged answer goes first with status 0x8006, which the status table maps to
    // LyrErrorInvalidAccess. A result of success shows it was ignored and the later genuine answer
    // taken.
    forging.AnswerInPlaceOf(device, forged);
    answerer.AnswerInPlaceOf(device, genuine);
    EXPECT_EQ(sent.get(), LyrErrorSuccess);
    if (!c.forceIp)
    {
        EXPECT_EQ(value, 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Forgers, GvcpForgeryTest,
                         ::testing::Values(ForgeryCase{"ReadRegisterSecondHost", false, kSecondHost, true},
                                           ForgeryCase{"ReadRegisterOtherPort", false, kLoopback, false},
                                           ForgeryCase{"ForceIpSecondHost", true, kSecondHost, true},
                                           ForgeryCase{"ForceIpOldAddress", true, kLoopback, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal that interrupts the wait for the acknowledge neither ends the wait nor sends again.
TEST(GvcpSenderTest, InterruptedWaitKeepsWaiting)
{
    // The handler does nothing and sa_flags stays zero, so SA_RESTART is not set and blocking
    // calls interrupted by SIGUSR1 fail with EINTR instead of restarting. The previous handler is
    // restored at the end.
    struct sigaction handler{};
    handler.sa_handler = [](int) {};
    struct sigaction previous{};
    ASSERT_EQ(::sigaction(SIGUSR1, &handler, &previous), 0);
    UdpListener device(kLoopback, 0);
    ASSERT_TRUE(device.IsOpen());
    // A 3000 ms wait leaves room for the signals and the 200 ms check. With two attempts allowed,
    // treating an interruption as a timeout would show up as a second request.
    const GvcpSender sender(std::chrono::milliseconds(3000), 2);
    // Written by the waiting thread and read here only after join.
    std::atomic<LyrErrorType> result{LyrErrorUnknown};
    uint32_t value = 0;
    std::thread waiting([&] { result = sender.ReadRegister(To(device), 0x0A00, value); });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    // Five signals 20 ms apart, about 100 ms in all, each sent by pthread_kill to the waiting
    // thread alone.
    for (int k = 0; k < 5; ++k)
    {
        ::pthread_kill(waiting.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<uint8_t> again;
    EXPECT_FALSE(device.Receive(again, std::chrono::milliseconds(200))) << "the request was sent again";
    // A read acknowledge written out in the Ack layout, with length 4 and value 1, under the first
    // request's ID.
    device.Answer({0, 0, 0x00, 0x81, 0, 4, packet[6], packet[7], 0, 0, 0, 1});
    waiting.join();
    EXPECT_EQ(result.load(), LyrErrorSuccess);
    EXPECT_EQ(value, 1u);
    ::sigaction(SIGUSR1, &previous, nullptr);
}

// One outcome of Force IP over two networks: the status each network answers with (or -1 for
// silence), whether the second network must be tried, and the result expected.
struct NetworksCase
{
    const char* name;
    // The acknowledge status on each of two networks; -1 for none.
    int first;
    int second;
    bool secondTried;
    LyrErrorType expected;
};

class GvcpForceIpNetworksTest : public ::testing::TestWithParam<NetworksCase>
{
};

// Force IP goes out on one network after the other until the device answers success there; a
// refusal or silence on one network leaves the rest to try.
TEST_P(GvcpForceIpNetworksTest, EveryNetworkIsTriedUntilSuccess)
{
    const NetworksCase& c = GetParam();
    // The first network's broadcast reaches 127.0.0.1 alone, the second's every address.
    UdpListener first(kLoopback, 0);
    ASSERT_TRUE(first.IsOpen());
    UdpListener second(kLoopbackBroadcast, first.Port());
    UdpListener forced(kForcedAddress, first.Port());
    ASSERT_TRUE(second.IsOpen() && forced.IsOpen());
    std::vector<GvcpSender::Target> targets(2);
    for (GvcpSender::Target& target : targets)
    {
        target.port = first.Port();
        target.source = kLoopback;
        target.broadcast = true;
    }
    targets[0].destination = kLoopback;
    targets[1].destination = kLoopbackBroadcast;

    // One attempt of 300 ms per network: a silent network costs 300 ms, well inside the one second
    // the second listener waits.
    const GvcpSender sender(std::chrono::milliseconds(300), 1);
    auto sent = std::async(std::launch::async, [&] { return sender.ForceIp(targets, 1, kForcedAddress, 0xFF000000, 0); });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(first.Receive(packet));
    if (c.first >= 0)
        forced.AnswerInPlaceOf(first, Ack(static_cast<uint16_t>(c.first), GvcpPacket::kForceIpAck, RequestId(packet)));
    // The second network's request must arrive exactly when the case says it is tried; after
    // success on the first network, nothing may follow within one second.
    ASSERT_EQ(second.Receive(packet, std::chrono::milliseconds(1000)), c.secondTried);
    if (c.secondTried && c.second >= 0)
        forced.AnswerInPlaceOf(second, Ack(static_cast<uint16_t>(c.second), GvcpPacket::kForceIpAck, RequestId(packet)));
    EXPECT_EQ(sent.get(), c.expected);
}

// As the refusing cases show, a refusal on one network outranks silence on the other whatever
// their order. Only silence everywhere gives LyrErrorTimeout.
INSTANTIATE_TEST_SUITE_P(Outcomes, GvcpForceIpNetworksTest,
                         ::testing::Values(NetworksCase{"AnsweredOnFirst", 0x0000, -1, false, LyrErrorSuccess},
                                           NetworksCase{"RefusedThenAnswered", 0x8006, 0x0000, true, LyrErrorSuccess},
                                           NetworksCase{"SilentThenAnswered", -1, 0x0000, true, LyrErrorSuccess},
                                           NetworksCase{"RefusedThenSilent", 0x8006, -1, true, LyrErrorInvalidAccess},
                                           NetworksCase{"SilentThenRefused", -1, 0x8007, true, LyrErrorBusy},
                                           NetworksCase{"SilentEverywhere", -1, -1, true, LyrErrorTimeout}),
                         [](const auto& info) { return std::string(info.param.name); });
