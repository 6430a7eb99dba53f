#pragma once

#include <LyrApi/LyrApi.h>

#include <QtGlobal>

// The current time of a reference camera's clock, latched on the camera, for scheduling action
// commands in that clock's ticks.
namespace ReferenceTimestamp
{
struct Latched
{
    qint64 nTimestamp = 0;
    qint64 nTicksPerSecond = 0;
};

// Opens the camera for the latch if it is not open yet and closes it again only then. Throws
// std::runtime_error with the reason when the time cannot be read; the caller reports it.
Latched Latch(const LyrApi::CameraPtr& camera);
} // namespace ReferenceTimestamp
