#pragma once

#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>

// Which chunk features the frames should report and the last value each reported. The GUI
// thread switches entries and stores values; a polling pass reads them from a pool thread.
class ChunkFeatureTable
{
public:
    // The chunk feature that carries a ChunkSelector entry's value: "Chunk" + entry.
    static QString featureNameOf(const QString& sSelectorValue);

    void setModeActive(bool bActive);
    bool isModeActive() const;

    // Adds the entry (value emptied) or removes it.
    void enable(const QString& sChunkFeature, bool bEnable);
    // False when the entry is not enabled: the value is then not kept.
    bool store(const QString& sChunkFeature, const QString& sValue);
    // Entries in key order.
    QMap<QString, QString> snapshot() const;

private:
    std::atomic<bool> m_bModeActive{false};
    mutable QMutex m_Mutex;
    QMap<QString, QString> m_Values;
};
