/*
 * Start forks and runs the program, keeping its process ID. Exited collects an ended child without
 * blocking, and End signals, resumes and waits. An m_Pid of -1 means there is no child. Each
 * ending path sets it back, so later calls and the destructor's Kill do nothing.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Start(std::vector<std::string> arguments)
{
    // argv points into the by-value arguments, which stay alive in the child until execvp replaces
    // it.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    m_Pid = ::fork();
    if (m_Pid < 0)
        return false;
    if (m_Pid == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return true;
}

bool ChildProcess::Exited()
{
    int status = 0;
    // waitpid with WNOHANG returns the ID only once the child has ended, and that also reaps it.
    // Clearing m_Pid keeps End from signalling an ID the system may give to another process.
    if (m_Pid > 0 && ::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        m_Pid = -1;
    return m_Pid <= 0;
}

void ChildProcess::Stop()
{
    End(SIGTERM);
}

void ChildProcess::Kill()
{
    End(SIGKILL);
}

void ChildProcess::Pause()
{
    if (m_Pid > 0)
        ::kill(m_Pid, SIGSTOP);
}

void ChildProcess::Continue()
{
    if (m_Pid > 0)
        ::kill(m_Pid, SIGCONT);
}

void ChildProcess::End(int signal)
{
    if (m_Pid <= 0)
        return;
    ::kill(m_Pid, signal);
    // A stopped program ends only once it runs again.
    ::kill(m_Pid, SIGCONT);
    // The blocking waitpid reaps the child, so no zombie remains.
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    m_Pid = -1;
}
