#include "CameraInfo.h"

#include <stdexcept>
#include <utility>

CameraInfo::CameraInfo(LyrApi::CameraPtr camera, QString sDisplayName, QString sVendorName)
    : m_pCamera(std::move(camera))
    , m_sDisplayName(std::move(sDisplayName))
    , m_bIsOpen(false)
    , m_sVendorName(std::move(sVendorName))
{
}

const LyrApi::CameraPtr& CameraInfo::Cam() const
{
    return m_pCamera;
}

const QString& CameraInfo::DisplayName() const
{
    return m_sDisplayName;
}

const QString& CameraInfo::VendorName() const
{
    return m_sVendorName;
}

bool CameraInfo::IsOpen() const
{
    return m_bIsOpen;
}

void CameraInfo::SetOpen(bool bIsOpen)
{
    m_bIsOpen = bIsOpen;
}

const QStringList& CameraInfo::PermittedAccess() const
{
    return m_PermittedAccess;
}

void CameraInfo::PermittedAccess(const QStringList& access)
{
    m_PermittedAccess = access;
}

const QStringList& CameraInfo::PermittedAccessState() const
{
    return m_PermittedAccessState;
}

void CameraInfo::PermittedAccessState(const QStringList& states)
{
    m_PermittedAccessState = states;
}

void CameraInfo::SetPermittedAccessState(int nIndex, const QString& sState)
{
    if (nIndex >= 0 && nIndex < m_PermittedAccessState.size())
    {
        m_PermittedAccessState[nIndex] = sState;
    }
}

void CameraInfo::ResetPermittedAccessState()
{
    for (QString& sState : m_PermittedAccessState)
    {
        sState = QStringLiteral("false");
    }
}

bool CameraInfo::operator==(const LyrApi::CameraPtr& camera) const
{
    return m_pCamera == camera;
}

LyrApi::LyrInterfaceType CameraInfo::InterfaceType() const
{
    LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
    if (m_pCamera == nullptr || m_pCamera->GetInterfaceType(type) != LyrErrorSuccess)
    {
        throw std::runtime_error("could not read interface type from camera");
    }
    return type;
}

std::string CameraInfo::TransportLayerPath() const
{
    LyrApi::TransportLayerPtr transportLayer;
    if (m_pCamera == nullptr || m_pCamera->GetTransportLayer(transportLayer) != LyrErrorSuccess
        || transportLayer == nullptr)
    {
        throw std::runtime_error("could not get transport layer from camera");
    }
    std::string sPath;
    if (transportLayer->GetPath(sPath) != LyrErrorSuccess)
    {
        throw std::runtime_error("could not get transport layer path");
    }
    return sPath;
}
