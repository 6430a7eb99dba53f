#pragma once

#include <LyrApi/LyrApi.h>

#include <QString>
#include <QVector>

class QTabWidget;
class TabExtensionInterface;
class TabHostContext;

// Finds the tab plug-ins of the viewer windows and adds their tabs. The plug-in objects belong to
// Qt's plug-in loader: a folder is read once per process, the plug-ins are never unloaded, and
// one object serves every window.
class PluginTabHost
{
public:
    // "plugins" beside the executable.
    static QString defaultFolder();

    // The tab plug-ins among the folder's regular files, in name order; the folder is looked at
    // the first time only. Anything else (no library, a library that does not load, another
    // interface) is skipped.
    static QVector<TabExtensionInterface*> load(const QString& sFolder);

    // Asks each plug-in for its tab over the camera's features and appends the tabs whose get
    // succeeded; host is the window's context, which must outlive the tabs' use of it. Returns the
    // number of tabs added.
    static int addTabs(QTabWidget& tabs, const QVector<TabExtensionInterface*>& plugins,
                       const LyrApi::CameraPtr& camera, TabHostContext& host);
};
