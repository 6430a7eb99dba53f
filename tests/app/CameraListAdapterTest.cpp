/*
 * Exercises CameraListAdapter against the simulated camera scene: changes raised by unplugging,
 * plugging and taking a camera elsewhere must reach the callback on the receiver's thread, in
 * order. Two tests delete the receiver, or the whole main window, while changes are still queued.
 * The receiver test expects no callbacks at all, and the window test only has to finish without a
 * failure. Each test starts the system on a fresh default scene and shuts it down afterwards.
 */
#include "CameraListAdapter.h"
#include "MainWindowFixture.h"

#include <LyrApi/Simulation.h>

#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using namespace LyrApi;

namespace
{
using Change = QPair<QString, quint32>;

// The ID the Simulation calls take for the Orbit GX-20; the notifications carry the camera's
// extended ID instead.
const char* const sOrbitID = "DEV_0A1B2C3D4E5F";

// Reads the extended ID from the camera that the fixture finds by model, since that is the ID the
// adapter reports.
QString orbitExtendedID()
{
    std::string sID;
    MainWindowFixture::camera("Orbit GX-20")->GetExtendedID(sID);
    return QString::fromStdString(sID);
}

// Each pair posts two changes that are still on their way when it returns.
void unplugAndPlug(int nTimes)
{
    for (int i = 0; i < nTimes; ++i)
    {
        // A failed QCOMPARE here returns only from this helper, but QTest still marks the test as
        // failed.
        QCOMPARE(Simulation::UnplugCamera(sOrbitID), LyrErrorSuccess);
        QCOMPARE(Simulation::PlugCamera(sOrbitID), LyrErrorSuccess);
    }
}
} // namespace

// The bridge from the SDK's camera-list notifications to the GUI thread.
class CameraListAdapterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changesArriveOnTheGuiThreadInOrder();
    void receiverGoesWhileChangesAreInFlight_data();
    void receiverGoesWhileChangesAreInFlight();
    void windowGoesWhileChangesAreInFlight();
};

void CameraListAdapterTest::init()
{
    QCOMPARE(Simulation::LoadDefaultScene(), LyrErrorSuccess);
    QCOMPARE(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void CameraListAdapterTest::cleanup()
{
    LyrSystem::GetInstance().Shutdown();
}

void CameraListAdapterTest::changesArriveOnTheGuiThreadInOrder()
{
    QObject receiver;
    QList<Change> changes;
    bool bOnGuiThread = true;
    // The && makes a single call off the receiver's thread stick, so bOnGuiThread stays false
    // after it.
    const auto adapter = std::make_shared<CameraListAdapter>(&receiver, [&](const QString& sID, quint32 nReason) {
        bOnGuiThread = bOnGuiThread && QThread::currentThread() == receiver.thread();
        changes << Change(sID, nReason);
    });
    QCOMPARE(LyrSystem::GetInstance().RegisterCameraListObserver(adapter), LyrErrorSuccess);

    unplugAndPlug(1);
    QCOMPARE(Simulation::SetHeldByAnotherApplication(sOrbitID, true), LyrErrorSuccess);

    const QString sID = orbitExtendedID();
    // QTRY_COMPARE keeps the event loop running while it polls, which lets the queued deliveries
    // reach the callback.
    QTRY_COMPARE(changes, (QList<Change>{{sID, UpdateTriggerPluggedOut},
                                         {sID, UpdateTriggerPluggedIn},
                                         {sID, UpdateTriggerOpenStateChanged}}));
    QVERIFY(bOnGuiThread);
    QCOMPARE(LyrSystem::GetInstance().UnregisterCameraListObserver(adapter), LyrErrorSuccess);
}

void CameraListAdapterTest::receiverGoesWhileChangesAreInFlight_data()
{
    QTest::addColumn<bool>("unregisterFirst");
    QTest::newRow("adapter still registered") << false;
    QTest::newRow("adapter unregistered first") << true;
}

void CameraListAdapterTest::receiverGoesWhileChangesAreInFlight()
{
    QFETCH(bool, unregisterFirst);
    // The receiver is on the heap so it can be deleted while changes for it are still queued.
    auto* receiver = new QObject;
    int nChanges = 0;
    auto adapter = std::make_shared<CameraListAdapter>(receiver, [&](const QString&, quint32) { ++nChanges; });
    QCOMPARE(LyrSystem::GetInstance().RegisterCameraListObserver(adapter), LyrErrorSuccess);

    unplugAndPlug(25);
    if (unregisterFirst)
    {
        QCOMPARE(LyrSystem::GetInstance().UnregisterCameraListObserver(adapter), LyrErrorSuccess);
    }
    // No event loop has run since the changes were posted, so every one of the 50 is still queued
    // when the receiver goes.
    delete receiver;
    // The SDK may hold the last reference now and drop it on one of its threads.
    adapter.reset();
    // Further changes after the adapter's release must not reach the callback either.
    unplugAndPlug(5);

    QTest::qWait(200);
    // After 200 ms of event processing, the count must still be 0: changes queued for a deleted
    // receiver are dropped.
    QCOMPARE(nChanges, 0);
}

void CameraListAdapterTest::windowGoesWhileChangesAreInFlight()
{
    // Undoes init's startup; the fixture then runs its own start.
    LyrSystem::GetInstance().Shutdown();
    auto f = std::make_unique<MainWindowFixture>();
    QVERIFY(f->start());
    // Once a change reaches the tree, the window's adapter is registered.
    const QString sOrbitLine = f->lineOf(MainWindowFixture::camera("Orbit GX-20"))->text(0);
    QCOMPARE(Simulation::UnplugCamera(sOrbitID), LyrErrorSuccess);
    // Waiting for the line to disappear shows that the window is receiving changes before the
    // flood begins.
    QTRY_VERIFY(f->lineNamed(sOrbitLine) == nullptr);
    QCOMPARE(Simulation::PlugCamera(sOrbitID), LyrErrorSuccess);

    unplugAndPlug(25);
    // Destroys the window while the 50 changes from the pairs above are still queued.
    f.reset();

    QTest::qWait(200);
}

// A full application object, since this test builds the main window.
QTEST_MAIN(CameraListAdapterTest)
#include "CameraListAdapterTest.moc"
