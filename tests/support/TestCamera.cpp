/*
 * Start builds the command line for the Python camera script with its own unix socket path, polls
 * Connect until the script listens there, then checks the link with "ping". Command writes one
 * line and reads one line back. Do and Value interpret those answers. Stop closes the socket,
 * kills the process and removes the socket file. Start and the destructor both call Stop, so each
 * start begins with no earlier camera left.
 */
#include "TestCamera.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

namespace {

std::string UniqueSocketPath()
{
    // Short and in /tmp: a unix socket path has at most 107 characters.
    static std::atomic<int> counter{0};
    // The process ID keeps concurrent test programs apart and the counter keeps cameras within one
    // program apart, e.g. "/tmp/lyr-gvcam-1234-0.sock", then "-1.sock".
    return "/tmp/lyr-gvcam-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".sock";
}

} // namespace

TestCamera::~TestCamera()
{
    Stop();
}

std::string TestCamera::DescriptionPath(const std::string& name)
{
    // An absolute path passes unchanged; a bare name such as "TestCamBig11.xml" is joined to the
    // LYR_GV_TEST_DESCRIPTIONS directory.
    if (!name.empty() && name[0] == '/')
        return name;
    return std::string(LYR_GV_TEST_DESCRIPTIONS) + "/" + name;
}

bool TestCamera::Start(const Options& options)
{
    // A second Start would otherwise leave the earlier process and socket behind.
    Stop();
    m_SocketPath = UniqueSocketPath();
    std::vector<std::string> arguments{"/usr/bin/python3", LYR_GV_TEST_CAMERA, "--description", DescriptionPath(options.description),
                                       "--control", m_SocketPath,       "--serial",      options.serial,
                                       "--mac",     options.mac};
    if (options.zip)
        arguments.push_back("--zip");
    for (const std::string& poke : options.pokes)
    {
        arguments.push_back("--poke");
        arguments.push_back(poke);
    }
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    if (!m_Process.Start(arguments))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // connect fails until the script has created the socket and listens on it. A child that exits,
    // or the 10 s deadline, ends the wait.
    while (!Connect())
    {
        if (m_Process.Exited() || std::chrono::steady_clock::now() > deadline)
        {
            Stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The result of Start is the ping answer, so a camera that connects but answers "error" counts
    // as not started.
    m_Id = "LyrTest-TestCam-" + options.serial;
    return Do("ping");
}

bool TestCamera::Connect()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most size-1 bytes leaves the zeroed last byte as the terminator.
    std::strncpy(address.sun_path, m_SocketPath.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(fd);
        return false;
    }
    // The 5 s limits apply to every send and recv, so a paused camera yields an "error" answer
    // rather than a test that hangs.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    m_Socket = fd;
    return true;
}

void TestCamera::Stop()
{
    if (m_Socket >= 0)
        ::close(m_Socket);
    m_Socket = -1;
    m_Process.Kill();
    if (!m_SocketPath.empty())
        ::unlink(m_SocketPath.c_str());
}

std::string TestCamera::Command(const std::string& line)
{
    if (m_Socket < 0)
        return "error the camera is not running";
    const std::string request = line + "\n";
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE ending the test; a
    // partial send also counts as failure.
    if (::send(m_Socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return "error the camera did not take the command";
    std::string answer;
    char c = 0;
    // Reading one byte at a time consumes nothing past the newline. recv returns 0 on a closed
    // socket and -1 on timeout, and both end the loop.
    while (::recv(m_Socket, &c, 1, 0) == 1)
    {
        if (c == '\n')
            return answer;
        answer += c;
    }
    return "error the camera did not answer";
}

bool TestCamera::Do(const std::string& line)
{
    // rfind at position 0 is a prefix test on the answer.
    return Command(line).rfind("ok", 0) == 0;
}

std::string TestCamera::Value(const std::string& answer, const std::string& key)
{
    std::istringstream words(answer);
    std::string word;
    while (words >> word)
        if (word.rfind(key + "=", 0) == 0)
            return word.substr(key.size() + 1);
    return {};
}
