/*
 * Table-driven test that injects an I/O fault on one camera's GetTransportLayer, either before the
 * window starts or after, then follows one path. The paths are start, refresh through
 * ActionDiscover, an unplug and replug notification, a click to open, and closing an open viewer.
 * Expected log lines carry "{name}", replaced with the camera's display name built while the
 * camera is still readable. Each row then checks the exact log, whether the line was kept and its
 * check state, and the number of viewers. It also checks that the tree stays enabled and that
 * another camera still opens.
 */
#include "CameraQueries.h"
#include "CameraTreeWindow.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "MinimumSplashTime.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QtTest>

using namespace LyrApi;

// The main window when the SDK cannot tell a camera's transport layer: a camera met for the first
// time is left out with a log line, a known camera keeps working, and on every path the tree stays
// usable, its other cameras still open.
class MainWindowFaultTest : public QObject
{
    Q_OBJECT

private slots:
    void unreadableTransportLayer_data();
    void unreadableTransportLayer();

private:
    const MinimumSplashTime m_NoSplashWait{0};
};

void MainWindowFaultTest::unreadableTransportLayer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("faultFromStart");
    QTest::addColumn<bool>("lineKept");
    QTest::addColumn<bool>("viewerOpen");
    QTest::addColumn<QStringList>("lines"); // "{name}" stands for the faulty camera's display name

    const QString sFailure = QStringLiteral("GetTransportLayer <{name}> Failed, Error: -20 (Low level IO error in "
                                            "transport layer)");
    QTest::newRow("start") << "start" << true << false << false << QStringList{sFailure};
    QTest::newRow("refresh, camera known") << "refresh" << false << true << false << QStringList();
    // The fault is there from start, so the camera is new at both start and refresh and fails
    // twice.
    QTest::newRow("refresh, camera new") << "refresh" << true << false << false << QStringList{sFailure, sFailure};
    QTest::newRow("camera-list notification") << "notification" << false << false << false << QStringList{sFailure};
    QTest::newRow("click to open") << "open" << false << true << true << QStringList{"Opening The Viewer:\t{name}"};
    QTest::newRow("close from the viewer") << "close" << false << true << false
                                           << QStringList{"Opening The Viewer:\t{name}", "Closing The Viewer:\t{name}"};
}

void MainWindowFaultTest::unreadableTransportLayer()
{
    QFETCH(QString, path);
    QFETCH(bool, faultFromStart);
    QFETCH(bool, lineKept);
    QFETCH(bool, viewerOpen);
    QFETCH(QStringList, lines);

    MainWindowFixture f;
    QCOMPARE(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    // Found before the fault, which breaks the fixture's own look-ups of the camera.
    const CameraPtr faulty = MainWindowFixture::camera("Vela 1800 U-240c");
    const CameraPtr other = MainWindowFixture::camera("Lyra G-507C");
    const std::string sFaultyID = MainWindowFixture::cameraID(faulty);
    std::string sName;
    QString sNameFailure;
    // The name is built now, while the transport layer can still be read.
    QCOMPARE(buildCameraDisplayName(faulty, sName, sNameFailure), LyrErrorSuccess);
    for (QString& sLine : lines)
    {
        sLine.replace(QStringLiteral("{name}"), QString::fromStdString(sName));
    }
    // A failing QCOMPARE inside the lambda returns only from the lambda. The test is marked failed
    // but the function goes on.
    const auto injectFault = [&] {
        QCOMPARE(Simulation::InjectFault(sFaultyID.c_str(), "GetTransportLayer", LyrErrorIO), LyrErrorSuccess);
    };
    if (faultFromStart)
    {
        injectFault();
    }
    QVERIFY(f.start());
    const QString sOtherName = f.lineOf(other)->text(0);

    // The viewer is opened before the fault, so the camera is already known when it closes.
    if (path == QLatin1String("close"))
    {
        f.clickName(f.lineOf(faulty));
        QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
        QTRY_VERIFY(f.window().findChildren<ViewerWindow*>().first()->getCamOpenStatus());
    }
    if (path == QLatin1String("notification"))
    {
        // Unplugged before the fault, so the replug below meets the camera as new.
        QCOMPARE(Simulation::UnplugCamera(sFaultyID.c_str()), LyrErrorSuccess);
        QTRY_VERIFY(f.lineNamed(QString::fromStdString(sName)) == nullptr);
    }
    if (!faultFromStart)
    {
        injectFault();
    }

    if (path == QLatin1String("refresh"))
    {
        f.action("ActionDiscover")->trigger();
    }
    else if (path == QLatin1String("notification"))
    {
        QCOMPARE(Simulation::PlugCamera(sFaultyID.c_str()), LyrErrorSuccess);
    }
    else if (path == QLatin1String("open"))
    {
        f.clickName(f.lineNamed(QString::fromStdString(sName)));
    }
    else if (path == QLatin1String("close"))
    {
        f.window().findChildren<ViewerWindow*>().first()->close();
    }

    // The whole log must match, in order.
    QTRY_COMPARE(f.logLines(), lines);
    QVERIFY(f.tree()->isEnabled());
    QTreeWidgetItem* line = f.lineNamed(QString::fromStdString(sName));
    QCOMPARE(line != nullptr, lineKept);
    if (line != nullptr)
    {
        QCOMPARE(line->checkState(0), viewerOpen ? Qt::Checked : Qt::Unchecked);
    }
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), viewerOpen ? 1 : 0);

    // The rest of the tree still works.
    f.clickName(f.lineNamed(sOtherName));
    QTRY_COMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sOtherName), 1);
    QCOMPARE(f.lineNamed(sOtherName)->checkState(0), Qt::Checked);
    QCOMPARE(f.window().findChildren<ViewerWindow*>().size(), viewerOpen ? 2 : 1);
    QVERIFY(f.tree()->isEnabled());
}

QTEST_MAIN(MainWindowFaultTest)
#include "MainWindowFaultTest.moc"
