/*
 * Checks each HistogramThread routine against a slow count that reads one sample at a time, over
 * frames built the same way on every run. The data rows combine eleven pixel formats, six
 * geometries and four kinds of content. Each row calls its format's routine directly through a
 * member-function pointer and catches the one histogramDataFromThread emission with a QSignalSpy.
 * It then compares every bin with referenceCounts. A second test gives the Bayer routines frames
 * of width 0 with the largest height, and expects one emission with nothing counted.
 */
#include "FrameRecords.h"
#include "HistogramThread.h"
#include "OvqPixelFormat.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <random>

// Registers the format enum so it can be a QTest data column and QFETCH can read it back.
Q_DECLARE_METATYPE(LyrPixelFormatType)

namespace
{
using Bins = QVector<QVector<quint32> >;

// Counts the way the routines are defined, one sample at a time, for frames large enough that
// the fast walks take their block and shortcut paths.
Bins referenceCounts(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, const QByteArray& data)
{
    // Only bytes inside both the buffer and the geometry count, so the routine must also ignore
    // trailing bytes past the required size, as in the "chunk after" rows.
    const quint64 nBytes = qMin<quint64>(static_cast<quint64>(data.size()),
                                         Ovq::GetRequiredBufferSize(format, nWidth, nHeight));
    const auto byteAt = [&data](quint64 i) { return static_cast<quint32>(static_cast<unsigned char>(data[int(i)])); };
    const quint64 nPixels = static_cast<quint64>(nWidth) * nHeight;
    // Bayer RG site of a pixel: an even row gives 0 on even columns and 1 on odd ones, and an odd
    // row gives 1 and 2. In a 3 x 3 frame the corners are 0, the centre is 2 and the other four
    // are 1.
    const auto site = [nWidth](quint64 nPixel) {
        const bool bFirstRow = (nPixel / nWidth) % 2 == 0;
        const bool bEvenColumn = (nPixel % nWidth) % 2 == 0;
        return bFirstRow ? (bEvenColumn ? 0 : 1) : (bEvenColumn ? 1 : 2);
    };

    // For interleaved 8-bit layouts, the channel that each byte of one repeating group feeds. The
    // YUV layouts put Y in 0, U in 1 and V in 2, so YUV422's U Y V Y group maps to {1, 0, 2, 0}.
    QVector<int> channelOfByte;
    switch (format)
    {
    case LyrPixelFormatMono8:
        channelOfByte = {0};
        break;
    case LyrPixelFormatRgb8:
        channelOfByte = {0, 1, 2};
        break;
    case LyrPixelFormatBgr8:
        channelOfByte = {2, 1, 0};
        break;
    case LyrPixelFormatYuv411:
        channelOfByte = {1, 0, 0, 2, 0, 0};
        break;
    case LyrPixelFormatYuv422:
        channelOfByte = {1, 0, 2, 0};
        break;
    case LyrPixelFormatYuv444:
        channelOfByte = {1, 0, 2};
        break;
    default:
        break;
    }
    if (!channelOfByte.isEmpty())
    {
        const int nGroup = channelOfByte.size();
        // Mono8 gets one channel and every other grouped layout gets three, each with 256 bins.
        Bins bins(nGroup == 1 ? 1 : 3, QVector<quint32>(256, 0));
        // Only whole groups are counted: 10 YUV422 bytes count the first 8 and drop the last 2.
        for (quint64 i = 0; i < nBytes / nGroup * nGroup; ++i)
        {
            ++bins[channelOfByte[int(i % nGroup)]][int(byteAt(i))];
        }
        return bins;
    }

    // Mono12 counts byte pairs, not pixels. Each little-endian pair keeps its low 12 bits, so
    // 0x23, 0xF1 lands in bin 0x123 = 291, and an odd last byte is dropped.
    if (format == LyrPixelFormatMono12)
    {
        Bins bins(1, QVector<quint32>(4096, 0));
        for (quint64 i = 0; i + 1 < nBytes; i += 2)
        {
            ++bins[0][int(byteAt(i) | ((byteAt(i + 1) & 0x0F) << 8))];
        }
        return bins;
    }

    // Every format left is Bayer. The 12-bit ones get 4096 bins and BayerRG8 gets 256. Pixels are
    // walked in raster order so that site() can place each one by its row and column.
    const bool b12Bit = format != LyrPixelFormatBayerRG8;
    Bins bins(3, QVector<quint32>(b12Bit ? 4096 : 256, 0));
    for (quint64 nPixel = 0; nPixel < nPixels; ++nPixel)
    {
        quint32 nValue = 0;
        if (format == LyrPixelFormatBayerRG8)
        {
            // The walk stops at the first pixel whose bytes are not all present; every later pixel
            // lies further out, so none of them could be read either.
            if (nPixel >= nBytes)
            {
                break;
            }
            nValue = byteAt(nPixel);
        }
        else if (format == LyrPixelFormatBayerRG12)
        {
            if (2 * nPixel + 1 >= nBytes)
            {
                break;
            }
            nValue = byteAt(2 * nPixel) | ((byteAt(2 * nPixel + 1) & 0x0F) << 8);
        }
        else
        {
            const quint64 nGroup = nPixel / 2 * 3;
            // Two pixels share three bytes. The even pixel needs bytes nGroup and nGroup + 1, and
            // the odd one also needs nGroup + 2; adding nPixel % 2 checks both cases in one test.
            if (nGroup + 1 + nPixel % 2 >= nBytes)
            {
                break;
            }
            if (format == LyrPixelFormatBayerRG12p)
            {
                // Example: 0x12, 0x63, 0x45 give 0x312 = 786 and 0x456 = 1110.
                nValue = nPixel % 2 == 0 ? byteAt(nGroup) | ((byteAt(nGroup + 1) & 0x0F) << 8)
                                         : (byteAt(nGroup + 1) >> 4) | (byteAt(nGroup + 2) << 4);
            }
            else
            {
                // Here the high bits sit in whole bytes: 0x12, 0x63, 0x45 give 0x123 = 291 and
                // 0x456 = 1110.
                nValue = nPixel % 2 == 0 ? (byteAt(nGroup) << 4) | (byteAt(nGroup + 1) & 0x0F)
                                         : (byteAt(nGroup + 2) << 4) | (byteAt(nGroup + 1) >> 4);
            }
        }
        ++bins[site(nPixel)][int(nValue)];
    }
    return bins;
}

// Byte patterns written by content(): one repeated value, random bytes, runs of one value, and a
// group repeated per pixel.
enum class Content
{
    Uniform,
    Noise,
    Runs,
    RepeatingPixels
};

// Bytes per repeating pixel (group) of each layout.
int pixelBytes(LyrPixelFormatType format)
{
    switch (format)
    {
    case LyrPixelFormatRgb8:
    case LyrPixelFormatBgr8:
    case LyrPixelFormatYuv444:
    case LyrPixelFormatBayerRG12Packed:
    case LyrPixelFormatBayerRG12p:
        return 3;
    case LyrPixelFormatYuv422:
    case LyrPixelFormatBayerRG12:
    case LyrPixelFormatMono12:
        return 4;
    case LyrPixelFormatYuv411:
        return 6;
    case LyrPixelFormatBayerRG8:
        return 2;
    default:
        return 1;
    }
}

// The generator has a fixed seed, so each row sees the same bytes on every run and a failure can
// be repeated.
QByteArray content(Content kind, LyrPixelFormatType format, int nSize)
{
    QByteArray data(nSize, '\0');
    std::mt19937 generator(7);
    for (int i = 0; i < nSize; ++i)
    {
        switch (kind)
        {
        case Content::Uniform:
            data[i] = char(0x5A);
            break;
        case Content::Noise:
            data[i] = static_cast<char>(generator());
            break;
        // The run value steps by 7 every 29 bytes and wraps in char. Bytes 29 to 57 are 7, except
        // byte 53, which is random like byte 0.
        case Content::Runs:
            // Stretches of one value that start anywhere, broken now and then by a stray byte.
            data[i] = static_cast<char>(i % 53 == 0 ? generator() : (i / 29) * 7);
            break;
        case Content::RepeatingPixels:
            // Each byte position within a group gets its own value (1, 41, 81, ...), and all of
            // them rise by one every 200 bytes. That boundary need not fall between groups: RGB8
            // byte 200 is the last byte of a pixel.
            data[i] = static_cast<char>(1 + 40 * (i % pixelBytes(format)) + (i / 200) % 2);
            break;
        }
    }
    return data;
}
using Routine = void (HistogramThread::*)(const tFrameInfo&);

// Mono8, and any format not listed, falls through to histogramMono8.
Routine routineFor(LyrPixelFormatType format)
{
    switch (format)
    {
    case LyrPixelFormatRgb8:
        return &HistogramThread::histogramRGB8;
    case LyrPixelFormatBgr8:
        return &HistogramThread::histogramBGR8;
    case LyrPixelFormatBayerRG8:
        return &HistogramThread::histogramBayerRG8;
    case LyrPixelFormatBayerRG12:
        return &HistogramThread::histogramBayerRG12;
    case LyrPixelFormatBayerRG12Packed:
        return &HistogramThread::histogramBayerRG12Packed;
    case LyrPixelFormatBayerRG12p:
        return &HistogramThread::histogramBayerRG12p;
    case LyrPixelFormatMono12:
        return &HistogramThread::histogramMono12;
    case LyrPixelFormatYuv411:
        return &HistogramThread::histogramYUV411;
    case LyrPixelFormatYuv422:
        return &HistogramThread::histogramYUV422;
    case LyrPixelFormatYuv444:
        return &HistogramThread::histogramYUV444;
    default:
        return &HistogramThread::histogramMono8;
    }
}
} // namespace

