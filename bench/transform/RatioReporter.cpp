#include "RatioReporter.h"

#include <cstdio>
#include <regex>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
        {
            continue;
        }
        // The fastest repetition: other work on the machine only ever adds time.
        const double seconds = run.real_accumulated_time / double(run.iterations);
        const auto [it, added] = m_seconds.emplace(run.run_name.function_name, seconds);
        if (!added && seconds < it->second)
        {
            it->second = seconds;
        }
    }
}

void RatioReporter::Finalize()
{
    // BM_Transform/<Source>/<Destination>/<W>x<H>/threads:<n> and BM_OpenCV/<Source>/<W>x<H>.
    static const std::regex transform(R"(BM_Transform/([^/]+)/([^/]+)/(\d+)x(\d+)/threads:(\d+).*)");
    static const std::regex openCv(R"(BM_OpenCV/([^/]+)/(\d+)x(\d+).*)");
    auto memcpyOf = [this](const std::string& width, const std::string& height) {
        const unsigned long long bytes = std::stoull(width) * std::stoull(height) * 4;
        const auto it = m_seconds.find("BM_Memcpy/" + std::to_string(bytes));
        return it == m_seconds.end() ? 0.0 : it->second;
    };
    std::printf("\n%-56s %12s %10s %14s\n", "conversion to BGRA32", "ms/frame", "x memcpy",
                "2 vs 1 thread");
    for (const auto& [name, seconds] : m_seconds)
    {
        std::smatch m;
        double reference = 0.0;
        std::string speedup = "";
        if (std::regex_match(name, m, transform))
        {
            reference = memcpyOf(m[3], m[4]);
            if (m[5] == "2")
            {
                const auto single = m_seconds.find(std::regex_replace(name, std::regex("threads:2"), "threads:1"));
                if (single != m_seconds.end())
                {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.2fx", single->second / seconds);
                    speedup = text;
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
        std::printf("%-56s %12.3f %10.2f %14s\n", name.c_str(), seconds * 1e3,
                    reference > 0.0 ? seconds / reference : 0.0, speedup.c_str());
    }
    ConsoleReporter::Finalize();
}
