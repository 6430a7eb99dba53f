#pragma once

#include <string>

namespace LyrApi {
namespace detail {

// Exclusive full access to one device among all processes of this user (and all Camera objects
// of this process): a set of the devices held in this process, and an advisory lock on a file per device under $XDG_RUNTIME_DIR/lyrapi, or
// under /tmp/lyrapi-<uid> when the runtime directory is not set (when neither can be used, the
// exclusion holds within this process only). The lock goes away with the
// process, so a crashed viewer never leaves a camera locked.
class DeviceLock
{
public:
    explicit DeviceLock(const std::string& deviceId);
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    bool TryAcquire();
    void Release();
    bool IsHeld() const { return m_Held; }

    // Whether some process (or another Camera object) holds the device now.
    static bool IsHeldElsewhere(const std::string& deviceId);

private:
    static std::string PathFor(const std::string& deviceId);

    std::string m_DeviceId;
    std::string m_Path;
    int m_Fd = -1;
    bool m_Held = false;
};

} // namespace detail
} // namespace LyrApi
