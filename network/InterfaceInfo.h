#pragma once

#include "DeviceInfo.h"

#include <LyrApi/LyrApi.h>

#include <QString>

#include <memory>
#include <vector>

// A GigE interface of the chosen transport layer and the devices last read from it.
struct InterfaceInfo
{
    QString sID;
    LyrApi::InterfacePtr iface;
    // Null until the devices were read once.
    std::unique_ptr<std::vector<std::unique_ptr<DeviceInfo>>> devices;
};
