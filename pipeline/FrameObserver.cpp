/*
 * Spreads the frames of one camera over the pipeline. FrameReceived meters each complete frame and
 * puts it into the frame queue only when that queue is empty. A copy thread takes the frame and
 * runs setFrame on its own thread, which builds a tFrameInfo and passes it to the conversion
 * thread, the histogram thread, the raw writer and an optional sink; the copy thread then gives
 * the buffer back. Converted images return through getFrameFromThread into a small image queue
 * that the viewer drains with getNextImage. Arrival times travel from FrameReceived to setFrame in
 * a map keyed by frame pointer. m_FrameMutex serialises deliveries against Starting, Stopping,
 * counter resets and the chunk settings.
 */
#include "FrameObserver.h"

#include "CopyThread.h"
#include "FrameHandBack.h"
#include "FrameObserverAdapter.h"
#include "FrameSink.h"
#include "Helper.h"
#include "HistogramThread.h"
#include "ImageProcessingThread.h"
#include "PipelineLogCategory.h"
#include "RawFrameWriter.h"
#include "SeriesNaming.h"

#include <QThread>

namespace
{
constexpr int kCopyThreadCount = 2;
// Passed to the conversion thread. kImageQueueSize bounds the image queue, and a true result from
// its Enqueue counts as a drop at the display.
constexpr unsigned long kConversionQueueSize = 3;
constexpr unsigned long kImageQueueSize = 2;

// Truncated, not rounded, to hundredths. A key that went backwards (a frame ID that wrapped)
// gives a negative rate, which has no unsigned value: it shows as 0.
QString rateToText(double nRate)
{
    // Example: 29.987 becomes 2998 hundredths and shows as "29.98"; a rate of -3 shows as "0".
    const quint64 nHundredths = nRate > 0 ? static_cast<quint64>(nRate * 100) : 0;
    return QString::number(nHundredths / 100.0, 'g', 6);
}

} // namespace

// The same time source goes to the statistics, both meters, the conversion thread and the
// histogram thread, so they all measure against one clock. The adapter keeps a pointer to this
// object until the destructor detaches it.
FrameObserver::FrameObserver(LyrApi::CameraPtr camera, MonotonicClock::TimeSource timeSource)
    : m_pCamera(std::move(camera))
    , m_Statistics(timeSource)
    , m_CameraRate(timeSource)
    , m_ReceiveRate(timeSource)
    , m_FrameQueue(0)
    , m_ImageQueue(kImageQueueSize)
    , m_pImageProcessingThread(new ImageProcessingThread(kConversionQueueSize, timeSource))
    , m_pHistogramThread(new HistogramThread(timeSource))
    , m_pSdkObserver(std::make_shared<FrameObserverAdapter>(m_pCamera, *this))
    , m_pRawFrameWriter(std::make_unique<RawFrameWriter>())
{
    // These types cross threads through signals, and a queued connection can carry a type only
    // once it is registered.
    qRegisterMetaType<QVector<QVector<quint32> > >("QVector<QVector <quint32> >");
    qRegisterMetaType<QVector<QStringList> >("QVector <QStringList>");
    qRegisterMetaType<tFrameInfo>("tFrameInfo");
    qRegisterMetaType<LyrApi::FramePtr>("FramePtr");

    m_pImageProcessingThread->setStatistics(&m_Statistics);
    // A direct connection, so getFrameFromThread runs on the conversion thread and fills the image
    // queue there.
    connect(m_pImageProcessingThread.data(), &ImageProcessingThread::frameReadyFromThread, this,
            &FrameObserver::getFrameFromThread, Qt::DirectConnection);
    connect(m_pImageProcessingThread.data(), &ImageProcessingThread::frameReadyFromThreadFullBitDepth, this,
            &FrameObserver::getFullBitDepthFrameFromThread);
    connect(m_pHistogramThread.data(), &HistogramThread::histogramDataFromThread, this,
            &FrameObserver::getHistogramDataFromThread);
    connect(m_pRawFrameWriter.get(), &RawFrameWriter::fileWritten, this, &FrameObserver::rawFileSaved);
    connect(m_pRawFrameWriter.get(), &RawFrameWriter::fileFailed, this, &FrameObserver::rawFileFailed);

    for (int i = 0; i < kCopyThreadCount; ++i)
    {
        m_CopyThreads.push_back(std::make_unique<CopyThread>(m_FrameQueue, m_pCamera));
        // A direct connection, so setFrame runs on the copy thread while that thread still holds
        // the frame, before it gives the buffer back.
        connect(m_CopyThreads.back().get(), &CopyThread::setFrame, this, &FrameObserver::setFrame,
                Qt::DirectConnection);
    }
}

