/*
 * Records short clips through Recorder, with fixed camera metadata and camera ticks at 30 per
 * second. It reads each clip back through VideoReader and compares the frame count, size, codec
 * name, one frame's pixels, the presentation times, the duration and the tags with what was
 * offered. expected builds each reference picture in the reader's packed format: for Bayer into
 * BGR it uses the SDK conversion, for Rgb8 it swaps bytes, and otherwise it uses the raw pattern.
 * Separate tests cover a refused container and codec pair, irregular camera times in MKV and MP4,
 * and a raw dump checked against its index file.
 */
#include "Clips.h"
#include "RawDumpEncoder.h"
#include "Recorder.h"
#include "VideoReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

Q_DECLARE_METATYPE(RecordingOptions::Container)
Q_DECLARE_METATYPE(RecordingOptions::Codec)
Q_DECLARE_METATYPE(LyrPixelFormatType)
Q_DECLARE_METATYPE(AVPixelFormat)

namespace
{
// 160×120 frames, 30 of them at 30 per second, make a one-second clip.
constexpr unsigned int kWidth = 160;
constexpr unsigned int kHeight = 120;
constexpr unsigned int kFrames = 30;
constexpr double kRate = 30;
// The frame whose pixels are compared: not the first, so that a file that repeats or loses its
// start is caught.
constexpr unsigned int kKnownFrame = 17;

// Returns the mean absolute difference per byte. Example: {10, 20} against {13, 18} gives (3 + 2)
// / 2 = 2.5. A size mismatch or empty input returns 1e9, so any tolerance check fails.
double meanDifference(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.isEmpty())
    {
        return 1e9;
    }
    double dSum = 0;
    for (int i = 0; i < a.size(); ++i)
    {
        dSum += std::abs(static_cast<int>(static_cast<unsigned char>(a[i])) - static_cast<int>(static_cast<unsigned char>(b[i])));
    }
    return dSum / a.size();
}

// What the file's picture of frame n should be in the reader's packed format.
QByteArray expected(LyrPixelFormatType format, AVPixelFormat packed, unsigned int nIndex)
{
    const RecordingFrame recorded = Clips::frame(format, kWidth, kHeight, nIndex, kRate);
    // For a Bayer frame shown as BGR, the reference is the SDK's own conversion. A lossy file of
    // it is then compared with what the display would show.
    if (packed == AV_PIX_FMT_BGR24 && format != LyrPixelFormatRgb8)
    {
        return Clips::toBgr(recorded.frame);
    }
    // Mono formats, and Bayer read as GRAY8, compare with the raw pattern as it is. Mono12 read as
    // GRAY16LE already has little-endian 16-bit samples.
    QByteArray bytes = Clips::pattern(format, kWidth, kHeight, nIndex);
    if (format == LyrPixelFormatRgb8)
    {
        // i + 2 < size visits only whole triples. Swapping bytes 0 and 2 turns R, G, B = 1, 2, 3
        // into 3, 2, 1 in BGR order.
        for (int i = 0; i + 2 < bytes.size(); i += 3)
        {
            const char red = bytes[i];
            bytes[i] = bytes[i + 2];
            bytes[i + 2] = red;
        }
    }
    return bytes;
}
} // namespace

// Short clips in each container and codec, read back with FFmpeg's own demuxer and decoder:
// frame count, size, the pixels of a known frame (bit-exact for lossless codecs, within a
// tolerance for lossy ones), times from the camera's timestamps, and the camera's metadata.
class RecordingFileTest : public QObject
{
    Q_OBJECT

private slots:
    void clipReadsBack_data();
    void clipReadsBack();
    void containerThatCannotHoldTheCodecIsRefused();
    void varyingRateKeepsTheCameraTimes();
    void rawDumpAndItsIndex();

private:
    Recorder::Result record(const RecordingOptions& options, LyrPixelFormatType format, unsigned int nFrames,
                            const std::vector<double>& times = {});
    RecordingOptions options(RecordingOptions::Container container, RecordingOptions::Codec codec,
                             const QString& sName) const;

    QTemporaryDir m_Folder;
};

