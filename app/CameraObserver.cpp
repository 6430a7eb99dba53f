/*
 * Forwards each SDK camera-list change whose extended ID can be read as a signal, first taking the
 * open lock so that it waits while a viewer is built.
 */
#include "CameraObserver.h"

#include <QMutexLocker>

CameraObserver::CameraObserver(QMutex* pOpenLock)
    : m_pOpenLock(pOpenLock)
{
}

void CameraObserver::CameraListChanged(LyrApi::CameraPtr camera, LyrApi::UpdateTriggerType reason)
{
    QMutexLocker locker(m_pOpenLock);
    std::string sExtendedID;
    if (camera != nullptr && camera->GetExtendedID(sExtendedID) == LyrErrorSuccess)
    {
        emit updateDeviceList(QString::fromStdString(sExtendedID), static_cast<quint32>(reason));
    }
}
