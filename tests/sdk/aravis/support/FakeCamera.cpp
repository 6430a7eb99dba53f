#include "FakeCamera.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The camera listens once a socket of this network namespace is bound to 127.0.0.1:3956. The
// kernel's socket table tells without touching the port: a probe that binds it itself could
// take it at the moment the camera binds, and the camera would give up.
bool ControlPortTaken()
{
    std::ifstream table("/proc/self/net/udp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot;
        std::string local;
        if (fields >> slot >> local && local == "0100007F:0F74")
            return true;
    }
    return false;
}

} // namespace

bool FakeCamera::Start(int lossPerThousand)
{
    std::vector<std::string> arguments{kProgram, "-i", "127.0.0.1"};
    if (lossPerThousand > 0)
    {
        arguments.push_back("-r");
        arguments.push_back(std::to_string(lossPerThousand));
    }
    if (!m_Process.Start(arguments))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ControlPortTaken())
    {
        if (m_Process.Exited() || std::chrono::steady_clock::now() > deadline)
        {
            m_Process.Kill();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
