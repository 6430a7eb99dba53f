#pragma once

#include "ConsumerQueue.h"
#include "MonotonicClock.h"
#include "tFrameInfo.h"

#include <QStringList>
#include <QThread>
#include <QVector>

#include <exception>
#include <limits>
#include <mutex>

// Computes per-channel histograms and statistics of the newest frame, at most one every 40 ms,
// from the camera's raw pixel data. Frames come from the copy threads; results go to the GUI
// thread through the queued histogramDataFromThread signal. The walks read only the bytes the
// record holds, so short frames give the histogram of the data present.
class HistogramThread : public QThread
{
    Q_OBJECT

public:
    template <typename T>
    struct statistics
    {
        T Min;
        T Max;
        T Mean;
    };

    // The thread is not started; the first setThreadFrame()/start() pair starts it.
    explicit HistogramThread(MonotonicClock::TimeSource timeSource = MonotonicClock::TimeSource());
    // Stops and joins the thread.
    ~HistogramThread() override;

    // Called on the copy threads. A frame that is not yet taken is replaced.
    void setThreadFrame(const tFrameInfo& frameInfo);
    // After this returns no further result is emitted; the thread cannot be restarted.
    void stopProcessing();

    // The routines compute and emit the result for one record; run() picks one by pixel format.
    void histogramMono8(const tFrameInfo& frameInfo);
    void histogramMono12(const tFrameInfo& frameInfo);
    void histogramRGB8(const tFrameInfo& frameInfo);
    void histogramBGR8(const tFrameInfo& frameInfo);
    void histogramBayerRG8(const tFrameInfo& frameInfo);
    void histogramBayerRG12(const tFrameInfo& frameInfo);
    void histogramBayerRG12Packed(const tFrameInfo& frameInfo);
    void histogramBayerRG12p(const tFrameInfo& frameInfo);
    void histogramYUV411(const tFrameInfo& frameInfo);
    void histogramYUV422(const tFrameInfo& frameInfo);
    void histogramYUV444(const tFrameInfo& frameInfo);
    void histogramNotSupportedYet(const tFrameInfo& frameInfo);

    // Minimum, maximum and truncated mean of the sample values a bin vector counts. Without
    // samples: the largest T, 0 and 0. Throws std::exception for an empty bin vector.
    template <typename T>
    static statistics<T> calcWeightedMean(const QVector<quint32>& bins);

signals:
    void histogramDataFromThread(const QVector<QVector<quint32> >& histData, const QString& sHistogramTitle,
                                 const double& nMaxHeight_YAxis, const double& nMaxWidth_XAxis,
                                 const QVector<QStringList>& statistics);

protected:
    void run() override;

private:
    void processFrame(const tFrameInfo& frameInfo);
    // Builds the statistics rows of the channels and emits the result unless stopped.
    template <typename T>
    void sendResult(const QVector<QVector<quint32> >& histData, const QStringList& channelLabels,
                    const QString& sTitle, double nMaxHeight, double nMaxWidth);
    void emitResult(const QVector<QVector<quint32> >& histData, const QString& sTitle, double nMaxHeight,
                    double nMaxWidth, const QVector<QStringList>& statisticsRows);

    ConsumerQueue<tFrameInfo> m_FrameQueue;
    std::mutex m_Mutex;
    bool m_Stopped = false;
    MonotonicClock::TimeSource m_TimeSource;
};

template <typename T>
HistogramThread::statistics<T> HistogramThread::calcWeightedMean(const QVector<quint32>& bins)
{
    if (bins.isEmpty())
    {
        throw std::exception();
    }
    statistics<T> result{std::numeric_limits<T>::max(), 0, 0};
    quint32 nCount = 0;
    quint64 nWeightedSum = 0;
    for (int i = 0; i < bins.size(); ++i)
    {
        if (bins[i] == 0)
        {
            continue;
        }
        if (static_cast<unsigned int>(i) < result.Min)
        {
            result.Min = static_cast<T>(i);
        }
        if (static_cast<unsigned int>(i) > result.Max)
        {
            result.Max = static_cast<T>(i);
        }
        nCount += bins[i];
        nWeightedSum += static_cast<quint64>(i) * bins[i];
    }
    result.Mean = nCount == 0 ? T(0) : static_cast<T>(nWeightedSum / nCount);
    return result;
}
