#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QStringList>
#include <QVector>

#include <memory>

class ChunkFeatureTable;
class DeviceWorker;
class QTimer;

// Re-reads the volatile features that the SDK does not poll itself, every 500 ms, on a thread of
// its own (not Qt's global pool, which the frame copies use), and hands the values of each pass
// to the GUI thread in one queued call. A tick while a pass still runs (a camera that does not
// answer) starts none. The list belongs to the GUI thread; a pass reads a copy of it, so that
// expanding, collapsing and stop() never wait for a device.
class FeaturePoller : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMilliseconds = 500;

    struct Polled
    {
        QString sKey;
        LyrApi::FeaturePtr feature;
    };
    struct Value
    {
        QString sKey;
        QString sValue;
        bool bWritable;
    };

    // The chunk table outlives the poller.
    FeaturePoller(const ChunkFeatureTable& chunks, QObject* parent);
    // Never waits for a running pass: its values are dropped.
    ~FeaturePoller() override;

    void start();
    // A running pass finishes on its thread; its values are dropped.
    void stop();

    // Keys module/featureName. A key may be added more than once; remove takes every copy.
    void add(const QString& sKey, const LyrApi::FeaturePtr& feature);
    void remove(const QString& sKey);
    QStringList keys() const;
    const QVector<Polled>& polled() const;

    // One pass on the calling thread, any thread: the values of the features whose polling time
    // is 0 and whose value and writability could be read.
    static QVector<Value> read(const QVector<Polled>& features);

signals:
    // Also carries the chunk values, as not writable rows of the module "Camera".
    void featureHasChanged(const QString& sModulename, const QString& sFeature, const QString& sValue,
                           bool bIsWritable);

public slots:
    // Starts a pass on the poller's thread unless one runs, and returns at once.
    void runPollingFeaturesValue();

private:
    void deliver(const QVector<Value>& values);

    const ChunkFeatureTable& m_Chunks;
    std::unique_ptr<DeviceWorker> m_Thread;
    QTimer* m_Timer;
    QVector<Polled> m_Polled;
    bool m_bPassRunning = false;
    // Counts stop() calls, so that a pass started before the last one delivers nothing.
    int m_nGeneration = 0;
};
