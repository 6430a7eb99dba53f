/*
 * Tests FeatureObserver, which turns SDK feature-change callbacks into queued Qt signals. A change
 * arrives as setChangedFeature with module name, feature name, value and a flag. Changes of
 * switched-on event features become lines gathered into a shared EventBatch and emitted through
 * setEventMessage. Each test gets a freshly opened simulated camera, a new batch and a camera
 * observer from init; cleanup closes the camera before destroying the observer. The tests call the
 * observer's SDK-side interface directly to imitate notifications, then pump the event loop or
 * wait with QTRY_* for the queued signals.
 */
#include "EventBatch.h"
#include "FeatureObserver.h"
#include "TreeFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <future>
#include <memory>

namespace
{
// Looks up a feature by name and gives null instead of an error code when the camera has no such
// feature, so callers can QVERIFY the result.
LyrApi::FeaturePtr feature(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr found;
    return camera->GetFeatureByName(sName, found) == LyrErrorSuccess ? found : nullptr;
}

// Records the thread its destructor runs on.
class RecordingObserver : public FeatureObserver
{
public:
    // Uses the fixture's "Camera" module name but a batch of its own, so its event lines never
    // count toward the test's m_pBatch. Only a reference to destroyedOn is kept, so that variable
    // must outlive the observer.
    RecordingObserver(const LyrApi::CameraPtr& camera, QThread*& destroyedOn)
        : FeatureObserver(camera, "Camera", std::make_shared<EventBatch>())
        , m_DestroyedOn(destroyedOn)
    {
    }
    // Runs on whichever thread deletes the object; the test compares the recorded thread with its
    // own.
    ~RecordingObserver() override { m_DestroyedOn = QThread::currentThread(); }

private:
    QThread*& m_DestroyedOn;
};

// Another observer of the same feature that holds the SDK's notification thread inside its call
// until released.
class BlockingObserver : public LyrApi::IFeatureObserver
{
public:
    // Only the first call blocks. exchange sets m_bEntered atomically, so a later notification
    // passes straight through and m_Entered is never set twice, which std::promise would reject
    // with an exception.
    void FeatureChanged(const LyrApi::FeaturePtr&) override
    {
        if (!m_bEntered.exchange(true))
        {
            m_Entered.set_value();
            // Parks the SDK thread until release(). Only the first call reaches this line, so
            // m_Release's single future is taken once.
            m_Release.get_future().wait();
        }
    }

    // Callable once per object, since a std::promise hands out only one future.
    std::future<void> entered() { return m_Entered.get_future(); }
    void release() { m_Release.set_value(); }

private:
    std::atomic<bool> m_bEntered{false};
    std::promise<void> m_Entered;
    std::promise<void> m_Release;
};
} // namespace

class FeatureObserverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void changesBecomeQueuedSignalsWithName();
    void eventLinesComeInBatches();
    void batchCountIsSharedByModules();
    void eventLinesLackMissingParts();
    void releasedWhileAnotherIsCalledDiesOnTheGuiThread();

private:
    LyrApi::CameraPtr m_pCamera;
    std::shared_ptr<EventBatch> m_pBatch;
    std::unique_ptr<FeatureObserver> m_pObserver;
};

void FeatureObserverTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void FeatureObserverTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void FeatureObserverTest::init()
{
    m_pCamera = TreeFixture::openCamera("Lyra G-507B");
    QVERIFY(m_pCamera);
    m_pBatch = std::make_shared<EventBatch>();
    m_pObserver = std::make_unique<FeatureObserver>(m_pCamera, "Camera", m_pBatch);
}

void FeatureObserverTest::cleanup()
{
    if (m_pCamera)
    {
        // Drops every registration.
        m_pCamera->Close();
    }
    // Reset only after Close, so no registration still points at the observer when it is
    // destroyed.
    m_pObserver.reset();
    m_pCamera.reset();
}

