#pragma once

#include "CameraInfo.h"
#include "LyrViewerLogCategory.h"
#include "TreeInterfaceData.h"

#include <LyrApi/LyrApi.h>

#include <QMainWindow>
#include <QMenu>
#include <QMutex>
#include <QRecursiveMutex>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CameraObserverRegistration;
class CameraTreeWindow;
class LoggerWindow;
class QDialog;
class ViewerWindow;

namespace Ui
{
class MainWindow;
class OpenByIPDialog;
class StartOptionsDialog;
} // namespace Ui

// The program's main window: starts and stops the SDK, shows the device tree and the log, keeps
// the tree in step with the cameras the SDK reports, and opens and closes one viewer window per
// camera. GUI thread only, except the camera-list observer, which reaches it by queued signals.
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
    void onCameraClicked(const QString& sTransportLayerPath, const QString& sDisplayName, const bool& bOpen);
    void onRightMouseClicked(const bool& bIsRightButton);
    void rightMouseOpenCamera(bool bIsChecked);
    void onCloseFromViewer(LyrApi::CameraPtr camera);
    void onUpdateDeviceList(QString sExtendedID, quint32 nReason);
    void on_ActionStartOptions_triggered();
    void about();
    void onInitializeLyrSystem();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void log(const QString& sText, LyrViewerLogCategory category);
    void logFailure(const QString& sStep, LyrErrorType error);

    void searchCameras(const LyrApi::CameraPtrVector& cameras);
    void addTransportLayer(const LyrApi::TransportLayerPtr& transportLayer, int nIndex);
    void updateCameraEntry(CameraInfo& info);
    void rebuildCameraTree();
    CameraInfo* getCameraEntry(const QString& sExtendedID);
    CameraInfo* findByName(const QString& sTransportLayerPath, const QString& sDisplayName);
    CameraInfo* findByCamera(const LyrApi::CameraPtr& camera);
    LyrErrorType getCameraDisplayName(const LyrApi::CameraPtr& camera, std::string& sName);

    void showContextMenu(const CameraInfo& info);
    void openViewer(CameraInfo& info);
    void reportOpened(CameraInfo& info, ViewerWindow* viewer);
    void reportOpenFailure(const LyrApi::CameraPtr& camera, const QString& sDisplayName, LyrErrorType error);
    void markTakenElsewhere(const CameraInfo& info);
    void closeViewer(const LyrApi::CameraPtr& camera, ViewerWindow* closingItself);
    void checkOpenedByAddress(const LyrApi::CameraPtr& camera, const QString& sDisplayName);
    ViewerWindow* FindWindowByCameraPtr(const LyrApi::CameraPtr& camera) const;
    QString getBestAccess(const CameraInfo& info) const;
    int getAccessListPosition(const QString& sAccess);

    // While a viewer window is being built its constructor runs the event loop. Whatever would
    // start another open, a refresh or a rebuild then waits in m_Deferred and runs afterwards.
    bool deferWhileBuilding(std::function<void()> call);
    void beginViewerBuild();
    void endViewerBuild();

    QRecursiveMutex m_Lock;
    QMutex m_OpenLock;
    std::unique_ptr<Ui::MainWindow> m_Ui;
    LoggerWindow* m_Logger;
    CameraTreeWindow* m_CameraTree;
    std::vector<ViewerWindow*> m_Viewers;
    std::map<std::string, TreeInterfaceData> m_TreeData;
    std::vector<CameraInfo> m_CameraInfos;
    QString m_sAccessText;
    QList<QAction*> m_RightMouseActions;
    LyrApi::LyrSystem& m_System;
    QString m_sApiVersion;
    bool m_bIsRightMouseClicked;
    QString m_sClickedCameraName;
    QString m_sClickedTransportLayerPath;
    bool m_bOpenRequested;
    bool m_bExplicitAccess;
    bool m_bInitialized;
    std::unique_ptr<Ui::StartOptionsDialog> m_StartOptionsUi;
    QDialog* m_StartOptionsDialog;
    bool m_bAutoAdjustPacketSize;
    std::unique_ptr<Ui::OpenByIPDialog> m_OpenByIPUi;
    QDialog* m_OpenByIPDialog;
    QMenu m_ContextMenu;
    CameraObserverRegistration* m_ObserverRegistration;
    bool m_bBuildingViewer;
    std::vector<std::function<void()>> m_Deferred;
};
