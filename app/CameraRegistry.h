#pragma once

#include "CameraInfo.h"

#include <LyrApi/LyrApi.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

// The cameras the main window knows, in discovery order, one record per camera keyed by its
// extended ID: a device seen through two transport layers has two records with the same display
// name, which only the key tells apart. Records keep their address until they are dropped, so
// a record found before a viewer is built is still the same record after. No widgets; GUI thread
// only.
class CameraRegistry
{
public:
    CameraInfo* find(const std::string& sExtendedID) const;
    CameraInfo* find(const LyrApi::CameraPtr& camera) const;

    // Reads the camera's identity and appends its record, or replaces the record with the same
    // extended ID in its place. On failure nothing changes, the SDK's code is returned and sFailure
    // is the log line naming the failed step.
    LyrErrorType add(const LyrApi::CameraPtr& camera, const QString& sDisplayName, const QString& sVendorName,
                     CameraInfo*& info, QString& sFailure);

    // The cameras of the records whose camera is not among cameras, in order.
    std::vector<LyrApi::CameraPtr> missingFrom(const LyrApi::CameraPtrVector& cameras) const;
    // Drops those records; the others keep their order.
    void keepOnly(const LyrApi::CameraPtrVector& cameras);

    // The records of the same device under other transport layers: the same display name on
    // another path.
    std::vector<CameraInfo*> elsewhere(const CameraInfo& info) const;

private:
    std::vector<std::unique_ptr<CameraInfo>> m_Records;
};
