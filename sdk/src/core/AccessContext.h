#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>

#include <atomic>
#include <mutex>
#include <string>

namespace LyrApi {
namespace detail {

// The state every feature of one module or device shares: the lock that serialises its value
// accesses, whether it can be used right now (SDK started, device open) and how.
class AccessContext
{
public:
    // Transport layers and interfaces are usable whenever the SDK runs; devices only while open.
    enum class Kind { Module, Device };

    AccessContext(Kind kind, std::string ownerId);

    // Held while a feature's value is read, validated or written; driver hooks run under it.
    std::mutex& Mutex() const { return m_Mutex; }
    const std::string& OwnerId() const { return m_OwnerId; }

    LyrErrorType CheckRead() const;
    LyrErrorType CheckWrite() const;

    // The module or device is gone for good: every later access fails. Takes the lock, so a
    // driver hook that is running has finished when this returns.
    void Retire();
    // The device stopped answering: every access that has not taken the lock yet fails. Unlike
    // Retire it does not wait for a hook that is running, which may be waiting on the device.
    void MarkRetired() { m_Retired = true; }
    bool IsRetired() const { return m_Retired.load(); }

    void AddOpener(LyrAccessModeType mode);
    void RemoveOpener(LyrAccessModeType mode);
    bool HasFullOpener() const { return m_FullOpeners.load() > 0; }
    bool IsOpen() const { return m_FullOpeners.load() + m_ReadOpeners.load() > 0; }

private:
    const Kind m_Kind;
    const std::string m_OwnerId;
    mutable std::mutex m_Mutex;
    std::atomic<int> m_FullOpeners{0};
    std::atomic<int> m_ReadOpeners{0};
    std::atomic<bool> m_Retired{false};
};

} // namespace detail
} // namespace LyrApi
