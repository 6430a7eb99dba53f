/*
 * Tests the Ovq pixel-format helpers. Raw Bayer formats map to the mono format with the same
 * layout and the same number of used bits. GetUsedBits gives bits per component.
 * GetRequiredBufferSize gives the byte count for a width and height as unsigned long long, with
 * rounding and saturation checked. Calls the helpers cannot serve throw lyr_transform_exception
 * carrying the function name, a message and LyrErrorBadParameter.
 */
#include "OvqPixelFormat.h"
#include "lyr_transform_exception.h"

#include <QtTest>

#include <climits>

// The enum must be registered as a meta type to serve as a data column.
Q_DECLARE_METATYPE(LyrPixelFormatType)

class OvqPixelFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void mapsRawToMono_data();
    void mapsRawToMono();
    void usedBits_data();
    void usedBits();
    void refusesWhatItCannotMap_data();
    void refusesWhatItCannotMap();
    void requiredBufferSize_data();
    void requiredBufferSize();
};

void OvqPixelFormatTest::mapsRawToMono_data()
{
    QTest::addColumn<LyrPixelFormatType>("raw");
    QTest::addColumn<LyrPixelFormatType>("mono");

    QTest::newRow("BayerRG8") << LyrPixelFormatBayerRG8 << LyrPixelFormatMono8;
    QTest::newRow("BayerGB10p") << LyrPixelFormatBayerGB10p << LyrPixelFormatMono10p;
    // The mapping keeps the packing form: 12p formats map to Mono12p and 12Packed formats to
    // Mono12Packed.
    QTest::newRow("BayerRG12p keeps the 12p layout") << LyrPixelFormatBayerRG12p << LyrPixelFormatMono12p;
    QTest::newRow("BayerBG12p keeps the 12p layout") << LyrPixelFormatBayerBG12p << LyrPixelFormatMono12p;
    QTest::newRow("BayerRG12Packed") << LyrPixelFormatBayerRG12Packed << LyrPixelFormatMono12Packed;
    QTest::newRow("BayerGR12Packed") << LyrPixelFormatBayerGR12Packed << LyrPixelFormatMono12Packed;
    QTest::newRow("BayerRG10") << LyrPixelFormatBayerRG10 << LyrPixelFormatMono10;
    QTest::newRow("BayerGB12") << LyrPixelFormatBayerGB12 << LyrPixelFormatMono12;
    QTest::newRow("BayerBG16") << LyrPixelFormatBayerBG16 << LyrPixelFormatMono16;
}

void OvqPixelFormatTest::mapsRawToMono()
{
    QFETCH(LyrPixelFormatType, raw);
    QFETCH(LyrPixelFormatType, mono);

    QVERIFY(Ovq::IsRawPixelFormat(raw));
    QCOMPARE(Ovq::GetCompatibleMonoPixelFormatForRaw(raw), mono);
    // A raw format and its mono counterpart must report the same used bits.
    QCOMPARE(Ovq::GetUsedBits(raw), Ovq::GetUsedBits(mono));
}

void OvqPixelFormatTest::usedBits_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<unsigned int>("bits");

    // Mono14 is stored in 16-bit words, yet only 14 bits count.
    QTest::newRow("Mono14 in words") << LyrPixelFormatMono14 << 14u;
    QTest::newRow("BayerGB10p") << LyrPixelFormatBayerGB10p << 10u;
    QTest::newRow("BayerRG12Packed") << LyrPixelFormatBayerRG12Packed << 12u;
    QTest::newRow("RGB16") << LyrPixelFormatRgb16 << 16u;
    QTest::newRow("YCbCr422 like YUV422") << LyrPixelFormatYCbCr422_8_CbYCrY << 8u;
    QTest::newRow("12-bit packed colour without a name") << LyrPixelFormatType(0x0230001A) << 12u;
}

void OvqPixelFormatTest::usedBits()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(unsigned int, bits);

    QCOMPARE(Ovq::GetUsedBits(format), bits);
}

void OvqPixelFormatTest::refusesWhatItCannotMap_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<bool>("mapToMono");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("message");

    // Only raw formats have a mono counterpart, so colour formats and formats that are already
    // mono both throw.
    QTest::newRow("grey mapping of a colour format")
        << LyrPixelFormatRgb8 << true << "GetCompatibleMonoPixelFormatForRaw" << "call for non raw format";
    QTest::newRow("grey mapping of a mono format")
        << LyrPixelFormatMono12p << true << "GetCompatibleMonoPixelFormatForRaw" << "call for non raw format";
    QTest::newRow("bits of an unknown code") << LyrPixelFormatType(0x02180099) << false << "GetUsedBits"
                                             << "unknown pixel format";
}

