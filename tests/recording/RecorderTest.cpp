/*
 * Records generated 64×48 Mono8 frames, offered as if at 100 per second, with various Recorder
 * options. It then checks the reported end, the written and dropped counts, and the picture count
 * read back through VideoReader. Further tests check that the file exists only under a hidden
 * temporary name until the recording finishes, that an existing file is refused unless replacing
 * is asked for, and that a recording without frames leaves nothing behind. All tests share one
 * temporary folder, so each one uses its own file name.
 */
#include "Clips.h"
#include "Recorder.h"
#include "VideoReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(RecordingOptions)
Q_DECLARE_METATYPE(Recorder::End)

namespace
{
constexpr unsigned int kWidth = 64;
constexpr unsigned int kHeight = 48;
} // namespace

// How a recording chooses its frames, where it ends, and that it never makes its caller wait:
// a slow encoder costs counted frames.
class RecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void selectionAndLimits_data();
    void selectionAndLimits();
    void slowEncoderDropsAndCountsFrames_data();
    void slowEncoderDropsAndCountsFrames();
    void fileAppearsOnlyWhenComplete();
    void existingFileIsKeptUnlessReplacing();
    void recordingWithoutFramesLeavesNoFile();

private:
    RecordingOptions options(const QString& sName) const;

    // This one folder lives as long as the test object, so files from earlier tests are still
    // there for later ones.
    QTemporaryDir m_Folder;
};

RecordingOptions RecorderTest::options(const QString& sName) const
{
    RecordingOptions options;
    options.sFileName = QDir(m_Folder.path()).filePath(sName);
    options.container = RecordingOptions::Container::Mkv;
    options.codec = RecordingOptions::Codec::Mjpeg;
    // The nominal rate matches the 100 per second given to Clips::frame below.
    options.dNominalRate = 100;
    return options;
}

void RecorderTest::selectionAndLimits_data()
{
    QTest::addColumn<RecordingOptions>("recording");
    QTest::addColumn<unsigned int>("offered");
    QTest::addColumn<Recorder::End>("end");
    QTest::addColumn<unsigned int>("written");

    // Frames come at 100 per second.
    RecordingOptions every = options(QStringLiteral("every.mkv"));
    QTest::newRow("every frame") << every << 40U << Recorder::End::Stopped << 40U;
    RecordingOptions nth = options(QStringLiteral("nth.mkv"));
    nth.selection = RecordingOptions::Selection::EveryNthFrame;
    nth.nEveryNth = 3;
    // Frames 0, 3, … 39 are kept, which is 14 of the 40.
    QTest::newRow("every 3rd of 40") << nth << 40U << Recorder::End::Stopped << 14U;
    RecordingOptions rate = options(QStringLiteral("rate.mkv"));
    rate.selection = RecordingOptions::Selection::FixedRate;
    rate.dFixedRate = 25;
    // Forty frames at 100 per second span 0.4 s, and 0.4 s at 25 per second is 10 frames.
    QTest::newRow("25 per second of 100") << rate << 40U << Recorder::End::Stopped << 10U;
    RecordingOptions frames = options(QStringLiteral("frames.mkv"));
    frames.nMaxFrames = 12;
    QTest::newRow("12 frames") << frames << 40U << Recorder::End::FrameLimitReached << 12U;
    RecordingOptions seconds = options(QStringLiteral("seconds.mkv"));
    seconds.dMaxSeconds = 0.25;
    // Camera times 0 to 0.24 s fall within a quarter second, which is 25 frames.
    QTest::newRow("a quarter second") << seconds << 40U << Recorder::End::DurationReached << 25U;
    RecordingOptions size = options(QStringLiteral("size.mkv"));
    size.nMaxBytes = 1;
    // A one-byte limit is passed by the first frame, yet that frame is still written, so the count
    // is 1.
    QTest::newRow("size reached by the first frame") << size << 40U << Recorder::End::SizeLimitReached << 1U;
}