FrameObserver::~FrameObserver()
{
    // Detaching first means that once the worker threads are joined, no new delivery can reach
    // this half-destroyed object.
    m_pSdkObserver->detach();
    Stopping();
}

LyrApi::IFrameObserverPtr FrameObserver::sdkObserver() const
{
    return m_pSdkObserver;
}

void FrameObserver::FrameReceived(const LyrApi::FramePtr& frame)
{
    // The lock covers the whole delivery, so Stopping, resetFrameCounter and the chunk setters
    // wait for a delivery already in progress.
    const std::lock_guard<std::mutex> lock(m_FrameMutex);
    // After Stopping the buffers are being revoked; queueing them would hand them back to a stream
    // that is going away.
    if (m_Stopped)
    {
        return;
    }
    LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusInvalid;
    // The status defaults to invalid, so a frame whose status cannot be read goes back like an
    // incomplete one.
    if (frame->GetReceiveStatus(status) != LyrErrorSuccess || status != LyrApi::LyrFrameStatusComplete)
    {
        queueFrameBack(m_pCamera, frame);
        return;
    }
    // Only complete frames are counted; the counter keys the receive rate and the spinner.
    ++m_FrameCounter;
    emit setFrameCounter(m_FrameCounter);

    m_ReceiveRate.count(m_FrameCounter);
    uint64_t nFrameID = 0;
    // Without an ID the camera rate simply keeps its current window.
    if (frame->GetFrameID(nFrameID) == LyrErrorSuccess)
    {
        // The camera rate is keyed by frame ID, so IDs the host never received still count in it
        // but not in the receive rate.
        m_CameraRate.count(static_cast<long long>(nFrameID));
    }
    // If no ID could be read, 0 is passed.
    m_Statistics.frameArrived(nFrameID);

    // Chunk values are read only once the receive rate has its first value, that is, from more
    // than a second after the start onwards.
    if (m_ReceiveRate.isValid() && m_ChunkModeActive && !m_ChunkFeatures.isEmpty())
    {
        readChunkFeatures(frame);
    }
    emit setCurrentFPS(rateText());

    // With emitting off, frames are still counted and metered but go straight back to the camera.
    if (!m_EmitFrames)
    {
        queueFrameBack(m_pCamera, frame);
    }
    else if (m_FrameQueue.IsEmpty())
    {
        {
            // The arrival is recorded before Enqueue, so a copy thread that takes the frame at
            // once still finds its entry.
            const std::lock_guard<std::mutex> arrivalLock(m_ArrivalMutex);
            m_Arrivals[frame.get()] = m_Statistics.nowMs();
        }
        // The copy thread that takes it queues it back.
        m_FrameQueue.Enqueue(frame);
    }
    else
    {
        // Both copy threads are busy: drop the frame rather than keep the camera short of buffers.
        ++m_DroppedFrames;
        m_Statistics.droppedAtCopy();
        QThread::msleep(1);
        queueFrameBack(m_pCamera, frame);
    }
}

QString FrameObserver::rateText() const
{
    static const QString spinner[] = {QStringLiteral("-"), QStringLiteral("\\"), QStringLiteral("|"),
                                      QStringLiteral("/")};
    // Until the receive rate is valid, the text is a spinner that turns with the counter; a
    // counter of 6 shows "|".
    QString sText = spinner[m_FrameCounter % 4];
    if (m_ReceiveRate.isValid())
    {
        // For example "Rcv:29.98 Cam:30 Dis:15"; each part appears only once its meter is valid.
        sText = QStringLiteral("Rcv:") + rateToText(m_ReceiveRate.CurrentFPS());
    }
    if (m_CameraRate.isValid())
    {
        sText += QStringLiteral(" Cam:") + rateToText(m_CameraRate.CurrentFPS());
    }
    const FPSCounter& displayRate = m_pImageProcessingThread->getFPSCounter();
    if (displayRate.isValid())
    {
        sText += QStringLiteral(" Dis:") + rateToText(displayRate.CurrentFPS());
    }
    return sText;
}

void FrameObserver::readChunkFeatures(const LyrApi::FramePtr& frame)
{
    // The callback reports success even when some names are not found; those names are only logged
    // and skipped, so one missing feature does not hide the others.
    const LyrErrorType result = frame->AccessChunkData([this](const LyrApi::FeatureContainerPtr& chunkFeatures) {
        // Safe to iterate here because the caller, FrameReceived, holds m_FrameMutex, which the
        // chunk setters take as well.
        for (const QString& sName : qAsConst(m_ChunkFeatures))
        {
            LyrApi::FeaturePtr feature;
            const LyrErrorType lookup = chunkFeatures->GetFeatureByName(sName.toUtf8().constData(), feature);
            if (lookup != LyrErrorSuccess)
            {
                qCDebug(lyrPipeline).nospace() << "Could not get Chunk feature \"" << qPrintable(sName)
                                               << "\", err=" << lookup;
                continue;
            }
            emit chunkFeatureChanged(sName, Helper::getFeatureValueAsString(feature));
        }
        return LyrErrorSuccess;
    });
    if (result != LyrErrorSuccess)
    {
        qCDebug(lyrPipeline).nospace() << "Error accessing Chunk data: " << result;
    }
}