void OvqPixelFormatTest::refusesWhatItCannotMap()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(bool, mapToMono);
    QFETCH(QString, function);
    QFETCH(QString, message);

    try
    {
        if (mapToMono)
        {
            Ovq::GetCompatibleMonoPixelFormatForRaw(format);
        }
        else
        {
            Ovq::GetUsedBits(format);
        }
        // Reaching this point means the call returned normally, which fails the test.
        QFAIL("no exception");
    }
    catch (const Ovq::lyr_transform_exception& error)
    {
        QCOMPARE(QString::fromStdString(error.Function()), function);
        QCOMPARE(QString::fromStdString(error.Message()), message);
        QCOMPARE(error.ErrorCode(), static_cast<int>(LyrErrorBadParameter));
    }
}

void OvqPixelFormatTest::requiredBufferSize_data()
{
    QTest::addColumn<LyrPixelFormatType>("format");
    QTest::addColumn<unsigned int>("width");
    QTest::addColumn<unsigned int>("height");
    QTest::addColumn<unsigned long long>("bytes");

    // Whole-byte formats multiply out: 3 × 3 × 1 = 9, 2 × 2 × 3 = 12, 5 × 1 × 2 = 10.
    QTest::newRow("Mono8") << LyrPixelFormatMono8 << 3u << 3u << 9ull;
    QTest::newRow("RGB8") << LyrPixelFormatRgb8 << 2u << 2u << 12ull;
    QTest::newRow("Mono16") << LyrPixelFormatMono16 << 5u << 1u << 10ull;
    // 6 pixels × 12 bits = 72 bits = 9 bytes, because packing runs on across rows. Padding each
    // 36-bit row to 5 bytes would give 10.
    QTest::newRow("Mono12p packs on across rows") << LyrPixelFormatMono12p << 3u << 2u << 9ull;
    // 3 × 12 = 36 bits, which is 4.5 bytes, rounded up to 5.
    QTest::newRow("BayerRG12p odd pixel count rounds up") << LyrPixelFormatBayerRG12p << 3u << 1u << 5ull;
    // 3 × 10 = 30 bits, which is 3.75 bytes, rounded up to 4.
    QTest::newRow("Mono10p rounds up") << LyrPixelFormatMono10p << 3u << 1u << 4ull;
    // 4 pixels form one group of 6 bytes. 5 pixels need two groups, so 12.
    QTest::newRow("YUV411") << LyrPixelFormatYuv411 << 4u << 1u << 6ull;
    QTest::newRow("YUV411 ends on a whole group") << LyrPixelFormatYuv411 << 5u << 1u << 12ull;
    // YUV422 groups hold 2 pixels in 4 bytes, so 3 pixels take two groups, 8 bytes.
    QTest::newRow("YUV422 ends on a whole group") << LyrPixelFormatYuv422 << 3u << 1u << 8ull;
    // 2448 × 2048 = 5013504 pixels at 1.5 bytes each is 7520256.
    QTest::newRow("2448 x 2048 BayerRG12p")
        << LyrPixelFormatBayerRG12p << 2448u << 2048u << 7520256ull;
    // 65536 × 65536 × 6 = 25769803776, more than 32 bits can hold.
    QTest::newRow("no 32-bit overflow") << LyrPixelFormatRgb16 << 65536u << 65536u << 25769803776ull;
    // Geometries a camera's leader may announce, beyond anything the transform converts.
    QTest::newRow("2^30 x 2^30 Mono16 does not wrap to 0")
        << LyrPixelFormatMono16 << (1u << 30) << (1u << 30) << (1ull << 61);
    // UINT_MAX² × 6 exceeds 64 bits, so the result is clamped to ULLONG_MAX instead of wrapping.
    QTest::newRow("largest RGB16 saturates") << LyrPixelFormatRgb16 << UINT_MAX << UINT_MAX << ULLONG_MAX;
    // UINT_MAX² still fits in 64 bits, so at one byte per pixel the exact product is expected.
    QTest::newRow("largest Mono8 is exact") << LyrPixelFormatMono8 << UINT_MAX << UINT_MAX
                                            << static_cast<unsigned long long>(UINT_MAX) * UINT_MAX;
}

void OvqPixelFormatTest::requiredBufferSize()
{
    QFETCH(LyrPixelFormatType, format);
    QFETCH(unsigned int, width);
    QFETCH(unsigned int, height);
    QFETCH(unsigned long long, bytes);

    QCOMPARE(Ovq::GetRequiredBufferSize(format, width, height), bytes);
}

QTEST_GUILESS_MAIN(OvqPixelFormatTest)
#include "OvqPixelFormatTest.moc"
