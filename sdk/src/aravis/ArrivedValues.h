#pragma once

#include "core/ChunkValue.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace LyrApi {
namespace aravis {

// The last values of a device's features that only frames and events bring: chunk features and
// event data features have none until their chunk or event arrived, and then the last one. The
// delivery and event threads keep values here; feature reads take them, under the device's lock
// or not. A leaf lock of its own: nothing else is locked while it is held.
class ArrivedValues
{
public:
    // The values are named after their features.
    void Keep(const std::vector<detail::ChunkValue>& values);
    bool Find(const std::string& name, detail::ChunkValue& value) const;
    bool Has(const std::string& name) const;
    // The device was closed: what arrives after it opens again is new.
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::unordered_map<std::string, detail::ChunkValue> m_Values;
};

} // namespace aravis
} // namespace LyrApi
