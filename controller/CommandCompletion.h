#pragma once

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QObject>

class DeviceWorker;
class QTimer;

// Waits for a command that takes time (e.g. "GVSPAdjustPacketSize") without blocking the GUI
// thread: a QTimer asks IsCommandDone through the camera's device worker every 10 ms, and a
// second one ends the wait at the time limit even while a question hangs on a silent camera.
// finished() comes exactly once. GUI thread.
class CommandCompletion : public QObject
{
    Q_OBJECT

public:
    static constexpr int TIMEOUT_CODE = 7000;

    // The limit of a packet size adjustment: 7000 ms unless lowered, e.g. by tests.
    static void setPacketSizeTimeLimit(int nMilliseconds);
    static int packetSizeTimeLimit();

    // The worker outlives this object.
    CommandCompletion(DeviceWorker& worker, LyrApi::FeaturePtr command, int nTimeLimit, QObject* parent);

    // Starts asking; the command must have been run.
    void start();

signals:
    // 0 when done, the query's code when it failed, TIMEOUT_CODE when the time limit passed.
    void finished(int nResult);

private:
    void ask();
    void finish(int nResult);

    DeviceWorker& m_Worker;
    LyrApi::FeaturePtr m_Command;
    QTimer* m_NextQuestion;
    QTimer* m_Limit;
    bool m_bFinished = false;
};
