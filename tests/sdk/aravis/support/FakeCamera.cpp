#include "FakeCamera.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

// The camera listens once its control port on 127.0.0.1 is taken.
bool ControlPortTaken()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(3956);
    const bool taken = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return taken;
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
