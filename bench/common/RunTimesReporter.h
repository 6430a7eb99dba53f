#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Console output that also keeps, per registered benchmark name, the real and CPU time per
// iteration: the median of the repetitions (the only run when it ran once), also when only the
// aggregates are reported. For reporters that put benchmarks of the same run side by side.
class RunTimesReporter : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double real = 0.0; // seconds per iteration
        double cpu = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override;

protected:
    // By registered name.
    std::map<std::string, Times> times() const;
    // Zero times for a name that has not run.
    Times timesOf(const std::string& sName) const;

private:
    std::map<std::string, Times> m_runs;
    std::map<std::string, Times> m_medians;
};
