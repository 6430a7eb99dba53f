/*
 * Exercises the image-series saving path: single writes through ImageWriter in each Qt format,
 * GreyImage's palette reduction, SeriesNaming's file and base names, and SaveImageThread writing a
 * numbered series. Each test function gets a fresh temporary folder from init. Thread tests
 * configure the thread, start it, enqueue frames with their 1-based numbers and wait for it to
 * end. They then check the setPosition and failed signals, written(), firstFailure() and the files
 * left in the folder.
 */
#include "FramePacking.h"
#include "FrameRecords.h"
#include "GreyImage.h"
#include "ImageWriter.h"
#include "SaveImageThread.h"
#include "SavingOptionsDialog.h"
#include "SeriesNaming.h"
#include "TiffFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
// A picture with distinct pixels, so that a lossless round trip shows any changed value.
QImage testImage(int nWidth, int nHeight, bool bGrey)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    for (int y = 0; y < nHeight; ++y)
    {
        for (int x = 0; x < nWidth; ++x)
        {
            // v repeats every 256 steps; with bGrey all three channels take v, so red, green and
            // blue are equal.
            const int v = (x * 7 + y * 13) & 0xFF;
            image.setPixel(x, y, bGrey ? qRgb(v, v, v) : qRgb(v, (x * 3) & 0xFF, (y * 5) & 0xFF));
        }
    }
    return image;
}

// Sets the four settings every series test needs; writer count and 16-bit output are left to each
// test.
void configure(SaveImageThread& thread, const QString& sPath, unsigned int nCount, const QString& sBaseName,
               const QString& sFormat)
{
    thread.SetNumberToSave(nCount);
    thread.SetPath(sPath);
    thread.SetBaseName(sBaseName);
    thread.SetSaveFormat(sFormat);
}

// Formats that keep every value of an 8-bit RGB or grey picture.
bool isLossless(const QString& sFormat)
{
    // Formats outside this list are only checked for size in everyQtFormatReadsBack.
    static const QStringList lossless{".bmp", ".png", ".ppm", ".tif", ".tiff"};
    return lossless.contains(sFormat);
}
} // namespace

class SaveImageThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyQtFormatReadsBack_data();
    void everyQtFormatReadsBack();
    void greyImagesBecomePaletteImages();
    void seriesNames_data();
    void seriesNames();
    void newSeriesNeverOverwritesOldOne_data();
    void newSeriesNeverOverwritesOldOne();
    void seriesWritesNumberedFilesAndEnds();
    void sixteenBitSeriesWritesFrames();
    void firstFailureEndsSeries();
    void stoppingKeepsWrittenFilesWhole();

private:
    QString path(const QString& sName) const { return m_Dir->filePath(sName); }

    // Recreated in init so that every test function and data row starts with an empty folder; the
    // one it replaces is deleted with its contents.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void SaveImageThreadTest::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void SaveImageThreadTest::everyQtFormatReadsBack_data()
{
    QTest::addColumn<QString>("format");
    for (const QString& sFormat : SavingOptionsDialog::seriesFormats(false))
    {
        // Every series format except raw becomes a row named after its extension.
        if (sFormat != SeriesNaming::kRawFormat)
        {
            QTest::newRow(qPrintable(sFormat)) << sFormat;
        }
    }
}

// Each format the series offers writes a file that Qt reads back at the same size; lossless
// formats keep every pixel.
void SaveImageThreadTest::everyQtFormatReadsBack()
{
    QFETCH(QString, format);

    const QImage image = testImage(48, 32, false);
    QString sProblem;
    const QString sFileName = path("image" + format);
    if (!ImageWriter::WriteImage(image, sFileName, sProblem))
    {
        // Some plug-ins write only certain depths; they must then say so and leave no file.
        QVERIFY(!sProblem.isEmpty());
        QVERIFY(!QFileInfo::exists(sFileName));
        return;
    }
    QImageReader reader(sFileName);
    const QImage readBack = reader.read();
    // format.mid(1) drops the leading dot to match Qt's names, so ".png" becomes "png"; the test
    // is skipped only when Qt has no reader for the format.
    if (readBack.isNull() && !QImageReader::supportedImageFormats().contains(format.mid(1).toLatin1()))
    {
        QSKIP("Qt writes this format but cannot read it back");
    }
    QVERIFY2(!readBack.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(readBack.size(), image.size());
    if (isLossless(format))
    {
        // Converted to RGB32 first, since the reader may return another QImage format for the same
        // pixels.
        QCOMPARE(readBack.convertToFormat(QImage::Format_RGB32), image);
    }
}

void SaveImageThreadTest::greyImagesBecomePaletteImages()
{
    const QImage image = testImage(40, 20, true);
    // reduce must give an 8-bit palette of 256 entries that maps back to exactly the same pixels.
    const QImage grey = GreyImage::reduce(image);
    QCOMPARE(grey.format(), QImage::Format_Indexed8);
    QCOMPARE(grey.colorCount(), 256);
    QCOMPARE(grey.convertToFormat(QImage::Format_RGB32), image);

    QString sProblem;
    QVERIFY(ImageWriter::WriteImage(grey, path("grey.png"), sProblem));
    const QImage readBack(path("grey.png"));
    // The saved PNG must read back as an 8-bit grey image, not as RGB.
    QVERIFY(readBack.isGrayscale());
    QCOMPARE(readBack.depth(), 8);
    QCOMPARE(readBack.convertToFormat(QImage::Format_RGB32), image);
}

void SaveImageThreadTest::seriesNames_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // An underscore joins base name and index, but none is added when the base already ends in
    // one, and raw .bin names take no separator: "img" and 2 give "img2.bin".
    QTest::newRow("first png") << "LyrImage" << 1u << ".png" << "LyrImage_1.png";
    QTest::newRow("third png") << "LyrImage" << 3u << ".png" << "LyrImage_3.png";
    QTest::newRow("name ending in _") << "shot_" << 1u << ".png" << "shot_1.png";
    QTest::newRow("tiff") << "deep" << 12u << ".tif" << "deep_12.tif";
    QTest::newRow("raw frames as the observer writes them") << "img" << 2u << ".bin" << "img2.bin";
}

