// Text that users type or that comes from feature values: IPv4 and MAC addresses and the decimal
// numbers the feature tree shows in their place. Every reader gets the input as UTF-8 text; an
// address that reads as valid must read back to the same number from the text it is written as.

#include "Helper.h"
#include "NetworkInput.h"
#include "RegisterText.h"

#include <QString>

#include <cstdlib>
#include <functional>

namespace
{

void readIPv4(const QString& sText)
{
    const qint64 nAddress = Helper::StringToIPv4(sText);
    if (nAddress != -1 && Helper::StringToIPv4(Helper::IPv4ToString(nAddress)) != nAddress)
    {
        std::abort();
    }
}

void readMAC(const QString& sText)
{
    const qint64 nAddress = Helper::StringToMAC(sText);
    if (nAddress != -1 && Helper::StringToMAC(Helper::MACToString(nAddress)) != nAddress)
    {
        std::abort();
    }
}

void readDisplayValue(const QString& sText)
{
    Helper::displayValueToIPv4(sText);
    Helper::displayValueToMAC(sText);
}

// A register value that reads as valid must read back from both of its texts, and its bytes must
// travel in both byte orders without change.
void readRegisterText(const QString& sText)
{
    quint64 nAddress = 0;
    quint32 nValue = 0;
    QString sProblem;
    if (RegisterText::parseAddress(sText, nAddress, sProblem) && (nAddress % RegisterText::kRegisterSize != 0 || nAddress > 0xFFFFFFFFull))
    {
        std::abort();
    }
    for (const bool bHex : {true, false})
    {
        const bool bRead = bHex ? RegisterText::parseHexValue(sText, nValue, sProblem)
                                : RegisterText::parseDecimalValue(sText, nValue, sProblem);
        if (!bRead)
        {
            continue;
        }
        quint32 nBack = 0;
        if (!RegisterText::parseHexValue(RegisterText::paddedHex(nValue), nBack, sProblem) || nBack != nValue
            || !RegisterText::parseHexValue(RegisterText::shortHex(nValue), nBack, sProblem) || nBack != nValue
            || !RegisterText::parseDecimalValue(QString::number(nValue), nBack, sProblem) || nBack != nValue
            || RegisterText::fromBytes(RegisterText::toBytes(nValue)) != nValue)
        {
            std::abort();
        }
        for (const bool bLittleEndian : {true, false})
        {
            if (RegisterText::toDeviceOrder(RegisterText::toDeviceOrder(nValue, bLittleEndian), bLittleEndian) != nValue)
            {
                std::abort();
            }
        }
    }
}

// The GigE tools refuse only what they could read, and a key they accept is the number typed.
void readNetworkInput(const QString& sText)
{
    for (const auto check : {NetworkInput::deviceMAC, NetworkInput::deviceIPv4, NetworkInput::subnetMask, NetworkInput::gateway})
    {
        const NetworkInput::AddressCheck result = check(sText);
        if (!result.sRefusal.isEmpty() && !result.readable())
        {
            std::abort();
        }
    }
    quint32 nKey = 0;
    if (NetworkInput::readUInt32(sText, nKey) && sText.toULongLong() != nKey)
    {
        std::abort();
    }
}

// One row per class that reads typed text; a new one adds its row.
const std::function<void(const QString&)> kReaders[] = {
    readIPv4,
    readMAC,
    readDisplayValue,
    readRegisterText,
    readNetworkInput,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sText = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const auto& read : kReaders)
    {
        read(sText);
    }
    return 0;
}
