/*
 * Turns the SDK's feature notifications into queued calls on the GUI thread. FeatureChanged reads
 * a feature's name, writability and value on the notifying thread and posts a setChangedFeature
 * emission; for switched-on event features it also builds an event line. Lines gather in
 * m_EventLines under the EventBatch lock, and each adapter sharing that batch waits on the same
 * lock. When countLine() says the batch is closed, the gathered lines leave as one
 * setEventMessage; otherwise they wait for takeLines(). post() keeps the target as a QPointer and
 * checks it only inside the queued call, so a destroyed FeatureObserver receives nothing.
 */
#include "FeatureObserverAdapter.h"

#include "EventBatch.h"
#include "FeatureObserver.h"
#include "Helper.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <string>

FeatureObserverAdapter::FeatureObserverAdapter(LyrApi::FeatureContainerPtr module, QString sModuleName,
                                               std::shared_ptr<EventBatch> batch, FeatureObserver* target)
    : m_Container(std::move(module))
    , m_sModuleName(std::move(sModuleName))
    , m_Batch(std::move(batch))
    , m_Target(target)
{
}

void FeatureObserverAdapter::FeatureChanged(const LyrApi::FeaturePtr& feature)
{
    bool bWritable = false;
    std::string sName;
    // A null feature or any failed read drops the notification without a signal; writability is
    // read before the name.
    if (!feature || feature->IsWritable(bWritable) != LyrErrorSuccess || feature->GetName(sName) != LyrErrorSuccess)
    {
        return;
    }
    const QString sFeature = QString::fromStdString(sName);
    const QString sValue = Helper::getFeatureValueAsString(feature);
    // The lambda captures its strings by value because it runs later on the GUI thread.
    post([sModule = m_sModuleName, sFeature, sValue, bWritable](FeatureObserver& target) {
        emit target.setChangedFeature(sModule, sFeature, sValue, bWritable);
    });
    // The value row is posted even for event features; isEventFeature takes the lock itself, so
    // none may be held here.
    if (isEventFeature(sFeature))
    {
        sendEventLine(sFeature, feature);
    }
}

void FeatureObserverAdapter::enableEventFeature(const QString& sFeatureName, bool bEnabled)
{
    const QMutexLocker locker(&m_Batch->lock());
    if (bEnabled)
    {
        // Names are not checked for duplicates, but removeAll below clears every copy with one
        // switch-off.
        m_EventFeatures.append(sFeatureName);
    }
    else
    {
        m_EventFeatures.removeAll(sFeatureName);
    }
}

bool FeatureObserverAdapter::isEventRunning() const
{
    const QMutexLocker locker(&m_Batch->lock());
    return m_bEventRunning;
}

bool FeatureObserverAdapter::isEventFeature(const QString& sFeatureName) const
{
    const QMutexLocker locker(&m_Batch->lock());
    return m_EventFeatures.contains(sFeatureName);
}

QStringList FeatureObserverAdapter::takeLines()
{
    QStringList lines;
    const QMutexLocker locker(&m_Batch->lock());
    // The swap hands out the lines and leaves the list empty in one locked step; clearing the flag
    // tells isEventRunning that nothing waits.
    lines.swap(m_EventLines);
    m_bEventRunning = false;
    return lines;
}

void FeatureObserverAdapter::sendEventLine(const QString& sName, const LyrApi::FeaturePtr& feature)
{
    int64_t nIdentifier = 0;
    // A failed identifier read drops the event: no line is kept and the running flag is not
    // touched.
    if (feature->GetValue(nIdentifier) != LyrErrorSuccess)
    {
        return;
    }
    // Read before taking the lock: the SDK may take its time.
    const QString sLine = eventLine(sName, nIdentifier);

    QStringList batch;
    {
        const QMutexLocker locker(&m_Batch->lock());
        m_bEventRunning = true;
        m_EventLines.append(sLine);
        // countLine is asked under the lock. False leaves the line waiting for a later batch or
        // takeLines; true sends every line gathered so far, this one included.
        if (!m_Batch->countLine())
        {
            return;
        }
        batch.swap(m_EventLines);
    }
    // Posted after the lock's scope has ended.
    post([batch](FeatureObserver& target) { emit target.setEventMessage(batch); });
}

QString FeatureObserverAdapter::eventLine(const QString& sName, int64_t nIdentifier) const
{
    // For sName "E" and identifier 7, if only "ECounter" exists with value 3, the result is "E(7)
    // \tCounter: 3".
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
        // Message is read as text; if that read fails it falls through to the integer read below.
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

void FeatureObserverAdapter::post(std::function<void(FeatureObserver&)> call) const
{
    // The target is looked at only on the GUI thread, where it lives and dies.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target = m_Target, call = std::move(call)] {
            // The QPointer turns null once the FeatureObserver is destroyed, so a late call is
            // dropped.
            if (!target.isNull())
            {
                call(*target);
            }
        },
        Qt::QueuedConnection);
}