void SaveImageThreadTest::seriesNames()
{
    QFETCH(QString, baseName);
    QFETCH(unsigned, index);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    // The folder is only joined with a slash; "/data" need not exist.
    QCOMPARE(SeriesNaming::fileName("/data", baseName, index, format), "/data/" + expected);
}

void SaveImageThreadTest::newSeriesNeverOverwritesOldOne_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("format");
    QTest::addColumn<unsigned int>("count");
    QTest::addColumn<QString>("expected");

    // A base name counts as taken when any file it would give for indices 1 to count exists in the
    // same format, and each clash appends _New until one is free. LyrImage_6.png lies beyond a
    // series of 5 and clashes with nothing, and LyrImage3.bin clashes as a raw name without an
    // underscore.
    QTest::newRow("free") << QStringList() << ".png" << 5U << "LyrImage";
    QTest::newRow("other format") << QStringList{"LyrImage_1.bmp"} << ".png" << 5U << "LyrImage";
    QTest::newRow("first file taken") << QStringList{"LyrImage_1.png"} << ".png" << 5U << "LyrImage_New";
    QTest::newRow("renamed one taken too") << QStringList{"LyrImage_1.png", "LyrImage_New_1.png"} << ".png" << 5U
                                           << "LyrImage_New_New";
    QTest::newRow("a later file taken") << QStringList{"LyrImage_5.png"} << ".png" << 5U << "LyrImage_New";
    QTest::newRow("beyond the series") << QStringList{"LyrImage_6.png"} << ".png" << 5U << "LyrImage";
    QTest::newRow("raw frames") << QStringList{"LyrImage3.bin"} << ".bin" << 3U << "LyrImage_New";
}

void SaveImageThreadTest::newSeriesNeverOverwritesOldOne()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, format);
    QFETCH(unsigned int, count);
    QFETCH(QString, expected);

    for (const QString& sName : existing)
    {
        // Opening for writing creates an empty file; only its name matters.
        QFile file(path(sName));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(SeriesNaming::freeBaseName(m_Dir->path(), "LyrImage", format, count), expected);
}

void SaveImageThreadTest::seriesWritesNumberedFilesAndEnds()
{
    SaveImageThread thread;
    configure(thread, m_Dir->path(), 3, "LyrImage", ".png");
    QSignalSpy positions(&thread, &SaveImageThread::setPosition);
    // Any log line would mean a problem during a run that should succeed.
    QSignalSpy logLines(&thread, &SaveImageThread::LogMessage);

    thread.start();
    for (unsigned int i = 1; i <= 3; ++i)
    {
        // Heights 9, 10 and 11 tell the three files apart when read back.
        thread.Enqueue(testImage(16, 8 + static_cast<int>(i), false), i);
    }
    QVERIFY(thread.wait(30000));
    // Written on several threads at once, so counted in any order.
    QList<unsigned int> counts;
    for (const QList<QVariant>& position : positions)
    {
        counts.append(position.at(0).toUInt());
    }
    std::sort(counts.begin(), counts.end());
    // Each number from 1 to 3 is reported exactly once.
    QCOMPARE(counts, (QList<unsigned int>{1, 2, 3}));
    QCOMPARE(thread.written(), 3U);
    for (unsigned int i = 1; i <= 3; ++i)
    {
        const QImage written(path(QString("LyrImage_%1.png").arg(i)));
        QCOMPARE(written.height(), 8 + static_cast<int>(i));
    }
    // Exactly the three series files, with no extra visible file.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files).size(), 3);
    QVERIFY(logLines.isEmpty());
}

