/*
 * Turns raw camera frames into per-channel histograms and statistics on a worker thread.
 * setThreadFrame() feeds a one-slot queue from the copy threads; run() waits on it, lets a frame
 * through only when the 40 ms grid admits it, and processFrame() picks the routine for the pixel
 * format. Each routine counts bins with HistogramWalks over imageBytes() and hands them to
 * sendResult() or emitResult(), which emits histogramDataFromThread. m_Mutex guards m_Stopped, so
 * enqueueing and emitting both stop once stopProcessing() has run.
 */
#include "HistogramThread.h"

#include "HistogramWalks.h"
#include "IntervalGate.h"
#include "OvqPixelFormat.h"
#include "ThreadJoin.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
// Spacing of the IntervalGate grid in run(), in milliseconds.
constexpr double kGridMs = 40.0;
constexpr int kBins8Bit = 256;
constexpr int kBins12Bit = 4096;
// Passed as nMaxWidth, the X-axis extent: the largest sample of the 8-bit and the 12-bit formats.
constexpr double kMaxSample8Bit = 255.0;
constexpr double kMaxSample12Bit = 4095.0;

// Index of a channel's bin vector; the label list decides whether first to third means red, green,
// blue or Y, U, V.
enum Channel
{
    kFirst = 0,
    kSecond = 1,
    kThird = 2
};

const QStringList& rgbLabels()
{
    static const QStringList labels{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
    return labels;
}

const QStringList& yuvLabels()
{
    static const QStringList labels{QStringLiteral("Y"), QStringLiteral("U"), QStringLiteral("V")};
    return labels;
}

// E.g. "Mono8" on a 640 x 480 frame gives "Mono8 (640 x 480)".
QString titleOf(const char* sFormatName, const tFrameInfo& frameInfo)
{
    return QStringLiteral("%1 (%2 x %3)").arg(QLatin1String(sFormatName)).arg(frameInfo.Width()).arg(frameInfo.Height());
}

// The bytes of the image that the record really holds: never past its data, and never into chunk
// data that may follow the image in the buffer.
quint64 imageBytes(const tFrameInfo& frameInfo)
{
    // A record without data walks zero bytes, so every bin stays zero.
    if (frameInfo.Data() == nullptr)
    {
        return 0;
    }
    // E.g. if the format needs 921600 bytes and the record holds 1000000, only 921600 are walked;
    // if it holds 500000, only those 500000.
    return std::min<quint64>(
        Ovq::GetRequiredBufferSize(frameInfo.PixelFormat(), frameInfo.Width(), frameInfo.Height()), frameInfo.Size());
}

QVector<QVector<quint32> > emptyBins(int nChannels, int nBins)
{
    return QVector<QVector<quint32> >(nChannels, QVector<quint32>(nBins, 0));
}

// Whole groups of interleaved bytes; channelOfByte names the channel of each byte of a group.
QVector<QVector<quint32> > interleavedHistogram(const tFrameInfo& frameInfo, std::initializer_list<Channel> channelOfByte,
                                                int nChannels)
{
    QVector<QVector<quint32> > bins = emptyBins(nChannels, kBins8Bit);
    // Room for three channels and six-byte groups, the widest used (YUV411); callers must stay
    // within both.
    quint32* channels[3] = {};
    for (int i = 0; i < nChannels; ++i)
    {
        channels[i] = bins[i].data();
    }
    int channelIndices[6] = {};
    std::copy(channelOfByte.begin(), channelOfByte.end(), channelIndices);
    const int nGroupSize = static_cast<int>(channelOfByte.size());
    // Integer division drops a trailing partial group: 10 bytes in groups of 3 walk 3 groups, 9
    // bytes.
    HistogramWalks::countInterleaved8(frameInfo.Data(), imageBytes(frameInfo) / nGroupSize, nGroupSize,
                                      channelIndices, channels);
    return bins;
}

using BayerWalk = void (*)(const unsigned char*, quint64, unsigned int, unsigned int, quint32*, quint32*, quint32*);

QVector<QVector<quint32> > bayerRGHistogram(const tFrameInfo& frameInfo, int nBins, BayerWalk walk)
{
    QVector<QVector<quint32> > bins = emptyBins(3, nBins);
    // Bins 0, 1 and 2 go to the walk's red, green and blue arguments, matching rgbLabels().
    walk(frameInfo.Data(), imageBytes(frameInfo), frameInfo.Width(), frameInfo.Height(), bins[kFirst].data(),
         bins[kSecond].data(), bins[kThird].data());
    return bins;
}
} // namespace

