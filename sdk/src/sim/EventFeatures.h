#pragma once

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// /EventControl: EventSelector, EventNotification and per event "Event<Name>" with its data.
class EventFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
