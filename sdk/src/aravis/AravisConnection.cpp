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
    if (m_ControlLost)
        m_ControlLostHandler = g_signal_connect(device, "control-lost", G_CALLBACK(&AravisConnection::ControlLost), this);
    m_pDevice = device;
    return LyrErrorSuccess;
}

void AravisConnection::Close()
{
    if (ArvDevice* device = Detach())
        g_object_unref(device);
}

void AravisConnection::Abandon()
{
    AravisSystem::ReleaseLater(Detach());
}

ArvDevice* AravisConnection::Detach()
{
    ArvDevice* device = m_pDevice;
    m_pDevice = nullptr;
    // No later call; one that is running only hands the news on, through what it captured.
    if (device != nullptr && m_ControlLostHandler != 0)
        g_signal_handler_disconnect(device, m_ControlLostHandler);
    m_ControlLostHandler = 0;
    return device;
}

void AravisConnection::ControlLost(ArvDevice*, gpointer connection)
{
    static_cast<AravisConnection*>(connection)->m_ControlLost();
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
