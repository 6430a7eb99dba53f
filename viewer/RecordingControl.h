#pragma once

#include "Recorder.h"
#include "RecordingMetadata.h"
#include "RecordingOptions.h"

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class DeviceWorker;
class FrameObserver;
class QAction;
class QWidget;
class RecordingOptionsDialog;
class ViewerStatusBar;

// The video recording of one viewer window: the Record action (tool bar and File menu), its
// options dialog, the recording itself and its line in the status bar. Record asks for the
// options; the camera's model, serial number, pixel format and exposure time are read on the
// camera's worker; then every frame the pipeline copies goes to the recording beside the display,
// which never waits for it. Record again stops; the end is logged and shown with the frames
// written and dropped. The recording records what the camera streams and leaves acquisition to the
// user. GUI thread only.
class RecordingControl : public QObject
{
    Q_OBJECT

public:
    // observer, worker, statusBar and window must outlive this object; window parents the dialogs.
    RecordingControl(LyrApi::CameraPtr camera, FrameObserver& observer, DeviceWorker& worker,
                     ViewerStatusBar& statusBar, QWidget* window);
    // Ends a running recording and waits until its file is closed.
    ~RecordingControl() override;

    QAction* action() const { return m_pAction; }
    bool isRecording() const { return m_pRecorder != nullptr; }
    // The window goes: no further frame is taken; the file is closed by the destructor.
    void endForClosing();

signals:
    void logging(const QString& sMessage);
    // A recording has ended; its file is closed.
    void ended(const Recorder::Result& result);

private:
    void onTriggered();
    void onOptionsAccepted();
    void begin(const RecordingMetadata& metadata, const QString& sProblems);
    void stop();
    void showProgress();
    void onFinished(const Recorder::Result& result);
    void setIdle();
    void tell(const QString& sTitle, const QString& sText);

    LyrApi::CameraPtr m_pCamera;
    FrameObserver& m_Observer;
    DeviceWorker& m_Worker;
    ViewerStatusBar& m_StatusBar;
    QWidget* m_pWindow;
    QAction* m_pAction;
    RecordingOptionsDialog* m_pDialog;
    QTimer m_ProgressTimer;
    QElapsedTimer m_Elapsed;
    bool m_bStarting = false;
    std::shared_ptr<Recorder> m_pRecorder;
};
