#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <arv.h>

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
    bool IsOpen() const { return m_pDevice != nullptr; }

    ArvDevice* Device() const { return m_pDevice; }
    const std::string& DeviceId() const { return m_DeviceId; }
    // Null when the device is closed or has no such node.
    ArvGcNode* Node(const std::string& name) const;

private:
    const std::string m_DeviceId;
    ArvDevice* m_pDevice = nullptr;
};

} // namespace aravis
} // namespace LyrApi