void FrameObserver::Starting()
{
    {
        // Frames left in the queue when it stopped never reached a copy thread.
        const std::lock_guard<std::mutex> arrivalLock(m_ArrivalMutex);
        // Entries left over from frames that never reached a copy thread would otherwise stay in
        // the map forever.
        m_Arrivals.clear();
    }
    const std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_Stopped = false;
    // The queue must be started before the copy threads, because a thread that waits on a stopped
    // queue ends at once.
    m_FrameQueue.StartProcessing();
    for (const std::unique_ptr<CopyThread>& copyThread : m_CopyThreads)
    {
        copyThread->StartProcessing();
    }
    m_pImageProcessingThread->StartProcessing();
}

void FrameObserver::Stopping()
{
    // Each copy thread stops the shared queue and joins. The conversion thread is stopped after
    // them, since copy threads feed it.
    for (const std::unique_ptr<CopyThread>& copyThread : m_CopyThreads)
    {
        copyThread->StopProcessing();
    }
    m_pImageProcessingThread->StopProcessing();

    const std::lock_guard<std::mutex> lock(m_FrameMutex);
    // Under the frame mutex: a FrameReceived still running feeds these meters.
    m_CameraRate.stop();
    // Stopping the meters clears their windows, so the next Starting begins fresh ones instead of
    // measuring across the pause.
    m_ReceiveRate.stop();
    m_Stopped = true;
}

void FrameObserver::resetFrameCounter(bool bResetCounter)
{
    if (bResetCounter)
    {
        const std::lock_guard<std::mutex> lock(m_FrameMutex);
        // Reset under the frame mutex so that it cannot interleave with a delivery that is
        // incrementing the counter.
        m_FrameCounter = 0;
        // The receive rate is keyed by the counter: measured across the reset it would be negative.
        m_ReceiveRate.stop();
    }
    // "-" is sent even without a reset, so the rate text starts over in both cases.
    emit setCurrentFPS(QStringLiteral("-"));
}

void FrameObserver::setDisplayInterval(unsigned int nInterval)
{
    // Only whether the interval is zero matters: 5 and 100 have the same effect.
    m_pImageProcessingThread->LimitFrameRate(nInterval != 0);
}

void FrameObserver::enableHistogram(bool bEnable)
{
    m_HistogramEnabled = bEnable;
}

void FrameObserver::setColorInterpolation(bool bUseColorInterpolation)
{
    m_ColorInterpolation = bUseColorInterpolation;
}

bool FrameObserver::getColorInterpolation() const
{
    return m_ColorInterpolation;
}

void FrameObserver::enableFullBitDepthTransfer(bool bEnable)
{
    m_FullBitDepthTransfer = bEnable;
}

void FrameObserver::setEmitFrame(bool bEmit)
{
    m_EmitFrames = bEmit;
}

void FrameObserver::saveRawData(unsigned int nCount, const QString& sDirectory, const QString& sBaseName)
{
    {
        const std::lock_guard<std::mutex> lock(m_RawSaveMutex);
        // Held while writing because copy threads build file paths from these two strings in
        // saveRawFrame.
        m_RawSaveDirectory = sDirectory;
        m_RawSaveBaseName = sBaseName;
    }
    // Resetting the saved count makes file numbers start from 1 again. The writer thread is
    // started only when there is something to write.
    m_RawFilesSaved = 0;
    m_RawFramesToSave = nCount;
    m_pRawFrameWriter->newSeries();
    if (nCount != 0)
    {
        m_pRawFrameWriter->start();
    }
}

bool FrameObserver::getNextImage(QSharedPointer<ImageInfo>& image)
{
    // Checking first keeps the GUI thread from blocking in WaitData when nothing is waiting.
    if (m_ImageQueue.IsEmpty())
    {
        return false;
    }
    return m_ImageQueue.WaitData(image);
}

