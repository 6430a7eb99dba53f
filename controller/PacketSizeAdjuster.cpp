/*
 * Runs a stream-level command on each stream module of a camera and polls it until done, keeping
 * the GUI responsive. One QElapsedTimer started in adjust bounds the whole run, and waitUntilDone
 * compares it against the limit in g_nTimeLimit, which setTimeLimit changes for all later calls.
 */
#include "PacketSizeAdjuster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace
{
int g_nTimeLimit = 7000;

// How often the command is asked whether it is done, in milliseconds.
constexpr unsigned long kQueryInterval = 10;

// The stream modules named "Stream <k>", in order.
QVector<LyrApi::FeatureContainerPtr> streamsOf(const QVector<CameraModule>& modules)
{
    QVector<LyrApi::FeatureContainerPtr> streams;
    for (const CameraModule& module : modules)
    {
        // The prefix must be followed by a space, as in "Stream 1", so a module named exactly like
        // the prefix does not count.
        if (module.sName.startsWith(CameraModules::STREAM_MODULE_NAME_PREFIX + QLatin1Char(' ')))
        {
            streams.append(module.container);
        }
    }
    return streams;
}
} // namespace

void PacketSizeAdjuster::setTimeLimit(int nMilliseconds)
{
    g_nTimeLimit = nMilliseconds;
}

int PacketSizeAdjuster::timeLimit()
{
    return g_nTimeLimit;
}

int PacketSizeAdjuster::waitUntilDone(const LyrApi::FeaturePtr& command, const QElapsedTimer& elapsed)
{
    bool bDone = false;
    LyrErrorType query = command->IsCommandDone(bDone);
    while (query == LyrErrorSuccess && !bDone)
    {
        // Events are handled for at most one interval before the deadline check and the sleep, so
        // each polling round takes about 20 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kQueryInterval));
        if (elapsed.elapsed() >= g_nTimeLimit)
        {
            return TIMEOUT_CODE;
        }
        QThread::msleep(kQueryInterval);
        query = command->IsCommandDone(bDone);
    }
    return query;
}

bool PacketSizeAdjuster::adjust(const QVector<CameraModule>& modules, int& nResult)
{
    bool bAttempted = false;
    QElapsedTimer elapsed;
    // The timer is not restarted per stream. With the 7000 ms limit, a first stream that takes
    // 5000 ms leaves the next one only 2000 ms.
    elapsed.start();
    for (const LyrApi::FeatureContainerPtr& stream : streamsOf(modules))
    {
        LyrApi::FeaturePtr command;
        if (stream->GetFeatureByName("GVSPAdjustPacketSize", command) != LyrErrorSuccess || !command)
        {
            break;
        }
        bAttempted = true;
        if (command->RunCommand() != LyrErrorSuccess)
        {
            continue;
        }
        nResult = waitUntilDone(command, elapsed);
        if (nResult == TIMEOUT_CODE)
        {
            return true;
        }
    }
    return bAttempted;
}
