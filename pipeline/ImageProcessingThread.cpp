#include "ImageProcessingThread.h"

#include "Helper.h"
#include "OvqImageTransform.h"
#include "OvqPixelFormat.h"
#include "ThreadJoin.h"
#include "lyr_transform_exception.h"

namespace
{
constexpr double kDisplayGridMs = 33.0;

LyrPixelFormatType sourceFormatOf(const ImageProcessingThread::FrameData& job)
{
    if (job.ColorInterpolation())
    {
        return job.PixelFormat();
    }
    try
    {
        return Ovq::GetCompatibleMonoPixelFormatForRaw(job.PixelFormat());
    }
    catch (const Ovq::lyr_transform_exception&)
    {
        return job.PixelFormat();
    }
}

QString transformErrorText(int nCode, unsigned int nWidth, unsigned int nHeight)
{
    QString sText = QStringLiteral("Convert Error: ") + QString::number(nCode, 16);
    if (nCode == LyrErrorBadParameter)
    {
        const bool bSizeUnsupported = (nWidth % 4) != 0 || (nHeight % 2) != 0;
        sText += bSizeUnsupported ? QStringLiteral(" (height or width not supported!)")
                                  : QStringLiteral(" (PixelFormat not supported!)");
    }
    return sText;
}
// Sizes that the bytes back but whose display image exceeds what one image may hold, or what
// memory is left, are refused like every other frame that cannot be shown.
QString displayImageErrorText(unsigned int nWidth, unsigned int nHeight)
{
    return QStringLiteral("Convert Error: no display image of %1 x %2 pixels can be made (height or width not supported!)")
        .arg(nWidth)
        .arg(nHeight);
}

// The format text of the converted image; a failed conversion leaves image null.
QString convertInto(QImage& image, void* pData, unsigned int nWidth, unsigned int nHeight, LyrPixelFormatType sourceFormat)
{
    const int nCode = Ovq::LyrImageTransform(image, pData, nWidth, nHeight, sourceFormat);
    if (nCode != LyrErrorSuccess)
    {
        image = QImage();
        return transformErrorText(nCode, nWidth, nHeight);
    }
    return Helper::convertFormatToString(sourceFormat);
}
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
        if (m_LimitFrameRate && !m_DisplayGrid.accept(m_Clock.elapsedMs()))
        {
            if (m_pStatistics != nullptr)
            {
                m_pStatistics->heldBackByLimit();
            }
            continue;
        }
        ++m_FramesAccepted;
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
    const QSharedPointer<unsigned char> data = job.GetFrameData();
    if (data.isNull())
    {
        return;
    }
    const LyrPixelFormatType sourceFormat = sourceFormatOf(job);
    QString sFormat;
    QImage image;
    // The transform reads as many bytes as the geometry implies, whatever the buffer holds. Both
    // checks come before the image is made, so that a geometry that the bytes cannot back, or
    // that no conversion takes, costs no memory for its display image.
    const unsigned long long nNeeded = Ovq::GetRequiredBufferSize(job.PixelFormat(), job.Width(), job.Height());
    const unsigned int nHeld = job.FrameInfo().Size();
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    const LyrErrorType described = LyrSetImageInfoFromPixelFormat(sourceFormat, job.Width(), job.Height(), &source);
    if (nHeld < nNeeded)
    {
        sFormat = QStringLiteral("Convert Error: frame data too short (%1 of %2 bytes)").arg(nHeld).arg(nNeeded);
    }
    else if (described != LyrErrorSuccess)
    {
        sFormat = transformErrorText(described, job.Width(), job.Height());
    }
    else
    {
        image = QImage(static_cast<int>(job.Width()), static_cast<int>(job.Height()), QImage::Format_RGB32);
        sFormat = image.isNull() ? displayImageErrorText(job.Width(), job.Height())
                                 : convertInto(image, data.data(), job.Width(), job.Height(), sourceFormat);
    }
    if (!m_Stopped)
    {
        emit frameReadyFromThread(image, sFormat, QString::number(job.Height()), QString::number(job.Width()),
                                  job.ArrivalMs());
    }
}