void SaveImageThreadTest::sixteenBitSeriesWritesFrames()
{
    SaveImageThread thread;
    configure(thread, m_Dir->path(), 2, "deep", ".tif");
    thread.SetSave16Bit(true);
    QSignalSpy positions(&thread, &SaveImageThread::setPosition);

    // Twelve 12-bit samples for a 4 x 3 frame; the first is 0xFFF.
    const QVector<quint16> samples = FramePacking::samples(12, 12);
    thread.start();
    // Mono12p and Mono12 carry the same samples in different layouts, and both must come out as
    // 16-bit TIFFs.
    thread.Enqueue(FrameRecords::make(LyrPixelFormatMono12p, 4, 3, FramePacking::bytes(LyrPixelFormatMono12p, samples)), 1);
    thread.Enqueue(FrameRecords::make(LyrPixelFormatMono12, 4, 3, FramePacking::bytes(LyrPixelFormatMono12, samples)), 2);
    QVERIFY(thread.wait(30000));
    QCOMPARE(positions.size(), 2);
    for (const char* sName : {"deep_1.tif", "deep_2.tif"})
    {
        const TiffFile file = TiffFile::read(path(sName));
        QVERIFY(file.valid);
        QCOMPARE(file.bitsPerSample, quint16(16));
        // 0xFFF scaled to 16 bits by a shift of four is 0xFFF0.
        QCOMPARE(file.samples.first(), quint16(0xFFF0));
    }
}

void SaveImageThreadTest::firstFailureEndsSeries()
{
    // Another program took the second name after the series chose it.
    QFile taken(path("LyrImage_2.bmp"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    QCOMPARE(taken.write("not ours"), qint64(8));
    taken.close();
    SaveImageThread thread;
    configure(thread, m_Dir->path(), 3, "LyrImage", ".bmp");
    // One writer, so frame 2 is tried only after frame 1 is done and frame 3 only after frame 2
    // has failed.
    thread.SetWriterCount(1);
    QSignalSpy positions(&thread, &SaveImageThread::setPosition);
    QSignalSpy failures(&thread, &SaveImageThread::failed);

    thread.start();
    const QImage image = testImage(300, 200, false);
    for (unsigned int i = 1; i <= 3; ++i)
    {
        thread.Enqueue(image, i);
    }
    QVERIFY(thread.wait(30000));
    QCOMPARE(positions.size(), 1);
    QCOMPARE(thread.written(), 1U);
    QCOMPARE(failures.size(), 1);
    // An existing name is reported with the EEXIST text: the series creates its files without
    // replacing any.
    QCOMPARE(failures.first().first().toString(),
             path("LyrImage_2.bmp") + ": " + QString::fromLocal8Bit(std::strerror(EEXIST)));
    QCOMPARE(thread.firstFailure(), failures.first().first().toString());
    // Frame 1 is whole, the other program's file keeps its bytes, and frame 3 was never written.
    QCOMPARE(QImage(path("LyrImage_1.bmp")).convertToFormat(QImage::Format_RGB32), image);
    QVERIFY(taken.open(QIODevice::ReadOnly));
    QCOMPARE(taken.readAll(), QByteArray("not ours"));
    QVERIFY(!QFileInfo::exists(path("LyrImage_3.bmp")));
}

void SaveImageThreadTest::stoppingKeepsWrittenFilesWhole()
{
    SaveImageThread thread;
    configure(thread, m_Dir->path(), 50, "stop", ".png");
    QSignalSpy positions(&thread, &SaveImageThread::setPosition);

    // Fifty frames of 400 x 300 give the writers enough work to be stopped partway through.
    const QImage image = testImage(400, 300, false);
    thread.start();
    for (unsigned int i = 1; i <= 50; ++i)
    {
        thread.Enqueue(image, i);
    }
    // Stops only once at least one file is counted, so the read-back checks below have something
    // to check.
    QTRY_VERIFY(positions.size() >= 1);
    thread.StopProcessing();
    QVERIFY(thread.wait(30000));

    // Hidden ones included: no temporary file stays behind.
    const QStringList files = QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(files.size() < 50);
    // A file left by an interrupted write, hidden temporary ones included, would make the count of
    // files differ from the count of positions.
    QCOMPARE(files.size(), positions.size());
    for (const QString& sName : files)
    {
        // Each remaining file must decode to the whole picture.
        QCOMPARE(QImage(path(sName)).convertToFormat(QImage::Format_RGB32), image);
    }
}

QTEST_MAIN(SaveImageThreadTest)
#include "SaveImageThreadTest.moc"
