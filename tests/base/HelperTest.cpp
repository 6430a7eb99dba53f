/*
 * Checks conversion helpers used for camera features: addresses between numbers and text, names
 * that need special formatting, return-code texts, pixel-format names and the text shown for a
 * feature value. The text parsers signal rejected input with -1, which no valid address takes
 * because valid addresses are non-negative. Most slots are table driven: each _data slot adds rows
 * that the slot of the same name fetches and compares. featureValues alone talks to the camera SDK
 * and needs a device with the ID it asks for.
 */
#include "Helper.h"


#include <QtTest>

class HelperTest : public QObject
{
    Q_OBJECT

private slots:
    void ipv4ToString_data();
    void ipv4ToString();
    void macToString();
    void displayValues();
    void stringToIPv4_data();
    void stringToIPv4();
    void stringToMAC_data();
    void stringToMAC();
    void needsIPv4Format();
    void isAutoFeature();
    void returnCodeTexts_data();
    void returnCodeTexts();
    void pixelFormatNames_data();
    void pixelFormatNames();
    void featureValues();
    void featureValueOfNullFeatureIsEmpty();
};

void HelperTest::ipv4ToString_data()
{
    QTest::addColumn<qint64>("address");
    QTest::addColumn<QString>("text");
    // The most significant byte comes first: 0xC0A80001 splits into C0, A8, 00 and 01, which gives
    // 192.168.0.1.
    QTest::newRow("private") << qint64(0xC0A80001) << "192.168.0.1";
    QTest::newRow("all ones") << qint64(0xFFFFFFFF) << "255.255.255.255";
    // Only the low 32 bits are formatted, so the extra bit above them leaves the text unchanged.
    QTest::newRow("bits above 31 ignored") << qint64(0x1C0A80001) << "192.168.0.1";
    QTest::newRow("zero") << qint64(0) << "0.0.0.0";
}

void HelperTest::ipv4ToString()
{
    QFETCH(qint64, address);
    QFETCH(QString, text);
    QCOMPARE(Helper::IPv4ToString(address), text);
}

void HelperTest::macToString()
{
    // Six bytes are written in lowercase hex, each padded to two digits, so the value 1 still
    // gives all six parts.
    QCOMPARE(Helper::MACToString(0x02005E10A34B), QStringLiteral("02:00:5e:10:a3:4b"));
    QCOMPARE(Helper::MACToString(1), QStringLiteral("00:00:00:00:00:01"));
}

void HelperTest::displayValues()
{
    // Display values hold the address as decimal text, so QString::number first turns the numbers
    // into that form.
    QCOMPARE(Helper::displayValueToIPv4(QString::number(0xC0A80001)), QStringLiteral("192.168.0.1"));
    QCOMPARE(Helper::displayValueToMAC(QString::number(0x02005E10A34B)), QStringLiteral("02:00:5e:10:a3:4b"));
    // Text that is not a number reads as zero and so shows the all-zero address rather than
    // failing.
    QCOMPARE(Helper::displayValueToIPv4(QStringLiteral("not a number")), QStringLiteral("0.0.0.0"));
}

void HelperTest::stringToIPv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("address");
    QTest::newRow("valid") << "192.168.0.1" << qint64(0xC0A80001);
    QTest::newRow("broadcast") << "255.255.255.255" << qint64(0xFFFFFFFF);
    // A valid address needs exactly four parts, each a decimal number from 0 to 255, and every row
    // below breaks one of those rules.
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("five parts") << "1.2.3.4.5" << qint64(-1);
    QTest::newRow("three parts") << "1.2.3" << qint64(-1);
    QTest::newRow("part too big first") << "300.1.1.1" << qint64(-1);
    QTest::newRow("part 256 last") << "1.1.1.256" << qint64(-1);
    QTest::newRow("part not a number") << "1.x.1.1" << qint64(-1);
    QTest::newRow("empty part") << "1..1.1" << qint64(-1);
    QTest::newRow("negative part") << "1.-1.1.1" << qint64(-1);
}

void HelperTest::stringToIPv4()
{
    QFETCH(QString, text);
    QFETCH(qint64, address);
    QCOMPARE(Helper::StringToIPv4(text), address);
}

