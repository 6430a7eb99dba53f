#pragma once

#include <QThread>

class QMutex;

namespace LyrApi
{
class LyrSystem;
}

// Registers the camera-list observer off the GUI thread, so that a slow SDK does not hold up the
// first show of the main window. Runs once and ends; its owner waits for it before it goes away,
// since the observer is connected to the owner's slot.
class CameraObserverRegistration : public QThread
{
    Q_OBJECT

public:
    // receiver must have the slot onUpdateDeviceList(QString, quint32).
    CameraObserverRegistration(LyrApi::LyrSystem& system, QMutex* pOpenLock, QObject* receiver, QObject* parent);
    ~CameraObserverRegistration() override;

signals:
    // The log line of a failed registration.
    void registrationFailed(const QString& sLine);

protected:
    void run() override;

private:
    LyrApi::LyrSystem& m_System;
    QMutex* m_pOpenLock;
    QObject* m_pReceiver;
};
