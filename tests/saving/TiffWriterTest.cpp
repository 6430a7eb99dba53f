/*
 * Tests ImageWriter::WriteTiff on frames as a camera delivers them. Each case builds a frame with
 * FramePacking and FrameRecords, writes it, and reads the file back with TiffFile to check its
 * tags and every sample against the expected 16-bit scaling. Other cases cover refused frames, a
 * symlink to a device, a libtiff that cannot be loaded, and what ImageMagick's identify reports.
 * Log output goes to LogLines, whose count and text the tests compare.
 */
#include "FramePacking.h"
#include "FrameRecords.h"
#include "ILogTarget.h"
#include "ImageWriter.h"
#include "TiffFile.h"
#include "TiffLibrary.h"

#include <LyrCommon/LyrPixelFormats.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace
{
// Keeps every logged message so tests can count lines and match their text.
class LogLines : public ILogTarget
{
public:
    void Log(const QString& sMessage) override { lines.append(sMessage); }
    QStringList lines;
};

// TIFF photometric values for grey with 0 as black and for RGB.
constexpr quint16 kMinIsBlack = 1;
constexpr quint16 kRgb = 2;

LyrPixelFormatType formatNamed(const QString& sName)
{
    // Turns a data row's format name into its code through the same table the writer uses.
    return LyrPixelFormats::Find(sName.toStdString())->code;
}
} // namespace

class TiffWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void greyAndRawFramesKeepEverySample_data();
    void greyAndRawFramesKeepEverySample();
    void demosaicedFramesBecomeRgb_data();
    void demosaicedFramesBecomeRgb();
    void sameFrameGivesSameFile();
    void refusedFramesLeaveNoFile_data();
    void refusedFramesLeaveNoFile();
    void deviceBehindLinkIsLeftAlone();
    void missingLibraryOffersNothing();
    void outsideReaderSeesSixteenBits_data();
    void outsideReaderSeesSixteenBits();

private:
    QString path(const QString& sName) const { return m_Dir->filePath(sName); }

    std::unique_ptr<QTemporaryDir> m_Dir;
    // Built once with its default library and shared by every test.
    const ImageWriter m_Writer;
};

void TiffWriterTest::init()
{
    // Without libtiff each test fails here, showing the library's own explanation.
    QVERIFY2(m_Writer.IsAvailable(), qPrintable(TiffLibrary::Get().problem()));
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TiffWriterTest::greyAndRawFramesKeepEverySample_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<unsigned>("width");
    QTest::addColumn<unsigned>("height");
    QTest::addColumn<quint16>("bitsPerSample");

    // Widths that make packed rows end inside a byte.
    QTest::newRow("Mono8") << "Mono8" << 5u << 3u << quint16(8);
    // Five 10-bit samples are 50 bits, two bits into a seventh byte.
    QTest::newRow("Mono10") << "Mono10" << 5u << 3u << quint16(16);
    QTest::newRow("Mono10p") << "Mono10p" << 5u << 3u << quint16(16);
    QTest::newRow("Mono12") << "Mono12" << 4u << 2u << quint16(16);
    QTest::newRow("Mono12p") << "Mono12p" << 4u << 2u << quint16(16);
    // Three 12-bit samples are 36 bits, so each row ends halfway through a byte.
    QTest::newRow("Mono12p odd width") << "Mono12p" << 3u << 3u << quint16(16);
    QTest::newRow("Mono12Packed") << "Mono12Packed" << 6u << 2u << quint16(16);
    QTest::newRow("Mono14") << "Mono14" << 4u << 2u << quint16(16);
    QTest::newRow("Mono16") << "Mono16" << 4u << 2u << quint16(16);
    QTest::newRow("BayerRG8 raw") << "BayerRG8" << 4u << 2u << quint16(8);
    QTest::newRow("BayerGR10p raw") << "BayerGR10p" << 4u << 2u << quint16(16);
    QTest::newRow("BayerRG12 raw") << "BayerRG12" << 4u << 4u << quint16(16);
    QTest::newRow("BayerBG12Packed raw") << "BayerBG12Packed" << 4u << 2u << quint16(16);
    QTest::newRow("BayerGB16 raw") << "BayerGB16" << 4u << 2u << quint16(16);
    // Files of a megabyte and more are written in several strips, the last one shorter.
    QTest::newRow("Mono12 in strips") << "Mono12" << 1024u << 600u << quint16(16);
    QTest::newRow("Mono16 in strips") << "Mono16" << 1024u << 600u << quint16(16);
    QTest::newRow("Mono12p in strips") << "Mono12p" << 1000u << 1100u << quint16(16);
    QTest::newRow("Mono8 in strips") << "Mono8" << 2000u << 1100u << quint16(8);
}

