/*
 * Keeps one module's features both in the order they were added and indexed by name. Add wraps
 * each node in its public Feature, points the node back at that feature and at this set, then
 * records the feature in the vector and the map. Find and All pass the context's read check before
 * answering, while Get and Node skip it. Add needs this set to be owned by a shared_ptr, or the
 * owner it hands the node is empty.
 */
#include "FeatureSet.h"

#include "ApiAccess.h"
#include "FeatureNode.h"

#include <LyrApi/Feature.h>

#include <utility>

namespace LyrApi {
namespace detail {

FeatureSet::FeatureSet(std::shared_ptr<AccessContext> context)
    : m_pContext(std::move(context))
{
}

FeaturePtr FeatureSet::Add(const std::shared_ptr<FeatureNode>& node)
{
    auto feature = ApiAccess::Create<Feature>(node);
    node->SetFeature(feature);
    node->SetOwner(weak_from_this());
    m_Features.push_back(feature);
    // emplace keeps the first entry for a name, so on a duplicate the later feature still joins
    // m_Features, but Find and Get return the earlier one.
    m_ByName.emplace(node->Info().name, feature);
    return feature;
}

LyrErrorType FeatureSet::Find(const char* name, FeaturePtr& feature) const
{
    // A null name is rejected before the read check runs.
    if (name == nullptr)
        return LyrErrorBadParameter;
    if (const LyrErrorType error = m_pContext->CheckRead())
        return error;
    const auto it = m_ByName.find(name);
    if (it == m_ByName.end())
        return LyrErrorNotFound;
    feature = it->second;
    return LyrErrorSuccess;
}

LyrErrorType FeatureSet::All(FeaturePtrVector& features) const
{
    if (const LyrErrorType error = m_pContext->CheckRead())
        return error;
    // The whole vector is copied, so the caller's list does not change as more features are added.
    features = m_Features;
    return LyrErrorSuccess;
}

FeaturePtr FeatureSet::Get(const std::string& name) const
{
    const auto it = m_ByName.find(name);
    return it == m_ByName.end() ? FeaturePtr() : it->second;
}

std::shared_ptr<FeatureNode> FeatureSet::Node(const std::string& name) const
{
    const FeaturePtr feature = Get(name);
    // Goes through Get, so Node also skips the read check and yields null for an unknown name.
    return feature ? ApiAccess::Node(*feature) : nullptr;
}

} // namespace detail
} // namespace LyrApi
