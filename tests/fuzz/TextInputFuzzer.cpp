// Text that users type or that comes from feature values: IPv4 and MAC addresses and the decimal
// numbers the feature tree shows in their place. Every reader gets the input as UTF-8 text; an
// address that reads as valid must read back to the same number from the text it is written as.

#include "Helper.h"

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

// One row per class that reads typed text; a new one adds its row.
const std::function<void(const QString&)> kReaders[] = {
    readIPv4,
    readMAC,
    readDisplayValue,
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
