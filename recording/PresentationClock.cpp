#include "PresentationClock.h"

PresentationClock::PresentationClock(std::uint64_t nTicksPerSecond)
    : m_nTicksPerSecond(nTicksPerSecond == 0 ? 1000000000ull : nTicksPerSecond)
{
}

std::int64_t PresentationClock::ticksToUs(std::uint64_t nTicks) const
{
    // Split so that a day of 1 GHz ticks does not overflow the product.
    const std::uint64_t nSeconds = nTicks / m_nTicksPerSecond;
    const std::uint64_t nRest = nTicks % m_nTicksPerSecond;
    return static_cast<std::int64_t>(nSeconds * 1000000ull + nRest * 1000000ull / m_nTicksPerSecond);
}

std::int64_t PresentationClock::next(const RecordingFrame& frame)
{
    const bool bCameraCounts = frame.bHasCameraTimestamp && m_bTickBaseValid && frame.nCameraTicks > m_nTickBase;
    std::int64_t nUs = 0;
    if (m_bStarted)
    {
        nUs = bCameraCounts ? m_nTickBaseUs + ticksToUs(frame.nCameraTicks - m_nTickBase)
                            : m_nLastUs + (frame.nArrivalNs - m_nLastArrivalNs) / 1000;
        if (nUs <= m_nLastUs)
        {
            nUs = m_nLastUs + 1;
        }
    }
    // The camera's count is measured from here on; a count that went back starts a new base.
    if (frame.bHasCameraTimestamp && !bCameraCounts)
    {
        m_nTickBase = frame.nCameraTicks;
        m_nTickBaseUs = nUs;
        m_bTickBaseValid = true;
    }
    m_bStarted = true;
    m_nLastUs = nUs;
    m_nLastArrivalNs = frame.nArrivalNs;
    return nUs;
}
