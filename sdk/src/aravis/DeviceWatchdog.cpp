#include "DeviceWatchdog.h"

#include "GvcpSender.h"

#include <utility>

namespace LyrApi {
namespace aravis {

namespace {

// Any register answers; the version register is there on every device.
constexpr uint32_t kVersionRegister = 0x0000;

} // namespace

DeviceWatchdog::DeviceWatchdog(uint32_t deviceAddress, std::function<void(Clock::time_point)> answered, std::function<void()> lost)
    : m_DeviceAddress(deviceAddress)
    , m_Answered(std::move(answered))
    , m_Lost(std::move(lost))
    , m_LastAnswer(std::chrono::steady_clock::now())
{
    m_Thread = std::thread([this] { Run(); });
}

DeviceWatchdog::~DeviceWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void DeviceWatchdog::Answered()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_LastAnswer = std::chrono::steady_clock::now();
    }
    m_Answered(Clock::now());
}

void DeviceWatchdog::Run()
{
    GvcpSender::Target target;
    target.destination = m_DeviceAddress;
    // Several probes fit into the silence: a lost datagram or two is no lost device.
    const GvcpSender sender(std::chrono::milliseconds(150), 2);
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            if (m_Wake.wait_for(lock, kPeriod, [this] { return m_Stop; }))
                return;
        }
        uint32_t version = 0;
        // Whatever the device answers (even "access denied") shows it is there.
        if (sender.ReadRegister(target, kVersionRegister, version) != LyrErrorTimeout)
        {
            Answered();
            continue;
        }
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (!m_Stop && std::chrono::steady_clock::now() - m_LastAnswer >= kSilence)
        {
            lock.unlock();
            m_Lost();
            return;
        }
    }
}

} // namespace aravis
} // namespace LyrApi
