/*
 * Passes each report on to the console reporter and keeps per-iteration real and CPU times by
 * function name, with plain runs and median aggregates held apart. times() lays the medians over
 * the plain runs, so a repeated benchmark gives its median and a single run gives its own times.
 */
#include "RunTimesReporter.h"

void RunTimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        // Skipped, so failed runs leave no entry and the division below never divides by zero.
        if (run.error_occurred || run.iterations == 0)
        {
            continue;
        }
        // An aggregate's iterations are its repetitions, and its times are per repetition's iterations.
        const Times times{run.real_accumulated_time / double(run.iterations),
                          run.cpu_accumulated_time / double(run.iterations)};
        if (run.run_type == Run::RT_Iteration)
        {
            m_runs[run.run_name.function_name] = times;
        }
        else if (run.aggregate_name == "median")
        {
            m_medians[run.run_name.function_name] = times;
        }
    }
}

std::map<std::string, RunTimesReporter::Times> RunTimesReporter::times() const
{
    std::map<std::string, Times> merged = m_runs;
    for (const auto& [name, times] : m_medians)
    {
        merged[name] = times;
    }
    return merged;
}

RunTimesReporter::Times RunTimesReporter::timesOf(const std::string& sName) const
{
    const std::map<std::string, Times> all = times();
    const auto it = all.find(sName);
    return it == all.end() ? Times{} : it->second;
}
