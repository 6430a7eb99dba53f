#include "DeviceLock.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>

namespace LyrApi {
namespace detail {

namespace {

bool UsableDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

std::string LockDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
    {
        const std::string path = std::string(runtime) + "/lyrapi";
        if (UsableDirectory(path))
            return path;
    }
    // A shared /tmp: the directory must be our own, not one another user planted.
    const std::string path = "/tmp/lyrapi-" + std::to_string(::getuid());
    return UsableDirectory(path) ? path : std::string();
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

int OpenLockFile(const std::string& path)
{
    if (path.empty())
        return -1;
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

} // namespace

DeviceLock::DeviceLock(const std::string& deviceId)
    : m_DeviceId(deviceId)
    , m_Path(PathFor(deviceId))
{
}

DeviceLock::~DeviceLock()
{
    Release();
}

std::string DeviceLock::PathFor(const std::string& deviceId)
{
    const std::string directory = LockDirectory();
    if (directory.empty())
        return std::string();
    // Device IDs are camera data: keep only characters that are safe in a file name.
    std::string name;
    for (const char c : deviceId)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return directory + "/" + name + ".lock";
}

bool DeviceLock::TryAcquire()
{
    if (m_Held)
        return true;
    std::lock_guard<std::mutex> lock(HeldMutex());
    if (HeldInProcess().count(m_DeviceId) != 0)
        return false;
    const int fd = OpenLockFile(m_Path);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return false;
    }
    m_Fd = fd;
    m_Held = true;
    HeldInProcess().insert(m_DeviceId);
    return true;
}

void DeviceLock::Release()
{
    if (!m_Held)
        return;
    std::lock_guard<std::mutex> lock(HeldMutex());
    if (m_Fd >= 0)
    {
        ::flock(m_Fd, LOCK_UN);
        ::close(m_Fd);
    }
    m_Fd = -1;
    m_Held = false;
    HeldInProcess().erase(m_DeviceId);
}

bool DeviceLock::IsHeldElsewhere(const std::string& deviceId)
{
    std::lock_guard<std::mutex> lock(HeldMutex());
    if (HeldInProcess().count(deviceId) != 0)
        return true;
    const int fd = OpenLockFile(PathFor(deviceId));
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace detail
} // namespace LyrApi
