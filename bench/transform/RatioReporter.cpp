/*
 * When the run ends, prints a table comparing each transform and OpenCV case with a memcpy of a
 * BGRA frame of the same size. Multi-threaded transforms also get their speedup over the
 * one-thread run. The console reporter's own summary follows the table.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <regex>

void RatioReporter::Finalize()
{
    const std::map<std::string, Times> allTimes = times();
    // BM_Transform/<Source>/<Destination>/<W>x<H>/threads:<n> and BM_OpenCV/<Source>/<W>x<H>.
    static const std::regex transform(R"(BM_Transform/([^/]+)/([^/]+)/(\d+)x(\d+)/threads:(\d+).*)");
    static const std::regex openCv(R"(BM_OpenCV/([^/]+)/(\d+)x(\d+).*)");
    auto memcpyOf = [this](const std::string& width, const std::string& height) {
        // The reference copies 4 bytes per pixel, so a 2448x2048 case is compared against
        // BM_Memcpy/20054016.
        const unsigned long long bytes = std::stoull(width) * std::stoull(height) * 4;
        return timesOf("BM_Memcpy/" + std::to_string(bytes));
    };
    auto ratio = [](double time, double reference) {
        // The text stays "-" when the reference time is not positive.
        char text[32] = "-";
        if (reference > 0.0)
        {
            std::snprintf(text, sizeof text, "%.2f", time / reference);
        }
        return std::string(text);
    };
    std::printf("\n%-56s %10s %14s %14s %14s\n", "conversion to BGRA32", "ms/frame", "x memcpy real",
                "x memcpy CPU", "2 vs 1 thread");
    for (const auto& [name, times] : allTimes)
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
                // The speedup is the one-thread real time divided by this run's real time. The
                // matching case is found by rewriting threads:N to threads:1 in the name, so 2.00x
                // means half the wall time.
                const auto single = allTimes.find(std::regex_replace(name, std::regex("threads:\\d+"), "threads:1"));
                if (single != allTimes.end())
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
            // The memcpy references and any other names get no row of their own.
            continue;
        }
        std::printf("%-56s %10.3f %14s %14s %14s\n", name.c_str(), times.real * 1e3,
                    ratio(times.real, reference.real).c_str(),
                    ownThreadsOnly ? ratio(times.cpu, reference.cpu).c_str() : "-", speedup.c_str());
    }
    ConsoleReporter::Finalize();
}
