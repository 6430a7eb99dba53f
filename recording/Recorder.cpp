/*
 * Runs one recording across two threads. offer() may be called from any thread: it applies the
 * frame-count rule, the presentation clock, the time rule and the duration, then queues the frame.
 * The encoder thread in run() takes frames, opens the encoder on the first, checks the disk and
 * the limits, and writes. complete() then finishes the files and publishes a Result under
 * m_ResultMutex, through the condition and the finished signal. stop() and endOffering() end a
 * recording by closing the queue; m_nOfferedEnd carries an end found while offering over to the
 * encoder thread.
 */
#include "Recorder.h"

#include "FreeSpace.h"
#include "RecordingLogCategory.h"
#include "VideoFileEncoder.h"

#include <QFileInfo>

Recorder::Recorder(const RecordingOptions& options, const RecordingMetadata& metadata,
                   FrameEncoderFactory encoderFactory, QObject* pParent)
    : QObject(pParent)
    , m_Options(options)
    , m_Metadata(metadata)
    , m_EncoderFactory(std::move(encoderFactory))
    , m_sFolder(QFileInfo(options.sFileName).absolutePath())
    , m_Queue(options.nQueueBytes)
    , m_Clock(metadata.nTimestampTicksPerSecond)
    , m_Selection(options)
{
    // Registered so that finished(), which is emitted on the encoder thread, can be delivered
    // through queued connections.
    qRegisterMetaType<Recorder::Result>("Recorder::Result");
}

Recorder::~Recorder()
{
    // Closing the queue lets run() drain it and call complete() before the members it uses are
    // destroyed.
    stop();
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
}

bool Recorder::start(QString& sProblem)
{
    // The thread stays joinable until the destructor, so a Recorder records only once.
    if (m_Thread.joinable())
    {
        sProblem = QStringLiteral("This recording has already been started.");
        return false;
    }
    // The checks run in order: the options, then the container and codec pair, then an existing
    // file; the first problem found is reported.
    sProblem = m_Options.problem();
    if (sProblem.isEmpty())
    {
        sProblem = VideoFileEncoder::combinationProblem(m_Options.container, m_Options.codec);
    }
    if (sProblem.isEmpty() && !m_Options.bReplaceExisting && QFileInfo::exists(m_Options.sFileName))
    {
        sProblem = QStringLiteral("%1 exists already.").arg(m_Options.sFileName);
    }
    if (!sProblem.isEmpty())
    {
        return false;
    }
    m_pEncoder = m_EncoderFactory(m_Options);
    if (!m_pEncoder)
    {
        sProblem = QStringLiteral("No encoder could be made for the recording.");
        return false;
    }
    // A result of -1 means the space is unknown, and the check is skipped. Before open(), a raw
    // dump asks for only 128 bytes, because no frame has been seen yet.
    const std::int64_t nAvailable = FreeSpace::available(m_sFolder);
    if (nAvailable >= 0 && static_cast<std::uint64_t>(nAvailable) < m_pEncoder->bytesToFinish())
    {
        sProblem = QStringLiteral("The disk of %1 has too little free space for a recording (%2 bytes).")
                       .arg(m_sFolder)
                       .arg(nAvailable);
        return false;
    }
    // Set before the thread starts, so frames offered right after start() are queued.
    m_bAccepting = true;
    m_Thread = std::thread([this] { run(); });
    return true;
}

