/*
 * Tests ConsumerQueue<int>, starting with the check that a size limit keeps the newest items and
 * drops the oldest. StopProcessing must empty the queue, make WaitData fail and have Enqueue
 * ignored until StartProcessing. Enqueue or a stop must also release consumers blocked in WaitData
 * on other threads. Each Waiter thread makes one WaitData call and counts its return in a shared
 * atomic, and it reports its run and its join to ThreadJoin.
 */
#include "ConsumerQueue.h"
#include "ThreadJoin.h"

#include <QtTest>

#include <atomic>
#include <memory>

class ConsumerQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsNewestItems_data();
    void keepsNewestItems();
    void stopEmptiesAndRejectsUntilStarted();
    void enqueueWakesWaiter();
    void stopReleasesEveryWaiter();
};

namespace
{
QList<int> drain(ConsumerQueue<int>& queue)
{
    QList<int> items;
    int item = 0;
    // WaitData blocks on an empty running queue, so IsEmpty is checked first and drain never waits
    // on a drained queue. It also stops if WaitData reports false.
    while (!queue.IsEmpty() && queue.WaitData(item))
    {
        items.append(item);
    }
    return items;
}

// A consumer blocked in WaitData on its own thread; "finished" counts consumers that returned.
class Waiter : public QThread
{
public:
    Waiter(ConsumerQueue<int>& queue, std::atomic<int>& finished)
        : m_Queue(queue)
        , m_Finished(finished)
    {
    }
    bool join()
    {
        // Waits at most ten seconds, so a waiter that was never released fails the test instead of
        // hanging it.
        const bool bFinished = wait(10000);
        ThreadJoin::joined(this);
        return bFinished;
    }
    bool result() const { return m_Result; }

protected:
    void run() override
    {
        const ThreadJoin::WorkDone done(this);
        int item = 0;
        // m_Result starts true, so result() is false only when WaitData itself returned false.
        m_Result = m_Queue.WaitData(item);
        ++m_Finished;
    }

private:
    ConsumerQueue<int>& m_Queue;
    std::atomic<int>& m_Finished;
    bool m_Result = true;
};
} // namespace

void ConsumerQueueTest::keepsNewestItems_data()
{
    QTest::addColumn<unsigned long long>("maximumSize");
    QTest::addColumn<int>("enqueued");
    QTest::addColumn<QList<int> >("expected");

    // A limit of 0 keeps everything. With limit 3 and seven items, items 1 to 4 are dropped and 5,
    // 6, 7 remain.
    QTest::newRow("unbounded") << 0ull << 5 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("one slot keeps the newest") << 1ull << 3 << QList<int>{3};
    QTest::newRow("images: a third drops the oldest") << 2ull << 3 << QList<int>{2, 3};
    QTest::newRow("jobs: below the limit nothing drops") << 3ull << 3 << QList<int>{1, 2, 3};
    QTest::newRow("jobs: burst keeps the last three") << 3ull << 7 << QList<int>{5, 6, 7};
}

void ConsumerQueueTest::keepsNewestItems()
{
    QFETCH(unsigned long long, maximumSize);
    QFETCH(int, enqueued);
    QFETCH(QList<int>, expected);

    ConsumerQueue<int> queue(maximumSize);
    for (int i = 1; i <= enqueued; ++i)
    {
        queue.Enqueue(i);
    }
    QCOMPARE(drain(queue), expected);
}

void ConsumerQueueTest::stopEmptiesAndRejectsUntilStarted()
{
    ConsumerQueue<int> queue(0);
    queue.Enqueue(1);
    queue.Enqueue(2);

    // The stop discards both queued items.
    queue.StopProcessing();
    QVERIFY(queue.IsEmpty());
    int item = -1;
    QVERIFY(!queue.WaitData(item));
    // An item enqueued while stopped is dropped, not kept for after the restart.
    queue.Enqueue(3);
    QVERIFY(queue.IsEmpty());

    queue.StartProcessing();
    queue.Enqueue(4);
    QVERIFY(queue.WaitData(item));
    QCOMPARE(item, 4);
}

void ConsumerQueueTest::enqueueWakesWaiter()
{
    ConsumerQueue<int> queue(1);
    std::atomic<int> finished{0};
    Waiter waiter(queue, finished);
    waiter.start();

    // The waiter may still be starting when 7 arrives. Either way its WaitData returns the item,
    // and the queue ends empty.
    queue.Enqueue(7);
    QVERIFY(waiter.join());
    QVERIFY(waiter.result());
    QVERIFY(queue.IsEmpty());
}

// Consumers sharing a queue each stop it and then wait for their own end: one stop must release
// them all, or a consumer could wait for the stop of a sibling that is waiting for it.
void ConsumerQueueTest::stopReleasesEveryWaiter()
{
    ConsumerQueue<int> queue(0);
    std::atomic<int> finished{0};
    std::vector<std::unique_ptr<Waiter> > waiters;
    for (int i = 0; i < 3; ++i)
    {
        waiters.push_back(std::make_unique<Waiter>(queue, finished));
        waiters.back()->start();
    }
    // Every consumer is blocked before the stop, or an early stop would pass for a wake.
    QTest::qWait(100);
    // No waiter has returned after 100 ms on an empty queue, which also shows WaitData blocks.
    QCOMPARE(finished.load(), 0);

    queue.StopProcessing();
    // QTRY_COMPARE keeps polling until all three waiters have returned or it times out.
    QTRY_COMPARE(finished.load(), 3);
    for (const std::unique_ptr<Waiter>& waiter : waiters)
    {
        QVERIFY(waiter->join());
        // A release caused by the stop makes WaitData return false.
        QVERIFY(!waiter->result());
    }
}

QTEST_GUILESS_MAIN(ConsumerQueueTest)
#include "ConsumerQueueTest.moc"
