/*
 * Checks how each writer behaves when the file system fills up under it. Each test leaves a chosen
 * number of bytes free by growing a filler file. It then drives ImageWriter, RawFrameWriter,
 * SaveImageThread or the camera's settings save and checks the failure that is returned or
 * signalled. The message must start with the file name and hold the system's no-space text, and no
 * stray or partial file may remain. init requires a folder that is empty apart from the filler,
 * and cleanup empties it, so tests do not see each other's leftovers.
 */
#include "FramePacking.h"
#include "FrameRecords.h"
#include "ImageWriter.h"
#include "RawFrameWriter.h"
#include "SaveImageThread.h"

#include <LyrApi/LyrApi.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>

namespace
{
// The system's own text for ENOSPC, in the local encoding, which the writers' failure messages
// must contain.
const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// Space free for unprivileged writers: available blocks times fragment size. Returns -1 when
// statvfs fails, which ends fill's loop at once for the amounts used here.
qint64 freeBytes(const QString& sFolder)
{
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(sFolder).constData(), &status) != 0)
    {
        return -1;
    }
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
}

// Opaque RGB32 picture whose pixels follow a fixed pattern of x and y, so every run writes the
// same data.
QImage testImage(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    for (int y = 0; y < nHeight; ++y)
    {
        for (int x = 0; x < nWidth; ++x)
        {
            image.setPixel(x, y, qRgb((x * 7 + y * 13) & 0xFF, (x * 3) & 0xFF, (y * 5) & 0xFF));
        }
    }
    return image;
}

// Returns an empty array when the file cannot be opened, so a missing file never compares equal to
// non-empty old contents.
QByteArray contents(const QString& sFileName)
{
    QFile file(sFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Every writer on a file system that runs full: a small tmpfs of its own in a private mount
// namespace (tests/saving/support/on-small-disk). An earlier file of the same name survives, the
// error names the file and the system's reason, and nothing counts as written that is not there.
class FullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replacingWriteKeepsTheOldFile_data();
    void replacingWriteKeepsTheOldFile();
    void rawFrameThatDoesNotFitIsNotCounted();
    void seriesStopsAtTheFirstFileThatDoesNotFit_data();
    void seriesStopsAtTheFirstFileThatDoesNotFit();
    void settingsSaveKeepsTheOldFile();

private:
    QString path(const QString& sName) const { return QDir(m_sDisk).filePath(sName); }
    // Fills the disk until at most nLeft bytes are free.
    void fill(qint64 nLeft);
    // The folder's entries besides the filler, hidden ones (temporary files) included.
    QStringList entries() const;

    // Mount point of the small file system, taken from LYR_SMALL_DISK.
    QString m_sDisk;
};

void FullDiskTest::initTestCase()
{
    m_sDisk = qEnvironmentVariable("LYR_SMALL_DISK");
    if (m_sDisk.isEmpty())
    {
        // Skipping in initTestCase skips every test of the case, since none can run without the
        // small disk.
        QSKIP("LYR_SMALL_DISK is not set: run through tests/saving/support/on-small-disk");
    }
}

void FullDiskTest::init()
{
    // Every test must start with nothing but the filler; a leftover means an earlier cleanup did
    // not finish.
    QVERIFY(entries().isEmpty());
}

void FullDiskTest::cleanup()
{
    QDir disk(m_sDisk);
    // Hidden and system entries go too, the filler included, so the next test gets all the space
    // back.
    for (const QString& sName : disk.entryList(QDir::Files | QDir::Hidden | QDir::System))
    {
        disk.remove(sName);
    }
}

void FullDiskTest::fill(qint64 nLeft)
{
    QFile filler(path("filler"));
    // Unbuffered so each write reaches the file system before freeBytes is asked again; Append
    // keeps growing a filler that is already there.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (freeBytes(m_sDisk) > nLeft)
    {
        // Writes at most one 4096-byte block and never more than the excess over nLeft, but at
        // least one byte so the loop always advances: with 5000 bytes free and nLeft 1000, it
        // writes 4000.
        const qint64 nChunk = qMin<qint64>(block.size(), qMax<qint64>(1, freeBytes(m_sDisk) - nLeft));
        // A short write fails the test and leaves the loop instead of spinning on a disk that no
        // longer takes data.
        QVERIFY(filler.write(block.constData(), nChunk) == nChunk);
    }
}

QStringList FullDiskTest::entries() const
{
    // Sorted by name so comparisons with fixed lists do not depend on directory order.
    QStringList names = QDir(m_sDisk).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(QStringLiteral("filler"));
    return names;
}

void FullDiskTest::replacingWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("PNG") << "old.png";
    QTest::newRow("BMP") << "old.bmp";
    QTest::newRow("16-bit TIFF") << "old.tif";
}