void HelperTest::stringToMAC_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("address");
    QTest::newRow("colons upper") << "02:00:5E:10:A3:4B" << qint64(0x02005E10A34B);
    QTest::newRow("dashes lower") << "02-00-5e-10-a3-4b" << qint64(0x02005E10A34B);
    // A part may have one or two hex digits in either case, and colons or dashes both work as
    // separators, as long as one kind is used throughout.
    QTest::newRow("short parts") << "0:0:0:0:0:1" << qint64(1);
    // Every row from here on must be rejected, each one breaking a rule about part count,
    // separators or digits.
    QTest::newRow("five parts") << "02:00:5E:10:A3" << qint64(-1);
    QTest::newRow("seven parts") << "02:00:5E:10:A3:4B:00" << qint64(-1);
    QTest::newRow("mixed separators") << "02:00-5E:10:A3:4B" << qint64(-1);
    QTest::newRow("not hex") << "02:00:5G:10:A3:4B" << qint64(-1);
    QTest::newRow("empty part") << "02::5E:10:A3:4B" << qint64(-1);
    // A part above one byte would shift into its neighbour and address another device.
    QTest::newRow("part above 255") << "02:00:5E:10:A3:14B" << qint64(-1);
    QTest::newRow("part above 255 first") << "100:00:5E:10:A3:4B" << qint64(-1);
    // Three digits are a slip even when their value fits in a byte.
    QTest::newRow("leading zero part") << "02:00:5E:10:A3:04B" << qint64(-1);
    QTest::newRow("leading zeros first") << "002:00:5E:10:A3:4B" << qint64(-1);
    // Neither a "0x" prefix nor a sign counts as a hex digit of a part.
    QTest::newRow("hex prefix") << "0x2:00:5E:10:A3:4B" << qint64(-1);
    QTest::newRow("sign") << "+2:00:5E:10:A3:4B" << qint64(-1);
    QTest::newRow("space in part") << "02:00:5E: 1:A3:4B" << qint64(-1);
    // Nothing may follow the last part, not even a line end.
    QTest::newRow("trailing newline") << "02:00:5E:10:A3:4B\n" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void HelperTest::stringToMAC()
{
    QFETCH(QString, text);
    QFETCH(qint64, address);
    QCOMPARE(Helper::StringToMAC(text), address);
}

void HelperTest::needsIPv4Format()
{
    for (const char* name : {"MulticastIPAddress", "Multicast IP Address", "GevCurrentIPAddress",
                             "Current Subnet Mask", "GevPersistentDefaultGateway", "Persistent Subnet Mask"})
    {
        QVERIFY2(Helper::needsIPv4Format(QString::fromLatin1(name)), name);
    }
    // Names are matched with their case, so the all-lowercase name is not recognised.
    QVERIFY(!Helper::needsIPv4Format(QStringLiteral("gevcurrentipaddress")));
    QVERIFY(!Helper::needsIPv4Format(QStringLiteral("Width")));
    // A type hint of "IPV4Address" asks for the format whatever the name is, while another hint
    // leaves the decision to the name.
    QVERIFY(Helper::needsIPv4Format(QStringLiteral("Width"), "IPV4Address"));
    QVERIFY(!Helper::needsIPv4Format(QStringLiteral("Width"), "HexNumber"));
    // A recognised name keeps the format even when the hint names a different representation.
    QVERIFY(Helper::needsIPv4Format(QStringLiteral("GevCurrentIPAddress"), "Linear"));
}

void HelperTest::isAutoFeature()
{
    for (const char* name : {"ExposureAuto", "Exposure Auto", "GainAuto", "Gain Auto", "Balance White Auto",
                             "BalanceWhiteAuto"})
    {
        QVERIFY2(Helper::isAutoFeature(QString::fromLatin1(name)), name);
    }
    // As with the IPv4 names, the match is case sensitive.
    QVERIFY(!Helper::isAutoFeature(QStringLiteral("exposureauto")));
    QVERIFY(!Helper::isAutoFeature(QStringLiteral("ExposureTime")));
}

void HelperTest::returnCodeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << 0 << "(No error)";
    QTest::newRow("access") << -6 << "(Operation is invalid with the current access mode)";
    QTest::newRow("bad parameter") << -7 << "(One of the parameters was invalid (usually an illegal pointer))";
    QTest::newRow("invalid address") << -32 << "(The given address is out of range or invalid for internal reasons)";
    QTest::newRow("more buffers") << -41 << "(The operation requires more buffers)";
    // Codes from 0 down to -42 have texts, but not every code in that range does: -38 falls back
    // to the undefined text.
    QTest::newRow("last defined") << -42 << "(A scheduled action command arrived after its action time)";
    // Positive 1 and the viewer's own 7000 have texts, while other positive codes and codes below
    // -42 do not.
    QTest::newRow("user codes") << 1
                                << "(The minimum error code to use for user defined error codes to avoid conflict "
                                   "with existing error codes)";
    QTest::newRow("viewer timeout") << 7000 << "<Viewer Timeout>";
    QTest::newRow("gap -38") << -38 << "(Return code undefined)";
    QTest::newRow("positive 5") << 5 << "(Return code undefined)";
    QTest::newRow("below table") << -43 << "(Return code undefined)";
}

void HelperTest::returnCodeTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(Helper::mapReturnCodeToString(code), text);
}

