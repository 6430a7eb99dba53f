/*
 * Polls a running command until it reports done, fails or runs out of time. start() arms the limit
 * timer and asks at once. Each answer returns from the device worker to the GUI thread and either
 * finishes the wait or re-arms the single-shot question timer, so questions never overlap.
 * finish() checks and sets m_bFinished and stops both timers, so finished() fires once even when
 * an answer arrives after the limit.
 */
#include "CommandCompletion.h"

#include "DeviceWorker.h"

#include <QTimer>

#include <utility>

namespace
{
// How often the command is asked whether it is done, in milliseconds.
constexpr int kQueryInterval = 10;

// Process-wide and shared by every packet size wait; it is read when a wait is created.
int g_nPacketSizeTimeLimit = 7000;

struct Answer
{
    LyrErrorType result = LyrErrorSuccess;
    bool bDone = false;
};
} // namespace

CommandCompletion::CommandCompletion(DeviceWorker& worker, LyrApi::FeaturePtr command, int nTimeLimit,
                                     QObject* parent)
    : QObject(parent)
    , m_Worker(worker)
    , m_Command(std::move(command))
    , m_NextQuestion(new QTimer(this))
    , m_Limit(new QTimer(this))
{
    m_NextQuestion->setSingleShot(true);
    m_NextQuestion->setInterval(kQueryInterval);
    connect(m_NextQuestion, &QTimer::timeout, this, &CommandCompletion::ask);
    m_Limit->setSingleShot(true);
    m_Limit->setInterval(nTimeLimit);
    // This fires even while a question is still pending on the worker.
    connect(m_Limit, &QTimer::timeout, this, [this] { finish(TIMEOUT_CODE); });
}

void CommandCompletion::setPacketSizeTimeLimit(int nMilliseconds)
{
    g_nPacketSizeTimeLimit = nMilliseconds;
}

int CommandCompletion::packetSizeTimeLimit()
{
    return g_nPacketSizeTimeLimit;
}

void CommandCompletion::start()
{
    m_Limit->start();
    ask();
}

void CommandCompletion::ask()
{
    m_Worker.post(
        this,
        [command = m_Command] {
            Answer answer;
            answer.result = command->IsCommandDone(answer.bDone);
            return answer;
        },
        [this](const Answer& answer) {
            if (answer.result != LyrErrorSuccess)
            {
                finish(answer.result);
            }
            else if (answer.bDone)
            {
                finish(LyrErrorSuccess);
            }
            else if (!m_bFinished)
            {
                // Re-armed only after an answer, so the 10 ms run from the last answer. Once the
                // wait is finished, a late "not done" answer asks nothing more.
                m_NextQuestion->start();
            }
        });
}

void CommandCompletion::finish(int nResult)
{
    if (m_bFinished)
    {
        return;
    }
    m_bFinished = true;
    m_NextQuestion->stop();
    m_Limit->stop();
    emit finished(nResult);
}
