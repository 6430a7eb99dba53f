#include "DeviceLock.h"

#include "Diagnostics.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <utility>

namespace LyrApi {
namespace detail {

namespace {

// Why a lock file has no place; empty when it has one.
std::string UnusableDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return path + ": " + std::strerror(errno);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return path + ": " + std::strerror(errno);
    // A shared /tmp: the folder must be our own, not one another user planted.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return path + ": not a folder owned by this user";
    return std::string();
}

// Every process of the user must find the same folder, so a runtime directory that is set is
// used or nothing is: falling back elsewhere would split the processes between two folders.
std::string LockDirectory(std::string& problem)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = runtime != nullptr && runtime[0] == '/' ? std::string(runtime) + "/lyrapi"
                                                                     : "/tmp/lyrapi-" + std::to_string(::getuid());
    problem = UnusableDirectory(path);
    return problem.empty() ? path : std::string();
}

// Empty, with the reason in "problem", when there is no usable lock folder.
std::string FilePath(const std::string& deviceId, const std::string& suffix, std::string& problem)
{
    const std::string directory = LockDirectory(problem);
    if (directory.empty())
        return std::string();
    // Device IDs are camera data: keep only characters that are safe in a file name.
    std::string name;
    for (const char c : deviceId)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return directory + "/" + name + suffix;
}

std::string LockPath(const std::string& deviceId, std::string& problem)
{
    return FilePath(deviceId, ".lock", problem);
}

// The whole file, as an open-file-description lock: it conflicts with every other open of the
// file, also within this process, and is not dropped when another descriptor of the file closes.
struct flock WholeFile(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// Never destroyed: the SDK singleton may release its locks while the program's statics are
// being torn down.
std::mutex& HeldMutex()
{
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

std::set<std::string>& HeldInProcess()
{
    static std::set<std::string>* const held = new std::set<std::string>;
    return *held;
}

} // namespace

DeviceLock::DeviceLock(std::string deviceId)
    : m_DeviceId(std::move(deviceId))
{
}

DeviceLock::~DeviceLock()
{
    Release();
}

LyrErrorType DeviceLock::TryAcquire()
{
    if (IsHeld())
        return LyrErrorSuccess;
    std::lock_guard<std::mutex> lock(HeldMutex());
    if (HeldInProcess().count(m_DeviceId) != 0)
        return LyrErrorInvalidAccess;
    std::string problem;
    const std::string path = LockPath(m_DeviceId, problem);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        if (problem.empty())
            problem = path + ": " + std::strerror(errno);
        Diagnostics::Report("no exclusive access to %s: the lock file cannot be opened (%s)", m_DeviceId.c_str(),
                            problem.c_str());
        return LyrErrorIO;
    }
    struct flock range = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0)
    {
        const int error = errno;
        ::close(fd);
        if (error == EAGAIN || error == EACCES)
            return LyrErrorInvalidAccess;
        Diagnostics::Report("no exclusive access to %s: %s cannot be locked (%s)", m_DeviceId.c_str(), path.c_str(),
                            std::strerror(error));
        return LyrErrorIO;
    }
    m_Fd = fd;
    HeldInProcess().insert(m_DeviceId);
    return LyrErrorSuccess;
}

void DeviceLock::Release()
{
    if (!IsHeld())
        return;
    std::lock_guard<std::mutex> lock(HeldMutex());
    // Closing the only descriptor of the open file drops its lock.
    ::close(m_Fd);
    m_Fd = -1;
    HeldInProcess().erase(m_DeviceId);
}

bool DeviceLock::IsHeldElsewhere(const std::string& deviceId)
{
    std::lock_guard<std::mutex> lock(HeldMutex());
    if (HeldInProcess().count(deviceId) != 0)
        return true;
    std::string problem;
    const std::string path = LockPath(deviceId, problem);
    // No file: nobody has ever locked the device under this folder.
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock range = WholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

std::string DeviceLock::SidecarPath(const std::string& deviceId, const std::string& suffix, std::string& problem)
{
    return FilePath(deviceId, suffix, problem);
}

std::string DeviceLock::Directory(std::string& problem)
{
    return LockDirectory(problem);
}

} // namespace detail
} // namespace LyrApi
