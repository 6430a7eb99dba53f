#include "TabExtensionPlugin.h"

#include "IOTriggerWidget.h"
#include "PluginLogCategory.h"
#include "TabExtensionException.h"

#include <QVBoxLayout>

int TabExtensionPlugin::get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget& parent,
                            QMap<QString, QVariant>*)
{
    m_PendingTab.clear();
    try
    {
        auto* tab = new IOTriggerWidget(features, &parent);
        auto* layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tab);
        m_PendingTab = tab;
        return 0;
    }
    catch (const TabExtensionException& error)
    {
        qCDebug(lcIoTrigger) << error.what();
        return error.Result();
    }
}

bool TabExtensionPlugin::connectToResetFps(QObject*, const char*)
{
    return false;
}

bool TabExtensionPlugin::connectFromAcquire(QObject* sender, const char* member)
{
    // One plug-in object serves every window: the signal goes to the tab built for this window
    // only, never to a fan-out that every tab hears.
    if (m_PendingTab.isNull() || sender == nullptr)
    {
        return false;
    }
    const bool bConnected = static_cast<bool>(connect(sender, member, m_PendingTab.data(), SLOT(camIsStreaming(bool))));
    m_PendingTab.clear();
    return bConnected;
}