void FullDiskTest::replacingWriteKeepsTheOldFile()
{
    QFETCH(QString, fileName);
    const QString sFileName = path(fileName);
    // Written before the disk fills, so it already holds its space; the failed write must leave
    // exactly these bytes.
    const QByteArray old("an earlier file that must survive");
    {
        // The inner scope closes the file before fill runs.
        QFile file(sFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    // Leaves no free space at all, so any new file data fails with ENOSPC.
    fill(0);

    QString sProblem;
    // Starts true so the check below fails if neither branch sets it.
    bool bWritten = true;
    if (fileName.endsWith(".tif"))
    {
        const ImageWriter writer;
        if (!writer.IsAvailable())
        {
            QSKIP("libtiff cannot be loaded");
        }
        // A 256 x 256 Mono16 frame is 131072 bytes, far more than the full disk can take.
        const QVector<quint16> samples = FramePacking::samples(256 * 256, 16);
        bWritten = writer.WriteTiff(
            FrameRecords::make(LyrPixelFormatMono16, 256, 256, FramePacking::bytes(LyrPixelFormatMono16, samples)),
            sFileName, sProblem, AtomicFile::Target::Replace);
    }
    else
    {
        bWritten = ImageWriter::WriteImage(testImage(256, 256), sFileName, sProblem);
    }
    QVERIFY(!bWritten);
    // The reason must begin with the full path and a colon and contain the system's no-space text.
    QVERIFY2(sProblem.startsWith(sFileName + ": ") && sProblem.contains(kNoSpace), qPrintable(sProblem));
    QCOMPARE(contents(sFileName), old);
    // Only the old file remains: no temporary file written beside it survives the failure.
    QCOMPARE(entries(), QStringList{fileName});
}

void FullDiskTest::rawFrameThatDoesNotFitIsNotCounted()
{
    // Leaves 16 KiB: too little for the 65536-byte first frame, enough for the 64-byte second one.
    fill(16 * 1024);
    RawFrameWriter writer;
    QSignalSpy written(&writer, &RawFrameWriter::fileWritten);
    QSignalSpy failed(&writer, &RawFrameWriter::fileFailed);
    // Started before enqueuing; results arrive by signal, so the checks below wait with
    // QTRY_COMPARE.
    writer.start();
    writer.Enqueue(path("raw1.bin"), FrameRecords::filled(LyrPixelFormatMono8, 256, 256, 256 * 256, 7), 1);
    writer.Enqueue(path("raw2.bin"), FrameRecords::filled(LyrPixelFormatMono8, 8, 8, 64, 7), 2);
    QTRY_COMPARE(failed.size(), 1);
    const QString sReason = failed.first().first().toString();
    QVERIFY2(sReason.startsWith(path("raw1.bin") + ": ") && sReason.contains(kNoSpace), qPrintable(sReason));
    // The small second frame would fit, but a series does not go on past a lost frame.
    QTest::qWait(200);
    QCOMPARE(written.size(), 0);
    // Neither frame leaves a file, so the failed one left no partial data behind.
    QCOMPARE(entries(), QStringList());
}

void FullDiskTest::seriesStopsAtTheFirstFileThatDoesNotFit_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("sixteenBit");
    QTest::newRow("BMP") << ".bmp" << false;
    QTest::newRow("16-bit TIFF") << ".tif" << true;
}

void FullDiskTest::seriesStopsAtTheFirstFileThatDoesNotFit()
{
    QFETCH(QString, format);
    QFETCH(bool, sixteenBit);
    const ImageWriter writer;
    if (sixteenBit && !writer.IsAvailable())
    {
        QSKIP("libtiff cannot be loaded");
    }
    // Each file takes about 192 KiB; room for two and a half.
    const QImage image = testImage(256, 256);
    const QVector<quint16> samples = FramePacking::samples(256 * 384, 16);
    const tFrameInfo frame =
        FrameRecords::make(LyrPixelFormatMono16, 256, 384, FramePacking::bytes(LyrPixelFormatMono16, samples));
    // 480 KiB free is two and a half files: 256 x 384 samples of two bytes come to 196608 bytes,
    // and so do 256 x 256 pixels at three bytes each.
    fill(5 * 96 * 1024);

    SaveImageThread thread(writer);
    thread.SetNumberToSave(5);
    thread.SetPath(m_sDisk);
    thread.SetBaseName("LyrImage");
    thread.SetSaveFormat(format);
    thread.SetSave16Bit(sixteenBit);
    // One writer, so the files are written in order and the third is the first that cannot fit.
    thread.SetWriterCount(1);
    QSignalSpy positions(&thread, &SaveImageThread::setPosition);
    QSignalSpy failed(&thread, &SaveImageThread::failed);
    thread.start();
    for (unsigned int n = 1; n <= 5; ++n)
    {
        if (sixteenBit)
        {
            thread.Enqueue(frame, n);
        }
        else
        {
            thread.Enqueue(image, n);
        }
    }
    // The thread ends by itself after the failure; the 30 second limit bounds the test if it does
    // not.
    QVERIFY(thread.wait(30000));

    QCOMPARE(failed.size(), 1);
    const QString sReason = failed.first().first().toString();
    const QString sThird = path("LyrImage_3" + format);
    QVERIFY2(sReason.startsWith(sThird + ": ") && sReason.contains(kNoSpace), qPrintable(sReason));
    // Only files 1 and 2 count as written and report a position, and neither 3, 4 nor 5 leaves a
    // file.
    QCOMPARE(thread.written(), 2U);
    QCOMPARE(positions.size(), 2);
    QCOMPARE(positions.last().first().toUInt(), 2U);
    QCOMPARE(thread.firstFailure(), sReason);
    QCOMPARE(entries(), (QStringList{"LyrImage_1" + format, "LyrImage_2" + format}));
}

void FullDiskTest::settingsSaveKeepsTheOldFile()
{
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    // Needs a real camera through LyrApi: Startup and GetCameras must succeed and return at least
    // one camera.
    QCOMPARE(system.Startup(), LyrErrorSuccess);
    LyrApi::CameraPtrVector cameras;
    QCOMPARE(system.GetCameras(cameras), LyrErrorSuccess);
    QVERIFY(!cameras.empty());
    const LyrApi::CameraPtr camera = cameras.front();
    QCOMPARE(camera->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);

    // Encoded in the file system's 8-bit encoding for the API's C string.
    const QByteArray sFileName = QFile::encodeName(path("camera.xml"));
    QCOMPARE(camera->SaveSettings(sFileName.constData()), LyrErrorSuccess);
    const QByteArray saved = contents(path("camera.xml"));
    // The first save, made while space is free, must give a real settings file so the later
    // comparison means something.
    QVERIFY(saved.contains("CameraInfo"));
    fill(0);

    std::vector<LyrApi::LyrSettingsFailure> failures;
    const LyrErrorType error = camera->SaveSettings(sFileName.constData(), nullptr, failures);
    // Closed and shut down before the checks, since a failing QCOMPARE returns at once and would
    // leave the camera open.
    camera->Close();
    system.Shutdown();
    // A full disk is reported as an I/O error with no failures of single settings, and the file
    // saved earlier stays as it was.
    QCOMPARE(error, LyrErrorIO);
    QVERIFY(failures.empty());
    QCOMPARE(contents(path("camera.xml")), saved);
    QCOMPARE(entries(), QStringList{"camera.xml"});
}

QTEST_MAIN(FullDiskTest)
#include "FullDiskTest.moc"