// Registers Content so it can be a data column.
Q_DECLARE_METATYPE(Content)

class HistogramWalksTest : public QObject
{
    Q_OBJECT

private slots:
    void countsAgreeWithOneSampleAtATime_data();
    void countsAgreeWithOneSampleAtATime();
    void rowsWithoutPixelsCountNothing_data();
    void rowsWithoutPixelsCountNothing();
};

// Builds the full product of formats, geometries and kinds, 11 x 6 x 4 = 264 rows, each named
// after its three parts.
void HistogramWalksTest::countsAgreeWithOneSampleAtATime_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<unsigned int>("width");
    QTest::addColumn<unsigned int>("height");
    // Bytes of data beyond (positive) or short of (negative) what the geometry needs.
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<Content>("kind");

    const struct
    {
        const char* sName;
        LyrPixelFormatType format;
    } formats[] = {{"Mono8", LyrPixelFormatMono8},
                   {"Mono12", LyrPixelFormatMono12},
                   {"RGB8", LyrPixelFormatRgb8},
                   {"BGR8", LyrPixelFormatBgr8},
                   {"BayerRG8", LyrPixelFormatBayerRG8},
                   {"BayerRG12", LyrPixelFormatBayerRG12},
                   {"BayerRG12Packed", LyrPixelFormatBayerRG12Packed},
                   {"BayerRG12p", LyrPixelFormatBayerRG12p},
                   {"YUV411", LyrPixelFormatYuv411},
                   {"YUV422", LyrPixelFormatYuv422},
                   {"YUV444", LyrPixelFormatYuv444}};
    // The geometries use odd widths and heights, buffers 77 or 40 bytes short of the geometry, and
    // one buffer with 30 spare bytes after it.
    const struct
    {
        const char* sName;
        unsigned int nWidth;
        unsigned int nHeight;
        int nExtra;
    } geometries[] = {{"96 x 4", 96, 4, 0},
                      {"106 x 3", 106, 3, 0},
                      {"101 x 7", 101, 7, 0},
                      {"96 x 5 cut short", 96, 5, -77},
                      {"101 x 3 cut short", 101, 3, -40},
                      {"48 x 2 chunk after", 48, 2, 30}};
    const struct
    {
        const char* sName;
        Content kind;
    } kinds[] = {{"uniform", Content::Uniform},
                 {"noise", Content::Noise},
                 {"runs", Content::Runs},
                 {"repeating pixels", Content::RepeatingPixels}};
    for (const auto& format : formats)
    {
        for (const auto& geometry : geometries)
        {
            for (const auto& kind : kinds)
            {
                QTest::addRow("%s %s %s", format.sName, geometry.sName, kind.sName)
                    << format.format << geometry.nWidth << geometry.nHeight << geometry.nExtra << kind.kind;
            }
        }
    }
}

