/*
 * Drives the recording command of the real program in child processes and checks the files it
 * leaves behind. Before each test, init makes a fresh LyrRunner and sets the mono camera to Mono8
 * at 320 by 240, and every later check on size and content rests on that setup. All recordings go
 * into one temporary folder owned by the test object. Each file is read back with VideoReader, and
 * the lossless one is compared with pictures rebuilt by the simulation's FrameSource. Refused
 * command lines are checked for their exit code, a message on standard error and the absence of
 * any file, and the interruption test signals a running recording directly.
 */
#include "LyrRunner.h"
#include "VideoReader.h"

#include "sim/FrameSource.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// `lyr record` through the real program: the file holds the camera's test picture, ends where
// --frames or --seconds says, carries the camera's tags, and wrong command lines change nothing.
class LyrRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsTheTestPicture();
    void secondsOfCameraTime();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void existingFileIsKeptWithoutForce();
    void interruptionClosesAPlayableFile();

private:
    // Replaced in init before every test, so each test gets its own runtime folder and starts
    // without values kept by an earlier test.
    std::unique_ptr<LyrRunner> m_Lyr;
    // One folder for the whole run, with a different file name per test; none of those names
    // contains "x.", so they never trip the check in refusedCommandLines.
    QTemporaryDir m_Folder;
};

