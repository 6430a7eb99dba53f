#pragma once

#include "AccessContext.h"

#include <LyrApi/SharedPointerDefines.h>

#include <map>
#include <memory>
#include <string>

namespace LyrApi {
namespace detail {

// The features of one module in the device's order, looked up by name. Built once by a driver,
// then only read, so lookups need no lock.
class FeatureSet : public std::enable_shared_from_this<FeatureSet>
{
public:
    explicit FeatureSet(std::shared_ptr<AccessContext> context);

    // Wraps the node into the feature object handed out to callers.
    FeaturePtr Add(const std::shared_ptr<FeatureNode>& node);

    LyrErrorType Find(const char* name, FeaturePtr& feature) const;
    LyrErrorType All(FeaturePtrVector& features) const;
    // Without access checks, for the SDK's own use; null when there is no such feature.
    FeaturePtr Get(const std::string& name) const;
    std::shared_ptr<FeatureNode> Node(const std::string& name) const;
    const FeaturePtrVector& Features() const { return m_Features; }
    const std::shared_ptr<AccessContext>& Context() const { return m_pContext; }

private:
    std::shared_ptr<AccessContext> m_pContext;
    FeaturePtrVector m_Features;
    std::map<std::string, FeaturePtr> m_ByName;
};

} // namespace detail
} // namespace LyrApi