// Queue capacity 1: at most one frame waits for run().
HistogramThread::HistogramThread(MonotonicClock::TimeSource timeSource)
    : m_FrameQueue(1)
    , m_TimeSource(std::move(timeSource))
{
    // Registered so histogramDataFromThread can carry these types through a queued connection to
    // the GUI thread.
    qRegisterMetaType<QVector<QVector<quint32> > >("QVector<QVector <quint32> >");
    qRegisterMetaType<QVector<QStringList> >("QVector <QStringList>");
}

HistogramThread::~HistogramThread()
{
    // Order matters: set the flag and stop the queue, then wait for run() to return, then report
    // the join.
    stopProcessing();
    wait();
    ThreadJoin::joined(this);
}

void HistogramThread::setThreadFrame(const tFrameInfo& frameInfo)
{
    // Same lock as stopProcessing(): no frame is enqueued once m_Stopped is set.
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Stopped)
    {
        m_FrameQueue.Enqueue(frameInfo);
    }
}

void HistogramThread::stopProcessing()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stopped = true;
    m_FrameQueue.StopProcessing();
}

void HistogramThread::run()
{
    const ThreadJoin::WorkDone done(this);
    MonotonicClock clock(m_TimeSource);
    IntervalGate grid(kGridMs);
    grid.startAt(0.0);
    tFrameInfo frameInfo;
    // Loops while WaitData delivers a frame into frameInfo.
    while (m_FrameQueue.WaitData(frameInfo))
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            // Checked after waking, so a frame taken around stopProcessing() is dropped instead of
            // processed.
            if (m_Stopped)
            {
                return;
            }
        }
        // Whole milliseconds, so the grid admits a frame 40 ms after the last grid point and not before.
        if (grid.accept(std::floor(clock.elapsedMs())))
        {
            processFrame(frameInfo);
        }
    }
}

void HistogramThread::processFrame(const tFrameInfo& frameInfo)
{
    switch (frameInfo.PixelFormat())
    {
    case LyrPixelFormatMono8:
        histogramMono8(frameInfo);
        break;
    case LyrPixelFormatMono12:
        histogramMono12(frameInfo);
        break;
    case LyrPixelFormatRgb8:
        histogramRGB8(frameInfo);
        break;
    case LyrPixelFormatBgr8:
        histogramBGR8(frameInfo);
        break;
    case LyrPixelFormatBayerRG8:
        histogramBayerRG8(frameInfo);
        break;
    case LyrPixelFormatBayerRG12:
        histogramBayerRG12(frameInfo);
        break;
    case LyrPixelFormatBayerRG12Packed:
        histogramBayerRG12Packed(frameInfo);
        break;
    case LyrPixelFormatBayerRG12p:
        histogramBayerRG12p(frameInfo);
        break;
    case LyrPixelFormatYuv411:
        histogramYUV411(frameInfo);
        break;
    case LyrPixelFormatYuv422:
        histogramYUV422(frameInfo);
        break;
    case LyrPixelFormatYuv444:
        histogramYUV444(frameInfo);
        break;
    default:
        // Emits one all-zero 256-bin channel with a notice as the title and no statistics rows.
        histogramNotSupportedYet(frameInfo);
        break;
    }
}

void HistogramThread::histogramMono8(const tFrameInfo& frameInfo)
{
    // One-byte groups all go to channel Y; the Y-axis height is the record size, one sample per
    // byte.
    sendResult<quint8>(interleavedHistogram(frameInfo, {kFirst}, 1), QStringList{QStringLiteral("Y")},
                       titleOf("Mono8", frameInfo), frameInfo.Size(), kMaxSample8Bit);
}

void HistogramThread::histogramMono12(const tFrameInfo& frameInfo)
{
    QVector<QVector<quint32> > bins = emptyBins(1, kBins12Bit);
    HistogramWalks::countMono12(frameInfo.Data(), imageBytes(frameInfo), bins[kFirst].data());
    // Two bytes per 12-bit sample, so the height is half the byte count.
    sendResult<quint16>(bins, QStringList{QStringLiteral("Y")}, titleOf("Mono12", frameInfo), frameInfo.Size() / 2,
                        kMaxSample12Bit);
}

void HistogramThread::histogramRGB8(const tFrameInfo& frameInfo)
{
    sendResult<quint8>(interleavedHistogram(frameInfo, {kFirst, kSecond, kThird}, 3), rgbLabels(),
                       titleOf("RGB8", frameInfo), frameInfo.Size() / 3, kMaxSample8Bit);
}

