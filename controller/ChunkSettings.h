#pragma once

#include "ChunkFeatureTable.h"

#include <QObject>
#include <QString>

struct FeatureTreeContent;

// Which chunk features the viewer's frame observer should read, and the last value each gave:
// taken from the camera when the tree is built, then from the chunk editors' confirmed writes,
// and passed on to the frame observer by signals. GUI thread.
class ChunkSettings : public QObject
{
    Q_OBJECT

public:
    explicit ChunkSettings(QObject* parent);

    const ChunkFeatureTable& table() const;
    // The chunk mode and the enabled selector entries the build read.
    void apply(const FeatureTreeContent& content);

    void setModeActive(bool bActive);
    // sSelectorValue is a ChunkSelector entry; see ChunkFeatureTable::featureNameOf().
    void enableSelectorValue(const QString& sSelectorValue, bool bEnable);
    // Tells the frame observer the whole state, once it is connected.
    void announce();
    // A value the frame observer read from a frame's chunk data.
    void store(const QString& sFeatureName, const QString& sValue);

signals:
    void activateChunkMode(bool bIsChunkEnabled);
    void enableChunkFeature(const QString& sFeatureName, bool isEnabled);

private:
    ChunkFeatureTable m_Table;
};
