#pragma once

#include "CameraAccess.h"

#include <LyrApi/LyrApi.h>

#include <QMainWindow>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

enum class AcquisitionRequest;

class AcquisitionControl;
class CameraSession;
class CameraSettingsFiles;
class ControllerPage;
class DeviceWorker;
class EventBatch;
class DisplayOptionsDialog;
class FrameObserver;
class HistogramWindow;
class ImageFullScreen;
class ImageScene;
class ImageSeries;
class MainInformationWindow;
class QSplashScreen;
class QTabWidget;
class QTimer;
class RecordingControl;
class RegisterDialog;
class SaveImageAs;
class StatisticsWindow;
class Viewer;
class ViewerDocks;
class ViewerStatusBar;
class ViewerTabContext;

namespace Ui
{
class ViewerWindow;
}

// closeViewer carries the camera, also through queued connections.
Q_DECLARE_METATYPE(LyrApi::CameraPtr)

// The window of one open camera. Its camera session opens the camera; once open the window builds
// itself, and it shows when the session is ready (packet size adjusted, splash time over). It then
// owns the camera's acquisition, display, docks and log until it is closed; closing or destroying
// it closes the camera on the camera's worker without waiting.
class ViewerWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The open starts at once and ends with opened() or openFailed(). The splash screen, which
    // the caller owns, is closed when the window shows. worker is the camera's, see
    // CameraSession. After a failed open the window is empty: the caller closes it.
    ViewerWindow(QWidget* parent, QString sID, CameraAccess access, bool bAutoAdjustPacketSize, LyrApi::CameraPtr pCam,
                 QSplashScreen* splashScreen, std::shared_ptr<DeviceWorker> worker = nullptr,
                 std::shared_ptr<EventBatch> events = nullptr);
    ~ViewerWindow() override;

    // True from the moment the window shows with its camera open until it is closed.
    bool getCamOpenStatus() const;
    // True until the open has succeeded or failed.
    bool isOpening() const;
    LyrErrorType getOpenError() const;
    CameraAccess access() const;
    // The display name given at construction; empty until the camera is open.
    QString getCameraID() const;
    LyrApi::CameraPtr getCameraPtr();
    bool isControlledCamera(const LyrApi::CameraPtr& camera) const;
    // True with the text to log when the session adjusted a GigE camera's packet size.
    bool getAdjustPacketSizeMessage(QString& sMessage);

signals:
    // The camera is open and the window shown.
    void opened();
    void openFailed(LyrErrorType error);
    // Emitted when the user closes the window, after acquisition has stopped and the camera's
    // close has been handed to its worker.
    void closeViewer(LyrApi::CameraPtr camera);
    void acquisitionRunning(bool bValue);

public slots:
    void onSetEventMessage(const QStringList& sMsg);
    void onFeedLogger(const QString& sMessage);
    void onResetFPS();
    void enableMenuAndToolbar(bool bIsEnabled);
    // Results of the histogram thread; dropped, and the computation switched off, while the
    // histogram is not shown.
    void onSetHistogramData(const QVector<QVector<quint32> >& histData, const QString& sHistogramTitle,
                            const double& nMaxHeight_YAxis, const double& nMaxWidth_XAxis,
                            const QVector<QStringList>& statistics);

    // Requests of the feature tree around acquisition commands and image size changes.
    void onAcquisitionRequest(AcquisitionRequest request);
    LyrErrorType onPrepareCapture();

    void onImageReady();
    void updateColorInterpolationState();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Minimising hides the open feature editor, maximising shows it again.
    void changeEvent(QEvent* event) override;

private slots:
    void on_ActionFreerun_triggered();
    void on_ActionZoomIn_triggered();
    void on_ActionZoomOut_triggered();
    void on_ActionOriginalSize_triggered();
    void on_ActionLeftRotation_triggered();
    void on_ActionRightRotation_triggered();
    void on_ActionFitToWindow_triggered();
    void on_ActionResetPosition_triggered();
    void on_ActionHistogram_triggered();
    void on_ActionStatistics_triggered();
    void on_ActionDisplayOptions_triggered();
    void on_ActionSaveAs_triggered();
    void on_ActionSaveOptions_triggered();
    void on_ActionSaveImages_triggered();
    // Asks for unconverted frames exactly while they can be saved as 16-bit TIFF.
    void on_ActionAllow16BitTiffSaving_triggered();
    void on_ActionRegister_triggered();
    void on_ActionSaveCameraSettings_triggered();
    void on_ActionLoadCameraSettings_triggered();
    void on_ActionSaveCameraSettingsMenu_triggered();
    void on_ActionLoadCameraSettingsMenu_triggered();

private:
    void buildWindow();
    void showWindow();
    void createDocks();
    void createControllerPage();
    void connectFeatureTree();
    void connectFrameObserver();
    void createAcquisition();
    void createSaving();
    void createRecording();
    void createCameraTools();
    QString accessTitle() const;
    bool isCsiDevice() const;
    void shutDownCamera();

    std::unique_ptr<Ui::ViewerWindow> m_Ui;
    LyrApi::CameraPtr m_pCam;
    const QString m_sDisplayName;
    QString m_sCameraID;
    CameraSession* m_Session;
    // The event batch the feature trees of all windows share.
    std::shared_ptr<EventBatch> m_pEvents;
    QPointer<QSplashScreen> m_Splash;
    bool m_bBuilt = false;
    bool m_bShown = false;

    // Owned here until the information dock takes it; a window whose open failed never builds
    // that dock.
    std::unique_ptr<MainInformationWindow> m_pPendingInformationWindow;
    MainInformationWindow* m_InformationWindow = nullptr;
    ViewerDocks* m_Docks = nullptr;
    ViewerStatusBar* m_StatusBar = nullptr;
    HistogramWindow* m_HistogramWindow = nullptr;
    StatisticsWindow* m_StatisticsWindow = nullptr;
    ImageFullScreen* m_FullScreen = nullptr;
    QTabWidget* m_ControllerTabs = nullptr;
    std::unique_ptr<ViewerTabContext> m_TabContext;
    int m_nPluginTabs = 0;
    ControllerPage* m_ControllerPage = nullptr;
    Viewer* m_Viewer = nullptr;
    std::unique_ptr<ImageScene> m_pScene;

    std::unique_ptr<FrameObserver> m_pFrameObs;
    AcquisitionControl* m_pAcquisition = nullptr;
    DisplayOptionsDialog* m_DisplayOptions = nullptr;
    QTimer* m_ColorSyncTimer = nullptr;
    RegisterDialog* m_RegisterDialog = nullptr;
    std::unique_ptr<CameraSettingsFiles> m_pSettingsFiles;

    // Declared last: they use the observer and the actions, so they go first.
    std::unique_ptr<SaveImageAs> m_pSaveImageAs;
    std::unique_ptr<ImageSeries> m_pImageSeries;
    std::unique_ptr<RecordingControl> m_pRecording;
};
