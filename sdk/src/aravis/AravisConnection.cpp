#include "AravisConnection.h"

#include "AravisError.h"
#include "AravisSystem.h"

#include <utility>

namespace LyrApi {
namespace aravis {

AravisConnection::AravisConnection(std::string deviceId)
    : m_DeviceId(std::move(deviceId))
{
}

AravisConnection::~AravisConnection()
{
    Close();
}

LyrErrorType AravisConnection::Open(bool control)
{
    if (m_pDevice != nullptr)
        return LyrErrorAlready;
    GError* error = nullptr;
    ArvDevice* device = AravisSystem::Open(m_DeviceId, &error);
    if (device == nullptr)
    {
        const LyrErrorType code = TakeError(error);
        return code == LyrErrorSuccess ? LyrErrorNotFound : code;
    }
    g_clear_error(&error);
    if (ARV_IS_GV_DEVICE(device))
    {
        // The library takes control when it opens a network device, and stays a monitor when
        // another application holds it.
        ArvGvDevice* gvDevice = ARV_GV_DEVICE(device);
        if (control && !arv_gv_device_is_controller(gvDevice))
        {
            g_object_unref(device);
            return LyrErrorInvalidAccess;
        }
        if (!control && arv_gv_device_is_controller(gvDevice))
        {
            arv_gv_device_leave_control(gvDevice, &error);
            g_clear_error(&error);
        }
    }
    // Out-of-range values and writes to read-only nodes are refused before they reach the device.
    arv_device_set_range_check_policy(device, ARV_RANGE_CHECK_POLICY_ENABLE);
    arv_device_set_access_check_policy(device, ARV_ACCESS_CHECK_POLICY_ENABLE);
    m_pDevice = device;
    return LyrErrorSuccess;
}

void AravisConnection::Close()
{
    if (m_pDevice != nullptr)
        g_object_unref(m_pDevice);
    m_pDevice = nullptr;
}

ArvGcNode* AravisConnection::Node(const std::string& name) const
{
    if (m_pDevice == nullptr)
        return nullptr;
    ArvGc* genicam = arv_device_get_genicam(m_pDevice);
    return genicam != nullptr ? arv_gc_get_node(genicam, name.c_str()) : nullptr;
}

} // namespace aravis
} // namespace LyrApi
