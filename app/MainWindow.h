#pragma once

#include <LyrApi/LyrApi.h>

#include <QMainWindow>

#include <memory>

class ActionCommandDialog;
class CameraContextMenu;
class CameraListAdapter;
class CameraObserverRegistration;
class CameraRegistry;
class CameraTreeWindow;
class DeviceTreePresenter;
class DeviceWorker;
class ForceIPDialog;
class LoggerWindow;
class QDialog;
class ViewerManager;

namespace Ui
{
class MainWindow;
class OpenByIPDialog;
class StartOptionsDialog;
} // namespace Ui

// The program's main window: starts and stops the SDK, holds the device tree and the log, and
// runs its own actions and dialogs. The tree's work goes to the device-tree presenter, the
// viewer windows' to the viewer manager, the known cameras live in the camera registry. GUI
// thread only; camera-list changes reach it through the camera-list adapter.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

public slots:
    void on_ActionDiscover_triggered();
    void updateInterfaceCameraList();
    void on_ActionClear_triggered();
    void on_ActionOpenByIP_triggered();
    void onCameraClicked(const QString& sExtendedID, const bool& bOpen);
    void onRightMouseClicked(const bool& bIsRightButton);
    void rightMouseOpenCamera(bool bIsChecked);
    void onCloseFromViewer(LyrApi::CameraPtr camera);
    void onUpdateDeviceList(QString sExtendedID, quint32 nReason);
    void on_ActionForceIP_triggered();
    void on_ActionCommand_triggered();
    void on_ActionStartOptions_triggered();
    void about();
    void onInitializeLyrSystem();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void log(const QString& sText);
    void createNetworkTools();

    std::unique_ptr<Ui::MainWindow> m_Ui;
    LoggerWindow* m_Logger;
    CameraTreeWindow* m_CameraTree;
    LyrApi::LyrSystem& m_System;
    QString m_sApiVersion;
    bool m_bInitialized;
    std::unique_ptr<Ui::StartOptionsDialog> m_StartOptionsUi;
    QDialog* m_StartOptionsDialog;
    bool m_bAutoAdjustPacketSize;
    // Read at start; a change takes effect at the next start.
    bool m_bShowSimulatedCameras;
    std::unique_ptr<Ui::OpenByIPDialog> m_OpenByIPUi;
    QDialog* m_OpenByIPDialog;
    std::shared_ptr<CameraListAdapter> m_CameraList;
    CameraObserverRegistration* m_ObserverRegistration;
    std::unique_ptr<CameraRegistry> m_Registry;
    std::unique_ptr<CameraContextMenu> m_ContextMenu;
    std::unique_ptr<DeviceTreePresenter> m_Tree;
    std::unique_ptr<ViewerManager> m_Viewers;
    // Null unless the SDK has a GigE Vision transport layer.
    // Makes the network tools' calls that wait on the network; created with them.
    std::unique_ptr<DeviceWorker> m_NetworkWorker;
    ForceIPDialog* m_ForceIPDialog;
    ActionCommandDialog* m_ActionCommandDialog;
    bool m_bGigETools;
};