RecordingOptions RecordingFileTest::options(RecordingOptions::Container container, RecordingOptions::Codec codec,
                                            const QString& sName) const
{
    RecordingOptions options;
    options.sFileName = QDir(m_Folder.path()).filePath(sName);
    options.container = container;
    options.codec = codec;
    options.nQuality = 90;
    options.dNominalRate = kRate;
    return options;
}

// times in seconds replace the regular 30 per second when given.
Recorder::Result RecordingFileTest::record(const RecordingOptions& options, LyrPixelFormatType format,
                                           unsigned int nFrames, const std::vector<double>& times)
{
    RecordingMetadata metadata;
    // These metadata values are looked for later, in the file tags and in the raw dump's index.
    metadata.sModel = QStringLiteral("Sim Colour 5");
    metadata.sSerialNumber = QStringLiteral("SN-0042");
    metadata.dExposureUs = 4000;
    metadata.nTimestampTicksPerSecond = Clips::kTicksPerSecond;
    Recorder recorder(options, metadata);
    QString sProblem;
    // A refused start returns a Result that carries only the problem text as its message.
    if (!recorder.start(sProblem))
    {
        Recorder::Result refused;
        refused.sMessage = sProblem;
        return refused;
    }
    for (unsigned int n = 0; n < nFrames; ++n)
    {
        RecordingFrame frame = Clips::frame(format, kWidth, kHeight, n, kRate);
        if (!times.empty())
        {
            // Keeps the same 1000000-tick offset as Clips::frame. Example: 0.040 s gives 1000000 +
            // 0.040 × 125000000 = 6000000. times needs at least nFrames entries.
            frame.nCameraTicks = 1000000 + static_cast<std::uint64_t>(times[n] * Clips::kTicksPerSecond);
        }
        recorder.offer(frame);
    }
    recorder.stop();
    recorder.waitForFinished();
    return recorder.result();
}

void RecordingFileTest::clipReadsBack_data()
{
    QTest::addColumn<RecordingOptions::Container>("container");
    QTest::addColumn<RecordingOptions::Codec>("codec");
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<AVPixelFormat>("packed");
    QTest::addColumn<QString>("decoder");
    // 0: bit-exact.
    QTest::addColumn<double>("tolerance");

    using C = RecordingOptions::Container;
    using K = RecordingOptions::Codec;
    QTest::newRow("MP4 H.264 Mono8") << C::Mp4 << K::H264 << LyrPixelFormatMono8 << AV_PIX_FMT_GRAY8 << "h264" << 3.0;
    QTest::newRow("MKV H.264 BayerRG8") << C::Mkv << K::H264 << LyrPixelFormatBayerRG8 << AV_PIX_FMT_BGR24 << "h264" << 6.0;
    QTest::newRow("AVI H.264 Mono8") << C::Avi << K::H264 << LyrPixelFormatMono8 << AV_PIX_FMT_GRAY8 << "h264" << 3.0;
    QTest::newRow("MP4 MJPEG BayerRG8") << C::Mp4 << K::Mjpeg << LyrPixelFormatBayerRG8 << AV_PIX_FMT_BGR24 << "mjpeg" << 6.0;
    QTest::newRow("MKV MJPEG Mono8") << C::Mkv << K::Mjpeg << LyrPixelFormatMono8 << AV_PIX_FMT_GRAY8 << "mjpeg" << 3.0;
    QTest::newRow("AVI MJPEG Rgb8") << C::Avi << K::Mjpeg << LyrPixelFormatRgb8 << AV_PIX_FMT_BGR24 << "mjpeg" << 6.0;
    QTest::newRow("MKV FFV1 Mono8") << C::Mkv << K::Ffv1 << LyrPixelFormatMono8 << AV_PIX_FMT_GRAY8 << "ffv1" << 0.0;
    QTest::newRow("MKV FFV1 Mono12 as 16-bit grey") << C::Mkv << K::Ffv1 << LyrPixelFormatMono12 << AV_PIX_FMT_GRAY16LE << "ffv1" << 0.0;
    QTest::newRow("AVI FFV1 BayerRG8 as its mosaic") << C::Avi << K::Ffv1 << LyrPixelFormatBayerRG8 << AV_PIX_FMT_GRAY8 << "ffv1" << 0.0;
    QTest::newRow("MKV FFV1 Rgb8") << C::Mkv << K::Ffv1 << LyrPixelFormatRgb8 << AV_PIX_FMT_BGR24 << "ffv1" << 0.0;
}

