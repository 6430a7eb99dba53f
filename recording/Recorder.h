#pragma once

#include "EncoderQueue.h"
#include "FrameEncoder.h"
#include "FrameSelection.h"
#include "PresentationClock.h"
#include "RecordingMetadata.h"
#include "RecordingOptions.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// One recording: frames offered from any thread go through a bounded queue to an encoder thread
// of the recorder's own, which writes them and watches the limits and the disk's free space.
// Offering never waits: a frame that finds the queue full is dropped and counted. The recording
// ends when stopped, at a limit, on a full disk or a failure; the encoder thread then writes the
// frames it accepted, closes the file so that it plays to its last frame, renames it from its
// temporary name and emits finished once.
//
// Lives on the thread that starts it (the GUI thread, or the command-line tool's main thread),
// which also destroys it; destruction stops the recording and waits for the file to be closed.
class Recorder : public QObject
{
    Q_OBJECT

public:
    enum class End
    {
        Stopped,
        DurationReached,
        FrameLimitReached,
        SizeLimitReached,
        DiskFull,
        Failed
    };

    struct Statistics
    {
        std::uint64_t nWritten = 0;
        std::uint64_t nDropped = 0;
        std::uint64_t nBytes = 0;
        // The presentation time of the last frame written.
        std::int64_t nRecordedUs = 0;
    };

    struct Result
    {
        End end = End::Stopped;
        Statistics statistics;
        QString sFileName;
        // The file is under its name and plays; false when nothing could be kept.
        bool bFileKept = false;
        // For the user: how it ended, what was written and dropped, and why it ended early.
        QString sMessage;
    };

    explicit Recorder(const RecordingOptions& options, const RecordingMetadata& metadata = RecordingMetadata(),
                      FrameEncoderFactory encoderFactory = &FrameEncoder::create, QObject* pParent = nullptr);
    ~Recorder() override;

    // Checks the options, the target and the free space, and starts the encoder thread; false with
    // the reason when the recording cannot start. The file is made with the first frame.
    bool start(QString& sProblem);
    // Any thread; returns at once.
    void offer(const RecordingFrame& frame);
    // Any thread; returns at once. Frames already accepted are still written.
    void stop();
    // Blocks until the file is closed (the command-line tool and tests; never the GUI thread).
    void waitForFinished();

    // Any thread.
    Statistics statistics() const;
    bool isRecording() const { return m_bAccepting; }
    // Final once finished has been emitted.
    Result result() const;

signals:
    // Emitted once, on the encoder thread; receivers on other threads get it queued.
    void finished(const Recorder::Result& result);

private:
    void run();
    // Writes one frame; sets end and problem and returns false when the recording ends with it.
    bool record(const EncoderQueue::Item& item, bool& bOpen, End& end, QString& sProblem);
    bool diskIsShort() const;
    // Called under the offer mutex: the recording takes nothing after this frame.
    void endOffering(End end);
    void complete(End end, bool bOpen, const QString& sProblem);
    QString message(const Result& result, const QString& sProblem) const;

    const RecordingOptions m_Options;
    const RecordingMetadata m_Metadata;
    const FrameEncoderFactory m_EncoderFactory;
    const QString m_sFolder;
    std::unique_ptr<FrameEncoder> m_pEncoder;
    EncoderQueue m_Queue;

    // Guards the clock and selection, which keep state across frames offered from several threads.
    std::mutex m_OfferMutex;
    PresentationClock m_Clock;
    FrameSelection m_Selection;

    std::atomic<bool> m_bAccepting{false};
    // Frames queued so far, and the end that offering found (a frame past the duration, the last
    // frame of the limit), which the encoder thread reports once it has written what was queued.
    std::uint64_t m_nAccepted = 0;
    std::atomic<int> m_nOfferedEnd{-1};
    std::atomic<std::uint64_t> m_nWritten{0};
    std::atomic<std::uint64_t> m_nDropped{0};
    std::atomic<std::uint64_t> m_nBytes{0};
    std::atomic<std::int64_t> m_nRecordedUs{0};

    mutable std::mutex m_ResultMutex;
    std::condition_variable m_Finished;
    bool m_bFinished = false;
    Result m_Result;
    std::thread m_Thread;
};

Q_DECLARE_METATYPE(Recorder::Result)
