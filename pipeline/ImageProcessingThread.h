#pragma once

#include "ConsumerQueue.h"
#include "FPSCounter.h"
#include "IntervalGate.h"
#include "MonotonicClock.h"
#include "PipelineStatistics.h"
#include "tFrameInfo.h"

#include <QImage>
#include <QThread>

#include <atomic>

// The conversion thread: turns copied frame records into 32-bit images for display, holds the
// display to a 33 ms grid while the limit is on, measures the display rate, and passes records on
// for full-bit-depth saving. Jobs come from the copy threads; a full job queue drops its oldest.
class ImageProcessingThread : public QThread
{
    Q_OBJECT

public:
    // One queued job: a record that shares its bytes with the copy thread's, and whether it also
    // goes to full-bit-depth saving.
    class FrameData
    {
    public:
        FrameData() = default;
        FrameData(const tFrameInfo& frameInfo, bool bTransformFullBitDepth, double arrivalMs);

        tFrameInfo FrameInfo() const { return m_FrameInfo; }
        bool TransformFullBitDepth() const { return m_TransformFullBitDepth; }
        bool ColorInterpolation() const { return m_FrameInfo.UseColorInterpolation(); }
        QSharedPointer<unsigned char> GetFrameData() const { return m_FrameInfo.DataPtr(); }
        LyrPixelFormatType PixelFormat() const { return m_FrameInfo.PixelFormat(); }
        unsigned int Width() const { return m_FrameInfo.Width(); }
        unsigned int Height() const { return m_FrameInfo.Height(); }
        double ArrivalMs() const { return m_ArrivalMs; }

    private:
        tFrameInfo m_FrameInfo;
        bool m_TransformFullBitDepth = false;
        double m_ArrivalMs = 0.0;
    };

    // nMaximumQueueSize bounds the job queue. The thread is not started.
    explicit ImageProcessingThread(unsigned long nMaximumQueueSize,
                                   MonotonicClock::TimeSource timeSource = MonotonicClock::TimeSource());
    // Stops and joins the thread.
    ~ImageProcessingThread() override;

    // Jobs dropped by a full queue and frames held back by the rate limit are counted there. Set
    // before the thread starts; the statistics outlive the thread.
    void setStatistics(PipelineStatistics* statistics);
    // Called on the copy threads. arrivalMs goes along to the display.
    void setThreadFrame(const tFrameInfo& frameInfo, bool bTransformFullBitDepth, double arrivalMs = 0.0);
    // Called on the GUI thread.
    void LimitFrameRate(bool bLimit);
    // The display rate; its rate and valid flag may be read from any thread.
    const FPSCounter& getFPSCounter() const;

    // Called on the GUI thread. StopProcessing joins the thread; a job under way is finished but
    // not sent for display. The next start begins a fresh 33 ms grid.
    void StartProcessing();
    void StopProcessing();

signals:
    // Emitted on this thread. A failed conversion sends a null image with the error text as format.
    void frameReadyFromThread(QImage image, const QString& sFormat, const QString& sHeight, const QString& sWidth,
                              double arrivalMs);
    void frameReadyFromThreadFullBitDepth(tFrameInfo mFullImageInfo);

protected:
    void run() override;

private:
    void convertForDisplay(const FrameData& job);

    ConsumerQueue<FrameData> m_JobQueue;
    std::atomic<bool> m_Stopped{false};
    std::atomic<bool> m_LimitFrameRate{false};
    unsigned long long m_FramesAccepted = 0;
    FPSCounter m_DisplayRate;
    MonotonicClock m_Clock;
    IntervalGate m_DisplayGrid;
    PipelineStatistics* m_pStatistics = nullptr;
};
