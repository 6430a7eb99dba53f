/*
 * Holds per-name latencies and a set of silent device IDs, both under m_Mutex, to slow down or
 * time out device operations. Each setter rewrites its table and recomputes m_Active, which lets
 * Wait and Answering return at once when nothing is configured. Wait sleeps for the longest
 * matching latency. If any of the names is silent, it sleeps for DeviceTimeout instead and reports
 * a timeout.
 */
#include "DeviceDelays.h"

#include "AccessContext.h"
#include "FeatureNode.h"
#include "SystemCore.h"

#include <algorithm>
#include <thread>

namespace LyrApi {
namespace detail {

constexpr std::chrono::milliseconds DeviceDelays::DeviceTimeout;

void DeviceDelays::SetLatency(const std::string& objectName, const std::string& operation, uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces any entry for the same object and operation, so a later call overrides an earlier
    // one; zero milliseconds only removes it.
    m_Latencies.erase(std::remove_if(m_Latencies.begin(), m_Latencies.end(),
                                     [&](const Latency& entry) {
                                         return entry.objectName == objectName && entry.operation == operation;
                                     }),
                      m_Latencies.end());
    if (milliseconds > 0)
        m_Latencies.push_back({objectName, operation, std::chrono::milliseconds(milliseconds)});
    UpdateActive();
}

void DeviceDelays::SetAnswering(const std::string& deviceId, bool answering)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (answering)
        m_Silent.erase(deviceId);
    else
        m_Silent.insert(deviceId);
    UpdateActive();
}

bool DeviceDelays::Answering(const std::string& deviceId) const
{
    // With nothing configured, every device counts as answering.
    if (!Active())
        return true;
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Silent.count(deviceId) == 0;
}

void DeviceDelays::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Latencies.clear();
    m_Silent.clear();
    UpdateActive();
}

void DeviceDelays::UpdateActive()
{
    m_Active = !m_Latencies.empty() || !m_Silent.empty();
}

LyrErrorType DeviceDelays::Wait(const char* operation, const std::vector<const std::string*>& names) const
{
    if (!Active())
        return LyrErrorSuccess;
    std::chrono::milliseconds delay{0};
    bool silent = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string* name : names)
        {
            // Empty names match nothing, so a camera without an extended ID is looked up by its ID
            // alone.
            if (name->empty())
                continue;
            silent = silent || m_Silent.count(*name) != 0;
            for (const Latency& entry : m_Latencies)
            {
                // An entry with an empty operation applies to every operation; if latencies of 50
                // and 200 ms both match, the wait is 200 ms.
                if (entry.objectName == *name && (entry.operation.empty() || entry.operation == operation))
                    delay = std::max(delay, entry.delay);
            }
        }
    }
    // The caller may be the last user of the running SDK: nothing of this object is touched
    // after the lock is released.
    if (silent)
    {
        std::this_thread::sleep_for(DeviceTimeout);
        return LyrErrorTimeout;
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    return LyrErrorSuccess;
}

LyrErrorType DeviceDelays::WaitFor(const FeatureNode& node, const char* operation)
{
    SystemCore* core = SystemCore::Running();
    if (core == nullptr || !core->Delays().Active())
        return LyrErrorSuccess;
    const std::string& name = node.Info().name;
    const std::string& owner = node.Context()->OwnerId();
    // For feature Gain owned by cam1, the names tried are Gain, cam1/Gain and cam1.
    const std::string qualified = owner + "/" + name;
    return core->Delays().Wait(operation, {&name, &qualified, &owner});
}

} // namespace detail
} // namespace LyrApi
