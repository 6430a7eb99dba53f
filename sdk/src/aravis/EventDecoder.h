#pragma once

#include "EventPortFinder.h"
#include "GvcpEventMessage.h"

#include "core/ChunkValue.h"

#include <map>
#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// Turns an event a device sent into the values of its data features and the features its
// arrival raises, as the description's event ports say. Defined once the description is known
// and before any event arrives; unchanged afterwards, so the message channel's thread uses it
// without a lock.
class EventDecoder
{
public:
    void Define(const std::vector<EventPortFinder::Event>& events);

    // The features the event raises, its event feature first, and the values of its data
    // features (one that the event is too short for is left out). False for an event the
    // description does not name.
    bool Decode(const GvcpEventMessage::Event& event, std::vector<std::string>& raised, std::vector<detail::ChunkValue>& values) const;

private:
    std::map<uint16_t, EventPortFinder::Event> m_Events;
};

} // namespace aravis
} // namespace LyrApi
