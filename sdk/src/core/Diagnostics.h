#pragma once

#include <functional>

namespace LyrApi {
namespace detail {

// What the SDK has to say when no caller is there to receive an error code: a line on standard
// error, marked as the SDK's, so that a fault on an SDK thread is seen instead of lost.
class Diagnostics
{
public:
    // printf-style.
    static void Report(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));
    // Runs a callback or task handed to an SDK thread. What it throws is reported and goes no
    // further: the thread must live on for every later callback.
    static void RunGuarded(const char* source, const std::function<void()>& call) noexcept;
};

} // namespace detail
} // namespace LyrApi
