#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <string>

namespace LyrApi {
namespace detail {

// Exclusive full access to one device among all processes of this user (and all Camera objects
// of this process): a set of the devices held in this process, and a write lock on a file per
// device under $XDG_RUNTIME_DIR/lyrapi, or under /tmp/lyrapi-<uid> when the runtime directory is
// not set. The lock belongs to the open file, not to a thread or a file name, so it goes away
// with the process: a crashed viewer never leaves a camera locked.
class DeviceLock
{
public:
    explicit DeviceLock(std::string deviceId);
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // LyrErrorInvalidAccess while another process or Camera object holds the device; LyrErrorIO
    // when the lock file cannot be opened or locked, since the exclusion across processes could
    // not be kept then (the reason goes to standard error).
    LyrErrorType TryAcquire();
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }

    // Whether some process (or another Camera object) holds the device now. Only looks: taking
    // even a shared lock to find out would make another process's TryAcquire fail meanwhile.
    static bool IsHeldElsewhere(const std::string& deviceId);

    // A file that belongs to the device beside its lock file, named <device><suffix>; empty, with
    // the reason in "problem", when the lock folder cannot be used.
    static std::string SidecarPath(const std::string& deviceId, const std::string& suffix, std::string& problem);
    // The lock folder; empty, with the reason in "problem", when it cannot be used.
    static std::string Directory(std::string& problem);

private:
    std::string m_DeviceId;
    int m_Fd = -1;
};

} // namespace detail
} // namespace LyrApi
