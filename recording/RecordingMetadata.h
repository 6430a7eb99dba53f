#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>

#include <cstdint>

// What the file says about the camera that recorded it. Texts come from the camera and are data.
struct RecordingMetadata
{
    QString sModel;
    QString sSerialNumber;
    QString sPixelFormat;
    // Microseconds; negative when unknown.
    double dExposureUs = -1;
    // Ticks per second of the frames' timestamps (GigE Vision cameras say; others count ns).
    std::uint64_t nTimestampTicksPerSecond = 1000000000ull;
    // The camera's frame rate when it states one; 0 otherwise.
    double dFrameRate = 0;

    // Reads what the camera offers. Each value it cannot read stays as it was and is named in
    // sProblems (one line each), so the caller may log them; nothing here is fatal for a recording.
    // Makes device calls: call it where device calls belong.
    static RecordingMetadata read(const LyrApi::CameraPtr& camera, QString& sProblems);

    // One line for containers that keep only a comment.
    QString comment() const;
};
