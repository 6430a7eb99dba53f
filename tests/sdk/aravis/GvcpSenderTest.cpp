#include "UdpListener.h"

#include "aravis/GvcpPacket.h"
#include "aravis/GvcpSender.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <future>
#include <vector>

using LyrApi::aravis::GvcpPacket;
using LyrApi::aravis::GvcpSender;

namespace {

constexpr uint32_t kLoopback = INADDR_LOOPBACK;

std::vector<uint8_t> Ack(uint16_t status, uint16_t code, uint16_t id)
{
    return {uint8_t(status >> 8), uint8_t(status), uint8_t(code >> 8), uint8_t(code), 0, 0, uint8_t(id >> 8), uint8_t(id)};
}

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
    ASSERT_TRUE(device.IsOpen());
    const GvcpSender sender(std::chrono::milliseconds(2000), 1);
    auto sent = std::async(std::launch::async, [&] {
        return sender.ForceIp(To(device), 0x0011223344ABull, 0xC0A80A05, 0xFFFFFF00, 0xC0A80A01);
    });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    ASSERT_EQ(packet.size(), 8u + 56u);
    std::vector<uint8_t> expected(64, 0);
    const std::vector<uint8_t> header{0x42, 0x01, 0x00, 0x04, 0x00, 0x38};
    std::copy(header.begin(), header.end(), expected.begin());
    expected[6] = packet[6];
    expected[7] = packet[7];
    const std::vector<uint8_t> mac{0x00, 0x11, 0x22, 0x33, 0x44, 0xAB};
    std::copy(mac.begin(), mac.end(), expected.begin() + 8 + 2);
    const std::vector<uint8_t> ip{0xC0, 0xA8, 0x0A, 0x05}, mask{0xFF, 0xFF, 0xFF, 0x00}, gateway{0xC0, 0xA8, 0x0A, 0x01};
    std::copy(ip.begin(), ip.end(), expected.begin() + 8 + 20);
    std::copy(mask.begin(), mask.end(), expected.begin() + 8 + 36);
    std::copy(gateway.begin(), gateway.end(), expected.begin() + 8 + 52);
    EXPECT_EQ(packet, expected);
    EXPECT_NE(RequestId(packet), 0);
    device.Answer(Ack(0x0000, GvcpPacket::kForceIpAck, RequestId(packet)));
    EXPECT_EQ(sent.get(), LyrErrorSuccess);
}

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
        return sender.Action(To(device), 0x12345678, 0x00000001, 0x80000001, c.scheduled, 0x0102030405060708ull);
    });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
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
    device.Answer(Ack(0x0000, GvcpPacket::kActionAck, static_cast<uint16_t>(RequestId(packet) + 1)));
    device.Answer(Ack(0x0000, GvcpPacket::kForceIpAck, RequestId(packet)));
    device.Answer(Ack(c.status, GvcpPacket::kActionAck, RequestId(packet)));
    EXPECT_EQ(sent.get(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Statuses, GvcpStatusTest,
                         ::testing::Values(StatusCase{"Success", 0x0000, LyrErrorSuccess},
                                           StatusCase{"NotImplemented", 0x8001, LyrErrorNotImplemented},
                                           StatusCase{"InvalidParameter", 0x8002, LyrErrorBadParameter},
                                           StatusCase{"AccessDenied", 0x8006, LyrErrorInvalidAccess},
                                           StatusCase{"Busy", 0x8007, LyrErrorBusy},
                                           StatusCase{"ActionLate", 0x8016, LyrErrorInvalidValue},
                                           StatusCase{"GenericError", 0x8FFF, LyrErrorIO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GvcpSenderTest, SilentDeviceTimesOutAfterEveryAttempt)
{
    UdpListener device(kLoopback, 0);
    ASSERT_TRUE(device.IsOpen());
    const GvcpSender sender(std::chrono::milliseconds(100), 3);
    auto sent = std::async(std::launch::async, [&] { return sender.ForceIp(To(device), 1, 2, 3, 4); });
    std::vector<uint8_t> packet;
    int attempts = 0;
    uint16_t firstId = 0;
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
    EXPECT_EQ(GvcpSender(std::chrono::milliseconds(2000), 1).Action(target, 1, 2, 3, false, 0), LyrErrorSuccess);
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    ASSERT_GE(packet.size(), 8u);
    EXPECT_EQ(packet[1] & 0x01, 0);
}
