#pragma once

#include "RunTimesReporter.h"

#include <map>
#include <string>

// Console output plus, at the end, each histogram's time per frame as a multiple of memcpy of
// the frame's bytes (BM_Memcpy/<bytes>) and, for Mono8, of OpenCV's calcHist on the same image
// (BM_CalcHist/Mono8/<size>/<image>), all measured in the same run. The CPU-time ratios stay
// meaningful on a machine that other work shares.
class HistogramRatioReporter : public RunTimesReporter
{
public:
    // Frame bytes per format name, to find the memcpy that belongs to a histogram.
    explicit HistogramRatioReporter(std::map<std::string, unsigned long long> frameBytes);

    void Finalize() override;

private:
    std::map<std::string, unsigned long long> m_frameBytes;
};