void HelperTest::pixelFormatNames_data()
{
    QTest::addColumn<uint>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("Mono8") << uint(0x01080001) << "Mono8";
    QTest::newRow("Mono12Packed") << uint(0x010C0006) << "Mono12Packed";
    QTest::newRow("Mono12p") << uint(0x010C0047) << "Mono12p";
    QTest::newRow("Mono14") << uint(0x01100025) << "Mono14";
    QTest::newRow("BayerRG12p") << uint(0x010C0059) << "BayerRG12p";
    QTest::newRow("BayerBG16") << uint(0x01100031) << "BayerBG16";
    QTest::newRow("YUV411") << uint(0x020C001E) << "YUV411";
    QTest::newRow("YCbCr422") << uint(0x02100043) << "YCbCr422_8_CbYCrY";
    QTest::newRow("BGRA8") << uint(0x02200017) << "BGRA8";
    QTest::newRow("RGB16") << uint(0x02300033) << "RGB16";
    // A format without a name and zero both give a single blank, not an empty string.
    QTest::newRow("unknown") << uint(0x0230001A) << " ";
    QTest::newRow("zero") << uint(0) << " ";
}

void HelperTest::pixelFormatNames()
{
    QFETCH(uint, format);
    QFETCH(QString, name);
    // The table stores plain numbers, which are cast here to the SDK's format type.
    QCOMPARE(Helper::convertFormatToString(static_cast<LyrPixelFormatType>(format)), name);
}

void HelperTest::featureValues()
{
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    // The SDK is started before any camera lookup and shut down at the end, and any non-zero code
    // fails the test at once.
    QCOMPARE(int(system.Startup()), 0);
    LyrApi::CameraPtr camera;
    QCOMPARE(int(system.GetCameraByID("DEV_02005E10A001", camera)), 0);
    QCOMPARE(int(camera->Open(LyrApi::LyrAccessModeFull)), 0);

    const auto valueOf = [&camera](const char* name) {
        LyrApi::FeaturePtr feature;
        const LyrErrorType result = camera->GetFeatureByName(name, feature);
        // A failed lookup yields a marker text instead of using an empty feature pointer, so a
        // missing feature fails the comparison rather than the test run.
        return result == LyrErrorSuccess ? Helper::getFeatureValueAsString(feature) : QStringLiteral("<missing>");
    };
    const auto set = [&camera](const char* name, auto value) {
        LyrApi::FeaturePtr feature;
        // The setter succeeds only if both the lookup and SetValue report success, and the value's
        // type picks the SetValue overload.
        return camera->GetFeatureByName(name, feature) == LyrErrorSuccess && feature->SetValue(value) == LyrErrorSuccess;
    };

    QVERIFY(set("Width", int64_t(640)));
    QCOMPARE(valueOf("Width"), QStringLiteral("640"));
    QVERIFY(set("ExposureTime", 12345.678));
    // Floats show six significant digits, so 12345.678 rounds to 12345.7.
    QCOMPARE(valueOf("ExposureTime"), QStringLiteral("12345.7"));
    QVERIFY(set("PixelFormat", "Mono12p"));
    QCOMPARE(valueOf("PixelFormat"), QStringLiteral("Mono12p"));
    // The SDK's strings are UTF-8.
    QVERIFY(set("DeviceUserID", "Linie 3 \xc2\xb0"));
    QCOMPARE(valueOf("DeviceUserID"), QStringLiteral("Linie 3 \u00b0"));
    QVERIFY(set("ChunkModeActive", true));
    QCOMPARE(valueOf("ChunkModeActive"), QStringLiteral("true"));
    QVERIFY(set("ChunkModeActive", false));
    QCOMPARE(valueOf("ChunkModeActive"), QStringLiteral("false"));
    // Commands have no value and show a fixed marker, and the data block feature shows a prompt in
    // place of its bytes.
    QCOMPARE(valueOf("AcquisitionStart"), QStringLiteral("[COMMAND]"));
    QCOMPARE(valueOf("UserDataBlock"), QStringLiteral("Click here to open"));

    // A value that cannot be read hides behind the empty text: camera features of a closed camera.
    LyrApi::FeaturePtr width;
    QCOMPARE(int(camera->GetFeatureByName("Width", width)), 0);
    QCOMPARE(int(camera->Close()), 0);
    // The pointer was fetched while the camera was open; read after Close, it gives the empty
    // string rather than an error text.
    QCOMPARE(Helper::getFeatureValueAsString(width), QString());
    QCOMPARE(int(system.Shutdown()), 0);
}

void HelperTest::featureValueOfNullFeatureIsEmpty()
{
    // An empty feature pointer gives the empty string as well.
    QCOMPARE(Helper::getFeatureValueAsString(LyrApi::FeaturePtr()), QString());
}

QTEST_GUILESS_MAIN(HelperTest)
#include "HelperTest.moc"
