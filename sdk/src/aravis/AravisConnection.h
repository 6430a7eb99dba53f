#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <arv.h>

#include <functional>
#include <string>

namespace LyrApi {
namespace aravis {

// The camera library's handle of one open device and its GenICam node tree. Not locked: its
// owner serialises every use.
class AravisConnection
{
public:
    explicit AravisConnection(std::string deviceId);
    ~AravisConnection();
    AravisConnection(const AravisConnection&) = delete;
    AravisConnection& operator=(const AravisConnection&) = delete;

    // With control, another application that controls the device makes the open fail with
    // LyrErrorInvalidAccess; without, the device is only monitored.
    LyrErrorType Open(bool control);
    void Close();
    // Ends the connection to a device that stopped answering without waiting on it.
    void Abandon();
    // Called on a thread of the library once it finds control of the open device lost (its
    // heartbeat went unanswered, or another application took the device). Set before Open.
    void OnControlLost(std::function<void()> lost) { m_ControlLost = std::move(lost); }
    bool IsOpen() const { return m_pDevice != nullptr; }

    ArvDevice* Device() const { return m_pDevice; }
    const std::string& DeviceId() const { return m_DeviceId; }
    // Null when the device is closed or has no such node.
    ArvGcNode* Node(const std::string& name) const;

private:
    static void ControlLost(ArvDevice* device, gpointer connection);
    // Stops the library's calls of ControlLost and hands back the device.
    ArvDevice* Detach();

    const std::string m_DeviceId;
    ArvDevice* m_pDevice = nullptr;
    gulong m_ControlLostHandler = 0;
    std::function<void()> m_ControlLost;
};

} // namespace aravis
} // namespace LyrApi
