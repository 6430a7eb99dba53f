#pragma once

#include <LyrApi/LyrApi.h>

#include <QMainWindow>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

enum class AcquisitionRequest;

class AcquisitionControl;
class CameraSettingsFiles;
class ControllerPage;
class DisplayOptionsDialog;
class DockWidgetWindow;
class FrameObserver;
class HistogramWindow;
class ImageScene;
class ImageSeries;
class MainInformationWindow;
class OperatingStatusLabel;
class QElapsedTimer;
class QLabel;
class QSplashScreen;
class QTabWidget;
class QTimer;
class RegisterDialog;
class SaveImageAs;
class Viewer;

namespace Ui
{
class ViewerWindow;
}

// closeViewer carries the camera, also through queued connections.
Q_DECLARE_METATYPE(LyrApi::CameraPtr)

// The window of one open camera. The constructor opens the camera; the window then owns the
// camera's acquisition, display, docks and log until it is closed, and it closes the camera
// itself. It deletes itself when closed.
class ViewerWindow : public QMainWindow
{
    Q_OBJECT

public:
    // sAccess must contain "FULL ACCESS" or "READ ONLY"; anything else fails with -6 without
    // touching the SDK. The splash screen stays up at least minimumSplashTime() and is finished
    // when the window shows. After a failed open the window is empty: the caller reads
    // getOpenError() and closes it.
    ViewerWindow(QWidget* parent, Qt::WindowFlags flags, QString sID, QString sAccess,
                 bool bAutoAdjustPacketSize, LyrApi::CameraPtr pCam, QSplashScreen* splashScreen);
    ~ViewerWindow() override;

    bool getCamOpenStatus() const;
    LyrErrorType getOpenError() const;
    // The display name given at construction; empty when the camera could not be opened.
    QString getCameraID() const;
    LyrApi::CameraPtr getCameraPtr();
    bool isControlledCamera(const LyrApi::CameraPtr& camera) const;
    // True with the text to log when the feature tree adjusted a GigE camera's packet size while
    // the window was built.
    bool getAdjustPacketSizeMessage(QString& sMessage);

    // Shortest time from the start of construction to the window being shown, in milliseconds
    // (2500 unless lowered, e.g. by tests). Events keep being processed meanwhile.
    static void setMinimumSplashTime(int nMilliseconds);
    static int minimumSplashTime();

signals:
    // Emitted when the user closes the window, after acquisition has stopped and the camera has
    // been closed by this window.
    void closeViewer(LyrApi::CameraPtr camera);
    void acquisitionRunning(bool bValue);

public slots:
    void onSetDescription(const QString& sDesc);
    void onSetEventMessage(const QStringList& sMsg);
    void onSetCurrentFPS(const QString& sFPS);
    void onSetFrameCounter(const unsigned int& nNumberOfFrames);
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

    void onimageReady();
    void onSetColorInterpolation(const bool& bState);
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
    void onfloatingDockChanged(bool bIsFloating);
    void onVisibilityChanged(bool bIsVisible);

private:
    LyrErrorType openCamera(const QString& sAccess);
    void buildWindow(QSplashScreen* splashScreen, const QElapsedTimer& constructionTime);
    void createDocks();
    void createControllerPage();
    void connectFeatureTree();
    void createStatusBar();
    void createHistogramWindow();
    void connectFrameObserver();
    void waitForMinimumSplashTime(const QElapsedTimer& constructionTime);
    bool restoreLayout();
    void arrangeDocksForFirstUse();
    void widenSqueezedHistogramDock();
    void createSaving();
    void createCameraTools();

    bool isCsiDevice() const;
    bool areMainDocksDockedAndVisible() const;
    void shutDownCamera();

    std::unique_ptr<Ui::ViewerWindow> m_Ui;
    LyrApi::CameraPtr m_pCam;
    QString m_sCameraID;
    LyrErrorType m_OpenError = LyrErrorSuccess;
    bool m_bIsCamOpen = false;
    // Cleared once this window has closed the camera: nothing may reach the SDK for it after.
    bool m_bOwnsOpenCamera = false;
    QString m_sAccessMode;
    bool m_bAutoAdjustPacketSize;

    // Owned here until the information dock takes it; a window whose open failed never builds
    // that dock.
    std::unique_ptr<MainInformationWindow> m_pPendingInformationWindow;
    MainInformationWindow* m_InformationWindow = nullptr;
    DockWidgetWindow* m_DockController = nullptr;
    DockWidgetWindow* m_DockInformation = nullptr;
    DockWidgetWindow* m_DockHistogram = nullptr;
    HistogramWindow* m_HistogramWindow = nullptr;
    QTabWidget* m_ControllerTabs = nullptr;
    int m_nPluginTabs = 0;
    ControllerPage* m_ControllerPage = nullptr;
    Viewer* m_Viewer = nullptr;
    std::unique_ptr<ImageScene> m_pScene;

    OperatingStatusLabel* m_OperatingStatusLabel = nullptr;
    QLabel* m_ImageSizeLabel = nullptr;
    QLabel* m_FormatLabel = nullptr;
    QLabel* m_FramesLabel = nullptr;
    QLabel* m_FramerateLabel = nullptr;
    QLabel* m_RgbLabel = nullptr;

    std::unique_ptr<FrameObserver> m_pFrameObs;
    AcquisitionControl* m_pAcquisition = nullptr;
    DisplayOptionsDialog* m_DisplayOptions = nullptr;
    QTimer* m_ColorSyncTimer = nullptr;
    RegisterDialog* m_RegisterDialog = nullptr;
    std::unique_ptr<CameraSettingsFiles> m_pSettingsFiles;

    // Declared last: they use the observer and the actions, so they go first.
    std::unique_ptr<SaveImageAs> m_pSaveImageAs;
    std::unique_ptr<ImageSeries> m_pImageSeries;
};
