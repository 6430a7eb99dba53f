#pragma once

#include <LyrApi/LyrApi.h>

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>

// What a plug-in tab may ask of the viewer window it lives in, and hear from it. The window owns
// it; it stays valid until the tab's destruction begins. GUI thread only.
class TabHostContext
{
public:
    virtual ~TabHostContext() = default;

    // Resets the window's frame-rate meter.
    virtual void resetFrameRate() = 0;
    // handler(bRunning) runs whenever the window's acquisition starts or stops, until receiver
    // (the tab, or an object it owns) is destroyed.
    virtual void onAcquisitionChanged(QObject& receiver, std::function<void(bool)> handler) = 0;
};

// A plug-in that adds one tab to every viewer window. The plug-in object belongs to the plug-in
// loader, is loaded once per process and serves every window; the host calls get on the GUI
// thread, once per window.
class TabExtensionInterface : public QObject
{
public:
    TabExtensionInterface() = default;
    ~TabExtensionInterface() override = default;

    // Builds the tab inside parent, which the host owns, and names it through parent's accessible
    // name. features holds every feature of the window's camera; host is the window's. 0 on
    // success; otherwise parent is left empty and the host deletes it.
    virtual int get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget& parent, TabHostContext& host,
                    QMap<QString, QVariant>* options) = 0;
};

#define TabExtensionInterface_iid "com.quorvane.Plugin.TabExtensionInterface/2.0"
Q_DECLARE_INTERFACE(TabExtensionInterface, TabExtensionInterface_iid)
