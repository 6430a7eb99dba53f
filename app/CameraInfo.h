#pragma once

#include "CameraAccess.h"

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

// The main window's record of one known camera: what identifies it (its extended ID and its
// transport layer's path, read once when the record is made), its tree text, whether a viewer
// has it open, and the access modes its context menu offers with, per mode, whether the camera is
// open in it ("true"/"false", index for index).
class CameraInfo
{
public:
    CameraInfo(LyrApi::CameraPtr camera, std::string sExtendedID, std::string sTransportLayerPath, QString sDisplayName,
               QString sVendorName);

    // Reads what identifies the camera. On failure returns the SDK's code and names the failed
    // operation in sStep ("GetExtendedID", "GetTransportLayer" or "GetPath").
    static LyrErrorType readIdentity(const LyrApi::CameraPtr& camera, std::string& sExtendedID,
                                     std::string& sTransportLayerPath, QString& sStep);

    const LyrApi::CameraPtr& Cam() const;
    const std::string& ExtendedID() const;
    const std::string& TransportLayerPath() const;
    const QString& DisplayName() const;
    const QString& VendorName() const;
    // A new address renames a camera; it stays the same camera, open or not.
    void Rename(const QString& sDisplayName, const QString& sVendorName);

    bool IsOpen() const;
    void SetOpen(bool bIsOpen);

    const QVector<CameraAccess>& PermittedAccess() const;
    void PermittedAccess(const QVector<CameraAccess>& access);
    const QStringList& PermittedAccessState() const;
    void PermittedAccessState(const QStringList& states);
    // An index outside the list changes nothing.
    void SetPermittedAccessState(int nIndex, const QString& sState);
    void ResetPermittedAccessState();

    bool operator==(const LyrApi::CameraPtr& camera) const;

    LyrErrorType InterfaceType(LyrApi::LyrInterfaceType& type) const;

private:
    LyrApi::CameraPtr m_pCamera;
    std::string m_sExtendedID;
    std::string m_sTransportLayerPath;
    QString m_sDisplayName;
    bool m_bIsOpen;
    QVector<CameraAccess> m_PermittedAccess;
    QStringList m_PermittedAccessState;
    QString m_sVendorName;
};
