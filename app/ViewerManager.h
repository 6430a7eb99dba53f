#pragma once

#include "LyrViewerLogCategory.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CameraInfo;
class CameraRegistry;
class CameraTreeWindow;
class DeviceTreePresenter;
class LoggerWindow;
class QMutex;
class QWidget;
class ViewerWindow;

// The one owner of the viewer windows: opens a camera in a new window and closes it again, from
// the tree, the open-by-address dialog, a refresh, the camera leaving or the window itself, and
// writes the log lines and record states of both. Windows are held by QPointer. Closing one closes
// its camera at once, so the camera can be offered again, and deletes the window later, so that a
// window may be closed from inside its own events; the windows still there when the manager goes
// are deleted with it. GUI thread only; the open lock is shared with the camera-list adapter.
class ViewerManager : public QObject
{
    Q_OBJECT

public:
    // window is the viewer windows' parent and the splash picture's; openLock is held while a
    // window is built.
    ViewerManager(QWidget& window, CameraRegistry& registry, DeviceTreePresenter& presenter, CameraTreeWindow& tree,
                  LoggerWindow& logger, LyrApi::LyrSystem& system, QMutex& openLock);
    ~ViewerManager() override;

    // While a viewer window is being built its constructor runs the event loop. Whatever would
    // start another open, a refresh or a rebuild then waits and is posted once the window is
    // built; otherwise call runs now.
    void whenIdle(std::function<void()> call);
    bool isBuilding() const;

    void setAutoAdjustPacketSize(bool bAutoAdjust);
    // The access text of the next open, chosen by the user instead of the camera's first mode.
    void chooseAccess(const QString& sAccess);

    void open(const QString& sExtendedID);
    // Closes the camera's viewer window, if it has one, and frees the camera's lines.
    void close(const LyrApi::CameraPtr& camera);
    // Closes every open viewer and rebuilds the tree.
    void refresh();
    // False when no camera answers to the address or its access cannot be read.
    bool openByAddress(const QString& sAddress, const QString& sAccess);
    // At program stop: every window closes its camera now; the lines stay as they are.
    void closeAll();
    // Deletes the closed windows that are still waiting for it: at program stop they go while
    // the SDK runs, since they hold its objects.
    void deleteClosedWindows();

signals:
    void buildingChanged(bool bBuilding);

private:
    void log(const QString& sText, LyrViewerLogCategory category);
    void setBuilding(bool bBuilding);
    ViewerWindow* build(const CameraInfo& info);
    void reportOpened(CameraInfo& info, ViewerWindow& viewer);
    void reportOpenFailure(const LyrApi::CameraPtr& camera, const QString& sDisplayName, LyrErrorType error);
    void close(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself);
    void discard(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself);
    void retire(ViewerWindow* viewer, bool bClosingItself);
    std::vector<QPointer<ViewerWindow>>::iterator findViewer(const LyrApi::CameraPtr& camera);

    QWidget& m_Window;
    CameraRegistry& m_Registry;
    DeviceTreePresenter& m_Presenter;
    CameraTreeWindow& m_Tree;
    LoggerWindow& m_Logger;
    LyrApi::LyrSystem& m_System;
    QMutex& m_OpenLock;
    std::vector<QPointer<ViewerWindow>> m_Viewers;
    // Closed windows whose deletion is still pending.
    std::vector<QPointer<ViewerWindow>> m_Retired;
    QString m_sAccess;
    bool m_bExplicitAccess;
    bool m_bAutoAdjustPacketSize;
    bool m_bBuilding;
    std::vector<std::function<void()>> m_Deferred;
};
