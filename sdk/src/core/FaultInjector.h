#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

// Failures that tests ask for: an operation of a named object fails with a chosen code, a number
// of times or always. Costs one atomic load per call while none is set.
class FaultInjector
{
public:
    void Add(std::string objectName, std::string operation, LyrErrorType code, int32_t times);
    void Clear();
    bool Active() const { return m_Active.load(std::memory_order_relaxed); }

    // The code to fail with when a fault matches "operation" and one of the object's names.
    LyrErrorType Check(const char* operation, const std::string& objectName,
                       const std::string& otherName = std::string());

private:
    struct Fault
    {
        std::string objectName;
        std::string operation;
        LyrErrorType code;
        int32_t remaining; // negative: always
    };

    std::atomic<bool> m_Active{false};
    std::mutex m_Mutex;
    std::vector<Fault> m_Faults;
};

} // namespace detail
} // namespace LyrApi
