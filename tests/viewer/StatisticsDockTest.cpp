/*
 * Checks the status bar's frame rate and the statistics dock against a simulated camera whose
 * frames are stepped by hand. open() finds the camera by model and opens its window, and
 * startFreerun() starts streaming. stepFrames() then sends frames one at a time and reads the
 * stream's delivered counter to know when each one arrived. Stream faults set in the simulation
 * drop or cut frames at known IDs, so every count the dock shows can be worked out in advance.
 * cleanup() deletes the window and turns manual frames and stream faults off again.
 */
#include "MinimumSplashTime.h"
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "StatisticsWindow.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace
{
// The text shown once frames stop; its dash is an en dash.
const QString kStalled = QStringLiteral(" Current FPS: – ");

// Reads an integer feature of the camera's first stream. It returns -1 when there is no stream or
// the feature cannot be read, a value that none of the expected counts equals.
qint64 streamCounter(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::StreamPtrVector streams;
    LyrApi::FeaturePtr feature;
    int64_t nValue = -1;
    if (camera->GetStreams(streams) != LyrErrorSuccess || streams.empty()
        || streams.front()->GetFeatureByName(sName, feature) != LyrErrorSuccess || feature->GetValue(nValue) != LyrErrorSuccess)
    {
        return -1;
    }
    return nValue;
}

QString frameRateText(const ViewerWindow& window)
{
    return window.findChild<QLabel*>("m_FramerateLabel")->text();
}
} // namespace

// The statistics dock and the status bar's frame rate on a simulated camera whose frames are
// stepped by hand, so that every figure is known.
class StatisticsDockTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void frameRateShowsADashOnceFramesStop();
    void dockShowsWhatTheStreamLost();
    void dockIsOffByDefaultAndFollowsItsAction();

private:
    void open(const char* sModel);
    void startFreerun();
    // One frame after the other, each once the one before was delivered, so that the viewer
    // always has a buffer queued.
    void stepFrames(int nCount, int nDropEvery);

    const MinimumSplashTime m_NoSplashWait{0};
    LyrApi::CameraPtr m_Camera;
    // Kept as a string, so cleanup() can still address the simulation after m_Camera is released.
    std::string m_sId;
    QPointer<ViewerWindow> m_Window;
    // A camera that has not streamed yet counts its frames from 1; each test streams another model.
    int m_nLastFrameId = 0;
};

