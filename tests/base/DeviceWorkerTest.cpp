/*
 * Checks a worker that runs posted jobs one at a time, off the calling thread, in the order they
 * were posted. When a job is posted with a receiver, its result goes to an answer callback on the
 * posting thread, and the result is dropped once that receiver is gone. pending() counts the
 * running job plus the queued ones. cancelPending() drops only queued jobs that were not posted
 * with postAlways(). A destroyed worker leaves its running and postAlways jobs to finish on their
 * own, and DeviceWorker::joinRetired() waits for them.
 */
#include "DeviceWorker.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

class DeviceWorkerTest : public QObject
{
    Q_OBJECT

private slots:
    void runsJobsInOrderAndAnswersOnTheGuiThread();
    void dropsResultsForADestroyedReceiver();
    void destructionDoesNotWaitForARunningJob();
    void cancelPendingKeepsTheRunningJob();
    void jobsPostedAlwaysOutliveTheWorker();
    void reportsBusyAndIdle();
};

void DeviceWorkerTest::runsJobsInOrderAndAnswersOnTheGuiThread()
{
    DeviceWorker worker;
    QObject receiver;
    std::vector<int> order;
    std::vector<int> answers;
    QThread* answerThread = nullptr;
    for (int i = 0; i < 50; ++i)
    {
        worker.post(
            &receiver, [&order, i] { order.push_back(i); return i * 2; },
            [&answers, &answerThread](int value) {
                answers.push_back(value);
                answerThread = QThread::currentThread();
            });
    }
    // QTRY_COMPARE keeps spinning this thread's event loop, and that is what lets the answers
    // queued from the worker arrive at all.
    QTRY_COMPARE(answers.size(), size_t(50));
    for (int i = 0; i < 50; ++i)
    {
        QCOMPARE(order[size_t(i)], i);
        QCOMPARE(answers[size_t(i)], i * 2);
    }
    // answerThread holds the thread of the last answer, so equality with the test thread shows
    // that answers do not run on the worker thread.
    QCOMPARE(answerThread, QThread::currentThread());
}

void DeviceWorkerTest::dropsResultsForADestroyedReceiver()
{
    DeviceWorker worker;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto receiver = std::make_unique<QObject>();
    bool answered = false;
    // The job blocks until released, so the receiver is deleted while its job is still running and
    // its result has nowhere to go.
    worker.post(receiver.get(), [released] { released.wait(); }, [&answered] { answered = true; });
    receiver.reset();
    release.set_value();
    QTRY_COMPARE(worker.pending(), 0);
    // pending() reaching 0 only says that the job ended; the short wait gives a queued answer the
    // chance to show up before it is ruled out.
    QTest::qWait(20);
    QVERIFY2(!answered, "a result reached a receiver that no longer exists");
}

void DeviceWorkerTest::destructionDoesNotWaitForARunningJob()
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    {
        DeviceWorker worker;
        worker.post([&, released] {
            started = true;
            released.wait();
            finished = true;
        });
        // Waiting for the start makes sure the worker is destroyed while the job runs, not while
        // it is still queued.
        QTRY_VERIFY(started.load());
    }
    // Reaching this line proves that the destructor returned while the job was still blocked.
    QVERIFY(!finished.load());
    release.set_value();
    // Without the join, finished would race the retired thread and the check below could fail at
    // random.
    DeviceWorker::joinRetired();
    QVERIFY(finished.load());
}

void DeviceWorkerTest::cancelPendingKeepsTheRunningJob()
{
    DeviceWorker worker;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ran{0};
    std::atomic<bool> started{false};
    worker.post([&, released] {
        started = true;
        released.wait();
        ++ran;
    });
    for (int i = 0; i < 5; ++i)
    {
        worker.post([&] { ++ran; });
    }
    QTRY_VERIFY(started.load());
    // Six is the blocked job plus the five queued behind it.
    QCOMPARE(worker.pending(), 6);
    worker.cancelPending();
    QCOMPARE(worker.pending(), 1);
    release.set_value();
    QTRY_COMPARE(worker.pending(), 0);
    // Only the blocked job incremented ran; the five cancelled jobs never ran.
    QCOMPARE(ran.load(), 1);
}

// A camera's close is posted like that, behind an open that still runs when its window goes.
void DeviceWorkerTest::jobsPostedAlwaysOutliveTheWorker()
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false};
    std::vector<int> order;
    {
        DeviceWorker worker;
        worker.post([&, released] {
            started = true;
            released.wait();
            order.push_back(1);
        });
        worker.post([&] { order.push_back(2); });
        worker.postAlways([&] { order.push_back(3); });
        worker.post([&] { order.push_back(4); });
        QTRY_VERIFY(started.load());
        worker.cancelPending();
        // Two jobs remain, the running job 1 and the postAlways job 3, while jobs 2 and 4 are
        // dropped.
        QCOMPARE(worker.pending(), 2);
    }
    release.set_value();
    DeviceWorker::joinRetired();
    // Job 3 still runs after job 1 on the retired thread, even though the worker itself is gone.
    QCOMPARE(order, (std::vector<int>{1, 3}));

    // An idle worker with such a job left still runs it.
    std::atomic<bool> ran{false};
    {
        DeviceWorker worker;
        worker.postAlways([&] { ran = true; });
    }
    DeviceWorker::joinRetired();
    QVERIFY(ran.load());
}

void DeviceWorkerTest::reportsBusyAndIdle()
{
    DeviceWorker worker;
    QObject receiver;
    // Emitted on the worker thread, recorded queued on this one.
    std::vector<bool> busy;
    connect(&worker, &DeviceWorker::busyChanged, &receiver, [&busy](bool state) { busy.push_back(state); });
    bool answered = false;
    worker.post(&receiver, [] { QThread::msleep(5); }, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    // The busy flags arrive queued and may lag behind the answer, so they are waited for
    // separately; a single job yields exactly true and then false.
    QTRY_COMPARE(busy.size(), size_t(2));
    QCOMPARE(busy[0], true);
    QCOMPARE(busy[1], false);
}

// The worker needs a running event loop for its queued answers but no GUI, so a core application
// is enough.
QTEST_GUILESS_MAIN(DeviceWorkerTest)
#include "DeviceWorkerTest.moc"
