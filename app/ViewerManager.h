#pragma once

#include "CameraAccess.h"
#include "LyrViewerLogCategory.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CameraInfo;
class CameraRegistry;
class CameraTreeWindow;
class DeviceTreePresenter;
class DeviceWorker;
class EventBatch;
class LoggerWindow;
class QWidget;
class SplashScreen;
class ViewerWindow;

// The one owner of the viewer windows: opens a camera in a new window and closes it again, from
// the tree, the open-by-address dialog, a refresh, the camera leaving or the window itself, and
// writes the log lines and record states of both. A window counts from the moment its open starts:
// a second open of the same camera is refused while the first one still runs, and closing it then
// ends the open and closes the camera. Windows are held by QPointer. Closing one hands its camera's
// close to the camera's worker at once, so the camera can be offered again (a new open waits
// behind the close on the same worker), and deletes the window later, so that a window may be
// closed from inside its own events; the windows still there when the manager goes are deleted
// with it. GUI thread only; nothing here waits for a camera.
class ViewerManager : public QObject
{
    Q_OBJECT

public:
    // window is the viewer windows' parent and the splash picture's.
    ViewerManager(QWidget& window, CameraRegistry& registry, DeviceTreePresenter& presenter, CameraTreeWindow& tree,
                  LoggerWindow& logger, LyrApi::LyrSystem& system);
    ~ViewerManager() override;

    void setAutoAdjustPacketSize(bool bAutoAdjust);
    // The mode of the next open, chosen by the user instead of the camera's first mode.
    void chooseAccess(CameraAccess access);

    void open(const QString& sExtendedID);
    // Says in the log that the camera was lost and when it last answered, then closes its window.
    void lose(const LyrApi::CameraPtr& camera);
    // Closes the camera's viewer window, if it has one (also one still opening), and frees the
    // camera's lines.
    void close(const LyrApi::CameraPtr& camera);
    // Closes every viewer and rebuilds the tree.
    void refresh();
    // False when no camera answers to the address or its access cannot be read.
    bool openByAddress(const QString& sAddress, CameraAccess access);
    // At program stop: every window closes its camera now; the lines stay as they are.
    void closeAll();
    // Deletes the closed windows that are still waiting for it: at program stop they go while
    // the SDK runs, since they hold its objects.
    void deleteClosedWindows();

private:
    struct Viewer
    {
        QPointer<ViewerWindow> window;
        // Shown from the start of the open until the window shows or the open fails.
        std::shared_ptr<SplashScreen> splash;
    };

    void log(const QString& sText, LyrViewerLogCategory category);
    std::shared_ptr<DeviceWorker> workerFor(const LyrApi::CameraPtr& camera);
    void reportOpened(ViewerWindow* viewer, bool bExplicitAccess);
    void reportOpenFailure(const LyrApi::CameraPtr& camera, const QString& sDisplayName, LyrErrorType error);
    void close(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself);
    void discard(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself);
    void retire(ViewerWindow* viewer, bool bClosingItself);
    std::vector<Viewer>::iterator findViewer(const LyrApi::CameraPtr& camera);
    std::vector<Viewer>::iterator findViewer(const ViewerWindow* window);

    QWidget& m_Window;
    CameraRegistry& m_Registry;
    DeviceTreePresenter& m_Presenter;
    CameraTreeWindow& m_Tree;
    LoggerWindow& m_Logger;
    LyrApi::LyrSystem& m_System;
    std::vector<Viewer> m_Viewers;
    // Closed windows whose deletion is still pending.
    std::vector<QPointer<ViewerWindow>> m_Retired;
    // One worker per camera ever opened, shared by its windows one after the other.
    std::vector<std::pair<LyrApi::CameraPtr, std::shared_ptr<DeviceWorker>>> m_Workers;
    std::optional<CameraAccess> m_ChosenAccess;
    bool m_bAutoAdjustPacketSize;
    // Event lines of every camera's feature tree count towards one batch.
    std::shared_ptr<EventBatch> m_pEvents;
};
