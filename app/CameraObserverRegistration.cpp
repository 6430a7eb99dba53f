/*
 * Runs the observer registration once on its own thread and reports the outcome by signal:
 * success, or a formatted failure line.
 */
#include "CameraObserverRegistration.h"

#include "CameraQueries.h"

#include <utility>

CameraObserverRegistration::CameraObserverRegistration(LyrApi::LyrSystem& system,
                                                       LyrApi::ICameraListObserverPtr observer, QObject* parent)
    : QThread(parent)
    , m_System(system)
    , m_Observer(std::move(observer))
{
}

CameraObserverRegistration::~CameraObserverRegistration()
{
    // Blocks until run has returned, so the thread never outlives this object or the SDK it uses.
    wait();
}

void CameraObserverRegistration::run()
{
    const LyrErrorType error = m_System.RegisterCameraListObserver(m_Observer);
    if (error != LyrErrorSuccess)
    {
        emit registrationFailed(failureLine(QStringLiteral("RegisterCameraListObserver"), error));
        return;
    }
    emit registered();
}
