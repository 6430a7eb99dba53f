/*
 * Reads the first stream's statistics features away from the GUI thread. read posts readNow to the
 * DeviceWorker with a copy of the camera pointer; the result callback clears the busy flag and
 * emits countersRead. While one read is under way, further calls to read do nothing.
 */
#include "StreamCounterReader.h"

#include "DeviceWorker.h"
#include "Helper.h"

StreamCounterReader::StreamCounterReader(LyrApi::CameraPtr camera, DeviceWorker& worker, QObject* parent)
    : QObject(parent)
    , m_pCamera(std::move(camera))
    , m_Worker(worker)
{
    // Registers the struct with Qt's meta-type system, which queued signal connections need for a
    // custom type.
    qRegisterMetaType<StreamCounters>();
}

const QStringList& StreamCounterReader::names()
{
    // Uses the same spelling as the lookups in StatisticsReport, so every name here matches a
    // report row.
    static const QStringList names{QStringLiteral("StreamDeliveredFrameCount"),      QStringLiteral("StreamIncompleteFrameCount"),
                                   QStringLiteral("StreamLostFrameCount"),           QStringLiteral("StreamUnderrunCount"),
                                   QStringLiteral("StreamPacketResendRequestCount"), QStringLiteral("StreamResentPacketCount"),
                                   QStringLiteral("StreamMissingPacketCount"),       QStringLiteral("StreamReceivedByteCount")};
    return names;
}

void StreamCounterReader::read()
{
    if (m_bReading)
    {
        return;
    }
    m_bReading = true;
    // A copy of the camera pointer is captured, so the static readNow touches nothing of this
    // object.
    const LyrApi::CameraPtr camera = m_pCamera;
    m_Worker.post(
        this, [camera] { return readNow(camera); },
        [this](StreamCounters counters) {
            // The flag is cleared before the emit, so a slot may call read again at once.
            m_bReading = false;
            emit countersRead(counters);
        });
}

StreamCounters StreamCounterReader::readNow(const LyrApi::CameraPtr& camera)
{
    StreamCounters counters;
    LyrApi::StreamPtrVector streams;
    const LyrErrorType listed = camera->GetStreams(streams);
    if (listed != LyrErrorSuccess)
    {
        counters.problem = QObject::tr("The streams could not be listed: ") + Helper::mapReturnCodeToString(listed);
        return counters;
    }
    if (streams.empty())
    {
        counters.problem = QObject::tr("The camera has no stream.");
        return counters;
    }
    for (const QString& sName : names())
    {
        LyrApi::FeaturePtr feature;
        // Only the first stream of the list is read.
        if (streams.front()->GetFeatureByName(sName.toLatin1().constData(), feature) != LyrErrorSuccess)
        {
            // A driver that does not know the counter does not offer it.
            continue;
        }
        int64_t nValue = 0;
        const LyrErrorType result = feature->GetValue(nValue);
        if (result == LyrErrorSuccess)
        {
            counters.values.insert(sName, nValue);
        }
        else if (counters.problem.isEmpty())
        {
            counters.problem = sName + ": " + Helper::mapReturnCodeToString(result);
        }
    }
    return counters;
}
