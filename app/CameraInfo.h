#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QStringList>

#include <string>

// The main window's record of one known camera: its tree text, whether a viewer has it open, and
// the access modes its context menu offers with, per mode, whether the camera is open in it
// ("true"/"false", index for index).
class CameraInfo
{
public:
    CameraInfo(LyrApi::CameraPtr camera, QString sDisplayName, QString sVendorName);

    const LyrApi::CameraPtr& Cam() const;
    const QString& DisplayName() const;
    const QString& VendorName() const;

    bool IsOpen() const;
    void SetOpen(bool bIsOpen);

    const QStringList& PermittedAccess() const;
    void PermittedAccess(const QStringList& access);
    const QStringList& PermittedAccessState() const;
    void PermittedAccessState(const QStringList& states);
    // An index outside the list changes nothing.
    void SetPermittedAccessState(int nIndex, const QString& sState);
    void ResetPermittedAccessState();

    bool operator==(const LyrApi::CameraPtr& camera) const;

    // Both throw std::runtime_error when the SDK cannot tell; callers end the current tree work.
    LyrApi::LyrInterfaceType InterfaceType() const;
    std::string TransportLayerPath() const;

private:
    LyrApi::CameraPtr m_pCamera;
    QString m_sDisplayName;
    bool m_bIsOpen;
    QStringList m_PermittedAccess;
    QStringList m_PermittedAccessState;
    QString m_sVendorName;
};
