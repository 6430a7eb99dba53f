#pragma once

#include <LyrApi/LyrApiTypes.h>

#include <string>

namespace LyrApi {
namespace detail {

// Puts a whole file in place of another: the bytes go to a new file in the same folder, which is
// synced and then renamed over the target, and the folder is synced. A failure at any step leaves
// the target as it was and removes the new file; the reason (path and the system's text) is
// reported on standard error, the result is LyrErrorIO.
class FileReplacement
{
public:
    static LyrErrorType Write(const std::string& path, const std::string& content);
};

} // namespace detail
} // namespace LyrApi
