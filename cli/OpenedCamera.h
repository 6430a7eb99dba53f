#pragma once

#include "CameraCatalog.h"

#include <LyrApi/LyrApi.h>

#include <QString>

// A camera opened for one command and closed on every way out, so that no camera stays locked
// after `lyr` ends, whatever ended it.
class OpenedCamera
{
public:
    // Throws CliError with the SDK's code when the camera does not open; a full open of a camera
    // another application holds says so and points to --access read-only.
    OpenedCamera(const CameraCatalog::Entry& entry, LyrApi::LyrAccessModeType access);
    ~OpenedCamera();
    OpenedCamera(const OpenedCamera&) = delete;
    OpenedCamera& operator=(const OpenedCamera&) = delete;

    const LyrApi::CameraPtr& camera() const { return m_Camera; }
    const QString& id() const { return m_sID; }
    bool fullAccess() const { return m_Access != LyrApi::LyrAccessModeRead; }

    // The camera's feature; throws CliError naming it when the camera has none of that name.
    LyrApi::FeaturePtr feature(const QString& sName) const;

private:
    LyrApi::CameraPtr m_Camera;
    QString m_sID;
    LyrApi::LyrAccessModeType m_Access;
};
