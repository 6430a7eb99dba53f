#include "RecordingFrame.h"

#include <chrono>

RecordingFrame RecordingFrame::fromSdk(const tFrameInfo& frame, const LyrApi::FramePtr& sdkFrame)
{
    RecordingFrame recorded;
    recorded.frame = frame;
    recorded.nArrivalNs = nowNs();
    std::uint64_t nTicks = 0;
    // A camera without timestamps reports 0 or fails; either way the arrival time is used.
    if (sdkFrame && sdkFrame->GetTimestamp(nTicks) == LyrErrorSuccess && nTicks != 0)
    {
        recorded.bHasCameraTimestamp = true;
        recorded.nCameraTicks = nTicks;
    }
    return recorded;
}

std::int64_t RecordingFrame::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
