#pragma once

#include <LyrApi/LyrApi.h>

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

// A plug-in that adds one tab to every viewer window. The plug-in object belongs to the plug-in
// loader and serves every window; the host calls, on the GUI thread and in this order per window:
// get, then connectToResetFps and connectFromAcquire for the widget that get just built.
class TabExtensionInterface : public QObject
{
public:
    TabExtensionInterface() = default;
    ~TabExtensionInterface() override = default;

    // Builds the tab inside parent, which the host owns, and names it through parent's accessible
    // name. features holds every feature of the window's camera. 0 on success; otherwise parent
    // is left empty and the host deletes it.
    virtual int get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget& parent,
                    QMap<QString, QVariant>* options) = 0;
    // receiver's slot, in Qt's SLOT() text form, that resets the window's frame-rate meter.
    virtual bool connectToResetFps(QObject* receiver, const char* member) = 0;
    // sender's signal, in Qt's SIGNAL() text form, that carries the window's acquisition state
    // (bool). It is meant for the tab built by the preceding get only.
    virtual bool connectFromAcquire(QObject* sender, const char* member) = 0;
};

#define TabExtensionInterface_iid "com.quorvane.Plugin.TabExtensionInterface/1.0"
Q_DECLARE_INTERFACE(TabExtensionInterface, TabExtensionInterface_iid)
