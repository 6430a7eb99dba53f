#pragma once

#include "tFrameInfo.h"

#include <cstdint>

// One frame offered to a recording: the pipeline's record of its bytes, the camera's timestamp
// when the camera gave one, and when the frame arrived (steady clock), which stands in for a
// missing or unusable camera timestamp.
struct RecordingFrame
{
    tFrameInfo frame;
    bool bHasCameraTimestamp = false;
    std::uint64_t nCameraTicks = 0;
    std::int64_t nArrivalNs = 0;

    // Reads the timestamp of an SDK frame, which must be the one the record was copied from, and
    // takes the arrival time now.
    static RecordingFrame fromSdk(const tFrameInfo& frame, const LyrApi::FramePtr& sdkFrame);
    // The steady clock in nanoseconds, as nArrivalNs holds it.
    static std::int64_t nowNs();
};
