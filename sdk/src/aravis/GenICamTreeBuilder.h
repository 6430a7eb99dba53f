#pragma once

#include "core/AccessContext.h"
#include "core/FeatureSet.h"

#include <memory>
#include <string>

namespace LyrApi {
namespace aravis {

class AravisConnection;

// Turns the GenICam description of an open device into the SDK's features: every implemented
// feature of the description's layout (GenICamFeatureLayout), in its order, with its category
// path ("/AcquisitionControl").
class GenICamTreeBuilder
{
public:
    GenICamTreeBuilder(std::shared_ptr<AravisConnection> connection, std::shared_ptr<detail::AccessContext> context);

    // With the connection open and the context's lock held.
    void Build(detail::FeatureSet& features) const;

private:
    std::shared_ptr<AravisConnection> m_pConnection;
    std::shared_ptr<detail::AccessContext> m_pContext;
};

} // namespace aravis
} // namespace LyrApi