void HistogramWalksTest::countsAgreeWithOneSampleAtATime()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(unsigned int, width);
    QFETCH(unsigned int, height);
    QFETCH(int, extraBytes);
    QFETCH(Content, kind);

    // A negative extraBytes cuts the buffer below what the geometry needs, so the routine has to
    // stop where the data ends.
    const int nSize = static_cast<int>(Ovq::GetRequiredBufferSize(format, width, height)) + extraBytes;
    const QByteArray data = content(kind, format, nSize);

    HistogramThread thread;
    QSignalSpy spy(&thread, &HistogramThread::histogramDataFromThread);
    (thread.*routineFor(format))(FrameRecords::make(format, width, height, data));
    QCOMPARE(spy.size(), 1);
    // The first signal argument holds the bins, one vector per channel.
    const Bins counted = spy.first().first().value<Bins>();
    const Bins expected = referenceCounts(format, width, height, data);
    QCOMPARE(counted.size(), expected.size());
    for (int nChannel = 0; nChannel < expected.size(); ++nChannel)
    {
        for (int nBin = 0; nBin < expected[nChannel].size(); ++nBin)
        {
            // Reports the first differing bin together with its channel and both counts.
            if (counted[nChannel][nBin] != expected[nChannel][nBin])
            {
                QFAIL(qPrintable(QString("channel %1, bin %2: counted %3, expected %4")
                                     .arg(nChannel)
                                     .arg(nBin)
                                     .arg(counted[nChannel][nBin])
                                     .arg(expected[nChannel][nBin])));
            }
        }
    }
}

