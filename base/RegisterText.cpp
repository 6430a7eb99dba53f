/*
 * Parses the register dialog's address and value texts, giving a reason for every refusal, and
 * converts register values between the byte order they travel in and host order. Both hex parsers
 * share checkHex, which tests emptiness, then characters, then length, so each text gets the first
 * reason that applies.
 */
#include "RegisterText.h"

#include <QtEndian>

#include <limits>

namespace
{
// Accepts only 0-9, a-f and A-F; an empty text passes here, which is why checkHex tests emptiness
// before calling this.
bool isHexDigits(const QString& sText)
{
    for (const QChar c : sText)
    {
        const bool bDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool bLower = c >= QLatin1Char('a') && c <= QLatin1Char('f');
        const bool bUpper = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!bDigit && !bLower && !bUpper)
        {
            return false;
        }
    }
    return true;
}

bool checkHex(const QString& sText, const QString& sWhat, QString& sProblem)
{
    if (sText.isEmpty())
    {
        sProblem = RegisterText::tr("Enter the %1 in hexadecimal digits.").arg(sWhat);
        return false;
    }
    if (!isHexDigits(sText))
    {
        sProblem = RegisterText::tr("The %1 must be hexadecimal (0-9, A-F).").arg(sWhat);
        return false;
    }
    // At most eight digits, so the value always fits 32 bits and the later toULongLong or toUInt
    // cannot overflow.
    if (sText.size() > RegisterText::kHexDigits)
    {
        sProblem = RegisterText::tr("The %1 has more than %2 hexadecimal digits.").arg(sWhat).arg(RegisterText::kHexDigits);
        return false;
    }
    return true;
}
} // namespace

bool RegisterText::parseAddress(const QString& sText, quint64& nAddress, QString& sProblem)
{
    if (!checkHex(sText, tr("register address"), sProblem))
    {
        return false;
    }
    nAddress = sText.toULongLong(nullptr, 16);
    // "A02" is 2562, remainder 2, and is refused; "A04" is 2564 and is accepted.
    if (nAddress % kRegisterSize != 0)
    {
        sProblem = tr("The register address must be a multiple of 4.");
        return false;
    }
    return true;
}

bool RegisterText::parseHexValue(const QString& sText, quint32& nValue, QString& sProblem)
{
    if (!checkHex(sText, tr("register value"), sProblem))
    {
        return false;
    }
    nValue = sText.toUInt(nullptr, 16);
    return true;
}

bool RegisterText::parseDecimalValue(const QString& sText, quint32& nValue, QString& sProblem)
{
    bool bDigitsOnly = !sText.isEmpty();
    for (const QChar c : sText)
    {
        bDigitsOnly = bDigitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (!bDigitsOnly)
    {
        sProblem = tr("Enter the register value in decimal digits.");
        return false;
    }
    bool bOk = false;
    const qulonglong nWide = sText.toULongLong(&bOk, 10);
    // A text too long for 64 bits fails the read and gets the same too-large message.
    if (!bOk || nWide > std::numeric_limits<quint32>::max())
    {
        sProblem = tr("The decimal value is larger than %1.").arg(std::numeric_limits<quint32>::max());
        return false;
    }
    nValue = static_cast<quint32>(nWide);
    return true;
}

quint32 RegisterText::fromBytes(const std::vector<uint8_t>& bytes)
{
    quint32 nValue = 0;
    // Byte i fills bits 8i to 8i+7: {0x78, 0x56, 0x34, 0x12} gives 0x12345678; bytes past the
    // fourth are ignored and missing ones stay zero.
    for (size_t i = 0; i < bytes.size() && i < kRegisterSize; ++i)
    {
        nValue |= static_cast<quint32>(bytes[i]) << (8 * i);
    }
    return nValue;
}

std::vector<uint8_t> RegisterText::toBytes(quint32 nValue)
{
    std::vector<uint8_t> bytes(kRegisterSize);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<uint8_t>(nValue >> (8 * i));
    }
    return bytes;
}

quint32 RegisterText::toDeviceOrder(quint32 nValue, bool bLittleEndian)
{
    // qbswap reverses the byte order, so 0x12345678 becomes 0x78563412.
    return bLittleEndian ? nValue : qbswap(nValue);
}

QString RegisterText::paddedHex(quint32 nValue)
{
    // 255 gives "000000ff", whereas shortHex gives "ff".
    return QStringLiteral("%1").arg(nValue, kHexDigits, 16, QLatin1Char('0'));
}

QString RegisterText::shortHex(quint32 nValue)
{
    return QString::number(nValue, 16);
}
