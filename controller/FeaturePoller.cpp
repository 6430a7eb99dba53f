#include "FeaturePoller.h"

#include "ChunkFeatureTable.h"
#include "FeatureIndex.h"
#include "Helper.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

FeaturePoller::FeaturePoller(const FeatureIndex& index, const ChunkFeatureTable& chunks, QObject* parent)
    : QObject(parent)
    , m_Index(index)
    , m_Chunks(chunks)
    , m_Timer(new QTimer(this))
{
    m_Timer->setInterval(kIntervalMilliseconds);
    connect(m_Timer, &QTimer::timeout, this, &FeaturePoller::runPollingFeaturesValue);
}

FeaturePoller::~FeaturePoller()
{
    stop();
}

void FeaturePoller::start()
{
    m_Timer->start();
}

void FeaturePoller::stop()
{
    m_Timer->stop();
    m_Pass.waitForFinished();
}

void FeaturePoller::add(const QString& sKey)
{
    const QMutexLocker locker(&m_PollingMutex);
    m_PollingList.append(sKey);
}

void FeaturePoller::remove(const QString& sKey)
{
    const QMutexLocker locker(&m_PollingMutex);
    m_PollingList.removeAll(sKey);
}

QStringList FeaturePoller::keys() const
{
    const QMutexLocker locker(&m_PollingMutex);
    return m_PollingList;
}

void FeaturePoller::runPollingFeaturesValue()
{
    if (m_Pass.isRunning())
    {
        return;
    }
    m_Pass = QtConcurrent::run(QThreadPool::globalInstance(), [this] { pollingFeaturesValue(); });
}

bool FeaturePoller::pollingFeaturesValue()
{
    const std::unique_lock<QMutex> lock(m_PollingMutex, std::try_to_lock);
    if (!lock.owns_lock())
    {
        return false;
    }
    if (m_PollingList.isEmpty())
    {
        return true;
    }
    for (const QString& sKey : qAsConst(m_PollingList))
    {
        const LyrApi::FeaturePtr feature = m_Index.feature(sKey);
        uint32_t nPollingTime = 0;
        bool bWritable = false;
        if (!feature || feature->GetPollingTime(nPollingTime) != LyrErrorSuccess || nPollingTime != 0)
        {
            continue;
        }
        const QString sValue = Helper::getFeatureValueAsString(feature);
        if (feature->IsWritable(bWritable) != LyrErrorSuccess)
        {
            continue;
        }
        QString sModule;
        QString sName;
        FeatureIndex::splitKey(sKey, sModule, sName);
        emit featureHasChanged(sModule, sName, sValue, bWritable);
    }
    if (m_Chunks.isModeActive())
    {
        const QMap<QString, QString> values = m_Chunks.snapshot();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
        {
            emit featureHasChanged(QStringLiteral("Camera"), it.key(), it.value(), false);
        }
    }
    return true;
}