// Only the Bayer routines are given this frame.
void HistogramWalksTest::rowsWithoutPixelsCountNothing_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");

    QTest::newRow("BayerRG8") << LyrPixelFormatBayerRG8;
    QTest::newRow("BayerRG12") << LyrPixelFormatBayerRG12;
    QTest::newRow("BayerRG12Packed") << LyrPixelFormatBayerRG12Packed;
    QTest::newRow("BayerRG12p") << LyrPixelFormatBayerRG12p;
}

// A record of width 0 and the largest height: the walks must not step through its empty rows
// (that took a minute per frame).
void HistogramWalksTest::rowsWithoutPixelsCountNothing()
{
    QFETCH(LyrPixelFormatType, format);

    // Width 0 means no pixels, so the six data bytes must add nothing to any bin, however many
    // rows the height claims.
    HistogramThread thread;
    QSignalSpy spy(&thread, &HistogramThread::histogramDataFromThread);
    (thread.*routineFor(format))(FrameRecords::make(format, 0, 0xFFFFFFFFu, FrameRecords::bytes({1, 2, 3, 4, 5, 6})));
    QCOMPARE(spy.size(), 1);
    for (const QVector<quint32>& channel : spy.first().first().value<Bins>())
    {
        // Every bin of every channel must still be zero.
        QVERIFY(std::all_of(channel.begin(), channel.end(), [](quint32 nCount) { return nCount == 0; }));
    }
}

// No widgets are needed, so a GUI-less application runs the tests.
QTEST_GUILESS_MAIN(HistogramWalksTest)
#include "HistogramWalksTest.moc"
