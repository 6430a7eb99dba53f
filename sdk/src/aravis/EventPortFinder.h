#pragma once

#include "EventRegister.h"

#include "core/ChunkValue.h"

#include <arv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// Finds the events of a GenICam description among the features offered: the data features
// whose value is a register on a port with an EventID (directly, or through the pValue of an
// Integer or Float node), and the event features themselves, the Integer nodes named
// "Event..." whose value is an event's identifier. The camera library reads no event port, so
// the driver reads those registers out of the events it receives.
class EventPortFinder
{
public:
    struct DataFeature
    {
        std::string name;
        // Integer, Float, Boolean or String, as the feature reads.
        detail::ChunkValue::Type type = detail::ChunkValue::Type::Integer;
        EventRegister where;
    };

    struct Event
    {
        uint16_t id = 0;
        // Empty when no feature names the event.
        std::string eventFeature;
        std::vector<DataFeature> data;
    };

    // With the device open and its lock held: an event feature's value may come from the device.
    // "features" are the names of the features offered; in ascending order of identifier.
    static std::vector<Event> Find(ArvGc* genicam, const std::vector<std::string>& features);
    // The identifier of a port's EventID (hexadecimal text); false for a port without one.
    static bool EventIdOf(ArvGcNode* port, uint16_t& id);
};

} // namespace aravis
} // namespace LyrApi
