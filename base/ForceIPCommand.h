#pragma once

#include <LyrApi/LyrApi.h>

#include <QtGlobal>

// The values one Force IP command sends. Addresses in the integer form of Helper. The transport
// layer is set when the command goes by MAC address through it; null when it goes to a device
// chosen on one interface.
struct ForceIPCommand
{
    qint64 nMACAddress = -1;
    qint64 nIPAddress = -1;
    qint64 nSubnetMask = -1;
    qint64 nGateway = -1;
    qint64 nDeviceSelector = -1;
    LyrApi::TransportLayerPtr transportLayer;
};
