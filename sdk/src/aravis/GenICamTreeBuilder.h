#pragma once

#include "GenICamFeatureLayout.h"

#include "core/AccessContext.h"
#include "core/FeatureSet.h"

#include <memory>
#include <string>

namespace LyrApi {
namespace aravis {

class AravisConnection;
class ArrivedValues;
class GenICamFeatureNode;
class ValueSources;

// Turns the GenICam description of an open device into the SDK's features: every implemented
// feature of the description's layout (GenICamFeatureLayout), in its order, with its category
// path ("/AcquisitionControl"). A feature whose value comes from chunk data or an event reads
// the last value that arrived (ArrivedFeatureNode).
class GenICamTreeBuilder
{
public:
    GenICamTreeBuilder(std::shared_ptr<AravisConnection> connection, std::shared_ptr<detail::AccessContext> context,
                       std::shared_ptr<ArrivedValues> arrived);

    // With the connection open and the context's lock held.
    void Build(detail::FeatureSet& features) const;
    // From a node tree and the text it was parsed from, device or not.
    void Build(ArvGc* genicam, const char* xml, size_t size, detail::FeatureSet& features) const;

private:
    // Null for a node that is no feature after all (not implemented, of no type the SDK has).
    std::shared_ptr<GenICamFeatureNode> Make(ArvGc* genicam, const GenICamFeatureLayout::Placement& entry, ValueSources& sources) const;

    std::shared_ptr<AravisConnection> m_pConnection;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<ArrivedValues> m_pArrived;
};

} // namespace aravis
} // namespace LyrApi
