#include "CameraObserverRegistration.h"

#include "CameraObserver.h"
#include "ViewerText.h"

#include <QCoreApplication>

CameraObserverRegistration::CameraObserverRegistration(LyrApi::LyrSystem& system, QMutex* pOpenLock, QObject* receiver,
                                                       QObject* parent)
    : QThread(parent)
    , m_System(system)
    , m_pOpenLock(pOpenLock)
    , m_pReceiver(receiver)
{
}

CameraObserverRegistration::~CameraObserverRegistration()
{
    wait();
}

void CameraObserverRegistration::run()
{
    auto observer = std::make_shared<CameraObserver>(m_pOpenLock);
    // The SDK keeps the observer after this thread ends; give it the GUI thread's affinity.
    observer->moveToThread(QCoreApplication::instance()->thread());

    // Connected before registering: a change reported between the two would otherwise be lost.
    // Notifications come from SDK threads, so the automatic connection queues them.
    const QMetaObject::Connection connection =
        connect(observer.get(), SIGNAL(updateDeviceList(QString, quint32)), m_pReceiver,
                SLOT(onUpdateDeviceList(QString, quint32)));
    const LyrErrorType error = m_System.RegisterCameraListObserver(observer);
    if (error != LyrErrorSuccess)
    {
        disconnect(connection);
        emit registrationFailed(ViewerText::withError(QStringLiteral("RegisterCameraListObserver Failed, Error: "), error));
    }
}
