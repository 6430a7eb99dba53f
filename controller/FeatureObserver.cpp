#include "FeatureObserver.h"

#include "Helper.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <string>

namespace
{
// Shared by every observer of the process: a batch is complete after MAX_EVENTS lines of any
// module.
QMutex g_EventLock;
int g_nEventCount = 0;

constexpr int kFlushMilliseconds = 500;
} // namespace

FeatureObserver::FeatureObserver(LyrApi::FeatureContainerPtr module, const QString& sModuleName)
    : m_Container(std::move(module))
    , m_sModuleName(sModuleName)
    , m_EventTimer(new QTimer(this))
{
    m_EventTimer->setInterval(kFlushMilliseconds);
    connect(m_EventTimer, &QTimer::timeout, this, &FeatureObserver::checkSendEvent);
}

FeatureObserver::~FeatureObserver() = default;

void FeatureObserver::FeatureChanged(const LyrApi::FeaturePtr& feature)
{
    if (!feature)
    {
        return;
    }
    bool bWritable = false;
    std::string sName;
    if (feature->IsWritable(bWritable) != LyrErrorSuccess || feature->GetName(sName) != LyrErrorSuccess)
    {
        return;
    }
    emit setChangedFeature(m_sModuleName, QString::fromStdString(sName), Helper::getFeatureValueAsString(feature),
                           bWritable);
    if (isEventFeature(feature))
    {
        sendEventMessage(feature);
    }
}

LyrErrorType FeatureObserver::observe(const LyrApi::FeaturePtr& feature)
{
    const LyrErrorType result = feature->RegisterObserver(shared_from_this());
    if (result == LyrErrorSuccess)
    {
        m_Observed.push_back(feature);
    }
    return result;
}

LyrErrorType FeatureObserver::forget(const LyrApi::FeaturePtr& feature)
{
    const LyrErrorType result = feature->UnregisterObserver(shared_from_this());
    const auto it = std::find(m_Observed.begin(), m_Observed.end(), feature);
    if (it != m_Observed.end())
    {
        m_Observed.erase(it);
    }
    return result;
}

void FeatureObserver::forgetAll()
{
    stopObserverTimer();
    const std::shared_ptr<FeatureObserver> self = shared_from_this();
    for (const LyrApi::FeaturePtr& feature : m_Observed)
    {
        // A closed camera has dropped its registrations already.
        static_cast<void>(feature->UnregisterObserver(self));
    }
    m_Observed.clear();
}

void FeatureObserver::startObserverTimer()
{
    if (!m_EventTimer->isActive())
    {
        m_EventTimer->start();
    }
}

void FeatureObserver::stopObserverTimer()
{
    if (m_EventTimer->isActive())
    {
        m_EventTimer->stop();
    }
}

bool FeatureObserver::isEventRunning() const
{
    const QMutexLocker locker(&g_EventLock);
    return m_bEventRunning;
}

bool FeatureObserver::isEventFeature(const LyrApi::FeaturePtr& feature) const
{
    std::string sName;
    if (!feature || feature->GetName(sName) != LyrErrorSuccess)
    {
        return false;
    }
    const QMutexLocker locker(&g_EventLock);
    return m_EventFeatures.contains(QString::fromStdString(sName));
}

void FeatureObserver::checkSendEvent()
{
    QStringList messages;
    {
        const QMutexLocker locker(&g_EventLock);
        messages.swap(m_EventMessages);
        m_bEventRunning = false;
    }
    m_EventTimer->stop();
    emit setEventMessage(messages);
}

void FeatureObserver::enableEventFeature(const QString& sFeatureName, bool isEnabled)
{
    const QMutexLocker locker(&g_EventLock);
    if (isEnabled)
    {
        m_EventFeatures.append(sFeatureName);
    }
    else
    {
        m_EventFeatures.removeAll(sFeatureName);
    }
}

void FeatureObserver::sendEventMessage(const LyrApi::FeaturePtr& feature)
{
    std::string sName;
    int64_t nIdentifier = 0;
    if (feature->GetName(sName) != LyrErrorSuccess || feature->GetValue(nIdentifier) != LyrErrorSuccess)
    {
        return;
    }
    // Read before taking the lock: the SDK may take its time.
    const QString sLine = eventLine(QString::fromStdString(sName), nIdentifier);

    QStringList batch;
    {
        const QMutexLocker locker(&g_EventLock);
        m_bEventRunning = true;
        ++g_nEventCount;
        m_EventMessages.append(sLine);
        if (g_nEventCount != MAX_EVENTS)
        {
            return;
        }
        batch.swap(m_EventMessages);
        g_nEventCount = 0;
    }
    emit setEventMessage(batch);
}

QString FeatureObserver::eventLine(const QString& sName, int64_t nIdentifier) const
{
    QString sLine = QStringLiteral("%1(%2)     ").arg(sName).arg(nIdentifier);
    for (const char* sSuffix : {"MessageLength", "Counter", "Timestamp", "Message"})
    {
        LyrApi::FeaturePtr part;
        const QByteArray name = (sName + QLatin1String(sSuffix)).toUtf8();
        if (m_Container->GetFeatureByName(name.constData(), part) != LyrErrorSuccess || !part)
        {
            continue;
        }
        const QString sLabel = QStringLiteral("\t%1: ").arg(QLatin1String(sSuffix));
        std::string sText;
        if (std::string(sSuffix) == "Message" && part->GetValue(sText) == LyrErrorSuccess)
        {
            sLine += sLabel + QString::fromStdString(sText);
            continue;
        }
        int64_t nValue = 0;
        if (part->GetValue(nValue) == LyrErrorSuccess)
        {
            sLine += sLabel + QString::number(nValue);
        }
    }
    return sLine;
}
