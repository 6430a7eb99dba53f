#pragma once

#include "CameraAccess.h"

#include <QMenu>
#include <QObject>
#include <QString>

#include <string>

class CameraInfo;
class CameraRegistry;
class CameraTreeWindow;
class LoggerWindow;
class QAction;

// The context menu of a camera line: one checkable entry per access mode the camera permits, the
// mode it is open in checked and disabled. Choosing an entry opens a closed camera in that mode,
// or closes an open one, through accessChosen. Remembers the camera and the request of the click
// that opened it, since the choice comes from inside the menu's own event loop. GUI thread only.
class CameraContextMenu : public QObject
{
    Q_OBJECT

public:
    CameraContextMenu(CameraTreeWindow& tree, CameraRegistry& registry, LoggerWindow& logger);

    // The tree reports the button of each press before the click it leads to.
    void setRightButton(bool bIsRightButton);
    // True once after a right-button press.
    bool takeRightButton();

    // Runs the menu at the cursor for the camera; bOpen is what the click asked for.
    void exec(const CameraInfo& info, bool bOpen);
    void close();

    // The menu's entries report here; action is the entry, its object name the access text.
    void choose(const QAction* action, bool bIsChecked);

signals:
    // Open (bOpen) or close the camera, with access as the mode of the next open.
    void accessChosen(CameraAccess access, const QString& sExtendedID, bool bOpen);

private:
    CameraTreeWindow& m_Tree;
    CameraRegistry& m_Registry;
    LoggerWindow& m_Logger;
    QMenu m_Menu;
    bool m_bRightButton;
    std::string m_sExtendedID;
    QString m_sDisplayName;
    bool m_bOpenRequested;
};
