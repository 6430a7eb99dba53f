#include "ConsumerQueue.h"
#include "CopyThread.h"

#include <LyrApi/LyrApi.h>

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// The copy threads of one camera share its frame queue; each must end cleanly when it is
// destroyed, whether it is copying or waiting, and whatever its sibling does.
class CopyThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void destroyedThreadsAreJoined_data();
    void destroyedThreadsAreJoined();

private:
    LyrApi::CameraPtr m_Camera;
};

void CopyThreadTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    LyrApi::CameraPtrVector cameras;
    QCOMPARE(LyrApi::LyrSystem::GetInstance().GetCameras(cameras), LyrErrorSuccess);
    QVERIFY(!cameras.empty());
    // Never opened: handing a frame back fails, which the copy thread only notes.
    m_Camera = cameras.front();
}

void CopyThreadTest::cleanupTestCase()
{
    m_Camera.reset();
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void CopyThreadTest::destroyedThreadsAreJoined_data()
{
    QTest::addColumn<int>("threadCount");
    QTest::addColumn<bool>("framesFlow");

    QTest::newRow("one thread waiting for frames") << 1 << false;
    QTest::newRow("one thread while frames flow") << 1 << true;
    QTest::newRow("two threads waiting on one queue") << 2 << false;
    QTest::newRow("two threads while frames flow") << 2 << true;
}

void CopyThreadTest::destroyedThreadsAreJoined()
{
    QFETCH(int, threadCount);
    QFETCH(bool, framesFlow);

    ConsumerQueue<LyrApi::FramePtr> queue(0);
    std::atomic<int> copied{0};
    std::vector<std::unique_ptr<CopyThread> > threads;
    for (int i = 0; i < threadCount; ++i)
    {
        threads.push_back(std::make_unique<CopyThread>(queue, m_Camera));
        connect(threads.back().get(), &CopyThread::setFrame, this,
                [&copied](const LyrApi::FramePtr&) {
                    ++copied;
                    return true;
                },
                Qt::DirectConnection);
        threads.back()->StartProcessing();
    }

    std::atomic<bool> producing{framesFlow};
    std::thread producer([&queue, &producing] {
        const auto frame = std::make_shared<LyrApi::Frame>(64);
        while (producing)
        {
            queue.Enqueue(frame);
            std::this_thread::yield();
        }
    });
    if (framesFlow)
    {
        QTRY_VERIFY(copied > 100);
    }
    else
    {
        QTest::qWait(50);
    }

    // Destroyed while running: a thread left running would abort the process here, one still
    // copying after its end would show as a use after free.
    threads.clear();
    const int nCopiedAtEnd = copied;
    producing = false;
    producer.join();
    QCOMPARE(copied.load(), nCopiedAtEnd);
}

QTEST_GUILESS_MAIN(CopyThreadTest)
#include "CopyThreadTest.moc"