void RecordingFileTest::clipReadsBack()
{
    QFETCH(RecordingOptions::Container, container);
    QFETCH(RecordingOptions::Codec, codec);
    QFETCH(LyrPixelFormatType, format);
    QFETCH(AVPixelFormat, packed);
    QFETCH(QString, decoder);
    QFETCH(double, tolerance);

    // The file is named after the data row, for example "MP4 H.264 Mono8" becomes
    // "MP4_H.264_Mono8." followed by the container's suffix.
    const QString sName = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))
                          + QLatin1Char('.') + RecordingOptions::suffix(container, codec);
    const RecordingOptions recording = options(container, codec, sName);
    const Recorder::Result result = record(recording, format, kFrames);
    QVERIFY2(result.bFileKept, qPrintable(result.sMessage));
    QCOMPARE(result.end, Recorder::End::Stopped);
    QCOMPARE(result.statistics.nWritten, std::uint64_t(kFrames));
    QCOMPARE(result.statistics.nDropped, std::uint64_t(0));
    // The byte count the recorder reports must equal the size of the finished file.
    QCOMPARE(result.statistics.nBytes, std::uint64_t(QFileInfo(recording.sFileName).size()));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_Folder.path()).entryList(QStringList() << (QLatin1Char('.') + sName + QLatin1String("*")),
                                               QDir::Files | QDir::Hidden),
             QStringList());

    VideoReader file;
    QVERIFY2(file.read(recording.sFileName, packed), qPrintable(file.sError));
    // The decoder name shows which codec the file really holds.
    QCOMPARE(file.sCodec, decoder);
    QCOMPARE(file.nWidth, int(kWidth));
    QCOMPARE(file.nHeight, int(kHeight));
    QCOMPARE(file.pictures.size(), size_t(kFrames));

    const QByteArray want = expected(format, packed, kKnownFrame);
    const QByteArray got = file.pictures[kKnownFrame];
    // Only the FFV1 rows have a tolerance of 0.
    if (tolerance == 0)
    {
        QVERIFY2(got == want, "a lossless picture differs from the frame");
    }
    else
    {
        const double dDifference = meanDifference(got, want);
        QVERIFY2(dDifference <= tolerance, qPrintable(QStringLiteral("mean difference %1").arg(dDifference)));
        // The neighbour differs by more, so the frame is the right one.
        QVERIFY(meanDifference(got, expected(format, packed, kKnownFrame + 1)) > dDifference);
    }

    // The times follow the camera: 1/30 s apart from 0 (Matroska keeps milliseconds).
    for (unsigned int n = 0; n < kFrames; ++n)
    {
        // Frame n is due at n × 1e6 / 30 µs, so frame 3 is due at 100000 µs. The 1000 µs slack
        // allows for millisecond timestamps.
        const double dWant = n * 1e6 / kRate;
        QVERIFY2(std::abs(file.presentationUs[n] - file.presentationUs[0] - dWant) <= 1000,
                 qPrintable(QStringLiteral("frame %1 at %2 us").arg(n).arg(file.presentationUs[n])));
    }
    // The duration should be about 30 / 30 = 1 s, within one frame interval (33.3 ms) plus 2 ms.
    QVERIFY2(std::abs(file.dDuration - kFrames / kRate) <= 1.0 / kRate + 0.002,
             qPrintable(QStringLiteral("duration %1 s").arg(file.dDuration)));

    // All tag values are joined into one string, so the check needs only that each value appears
    // somewhere, under any key.
    const QString sTags = QStringList(file.tags.values()).join(QLatin1Char('|'));
    QVERIFY2(sTags.contains(QLatin1String("Sim Colour 5")) && sTags.contains(QLatin1String("SN-0042"))
                 && sTags.contains(QLatin1String("4000")),
             qPrintable(sTags));
}

