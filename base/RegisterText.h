#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <vector>

// The texts of the register dialog: a register address and a 32-bit register value in
// hexadecimal and decimal, and the byte order of the device. Needs QtCore only.
class RegisterText
{
    Q_DECLARE_TR_FUNCTIONS(RegisterText)

public:
    static constexpr int kHexDigits = 8;
    static constexpr int kRegisterSize = 4;

    // A register address: 1 to 8 hexadecimal digits, a multiple of 4. False with the reason
    // otherwise.
    static bool parseAddress(const QString& sText, quint64& nAddress, QString& sProblem);
    // A register value: 1 to 8 hexadecimal digits.
    static bool parseHexValue(const QString& sText, quint32& nValue, QString& sProblem);
    // A register value: decimal digits up to 4294967295.
    static bool parseDecimalValue(const QString& sText, quint32& nValue, QString& sProblem);

    // The register's bytes as they travel, least significant byte first.
    static quint32 fromBytes(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> toBytes(quint32 nValue);
    // A big-endian device's value reversed into host order; a little-endian device's as it is.
    static quint32 toDeviceOrder(quint32 nValue, bool bLittleEndian);

    // Eight lower-case digits with leading zeros.
    static QString paddedHex(quint32 nValue);
    // Lower-case digits without leading zeros.
    static QString shortHex(quint32 nValue);
};
