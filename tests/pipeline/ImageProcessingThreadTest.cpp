/*
 * Feeds frame records built by FrameRecords into an ImageProcessingThread through setThreadFrame
 * and checks what it emits. It emits the display image with its format, height and width text,
 * and, for jobs marked for full bit depth, the record itself. Every test starts the thread before
 * handing it any job, and a Results object collects both signals for QTRY checks. The rows cover
 * which format name a converted image carries, the error text for data, geometry or formats that
 * cannot be converted, and pixel values. With a ManualClock as time source, they also cover how
 * LimitFrameRate holds back jobs that come too early.
 */
#include "FrameRecords.h"
#include "ImageProcessingThread.h"
#include "ManualClock.h"
#include "OvqPixelFormat.h"

#include <QtTest>

// Lets the pixel format serve as a QTest data column.
Q_DECLARE_METATYPE(LyrPixelFormatType)

namespace
{
// One frameReadyFromThread emission: the image plus its format, height and width as text.
struct Converted
{
    QImage image;
    QString format;
    QString height;
    QString width;
};

// Collects the thread's results on the test thread (queued), so the test reads them without races.
class Results : public QObject
{
public:
    explicit Results(ImageProcessingThread& thread)
    {
        connect(&thread, &ImageProcessingThread::frameReadyFromThread, this,
                [this](QImage image, const QString& sFormat, const QString& sHeight, const QString& sWidth) {
                    converted.append({image, sFormat, sHeight, sWidth});
                });
        connect(&thread, &ImageProcessingThread::frameReadyFromThreadFullBitDepth, this,
                [this](tFrameInfo frameInfo) { fullBitDepth.append(frameInfo); });
    }

    QList<Converted> converted;
    QList<tFrameInfo> fullBitDepth;
};

// Error code text that the rows rejected by the transform library expect verbatim in their
// messages.
const QString kBadParameterHex = QStringLiteral("fffffffffffffff9");
} // namespace

class ImageProcessingThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void convertsInSourceFormat_data();
    void convertsInSourceFormat();
    void reportsWhatCannotBeConverted_data();
    void reportsWhatCannotBeConverted();
    void convertsPixels();
    void passesRecordsForFullBitDepthSaving();
    void limitHoldsDisplayToGrid();
    void everyJobConvertedWithoutLimit();
};

void ImageProcessingThreadTest::initTestCase()
{
    // frameReadyFromThreadFullBitDepth carries a tFrameInfo by value across the queued connection,
    // so the type must be registered first.
    qRegisterMetaType<tFrameInfo>("tFrameInfo");
}

void ImageProcessingThreadTest::convertsInSourceFormat_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<bool>("colorInterpolation");
    QTest::addColumn<QString>("formatText");

    // With colour interpolation a Bayer image keeps its own name; without it, each Bayer format is
    // reported as the Mono format of the same bit layout.
    QTest::newRow("BayerRG8 demosaiced") << LyrPixelFormatBayerRG8 << true << "BayerRG8";
    QTest::newRow("BayerRG8 as grey") << LyrPixelFormatBayerRG8 << false << "Mono8";
    QTest::newRow("BayerRG12p as grey") << LyrPixelFormatBayerRG12p << false << "Mono12p";
    QTest::newRow("BayerRG12Packed as grey") << LyrPixelFormatBayerRG12Packed << false << "Mono12Packed";
    QTest::newRow("BayerRG10 as grey") << LyrPixelFormatBayerRG10 << false << "Mono10";
    QTest::newRow("BayerBG16 as grey") << LyrPixelFormatBayerBG16 << false << "Mono16";
    QTest::newRow("RGB8 stays itself") << LyrPixelFormatRgb8 << false << "RGB8";
}

void ImageProcessingThreadTest::convertsInSourceFormat()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(bool, colorInterpolation);
    QFETCH(QString, formatText);

    ImageProcessingThread thread(3);
    Results results(thread);
    thread.StartProcessing();
    // The buffer is sized for exactly 8 × 4 pixels of the format, so only the format and the
    // interpolation flag vary between rows.
    const unsigned int nSize = static_cast<unsigned int>(Ovq::GetRequiredBufferSize(format, 8, 4));
    // False marks the job as display only, so no full-bit-depth record is emitted.
    thread.setThreadFrame(FrameRecords::filled(format, 8, 4, nSize, 0x40, colorInterpolation), false);

    QTRY_COMPARE(results.converted.size(), 1);
    const Converted& result = results.converted.front();
    QCOMPARE(result.format, formatText);
    QCOMPARE(result.image.size(), QSize(8, 4));
    QCOMPARE(result.height, QStringLiteral("4"));
    QCOMPARE(result.width, QStringLiteral("8"));
}

