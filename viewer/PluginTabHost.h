#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QVector>

class QObject;
class QTabWidget;
class TabExtensionInterface;

// Finds the tab plug-ins of a viewer window and adds their tabs. The plug-in objects belong to
// Qt's plug-in loader: they are never unloaded, and one object serves every window.
class PluginTabHost
{
public:
    // "plugins" beside the executable.
    static QString defaultFolder();

    // The tab plug-ins among the folder's regular files, in name order. Anything else (no
    // library, a library that does not load, another interface) is skipped.
    static QVector<TabExtensionInterface*> load(const QString& sFolder);

    // Asks each plug-in for its tab over the camera's features and appends the tabs whose get
    // succeeded. window must have the slot onResetFPS() and the signal acquisitionRunning(bool);
    // each tab is connected to this window's signal only. Returns the number of tabs added.
    static int addTabs(QTabWidget& tabs, const QVector<TabExtensionInterface*>& plugins,
                       const LyrApi::CameraPtr& camera, QObject& window);
};
