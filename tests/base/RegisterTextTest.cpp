/*
 * Checks parsing and formatting of register texts: an address in hex, a value in hex or decimal,
 * and the conversion between a 32-bit value and its four bytes. Each parser returns whether it
 * accepted the text and fills a problem string that is empty on success. The address rows fix the
 * exact message for each failure, so the order of the checks decides which message a text gets.
 */
#include "RegisterText.h"

#include <QTest>

class RegisterTextTest : public QObject
{
    Q_OBJECT

private slots:
    void address_data();
    void address();
    void hexValue_data();
    void hexValue();
    void decimalValue_data();
    void decimalValue();
    void bytesAndByteOrder();
};

void RegisterTextTest::address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint64>("address");
    QTest::addColumn<QString>("problem");

    // Eight hex digits and a multiple of 4 are the limits, so FFFFFFFC is the highest address
    // accepted.
    QTest::newRow("highest") << "FFFFFFFC" << true << quint64(0xFFFFFFFC) << "";
    QTest::newRow("lower case") << "20010" << true << quint64(0x20010) << "";
    QTest::newRow("zero") << "0" << true << quint64(0) << "";
    QTest::newRow("empty") << "" << false << quint64(0) << "Enter the register address in hexadecimal digits.";
    QTest::newRow("not hexadecimal") << "2001G" << false << quint64(0)
                                     << "The register address must be hexadecimal (0-9, A-F).";
    // Only bare hex digits count, so a prefix or a leading blank fails the digit check before
    // length or alignment is looked at.
    QTest::newRow("prefix") << "0x20010" << false << quint64(0) << "The register address must be hexadecimal (0-9, A-F).";
    QTest::newRow("blank") << " 20010" << false << quint64(0) << "The register address must be hexadecimal (0-9, A-F).";
    // Length counts digits, not value: leading zeros push 0x20010 to nine digits and past the
    // limit.
    QTest::newRow("nine digits") << "000020010" << false << quint64(0)
                                 << "The register address has more than 8 hexadecimal digits.";
    QTest::newRow("not aligned") << "20012" << false << quint64(0) << "The register address must be a multiple of 4.";
    // FFFFFFFF passes the digit and length checks and fails only on alignment.
    QTest::newRow("odd") << "FFFFFFFF" << false << quint64(0) << "The register address must be a multiple of 4.";
}

void RegisterTextTest::address()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(quint64, address);
    QFETCH(QString, problem);

    quint64 nAddress = 0;
    QString sProblem;
    QCOMPARE(RegisterText::parseAddress(text, nAddress, sProblem), accepted);
    QCOMPARE(sProblem, problem);
    // The address is compared only on success, because the rows give no expected value for
    // rejected text.
    if (accepted)
    {
        QCOMPARE(nAddress, address);
    }
}

void RegisterTextTest::hexValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint32>("value");

    QTest::newRow("eight digits") << "12345678" << true << quint32(0x12345678);
    QTest::newRow("largest") << "ffffffff" << true << quint32(0xFFFFFFFF);
    QTest::newRow("short") << "a" << true << quint32(0xA);
    QTest::newRow("empty") << "" << false << quint32(0);
    // Nine hex digits would need more than 32 bits, so the text is refused.
    QTest::newRow("nine digits") << "123456789" << false << quint32(0);
    QTest::newRow("not hexadecimal") << "12x4" << false << quint32(0);
    // A sign is not a hex digit, so "-1" does not wrap to 0xFFFFFFFF.
    QTest::newRow("sign") << "-1" << false << quint32(0);
}

void RegisterTextTest::hexValue()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(quint32, value);

    quint32 nValue = 0;
    QString sProblem;
    QCOMPARE(RegisterText::parseHexValue(text, nValue, sProblem), accepted);
    // For the value parsers only acceptance and an empty problem are tied together; the message
    // text itself is not fixed.
    QCOMPARE(sProblem.isEmpty(), accepted);
    // Rejected text leaves the output at 0, the value it started with.
    QCOMPARE(nValue, value);
}

void RegisterTextTest::decimalValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint32>("value");

    QTest::newRow("zero") << "0" << true << quint32(0);
    QTest::newRow("largest") << "4294967295" << true << quint32(0xFFFFFFFF);
    // The limit is the 32-bit range: 4294967295 is the largest value accepted, and one more is
    // rejected.
    QTest::newRow("one above 32 bits") << "4294967296" << false << quint32(0);
    QTest::newRow("ten nines") << "9999999999" << false << quint32(0);
    QTest::newRow("empty") << "" << false << quint32(0);
    QTest::newRow("sign") << "+5" << false << quint32(0);
    // Only decimal digits count, so hex letters and signs are rejected.
    QTest::newRow("hexadecimal") << "1a" << false << quint32(0);
}

void RegisterTextTest::decimalValue()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(quint32, value);

    quint32 nValue = 0;
    QString sProblem;
    QCOMPARE(RegisterText::parseDecimalValue(text, nValue, sProblem), accepted);
    QCOMPARE(sProblem.isEmpty(), accepted);
    QCOMPARE(nValue, value);
}

void RegisterTextTest::bytesAndByteOrder()
{
    const std::vector<uint8_t> bytes{0x00, 0x00, 0x00, 0x0A};
    // The first byte is the least significant, so bytes 00 00 00 0A give 0x0A000000.
    QCOMPARE(RegisterText::fromBytes(bytes), quint32(0x0A000000));
    // toBytes does the reverse and writes the low byte first.
    QCOMPARE(RegisterText::toBytes(0x12345678), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    // false swaps the byte order and turns 0x0A000000 into 10, while true keeps the value.
    QCOMPARE(RegisterText::toDeviceOrder(0x0A000000, false), quint32(10));
    QCOMPARE(RegisterText::toDeviceOrder(0x0A000000, true), quint32(0x0A000000));
    // paddedHex always writes eight lowercase digits, while shortHex drops the leading zeros.
    QCOMPARE(RegisterText::paddedHex(0x0A000000), QString("0a000000"));
    QCOMPARE(RegisterText::paddedHex(10), QString("0000000a"));
    QCOMPARE(RegisterText::shortHex(0x0A000000), QString("a000000"));
}

// The parsers need no application object, so none is created.
QTEST_APPLESS_MAIN(RegisterTextTest)
#include "RegisterTextTest.moc"