void ImageProcessingThreadTest::reportsWhatCannotBeConverted_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<unsigned int>("width");
    QTest::addColumn<unsigned int>("height");
    QTest::addColumn<unsigned int>("size");
    QTest::addColumn<QString>("formatText");

    // A 48-bit code the transform library has no description for.
    const auto unknown = static_cast<LyrPixelFormatType>(0x0230001A);
    // With the same unknown format, 642 × 480 and 640 × 481 are reported as geometry errors, and
    // only 640 × 480 reaches the format error. Sizes use 6 bytes per pixel.
    QTest::newRow("unsupported width")
        << unknown << 642u << 480u << 642u * 480u * 6 << "Convert Error: " + kBadParameterHex + " (height or width not supported!)";
    QTest::newRow("unsupported height")
        << unknown << 640u << 481u << 640u * 481u * 6 << "Convert Error: " + kBadParameterHex + " (height or width not supported!)";
    QTest::newRow("unsupported format")
        << unknown << 640u << 480u << 640u * 480u * 6 << "Convert Error: " + kBadParameterHex + " (PixelFormat not supported!)";
    // Mono8 4 × 2 needs 8 bytes. BayerRG12p 3 × 1 needs 36 bits, rounded up to 5 bytes. YUV411 5 ×
    // 1 spans two 4-pixel groups of 6 bytes, so 12 bytes.
    QTest::newRow("Mono8 one byte short")
        << LyrPixelFormatMono8 << 4u << 2u << 7u << "Convert Error: frame data too short (7 of 8 bytes)";
    QTest::newRow("BayerRG12p last half-byte missing")
        << LyrPixelFormatBayerRG12p << 3u << 1u << 4u << "Convert Error: frame data too short (4 of 5 bytes)";
    QTest::newRow("YUV411 last group cut short")
        << LyrPixelFormatYuv411 << 5u << 1u << 8u << "Convert Error: frame data too short (8 of 12 bytes)";
    // No display image can be made for it; the short data must still be reported.
    QTest::newRow("geometry beyond any memory")
        << LyrPixelFormatMono8 << 1073741824u << 1073741824u << 16u
        << "Convert Error: frame data too short (16 of 1152921504606846976 bytes)";
    // Its code says 0 bits per pixel, so any byte count passes the length check.
    QTest::newRow("unknown format of no bits, geometry beyond any memory")
        << static_cast<LyrPixelFormatType>(0x02000001) << 1073741824u << 1073741824u << 16u
        << "Convert Error: " + kBadParameterHex + " (PixelFormat not supported!)";
    // Every byte is there, but a display image that wide is more than one image may hold.
    QTest::newRow("display image too wide to be made")
        << LyrPixelFormatMono8 << 67108864u << 1u << 67108864u
        << "Convert Error: no display image of 67108864 x 1 pixels can be made (height or width not supported!)";
    // 4 × 4 RGB8 needs 4 × 4 × 3 = 48 bytes.
    QTest::newRow("empty RGB8") << LyrPixelFormatRgb8 << 4u << 4u << 0u << "Convert Error: frame data too short (0 of 48 bytes)";
}

void ImageProcessingThreadTest::reportsWhatCannotBeConverted()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(unsigned int, width);
    QFETCH(unsigned int, height);
    QFETCH(unsigned int, size);
    QFETCH(QString, formatText);

    ImageProcessingThread thread(3);
    Results results(thread);
    thread.StartProcessing();
    thread.setThreadFrame(FrameRecords::filled(format, width, height, size), false);

    QTRY_COMPARE(results.converted.size(), 1);
    QCOMPARE(results.converted.front().format, formatText);
    // A failed conversion still emits, with a null image but the width and height it was given.
    QVERIFY(results.converted.front().image.isNull());
    QCOMPARE(results.converted.front().width, QString::number(width));
    QCOMPARE(results.converted.front().height, QString::number(height));
}