void RecordingFileTest::containerThatCannotHoldTheCodecIsRefused()
{
    const RecordingOptions recording = options(RecordingOptions::Container::Mp4, RecordingOptions::Codec::Ffv1,
                                               QStringLiteral("refused.mp4"));
    Recorder recorder(recording);
    QString sProblem;
    // MP4 cannot take FFV1, so the start is refused, the problem names both, and no file is
    // created.
    QVERIFY(!recorder.start(sProblem));
    QVERIFY2(sProblem.contains(QLatin1String("MP4")) && sProblem.contains(QLatin1String("FFV1")), qPrintable(sProblem));
    QVERIFY(!QFile::exists(recording.sFileName));
}

// A camera whose rate changes (and that skips a frame): playback keeps its times.
void RecordingFileTest::varyingRateKeepsTheCameraTimes()
{
    // The times speed up and slow down, with gaps from 0.080 to 0.300 s and from 0.320 to 0.900 s,
    // which the file must keep instead of spacing frames evenly.
    const std::vector<double> times{0, 0.040, 0.080, 0.300, 0.310, 0.320, 0.900};
    for (RecordingOptions::Container container : {RecordingOptions::Container::Mkv, RecordingOptions::Container::Mp4})
    {
        const RecordingOptions recording = options(container, RecordingOptions::Codec::H264,
                                                   QStringLiteral("varying.") + RecordingOptions::suffix(container, RecordingOptions::Codec::H264));
        const Recorder::Result result = record(recording, LyrPixelFormatMono8, static_cast<unsigned int>(times.size()), times);
        QVERIFY2(result.bFileKept, qPrintable(result.sMessage));
        VideoReader file;
        QVERIFY2(file.read(recording.sFileName, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
        QCOMPARE(file.presentationUs.size(), times.size());
        for (size_t n = 0; n < times.size(); ++n)
        {
            // Each picture must lie within 1000 µs of its camera time, measured from the first
            // picture.
            QVERIFY2(std::abs(file.presentationUs[n] - file.presentationUs[0] - times[n] * 1e6) <= 1000,
                     qPrintable(QStringLiteral("%1: frame %2 at %3 us").arg(recording.sFileName).arg(n).arg(file.presentationUs[n])));
        }
    }
}

void RecordingFileTest::rawDumpAndItsIndex()
{
    const RecordingOptions recording = options(RecordingOptions::Container::Mkv, RecordingOptions::Codec::RawDump,
                                               QStringLiteral("dump.raw"));
    const unsigned int nFrames = 5;
    // Mono12 is dumped, so the index is checked for a 16-bit format.
    const Recorder::Result result = record(recording, LyrPixelFormatMono12, nFrames);
    QVERIFY2(result.bFileKept, qPrintable(result.sMessage));

    QFile data(recording.sFileName);
    QVERIFY(data.open(QIODevice::ReadOnly));
    QFile index(RawDumpEncoder::indexFileName(recording.sFileName));
    QVERIFY(index.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The second line of the index must carry the camera model.
    QVERIFY2(lines.value(1).contains(QLatin1String("Sim Colour 5")), qPrintable(lines.value(1)));
    // Frame lines are taken to be the lines that start with a digit.
    QStringList frameLines = lines.filter(QRegularExpression(QStringLiteral("^\\d")));
    QCOMPARE(frameLines.size(), int(nFrames));
    for (unsigned int n = 0; n < nFrames; ++n)
    {
        // frame offset size width height pixelformat time_us
        const QStringList fields = frameLines[int(n)].split(QLatin1Char(' '));
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[0].toUInt(), n);
        QCOMPARE(fields[3].toUInt(), kWidth);
        QCOMPARE(fields[4].toUInt(), kHeight);
        QCOMPARE(fields[5], QStringLiteral("Mono12"));
        // Example: frame 1 is due at 1e6 / 30 ≈ 33333 µs, and its field may differ by at most 1
        // µs.
        QVERIFY(std::abs(fields[6].toLongLong() - n * 1e6 / kRate) <= 1);
        QVERIFY(data.seek(fields[1].toLongLong()));
        // The bytes at each indexed offset must be exactly the frame's pattern, unconverted.
        QCOMPARE(data.read(fields[2].toLongLong()), Clips::pattern(LyrPixelFormatMono12, kWidth, kHeight, n));
    }
    // No bytes may follow the last indexed frame.
    QVERIFY(data.atEnd());
}

QTEST_GUILESS_MAIN(RecordingFileTest)
#include "RecordingFileTest.moc"
