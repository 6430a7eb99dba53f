/*
 * Registers /EventControl: a selector with an On/Off notification per event. Then, for each event
 * name, it adds a data category holding a constant identifier and three volatile values stored
 * under keys such as "EventExposureEndTimestamp".
 */
#include "EventFeatures.h"

#include "FeatureVocabulary.h"
#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;

using V = FeatureVocabulary;

namespace {

// Identifiers follow the order of EventNames: AcquisitionStart gets 40000 and ExposureEnd, the
// fifth entry, gets 40004.
constexpr int64_t kFirstEventId = 40000;

} // namespace

void EventFeatures::Add(ModuleFeatureBuilder& builder, SimDevice&)
{
    const auto& events = V::EventNames();
    builder.SetCategory("/EventControl");
    builder.EnumValue(builder.Info("EventSelector", "Event that EventNotification switches."),
                      ModuleFeatureBuilder::Fixed("EventSelector"), events)
        ->SetSelectedNames({"EventNotification"});
    builder.EnumValue(builder.Info("EventNotification", "Whether the device sends the selected event."),
                      builder.Selected("EventSelector", events, "EventNotification"), V::OffOn());

    for (size_t i = 0; i < events.size(); ++i)
    {
        const std::string name = "Event" + events[i];
        builder.SetCategory("/EventControl/" + name + "Data");
        const int64_t id = kFirstEventId + static_cast<int64_t>(i);
        auto info = builder.Info(name, "Identifier of the " + events[i] + " event; reported each time the event occurs.",
                                 LyrFeatureVisibilityExpert);
        // All three lambdas return the same id, so reads give this event's identifier and nothing
        // else.
        builder.Integer(info, {[id] { return id; }, {}, [id] { return id; }, [id] { return id; }, {}});
        for (const char* suffix : {"Timestamp", "FrameID", "Counter"})
        {
            auto dataInfo = builder.Info(name + suffix, std::string(suffix) + " of the last " + events[i] + " event.",
                                         LyrFeatureVisibilityExpert);
            dataInfo.isVolatile = true;
            // The Fixed key equals the feature name, so event data is stored under names like
            // "EventFrameTriggerFrameID".
            builder.IntValue(dataInfo, ModuleFeatureBuilder::Fixed(name + suffix), 0, INT64_MAX, 1, false);
        }
    }
}

} // namespace sim
} // namespace LyrApi
