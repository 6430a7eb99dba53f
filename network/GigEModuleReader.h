#pragma once

#include "InterfaceInfo.h"

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Reads what the GigE tools offer to choose from: the GigE transport layers, the GigE interfaces
// of a transport layer and the devices in one interface's device list. GUI thread; the SDK calls
// may block briefly.
class GigEModuleReader
{
public:
    struct Failure
    {
        QString sText;
        int nCode = 0;
    };

    explicit GigEModuleReader(LyrApi::LyrSystem& system);

    // The GigE Vision and mixed transport layers and their names. A transport layer whose type or
    // name cannot be read fails the reading, since the list would silently lack it.
    bool readTransportLayers(LyrApi::TransportLayerPtrVector& transportLayers, QStringList& names, Failure& failure) const;
    // An interface counts when it is of GigE Vision type and its ID can be read; none is a failure.
    bool readInterfaces(const LyrApi::TransportLayerPtr& transportLayer, std::vector<std::unique_ptr<InterfaceInfo>>& interfaces,
                        Failure& failure) const;
    // Renews the interface's device list. A device whose entry cannot be read is left out, so one
    // bad entry does not hide the others; a failure of the list itself fails the reading.
    bool readDevices(InterfaceInfo& info, Failure& failure) const;

private:
    bool readDevice(const LyrApi::InterfacePtr& iface, qint64 nSelector, DeviceInfo& device) const;

    LyrApi::LyrSystem& m_System;
};
