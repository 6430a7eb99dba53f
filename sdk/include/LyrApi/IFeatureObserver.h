#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/SharedPointerDefines.h>

namespace LyrApi {

// Told after a feature's value changed: written by anyone in this process, changed as a side
// effect of another write (a selector, a dependent range), or changed by the device itself (an
// event, a value the SDK polls because its polling time is not 0, an auto function going back to
// "Off").
//
// Thread: called on the SDK's notification thread, never inside the SetValue/RunCommand that
// caused the change, one notification at a time and in the order of the changes. The
// implementation may read the feature and any other feature (no lock of the SDK is held). An
// exception it throws goes no further than the SDK, which reports it on standard error and goes on
// with the next notification.
// Guarantee: the feature pointer is never null. After Feature::UnregisterObserver returns, the
// observer is not called again for that feature and no call is still running (unless the
// unregistering call is made from inside the callback itself).
class LYRAPI_EXPORT IFeatureObserver
{
public:
    virtual ~IFeatureObserver() = default;

    virtual void FeatureChanged(const FeaturePtr& feature) = 0;

protected:
    IFeatureObserver() = default;
    IFeatureObserver(const IFeatureObserver&) = delete;
    IFeatureObserver& operator=(const IFeatureObserver&) = delete;
};

} // namespace LyrApi
