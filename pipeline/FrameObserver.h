#pragma once

#include "ConsumerQueue.h"
#include "FPSCounter.h"
#include "ImageInfo.h"
#include "MonotonicClock.h"
#include "PipelineStatistics.h"
#include "tFrameInfo.h"

#include <LyrApi/LyrApi.h>

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CopyThread;
class FrameSink;
class FrameObserverAdapter;
class HistogramThread;
class ImageProcessingThread;
class RawFrameWriter;

// Receives the frames of one open camera and runs the pipeline behind it: two copy threads, the
// conversion thread and the histogram thread. It never holds an SDK buffer longer than one copy
// and never blocks the SDK's delivery thread on a consumer.
//
// Lives on the GUI thread and is owned and destroyed there; the SDK's frames hold only
// sdkObserver(). Everything is called on the GUI thread except FrameReceived (the SDK's delivery
// thread), setFrame (a copy thread) and getFrameFromThread (the conversion thread). Signals from
// those threads reach the viewer queued.
class FrameObserver : public QObject
{
    Q_OBJECT

public:
    // No thread is started. timeSource drives the rate meters and frame grids (the steady clock
    // when empty).
    explicit FrameObserver(LyrApi::CameraPtr camera,
                           MonotonicClock::TimeSource timeSource = MonotonicClock::TimeSource());
    // Waits for a delivery under way, takes no further one, and joins the worker threads.
    ~FrameObserver() override;

    // What to register with the camera's frames. It outlives this object as long as the SDK
    // wishes, and hands nothing on once this object is gone.
    LyrApi::IFrameObserverPtr sdkObserver() const;

    // The SDK's delivery thread, through sdkObserver().
    virtual void FrameReceived(const LyrApi::FramePtr& frame);

    // Starting may be called repeatedly. Stopping joins the copy and conversion threads; after it
    // no frame is taken or handed on until the next Starting.
    void Starting();
    void Stopping();

    // With true the frame counter restarts at 0; the rate text always restarts.
    void resetFrameCounter(bool bResetCounter);
    // 0 shows every frame; any other value holds the display to about 30 frames per second.
    void setDisplayInterval(unsigned int nInterval);
    void enableHistogram(bool bEnable);
    void setColorInterpolation(bool bUseColorInterpolation);
    bool getColorInterpolation() const;
    void enableFullBitDepthTransfer(bool bEnable);
    void setEmitFrame(bool bEmit);
    // The next nCount records are written to sDirectory/sBaseName<n>.bin, n counting from 1, by a
    // thread of their own; rawFileSaved counts the files written whole, and rawFileFailed reports the
    // first that could not be written, after which the series writes no more. Records of an earlier
    // call that are still waiting are dropped; nCount 0 only ends the earlier series.
    void saveRawData(unsigned int nCount, const QString& sDirectory, const QString& sBaseName);
    // Every copied frame also goes to sink, on the copy thread, until another sink or none is set.
    // A call under way when the sink is replaced still finishes with the old one, which the
    // caller keeps alive through its own reference.
    void setFrameSink(std::shared_ptr<FrameSink> sink);
    // Takes the oldest converted image; false when none is waiting.
    bool getNextImage(QSharedPointer<ImageInfo>& image);
    // Frames sent straight back since construction because both copy threads were busy.
    unsigned int getDroppedFrameCount() const;
    // Arrivals, drops at each queue and display latency; the viewer reports each displayed image.
    PipelineStatistics& statistics();

public slots:
    bool setFrame(const LyrApi::FramePtr& frame);
    void getFrameFromThread(QImage image, const QString& sFormat, const QString& sHeight, const QString& sWidth,
                            double arrivalMs);
    void getFullBitDepthFrameFromThread(tFrameInfo mFullImageInfo);
    void getHistogramDataFromThread(const QVector<QVector<quint32> >& histData, const QString& sHistogramTitle,
                                    const double& nMaxHeight_YAxis, const double& nMaxWidth_XAxis,
                                    const QVector<QStringList>& statistics);
    void activateChunkMode(bool bIsChunkEnabled);
    void enableChunkFeature(const QString& sFeatureName, bool isEnabled);

signals:
    void frameReadyFromObserver();
    void frameReadyFromObserverFullBitDepth(tFrameInfo mFullImageInfo);
    void setCurrentFPS(const QString& sFPS);
    void setFrameCounter(const unsigned int& nFrame);
    void histogramDataFromObserver(const QVector<QVector<quint32> >& histData, const QString& sHistogramTitle,
                                   const double& nMaxHeight_YAxis, const double& nMaxWidth_XAxis,
                                   const QVector<QStringList>& statistics);
    void chunkFeatureChanged(const QString& sFeatureName, const QString& sValue);
    void rawFileSaved(unsigned int count);
    // Names the file and the reason.
    void rawFileFailed(const QString& sReason);

private:
    QString rateText() const;
    void readChunkFeatures(const LyrApi::FramePtr& frame);
    // The arrival time FrameReceived noted for the frame a copy thread took.
    double takeArrival(const LyrApi::Frame* frame);
    void saveRawFrame(const tFrameInfo& frameInfo);

    LyrApi::CameraPtr m_pCamera;
    PipelineStatistics m_Statistics;
    // Arrival times of the frames in the frame queue or with a copy thread, by frame; as many as
    // the camera has buffers.
    std::mutex m_ArrivalMutex;
    std::map<const LyrApi::Frame*, double> m_Arrivals;
    FPSCounter m_CameraRate;
    FPSCounter m_ReceiveRate;
    unsigned int m_FrameCounter = 0;
    std::atomic<bool> m_EmitFrames{true};
    std::atomic<bool> m_HistogramEnabled{false};
    std::atomic<bool> m_ColorInterpolation{true};
    std::atomic<bool> m_FullBitDepthTransfer{false};
    std::atomic<bool> m_ChunkModeActive{false};
    QList<QString> m_ChunkFeatures;
    std::atomic<unsigned int> m_DroppedFrames{0};
    // Read by the copy threads, set by the GUI thread; through std::atomic_load/atomic_store.
    std::shared_ptr<FrameSink> m_pFrameSink;
    std::atomic<unsigned int> m_RawFramesToSave{0};
    std::atomic<unsigned int> m_RawFilesSaved{0};
    // Guards the directory and base name, which the GUI thread sets while copy threads read them.
    mutable std::mutex m_RawSaveMutex;
    QString m_RawSaveDirectory;
    QString m_RawSaveBaseName;
    bool m_Stopped = false;
    std::mutex m_FrameMutex;
    ConsumerQueue<LyrApi::FramePtr> m_FrameQueue;
    ConsumerQueue<QSharedPointer<ImageInfo> > m_ImageQueue;
    QSharedPointer<ImageProcessingThread> m_pImageProcessingThread;
    QSharedPointer<HistogramThread> m_pHistogramThread;
    std::vector<std::unique_ptr<CopyThread> > m_CopyThreads;
    std::shared_ptr<FrameObserverAdapter> m_pSdkObserver;
    // Declared last, so it is joined first; the copy threads that feed it have stopped by then.
    std::unique_ptr<RawFrameWriter> m_pRawFrameWriter;
};
