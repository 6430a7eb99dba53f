#pragma once

#include "RecordingMetadata.h"
#include "RecordingOptions.h"
#include "tFrameInfo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Writes the frames of one recording into files. The recorder's encoder thread makes every call,
// in the order open, write…, finish; a failed call ends the recording. Until finish() succeeds the
// files exist only under temporary names, and destroying the encoder removes them.
class FrameEncoder
{
public:
    virtual ~FrameEncoder() = default;

    // The first frame fixes the geometry and pixel format of the recording.
    virtual bool open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
                      QString& sProblem) = 0;
    // nPresentationUs grows strictly from one call to the next.
    virtual bool write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem) = 0;
    // Flushes what the codec holds, closes the container so that it plays to its last frame, and
    // puts the files under their names.
    virtual bool finish(QString& sProblem) = 0;
    // Bytes in the files so far, trailers not included.
    virtual std::uint64_t bytesWritten() const = 0;
    // What finishing still needs on the disk beyond bytesWritten(): the container's index and the
    // frames the codec holds back.
    virtual std::uint64_t bytesToFinish() const = 0;

    // The encoder the options ask for.
    static std::unique_ptr<FrameEncoder> create(const RecordingOptions& options);
};

using FrameEncoderFactory = std::function<std::unique_ptr<FrameEncoder>(const RecordingOptions&)>;
