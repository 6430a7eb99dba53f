#pragma once

#include "ArrivedValues.h"
#include "GenICamFeatureNode.h"

#include <memory>

namespace LyrApi {
namespace aravis {

// A feature of a real device whose value the device does not hold: it is read from chunk data
// or from an event. It is not readable until a frame or an event brought its value, then it
// holds the last one; it is never written. Everything else about it (entries, range) comes from
// the description.
class ArrivedFeatureNode : public GenICamFeatureNode
{
public:
    ArrivedFeatureNode(detail::FeatureInfo info, std::shared_ptr<detail::AccessContext> context,
                       std::shared_ptr<AravisConnection> connection, std::shared_ptr<ArrivedValues> values);

protected:
    LyrErrorType ReadInt(int64_t& value) const override;
    LyrErrorType ReadFloat(double& value) const override;
    LyrErrorType ReadBool(bool& value) const override;
    LyrErrorType ReadString(std::string& value) const override;

private:
    // LyrErrorNotAvailable when nothing arrived yet.
    LyrErrorType Arrived(detail::ChunkValue& value) const;

    std::shared_ptr<ArrivedValues> m_pValues;
};

} // namespace aravis
} // namespace LyrApi
