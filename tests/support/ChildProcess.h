#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A program the test starts and ends by its process ID. It dies with the test, even with a test
// that crashes, and its output goes nowhere (an output pipe it held open would keep the test
// runner waiting).
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // arguments[0] is looked up on PATH.
    bool Start(std::vector<std::string> arguments);
    // True once the program ended by itself.
    bool Exited();
    // Asks the program to end (SIGTERM) and waits for it.
    void Stop();
    void Kill();
    // Stops (SIGSTOP) or continues (SIGCONT) the program without ending it.
    void Pause();
    void Continue();

private:
    void End(int signal);

    pid_t m_Pid = -1;
};
