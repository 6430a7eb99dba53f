/*
 * Tests the parsing of GVCP event datagrams and the reading of event fields. Command builds a
 * datagram with key 0x42, the given flags, command and length, request ID 7, and then the body.
 * Each MessageCase states whether Parse takes the datagram, how many events it yields and how many
 * bytes each event keeps. The EventRegister cases read kEvent, which is the standard item followed
 * by six data bytes, by kind, offset, length, byte order, sign and bit range.
 */
#include "aravis/EventRegister.h"
#include "aravis/GvcpEventMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LyrApi::aravis::EventRegister;
using LyrApi::aravis::GvcpEventMessage;

namespace {

// An event item with standard IDs: reserved, identifier 0x9001, stream channel 0, block 0x0102,
// timestamp 0x1122334455667788.
const std::vector<uint8_t> kItem{0x00, 0x00, 0x90, 0x01, 0x00, 0x00, 0x01, 0x02,
                                 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

std::vector<uint8_t> Command(uint8_t flags, uint16_t command, uint16_t length, const std::vector<uint8_t>& body)
{
    // The length field is written as given, not taken from the body, so cases can declare a length
    // that disagrees with the bytes that follow. The request ID is fixed at 7, which the test
    // checks.
    std::vector<uint8_t> bytes{0x42, flags, uint8_t(command >> 8), uint8_t(command), uint8_t(length >> 8), uint8_t(length), 0x00, 0x07};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// taken is the expected result of Parse; events and eventBytes are checked only when it is true.
struct MessageCase
{
    const char* name;
    std::vector<uint8_t> datagram;
    bool taken;
    size_t events;
    size_t eventBytes;
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class GvcpEventMessageTest : public ::testing::TestWithParam<MessageCase>
{
};

} // namespace

// Only whole EVENT and EVENTDATA commands are taken; each event keeps its header and data, as
// the description's event port reads them.
TEST_P(GvcpEventMessageTest, OnlyWholeCommandsAreTaken)
{
    const MessageCase& c = GetParam();
    GvcpEventMessage::Message message;
    // ASSERT stops the case at a wrong verdict, so the fields of a rejected message are never
    // read.
    ASSERT_EQ(GvcpEventMessage::Parse(c.datagram.data(), c.datagram.size(), message), c.taken);
    if (!c.taken)
        return;
    ASSERT_EQ(message.events.size(), c.events);
    EXPECT_EQ(message.requestId, 7);
    for (const GvcpEventMessage::Event& event : message.events)
    {
        EXPECT_EQ(event.id, 0x9001);
        // Each event keeps its 16-byte header plus its data: EventWithData declares 20 bytes and
        // gets one event of 16 + 4.
        EXPECT_EQ(event.bytes.size(), c.eventBytes);
    }
}

// TwoEvents: 32 bytes under EVENT are two 16-byte items. PaddingAfterTheLength: length 18 over 20
// body bytes keeps 18. ExtendedIds: flag 0x10 makes the event 24 bytes. PartOfAnItem: 20 bytes
// under EVENT are not whole items, so the datagram is refused. DataShorterThanItsHeader: an 8-byte
// EVENTDATA cannot hold a 16-byte header.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, GvcpEventMessageTest,
    ::testing::Values(MessageCase{"OneEvent", Command(0x01, 0x00C0, 16, kItem), true, 1, 16},
                      MessageCase{"TwoEvents", Command(0x00, 0x00C0, 32, Join(kItem, kItem)), true, 2, 16},
                      MessageCase{"EventWithData", Command(0x01, 0x00C2, 20, Join(kItem, {1, 2, 3, 4})), true, 1, 20},
                      MessageCase{"PaddingAfterTheLength", Command(0x00, 0x00C2, 18, Join(kItem, {1, 2, 0, 0})), true, 1, 18},
                      MessageCase{"ExtendedIds", Command(0x10, 0x00C0, 24, Join(kItem, std::vector<uint8_t>(8, 0))), true, 1, 24},
                      MessageCase{"PartOfAnItem", Command(0x00, 0x00C0, 20, Join(kItem, {1, 2, 3, 4})), false, 0, 0},
                      MessageCase{"LengthBeyondTheDatagram", Command(0x00, 0x00C2, 40, kItem), false, 0, 0},
                      MessageCase{"DataShorterThanItsHeader", Command(0x00, 0x00C2, 8, std::vector<uint8_t>(kItem.begin(), kItem.begin() + 8)), false, 0, 0},
                      MessageCase{"NoItem", Command(0x00, 0x00C0, 0, {}), false, 0, 0},
                      MessageCase{"AnotherCommand", Command(0x01, 0x0080, 16, kItem), false, 0, 0},
                      MessageCase{"WrongKey", Join({0x43, 0x01, 0x00, 0xC0, 0x00, 0x10, 0x00, 0x07}, kItem), false, 0, 0},
                      MessageCase{"ShorterThanAHeader", {0x42, 0x01, 0x00}, false, 0, 0}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(GvcpEventMessage, HeaderFieldsAndAcknowledge)
{
    const std::vector<uint8_t> datagram = Command(0x01, 0x00C2, 20, Join(kItem, {1, 2, 3, 4}));
    GvcpEventMessage::Message message;
    ASSERT_TRUE(GvcpEventMessage::Parse(datagram.data(), datagram.size(), message));
    // Flag 0x01 in the header requests an acknowledge.
    EXPECT_TRUE(message.acknowledge);
    const GvcpEventMessage::Event& event = message.events.front();
    // The block ID and timestamp are read big-endian from item bytes 6–7 and 8–15.
    EXPECT_EQ(event.blockId, 0x0102u);
    EXPECT_EQ(event.timestamp, 0x1122334455667788u);
    // The acknowledge is eight bytes: status 0, answer 0x00C3 for command 0x00C2, length 0, and
    // the same request ID 7.
    EXPECT_EQ(GvcpEventMessage::Ack(message), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0xC3, 0x00, 0x00, 0x00, 0x07}));
}

namespace {

struct RegisterCase
{
    const char* name;
    EventRegister where;
    bool read;
    int64_t value;
};

void PrintTo(const RegisterCase& c, std::ostream* os)
{
    *os << c.name;
}

// lsb and msb default to 0 and are set only by the MaskedInteger cases.
EventRegister Register(EventRegister::Kind kind, uint64_t address, uint64_t length, bool bigEndian, bool isSigned = false,
                       uint32_t lsb = 0, uint32_t msb = 0)
{
    EventRegister where;
    where.kind = kind;
    where.address = address;
    where.length = length;
    where.bigEndian = bigEndian;
    where.isSigned = isSigned;
    where.lsb = lsb;
    where.msb = msb;
    return where;
}

// The event above followed by data: 0xFFFE (big-endian) and 0x01020304 (little-endian).
const std::vector<uint8_t> kEvent = Join(kItem, {0xFF, 0xFE, 0x04, 0x03, 0x02, 0x01});

class EventRegisterTest : public ::testing::TestWithParam<RegisterCase>
{
};

} // namespace

// Registers are read where the description puts them, in its byte order and bit numbering;
// one that reaches past the event reads nothing.
TEST_P(EventRegisterTest, ReadsWhatTheDescriptionSays)
{
    const RegisterCase& c = GetParam();
    int64_t value = 0;
    // value is compared only when the read succeeds, since a refused read leaves nothing to check.
    ASSERT_EQ(c.where.ReadInt(kEvent, value), c.read);
    if (c.read)
    {
        EXPECT_EQ(value, c.value);
    }
}

using K = EventRegister::Kind;
// Signed reads 0xFFFE as -2. Big-endian masks number bits from the top, so bits 8–15 of 0xFFFE
// give 0xFE and bit 0 gives 1. The little-endian mask 8–15 of 0x01020304 gives 0x03. Bit 16 lies
// outside a 2-byte register. Offset 20 plus 4 bytes passes 22. An address near UINT64_MAX must not
// wrap into range. Nine bytes exceed an int64, and an empty register is refused.
INSTANTIATE_TEST_SUITE_P(
    Registers, EventRegisterTest,
    ::testing::Values(RegisterCase{"Timestamp", Register(K::Integer, 8, 8, true), true, 0x1122334455667788},
                      RegisterCase{"BlockId", Register(K::Integer, 6, 2, true), true, 0x0102},
                      RegisterCase{"Unsigned", Register(K::Integer, 16, 2, true), true, 0xFFFE},
                      RegisterCase{"Signed", Register(K::Integer, 16, 2, true, true), true, -2},
                      RegisterCase{"LittleEndian", Register(K::Integer, 18, 4, false), true, 0x01020304},
                      RegisterCase{"MaskedBigEndianLowByte", Register(K::MaskedInteger, 16, 2, true, false, 15, 8), true, 0xFE},
                      RegisterCase{"MaskedBigEndianTopBit", Register(K::MaskedInteger, 16, 2, true, false, 0, 0), true, 1},
                      RegisterCase{"MaskedLittleEndian", Register(K::MaskedInteger, 18, 4, false, false, 8, 15), true, 0x03},
                      RegisterCase{"MaskedSigned", Register(K::MaskedInteger, 16, 2, true, true, 15, 8), true, -2},
                      RegisterCase{"MaskBeyondTheRegister", Register(K::MaskedInteger, 16, 2, true, false, 16, 8), false, 0},
                      RegisterCase{"PastTheEnd", Register(K::Integer, 20, 4, false), false, 0},
                      RegisterCase{"FarPastTheEnd", Register(K::Integer, UINT64_MAX - 2, 4, false), false, 0},
                      RegisterCase{"LongerThanAnInteger", Register(K::Integer, 0, 9, true), false, 0},
                      RegisterCase{"Empty", Register(K::Integer, 0, 0, true), false, 0}),
    [](const ::testing::TestParamInfo<RegisterCase>& info) { return std::string(info.param.name); });

TEST(EventRegister, FloatsAndStrings)
{
    // 1.5f big-endian, then "ab" and its end.
    const std::vector<uint8_t> event = Join(kItem, {0x3F, 0xC0, 0x00, 0x00, 'a', 'b', 0, 'c'});
    double real = 0;
    EXPECT_TRUE(Register(K::Float, 16, 4, true).ReadFloat(event, real));
    EXPECT_DOUBLE_EQ(real, 1.5);
    std::string text;
    EXPECT_TRUE(Register(K::String, 20, 4, true).ReadString(event, text));
    EXPECT_EQ(text, "ab");
    // A 2-byte float is refused, and a 5-byte string would reach byte 25, past the 24-byte event.
    EXPECT_FALSE(Register(K::Float, 16, 2, true).ReadFloat(event, real));
    EXPECT_FALSE(Register(K::String, 20, 5, true).ReadString(event, text));
}
