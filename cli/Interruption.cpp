#include "Interruption.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace Interruption
{
namespace
{
std::atomic<bool> g_bRequested{false};

void onSignal(int nSignal)
{
    if (g_bRequested.exchange(true))
    {
        // The user insists: the lock file goes with the process, so nothing stays locked.
        ::_exit(128 + nSignal);
    }
}
} // namespace

void install()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool requested()
{
    return g_bRequested.load();
}
} // namespace Interruption
