#pragma once

#include <LyrApi/LyrApi.h>

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

class DeviceWorker;

// What one read of the stream statistics gave: the counters the stream offers, and the first
// read that failed for another reason than the counter not being there.
struct StreamCounters
{
    QMap<QString, qint64> values;
    QString problem;
};
Q_DECLARE_METATYPE(StreamCounters)

// Reads the first stream's statistics features of a camera on the camera's worker, so that a
// camera that answers slowly never holds the GUI thread; one read at a time, a request while one
// is under way is dropped. Lives on the GUI thread.
class StreamCounterReader : public QObject
{
    Q_OBJECT

public:
    StreamCounterReader(LyrApi::CameraPtr camera, DeviceWorker& worker, QObject* parent);

    // The counters asked for, in the order the statistics show them.
    static const QStringList& names();

    void read();

signals:
    void countersRead(const StreamCounters& counters);

private:
    static StreamCounters readNow(const LyrApi::CameraPtr& camera);

    LyrApi::CameraPtr m_pCamera;
    DeviceWorker& m_Worker;
    bool m_bReading = false;
};
