#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Hands the SDK's camera-list changes to the GUI thread. A plain object, not a QObject: the SDK
// keeps it in a shared pointer and may drop it on any of its threads. The receiver lives and dies
// on the GUI thread; it is held by a QPointer that is looked at only there, so it may go at any
// time and later changes are dropped.
class CameraListAdapter : public LyrApi::ICameraListObserver
{
public:
    using Delivery = std::function<void(const QString& sExtendedID, quint32 nReason)>;

    // deliver runs on the GUI thread, only while receiver lives.
    CameraListAdapter(QObject* receiver, Delivery deliver);

    // SDK notification thread. Reads the camera's extended ID and posts; touches nothing of the GUI.
    void CameraListChanged(LyrApi::CameraPtr camera, LyrApi::UpdateTriggerType reason) override;

private:
    const QPointer<QObject> m_Receiver;
    const Delivery m_Deliver;
};
