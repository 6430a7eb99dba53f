#pragma once

#include <LyrApi/LyrApi.h>

#include <QThread>

namespace LyrApi
{
class LyrSystem;
}

// Registers the camera-list observer off the GUI thread, so that a slow SDK does not hold up the
// first show of the main window. Runs once and ends; its owner waits for it before it shuts the
// SDK down.
class CameraObserverRegistration : public QThread
{
    Q_OBJECT

public:
    CameraObserverRegistration(LyrApi::LyrSystem& system, LyrApi::ICameraListObserverPtr observer, QObject* parent);
    ~CameraObserverRegistration() override;

signals:
    // The observer hears every change from now on; what changed before is not reported.
    void registered();
    // The log line of a failed registration.
    void registrationFailed(const QString& sLine);

protected:
    void run() override;

private:
    LyrApi::LyrSystem& m_System;
    const LyrApi::ICameraListObserverPtr m_Observer;
};
