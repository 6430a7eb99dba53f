#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

#include <string>

// Look-ups the device tree makes about one camera through its interface and transport layer.
// None of them throws; each tolerates every SDK failure.

// The camera's IP address as "(a.b.c.d)", found by walking the interface's device list.
// LyrErrorNotFound when the interface cannot list its devices; otherwise the last SDK result.
LyrErrorType getIPAddress(const LyrApi::CameraPtr& camera, QString& sIPAddress);

// The interface's vendor name for the camera; empty when it cannot be found.
std::string getInterfaceDeviceVendor(const LyrApi::CameraPtr& camera);

// The vendor logo for the tree line, or the generic camera picture.
QString getCameraIconPath(const LyrApi::CameraPtr& camera, const QString& sVendor);

// The log line of a failed SDK step: "<step> Failed, Error: <code> <code text>".
QString failureLine(const QString& sStep, LyrErrorType error);

// "model-serial(ID)", with a GigE camera's address in the model. On failure sFailure is the log
// line naming the failed step and the code is returned.
LyrErrorType buildCameraDisplayName(const LyrApi::CameraPtr& camera, std::string& sName, QString& sFailure);
