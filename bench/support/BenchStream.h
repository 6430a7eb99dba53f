#pragma once

#include <LyrApi/LyrApi.h>

#include <string>

// A camera streaming into an observer the way the viewer does, for benchmarks that measure what
// happens behind the observer.
namespace BenchStream
{
// A camera of our own with the sensor size under test, added beside the scene's cameras on the
// interface of the scene's first USB3 Vision camera. sPixelFormats is a JSON list of names.
LyrApi::CameraPtr addCamera(const std::string& sId, const std::string& sModel, unsigned int nWidth,
                            unsigned int nHeight, const std::string& sPixelFormats);

template <typename T>
bool setFeature(const LyrApi::CameraPtr& camera, const char* sName, T value)
{
    LyrApi::FeaturePtr feature;
    return camera->GetFeatureByName(sName, feature) == LyrErrorSuccess && feature->SetValue(value) == LyrErrorSuccess;
}

bool runCommand(const LyrApi::CameraPtr& camera, const char* sName);

// Announces and queues nBufferCount frames of the payload size and starts the stream; takes the
// stream down again when it goes.
class Acquisition
{
public:
    Acquisition(const LyrApi::CameraPtr& camera, const LyrApi::IFrameObserverPtr& observer, int nBufferCount);
    ~Acquisition();

    Acquisition(const Acquisition&) = delete;
    Acquisition& operator=(const Acquisition&) = delete;

    // Empty when the stream runs.
    const std::string& failedStep() const { return m_sFailedStep; }

private:
    LyrApi::CameraPtr m_pCamera;
    LyrApi::FramePtrVector m_Frames;
    std::string m_sFailedStep;
};
} // namespace BenchStream
