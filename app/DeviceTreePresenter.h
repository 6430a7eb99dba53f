#pragma once

#include "TreeInterfaceData.h"

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QString>

#include <map>
#include <string>

class CameraContextMenu;
class CameraInfo;
class CameraRegistry;
class CameraTreeWindow;
class LoggerWindow;

// Shows the SDK's transport layers, interfaces and cameras in the device tree and keeps it in
// step with them: makes the camera records from the SDK's camera list, follows its changes, gives
// each camera line its look (access, taken, open) and turns clicks on lines into open and close
// requests or the context menu. A camera line carries the camera's extended ID, by which it is
// found; no line is found by its text. GUI thread only.
class DeviceTreePresenter : public QObject
{
    Q_OBJECT

public:
    DeviceTreePresenter(CameraTreeWindow& tree, CameraRegistry& registry, CameraContextMenu& menu,
                        LoggerWindow& logger, LyrApi::LyrSystem& system);

    // Clears the tree and builds it from the cameras; records of known cameras are kept.
    void build(const LyrApi::CameraPtrVector& cameras);
    // Reads the camera list again and builds the tree from it. Known cameras that are gone are
    // handed to closeRequested before their records are dropped.
    void rebuild();
    // rebuild() with the tree disabled meanwhile.
    void refresh();
    // Reads the camera list once more and rebuilds only if it differs from the known cameras: a
    // camera plugged or unplugged between the first read and the registration of the list
    // observer was never reported.
    void catchUp();
    // One change the SDK reported for the camera with this extended ID.
    void cameraListChanged(const QString& sExtendedID, quint32 nReason);
    // A click on the camera's line asked to open (bOpen) or close it.
    void cameraClicked(const QString& sExtendedID, bool bOpen);

    // The lines of the same device under other transport layers cannot be opened meanwhile.
    void showOpenedElsewhere(const CameraInfo& info);
    // The camera's own line unchecked, its lines under other transport layers free again.
    void showClosed(const CameraInfo& info);
    void checkLine(const CameraInfo& info);

signals:
    // A transport layer got its line; the start options apply from then on.
    void transportLayerShown();
    void openRequested(const QString& sExtendedID);
    void closeRequested(const LyrApi::CameraPtr& camera);
    // An open camera left the network or stopped answering.
    void cameraLost(const LyrApi::CameraPtr& camera);

private:
    void log(const QString& sText);
    LyrErrorType displayName(const LyrApi::CameraPtr& camera, std::string& sName);
    void addTransportLayer(const LyrApi::TransportLayerPtr& transportLayer, int nIndex);
    void updateEntry(CameraInfo& info);
    QTreeWidgetItem* lineOf(const CameraInfo& info);

    CameraTreeWindow& m_Tree;
    CameraRegistry& m_Registry;
    CameraContextMenu& m_Menu;
    LoggerWindow& m_Logger;
    LyrApi::LyrSystem& m_System;
    std::map<std::string, TreeInterfaceData> m_TreeData; // by transport-layer path
};
