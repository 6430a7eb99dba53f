/*
 * Replaces a file's whole content so that the target holds either the old bytes or the new ones.
 * The helpers split a path into folder and name, create an exclusive temporary file beside the
 * target, write a buffer fully and report failures. Write chains them in order: refuse a target
 * that is not a regular file, create the temporary, write and fsync it, close it, rename it over
 * the target, then fsync the folder so that the rename itself is stored.
 */
#include "FileReplacement.h"

#include "Diagnostics.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LyrApi {
namespace detail {

namespace {

std::string FolderOf(const std::string& path)
{
    // "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", because the substring before
    // a leading slash would be empty.
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    // "a/b.txt" gives "b.txt"; a path with no slash is already the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name beside the target that no other file has: created exclusively, with the permissions
// any new file gets (0666 less the creation mask).
int CreateTemporary(const std::string& path, std::string& temporary)
{
    // Shared by all threads, so each call gets distinct suffixes even when pid and clock are
    // equal.
    static std::atomic<unsigned> counter{0};
    // The clock is read once per call, so retries differ only in the counter.
    const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%d.%llx.%u", static_cast<int>(::getpid()), clock, ++counter);
        // "/data/cfg.ini" becomes "/data/.cfg.ini" plus the suffix: hidden, and in the target's
        // folder so that the rename stays on one filesystem.
        temporary = FolderOf(path) + "/." + NameOf(path) + suffix;
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is retried; any other error returns -1 with errno set for the
        // caller. After 100 collisions errno is still EEXIST.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool WriteAll(int descriptor, const std::string& content)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0)
    {
        const ssize_t written = ::write(descriptor, data, left);
        // An interrupted write is retried without moving forward.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

LyrErrorType Fail(const std::string& path, const char* step, int error)
{
    Diagnostics::Report("%s: %s: %s", path.c_str(), step, std::strerror(error));
    return LyrErrorIO;
}

} // namespace

LyrErrorType FileReplacement::Write(const std::string& path, const std::string& content)
{
    struct stat existing {};
    // Renaming onto a device or a folder would replace it instead of writing to it.
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return Fail(path, "not a regular file", EINVAL);
    std::string temporary;
    const int descriptor = CreateTemporary(path, temporary);
    if (descriptor < 0)
        return Fail(path, "cannot create a file beside it", errno);
    bool written = WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
    // errno is saved at once, before close can change it; it only matters when writing or syncing
    // failed.
    int error = errno;
    // A close error replaces the result only when everything before it succeeded, so the first
    // failure is the one reported.
    if (::close(descriptor) != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // When the data was written, the failure came from rename, so its errno is taken;
        // otherwise the saved write error stays.
        if (written)
            error = errno;
        ::unlink(temporary.c_str());
        return Fail(path, "cannot write", error);
    }
    // If the folder cannot be opened, the replacement still counts as done.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        // EINVAL from fsync on a folder is taken as success, since some filesystems cannot sync a
        // directory.
        const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
        error = errno;
        ::close(folder);
        if (!synced)
            return Fail(path, "written, but its folder cannot be synced", error);
    }
    return LyrErrorSuccess;
}

} // namespace detail
} // namespace LyrApi