void RecorderTest::selectionAndLimits()
{
    QFETCH(RecordingOptions, recording);
    QFETCH(unsigned int, offered);
    QFETCH(Recorder::End, end);
    QFETCH(unsigned int, written);

    RecordingMetadata metadata;
    // Matches Clips' tick rate, so camera ticks convert to the right seconds.
    metadata.nTimestampTicksPerSecond = Clips::kTicksPerSecond;
    Recorder recorder(recording, metadata);
    // Queued, as a receiver on the GUI thread gets it: the signal comes from the encoder thread.
    int nFinished = 0;
    Recorder::Result result;
    // QTRY_COMPARE below runs the event loop while it waits, and that is what delivers the queued
    // call. The count then shows the signal came once.
    connect(&recorder, &Recorder::finished, this,
            [&](const Recorder::Result& emitted) {
                ++nFinished;
                result = emitted;
            },
            Qt::QueuedConnection);
    QString sProblem;
    QVERIFY2(recorder.start(sProblem), qPrintable(sProblem));
    for (unsigned int n = 0; n < offered; ++n)
    {
        recorder.offer(Clips::frame(LyrPixelFormatMono8, kWidth, kHeight, n, 100));
    }
    recorder.stop();
    QTRY_COMPARE(nFinished, 1);
    QCOMPARE(result.end, end);
    QCOMPARE(result.statistics.nWritten, std::uint64_t(written));
    QCOMPARE(result.statistics.nDropped, std::uint64_t(0));
    QVERIFY2(result.bFileKept, qPrintable(result.sMessage));
    VideoReader file;
    // Read as 8-bit grey, matching the Mono8 frames.
    QVERIFY2(file.read(recording.sFileName, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    QCOMPARE(file.pictures.size(), size_t(written));
}

void RecorderTest::slowEncoderDropsAndCountsFrames_data()
{
    QTest::addColumn<double>("seconds");
    // Frames of the recording: each is written or dropped; those past its end are neither.
    QTest::addColumn<unsigned int>("recordingFrames");
    // Without a limit, all 30 offered frames belong to the recording.
    QTest::newRow("no limit") << 0.0 << 30U;
    // A tenth of a second at 100 per second covers the first 10 frames. Later offers are neither
    // written nor dropped.
    QTest::newRow("a tenth of a second") << 0.1 << 10U;
}

void RecorderTest::slowEncoderDropsAndCountsFrames()
{
    QFETCH(double, seconds);
    QFETCH(unsigned int, recordingFrames);
    RecordingOptions recording = options(QStringLiteral("slow.mkv"));
    // Both data rows write slow.mkv into the same folder, so the second row would be refused
    // without this.
    recording.bReplaceExisting = true;
    recording.dMaxSeconds = seconds;
    // Room for the two frames that always fit, no more.
    recording.nQueueBytes = 1;
    RecordingMetadata metadata;
    metadata.nTimestampTicksPerSecond = Clips::kTicksPerSecond;
    // The factory wraps the real encoder, so every write takes at least 50 ms.
    Recorder recorder(recording, metadata, [](const RecordingOptions& o) {
        return std::make_unique<Clips::SlowEncoder>(FrameEncoder::create(o), std::chrono::milliseconds(50));
    });
    QString sProblem;
    QVERIFY2(recorder.start(sProblem), qPrintable(sProblem));
    const unsigned int nOffered = 30;
    QElapsedTimer offering;
    offering.start();
    for (unsigned int n = 0; n < nOffered; ++n)
    {
        recorder.offer(Clips::frame(LyrPixelFormatMono8, kWidth, kHeight, n, 100));
    }
    // Thirty offers against an encoder that needs 50 ms a frame: the caller never waited for it.
    QVERIFY2(offering.elapsed() < 500, qPrintable(QString::number(offering.elapsed())));
    recorder.stop();
    // Blocks until the recording has finished, so result() holds its final values.
    recorder.waitForFinished();
    const Recorder::Result result = recorder.result();
    QVERIFY2(result.bFileKept, qPrintable(result.sMessage));
    // Thirty quick offers against 50 ms writes and a nearly empty queue must cost frames.
    QVERIFY(result.statistics.nDropped > 0);
    QCOMPARE(result.statistics.nWritten + result.statistics.nDropped, std::uint64_t(recordingFrames));
    QCOMPARE(result.end, seconds > 0 ? Recorder::End::DurationReached : Recorder::End::Stopped);
    // The message must report the same dropped count as the statistics.
    QVERIFY2(result.sMessage.contains(QStringLiteral("%1 dropped").arg(result.statistics.nDropped)), qPrintable(result.sMessage));
    VideoReader file;
    QVERIFY2(file.read(recording.sFileName, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    QCOMPARE(file.pictures.size(), size_t(result.statistics.nWritten));
}

void RecorderTest::fileAppearsOnlyWhenComplete()
{
    const RecordingOptions recording = options(QStringLiteral("growing.mkv"));
    Recorder recorder(recording);
    QString sProblem;
    QVERIFY2(recorder.start(sProblem), qPrintable(sProblem));
    for (unsigned int n = 0; n < 5; ++n)
    {
        recorder.offer(Clips::frame(LyrPixelFormatMono8, kWidth, kHeight, n, 100));
    }
    // Waits until all five frames are written while the recording is still open.
    QTRY_COMPARE(recorder.statistics().nWritten, std::uint64_t(5));
    // While recording, the final name does not exist yet. The data is in exactly one hidden file
    // whose name starts with a dot and the final name.
    QVERIFY(!QFile::exists(recording.sFileName));
    const QStringList hidden = QDir(m_Folder.path()).entryList(QStringList() << QStringLiteral(".growing.mkv.*"),
                                                               QDir::Files | QDir::Hidden);
    QCOMPARE(hidden.size(), 1);
    recorder.stop();
    recorder.waitForFinished();
    QVERIFY(QFile::exists(recording.sFileName));
    // After finishing, the hidden file is gone and only the final name remains.
    QVERIFY(!QFile::exists(QDir(m_Folder.path()).filePath(hidden.first())));
}

void RecorderTest::existingFileIsKeptUnlessReplacing()
{
    RecordingOptions recording = options(QStringLiteral("existing.mkv"));
    QFile earlier(recording.sFileName);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    Recorder refused(recording);
    QString sProblem;
    // The same options are refused while the file exists, and the problem text says so.
    QVERIFY(!refused.start(sProblem));
    QVERIFY2(sProblem.contains(QLatin1String("exists")), qPrintable(sProblem));

    recording.bReplaceExisting = true;
    // The same path with replacing allowed now starts.
    Recorder replacing(recording);
    QVERIFY2(replacing.start(sProblem), qPrintable(sProblem));
    replacing.offer(Clips::frame(LyrPixelFormatMono8, kWidth, kHeight, 0, 100));
    replacing.stop();
    replacing.waitForFinished();
    QVERIFY(replacing.result().bFileKept);
    VideoReader file;
    QVERIFY2(file.read(recording.sFileName, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    // A single picture shows that the earlier bytes were replaced and not appended to.
    QCOMPARE(file.pictures.size(), size_t(1));
}

void RecorderTest::recordingWithoutFramesLeavesNoFile()
{
    const RecordingOptions recording = options(QStringLiteral("empty.mkv"));
    Recorder recorder(recording);
    QString sProblem;
    QVERIFY2(recorder.start(sProblem), qPrintable(sProblem));
    recorder.stop();
    recorder.waitForFinished();
    // With no frame offered, no file is kept and the message gives the reason.
    QVERIFY(!recorder.result().bFileKept);
    QVERIFY2(recorder.result().sMessage.contains(QLatin1String("No frame arrived")), qPrintable(recorder.result().sMessage));
    // The pattern includes hidden names, so no temporary file may be left either.
    QCOMPARE(QDir(m_Folder.path()).entryList(QStringList() << QStringLiteral("*empty.mkv*"), QDir::Files | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(RecorderTest)
#include "RecorderTest.moc"
