/*
 * Maps event IDs to what the description says about them and turns an arrived event into named
 * values. Define replaces the whole table. Decode looks the event up by ID and reads each data
 * feature from the event bytes at its register's place.
 */
#include "EventDecoder.h"

namespace LyrApi {
namespace aravis {

using detail::ChunkValue;

void EventDecoder::Define(const std::vector<EventPortFinder::Event>& events)
{
    m_Events.clear();
    for (const EventPortFinder::Event& event : events)
        m_Events[event.id] = event;
}

bool EventDecoder::Decode(const GvcpEventMessage::Event& event, std::vector<std::string>& raised, std::vector<ChunkValue>& values) const
{
    const auto known = m_Events.find(event.id);
    if (known == m_Events.end())
        return false;
    raised.clear();
    values.clear();
    if (!known->second.eventFeature.empty())
        raised.push_back(known->second.eventFeature);
    for (const EventPortFinder::DataFeature& data : known->second.data)
    {
        ChunkValue value;
        value.name = data.name;
        value.type = data.type;
        bool read = false;
        switch (data.type)
        {
        case ChunkValue::Type::Float: read = data.where.ReadFloat(event.bytes, value.real); break;
        case ChunkValue::Type::String: read = data.where.ReadString(event.bytes, value.text); break;
        case ChunkValue::Type::Boolean:
            read = data.where.ReadInt(event.bytes, value.integer);
            // Booleans are normalized to 0 or 1, so a raw 4 becomes 1.
            value.integer = value.integer != 0 ? 1 : 0;
            break;
        default: read = data.where.ReadInt(event.bytes, value.integer); break;
        }
        // A data feature that cannot be read is neither kept as a value nor raised, while the
        // others still are.
        if (!read)
            continue;
        values.push_back(value);
        raised.push_back(data.name);
    }
    return true;
}

} // namespace aravis
} // namespace LyrApi
