/*
 * Finds tab plug-ins in a folder, keeps what was loaded for each folder, and adds one tab per
 * plug-in that accepts the camera. Every plug-in receives the same shared list of the camera's
 * features.
 */
#include "PluginTabHost.h"

#include "AppPaths.h"
#include "TabExtensionInterface.h"
#include "ViewerLogCategory.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>
#include <QTabWidget>

#include <memory>

QString PluginTabHost::defaultFolder()
{
    const QStringList folders = AppPaths::pluginFolders();
    // The first configured plug-in folder is used, or a "plugins" folder beside the executable if
    // none is configured.
    return folders.isEmpty() ? QCoreApplication::applicationDirPath() + "/plugins" : folders.first();
}

QVector<TabExtensionInterface*> PluginTabHost::load(const QString& sFolder)
{
    // GUI thread only, like the windows that ask.
    static QHash<QString, QVector<TabExtensionInterface*>> loaded;
    const auto known = loaded.constFind(sFolder);
    if (known != loaded.constEnd())
    {
        return *known;
    }
    // The entry is made before the scan, so a folder without plug-ins is also kept, as an empty
    // list.
    QVector<TabExtensionInterface*>& plugins = loaded[sFolder];
    const QDir folder(sFolder);
    // Files are taken in case-insensitive name order, which becomes the order of the tabs; files
    // that are not plug-ins with this interface are skipped.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    {
        QPluginLoader loader(file.absoluteFilePath());
        if (auto* plugin = qobject_cast<TabExtensionInterface*>(loader.instance()))
        {
            plugins.append(plugin);
        }
    }
    return plugins;
}

int PluginTabHost::addTabs(QTabWidget& tabs, const QVector<TabExtensionInterface*>& plugins,
                           const LyrApi::CameraPtr& camera, TabHostContext& host)
{
    if (plugins.isEmpty())
    {
        // Without plug-ins the camera is not asked for its features.
        return 0;
    }
    LyrApi::FeaturePtrVector cameraFeatures;
    const LyrErrorType error = camera->GetFeatures(cameraFeatures);
    if (error != LyrErrorSuccess)
    {
        // The plug-ins still run and decide themselves what an empty list means.
        qCDebug(lcViewer) << "GetFeatures for the plug-ins failed:" << error;
        cameraFeatures.clear();
    }
    const auto features = QSharedPointer<QVector<LyrApi::FeaturePtr>>::create(
        QVector<LyrApi::FeaturePtr>(cameraFeatures.begin(), cameraFeatures.end()));

    int nAdded = 0;
    for (int i = 0; i < plugins.size(); ++i)
    {
        qCDebug(lcViewer) << "Loading Plugin:" << i;
        auto parent = std::make_unique<QWidget>();
        // A plug-in that returns nonzero adds no tab, and its widget is deleted when the
        // unique_ptr goes out of scope.
        if (plugins[i]->get(features, *parent, host, nullptr) != 0)
        {
            continue;
        }
        const QString sLabel = parent->accessibleName();
        // The tab widget takes ownership of the widget, and the tab's label is the accessible name
        // the plug-in gave it.
        tabs.addTab(parent.release(), sLabel);
        ++nAdded;
    }
    return nAdded;
}
