#pragma once

#include "RecordingOptions.h"

#include <cstdint>

// Decides which offered frames a recording keeps: every frame, every n-th, or at most a fixed
// number per second of presentation time (on a grid, so that a late frame does not push every
// later one back).
class FrameSelection
{
public:
    explicit FrameSelection(const RecordingOptions& options);

    // Called in the order the frames are offered; nPresentationUs from the presentation clock.
    bool keepByCount();
    bool keepByTime(std::int64_t nPresentationUs);

private:
    const RecordingOptions::Selection m_Selection;
    const unsigned int m_nEveryNth;
    const double m_dIntervalUs;
    std::uint64_t m_nOffered = 0;
    bool m_bHaveSlot = false;
    double m_dNextSlotUs = 0;
};
