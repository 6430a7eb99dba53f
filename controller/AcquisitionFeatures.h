#pragma once

#include <QString>

// The feature names whose edits the viewer's stream must follow. Exact, case-sensitive: cameras
// name them either way, with or without the blank.
namespace AcquisitionFeatures
{
// Width and Height: the stream restarts with buffers of the new payload size.
bool isImageSize(const QString& sName);
// PixelFormat and AcquisitionMode: the stream stops for the write and resumes after it.
bool isStreamEnumeration(const QString& sName);
bool isStopCommand(const QString& sName);
bool isStartCommand(const QString& sName);
// Locked by the camera while it streams, yet writable through a stop and restart.
bool isRestartable(const QString& sName);
} // namespace AcquisitionFeatures
