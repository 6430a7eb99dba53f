/*
 * Holds the table of register addresses mapped to feature names, plus one user-memory window, and
 * converts 32-bit values to and from the device's byte order. The byte order is fixed when the
 * object is built. SimDevice looks addresses up here and performs the feature reads and writes
 * itself.
 */
#include "RegisterMap.h"

#include <algorithm>
#include <utility>

namespace LyrApi {
namespace sim {

void RegisterMap::Map(uint64_t address, std::string feature, double scale)
{
    m_Registers.push_back({address, std::move(feature), scale});
}

void RegisterMap::SetUserMemory(uint64_t address, uint32_t size)
{
    m_UserAddress = address;
    m_UserSize = size;
}

const RegisterMap::Register* RegisterMap::Find(uint64_t address) const
{
    // Linear search, so with duplicate addresses the first one mapped wins.
    const auto it = std::find_if(m_Registers.begin(), m_Registers.end(),
                                 [&](const Register& reg) { return reg.address == address; });
    return it == m_Registers.end() ? nullptr : &*it;
}

bool RegisterMap::InUserMemory(uint64_t address) const
{
    // Half-open range: with address 0x1000 and size 16, 0x100C is inside and 0x1010 is not. A size
    // of 0 makes every address fall outside.
    return address >= m_UserAddress && address < m_UserAddress + m_UserSize;
}

uint32_t RegisterMap::Decode(const uint8_t* bytes) const
{
    if (m_LittleEndian)
        return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

void RegisterMap::Encode(uint32_t value, uint8_t* bytes) const
{
    for (int i = 0; i < 4; ++i)
    {
        // Little-endian puts the low byte in bytes[0]; big-endian puts the high byte there. This
        // mirrors Decode, so encoding and then decoding returns the same value.
        const int shift = m_LittleEndian ? 8 * i : 8 * (3 - i);
        bytes[i] = static_cast<uint8_t>(value >> shift);
    }
}

} // namespace sim
} // namespace LyrApi
