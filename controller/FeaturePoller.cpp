/*
 * Re-reads a keyed list of features on a DeviceWorker thread every kIntervalMilliseconds. Each
 * timer tick hands a copy of m_Polled to read() off the GUI thread. The completion clears
 * m_bPassRunning and, if no stop() came in between, deliver() emits one featureHasChanged per
 * value, followed by the chunk values. At most one pass runs at a time.
 */
#include "FeaturePoller.h"

#include "ChunkFeatureTable.h"
#include "DeviceWorker.h"
#include "FeatureIndex.h"
#include "Helper.h"

#include <QTimer>

#include <algorithm>

FeaturePoller::FeaturePoller(const ChunkFeatureTable& chunks, QObject* parent)
    : QObject(parent)
    , m_Chunks(chunks)
    , m_Thread(std::make_unique<DeviceWorker>())
    , m_Timer(new QTimer(this))
{
    m_Timer->setInterval(kIntervalMilliseconds);
    connect(m_Timer, &QTimer::timeout, this, &FeaturePoller::runPollingFeaturesValue);
}

FeaturePoller::~FeaturePoller() = default;

void FeaturePoller::start()
{
    m_Timer->start();
}

void FeaturePoller::stop()
{
    m_Timer->stop();
    // A pass already on the worker sees a different generation when it completes and skips
    // deliver; its running flag still clears.
    ++m_nGeneration;
}

void FeaturePoller::add(const QString& sKey, const LyrApi::FeaturePtr& feature)
{
    // There is no duplicate check, so one key can be read twice per pass.
    m_Polled.append({sKey, feature});
}

void FeaturePoller::remove(const QString& sKey)
{
    // Erase-remove drops every entry with this key.
    m_Polled.erase(std::remove_if(m_Polled.begin(), m_Polled.end(), [&](const Polled& polled) { return polled.sKey == sKey; }),
                   m_Polled.end());
}

QStringList FeaturePoller::keys() const
{
    QStringList keys;
    for (const Polled& polled : m_Polled)
    {
        keys << polled.sKey;
    }
    return keys;
}

const QVector<FeaturePoller::Polled>& FeaturePoller::polled() const
{
    return m_Polled;
}

void FeaturePoller::runPollingFeaturesValue()
{
    // Without features a pass has nothing to read; the chunk values wait for one that has.
    if (m_bPassRunning || m_Polled.isEmpty())
    {
        return;
    }
    m_bPassRunning = true;
    // Captured by value so that the completion can compare it against a later stop().
    const int nGeneration = m_nGeneration;
    m_Thread->post(
        this, [features = m_Polled] { return read(features); },
        [this, nGeneration](const QVector<Value>& values) {
            m_bPassRunning = false;
            if (nGeneration == m_nGeneration)
            {
                deliver(values);
            }
        });
}

QVector<FeaturePoller::Value> FeaturePoller::read(const QVector<Polled>& features)
{
    QVector<Value> values;
    values.reserve(features.size());
    for (const Polled& polled : features)
    {
        uint32_t nPollingTime = 0;
        bool bWritable = false;
        // A nonzero polling time means the SDK polls the feature itself, so it is skipped; null
        // features and failed reads are skipped too.
        if (!polled.feature || polled.feature->GetPollingTime(nPollingTime) != LyrErrorSuccess || nPollingTime != 0)
        {
            continue;
        }
        const QString sValue = Helper::getFeatureValueAsString(polled.feature);
        // The value is read first; if writability then fails, the value is discarded along with
        // it.
        if (polled.feature->IsWritable(bWritable) != LyrErrorSuccess)
        {
            continue;
        }
        values.append({polled.sKey, sValue, bWritable});
    }
    return values;
}

void FeaturePoller::deliver(const QVector<Value>& values)
{
    for (const Value& value : values)
    {
        QString sModule;
        QString sName;
        // The key is split back into module and SDK name.
        FeatureIndex::splitKey(value.sKey, sModule, sName);
        emit featureHasChanged(sModule, sName, value.sValue, value.bWritable);
    }
    // Chunk values go out only while chunk mode is active, after the feature values, as read-only
    // rows of "Camera".
    if (m_Chunks.isModeActive())
    {
        const QMap<QString, QString> chunks = m_Chunks.snapshot();
        for (auto it = chunks.cbegin(); it != chunks.cend(); ++it)
        {
            emit featureHasChanged(QStringLiteral("Camera"), it.key(), it.value(), false);
        }
    }
}
