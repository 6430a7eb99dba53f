#pragma once

#include "AcquisitionRequest.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QString>

#include <functional>

class DeviceWorker;
class QWidget;

// What an editor needs of the feature tree that opened it: the window its tool windows belong
// to, the camera for features that act on others (event and chunk selectors), the camera's device
// worker for every read and write, and the signals by which an edit tells the viewer about it. The
// tree forwards the signals as its own. Lives as long as the tree, longer than any editor: the
// results of an editor's writes come back to it. GUI thread.
class EditorHost : public QObject
{
    Q_OBJECT

public:
    // Switches an event feature's lines on or off in the camera module's observer; any thread, so
    // that a write of EventNotification can switch before it reaches the camera.
    using EventSwitch = std::function<void(const QString& sEventFeature, bool bEnabled)>;

    // The worker outlives the host.
    EditorHost(QWidget* window, LyrApi::CameraPtr camera, QString sCameraName, DeviceWorker& worker,
               EventSwitch eventSwitch, QObject* parent);

    QWidget* window() const;
    const LyrApi::CameraPtr& camera() const;
    QString cameraName() const;
    DeviceWorker& worker() const;
    const EventSwitch& eventSwitch() const;

    // True while the viewer streams: the image size and format are then locked by the camera, yet
    // their editors stay usable, because a write stops and restarts the stream around itself.
    void setAcquisitionRunning(bool bRunning);
    bool isAcquisitionRunning() const;

    // Logs "ERROR Feature: <name> (<operation>) <detail> returned <code> <code text>"; an empty
    // operation or detail leaves its part out.
    void logFailure(const QString& sName, const QString& sOperation, const QString& sDetail, int nCode);

signals:
    void logging(const QString& sMessage);
    void acquisitionRequest(AcquisitionRequest request);
    void resetFPS();
    void enableViewerMenu(bool bIsEnabled);
    // The camera confirmed ChunkModeActive, or ChunkEnable for the selector's entry.
    void chunkModeConfirmed(bool bIsActive);
    void chunkEnableConfirmed(const QString& sSelectorValue, bool bIsEnabled);

private:
    QWidget* m_Window;
    LyrApi::CameraPtr m_pCam;
    QString m_sCameraName;
    DeviceWorker& m_Worker;
    EventSwitch m_EventSwitch;
    bool m_bAcquisitionRunning = false;
};
