#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

class FeatureNode;

// Device latency that tests ask for: the operations of a named object take longer, and a device
// can stop answering. Costs one atomic load per call while none is set. Wait sleeps, so callers
// hold no lock that another thread needs while they call it.
class DeviceDelays
{
public:
    // How long an operation waits for a device that does not answer before it gives up, as a
    // GigE Vision control channel does.
    static constexpr std::chrono::milliseconds DeviceTimeout{500};

    // An empty operation means every operation; zero milliseconds removes the entry.
    void SetLatency(const std::string& objectName, const std::string& operation, uint32_t milliseconds);
    void SetAnswering(const std::string& deviceId, bool answering);
    bool Answering(const std::string& deviceId) const;
    void Clear();
    bool Active() const { return m_Active.load(std::memory_order_relaxed); }

    // Sleeps as long as "operation" takes for the longest matching entry of any of the names;
    // LyrErrorTimeout after DeviceTimeout when one of the names is a device that does not answer.
    LyrErrorType Wait(const char* operation, const std::vector<const std::string*>& names) const;

    // The device operation "operation" of a feature, named by its own name, its module's ID +
    // "/" + its name, or its module's (device's) ID. Success when the SDK is not running.
    static LyrErrorType WaitFor(const FeatureNode& node, const char* operation);

private:
    struct Latency
    {
        std::string objectName;
        std::string operation;
        std::chrono::milliseconds delay;
    };

    void UpdateActive();

    std::atomic<bool> m_Active{false};
    mutable std::mutex m_Mutex;
    std::vector<Latency> m_Latencies;
    std::set<std::string> m_Silent;
};

} // namespace detail
} // namespace LyrApi
