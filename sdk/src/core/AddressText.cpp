/*
 * Converts IPv4 and MAC addresses between text and host-order numbers. Both parsers split the text
 * into parts, read each part through ParseNumber and shift it into the result eight bits at a
 * time. The formatters print the same bytes back, most significant first.
 */
#include "AddressText.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace LyrApi {
namespace detail {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    // Starts with one empty part, so an empty text yields one empty part and "1..2" yields an
    // empty middle part; ParseNumber rejects both.
    std::vector<std::string> parts(1);
    for (const char c : text)
    {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool ParseNumber(const std::string& part, int base, size_t maxDigits, uint64_t maximum, uint64_t& value)
{
    // The digit limit keeps value far from overflowing: three decimal digits reach at most 999,
    // two hex digits 255. Leading zeros are read as decimal, so "010" is 10.
    if (part.empty() || part.size() > maxDigits)
        return false;
    value = 0;
    for (const char c : part)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        int digit = -1;
        if (std::isdigit(u))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(u))
            digit = std::tolower(u) - 'a' + 10;
        if (digit < 0)
            return false;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    return value <= maximum;
}

} // namespace

bool AddressText::ParseIPv4(const std::string& text, uint32_t& address)
{
    const std::vector<std::string> parts = Split(text, '.');
    if (parts.size() != 4)
        return false;
    uint64_t result = 0;
    for (const std::string& part : parts)
    {
        uint64_t value = 0;
        if (!ParseNumber(part, 10, 3, 255, value))
            return false;
        result = (result << 8) | value;
    }
    address = static_cast<uint32_t>(result);
    return true;
}

bool AddressText::ParseMac(const std::string& text, uint64_t& address)
{
    std::vector<std::string> parts = Split(text, ':');
    // Separators are not mixed: "02:00-5e:10:a3:4b" splits into five ":" parts, so "-" is never
    // tried and the text fails.
    if (parts.size() == 1)
        parts = Split(text, '-');
    if (parts.size() == 1 && text.size() == 12)
    {
        parts.clear();
        for (size_t i = 0; i < 12; i += 2)
            parts.push_back(text.substr(i, 2));
    }
    if (parts.size() != 6)
        return false;
    uint64_t result = 0;
    for (const std::string& part : parts)
    {
        uint64_t value = 0;
        if (!ParseNumber(part, 16, 2, 255, value))
            return false;
        result = (result << 8) | value;
    }
    address = result;
    return true;
}

std::string AddressText::FormatIPv4(uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF);
    return text;
}

std::string AddressText::FormatMac(uint64_t address)
{
    char text[18];
    // Only the low 48 bits are printed; any higher bits are ignored.
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", static_cast<unsigned>((address >> 40) & 0xFF),
                  static_cast<unsigned>((address >> 32) & 0xFF), static_cast<unsigned>((address >> 24) & 0xFF),
                  static_cast<unsigned>((address >> 16) & 0xFF), static_cast<unsigned>((address >> 8) & 0xFF),
                  static_cast<unsigned>(address & 0xFF));
    return text;
}

} // namespace detail
} // namespace LyrApi
