#include "CameraListAdapter.h"

#include <QCoreApplication>

#include <utility>

CameraListAdapter::CameraListAdapter(QObject* receiver, Delivery deliver)
    : m_Receiver(receiver)
    , m_Deliver(std::move(deliver))
{
}

void CameraListAdapter::CameraListChanged(LyrApi::CameraPtr camera, LyrApi::UpdateTriggerType reason)
{
    std::string sExtendedID;
    if (camera->GetExtendedID(sExtendedID) != LyrErrorSuccess)
    {
        return;
    }
    // Posted to the application object rather than to the receiver: posting to the receiver
    // would touch it on this thread while the GUI thread may be deleting it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver = m_Receiver, deliver = m_Deliver, sID = QString::fromStdString(sExtendedID),
         nReason = static_cast<quint32>(reason)] {
            if (receiver != nullptr)
            {
                deliver(sID, nReason);
            }
        },
        Qt::QueuedConnection);
}
