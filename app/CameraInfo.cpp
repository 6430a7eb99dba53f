/*
 * Holds one camera's handle, identity, display text, open flag and per-mode access states, and
 * reads the identity through the SDK before a record is built. The access modes and their states
 * are two parallel lists that are set separately. Both lists start empty and the open flag starts
 * false, so a freshly built record is closed with no modes.
 */
#include "CameraInfo.h"

#include <utility>

CameraInfo::CameraInfo(LyrApi::CameraPtr camera, std::string sExtendedID, std::string sTransportLayerPath,
                       QString sDisplayName, QString sVendorName)
    : m_pCamera(std::move(camera))
    , m_sExtendedID(std::move(sExtendedID))
    , m_sTransportLayerPath(std::move(sTransportLayerPath))
    , m_sDisplayName(std::move(sDisplayName))
    , m_bIsOpen(false)
    , m_sVendorName(std::move(sVendorName))
{
}

// Each step writes its name to sStep before calling the SDK, so a failure leaves the failing step
// named; only full success clears it.
LyrErrorType CameraInfo::readIdentity(const LyrApi::CameraPtr& camera, std::string& sExtendedID,
                                      std::string& sTransportLayerPath, QString& sStep)
{
    sStep = QStringLiteral("GetExtendedID");
    LyrErrorType error = camera->GetExtendedID(sExtendedID);
    if (error != LyrErrorSuccess)
    {
        return error;
    }
    sStep = QStringLiteral("GetTransportLayer");
    LyrApi::TransportLayerPtr transportLayer;
    error = camera->GetTransportLayer(transportLayer);
    if (error != LyrErrorSuccess)
    {
        return error;
    }
    // A successful call that yields no transport layer is reported as not found, with sStep still
    // "GetTransportLayer".
    if (transportLayer == nullptr)
    {
        return LyrErrorNotFound;
    }
    sStep = QStringLiteral("GetPath");
    error = transportLayer->GetPath(sTransportLayerPath);
    if (error == LyrErrorSuccess)
    {
        sStep.clear();
    }
    return error;
}

const LyrApi::CameraPtr& CameraInfo::Cam() const
{
    return m_pCamera;
}

const std::string& CameraInfo::ExtendedID() const
{
    return m_sExtendedID;
}

const std::string& CameraInfo::TransportLayerPath() const
{
    return m_sTransportLayerPath;
}

const QString& CameraInfo::DisplayName() const
{
    return m_sDisplayName;
}

const QString& CameraInfo::VendorName() const
{
    return m_sVendorName;
}

void CameraInfo::Rename(const QString& sDisplayName, const QString& sVendorName)
{
    m_sDisplayName = sDisplayName;
    m_sVendorName = sVendorName;
}

bool CameraInfo::IsOpen() const
{
    return m_bIsOpen;
}

void CameraInfo::SetOpen(bool bIsOpen)
{
    m_bIsOpen = bIsOpen;
}

const QVector<CameraAccess>& CameraInfo::PermittedAccess() const
{
    return m_PermittedAccess;
}

void CameraInfo::PermittedAccess(const QVector<CameraAccess>& access)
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
    // For example, with three states an index of 3 or -1 is ignored.
    if (nIndex >= 0 && nIndex < m_PermittedAccessState.size())
    {
        m_PermittedAccessState[nIndex] = sState;
    }
}

void CameraInfo::ResetPermittedAccessState()
{
    // Keeps the list's length and marks every mode as not open.
    for (QString& sState : m_PermittedAccessState)
    {
        sState = QStringLiteral("false");
    }
}

bool CameraInfo::operator==(const LyrApi::CameraPtr& camera) const
{
    // Compares camera handles; the registry's lookup by camera relies on this.
    return m_pCamera == camera;
}

LyrErrorType CameraInfo::InterfaceType(LyrApi::LyrInterfaceType& type) const
{
    // Asks the camera on each call; the record stores no interface type.
    return m_pCamera->GetInterfaceType(type);
}