// Grey frames, and Bayer frames without colour interpolation, keep one sample per pixel; a sample
// of b significant bits is written scaled by 2^(16 - b) (Mono12 0x0FFF becomes 0xFFF0).
void TiffWriterTest::greyAndRawFramesKeepEverySample()
{
    QFETCH(QString, format);
    QFETCH(unsigned, width);
    QFETCH(unsigned, height);
    QFETCH(quint16, bitsPerSample);

    const LyrPixelFormatType code = formatNamed(format);
    // The significant bits set both the range of the test values and the shift expected below.
    const unsigned int nBits = LyrPixelFormats::Find(code)->bitsPerSample;
    const QVector<quint16> samples = FramePacking::samples(static_cast<int>(width * height), nBits);
    // The last argument is false, so Bayer formats stay one sample per pixel;
    // demosaicedFramesBecomeRgb passes true.
    const tFrameInfo frame = FrameRecords::make(code, width, height, FramePacking::bytes(code, samples), false);

    LogLines log;
    // Any log line would mean a warning or error even though the write succeeded.
    QVERIFY(m_Writer.WriteTiff(frame, path("frame.tif"), &log));
    QVERIFY2(log.lines.isEmpty(), qPrintable(log.lines.join('\n')));

    const TiffFile file = TiffFile::read(path("frame.tif"));
    QVERIFY(file.valid);
    QCOMPARE(file.width, width);
    QCOMPARE(file.height, height);
    QCOMPARE(file.bitsPerSample, bitsPerSample);
    QCOMPARE(file.samplesPerPixel, quint16(1));
    QCOMPARE(file.photometric, kMinIsBlack);
    // Values of 1 mean no compression, contiguous planes and no resolution unit, with 1.0 in both
    // resolutions.
    QCOMPARE(file.compression, quint16(1));
    QCOMPARE(file.planar, quint16(1));
    QCOMPARE(file.resolutionUnit, quint16(1));
    QCOMPARE(file.xResolution, 1.0f);
    QCOMPARE(file.yResolution, 1.0f);
    // Mono10 gives a shift of 6, so 0x3FF becomes 0xFFC0; 8-bit files keep samples as they are.
    const unsigned int nShift = bitsPerSample == 16 ? 16 - nBits : 0;
    QVector<quint16> expected;
    for (quint16 nSample : samples)
    {
        expected.append(static_cast<quint16>(nSample << nShift));
    }
    QCOMPARE(file.samples, expected);
}

void TiffWriterTest::demosaicedFramesBecomeRgb_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<unsigned>("width");
    QTest::addColumn<unsigned>("height");
    QTest::addColumn<quint16>("value");
    QTest::addColumn<quint16>("bitsPerSample");
    QTest::addColumn<quint16>("expected");

    // Expected values are the input shifted up to 16 bits: BayerBG12p 0x0123 by four is 0x1230 and
    // BayerGB10 0x03FF by six is 0xFFC0, while 8-bit and 16-bit input stay as they are.
    QTest::newRow("BayerRG8") << "BayerRG8" << 8u << 6u << quint16(0xA5) << quint16(8) << quint16(0xA5);
    QTest::newRow("BayerRG12") << "BayerRG12" << 8u << 6u << quint16(0x0FFF) << quint16(16) << quint16(0xFFF0);
    QTest::newRow("BayerGB10") << "BayerGB10" << 8u << 6u << quint16(0x03FF) << quint16(16) << quint16(0xFFC0);
    QTest::newRow("BayerBG12p") << "BayerBG12p" << 8u << 6u << quint16(0x0123) << quint16(16) << quint16(0x1230);
    QTest::newRow("BayerGR12Packed") << "BayerGR12Packed" << 8u << 6u << quint16(0x0800) << quint16(16) << quint16(0x8000);
    QTest::newRow("BayerBG16") << "BayerBG16" << 8u << 6u << quint16(0xBEEF) << quint16(16) << quint16(0xBEEF);
    // Each strip is scaled once, the last, shorter one included.
    QTest::newRow("BayerRG12 in strips") << "BayerRG12" << 1024u << 400u << quint16(0x0ABC) << quint16(16)
                                         << quint16(0xABC0);
}

