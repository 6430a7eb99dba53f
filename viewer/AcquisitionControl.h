#pragma once

#include "AcquisitionRequest.h"

#include <LyrApi/LyrApi.h>

#include <QList>
#include <QObject>

#include <memory>

class CaptureBuffers;
class DisplayOptionsDialog;
class FrameObserver;
class OperatingStatusLabel;
class QAction;
class QTimer;

// Starts and stops one camera's image stream, from the Freerun action or on the feature tree's
// requests, and keeps the stream, the Freerun action, the actions that must not change while
// acquiring, the status label and the running state in step. GUI thread only.
class AcquisitionControl : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QAction* freerun;
        // Disabled while the stream runs.
        QList<QAction*> options;
        OperatingStatusLabel* status;
        // Armed at every Freerun toggle, so that the view learns the observer's interpolation.
        QTimer* colorSync;
    };

    // The observer and the dialog must outlive this object.
    AcquisitionControl(LyrApi::CameraPtr camera, FrameObserver& observer,
                       const DisplayOptionsDialog& displayOptions, bool bIsReadOnly, const Controls& controls,
                       QObject* parent);
    ~AcquisitionControl() override;

    // Follows the Freerun action's checked state.
    void toggleFreerun();
    // The feature tree's requests around its writes and acquisition commands.
    void handleRequest(AcquisitionRequest request);
    LyrErrorType prepareCapture();
    LyrErrorType releaseBuffers();

    bool isRunning() const;
    // True once after every start: the first image of a stream clears what the last one left.
    bool takeNewStream();
    // Stops a running stream with the camera's own stop command, as the window goes.
    void stopForClosing();

    // Whether this window can stream at all: the camera has a stream and was opened with full
    // access (a read-only opener gets no stream from the camera).
    bool canStream() const;

signals:
    void acquisitionRunning(bool bValue);
    void logging(const QString& sMessage);

private:
    void startForTree();
    void stopForTree();

    void start();
    void stop();
    void failStart(LyrErrorType error);
    void checkDisplayInterval();
    void setRunning(bool bIsRunning);
    // Freerun is offered only where it can work, and otherwise says why.
    void offerFreerun();
    void enableOptions(bool bIsEnabled);
    void setFreerunIcon(bool bIsRunning);

    LyrApi::CameraPtr m_pCam;
    FrameObserver& m_FrameObs;
    std::unique_ptr<CaptureBuffers> m_pCaptureBuffers;
    const DisplayOptionsDialog& m_DisplayOptions;
    const bool m_bIsReadOnly;
    Controls m_Controls;
    QString m_sFreerunToolTip;
    bool m_bIsRunning = false;
    bool m_bIsNewStream = false;
    bool m_bIsClosing = false;
};
