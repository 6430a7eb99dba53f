#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// Where the value of one event data feature lies in the bytes of an event and how it is coded,
// as the register node behind the feature describes it. Decoding is pure: the bytes are what
// the message channel received.
struct EventRegister
{
    enum class Kind
    {
        Integer,
        MaskedInteger,
        Float,
        String
    };

    Kind kind = Kind::Integer;
    uint64_t address = 0;
    uint64_t length = 0;
    bool bigEndian = false;
    bool isSigned = false;
    // Bit positions of a masked register in the description's own numbering: for big-endian
    // registers bit 0 is the most significant bit of the whole register.
    uint32_t lsb = 0;
    uint32_t msb = 0;

    // False when the event is too short for the register or the register cannot hold the type.
    bool ReadInt(const std::vector<uint8_t>& event, int64_t& value) const;
    bool ReadFloat(const std::vector<uint8_t>& event, double& value) const;
    bool ReadString(const std::vector<uint8_t>& event, std::string& value) const;

private:
    bool Bytes(const std::vector<uint8_t>& event, uint64_t maximum, std::vector<uint8_t>& bytes) const;
};

} // namespace aravis
} // namespace LyrApi
