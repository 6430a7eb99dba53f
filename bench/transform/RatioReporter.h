#pragma once

#include "RunTimesReporter.h"

// Console output plus, at the end, each conversion's time as a multiple of memcpy of its output
// (BM_Memcpy/<bytes>) measured in the same run, and the gain of two threads over one. Times are
// the median of a benchmark's repetitions (its only run when it ran once), also when only the
// aggregates are reported. The CPU-time ratio stays meaningful on a machine that other work
// shares, where the wall-clock ratio does not.
class RatioReporter : public RunTimesReporter
{
public:
    void Finalize() override;
};
