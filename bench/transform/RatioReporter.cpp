#include "RatioReporter.h"

#include <cstdio>
#include <regex>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        if (run.error_occurred || run.iterations == 0)
        {
            continue;
        }
        // An aggregate's iterations are its repetitions, and its times are per repetition's iterations.
        const Times times{run.real_accumulated_time / double(run.iterations),
                          run.cpu_accumulated_time / double(run.iterations)};
        if (run.run_type == Run::RT_Iteration)
        {
            m_times[run.run_name.function_name] = times;
        }
        else if (run.aggregate_name == "median")
        {
            m_medians[run.run_name.function_name] = times;
        }
    }
}

void RatioReporter::Finalize()
{
    for (const auto& [name, times] : m_medians)
    {
        m_times[name] = times;
    }
    // BM_Transform/<Source>/<Destination>/<W>x<H>/threads:<n> and BM_OpenCV/<Source>/<W>x<H>.
    static const std::regex transform(R"(BM_Transform/([^/]+)/([^/]+)/(\d+)x(\d+)/threads:(\d+).*)");
    static const std::regex openCv(R"(BM_OpenCV/([^/]+)/(\d+)x(\d+).*)");
    auto memcpyOf = [this](const std::string& width, const std::string& height) {
        const unsigned long long bytes = std::stoull(width) * std::stoull(height) * 4;
        const auto it = m_times.find("BM_Memcpy/" + std::to_string(bytes));
        return it == m_times.end() ? Times{} : it->second;
    };
    auto ratio = [](double time, double reference) {
        char text[32] = "-";
        if (reference > 0.0)
        {
            std::snprintf(text, sizeof text, "%.2f", time / reference);
        }
        return std::string(text);
    };
    std::printf("\n%-56s %10s %14s %14s %14s\n", "conversion to BGRA32", "ms/frame", "x memcpy real",
                "x memcpy CPU", "2 vs 1 thread");
    for (const auto& [name, times] : m_times)
    {
        std::smatch m;
        Times reference;
        std::string speedup = "";
        bool ownThreadsOnly = true;
        if (std::regex_match(name, m, transform))
        {
            reference = memcpyOf(m[3], m[4]);
            if (m[5] != "1")
            {
                // The CPU clock sees the calling thread only, not the workers it starts.
                ownThreadsOnly = false;
                const auto single = m_times.find(std::regex_replace(name, std::regex("threads:\\d+"), "threads:1"));
                if (single != m_times.end())
                {
                    speedup = ratio(single->second.real, times.real) + "x";
                }
            }
        }
        else if (std::regex_match(name, m, openCv))
        {
            reference = memcpyOf(m[2], m[3]);
        }
        else
        {
            continue;
        }
        std::printf("%-56s %10.3f %14s %14s %14s\n", name.c_str(), times.real * 1e3,
                    ratio(times.real, reference.real).c_str(),
                    ownThreadsOnly ? ratio(times.cpu, reference.cpu).c_str() : "-", speedup.c_str());
    }
    ConsoleReporter::Finalize();
}
