#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>

class QMutex;

// Hears from the SDK that a camera appeared, disappeared or changed, and passes the camera's
// extended ID and the reason on as a signal; the main window does the tree work on its thread.
class CameraObserver : public QObject, public LyrApi::ICameraListObserver
{
    Q_OBJECT

public:
    // pOpenLock is held by the main window while it builds a viewer window, so that a change
    // reported meanwhile waits until the camera's record says whether it is open.
    explicit CameraObserver(QMutex* pOpenLock);

    // SDK notification thread. Only reads the ID and emits; touches nothing of the GUI.
    void CameraListChanged(LyrApi::CameraPtr camera, LyrApi::UpdateTriggerType reason) override;

signals:
    void updateDeviceList(QString sExtendedID, quint32 nReason);

private:
    QMutex* m_pOpenLock;
};
