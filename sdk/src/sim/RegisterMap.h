#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace sim {

// The device's register memory: 32-bit registers mapped onto features (a write changes the
// feature, with its checks) and a block of plain user memory. Other addresses are not mapped.
class RegisterMap
{
public:
    struct Register
    {
        uint64_t address;
        std::string feature;
        // Float features are held in the register as value * scale.
        double scale;
    };

    explicit RegisterMap(bool littleEndian)
        : m_LittleEndian(littleEndian)
    {
    }

    void Map(uint64_t address, std::string feature, double scale = 1.0);
    void SetUserMemory(uint64_t address, uint32_t size);

    const Register* Find(uint64_t address) const;
    bool InUserMemory(uint64_t address) const;
    uint64_t UserMemoryOffset(uint64_t address) const { return address - m_UserAddress; }
    uint32_t UserMemorySize() const { return m_UserSize; }

    uint32_t Decode(const uint8_t* bytes) const;
    void Encode(uint32_t value, uint8_t* bytes) const;

private:
    bool m_LittleEndian;
    std::vector<Register> m_Registers;
    uint64_t m_UserAddress = 0;
    uint32_t m_UserSize = 0;
};

} // namespace sim
} // namespace LyrApi
