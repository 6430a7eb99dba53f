#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Polls like QTRY_VERIFY, for what a peer process or another thread changes without telling.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
