/*
 * Prints, after the ordinary console report, a table that sets each BM_Histogram run beside
 * reference runs from the same session. Those references are a memcpy of the frame's bytes and a
 * calcHist run with the same format, size and image. Each row gives the real time per frame in
 * milliseconds and the real and CPU times as multiples of each reference. All times come from the
 * base reporter's collected results, looked up by benchmark name.
 */
#include "HistogramRatioReporter.h"

#include <cstdio>
#include <regex>

HistogramRatioReporter::HistogramRatioReporter(std::map<std::string, unsigned long long> frameBytes)
    : m_frameBytes(std::move(frameBytes))
{
}

void HistogramRatioReporter::Finalize()
{
    // BM_Histogram/<Format>/<W>x<H>/<image>
    static const std::regex histogram(R"(BM_Histogram/([^/]+)/([^/]+)/([^/]+))");
    // Formats one ratio with two decimals, e.g. 3.0 over 1.5 gives "1.50". When the reference is
    // zero or negative it keeps the "-" placeholder rather than dividing.
    auto ratio = [](double nTime, double nReference) {
        char text[32] = "-";
        if (nReference > 0.0)
        {
            std::snprintf(text, sizeof text, "%.2f", nTime / nReference);
        }
        return std::string(text);
    };

    std::printf("\n%-50s %9s %11s %11s %12s %12s\n", "histogram", "ms/frame", "x memcpy", "x memcpy", "x calcHist",
                "x calcHist");
    std::printf("%-50s %9s %11s %11s %12s %12s\n", "", "", "real", "CPU", "real", "CPU");
    for (const auto& [sName, times] : this->times())
    {
        std::smatch match;
        // Only names with three parts after BM_Histogram are tabulated; memcpy, calcHist and other
        // runs are skipped.
        if (!std::regex_match(sName, match, histogram))
        {
            continue;
        }
        // The format decides the memcpy row: a format mapped to 5013504 bytes looks up
        // "BM_Memcpy/5013504". A format absent from the map gets a default Times.
        const auto bytes = m_frameBytes.find(match[1]);
        const Times memcpyTimes =
            bytes == m_frameBytes.end() ? Times{} : timesOf("BM_Memcpy/" + std::to_string(bytes->second));
        const Times calcHist = timesOf("BM_CalcHist/" + std::string(match[1]) + "/" + std::string(match[2]) + "/" +
                                       std::string(match[3]));
        std::printf("%-50s %9.3f %11s %11s %12s %12s\n", sName.c_str(), times.real * 1e3,
                    ratio(times.real, memcpyTimes.real).c_str(), ratio(times.cpu, memcpyTimes.cpu).c_str(),
                    ratio(times.real, calcHist.real).c_str(), ratio(times.cpu, calcHist.cpu).c_str());
    }
    // The base console output still runs after the table.
    ConsoleReporter::Finalize();
}
