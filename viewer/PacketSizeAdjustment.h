#pragma once

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

class DeviceWorker;

// Runs "GVSPAdjustPacketSize" on the streams of a GigE camera, one after the other, on the
// camera's worker, and asks every few milliseconds (a timer, never a loop) whether it is done. The
// streams together get timeLimit() milliseconds; then the result is TIMEOUT_CODE
// ("<Viewer Timeout>"). GUI thread; the device calls run on the worker.
class PacketSizeAdjustment : public QObject
{
    Q_OBJECT

public:
    static constexpr int TIMEOUT_CODE = 7000;

    // 7000 ms unless lowered, e.g. by tests.
    static void setTimeLimit(int nMilliseconds);
    static int timeLimit();

    PacketSizeAdjustment(LyrApi::CameraPtr camera, DeviceWorker& worker, QObject* parent = nullptr);

    void start();

signals:
    // bAttempted is false when no stream has the command (not a GigE camera). Otherwise nResult
    // is the last stream's outcome: 0, the SDK's code or TIMEOUT_CODE; a stream whose command
    // cannot be run is passed over without changing it. The streams are taken in order up to the
    // first one without the command.
    void finished(bool bAttempted, int nResult);

private:
    void runNext();
    void askWhetherDone();

    LyrApi::CameraPtr m_pCamera;
    DeviceWorker& m_Worker;
    std::vector<LyrApi::FeaturePtr> m_Commands;
    size_t m_nNext = 0;
    int m_nResult = LyrErrorSuccess;
    QElapsedTimer m_Elapsed;
    QTimer m_Poll;
};
