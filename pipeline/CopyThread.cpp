#include "CopyThread.h"

#include "FrameHandBack.h"
#include "ThreadJoin.h"

CopyThread::CopyThread(ConsumerQueue<LyrApi::FramePtr>& queue, LyrApi::CameraPtr camera)
    : m_FrameQueue(queue)
    , m_pCamera(std::move(camera))
{
}

CopyThread::~CopyThread()
{
    StopProcessing();
}

void CopyThread::StartProcessing()
{
    m_Stopped = false;
    start();
}

void CopyThread::StopProcessing()
{
    m_Stopped = true;
    m_FrameQueue.StopProcessing();
    wait();
    ThreadJoin::joined(this);
}

void CopyThread::run()
{
    const ThreadJoin::WorkDone done(this);
    LyrApi::FramePtr frame;
    while (!m_Stopped && m_FrameQueue.WaitData(frame))
    {
        // A frame taken after the stop stays with the SDK: the buffers are about to be revoked.
        if (m_Stopped)
        {
            return;
        }
        emit setFrame(frame);
        queueFrameBack(m_pCamera, frame);
        frame.reset();
    }
}