void ImageProcessingThreadTest::convertsPixels()
{
    ImageProcessingThread thread(3);
    Results results(thread);
    thread.StartProcessing();
    // The length is passed because the data holds a zero byte, which would end a plain C string.
    const QByteArray grey("\x00\x40\x80\xff\x10\x20\x30\x40", 8);
    thread.setThreadFrame(FrameRecords::make(LyrPixelFormatMono8, 4, 2, grey), false);

    QTRY_COMPARE(results.converted.size(), 1);
    const QImage& image = results.converted.front().image;
    for (int i = 0; i < grey.size(); ++i)
    {
        // The cast keeps 0xff at 255 rather than a negative char.
        const int nGrey = static_cast<unsigned char>(grey[i]);
        // Byte i lands at column i % 4, row i / 4, with all three channels equal to it.
        QCOMPARE(image.pixel(i % 4, i / 4), qRgb(nGrey, nGrey, nGrey));
    }
}

void ImageProcessingThreadTest::passesRecordsForFullBitDepthSaving()
{
    ImageProcessingThread thread(3);
    Results results(thread);
    thread.StartProcessing();
    const tFrameInfo converted = FrameRecords::filled(LyrPixelFormatMono8, 4, 2, 8);
    // Mono12p 4 × 2 needs 8 × 12 bits = 12 bytes, so these 8 bytes fail to convert.
    const tFrameInfo tooShort = FrameRecords::filled(LyrPixelFormatMono12p, 4, 2, 8);
    thread.setThreadFrame(converted, true);
    thread.setThreadFrame(tooShort, true);
    // A display-only job, so three conversions but only two records.
    thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, 4, 2, 8), false);

    QTRY_COMPARE(results.converted.size(), 3);
    // A failed conversion still hands its record on; the record shares the copy's bytes.
    QCOMPARE(results.fullBitDepth.size(), 2);
    // Equal data pointers show that the emitted record shares the bytes of the one handed in.
    QCOMPARE(results.fullBitDepth[0].Data(), converted.Data());
    QCOMPARE(results.fullBitDepth[1].Data(), tooShort.Data());
}

void ImageProcessingThreadTest::limitHoldsDisplayToGrid()
{
    ManualClock clock;
    ImageProcessingThread thread(3, clock.source());
    Results results(thread);
    thread.LimitFrameRate(true);
    thread.StartProcessing();

    // Widths tell the jobs apart; the clock's reads tell when the thread has looked at a job.
    thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, 4, 1, 4), false);
    QTRY_COMPARE(results.converted.size(), 1);
    // Waiting for a new clock read below proves the thread has judged the second job at 32.9 ms.
    // Without it, moving the clock to 33.0 could let that job through.
    const int nReads = clock.reads();
    clock.set(32.9);
    thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, 8, 1, 8), false);
    QTRY_VERIFY(clock.reads() > nReads);
    clock.set(33.0);
    thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, 12, 1, 12), false);

    // The job at 32.9 ms is held back and the one at 33.0 ms passes, so only widths 4 and 12
    // arrive.
    QTRY_COMPARE(results.converted.size(), 2);
    QCOMPARE(results.converted[0].width, QStringLiteral("4"));
    QCOMPARE(results.converted[1].width, QStringLiteral("12"));

    // Still at the same instant: only the fresh grid of a restart lets this job through.
    thread.StopProcessing();
    thread.StartProcessing();
    thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, 16, 1, 16), false);
    QTRY_COMPARE(results.converted.size(), 3);
    QCOMPARE(results.converted[2].width, QStringLiteral("16"));
}

void ImageProcessingThreadTest::everyJobConvertedWithoutLimit()
{
    ManualClock clock;
    // The clock never moves, yet without LimitFrameRate all three jobs at time 0 are converted.
    ImageProcessingThread thread(3, clock.source());
    Results results(thread);
    thread.StartProcessing();
    for (unsigned int nWidth = 4; nWidth <= 12; nWidth += 4)
    {
        thread.setThreadFrame(FrameRecords::filled(LyrPixelFormatMono8, nWidth, 1, nWidth), false);
    }
    QTRY_COMPARE(results.converted.size(), 3);
}

QTEST_GUILESS_MAIN(ImageProcessingThreadTest)
#include "ImageProcessingThreadTest.moc"