void Recorder::offer(const RecordingFrame& frame)
{
    // The flag is checked without the lock to return quickly, then again under it, because stop()
    // or an end may clear it in between.
    if (!m_bAccepting)
    {
        return;
    }
    const std::lock_guard<std::mutex> lock(m_OfferMutex);
    // Count selection comes first, so frames it skips never reach the clock.
    if (!m_bAccepting || !m_Selection.keepByCount())
    {
        return;
    }
    EncoderQueue::Item item;
    item.nPresentationUs = m_Clock.next(frame);
    if (!m_Selection.keepByTime(item.nPresentationUs))
    {
        return;
    }
    // A frame past the duration is not part of the recording, so it is not dropped either.
    if (m_Options.dMaxSeconds > 0 && static_cast<double>(item.nPresentationUs) >= m_Options.dMaxSeconds * 1e6)
    {
        endOffering(End::DurationReached);
        return;
    }
    item.frame = frame;
    if (!m_Queue.offer(std::move(item)))
    {
        // A queue that the encoder thread closed at an end of its own refuses too; that frame
        // is past the recording, not dropped from it.
        if (m_bAccepting)
        {
            ++m_nDropped;
        }
        return;
    }
    // A limit of 0 means none. Reaching the limit stops accepting at once, so no frame beyond it
    // is queued.
    if (m_Options.nMaxFrames != 0 && ++m_nAccepted >= m_Options.nMaxFrames)
    {
        endOffering(End::FrameLimitReached);
    }
}

void Recorder::endOffering(End end)
{
    // Stored before the queue is closed, so run() finds the reason once take() returns false.
    m_nOfferedEnd = static_cast<int>(end);
    m_bAccepting = false;
    m_Queue.close();
}

void Recorder::stop()
{
    // No end is stored here, so run() reports Stopped unless an end was already stored while
    // offering.
    m_bAccepting = false;
    m_Queue.close();
}

void Recorder::waitForFinished()
{
    std::unique_lock<std::mutex> lock(m_ResultMutex);
    // Also returns when the thread was never started, so a recording that failed to start does not
    // block the caller.
    m_Finished.wait(lock, [this] { return m_bFinished || !m_Thread.joinable(); });
}

Recorder::Statistics Recorder::statistics() const
{
    Statistics statistics;
    statistics.nWritten = m_nWritten;
    statistics.nDropped = m_nDropped;
    statistics.nBytes = m_nBytes;
    statistics.nRecordedUs = m_nRecordedUs;
    return statistics;
}

Recorder::Result Recorder::result() const
{
    const std::lock_guard<std::mutex> lock(m_ResultMutex);
    return m_Result;
}

void Recorder::run()
{
    bool bOpen = false;
    End end = End::Stopped;
    QString sProblem;
    EncoderQueue::Item item;
    // The loop ends when the queue is closed and empty, or when record() ends the recording.
    while (m_Queue.take(item))
    {
        if (!record(item, bOpen, end, sProblem))
        {
            break;
        }
    }
    const int nOfferedEnd = m_nOfferedEnd;
    // An end found while writing takes precedence; only a non-negative stored end replaces
    // Stopped.
    if (end == End::Stopped && nOfferedEnd >= 0)
    {
        end = static_cast<End>(nOfferedEnd);
    }
    m_bAccepting = false;
    // Closed here too, so that after an end found while writing, offer() refuses further frames.
    m_Queue.close();
    // Frames accepted after the end are released without being written.
    while (m_Queue.take(item))
    {
    }
    complete(end, bOpen, sProblem);
}

bool Recorder::diskIsShort() const
{
    const std::int64_t nAvailable = FreeSpace::available(m_sFolder);
    return nAvailable >= 0 && static_cast<std::uint64_t>(nAvailable) < m_pEncoder->bytesToFinish();
}

bool Recorder::record(const EncoderQueue::Item& item, bool& bOpen, End& end, QString& sProblem)
{
    // Checked again on the encoder thread; the offering side stops at the same limit.
    if (m_Options.dMaxSeconds > 0 && static_cast<double>(item.nPresentationUs) >= m_Options.dMaxSeconds * 1e6)
    {
        end = End::DurationReached;
        return false;
    }
    if (!bOpen)
    {
        // The first frame taken fixes the encoder's geometry and format.
        if (!m_pEncoder->open(m_Options, m_Metadata, item.frame.frame, sProblem))
        {
            end = End::Failed;
            return false;
        }
        bOpen = true;
    }
    // What the next frame and the container's end need must still fit, so that a full disk ends
    // the recording with a file that plays.
    if (diskIsShort())
    {
        end = End::DiskFull;
        return false;
    }
    if (!m_pEncoder->write(item.frame.frame, item.nPresentationUs, sProblem))
    {
        // A failed write counts as a full disk when the space is now short, and as a failure
        // otherwise.
        end = diskIsShort() ? End::DiskFull : End::Failed;
        return false;
    }
    const std::uint64_t nWritten = ++m_nWritten;
    // The encoder's byte count replaces the total after each frame, so the size limit counts
    // container overhead too.
    m_nBytes = m_pEncoder->bytesWritten();
    m_nRecordedUs = item.nPresentationUs;
    if (m_Options.nMaxFrames != 0 && nWritten >= m_Options.nMaxFrames)
    {
        end = End::FrameLimitReached;
        return false;
    }
    if (m_Options.nMaxBytes != 0 && m_nBytes >= m_Options.nMaxBytes)
    {
        end = End::SizeLimitReached;
        return false;
    }
    return true;
}