void FeatureObserverTest::changesBecomeQueuedSignalsWithName()
{
    // The signal is queued, so the spy fills only once the event loop runs; that is why
    // QTRY_VERIFY follows the write.
    QSignalSpy changes(m_pObserver.get(), &FeatureObserver::setChangedFeature);
    const LyrApi::FeaturePtr width = feature(m_pCamera, "Width");
    QCOMPARE(width->RegisterObserver(m_pObserver->sdkObserver()), LyrErrorSuccess);

    QCOMPARE(width->SetValue(int64_t(1024)), LyrErrorSuccess);
    QTRY_VERIFY(!changes.isEmpty());
    const QList<QVariant> last = changes.last();
    // The arguments are module, feature, value as text, and then a flag that is true here.
    QCOMPARE(last.at(0).toString(), QString("Camera"));
    QCOMPARE(last.at(1).toString(), QString("Width"));
    QCOMPARE(last.at(2).toString(), QString("1024"));
    QCOMPARE(last.at(3).toBool(), true);
}

void FeatureObserverTest::eventLinesComeInBatches()
{
    QSignalSpy batches(m_pObserver.get(), &FeatureObserver::setEventMessage);
    const LyrApi::FeaturePtr event = feature(m_pCamera, "EventExposureEnd");
    QVERIFY(event);
    const LyrApi::IFeatureObserverPtr sdkObserver = m_pObserver->sdkObserver();

    // Not switched on: a change of the event feature is no event line.
    sdkObserver->FeatureChanged(event);
    QVERIFY(!m_pObserver->isEventRunning());

    m_pObserver->enableEventFeature("EventExposureEnd", true);
    // MAX_EVENTS - 1 lines leave the batch one short of full. Nothing is sent yet, though the
    // batch already reports running.
    for (int i = 0; i < EventBatch::MAX_EVENTS - 1; ++i)
    {
        sdkObserver->FeatureChanged(event);
    }
    QCoreApplication::processEvents();
    QVERIFY(batches.isEmpty());
    QVERIFY(m_pObserver->isEventRunning());
    // This line fills the batch. The observer whose line closes it emits all MAX_EVENTS lines in
    // one setEventMessage.
    sdkObserver->FeatureChanged(event);
    QTRY_COMPARE(batches.size(), 1);
    const QStringList lines = batches.takeFirst().at(0).toStringList();
    QCOMPARE(lines.size(), EventBatch::MAX_EVENTS);
    // The simulation has a counter and a timestamp for the event, no message or its length.
    QVERIFY2(QRegExp("EventExposureEnd\\(40004\\)     \tCounter: \\d+\tTimestamp: \\d+").exactMatch(lines.first()),
             qPrintable(lines.first()));

    // A fourteenth waits for the flush timer, which sends even an empty batch when it fires.
    sdkObserver->FeatureChanged(event);
    QCoreApplication::processEvents();
    QVERIFY(batches.isEmpty());
    // Only the timer flushes a partial batch. It sends the single pending line and leaves the
    // batch no longer running.
    m_pObserver->startObserverTimer();
    QTRY_COMPARE(batches.size(), 1);
    QCOMPARE(batches.takeFirst().at(0).toStringList().size(), 1);
    QVERIFY(!m_pObserver->isEventRunning());
    // checkSendEvent emits synchronously: the spy is read at once without waiting, and with
    // nothing pending it yields an empty list.
    m_pObserver->checkSendEvent();
    QCOMPARE(batches.takeFirst().at(0).toStringList(), QStringList());

    // Switching the event off also removes it from the observer's event features.
    m_pObserver->enableEventFeature("EventExposureEnd", false);
    QVERIFY(!m_pObserver->isEventFeature("EventExposureEnd"));
}

