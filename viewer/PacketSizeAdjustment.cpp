/*
 * Runs the packet-size command on a camera's streams as a chain of asynchronous steps. start looks
 * the commands up on the worker. runNext then runs each command in turn, and waitForCompletion
 * waits for one that started. Every step continues in a callback on this object, so m_nNext and
 * m_nResult change only there. One timer, started in start, bounds the whole chain.
 */
#include "PacketSizeAdjustment.h"

#include "CommandCompletion.h"
#include "DeviceWorker.h"

#include <utility>

namespace
{
// Worker thread: the streams' commands in order, up to the first stream without one.
std::vector<LyrApi::FeaturePtr> findCommands(const LyrApi::CameraPtr& camera)
{
    std::vector<LyrApi::FeaturePtr> commands;
    LyrApi::StreamPtrVector streams;
    if (camera->GetStreams(streams) != LyrErrorSuccess)
    {
        return commands;
    }
    for (const LyrApi::StreamPtr& stream : streams)
    {
        LyrApi::FeaturePtr command;
        if (!stream || stream->GetFeatureByName("GVSPAdjustPacketSize", command) != LyrErrorSuccess || !command)
        {
            // The list stops at the first stream without the command, so with streams that have,
            // lack and have it, only the first one is used.
            break;
        }
        commands.push_back(command);
    }
    return commands;
}
} // namespace

PacketSizeAdjustment::PacketSizeAdjustment(LyrApi::CameraPtr camera, DeviceWorker& worker, QObject* parent)
    : QObject(parent)
    , m_pCamera(std::move(camera))
    , m_Worker(worker)
{
}

void PacketSizeAdjustment::start()
{
    m_Elapsed.start();
    // The work lambda captures the camera pointer by value and does not touch this object on the
    // worker.
    m_Worker.post(
        this, [camera = m_pCamera] { return findCommands(camera); },
        [this](std::vector<LyrApi::FeaturePtr> commands) {
            m_Commands = std::move(commands);
            if (m_Commands.empty())
            {
                emit finished(false, LyrErrorSuccess);
                return;
            }
            runNext();
        });
}

void PacketSizeAdjustment::runNext()
{
    // Past the last command the stored result is reported; if no command could be run, it is still
    // LyrErrorSuccess.
    if (m_nNext >= m_Commands.size())
    {
        emit finished(true, m_nResult);
        return;
    }
    const LyrApi::FeaturePtr command = m_Commands[m_nNext];
    m_Worker.post(
        this, [command] { return command->RunCommand(); },
        [this](LyrErrorType error) {
            // A command that cannot be run skips its stream and leaves m_nResult as it was.
            if (error != LyrErrorSuccess)
            {
                ++m_nNext;
                runNext();
                return;
            }
            waitForCompletion();
        });
}

void PacketSizeAdjustment::waitForCompletion()
{
    // The time left for this stream is the shared limit minus the time used so far, clamped at
    // zero; for example, a limit of 3000 with 3500 used gives 0.
    const int nLeft = static_cast<int>(qMax<qint64>(0, CommandCompletion::packetSizeTimeLimit() - m_Elapsed.elapsed()));
    auto* completion = new CommandCompletion(m_Worker, m_Commands[m_nNext], nLeft, this);
    connect(completion, &CommandCompletion::finished, this, [this, completion](int nResult) {
        // The completion object is deleted later because it is still emitting this signal.
        completion->deleteLater();
        if (nResult == CommandCompletion::TIMEOUT_CODE)
        {
            // A timeout ends the whole chain, so the later streams are not tried.
            emit finished(true, nResult);
            return;
        }
        m_nResult = nResult;
        ++m_nNext;
        runNext();
    });
    completion->start();
}
