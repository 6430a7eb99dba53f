/*
 * Writes SDK faults as one "LyrApi: " line on standard error, and runs thread callbacks so that
 * anything they throw becomes such a line.
 */
#include "Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <exception>

namespace LyrApi {
namespace detail {

void Diagnostics::Report(const char* format, ...) noexcept
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    // A message longer than 511 characters is cut off there, and the buffer still ends in a
    // terminator.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "LyrApi: %s\n", line);
}

void Diagnostics::RunGuarded(const char* source, const std::function<void()>& call) noexcept
{
    try
    {
        call();
    }
    catch (const std::exception& exception)
    {
        Report("%s threw an exception: %s", source, exception.what());
    }
    catch (...)
    {
        Report("%s threw an exception of an unknown type", source);
    }
}

} // namespace detail
} // namespace LyrApi
