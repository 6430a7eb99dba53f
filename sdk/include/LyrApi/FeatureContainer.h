#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <memory>

namespace LyrApi {

// A set of features: every module (transport layer, interface, local device, camera, stream) and
// a frame's chunk data. Thread-safe.
class LYRAPI_EXPORT FeatureContainer
{
public:
    virtual ~FeatureContainer();
    FeatureContainer(const FeatureContainer&) = delete;
    FeatureContainer& operator=(const FeatureContainer&) = delete;

    // LyrErrorNotFound when the container has no feature of that name; LyrErrorBadParameter for a
    // null name; LyrErrorDeviceNotOpen for a closed camera's features.
    LyrErrorType GetFeatureByName(const char* name, FeaturePtr& feature);
    // All features in the device's order (categories in SFNC order).
    LyrErrorType GetFeatures(FeaturePtrVector& features);

protected:
    // Only the SDK's own modules derive from it.
    LYRAPI_INTERNAL explicit FeatureContainer(std::shared_ptr<detail::FeatureSet> features);

private:
    std::shared_ptr<detail::FeatureSet> m_pFeatures;
};

} // namespace LyrApi
