#pragma once

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// /EventControl: EventSelector, EventNotification and per event "Event<Name>" with its data.
class EventFeatures
{
public:
    static void Add(SimFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
