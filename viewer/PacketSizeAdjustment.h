#pragma once

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QObject>

#include <vector>

class DeviceWorker;

// Runs "GVSPAdjustPacketSize" on the streams of a GigE camera, one after the other, on the
// camera's worker, and waits for each through a CommandCompletion. The streams together get
// CommandCompletion::packetSizeTimeLimit() milliseconds; then the result is
// CommandCompletion::TIMEOUT_CODE ("<Viewer Timeout>"). GUI thread; the device calls run on the worker.
class PacketSizeAdjustment : public QObject
{
    Q_OBJECT

public:
    PacketSizeAdjustment(LyrApi::CameraPtr camera, DeviceWorker& worker, QObject* parent = nullptr);

    void start();

signals:
    // bAttempted is false when no stream has the command (not a GigE camera). Otherwise nResult
    // is the last stream's outcome: 0, the SDK's code or the timeout code; a stream whose command
    // cannot be run is passed over without changing it. The streams are taken in order up to the
    // first one without the command.
    void finished(bool bAttempted, int nResult);

private:
    void runNext();
    void waitForCompletion();

    LyrApi::CameraPtr m_pCamera;
    DeviceWorker& m_Worker;
    std::vector<LyrApi::FeaturePtr> m_Commands;
    size_t m_nNext = 0;
    int m_nResult = LyrErrorSuccess;
    QElapsedTimer m_Elapsed;
};
