/*
 * Serves reads of a feature whose value comes only from frames or events. The node shares an
 * ArrivedValues store with whatever fills it, and it becomes readable once a value under its name
 * is kept there. Each typed read fetches the kept ChunkValue through Arrived and then checks its
 * type. A missing value gives LyrErrorNotAvailable, and a value of another type gives
 * LyrErrorWrongType.
 */
#include "ArrivedFeatureNode.h"

#include <utility>

namespace LyrApi {
namespace aravis {

using detail::ChunkValue;

ArrivedFeatureNode::ArrivedFeatureNode(detail::FeatureInfo info, std::shared_ptr<detail::AccessContext> context,
                                       std::shared_ptr<AravisConnection> connection, std::shared_ptr<ArrivedValues> values)
    : GenICamFeatureNode(std::move(info), std::move(context), std::move(connection), false)
    , m_pValues(std::move(values))
{
    // Readability is checked against the shared store on each query, so it changes as soon as a
    // value arrives or the store is cleared.
    SetReadableWhen([this] { return m_pValues->Has(Info().name); });
    SetWritableWhen([] { return false; });
}

LyrErrorType ArrivedFeatureNode::Arrived(ChunkValue& value) const
{
    return m_pValues->Find(Info().name, value) ? LyrErrorSuccess : LyrErrorNotAvailable;
}

LyrErrorType ArrivedFeatureNode::ReadInt(int64_t& value) const
{
    ChunkValue arrived;
    if (const LyrErrorType error = Arrived(arrived))
        return error;
    // Integer, boolean and enumeration values all keep their number in the integer field, so only
    // float and string values are refused here.
    if (arrived.type == ChunkValue::Type::Float || arrived.type == ChunkValue::Type::String)
        return LyrErrorWrongType;
    value = arrived.integer;
    return LyrErrorSuccess;
}

LyrErrorType ArrivedFeatureNode::ReadFloat(double& value) const
{
    ChunkValue arrived;
    if (const LyrErrorType error = Arrived(arrived))
        return error;
    if (arrived.type != ChunkValue::Type::Float)
        return LyrErrorWrongType;
    value = arrived.real;
    return LyrErrorSuccess;
}

LyrErrorType ArrivedFeatureNode::ReadBool(bool& value) const
{
    ChunkValue arrived;
    if (const LyrErrorType error = Arrived(arrived))
        return error;
    if (arrived.type != ChunkValue::Type::Boolean)
        return LyrErrorWrongType;
    value = arrived.integer != 0;
    return LyrErrorSuccess;
}

LyrErrorType ArrivedFeatureNode::ReadString(std::string& value) const
{
    ChunkValue arrived;
    if (const LyrErrorType error = Arrived(arrived))
        return error;
    if (arrived.type != ChunkValue::Type::String && arrived.type != ChunkValue::Type::Enumeration)
        return LyrErrorWrongType;
    value = arrived.text;
    return LyrErrorSuccess;
}

} // namespace aravis
} // namespace LyrApi
