/*
 * Table of the enabled chunk features and their last values. The map is guarded by a mutex because
 * the GUI thread writes it while a pool thread takes snapshots. The mode flag is a separate atomic
 * that needs no lock.
 */
#include "ChunkFeatureTable.h"

#include <QMutexLocker>

QString ChunkFeatureTable::featureNameOf(const QString& sSelectorValue)
{
    return QStringLiteral("Chunk") + sSelectorValue;
}

void ChunkFeatureTable::setModeActive(bool bActive)
{
    m_bModeActive = bActive;
}

bool ChunkFeatureTable::isModeActive() const
{
    return m_bModeActive;
}

void ChunkFeatureTable::enable(const QString& sChunkFeature, bool bEnable)
{
    const QMutexLocker locker(&m_Mutex);
    if (bEnable)
    {
        // Re-enabling an entry that is already present also clears its stored value.
        m_Values.insert(sChunkFeature, QString());
    }
    else
    {
        m_Values.remove(sChunkFeature);
    }
}

bool ChunkFeatureTable::store(const QString& sChunkFeature, const QString& sValue)
{
    const QMutexLocker locker(&m_Mutex);
    const auto it = m_Values.find(sChunkFeature);
    if (it == m_Values.end())
    {
        return false;
    }
    *it = sValue;
    return true;
}

QMap<QString, QString> ChunkFeatureTable::snapshot() const
{
    const QMutexLocker locker(&m_Mutex);
    // The copy is taken under the lock, so callers read it without holding the mutex.
    return m_Values;
}
