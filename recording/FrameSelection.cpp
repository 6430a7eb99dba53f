/*
 * Keeps a counter for the every-n-th rule and a grid of time slots for the fixed-rate rule. Each
 * rule passes every frame when a different selection is set.
 */
#include "FrameSelection.h"

#include <cmath>

// An n of 0 counts as 1, and a rate of 0 or below gives an interval of 0.
FrameSelection::FrameSelection(const RecordingOptions& options)
    : m_Selection(options.selection)
    , m_nEveryNth(options.nEveryNth == 0 ? 1 : options.nEveryNth)
    , m_dIntervalUs(options.dFixedRate > 0 ? 1e6 / options.dFixedRate : 0)
{
}

bool FrameSelection::keepByCount()
{
    if (m_Selection != RecordingOptions::Selection::EveryNthFrame)
    {
        return true;
    }
    // The count is read before it is incremented, so the first frame is kept: with n = 3, frames
    // 0, 3 and 6 are kept.
    return m_nOffered++ % m_nEveryNth == 0;
}

bool FrameSelection::keepByTime(std::int64_t nPresentationUs)
{
    if (m_Selection != RecordingOptions::Selection::FixedRate)
    {
        return true;
    }
    const double dTime = static_cast<double>(nPresentationUs);
    if (!m_bHaveSlot)
    {
        m_bHaveSlot = true;
        m_dNextSlotUs = dTime + m_dIntervalUs;
        return true;
    }
    // A kept frame moves the slot to the first grid point after it. With an interval of 40,000 µs,
    // a slot at 40,000 and a frame at 130,000: floor(90,000 / 40,000) + 1 = 3 steps, so the next
    // slot is 160,000.
    if (dTime < m_dNextSlotUs)
    {
        return false;
    }
    // Slots the camera missed are skipped, not made up later.
    m_dNextSlotUs += m_dIntervalUs * (std::floor((dTime - m_dNextSlotUs) / m_dIntervalUs) + 1);
    return true;
}
