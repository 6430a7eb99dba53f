#include "FeatureObserver.h"
#include "TreeFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
LyrApi::FeaturePtr feature(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr found;
    return camera->GetFeatureByName(sName, found) == LyrErrorSuccess ? found : nullptr;
}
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
    void eventLinesLackMissingParts();
    void forgettingEndsNotifications();

private:
    LyrApi::CameraPtr m_pCamera;
    std::shared_ptr<FeatureObserver> m_pObserver;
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
    m_pObserver = std::make_shared<FeatureObserver>(m_pCamera, "Camera");
}

void FeatureObserverTest::cleanup()
{
    if (m_pObserver)
    {
        m_pObserver->forgetAll();
    }
    m_pObserver.reset();
    if (m_pCamera)
    {
        m_pCamera->Close();
    }
    m_pCamera.reset();
}

void FeatureObserverTest::changesBecomeQueuedSignalsWithName()
{
    QSignalSpy changes(m_pObserver.get(), &FeatureObserver::setChangedFeature);
    const LyrApi::FeaturePtr width = feature(m_pCamera, "Width");
    QCOMPARE(m_pObserver->observe(width), LyrErrorSuccess);
    QCOMPARE(m_pObserver->observe(width), LyrErrorAlready);

    QCOMPARE(width->SetValue(int64_t(1024)), LyrErrorSuccess);
    QTRY_VERIFY(!changes.isEmpty());
    const QList<QVariant> last = changes.last();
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

    // Not switched on: a change of the event feature is no event line.
    m_pObserver->FeatureChanged(event);
    QVERIFY(!m_pObserver->isEventRunning());

    m_pObserver->enableEventFeature("EventExposureEnd", true);
    for (int i = 0; i < FeatureObserver::MAX_EVENTS - 1; ++i)
    {
        m_pObserver->FeatureChanged(event);
    }
    QVERIFY(batches.isEmpty());
    QVERIFY(m_pObserver->isEventRunning());
    m_pObserver->FeatureChanged(event);
    QCOMPARE(batches.size(), 1);
    const QStringList lines = batches.takeFirst().at(0).toStringList();
    QCOMPARE(lines.size(), FeatureObserver::MAX_EVENTS);
    // The simulation has a counter and a timestamp for the event, no message or its length.
    QVERIFY2(QRegExp("EventExposureEnd\\(40004\\)     \tCounter: \\d+\tTimestamp: \\d+").exactMatch(lines.first()),
             qPrintable(lines.first()));

    // A fourteenth waits for the flush timer, which sends even an empty batch when it fires.
    m_pObserver->FeatureChanged(event);
    QVERIFY(batches.isEmpty());
    m_pObserver->startObserverTimer();
    QTRY_COMPARE(batches.size(), 1);
    QCOMPARE(batches.takeFirst().at(0).toStringList().size(), 1);
    QVERIFY(!m_pObserver->isEventRunning());
    m_pObserver->checkSendEvent();
    QCOMPARE(batches.takeFirst().at(0).toStringList(), QStringList());

    m_pObserver->enableEventFeature("EventExposureEnd", false);
    QVERIFY(!m_pObserver->isEventFeature(event));
}

void FeatureObserverTest::eventLinesLackMissingParts()
{
    // A container whose event has no data features: the line ends after the identifier.
    LyrApi::LocalDevicePtr localDevice;
    QCOMPARE(m_pCamera->GetLocalDevice(localDevice), LyrErrorSuccess);
    auto observer = std::make_shared<FeatureObserver>(localDevice, "Local Device");
    QSignalSpy batches(observer.get(), &FeatureObserver::setEventMessage);
    observer->enableEventFeature("EventExposureEnd", true);
    observer->FeatureChanged(feature(m_pCamera, "EventExposureEnd"));
    observer->checkSendEvent();
    QCOMPARE(batches.size(), 1);
    QCOMPARE(batches.first().at(0).toStringList(), QStringList{"EventExposureEnd(40004)     "});
}

void FeatureObserverTest::forgettingEndsNotifications()
{
    QSignalSpy changes(m_pObserver.get(), &FeatureObserver::setChangedFeature);
    const LyrApi::FeaturePtr width = feature(m_pCamera, "Width");
    const LyrApi::FeaturePtr height = feature(m_pCamera, "Height");
    QCOMPARE(m_pObserver->observe(width), LyrErrorSuccess);
    QCOMPARE(m_pObserver->observe(height), LyrErrorSuccess);
    QCOMPARE(m_pObserver->forget(height), LyrErrorSuccess);
    QCOMPARE(m_pObserver->forget(height), LyrErrorNotFound);

    m_pObserver->forgetAll();
    QCOMPARE(width->SetValue(int64_t(800)), LyrErrorSuccess);
    QCOMPARE(height->SetValue(int64_t(600)), LyrErrorSuccess);
    QTest::qWait(200);
    QVERIFY(changes.isEmpty());
}

QTEST_MAIN(FeatureObserverTest)
#include "FeatureObserverTest.moc"