void Recorder::complete(End end, bool bOpen, const QString& sProblem)
{
    Result result;
    result.end = end;
    result.sFileName = m_Options.sFileName;
    QString sFinishProblem;
    // Finishing is tried only when at least one frame was written; otherwise no file is kept.
    if (bOpen && m_nWritten > 0)
    {
        result.bFileKept = m_pEncoder->finish(sFinishProblem);
        // The size of the target file after finishing, which includes the trailer; a file that
        // does not exist gives 0.
        m_nBytes = QFileInfo(m_Options.sFileName).size();
        // Any problem from finish() turns the end into Failed, even when the file was kept.
        if (!sFinishProblem.isEmpty())
        {
            end = End::Failed;
            result.end = end;
        }
    }
    // An encoder that did not finish removes its temporary files.
    m_pEncoder.reset();
    result.statistics = statistics();
    // The problem that ended the writing is reported in preference to one from finishing.
    result.sMessage = message(result, sProblem.isEmpty() ? sFinishProblem : sProblem);
    if (result.end == End::Failed || result.end == End::DiskFull)
    {
        qCWarning(lcRecording).noquote() << result.sMessage;
    }
    {
        // The result and the flag are set together under the lock before the notification, so
        // waitForFinished() sees both.
        const std::lock_guard<std::mutex> lock(m_ResultMutex);
        m_Result = result;
        m_bFinished = true;
    }
    m_Finished.notify_all();
    // Emitted on the encoder thread.
    emit finished(result);
}

QString Recorder::message(const Result& result, const QString& sProblem) const
{
    const Statistics& counts = result.statistics;
    const QString sCounts = QStringLiteral("%1 frames written, %2 dropped").arg(counts.nWritten).arg(counts.nDropped);
    if (!result.bFileKept)
    {
        const QString sReason = sProblem.isEmpty() ? QStringLiteral("No frame arrived.") : sProblem;
        // For example: "Nothing was recorded to a.mkv (0 frames written, 0 dropped). No frame
        // arrived."
        return QStringLiteral("Nothing was recorded to %1 (%2). %3").arg(result.sFileName, sCounts, sReason);
    }
    QString sHow;
    switch (result.end)
    {
    case End::Stopped:
        sHow = QStringLiteral("The recording was stopped");
        break;
    case End::DurationReached:
        sHow = QStringLiteral("The recording reached its length of %1 s").arg(m_Options.dMaxSeconds);
        break;
    case End::FrameLimitReached:
        sHow = QStringLiteral("The recording reached its %1 frames").arg(m_Options.nMaxFrames);
        break;
    case End::SizeLimitReached:
        sHow = QStringLiteral("The recording reached its size of %1 bytes").arg(m_Options.nMaxBytes);
        break;
    case End::DiskFull:
        sHow = QStringLiteral("The disk is full: the recording ended early and the file plays up to its last frame");
        break;
    case End::Failed:
        sHow = QStringLiteral("The recording ended early and the file plays up to its last frame: %1").arg(sProblem);
        break;
    }
    // For example: "The recording was stopped. a.mkv: 10 frames written, 2 dropped."
    return QStringLiteral("%1. %2: %3.").arg(sHow, result.sFileName, sCounts);
}
