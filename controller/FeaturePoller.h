#pragma once

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QStringList>

class ChunkFeatureTable;
class FeatureIndex;
class QTimer;

// Re-reads the volatile features that the SDK does not poll itself, every 500 ms on Qt's global
// thread pool, and hands each value to the GUI thread by queued signal. At most one pass runs at
// a time: a tick that finds the list busy does nothing. The GUI thread may wait for the list; a
// pass never waits for the GUI thread.
class FeaturePoller : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMilliseconds = 500;

    // Both outlive the poller; the index is read-only by now.
    FeaturePoller(const FeatureIndex& index, const ChunkFeatureTable& chunks, QObject* parent);
    // Stops the timer and waits for a running pass, so that no result comes after.
    ~FeaturePoller() override;

    void start();
    void stop();

    // Keys module/featureName. A key may be added more than once; remove takes every copy.
    void add(const QString& sKey);
    void remove(const QString& sKey);
    QStringList keys() const;

    // One pass on the calling thread; false when another pass had the list.
    bool pollingFeaturesValue();

signals:
    // Also carries the chunk values, as not writable rows of the module "Camera".
    void featureHasChanged(const QString& sModulename, const QString& sFeature, const QString& sValue,
                           bool bIsWritable);

public slots:
    // Starts a pass on the global thread pool and returns at once.
    void runPollingFeaturesValue();

private:
    const FeatureIndex& m_Index;
    const ChunkFeatureTable& m_Chunks;
    QTimer* m_Timer;
    mutable QMutex m_PollingMutex;
    QStringList m_PollingList;
    QFuture<void> m_Pass;
};
