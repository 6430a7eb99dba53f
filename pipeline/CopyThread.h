#pragma once

#include "ConsumerQueue.h"
#include "tFrameInfo.h"

#include <QThread>

#include <atomic>

// Takes frames from the observer's frame queue, has them copied through setFrame (a direct
// connection, so the copy runs on this thread), and hands the SDK buffer back to the camera.
class CopyThread : public QThread
{
    Q_OBJECT

public:
    // The queue must outlive the thread. The thread is not started.
    CopyThread(ConsumerQueue<LyrApi::FramePtr>& queue, LyrApi::CameraPtr camera);
    // Stops and joins the thread.
    ~CopyThread() override;

    void StartProcessing();
    // Stops the queue, which wakes every thread waiting on it, and joins this thread. A frame
    // still in the queue stays with the SDK.
    void StopProcessing();

signals:
    bool setFrame(const LyrApi::FramePtr& frame);

protected:
    void run() override;

private:
    ConsumerQueue<LyrApi::FramePtr>& m_FrameQueue;
    LyrApi::CameraPtr m_pCamera;
    std::atomic<bool> m_Stopped{true};
};
