#pragma once

#include "CameraModules.h"

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QVector>

// Runs "GVSPAdjustPacketSize" on the streams of a GigE camera, one after the other, and waits for
// each to finish while the GUI keeps processing events. The wait for all streams together ends
// after timeLimit() milliseconds with the code 7000 ("<Viewer Timeout>").
class PacketSizeAdjuster
{
public:
    static constexpr int TIMEOUT_CODE = 7000;

    // 7000 ms unless lowered, e.g. by tests.
    static void setTimeLimit(int nMilliseconds);
    static int timeLimit();

    // Stops at the first stream without the command. False when no stream had it; otherwise
    // nResult is the last stream's outcome: 0, the SDK's code, or TIMEOUT_CODE. A stream whose
    // command cannot be run is passed over without changing nResult.
    static bool adjust(const QVector<CameraModule>& modules, int& nResult);
    // Asks the command until it is done, the query fails (its code) or timeLimit() has passed
    // since elapsed started (TIMEOUT_CODE). 0 when done.
    static int waitUntilDone(const LyrApi::FeaturePtr& command, const QElapsedTimer& elapsed);
};
