#pragma once

#include <string>

namespace LyrApi {
namespace detail {

// The words a driver had for the last failure of an SDK call on this thread (a camera
// library's own message), kept for the caller who wants more than the error code. Per thread:
// the call that failed and the caller that asks run on the same one. Each feature access and
// each open starts with none, so a text never outlives the call it belongs to by more than
// that.
class ErrorText
{
public:
    static void Set(std::string text);
    static void Clear();
    static const std::string& Last();
};

} // namespace detail
} // namespace LyrApi