void FeatureObserverTest::batchCountIsSharedByModules()
{
    // Lines of any module count towards one batch; the module whose line closes it sends its own.
    LyrApi::StreamPtrVector streams;
    QCOMPARE(m_pCamera->GetStreams(streams), LyrErrorSuccess);
    // The stream observer shares m_pBatch with the camera observer. Both switch the same event on,
    // so lines from either count toward one batch.
    FeatureObserver stream(streams.at(0), "Stream 0", m_pBatch);
    QSignalSpy cameraBatches(m_pObserver.get(), &FeatureObserver::setEventMessage);
    QSignalSpy streamBatches(&stream, &FeatureObserver::setEventMessage);
    const LyrApi::FeaturePtr event = feature(m_pCamera, "EventExposureEnd");
    m_pObserver->enableEventFeature("EventExposureEnd", true);
    stream.enableEventFeature("EventExposureEnd", true);

    // MAX_EVENTS - 3 camera lines plus 3 stream lines fill the batch. The stream's third line
    // closes it, so only the stream emits, and it sends just its own 3 lines.
    for (int i = 0; i < EventBatch::MAX_EVENTS - 3; ++i)
    {
        m_pObserver->sdkObserver()->FeatureChanged(event);
    }
    for (int i = 0; i < 3; ++i)
    {
        stream.sdkObserver()->FeatureChanged(event);
    }
    QTRY_COMPARE(streamBatches.size(), 1);
    QCOMPARE(streamBatches.first().at(0).toStringList().size(), 3);
    QVERIFY(cameraBatches.isEmpty());
}

void FeatureObserverTest::eventLinesLackMissingParts()
{
    // A container whose event has no data features: the line ends after the identifier.
    LyrApi::LocalDevicePtr localDevice;
    QCOMPARE(m_pCamera->GetLocalDevice(localDevice), LyrErrorSuccess);
    // Observes the local device with the shared batch; checkSendEvent below flushes its single
    // line at once.
    FeatureObserver observer(localDevice, "Local Device", m_pBatch);
    QSignalSpy batches(&observer, &FeatureObserver::setEventMessage);
    observer.enableEventFeature("EventExposureEnd", true);
    observer.sdkObserver()->FeatureChanged(feature(m_pCamera, "EventExposureEnd"));
    observer.checkSendEvent();
    QCOMPARE(batches.size(), 1);
    QCOMPARE(batches.first().at(0).toStringList(), QStringList{"EventExposureEnd(40004)     "});
}

void FeatureObserverTest::releasedWhileAnotherIsCalledDiesOnTheGuiThread()
{
    const LyrApi::FeaturePtr width = feature(m_pCamera, "Width");
    QThread* destroyedOn = nullptr;
    // Created with new because the test deletes it at a chosen moment, while the SDK thread is
    // still inside a notification.
    auto* observer = new RecordingObserver(m_pCamera, destroyedOn);
    QSignalSpy changes(observer, &FeatureObserver::setChangedFeature);
    const auto blocking = std::make_shared<BlockingObserver>();
    std::future<void> entered = blocking->entered();
    QCOMPARE(width->RegisterObserver(observer->sdkObserver()), LyrErrorSuccess);
    QCOMPARE(width->RegisterObserver(blocking), LyrErrorSuccess);

    // The notification thread has told our observer and now hangs in the other one, holding its
    // copy of the observer list.
    QCOMPARE(width->SetValue(int64_t(1280)), LyrErrorSuccess);
    // Waits at most five seconds for the SDK thread to enter BlockingObserver, so the test fails
    // instead of hanging if it never does.
    QCOMPARE(entered.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // The case under test: unregistering while the SDK thread still holds its copy of the list,
    // then deleting at once.
    QCOMPARE(width->UnregisterObserver(observer->sdkObserver()), LyrErrorSuccess);
    delete observer;
    // The destructor ran on this test's own thread.
    QCOMPARE(destroyedOn, QThread::currentThread());
    // What it posted before finds it gone.
    QCoreApplication::processEvents();
    QVERIFY(changes.isEmpty());

    // Lets the parked SDK thread finish the notification before the blocking observer is
    // unregistered.
    blocking->release();
    QCOMPARE(width->UnregisterObserver(blocking), LyrErrorSuccess);
}

QTEST_MAIN(FeatureObserverTest)
#include "FeatureObserverTest.moc"