void FrameObserver::getFrameFromThread(QImage image, const QString& sFormat, const QString& sHeight,
                                       const QString& sWidth, double arrivalMs)
{
    // The viewer is signalled whether or not the image caused a drop.
    if (m_ImageQueue.Enqueue(QSharedPointer<ImageInfo>::create(image, sFormat, sHeight, sWidth, arrivalMs)))
    {
        m_Statistics.droppedAtDisplay();
    }
    emit frameReadyFromObserver();
}

void FrameObserver::getFullBitDepthFrameFromThread(tFrameInfo mFullImageInfo)
{
    // The transfer may have been switched off while the record was on its way.
    if (m_FullBitDepthTransfer)
    {
        emit frameReadyFromObserverFullBitDepth(mFullImageInfo);
    }
}

void FrameObserver::getHistogramDataFromThread(const QVector<QVector<quint32> >& histData,
                                               const QString& sHistogramTitle, const double& nMaxHeight_YAxis,
                                               const double& nMaxWidth_XAxis, const QVector<QStringList>& statistics)
{
    emit histogramDataFromObserver(histData, sHistogramTitle, nMaxHeight_YAxis, nMaxWidth_XAxis, statistics);
}

void FrameObserver::activateChunkMode(bool bIsChunkEnabled)
{
    const std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_ChunkModeActive = bIsChunkEnabled;
}

void FrameObserver::enableChunkFeature(const QString& sFeatureName, bool isEnabled)
{
    const std::lock_guard<std::mutex> lock(m_FrameMutex);
    if (isEnabled)
    {
        // append takes duplicates and removeOne drops one copy, so a name enabled twice is read
        // twice per frame until it is disabled twice.
        m_ChunkFeatures.append(sFeatureName);
    }
    else
    {
        m_ChunkFeatures.removeOne(sFeatureName);
    }
}

unsigned int FrameObserver::getDroppedFrameCount() const
{
    return m_DroppedFrames;
}

PipelineStatistics& FrameObserver::statistics()
{
    return m_Statistics;
}

double FrameObserver::takeArrival(const LyrApi::Frame* frame)
{
    const std::lock_guard<std::mutex> lock(m_ArrivalMutex);
    const auto it = m_Arrivals.find(frame);
    if (it == m_Arrivals.end())
    {
        // A frame with no recorded arrival gets the current time.
        return m_Statistics.nowMs();
    }
    const double arrivalMs = it->second;
    m_Arrivals.erase(it);
    return arrivalMs;
}

bool FrameObserver::setFrame(const LyrApi::FramePtr& frame)
{
    // The arrival is taken before conversion, so the map entry is removed even when the conversion
    // throws.
    const double arrivalMs = takeArrival(frame.get());
    tFrameInfo frameInfo;
    try
    {
        frameInfo = tFrameInfo(frame, m_ColorInterpolation);
    }
    catch (...)
    {
        // The frame is skipped entirely; the copy thread still gives the buffer back.
        return false;
    }
    m_pImageProcessingThread->setThreadFrame(frameInfo, m_FullBitDepthTransfer, arrivalMs);
    if (m_HistogramEnabled)
    {
        m_pHistogramThread->setThreadFrame(frameInfo);
        // Started again for each frame; QThread::start does nothing while the thread is already
        // running.
        m_pHistogramThread->start();
    }
    saveRawFrame(frameInfo);
    // The local shared_ptr keeps the sink alive for this call even if setFrameSink replaces it
    // meanwhile.
    if (const std::shared_ptr<FrameSink> sink = std::atomic_load(&m_pFrameSink))
    {
        sink->frameCopied(frameInfo, frame);
    }
    return true;
}

void FrameObserver::setFrameSink(std::shared_ptr<FrameSink> sink)
{
    std::atomic_store(&m_pFrameSink, std::move(sink));
}

void FrameObserver::saveRawFrame(const tFrameInfo& frameInfo)
{
    // Takes one slot only if one is left, so two copy threads never save more than nCount frames
    // between them. A failed compare_exchange_weak reloads nPending. Example: with 2 left, three
    // frames see 2→1, then 1→0, then 0 and return.
    unsigned int nPending = m_RawFramesToSave;
    do
    {
        if (nPending == 0)
        {
            return;
        }
    } while (!m_RawFramesToSave.compare_exchange_weak(nPending, nPending - 1));

    // Numbers are handed out in the order slots are taken, so the two copy threads may enqueue
    // them out of order.
    const unsigned int nFileNumber = ++m_RawFilesSaved;
    QString sPath;
    {
        const std::lock_guard<std::mutex> lock(m_RawSaveMutex);
        sPath = SeriesNaming::fileName(m_RawSaveDirectory, m_RawSaveBaseName, nFileNumber, SeriesNaming::kRawFormat);
    }
    m_pRawFrameWriter->Enqueue(sPath, frameInfo, nFileNumber);
}
