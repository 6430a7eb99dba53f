#pragma once

#include "AcquisitionRequest.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QString>

class QWidget;

// What an editor needs of the feature tree that opened it: the window its tool windows belong
// to, the camera for features that act on others (event and chunk selectors), and the signals by
// which an edit tells the viewer about it. The tree forwards the signals as its own. GUI thread.
class EditorHost : public QObject
{
    Q_OBJECT

public:
    EditorHost(QWidget* window, LyrApi::CameraPtr camera, QString sCameraName, QObject* parent);

    QWidget* window() const;
    const LyrApi::CameraPtr& camera() const;
    QString cameraName() const;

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
    void enableEventFeature(const QString& sFeatureName, bool bIsEnabled);
    // The camera confirmed ChunkModeActive, or ChunkEnable for the selector's entry.
    void chunkModeConfirmed(bool bIsActive);
    void chunkEnableConfirmed(const QString& sSelectorValue, bool bIsEnabled);

private:
    QWidget* m_Window;
    LyrApi::CameraPtr m_pCam;
    QString m_sCameraName;
    bool m_bAcquisitionRunning = false;
};
