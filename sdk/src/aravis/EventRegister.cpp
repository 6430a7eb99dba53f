/*
 * Decodes one event data value from the raw bytes of a received event. Bytes cuts the register's
 * span out with bounds checks, Unsigned assembles it into a number by byte order, and the Read
 * methods interpret it as a whole or masked integer, an IEEE float or a NUL-terminated string.
 */
#include "EventRegister.h"

#include <cstring>

namespace LyrApi {
namespace aravis {

namespace {

// The register as an unsigned number, most significant byte first whatever its byte order.
uint64_t Unsigned(const std::vector<uint8_t>& bytes, bool bigEndian)
{
    // Bytes {0x12, 0x34} give 0x1234 big-endian and 0x3412 little-endian; at most eight bytes
    // reach here, so nothing is shifted out.
    uint64_t value = 0;
    for (size_t k = 0; k < bytes.size(); ++k)
        value = (value << 8) | bytes[bigEndian ? k : bytes.size() - 1 - k];
    return value;
}

int64_t SignExtend(uint64_t value, uint32_t bits)
{
    if (bits == 0 || bits >= 64)
        return static_cast<int64_t>(value);
    // For 8 bits, 0xFF gives (0x7F - 0x80) = -1 and 0x7F stays 127; widths of 0 or of 64 and above
    // return the value unchanged.
    const uint64_t sign = uint64_t(1) << (bits - 1);
    return static_cast<int64_t>((value ^ sign) - sign);
}

} // namespace

bool EventRegister::Bytes(const std::vector<uint8_t>& event, uint64_t maximum, std::vector<uint8_t>& bytes) const
{
    // The address is compared with the size before it is subtracted from it, so the last test
    // cannot wrap; a zero length or one above maximum is refused.
    if (length == 0 || length > maximum || address > event.size() || length > event.size() - address)
        return false;
    bytes.assign(event.begin() + static_cast<std::ptrdiff_t>(address), event.begin() + static_cast<std::ptrdiff_t>(address + length));
    return true;
}

bool EventRegister::ReadInt(const std::vector<uint8_t>& event, int64_t& value) const
{
    std::vector<uint8_t> bytes;
    if (kind == Kind::String || kind == Kind::Float || !Bytes(event, 8, bytes))
        return false;
    const uint64_t raw = Unsigned(bytes, bigEndian);
    const uint32_t bits = static_cast<uint32_t>(length * 8);
    if (kind == Kind::Integer)
    {
        value = isSigned ? SignExtend(raw, bits) : static_cast<int64_t>(raw);
        return true;
    }
    // Big-endian registers count their bits from the most significant one.
    const uint32_t low = bigEndian ? bits - 1 - lsb : lsb;
    const uint32_t high = bigEndian ? bits - 1 - msb : msb;
    if (lsb >= bits || msb >= bits || high < low)
        return false;
    // A 4-byte big-endian register with lsb 31 and msb 24 gives low 0 and high 7, so the width is
    // 8 and the mask 0xFF.
    const uint32_t width = high - low + 1;
    const uint64_t mask = width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
    const uint64_t field = (raw >> low) & mask;
    value = isSigned ? SignExtend(field, width) : static_cast<int64_t>(field);
    return true;
}

bool EventRegister::ReadFloat(const std::vector<uint8_t>& event, double& value) const
{
    // Registers that are not Float are read as integers and widened to double.
    if (kind != Kind::Float)
    {
        int64_t integer = 0;
        if (!ReadInt(event, integer))
            return false;
        value = static_cast<double>(integer);
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!Bytes(event, 8, bytes))
        return false;
    const uint64_t raw = Unsigned(bytes, bigEndian);
    // A 4-byte Float is single precision, and only 4 or 8 bytes decode; the double is copied from
    // the assembled number, not from the event's byte order.
    if (length == 4)
    {
        const auto word = static_cast<uint32_t>(raw);
        float single = 0;
        std::memcpy(&single, &word, sizeof(single));
        value = single;
        return true;
    }
    if (length != 8)
        return false;
    std::memcpy(&value, &raw, sizeof(value));
    return true;
}

bool EventRegister::ReadString(const std::vector<uint8_t>& event, std::string& value) const
{
    std::vector<uint8_t> bytes;
    constexpr uint64_t kLongest = 64 * 1024;
    if (kind != Kind::String || !Bytes(event, kLongest, bytes))
        return false;
    size_t end = 0;
    // The text ends at the first NUL, or at the register's end when there is none.
    while (end < bytes.size() && bytes[end] != 0)
        ++end;
    value.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

} // namespace aravis
} // namespace LyrApi
