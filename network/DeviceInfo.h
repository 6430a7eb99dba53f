#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

// One device as an interface's device list describes it, read under its DeviceSelector value.
struct DeviceInfo
{
    QString sID;
    // Null when the SDK does not know a camera with this ID.
    LyrApi::CameraPtr camera;
    QString sModelName;
    QString sAccessStatus;
    qint64 nMACAddress = 0;
    qint64 nIPAddress = 0;
    qint64 nSubnetMask = 0;
    // The device list carries no gateway; it stays 0 (shown as 0.0.0.0).
    qint64 nGateway = 0;
    qint64 nDeviceSelector = 0;
};
