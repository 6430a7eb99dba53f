#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

// The values a module keeps itself (a simulated device, a host-side module): named integers (also
// enumeration values and booleans), floats, texts and byte blocks. Not synchronised: used under the owner's access lock.
class ParameterStore
{
public:
    int64_t& Int(const std::string& key) { return m_Ints[key]; }
    double& Float(const std::string& key) { return m_Floats[key]; }
    std::string& Text(const std::string& key) { return m_Texts[key]; }
    std::vector<uint8_t>& Bytes(const std::string& key) { return m_Bytes[key]; }

    // Every value, for keeping them beyond the module's life.
    const std::map<std::string, int64_t>& Ints() const { return m_Ints; }
    const std::map<std::string, double>& Floats() const { return m_Floats; }
    const std::map<std::string, std::string>& Texts() const { return m_Texts; }
    const std::map<std::string, std::vector<uint8_t>>& AllBytes() const { return m_Bytes; }

private:
    std::map<std::string, int64_t> m_Ints;
    std::map<std::string, double> m_Floats;
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, std::vector<uint8_t>> m_Bytes;
};

} // namespace detail
} // namespace LyrApi