void HistogramThread::histogramBGR8(const tFrameInfo& frameInfo)
{
    // Reversed channel order: a BGR group's first byte is blue, counted into kThird under the
    // label Blue.
    sendResult<quint8>(interleavedHistogram(frameInfo, {kThird, kSecond, kFirst}, 3), rgbLabels(),
                       titleOf("BGR8", frameInfo), frameInfo.Size() / 3, kMaxSample8Bit);
}

void HistogramThread::histogramBayerRG8(const tFrameInfo& frameInfo)
{
    sendResult<quint8>(bayerRGHistogram(frameInfo, kBins8Bit, HistogramWalks::countBayerRG8), rgbLabels(),
                       titleOf("BayerRG8", frameInfo), frameInfo.Size() / 3, kMaxSample8Bit);
}

void HistogramThread::histogramBayerRG12(const tFrameInfo& frameInfo)
{
    sendResult<quint16>(bayerRGHistogram(frameInfo, kBins12Bit, HistogramWalks::countBayerRG12), rgbLabels(),
                        titleOf("BayerRG12", frameInfo), frameInfo.Size() / 4.5, kMaxSample12Bit);
}

void HistogramThread::histogramBayerRG12Packed(const tFrameInfo& frameInfo)
{
    sendResult<quint16>(bayerRGHistogram(frameInfo, kBins12Bit, HistogramWalks::countBayerRG12Packed), rgbLabels(),
                        titleOf("BayerRG12Packed", frameInfo), frameInfo.Size() / 4.5, kMaxSample12Bit);
}

void HistogramThread::histogramBayerRG12p(const tFrameInfo& frameInfo)
{
    sendResult<quint16>(bayerRGHistogram(frameInfo, kBins12Bit, HistogramWalks::countBayerRG12p), rgbLabels(),
                        titleOf("BayerRG12p", frameInfo), frameInfo.Size() / 4.5, kMaxSample12Bit);
}

void HistogramThread::histogramYUV411(const tFrameInfo& frameInfo)
{
    // Six-byte groups U Y Y V Y Y: four Y samples and one each of U and V per group.
    sendResult<quint8>(interleavedHistogram(frameInfo, {kSecond, kFirst, kFirst, kThird, kFirst, kFirst}, 3),
                       yuvLabels(), titleOf("YUV411", frameInfo), frameInfo.Size() / 1.5, kMaxSample8Bit);
}

void HistogramThread::histogramYUV422(const tFrameInfo& frameInfo)
{
    // Four-byte groups U Y V Y, so Y gets twice as many samples as U or V.
    sendResult<quint8>(interleavedHistogram(frameInfo, {kSecond, kFirst, kThird, kFirst}, 3), yuvLabels(),
                       titleOf("YUV422", frameInfo), frameInfo.Size() / 2, kMaxSample8Bit);
}

void HistogramThread::histogramYUV444(const tFrameInfo& frameInfo)
{
    // Three-byte groups ordered U Y V.
    sendResult<quint8>(interleavedHistogram(frameInfo, {kSecond, kFirst, kThird}, 3), yuvLabels(),
                       titleOf("YUV444", frameInfo), frameInfo.Size() / 3, kMaxSample8Bit);
}

void HistogramThread::histogramNotSupportedYet(const tFrameInfo& frameInfo)
{
    emitResult(emptyBins(1, kBins8Bit), tr("No Histogram Support For This Format Yet"), frameInfo.Size(),
               kMaxSample8Bit, QVector<QStringList>());
}

// Builds one row per channel: label, min, max and truncated mean; channelLabels needs as many
// entries as histData. E.g. two counts at 10 and two at 20 give 10, 20 and 15.
template <typename T>
void HistogramThread::sendResult(const QVector<QVector<quint32> >& histData, const QStringList& channelLabels,
                                 const QString& sTitle, double nMaxHeight, double nMaxWidth)
{
    QVector<QStringList> statisticsRows;
    for (int i = 0; i < histData.size(); ++i)
    {
        const statistics<T> channel = calcWeightedMean<T>(histData[i]);
        statisticsRows.append(QStringList{channelLabels[i], QString::number(channel.Min), QString::number(channel.Max),
                                          QString::number(channel.Mean)});
    }
    emitResult(histData, sTitle, nMaxHeight, nMaxWidth, statisticsRows);
}

void HistogramThread::emitResult(const QVector<QVector<quint32> >& histData, const QString& sTitle, double nMaxHeight,
                                 double nMaxWidth, const QVector<QStringList>& statisticsRows)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Under the lock stopProcessing() takes, so nothing is emitted after it returns.
    if (!m_Stopped)
    {
        emit histogramDataFromThread(histData, sTitle, nMaxHeight, nMaxWidth, statisticsRows);
    }
}