// A mosaic of one value demosaics to that value in every channel, whatever the interpolation.
void TiffWriterTest::demosaicedFramesBecomeRgb()
{
    QFETCH(QString, format);
    QFETCH(unsigned, width);
    QFETCH(unsigned, height);
    QFETCH(quint16, value);
    QFETCH(quint16, bitsPerSample);
    QFETCH(quint16, expected);

    const LyrPixelFormatType code = formatNamed(format);
    const unsigned int nWidth = width;
    const unsigned int nHeight = height;
    // Every mosaic site holds the same value.
    const QVector<quint16> samples(nWidth * nHeight, value);
    const tFrameInfo frame = FrameRecords::make(code, nWidth, nHeight, FramePacking::bytes(code, samples), true);

    QVERIFY(m_Writer.WriteTiff(frame, path("colour.tif"), nullptr));
    const TiffFile file = TiffFile::read(path("colour.tif"));
    QVERIFY(file.valid);
    QCOMPARE(file.width, nWidth);
    QCOMPARE(file.height, nHeight);
    QCOMPARE(file.bitsPerSample, bitsPerSample);
    QCOMPARE(file.samplesPerPixel, quint16(3));
    QCOMPARE(file.photometric, kRgb);
    // All three channels of every pixel hold the scaled value.
    QCOMPARE(file.samples, QVector<quint16>(static_cast<int>(nWidth * nHeight * 3), expected));
}

void TiffWriterTest::sameFrameGivesSameFile()
{
    const QVector<quint16> samples = FramePacking::samples(40, 10);
    const tFrameInfo frame =
        FrameRecords::make(LyrPixelFormatMono10, 8, 5, FramePacking::bytes(LyrPixelFormatMono10, samples));
    // Copy of the frame's bytes taken before writing, to show the writes leave them unchanged.
    const QByteArray before(reinterpret_cast<const char*>(frame.Data()), static_cast<int>(frame.Size()));

    QVERIFY(m_Writer.WriteTiff(frame, path("first.tif"), nullptr));
    QVERIFY(m_Writer.WriteTiff(frame, path("second.tif"), nullptr));
    QFile first(path("first.tif"));
    QFile second(path("second.tif"));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    // Two writes of one frame must produce identical bytes.
    QCOMPARE(first.readAll(), second.readAll());
    // Other holders share the record's bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(frame.Data()), static_cast<int>(frame.Size())), before);
}

void TiffWriterTest::refusedFramesLeaveNoFile_data()
{
    QTest::addColumn<tFrameInfo>("frame");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");

    // The sanitizer sees any read past these records' bytes.
    QTest::newRow("record shorter than its rows") << FrameRecords::filled(LyrPixelFormatMono12, 64, 48, 64 * 47 * 2)
                                                  << "short.tif" << "frame record holds 6016 bytes";
    // Eight 12-bit samples need 96 bits, which is 12 bytes; the record holds 11.
    QTest::newRow("packed record one byte short")
        << FrameRecords::filled(LyrPixelFormatMono12p, 4, 2, 11) << "short.tif" << "need 12";
    // 8 x 8 samples of two bytes need 128 bytes; the record holds 100.
    QTest::newRow("demosaiced record short") << FrameRecords::filled(LyrPixelFormatBayerRG12, 8, 8, 100, 0, true)
                                             << "short.tif" << "need 128";
    // A camera's leader may announce this; its sample bits fill 64 bits exactly.
    QTest::newRow("2^30 x 2^30 Mono16 in a few bytes")
        << FrameRecords::filled(LyrPixelFormatMono16, 1u << 30, 1u << 30, 4096) << "huge.tif" << "need 2305843009213693952";
    QTest::newRow("colour camera format") << FrameRecords::filled(LyrPixelFormatRgb8, 4, 2, 24) << "rgb.tif"
                                          << "cannot be written as TIFF";
    // A default record has no format the writer can use and is refused like a colour format.
    QTest::newRow("empty record") << tFrameInfo() << "empty.tif" << "cannot be written as TIFF";
    // A missing folder is reported with the system's ENOENT text.
    QTest::newRow("folder that does not exist") << FrameRecords::filled(LyrPixelFormatMono8, 4, 2, 8)
                                                << "missing/frame.tif" << QString::fromLocal8Bit(std::strerror(ENOENT));
}

