#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

// A simulated camera streaming into a frame observer the way the viewer drives it: frames
// announced with the observer registered, queued, capture started and "AcquisitionStart" run.
// A failing step returns false and says which one failed in a warning.
class SimulatedStream
{
public:
    // Opens the first camera of the given model with full access.
    explicit SimulatedStream(const char* sModel);
    ~SimulatedStream();

    const LyrApi::CameraPtr& camera() const { return m_pCamera; }
    const std::string& cameraId() const { return m_CameraId; }
    bool isOpen() const { return m_pCamera != nullptr; }

    // T is one of the types Feature::SetValue takes (int64_t, double, bool, const char*).
    template <typename T>
    bool set(const char* sName, T value)
    {
        LyrApi::FeaturePtr feature;
        return succeeded(m_pCamera->GetFeatureByName(sName, feature), sName) && succeeded(feature->SetValue(value), sName);
    }

    bool start(const LyrApi::IFrameObserverPtr& observer, int nFrameCount);
    // Stops and revokes the frames; the caller has stopped its observer first.
    void stop();
    const LyrApi::FramePtrVector& frames() const { return m_Frames; }
    int64_t payloadSize() const { return m_PayloadSize; }

private:
    static bool succeeded(LyrErrorType result, const char* sStep);
    bool runCommand(const char* sName);

    LyrApi::CameraPtr m_pCamera;
    std::string m_CameraId;
    LyrApi::FramePtrVector m_Frames;
    int64_t m_PayloadSize = 0;
    bool m_Capturing = false;
};
