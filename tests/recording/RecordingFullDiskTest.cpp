#include "Clips.h"
#include "RawDumpEncoder.h"
#include "Recorder.h"
#include "VideoReader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>

Q_DECLARE_METATYPE(RecordingOptions::Container)
Q_DECLARE_METATYPE(RecordingOptions::Codec)

// Recordings on a file system that runs full: a small tmpfs of its own in a private mount
// namespace (tests/saving/support/on-small-disk). The recording ends by itself with a file that
// plays to its last frame, says that the disk is full, and leaves no temporary file.
class RecordingFullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fullDiskEndsWithAPlayableFile_data();
    void fullDiskEndsWithAPlayableFile();

private:
    QString m_sDisk;
};

void RecordingFullDiskTest::initTestCase()
{
    m_sDisk = QString::fromLocal8Bit(qgetenv("LYR_SMALL_DISK"));
    if (m_sDisk.isEmpty())
    {
        QSKIP("needs the small disk that tests/saving/support/on-small-disk mounts");
    }
}

void RecordingFullDiskTest::cleanup()
{
    QDir disk(m_sDisk);
    for (const QString& sName : disk.entryList(QDir::Files | QDir::Hidden))
    {
        QFile::remove(disk.filePath(sName));
    }
}

void RecordingFullDiskTest::fullDiskEndsWithAPlayableFile_data()
{
    QTest::addColumn<RecordingOptions::Container>("container");
    QTest::addColumn<RecordingOptions::Codec>("codec");
    QTest::newRow("MP4 MJPEG") << RecordingOptions::Container::Mp4 << RecordingOptions::Codec::Mjpeg;
    QTest::newRow("MKV FFV1") << RecordingOptions::Container::Mkv << RecordingOptions::Codec::Ffv1;
    QTest::newRow("AVI H.264") << RecordingOptions::Container::Avi << RecordingOptions::Codec::H264;
    QTest::newRow("raw") << RecordingOptions::Container::Mkv << RecordingOptions::Codec::RawDump;
}

void RecordingFullDiskTest::fullDiskEndsWithAPlayableFile()
{
    QFETCH(RecordingOptions::Container, container);
    QFETCH(RecordingOptions::Codec, codec);
    RecordingOptions options;
    options.sFileName = QDir(m_sDisk).filePath(QStringLiteral("full.") + RecordingOptions::suffix(container, codec));
    options.container = container;
    options.codec = codec;
    options.nQuality = 100;
    options.dNominalRate = 30;
    Recorder recorder(options);
    QString sProblem;
    QVERIFY2(recorder.start(sProblem), qPrintable(sProblem));

    // Noise codes to large packets, so the 8 MiB fill within a few hundred frames.
    constexpr unsigned int kWidth = 320;
    constexpr unsigned int kHeight = 240;
    std::srand(7);
    for (unsigned int n = 0; n < 2000 && recorder.isRecording(); ++n)
    {
        RecordingFrame frame = Clips::frame(LyrPixelFormatMono8, kWidth, kHeight, n, 30);
        for (unsigned int i = 0; i < frame.frame.Size(); ++i)
        {
            frame.frame.Data()[i] = static_cast<unsigned char>(std::rand());
        }
        recorder.offer(frame);
        // Every frame is written, so that the disk and not the queue ends the recording.
        QTRY_VERIFY(recorder.statistics().nWritten == n + 1 || !recorder.isRecording());
    }
    recorder.waitForFinished();
    const Recorder::Result result = recorder.result();
    QCOMPARE(result.end, Recorder::End::DiskFull);
    QVERIFY2(result.bFileKept, qPrintable(result.sMessage));
    QVERIFY2(result.sMessage.contains(QLatin1String("disk is full")) && result.sMessage.contains(options.sFileName),
             qPrintable(result.sMessage));
    QVERIFY(result.statistics.nWritten > 5);

    if (codec == RecordingOptions::Codec::RawDump)
    {
        QCOMPARE(QFileInfo(options.sFileName).size(), qint64(result.statistics.nWritten * kWidth * kHeight));
        QVERIFY(QFile::exists(RawDumpEncoder::indexFileName(options.sFileName)));
    }
    else
    {
        VideoReader file;
        QVERIFY2(file.read(options.sFileName, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
        QCOMPARE(file.pictures.size(), size_t(result.statistics.nWritten));
    }
    QCOMPARE(QDir(m_sDisk).entryList(QStringList() << QStringLiteral(".full*"), QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(RecordingFullDiskTest)
#include "RecordingFullDiskTest.moc"