void TiffWriterTest::refusedFramesLeaveNoFile()
{
    QFETCH(tFrameInfo, frame);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);

    LogLines log;
    QVERIFY(!m_Writer.WriteTiff(frame, path(fileName), &log));
    // Exactly one line, starting with the fixed prefix and the full path, and naming the reason.
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.first().startsWith("error could not write TIFF file " + path(fileName)),
             qPrintable(log.lines.first()));
    QVERIFY2(log.lines.first().contains(reason), qPrintable(log.lines.first()));
    // A refused write leaves no file, not even an empty one.
    QVERIFY(!QFileInfo::exists(path(fileName)));
}

void TiffWriterTest::deviceBehindLinkIsLeftAlone()
{
    if (!QFileInfo::exists("/dev/full"))
    {
        QSKIP("no /dev/full on this system");
    }
    // Writing beside the name and renaming would replace the device; the name is refused instead.
    // (Full disks: FullDiskTest.)
    QVERIFY(QFile::link("/dev/full", path("full.tif")));
    // 640 x 480 Mono16 is 614400 bytes, exactly the record's size, so only the target name can
    // cause the refusal.
    const tFrameInfo frame = FrameRecords::filled(LyrPixelFormatMono16, 640, 480, 640 * 480 * 2, 0x5A);

    LogLines log;
    QVERIFY(!m_Writer.WriteTiff(frame, path("full.tif"), &log));
    // The only log line names the path and refuses it as not a regular file.
    QCOMPARE(log.lines, QStringList{"error could not write TIFF file " + path("full.tif") + ": not a regular file"});
    QVERIFY(QFileInfo::exists("/dev/full"));
    // The link is still a link, so nothing was renamed over it.
    QVERIFY(QFileInfo(path("full.tif")).isSymLink());
}

void TiffWriterTest::missingLibraryOffersNothing()
{
    // A list holding a single library name that cannot be loaded.
    const TiffLibrary missing({"libtiff-missing.so.9"});
    QVERIFY(!missing.Valid());
    QVERIFY2(missing.problem().contains("libtiff-missing.so.9"), qPrintable(missing.problem()));

    const ImageWriter writer(missing);
    QVERIFY(!writer.IsAvailable());
    LogLines log;
    // A writer on an unloaded library refuses with one log line and creates nothing.
    QVERIFY(!writer.WriteTiff(FrameRecords::filled(LyrPixelFormatMono12, 4, 2, 16), path("none.tif"), &log));
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(!QFileInfo::exists(path("none.tif")));

    // The names are tried in order; the first that loads serves.
    const TiffLibrary fallback({"libtiff-missing.so.9", "libtiff.so.6", "libtiff.so.5"});
    QVERIFY2(fallback.Valid(), qPrintable(fallback.problem()));
    // The test expects libtiff.so.6 to load here; the missing name before it is passed over.
    QCOMPARE(fallback.fileName(), QString("libtiff.so.6"));
}

void TiffWriterTest::outsideReaderSeesSixteenBits_data()
{
    QTest::addColumn<tFrameInfo>("frame");
    QTest::addColumn<QString>("expected");

    // 40 x 30 Mono16 filled with one byte value, which identify must report as 16-bit grey.
    QTest::newRow("Mono16") << FrameRecords::filled(LyrPixelFormatMono16, 40, 30, 40 * 30 * 2, 0x33, false)
                            << "40 30 16 gray";
    // BayerRG12 with demosaicing on must come out as 16-bit sRGB.
    QTest::newRow("RGB16 from BayerRG12") << FrameRecords::filled(LyrPixelFormatBayerRG12, 40, 30, 40 * 30 * 2, 0x07, true)
                                          << "40 30 16 srgb";
}

void TiffWriterTest::outsideReaderSeesSixteenBits()
{
    QFETCH(tFrameInfo, frame);
    QFETCH(QString, expected);

    const QString sIdentify = QStandardPaths::findExecutable("identify");
    if (sIdentify.isEmpty())
    {
        QSKIP("ImageMagick's identify is not installed");
    }
    QVERIFY(m_Writer.WriteTiff(frame, path("outside.tif"), nullptr));
    QProcess identify;
    // Asks for width, height, depth and colour space, in that order, on one line.
    identify.start(sIdentify, {"-format", "%w %h %z %[colorspace]", path("outside.tif")});
    QVERIFY(identify.waitForFinished(30000));
    QCOMPARE(identify.exitCode(), 0);
    // Trimmed to drop the trailing newline and lowercased to ignore the case of the colour space
    // name.
    QCOMPARE(QString::fromLatin1(identify.readAllStandardOutput()).trimmed().toLower(), expected);
}

QTEST_GUILESS_MAIN(TiffWriterTest)
#include "TiffWriterTest.moc"
