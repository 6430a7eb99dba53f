#pragma once

#include "RecordingFrame.h"

#include <cstdint>

// Gives each recorded frame its presentation time in microseconds from the recording's first
// frame, so that playback runs at the camera's pace even when its rate varies. Camera timestamps
// are preferred; a frame without one, or one that does not move forward (a camera that reset its
// counter), advances by its arrival time since the frame before instead. Times never repeat or
// go back: a frame that would lands one microsecond after the last.
class PresentationClock
{
public:
    explicit PresentationClock(std::uint64_t nTicksPerSecond);

    std::int64_t next(const RecordingFrame& frame);

private:
    std::int64_t ticksToUs(std::uint64_t nTicks) const;

    const std::uint64_t m_nTicksPerSecond;
    bool m_bStarted = false;
    // The camera tick and the time it stands for, moved whenever the camera's count is not usable.
    std::uint64_t m_nTickBase = 0;
    std::int64_t m_nTickBaseUs = 0;
    bool m_bTickBaseValid = false;
    std::int64_t m_nLastUs = 0;
    std::int64_t m_nLastArrivalNs = 0;
};