namespace
{
// The camera every command here addresses; init sets it to the format and size below.
const QString kMono = QStringLiteral("DEV_02005E10A001");
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Rebuilds the Mono8 frame the simulation produces for one frame ID at the size init sets, so a
// losslessly recorded picture can be compared byte for byte.
QByteArray testPicture(uint64_t frameId)
{
    // Sized by the source itself so Produce gets exactly the length it needs; at 8 bits a pixel
    // that is 320 × 240 = 76800 bytes.
    QByteArray bytes(static_cast<int>(LyrApi::sim::FrameSource::ImageSize(LyrPixelFormatMono8, kWidth, kHeight)), '\0');
    LyrApi::sim::FrameSource().Produce(LyrPixelFormatMono8, kWidth, kHeight, frameId,
                                       reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return bytes;
}
} // namespace

// Runs before each test: a new runner, then `set` to fix format and size; a nonzero exit fails the
// test before its body runs.
void LyrRecordTest::init()
{
    m_Lyr = std::make_unique<LyrRunner>();
    // False when the runner's temporary runtime folder could not be made.
    QVERIFY(m_Lyr->valid());
    QCOMPARE(m_Lyr->run({"set", kMono, "PixelFormat=Mono8", QStringLiteral("Width=%1").arg(kWidth),
                         QStringLiteral("Height=%1").arg(kHeight)})
                 .nExitCode,
             0);
}

void LyrRecordTest::recordsTheTestPicture()
{
    const QString sFile = QDir(m_Folder.path()).filePath("lossless.mkv");
    // --json makes the program print one JSON document, from which the frame counts, the end
    // reason and the file name are read.
    const LyrRunner::Result recorded = m_Lyr->run({"--json", "record", kMono, "-o", sFile, "--codec", "ffv1", "--frames", "10"});
    QVERIFY2(recorded.nExitCode == 0, recorded.stdErr.constData());
    // If the output is not JSON the object is empty, every value reads as 0 or empty, and the
    // comparisons below fail.
    const QJsonObject document = recorded.json().object();
    QCOMPARE(document.value("written").toInt(), 10);
    QCOMPARE(document.value("end").toString(), QStringLiteral("frames"));
    QCOMPARE(document.value("file").toString(), sFile);

    VideoReader file;
    QVERIFY2(file.read(sFile, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    // Dropped frames are counted but not in the file: 10 requested with 1 dropped must leave 9
    // pictures.
    QCOMPARE(file.pictures.size(), size_t(10 - document.value("dropped").toInt()));
    QCOMPARE(file.nWidth, kWidth);
    QCOMPARE(file.nHeight, kHeight);
    QCOMPARE(file.tags.value("pixel_format"), QStringLiteral("Mono8"));
    QVERIFY(!file.tags.value("camera_model").isEmpty());
    // Lossless: the first picture is one of the camera's frames, bit for bit.
    bool bFound = false;
    // The ID of the first recorded frame is not known here, so IDs 0 to 999 are tried until one
    // reproduces the first picture exactly; the loop stops at the first match.
    for (uint64_t nId = 0; nId < 1000 && !bFound; ++nId)
    {
        bFound = file.pictures.front() == testPicture(nId);
    }
    QVERIFY(bFound);
}

void LyrRecordTest::secondsOfCameraTime()
{
    // A fixed 20 frames a second gives one second of camera time a known frame count.
    QCOMPARE(m_Lyr->run({"set", kMono, "AcquisitionFrameRateEnable=true", "AcquisitionFrameRate=20"}).nExitCode, 0);
    const QString sFile = QDir(m_Folder.path()).filePath("second.mp4");
    // Without --codec, the .mp4 file is expected to hold H.264, as checked below.
    const LyrRunner::Result recorded = m_Lyr->run({"--json", "record", kMono, "-o", sFile, "--seconds", "1"});
    QVERIFY2(recorded.nExitCode == 0, recorded.stdErr.constData());
    const QJsonObject document = recorded.json().object();
    QCOMPARE(document.value("end").toString(), QStringLiteral("seconds"));
    const int nWritten = document.value("written").toInt();
    // 20 frames a second, give or take the one at the boundary.
    const int nRecording = nWritten + document.value("dropped").toInt();
    QVERIFY2(nRecording >= 19 && nRecording <= 21, qPrintable(QString::number(nRecording)));
    VideoReader file;
    QVERIFY2(file.read(sFile, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    QCOMPARE(file.sCodec, QStringLiteral("h264"));
    // Only written frames reach the file.
    QCOMPARE(file.pictures.size(), size_t(nWritten));
    // 20 frames at 50 ms spacing span 950000 µs from first to last, and 21 frames span exactly
    // 1000000, so more means the recording ran past one second.
    QVERIFY2(file.presentationUs.back() - file.presentationUs.front() <= 1000000,
             qPrintable(QString::number(file.presentationUs.back() - file.presentationUs.front())));
}

// Each row is a command line that must be refused with exit code 2; names starting with "x." are
// moved into the test folder by the test.
void LyrRecordTest::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no file") << QStringList{"record", kMono} << 2;
    QTest::newRow("seconds and frames") << QStringList{"record", kMono, "-o", "x.mkv", "--seconds", "1", "--frames", "2"} << 2;
    QTest::newRow("unknown codec") << QStringList{"record", kMono, "-o", "x.mkv", "--codec", "vp9"} << 2;
    QTest::newRow("unknown container") << QStringList{"record", kMono, "-o", "x.webm"} << 2;
    QTest::newRow("MP4 cannot hold FFV1") << QStringList{"record", kMono, "-o", "x.mp4", "--codec", "ffv1"} << 2;
}

void LyrRecordTest::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // Relative names would land in the working directory; moving them into the test folder lets
    // the final check see anything left behind.
    for (QString& sArgument : arguments)
    {
        if (sArgument.startsWith("x."))
        {
            sArgument = QDir(m_Folder.path()).filePath(sArgument);
        }
    }
    const LyrRunner::Result refused = m_Lyr->run(arguments);
    QCOMPARE(refused.nExitCode, exitCode);
    // A refusal must also explain itself on standard error.
    QVERIFY(!refused.err().isEmpty());
    // "*x.*" with Hidden matches both the final name and a hidden partial file such as ".x.mkv."
    // plus a suffix; the list must be empty.
    QCOMPARE(QDir(m_Folder.path()).entryList(QStringList() << "*x.*", QDir::Files | QDir::Hidden), QStringList());
}

void LyrRecordTest::existingFileIsKeptWithoutForce()
{
    const QString sFile = QDir(m_Folder.path()).filePath("kept.mkv");
    QFile earlier(sFile);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // An existing file is refused with exit code 1, unlike the usage errors with 2, and its bytes
    // must stay as written.
    const LyrRunner::Result refused = m_Lyr->run({"record", kMono, "-o", sFile, "--frames", "2"});
    QCOMPARE(refused.nExitCode, 1);
    QVERIFY2(refused.err().contains("exists"), refused.stdErr.constData());
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    earlier.close();
    // With --force the same command replaces the file with a readable recording.
    QCOMPARE(m_Lyr->run({"record", kMono, "-o", sFile, "--frames", "2", "--force"}).nExitCode, 0);
    VideoReader file;
    QVERIFY2(file.read(sFile, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
}

// Ctrl+C: the recording is stopped, the file closed and named, and the camera free again.
void LyrRecordTest::interruptionClosesAPlayableFile()
{
    // The file name fixes the hidden partial file's name, which is matched below as
    // ".interrupted.mkv.*".
    const QString sFile = QDir(m_Folder.path()).filePath("interrupted.mkv");
    QProcess process;
    process.setProcessEnvironment(m_Lyr->environment());
    // Started directly because run() waits for the end, and with neither --frames nor --seconds
    // the recording only stops on the signal; the runner's environment keeps the same runtime
    // folder and camera settings.
    process.start(LyrRunner::program(), {"record", kMono, "-o", sFile, "--codec", "mjpeg"});
    QVERIFY(process.waitForStarted());
    // Frames are being written: the hidden file beside the name grows.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Over 100000 bytes means some pictures are written before the interruption; this is
            // waited for up to 20 s.
            const QFileInfoList hidden = QDir(m_Folder.path()).entryInfoList(QStringList() << ".interrupted.mkv.*", QDir::Files | QDir::Hidden);
            return !hidden.isEmpty() && hidden.first().size() > 100000;
        }(),
        20000);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // After SIGINT the program must exit on its own, normally and with code 0, within 20 s, not be
    // ended by the signal.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString sPrinted = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(sPrinted.contains("The recording was stopped"), qPrintable(sPrinted));
    VideoReader file;
    QVERIFY2(file.read(sFile, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    QVERIFY(!file.pictures.empty());
    // The printed count must equal the pictures actually in the file, e.g. "250 frames written"
    // for 250 pictures.
    QVERIFY2(sPrinted.contains(QStringLiteral("%1 frames written").arg(file.pictures.size())), qPrintable(sPrinted));
    // A new `get` that succeeds with the width init set shows the camera was free again after the
    // interruption.
    QCOMPARE(m_Lyr->run({"get", kMono, "Width"}).out(), QStringLiteral("Width=%1\n").arg(kWidth));
}

// A core application is enough, since the tests only run processes and read files.
QTEST_GUILESS_MAIN(LyrRecordTest)
#include "LyrRecordTest.moc"
