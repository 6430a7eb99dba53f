/*
 * Gives access to a module's features, by name or as a list, by delegating to the shared
 * FeatureSet. While a SystemCore is running, each call first asks its fault checker about the
 * operation name and the owner id. When that check returns an error, the call returns it without
 * doing the lookup.
 */
#include <LyrApi/FeatureContainer.h>

#include "FeatureSet.h"
#include "SystemCore.h"

#include <utility>

namespace LyrApi {

FeatureContainer::FeatureContainer(std::shared_ptr<detail::FeatureSet> features)
    : m_pFeatures(std::move(features))
{
}

FeatureContainer::~FeatureContainer() = default;

LyrErrorType FeatureContainer::GetFeatureByName(const char* name, FeaturePtr& feature)
{
    // With no running core the lookup goes straight to the set.
    if (detail::SystemCore* core = detail::SystemCore::Running())
    {
        if (const LyrErrorType error = core->Faults().Check("GetFeatureByName", m_pFeatures->Context()->OwnerId()))
            return error;
    }
    return m_pFeatures->Find(name, feature);
}

LyrErrorType FeatureContainer::GetFeatures(FeaturePtrVector& features)
{
    if (detail::SystemCore* core = detail::SystemCore::Running())
    {
        if (const LyrErrorType error = core->Faults().Check("GetFeatures", m_pFeatures->Context()->OwnerId()))
            return error;
    }
    return m_pFeatures->All(features);
}

} // namespace LyrApi
