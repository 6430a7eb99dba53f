#pragma once

#include <QString>
#include <QtGlobal>

// Checks of what a user types into the GigE tools before anything goes on the network. A text
// that cannot be read gives the value -1 and no refusal; a readable value that must not be sent
// gives its value and the reason it is refused.
namespace NetworkInput
{
struct AddressCheck
{
    qint64 nValue = -1;
    QString sRefusal;

    bool readable() const { return nValue >= 0; }
    bool accepted() const { return readable() && sRefusal.isEmpty(); }
};

// Six parts of one or two hexadecimal digits, separated by ':' or '-'. The zero and the broadcast
// MAC address name no single device.
AddressCheck deviceMAC(const QString& sText);
// 0.0.0.0, the broadcast address and multicast addresses (224.0.0.0/4) are no device's address.
AddressCheck deviceIPv4(const QString& sText);
// A subnet mask's ones must be contiguous from the top.
AddressCheck subnetMask(const QString& sText);
// Any address, 0.0.0.0 ("no gateway") included.
AddressCheck gateway(const QString& sText);

// A decimal number from 0 to 4294967295, digits only.
bool readUInt32(const QString& sText, quint32& nValue);
} // namespace NetworkInput
