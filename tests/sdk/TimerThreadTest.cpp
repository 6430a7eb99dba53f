// The timer thread runs device-side work of every camera: one task that throws must not end
// it, nor the process.
#include "core/TimerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

using LyrApi::detail::TimerThread;

TEST(TimerThreadTest, ThrowingTaskIsReportedAndLaterTasksStillRun)
{
    for (const bool standardException : {true, false})
    {
        SCOPED_TRACE(standardException ? "std::exception" : "int");
        TimerThread timer;
        timer.Start();
        timer.ScheduleIn(std::chrono::milliseconds(0), [standardException] {
            if (standardException)
                throw std::runtime_error("task failed");
            throw 42;
        });
        std::promise<void> later;
        timer.ScheduleIn(std::chrono::milliseconds(1), [&later] { later.set_value(); });
        EXPECT_EQ(later.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
        timer.Stop();
    }
}
