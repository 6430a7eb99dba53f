/*
 * Runs the conversion stage of the frame pipeline on its own thread. Copy threads push frame
 * records into a bounded job queue. run() takes the records one at a time, lets the display grid
 * decide whether each may be shown while the limit is on, converts the accepted ones and emits
 * them with their arrival time. Start and stop are paired GUI-thread calls, and a stop returns
 * only after the thread has finished.
 */
#include "ImageProcessingThread.h"

#include "DisplayImage.h"
#include "ThreadJoin.h"

namespace
{
constexpr double kDisplayGridMs = 33.0;
} // namespace

ImageProcessingThread::FrameData::FrameData(const tFrameInfo& frameInfo, bool bTransformFullBitDepth, double arrivalMs)
    : m_FrameInfo(frameInfo)
    , m_TransformFullBitDepth(bTransformFullBitDepth)
    , m_ArrivalMs(arrivalMs)
{
}

ImageProcessingThread::ImageProcessingThread(unsigned long nMaximumQueueSize, MonotonicClock::TimeSource timeSource)
    : m_JobQueue(nMaximumQueueSize)
    , m_DisplayRate(timeSource)
    , m_Clock(timeSource)
    , m_DisplayGrid(kDisplayGridMs)
{
}

ImageProcessingThread::~ImageProcessingThread()
{
    StopProcessing();
}

void ImageProcessingThread::setStatistics(PipelineStatistics* statistics)
{
    m_pStatistics = statistics;
}

void ImageProcessingThread::setThreadFrame(const tFrameInfo& frameInfo, bool bTransformFullBitDepth, double arrivalMs)
{
    // A true result from Enqueue is counted as a frame dropped at conversion; without statistics
    // it goes uncounted.
    if (m_JobQueue.Enqueue(FrameData(frameInfo, bTransformFullBitDepth, arrivalMs)) && m_pStatistics != nullptr)
    {
        m_pStatistics->droppedAtConversion();
    }
}

void ImageProcessingThread::LimitFrameRate(bool bLimit)
{
    m_LimitFrameRate = bLimit;
}

const FPSCounter& ImageProcessingThread::getFPSCounter() const
{
    return m_DisplayRate;
}

void ImageProcessingThread::StartProcessing()
{
    m_Stopped = false;
    m_JobQueue.StartProcessing();
    start();
}

void ImageProcessingThread::StopProcessing()
{
    // The exchange makes a second stop return at once, so the destructor after an explicit stop
    // does nothing more.
    if (m_Stopped.exchange(true))
    {
        return;
    }
    m_JobQueue.StopProcessing();
    wait();
    ThreadJoin::joined(this);
    // Only now: the grid belongs to the thread while it runs.
    m_DisplayGrid.invalidate();
}

void ImageProcessingThread::run()
{
    const ThreadJoin::WorkDone done(this);
    FrameData job;
    while (!m_Stopped && m_JobQueue.WaitData(job))
    {
        // With the limit on, a frame that falls inside the current grid interval is skipped before
        // any conversion work and counted as held back.
        if (m_LimitFrameRate && !m_DisplayGrid.accept(m_Clock.elapsedMs()))
        {
            if (m_pStatistics != nullptr)
            {
                m_pStatistics->heldBackByLimit();
            }
            continue;
        }
        ++m_FramesAccepted;
        // The display rate is fed the running count of accepted frames, not the frames actually
        // shown.
        m_DisplayRate.count(static_cast<long long>(m_FramesAccepted));
        convertForDisplay(job);
        if (job.TransformFullBitDepth())
        {
            emit frameReadyFromThreadFullBitDepth(job.FrameInfo());
        }
    }
}

void ImageProcessingThread::convertForDisplay(const FrameData& job)
{
    // A record without bytes produces no image and no display signal.
    if (job.GetFrameData().isNull())
    {
        return;
    }
    QString sFormat;
    const QImage image = DisplayImage::fromFrame(job.FrameInfo(), sFormat);
    // A stop that arrived during conversion keeps the finished image from the display.
    if (!m_Stopped)
    {
        emit frameReadyFromThread(image, sFormat, QString::number(job.Height()), QString::number(job.Width()),
                                  job.ArrivalMs());
    }
}
