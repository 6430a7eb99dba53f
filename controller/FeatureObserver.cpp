/*
 * GUI-side half of a module's event observation. The adapter collects lines from the SDK, and a
 * 500 ms timer hands all pending lines to the GUI in one setEventMessage. The adapter is held by
 * shared pointer, also by the SDK and by eventSwitch() closures.
 */
#include "FeatureObserver.h"

#include "FeatureObserverAdapter.h"

#include <QThread>
#include <QTimer>

namespace
{
constexpr int kFlushMilliseconds = 500;
} // namespace

FeatureObserver::FeatureObserver(LyrApi::FeatureContainerPtr module, const QString& sModuleName,
                                 std::shared_ptr<EventBatch> batch, QObject* parent)
    : QObject(parent)
    , m_Adapter(std::make_shared<FeatureObserverAdapter>(std::move(module), sModuleName, std::move(batch), this))
    , m_EventTimer(new QTimer(this))
{
    m_EventTimer->setInterval(kFlushMilliseconds);
    connect(m_EventTimer, &QTimer::timeout, this, &FeatureObserver::checkSendEvent);
}

FeatureObserver::~FeatureObserver()
{
    // Its timer and its connections belong to the GUI thread.
    Q_ASSERT(QThread::currentThread() == thread());
}

LyrApi::IFeatureObserverPtr FeatureObserver::sdkObserver() const
{
    return m_Adapter;
}

std::function<void(const QString&, bool)> FeatureObserver::eventSwitch() const
{
    // The closure holds the adapter by shared pointer, not this, so it stays callable after this
    // observer is destroyed.
    return [adapter = m_Adapter](const QString& sFeatureName, bool bEnabled) {
        adapter->enableEventFeature(sFeatureName, bEnabled);
    };
}

void FeatureObserver::startObserverTimer()
{
    // Restarting an active timer would push its timeout back. Starting it only when idle keeps
    // each flush within 500 ms of the first start.
    if (!m_EventTimer->isActive())
    {
        m_EventTimer->start();
    }
}

void FeatureObserver::stopObserverTimer()
{
    m_EventTimer->stop();
}

bool FeatureObserver::isEventRunning() const
{
    return m_Adapter->isEventRunning();
}

bool FeatureObserver::isEventFeature(const QString& sFeatureName) const
{
    return m_Adapter->isEventFeature(sFeatureName);
}

void FeatureObserver::checkSendEvent()
{
    const QStringList lines = m_Adapter->takeLines();
    // Stopped after each flush; the timer runs again only after the next startObserverTimer.
    m_EventTimer->stop();
    emit setEventMessage(lines);
}

void FeatureObserver::enableEventFeature(const QString& sFeatureName, bool isEnabled)
{
    m_Adapter->enableEventFeature(sFeatureName, isEnabled);
}
