/*
 * Validates typed GigE addresses by parsing them with Helper and then refusing values that no
 * single device may use. Each function returns an AddressCheck whose value -1 marks unreadable
 * text, while a readable value carries either an empty refusal or its reason.
 */
#include "NetworkInput.h"

#include "Helper.h"

#include <QRegularExpression>

namespace NetworkInput
{
namespace
{
constexpr qint64 kBroadcastMAC = 0xFFFFFFFFFFFFll;
constexpr qint64 kBroadcastIPv4 = 0xFFFFFFFFll;
constexpr qint64 kMulticastMask = 0xF0000000ll;
constexpr qint64 kMulticastNet = 0xE0000000ll;

// Builds every result, the accepted ones too; an empty reason means accepted.
AddressCheck refused(qint64 nValue, const QString& sReason)
{
    AddressCheck check;
    check.nValue = nValue;
    check.sRefusal = sReason;
    return check;
}
} // namespace

AddressCheck deviceMAC(const QString& sText)
{
    const qint64 nMAC = Helper::StringToMAC(sText);
    if (nMAC == 0)
    {
        return refused(nMAC, QStringLiteral("00:00:00:00:00:00 names no device"));
    }
    if (nMAC == kBroadcastMAC)
    {
        return refused(nMAC, QStringLiteral("ff:ff:ff:ff:ff:ff is the broadcast address"));
    }
    return refused(nMAC, QString());
}

AddressCheck deviceIPv4(const QString& sText)
{
    const qint64 nIP = Helper::StringToIPv4(sText);
    if (nIP == 0)
    {
        return refused(nIP, QStringLiteral("0.0.0.0 is no device address"));
    }
    if (nIP == kBroadcastIPv4)
    {
        return refused(nIP, QStringLiteral("255.255.255.255 is the broadcast address"));
    }
    if (nIP > 0 && (nIP & kMulticastMask) == kMulticastNet)
    {
        return refused(nIP, Helper::IPv4ToString(nIP) + QStringLiteral(" is a multicast address"));
    }
    return refused(nIP, QString());
}

AddressCheck subnetMask(const QString& sText)
{
    const qint64 nMask = Helper::StringToIPv4(sText);
    const qint64 nHostBits = ~nMask & kBroadcastIPv4;
    if (nMask >= 0 && (nHostBits & (nHostBits + 1)) != 0)
    {
        return refused(nMask, Helper::IPv4ToString(nMask) + QStringLiteral(" is not contiguous"));
    }
    return refused(nMask, QString());
}

AddressCheck gateway(const QString& sText)
{
    return refused(Helper::StringToIPv4(sText), QString());
}

bool readUInt32(const QString& sText, quint32& nValue)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(sText).hasMatch())
    {
        return false;
    }
    // Ten digits can reach 9999999999, so the range is checked after the read.
    const qulonglong nRead = sText.toULongLong();
    if (nRead > 0xFFFFFFFFull)
    {
        return false;
    }
    nValue = static_cast<quint32>(nRead);
    return true;
}
} // namespace NetworkInput
