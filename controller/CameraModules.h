#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QStringList>
#include <QVector>

// One feature container of an open camera with the name the feature tree gives it.
struct CameraModule
{
    QString sName;
    LyrApi::FeatureContainerPtr container;
};

// The modules of an open camera in the order the feature tree shows them: transport layer,
// interface, local device, camera, then the streams as "Stream 0", "Stream 1", ... A module the
// SDK cannot give is left out with a log line in sErrors; the camera itself is always there.
namespace CameraModules
{
extern const QString STREAM_MODULE_NAME_PREFIX;
extern const QString CAMERA_MODULE_NAME;

QVector<CameraModule> gather(const LyrApi::CameraPtr& camera, const QString& sCameraName, QStringList& errors);
} // namespace CameraModules
