#pragma once

#include <cstdint>
#include <string>

namespace LyrApi {
namespace detail {

// IPv4 and MAC addresses as text. Addresses are numbers in host order: 192.168.0.1 is
// 0xC0A80001, 02:00:5e:10:a3:4b is 0x02005E10A34B.
class AddressText
{
public:
    // Four decimal parts 0..255 separated by ".".
    static bool ParseIPv4(const std::string& text, uint32_t& address);
    // Six hexadecimal parts separated by ":" or "-" (either case), or twelve hex digits.
    static bool ParseMac(const std::string& text, uint64_t& address);
    static std::string FormatIPv4(uint32_t address);
    static std::string FormatMac(uint64_t address);
};

} // namespace detail
} // namespace LyrApi
