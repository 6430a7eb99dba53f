#include "FakeCamera.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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
    // Only a bind refused with EADDRINUSE counts as taken. Any other failure, or a successful
    // bind, counts as free, and the close below releases a bind that succeeded.
    const bool taken = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return taken;
}

} // namespace

FakeCamera::~FakeCamera()
{
    Kill();
}

bool FakeCamera::Start(int lossPerThousand)
{
    std::vector<std::string> arguments{kProgram, "-i", "127.0.0.1"};
    if (lossPerThousand > 0)
    {
        arguments.push_back("-r");
        arguments.push_back(std::to_string(lossPerThousand));
    }
    // argv points into the strings of arguments, so arguments must stay alive until execvp copies
    // them into the new program.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    m_Pid = ::fork();
    if (m_Pid < 0)
        return false;
    if (m_Pid == 0)
    {
        // The camera dies with the test, even with a test that crashes, and keeps its chatter to
        // itself (an output pipe it held open would keep the test runner waiting).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Nothing is opened after fork except /dev/null, so dup2 replaces standard output and
        // error. If exec fails, _exit(127) ends the child without running the copied parent's
        // atexit handlers.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(kProgram, argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ControlPortTaken())
    {
        int status = 0;
        // The child exited before it ever listened. waitpid reaps it here, and m_Pid is reset so
        // that Kill and IsRunning see no process.
        if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            m_Pid = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            // On timeout the still-running child is killed and reaped, so a failed Start leaves no
            // process behind.
            Kill();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void FakeCamera::Kill()
{
    // Returns when Start was never called, failed, or Kill has already run.
    if (m_Pid <= 0)
        return;
    ::kill(m_Pid, SIGKILL);
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    m_Pid = -1;
}
