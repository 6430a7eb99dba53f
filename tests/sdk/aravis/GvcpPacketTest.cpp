/*
 * Tests GvcpPacket::ParseReply on READREG acknowledges for request kId. An acknowledge is status,
 * answer code, length and request ID, two bytes each and big-endian, followed by exactly length
 * body bytes. The cases cover whole replies, padding, truncation, another request or answer, and a
 * command header. RegisterValue reads a four-byte big-endian value and leaves its output unchanged
 * when it is given fewer bytes.
 */
#include "aravis/GvcpPacket.h"

#include <gtest/gtest.h>

#include <vector>

using LyrApi::aravis::GvcpPacket;

namespace {

// Appears in the datagrams as bytes 0x12 0x34 at offsets 6–7.
constexpr uint16_t kId = 0x1234;

struct ReplyCase
{
    const char* name;
    std::vector<uint8_t> datagram;
    bool taken;
    uint16_t status;
    std::vector<uint8_t> body;
};

class GvcpReplyTest : public ::testing::TestWithParam<ReplyCase>
{
};

} // namespace

// A READREG acknowledge for request kId is taken with the body its length field announces; a
// datagram that does not hold that much, or answers something else, is not.
TEST_P(GvcpReplyTest, ReplyIsTakenOnlyWhole)
{
    const ReplyCase& c = GetParam();
    GvcpPacket::Reply reply;
    // The expected answer and request ID are passed in, so any other acknowledge is refused.
    ASSERT_EQ(GvcpPacket::ParseReply(c.datagram.data(), c.datagram.size(), GvcpPacket::kReadRegisterAck, kId, reply), c.taken);
    if (c.taken)
    {
        EXPECT_EQ(reply.ack.status, c.status);
        EXPECT_EQ(reply.body, c.body);
    }
}

// A nonzero status such as 0x8006 is still taken with its empty body. A length of 0xFFFF or a cut
// body is refused, and so are ID 0x1235, answer 0x0101, and a command that starts with 0x42.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, GvcpReplyTest,
    ::testing::Values(
        ReplyCase{"RegisterValue", {0, 0, 0x00, 0x81, 0, 4, 0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF}, true, 0, {0xDE, 0xAD, 0xBE, 0xEF}},
        ReplyCase{"PaddingAfterBodyIsNotBody", {0, 0, 0x00, 0x81, 0, 4, 0x12, 0x34, 1, 2, 3, 4, 0, 0, 0, 0}, true, 0, {1, 2, 3, 4}},
        ReplyCase{"ErrorStatusWithoutBody", {0x80, 0x06, 0x00, 0x81, 0, 0, 0x12, 0x34}, true, 0x8006, {}},
        ReplyCase{"BodyCutShort", {0, 0, 0x00, 0x81, 0, 4, 0x12, 0x34, 1, 2, 3}, false, 0, {}},
        ReplyCase{"LengthBeyondAnyDatagram", {0, 0, 0x00, 0x81, 0xFF, 0xFF, 0x12, 0x34, 1, 2, 3, 4}, false, 0, {}},
        ReplyCase{"HeaderCutShort", {0, 0, 0x00, 0x81, 0, 0, 0x12}, false, 0, {}},
        ReplyCase{"Empty", {}, false, 0, {}},
        ReplyCase{"OtherRequest", {0, 0, 0x00, 0x81, 0, 4, 0x12, 0x35, 1, 2, 3, 4}, false, 0, {}},
        ReplyCase{"OtherAcknowledge", {0, 0, 0x01, 0x01, 0, 0, 0x12, 0x34}, false, 0, {}},
        ReplyCase{"CommandNotAcknowledge", {0x42, 0x01, 0x00, 0x80, 0, 4, 0x12, 0x34, 0, 0, 0, 0}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GvcpPacketTest, RegisterValueNeedsFourBytes)
{
    uint32_t value = 7;
    EXPECT_FALSE(GvcpPacket::RegisterValue({0xDE, 0xAD, 0xBE}, value));
    // A failed read leaves value as it was.
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(GvcpPacket::RegisterValue({0xDE, 0xAD, 0xBE, 0xEF}, value));
    EXPECT_EQ(value, 0xDEADBEEFu);
}
