#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Console output plus, at the end, each conversion's time as a multiple of memcpy of its output
// (BM_Memcpy/<bytes>) measured in the same run, and the gain of two threads over one. Times are
// the fastest repetition of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> m_seconds; // registered name -> real time per iteration
};