void StatisticsDockTest::initTestCase()
{
    QSettings("Quorvane", "Lyr Viewer").clear();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void StatisticsDockTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void StatisticsDockTest::open(const char* sModel)
{
    m_Camera = SimulatedCameras::byModel(sModel);
    QVERIFY(m_Camera);
    m_sId = SimulatedCameras::idOf(m_Camera);
    m_Window = openViewerWindow(m_Camera, sModel);
    QVERIFY(m_Window->getCamOpenStatus());
}

void StatisticsDockTest::cleanup()
{
    delete m_Window;
    // No model was opened, so there is no simulation state to restore.
    if (m_sId.empty())
    {
        return;
    }
    m_Camera.reset();
    QCOMPARE(LyrApi::Simulation::SetManualFrameMode(m_sId.c_str(), false), LyrErrorSuccess);
    // An empty StreamFaults switches dropped and incomplete frames off again.
    QCOMPARE(LyrApi::Simulation::SetStreamFaults(m_sId.c_str(), LyrApi::Simulation::StreamFaults()), LyrErrorSuccess);
    QSettings("Quorvane", "Lyr Viewer").clear();
}

void StatisticsDockTest::startFreerun()
{
    QAction* freerun = m_Window->findChild<QAction*>("ActionFreerun");
    freerun->trigger();
    QVERIFY(freerun->isChecked());
}

void StatisticsDockTest::stepFrames(int nCount, int nDropEvery)
{
    for (int i = 0; i < nCount; ++i)
    {
        // Read before the step, so delivery shows as the counter growing by one.
        const qint64 nDelivered = streamCounter(m_Camera, "StreamDeliveredFrameCount");
        QCOMPARE(LyrApi::Simulation::StepFrames(m_sId.c_str(), 1), LyrErrorSuccess);
        const int nId = ++m_nLastFrameId;
        // A frame whose ID is a multiple of nDropEvery is dropped by the simulation and never
        // delivered, so it is not waited for. With 4, IDs 4, 8 and 12 are skipped.
        if (nDropEvery == 0 || nId % nDropEvery != 0)
        {
            QTRY_COMPARE(streamCounter(m_Camera, "StreamDeliveredFrameCount"), nDelivered + 1);
        }
    }
}

void StatisticsDockTest::frameRateShowsADashOnceFramesStop()
{
    open("Lyra G-507C");
    startFreerun();
    QTRY_VERIFY(frameRateText(*m_Window).startsWith(" Current FPS: Rcv:"));
    // The camera goes on acquiring but sends nothing any more.
    QCOMPARE(LyrApi::Simulation::SetManualFrameMode(m_sId.c_str(), true), LyrErrorSuccess);
    // With manual mode on and no steps, the rate falls back to the stalled text.
    QTRY_COMPARE(frameRateText(*m_Window), kStalled);
    // Three stepped frames briefly bring a rate back before it stalls again.
    QCOMPARE(LyrApi::Simulation::StepFrames(m_sId.c_str(), 3), LyrErrorSuccess);
    QTRY_VERIFY(frameRateText(*m_Window) != kStalled);
    QTRY_COMPARE(frameRateText(*m_Window), kStalled);
}

void StatisticsDockTest::dockShowsWhatTheStreamLost()
{
    open("Lyra G-507B");
    QCOMPARE(LyrApi::Simulation::SetManualFrameMode(m_sId.c_str(), true), LyrErrorSuccess);
    LyrApi::Simulation::StreamFaults faults;
    // Every third frame ID arrives incomplete and every fourth is dropped.
    faults.incompleteEvery = 3;
    faults.dropEvery = 4;
    QCOMPARE(LyrApi::Simulation::SetStreamFaults(m_sId.c_str(), faults), LyrErrorSuccess);
    m_Window->findChild<QAction*>("ActionStatistics")->trigger();
    auto* statistics = m_Window->findChild<StatisticsWindow*>();
    QVERIFY(statistics);
    QTRY_VERIFY(statistics->isVisible());
    startFreerun();
    // IDs 4, 8 and 12 never arrive; 3, 6 and 9 arrive incomplete; 13 shows the last gap.
    stepFrames(13, faults.dropEvery);
    // 13 IDs minus the 3 dropped leave 10 delivered.
    QTRY_COMPARE(statistics->shownValue("Frames delivered"), QString("10"));
    QTRY_COMPARE(statistics->shownValue("Frames lost (frame ID gaps)"), QString("3"));
    // Of IDs 3, 6, 9 and 12, ID 12 is dropped, so 3 arrive incomplete.
    QCOMPARE(statistics->shownValue("Frames incomplete"), QString("3"));
    QCOMPARE(statistics->shownValue("Buffer underruns"), QString("0"));
    // A simulated stream knows no packets.
    QCOMPARE(statistics->shownValue("Packet resend requests"), QString("–"));
    QTRY_VERIFY(statistics->shownValue("Arrival to display, ms (min / mean / max, last second)") != "–");

    // Copy puts the dock's figures on the clipboard as "name: value" lines under a heading with
    // the camera's model.
    statistics->findChild<QPushButton*>("StatisticsCopy")->click();
    const QString sCopied = QGuiApplication::clipboard()->text();
    QVERIFY2(sCopied.startsWith("Stream statistics of Lyra G-507B\n"), qPrintable(sCopied));
    QVERIFY2(sCopied.contains("\nFrames lost (frame ID gaps): 3\n"), qPrintable(sCopied));
    QVERIFY2(sCopied.contains("\nFrames incomplete: 3\n"), qPrintable(sCopied));

    statistics->findChild<QPushButton*>("StatisticsReset")->click();
    QCOMPARE(statistics->shownValue("Frames delivered"), QString("0"));
    QCOMPARE(statistics->shownValue("Frames lost (frame ID gaps)"), QString("0"));
    // Counted again from the reset: 14 to 17 arrive, 16 is lost unseen until 17.
    stepFrames(4, faults.dropEvery);
    // Of IDs 14 to 17, ID 16 is dropped, leaving 3 delivered; 15 is the only multiple of 3, so 1
    // is incomplete.
    QTRY_COMPARE(statistics->shownValue("Frames delivered"), QString("3"));
    QTRY_COMPARE(statistics->shownValue("Frames lost (frame ID gaps)"), QString("1"));
    QCOMPARE(statistics->shownValue("Frames incomplete"), QString("1"));
}

void StatisticsDockTest::dockIsOffByDefaultAndFollowsItsAction()
{
    // A third model, so no frame IDs carry over; this test streams nothing.
    open("Orbit GX-20");
    QAction* action = m_Window->findChild<QAction*>("ActionStatistics");
    QDockWidget* dock = m_Window->findChild<QDockWidget*>("Statistics");
    QVERIFY(dock);
    QVERIFY(!dock->isVisible());
    QVERIFY(!action->isChecked());
    action->trigger();
    QTRY_VERIFY(dock->isVisible());
    // Closing the dock directly must uncheck its action as well.
    dock->close();
    QTRY_VERIFY(!action->isChecked());
}

QTEST_MAIN(StatisticsDockTest)
#include "StatisticsDockTest.moc"
