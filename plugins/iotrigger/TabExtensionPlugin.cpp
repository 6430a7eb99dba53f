/*
 * Builds the IO trigger tab inside the host's parent widget. It returns 0 on success, or the
 * exception's result code when building the tab fails.
 */
#include "TabExtensionPlugin.h"

#include "IOTriggerWidget.h"
#include "PluginLogCategory.h"
#include "TabExtensionException.h"

#include <QVBoxLayout>

int TabExtensionPlugin::get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget& parent,
                            TabHostContext& host, QMap<QString, QVariant>*)
{
    try
    {
        // A throw from the constructor leaves parent without a layout or tab.
        auto* tab = new IOTriggerWidget(features, &parent);
        auto* layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tab);
        // Forwards each start and stop of this window's acquisition to this tab only.
        host.onAcquisitionChanged(*tab, [tab](bool bRunning) { tab->camIsStreaming(bRunning); });
        return 0;
    }
    catch (const TabExtensionException& error)
    {
        // Only tab-building exceptions are caught here; any other exception passes to the host.
        qCDebug(lcIoTrigger) << error.what();
        return error.Result();
    }
}
