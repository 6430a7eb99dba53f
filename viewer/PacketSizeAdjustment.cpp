#include "PacketSizeAdjustment.h"

#include "DeviceWorker.h"

#include <utility>

namespace
{
int g_nTimeLimit = 7000;

// How often a running command is asked whether it is done, in milliseconds.
constexpr int kQueryInterval = 10;

struct DoneQuery
{
    LyrErrorType error = LyrErrorSuccess;
    bool bDone = false;
};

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
            break;
        }
        commands.push_back(command);
    }
    return commands;
}
} // namespace

void PacketSizeAdjustment::setTimeLimit(int nMilliseconds)
{
    g_nTimeLimit = nMilliseconds;
}

int PacketSizeAdjustment::timeLimit()
{
    return g_nTimeLimit;
}

PacketSizeAdjustment::PacketSizeAdjustment(LyrApi::CameraPtr camera, DeviceWorker& worker, QObject* parent)
    : QObject(parent)
    , m_pCamera(std::move(camera))
    , m_Worker(worker)
{
    m_Poll.setSingleShot(true);
    m_Poll.setInterval(kQueryInterval);
    connect(&m_Poll, &QTimer::timeout, this, &PacketSizeAdjustment::askWhetherDone);
}

void PacketSizeAdjustment::start()
{
    m_Elapsed.start();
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
    if (m_nNext >= m_Commands.size())
    {
        emit finished(true, m_nResult);
        return;
    }
    const LyrApi::FeaturePtr command = m_Commands[m_nNext];
    m_Worker.post(
        this, [command] { return command->RunCommand(); },
        [this](LyrErrorType error) {
            if (error != LyrErrorSuccess)
            {
                ++m_nNext;
                runNext();
                return;
            }
            askWhetherDone();
        });
}

void PacketSizeAdjustment::askWhetherDone()
{
    const LyrApi::FeaturePtr command = m_Commands[m_nNext];
    m_Worker.post(
        this,
        [command] {
            DoneQuery query;
            query.error = command->IsCommandDone(query.bDone);
            return query;
        },
        [this](DoneQuery query) {
            if (query.error == LyrErrorSuccess && !query.bDone)
            {
                if (m_Elapsed.elapsed() >= g_nTimeLimit)
                {
                    emit finished(true, TIMEOUT_CODE);
                    return;
                }
                m_Poll.start();
                return;
            }
            m_nResult = query.error;
            ++m_nNext;
            runNext();
        });
}
