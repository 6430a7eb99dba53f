#pragma once

#include <LyrApi/LyrApi.h>

#include <mutex>

class FrameObserver;

// What the SDK's frames hold in place of the FrameObserver. The SDK keeps this object as long as
// any of its frames lives and may let it go on one of its own threads; a QObject must not die
// there, so the FrameObserver stays with its owner on the GUI thread and detaches itself from
// here as it goes. Frames delivered after that are left with the SDK.
class FrameObserverAdapter final : public LyrApi::IFrameObserver
{
public:
    FrameObserverAdapter(LyrApi::CameraPtr camera, FrameObserver& target);

    // The SDK's delivery thread.
    void FrameReceived(const LyrApi::FramePtr frame) override;

    // Returns once no delivery reaches the target any more, a running one included.
    void detach();

private:
    std::mutex m_Mutex;
    FrameObserver* m_pTarget;
};
