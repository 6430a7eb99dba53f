/*
 * Reads a camera's current timestamp by running its latch command and then reading the latched
 * value, together with the clock's ticks per second. OpenedForLatch wraps the whole read, so the
 * camera is opened only when needed and closed again on return or on throw. Every failure throws
 * std::runtime_error with an SDK code text or a feature message.
 */
#include "ReferenceTimestamp.h"

#include "ActionFeatureLookup.h"
#include "Helper.h"

#include <stdexcept>

namespace ReferenceTimestamp
{
namespace
{
constexpr qint64 NS_PER_SEC = 1000000000;

std::string codeText(LyrErrorType error)
{
    return Helper::mapReturnCodeToString(error).toStdString();
}

// Closes the camera on every way out, but only when the latch opened it: a camera the user has
// open in a viewer stays open.
class OpenedForLatch
{
public:
    explicit OpenedForLatch(const LyrApi::CameraPtr& camera)
        : m_Camera(camera)
    {
        const LyrErrorType error = camera->Open(LyrApi::LyrAccessModeFull);
        // LyrErrorAlready counts as success and leaves m_bOpened false, so the camera stays open
        // for its other user; a throw here leaves nothing to close, since the destructor does not
        // run for an unfinished object.
        if (error != LyrErrorSuccess && error != LyrErrorAlready)
        {
            throw std::runtime_error("Could not open the reference camera " + codeText(error));
        }
        m_bOpened = error == LyrErrorSuccess;
    }
    ~OpenedForLatch()
    {
        if (m_bOpened)
        {
            m_Camera->Close();
        }
    }
    OpenedForLatch(const OpenedForLatch&) = delete;
    OpenedForLatch& operator=(const OpenedForLatch&) = delete;

private:
    LyrApi::CameraPtr m_Camera;
    bool m_bOpened = false;
};

qint64 tickFrequency(const LyrApi::CameraPtr& camera, const FoundFeatureDto& latch)
{
    // Only the latch found as GevTimestampControlLatch reads a tick frequency; any other latch is
    // taken to count nanoseconds, 1000000000 ticks per second.
    if (latch.name != "GevTimestampControlLatch")
    {
        return NS_PER_SEC;
    }
    LyrApi::FeaturePtr frequency;
    if (camera->GetFeatureByName("GevTimestampTickFrequency", frequency) != LyrErrorSuccess)
    {
        throw std::runtime_error(GetFeatureErrorMessage("GevTimestampTickFrequency", "Feature not found"));
    }
    int64_t nFrequency = 0;
    if (frequency->GetValue(nFrequency) != LyrErrorSuccess)
    {
        throw std::runtime_error(GetFeatureErrorMessage("GevTimestampTickFrequency", "Can't get feature value"));
    }
    return nFrequency;
}
} // namespace

Latched Latch(const LyrApi::CameraPtr& camera)
{
    const OpenedForLatch open(camera);
    const FoundFeatureDto latch = GetFeatureOrAlternative(camera, "TimestampLatch", "GevTimestampControlLatch");
    if (!latch.feature)
    {
        throw std::runtime_error(GetFeatureErrorMessage("TimestampLatch", "GevTimestampControlLatch", "Feature not found"));
    }
    const FoundFeatureDto value = GetFeatureOrAlternative(camera, "TimestampLatchValue", "GevTimestampValue");
    if (!value.feature)
    {
        throw std::runtime_error(GetFeatureErrorMessage("TimestampLatchValue", "GevTimestampValue", "Feature not found"));
    }
    Latched latched;
    // The frequency is read before the latch command runs, so a missing frequency feature throws
    // without anything being latched.
    latched.nTicksPerSecond = tickFrequency(camera, latch);
    const LyrErrorType error = latch.feature->RunCommand();
    if (error != LyrErrorSuccess)
    {
        throw std::runtime_error("Could not run feature command '" + latch.name + "' " + codeText(error));
    }
    int64_t nTimestamp = 0;
    if (value.feature->GetValue(nTimestamp) != LyrErrorSuccess)
    {
        throw std::runtime_error(GetFeatureErrorMessage(value.name, "Can't get feature value"));
    }
    // open is destroyed after this return, so a camera opened here is closed only once the value
    // has been read.
    latched.nTimestamp = nTimestamp;
    return latched;
}
} // namespace ReferenceTimestamp
