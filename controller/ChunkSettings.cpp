/*
 * GUI-thread front of the chunk table. apply() takes the state the tree build read, while
 * setModeActive() and enableSelectorValue() take the editors' confirmed writes. Each one updates
 * the table before emitting its signal. announce() replays the mode and every enabled feature for
 * a listener that connects later.
 */
#include "ChunkSettings.h"

#include "ControllerLogCategory.h"
#include "FeatureTreeReader.h"

ChunkSettings::ChunkSettings(QObject* parent)
    : QObject(parent)
{
}

const ChunkFeatureTable& ChunkSettings::table() const
{
    return m_Table;
}

void ChunkSettings::apply(const FeatureTreeContent& content)
{
    // An unknown mode leaves the current flag as it is instead of switching it off.
    if (content.bChunkModeKnown)
    {
        setModeActive(content.bChunkModeActive);
    }
    for (const auto& entry : content.chunkEnables)
    {
        enableSelectorValue(entry.first, entry.second);
    }
}

void ChunkSettings::setModeActive(bool bActive)
{
    m_Table.setModeActive(bActive);
    emit activateChunkMode(bActive);
}

void ChunkSettings::enableSelectorValue(const QString& sSelectorValue, bool bEnable)
{
    const QString sName = ChunkFeatureTable::featureNameOf(sSelectorValue);
    m_Table.enable(sName, bEnable);
    emit enableChunkFeature(sName, bEnable);
}

void ChunkSettings::announce()
{
    emit activateChunkMode(m_Table.isModeActive());
    const QMap<QString, QString> chunks = m_Table.snapshot();
    for (auto it = chunks.cbegin(); it != chunks.cend(); ++it)
    {
        emit enableChunkFeature(it.key(), true);
    }
}

void ChunkSettings::store(const QString& sFeatureName, const QString& sValue)
{
    if (!m_Table.store(sFeatureName, sValue))
    {
        // The value is dropped, with only a debug-level note.
        qCDebug(lcController) << "chunk value of a feature not enabled:" << sFeatureName;
    }
}
