/*
 * Collects the feature containers of an open camera for the feature tree. gather() asks the SDK
 * for the transport layer, the interface and the local device, in that order, each through
 * addModule(), which logs and skips a failing or null result. It then always appends the camera
 * itself, followed by each non-null stream named by its index. A failing GetStreams call logs one
 * line and returns the modules gathered so far.
 */
#include "CameraModules.h"

#include "Helper.h"

namespace CameraModules
{
const QString STREAM_MODULE_NAME_PREFIX = QStringLiteral("Stream");
const QString CAMERA_MODULE_NAME = QStringLiteral("Camera");

namespace
{
template <typename ModulePtr>
void addModule(QVector<CameraModule>& modules, QStringList& errors, const QString& sCameraName,
               const char* sWhat, const QString& sModuleName, LyrErrorType result, const ModulePtr& module)
{
    // A success that yields a null pointer is logged as LyrErrorNotFound instead of being added.
    if (result == LyrErrorSuccess && !module)
    {
        result = LyrErrorNotFound;
    }
    if (result != LyrErrorSuccess)
    {
        errors << QStringLiteral("Camera <%1>: cannot get %2, error '%3'")
                      .arg(sCameraName, QLatin1String(sWhat), Helper::mapReturnCodeToString(result));
        return;
    }
    modules.append({sModuleName, module});
}
} // namespace

QVector<CameraModule> gather(const LyrApi::CameraPtr& camera, const QString& sCameraName, QStringList& errors)
{
    QVector<CameraModule> modules;
    LyrApi::TransportLayerPtr transportLayer;
    addModule(modules, errors, sCameraName, "TransportLayer", QStringLiteral("Transport Layer"),
              camera->GetTransportLayer(transportLayer), transportLayer);
    LyrApi::InterfacePtr cameraInterface;
    addModule(modules, errors, sCameraName, "Interface", QStringLiteral("Interface"),
              camera->GetInterface(cameraInterface), cameraInterface);
    LyrApi::LocalDevicePtr localDevice;
    addModule(modules, errors, sCameraName, "LocalDevice", QStringLiteral("Local Device"),
              camera->GetLocalDevice(localDevice), localDevice);
    modules.append({CAMERA_MODULE_NAME, camera});

    LyrApi::StreamPtrVector streams;
    const LyrErrorType result = camera->GetStreams(streams);
    if (result != LyrErrorSuccess)
    {
        errors << QStringLiteral("Camera <%1>: cannot get Streams, error '%2'")
                      .arg(sCameraName, Helper::mapReturnCodeToString(result));
        return modules;
    }
    for (size_t k = 0; k < streams.size(); ++k)
    {
        if (streams[k])
        {
            // Names follow the SDK vector's positions, so a null stream leaves a gap: with three
            // streams and the middle one null, the result is "Stream 0" and "Stream 2".
            modules.append({QStringLiteral("%1 %2").arg(STREAM_MODULE_NAME_PREFIX).arg(k), streams[k]});
        }
    }
    return modules;
}
} // namespace CameraModules
