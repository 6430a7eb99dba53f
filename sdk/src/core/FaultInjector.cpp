/*
 * Keeps injected faults in insertion order under a mutex. Check returns the first match's code and
 * uses up one of its counts, while the atomic flag mirrors whether any fault remains.
 */
#include "FaultInjector.h"

#include <utility>

namespace LyrApi {
namespace detail {

void FaultInjector::Add(std::string objectName, std::string operation, LyrErrorType code, int32_t times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.push_back({std::move(objectName), std::move(operation), code, times});
    m_Active = true;
}

void FaultInjector::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.clear();
    m_Active = false;
}

LyrErrorType FaultInjector::Check(const char* operation, const std::string& objectName, const std::string& otherName)
{
    // The flag is read without the lock, so the usual case of no faults stays cheap.
    if (!Active())
        return LyrErrorSuccess;
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto it = m_Faults.begin(); it != m_Faults.end(); ++it)
    {
        const bool named = it->objectName == objectName || (!otherName.empty() && it->objectName == otherName);
        if (!named || it->operation != operation)
            continue;
        const LyrErrorType code = it->code;
        // A count of 2 fails twice and then the fault is erased; a count of zero or less is never
        // used up.
        if (it->remaining > 0 && --it->remaining == 0)
            m_Faults.erase(it);
        m_Active = !m_Faults.empty();
        return code;
    }
    return LyrErrorSuccess;
}

} // namespace detail
} // namespace LyrApi
