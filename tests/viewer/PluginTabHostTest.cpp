#include "MinimumSplashTime.h"
#include "PluginTabHost.h"
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "TabExtensionInterface.h"
#include "ViewerWindow.h"

#include <LyrApi/LyrApi.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
QStringList tabLabels(const QTabWidget& tabs)
{
    // Collects texts in index order, so comparisons also check tab order.
    QStringList labels;
    for (int i = 0; i < tabs.count(); ++i)
    {
        labels << tabs.tabText(i);
    }
    return labels;
}

QObject* pluginNamed(const QVector<TabExtensionInterface*>& plugins, const char* sClassName)
{
    // Matches on the runtime class name from the meta-object and returns the first match, or null
    // if none.
    for (TabExtensionInterface* plugin : plugins)
    {
        if (QString(plugin->metaObject()->className()) == sClassName)
        {
            return plugin;
        }
    }
    return nullptr;
}
} // namespace

// Stands in for a viewer window towards the plug-ins.
class HostWindow : public QObject, public TabHostContext
{
    Q_OBJECT
public:
    void resetFrameRate() override {}
    void onAcquisitionChanged(QObject& receiver, std::function<void(bool)> handler) override
    {
        // The connection is tied to the receiver, so Qt drops it when the receiver is destroyed.
        // The "connections" count below relies on that.
        connect(this, &HostWindow::acquisitionRunning, &receiver, std::move(handler));
    }
signals:
    // The test emits this to simulate acquisition starting or stopping.
    void acquisitionRunning(bool bValue);
};

class PluginTabHostTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadSkipsWhatIsNoTabPlugin_data();
    void loadSkipsWhatIsNoTabPlugin();
    void failedGetAddsNoTabAndDeletesItsWidget();
    void viewerWindowOpensOnThePluginTabBeforeAll();
    void startingOneViewerLeavesTheOtherViewersTab();

private:
    ViewerWindow* openWindow(const std::string& sModel);

    // Created in initTestCase and kept until the test object is destroyed, so the zero splash time
    // covers every test.
    std::unique_ptr<MinimumSplashTime> m_SplashTime;
};

void PluginTabHostTest::initTestCase()
{
    m_SplashTime = std::make_unique<MinimumSplashTime>(0);
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void PluginTabHostTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

ViewerWindow* PluginTabHostTest::openWindow(const std::string& sModel)
{
    const LyrApi::CameraPtr camera = SimulatedCameras::byModel(sModel);
    if (!camera)
    {
        return nullptr;
    }
    // The final true is passed as bAutoAdjustPacketSize.
    ViewerWindow* window = openViewerWindow(camera, QString::fromStdString(sModel), CameraAccess::Full, true);
    // With WA_DeleteOnClose off, close() leaves the object alive. Otherwise both Qt and the
    // unique_ptr would delete it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

void PluginTabHostTest::loadSkipsWhatIsNoTabPlugin_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("plugins");

    const QString sMixed = QCoreApplication::applicationDirPath() + "/plugins";
    // The plugins folder yields exactly these two, in this order, and skips anything else in it. A
    // missing folder and the executable's folder yield none.
    QTest::newRow("mixed folder") << sMixed << QStringList{"FailingTabPlugin", "TabExtensionPlugin"};
    QTest::newRow("missing folder") << sMixed + "/none" << QStringList{};
    QTest::newRow("folder of the executable (no plug-ins)") << QCoreApplication::applicationDirPath() << QStringList{};
}

void PluginTabHostTest::loadSkipsWhatIsNoTabPlugin()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, plugins);

    QStringList loaded;
    for (TabExtensionInterface* plugin : PluginTabHost::load(folder))
    {
        loaded << plugin->metaObject()->className();
    }
    QCOMPARE(loaded, plugins);
}

void PluginTabHostTest::failedGetAddsNoTabAndDeletesItsWidget()
{
    const QVector<TabExtensionInterface*> plugins = PluginTabHost::load(QCoreApplication::applicationDirPath() + "/plugins");
    QObject* failing = pluginNamed(plugins, "FailingTabPlugin");
    QVERIFY(failing != nullptr);
    // Baseline values, so the checks below count only calls made in this test.
    const int nGetsBefore = failing->property("gets").toInt();
    const int nDeletedBefore = failing->property("deletedParents").toInt();

    const LyrApi::CameraPtr camera = SimulatedCameras::byModel("Orbit GX-20");
    QVERIFY(camera);
    // The camera is opened here because no viewer window opens it for addTabs.
    QCOMPARE(camera->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
    HostWindow window;
    for (int nWindow = 1; nWindow <= 2; ++nWindow)
    {
        QTabWidget tabs;
        // Only the working plug-in adds a tab. In round 2, for example, gets and deletedParents
        // have each risen by 2 from their baselines.
        QCOMPARE(PluginTabHost::addTabs(tabs, plugins, camera, window), 1);
        QCOMPARE(tabLabels(tabs), QStringList{"Trigger IO"});
        QCOMPARE(failing->property("gets").toInt(), nGetsBefore + nWindow);
        QCOMPARE(failing->property("deletedParents").toInt(), nDeletedBefore + nWindow);
        // The failed tab's parent is gone, and with it what it asked to hear.
        emit window.acquisitionRunning(true);
        // The signal goes out after the failed tab's parent was deleted, so no handler of the
        // failing plug-in is still connected.
        QCOMPARE(failing->property("connections").toInt(), 0);
    }
    camera->Close();
}

void PluginTabHostTest::viewerWindowOpensOnThePluginTabBeforeAll()
{
    std::unique_ptr<ViewerWindow> window(openWindow("Lyra G-507B"));
    QVERIFY(window && window->getCamOpenStatus());
    QTabWidget* tabs = nullptr;
    for (QTabWidget* candidate : window->findChildren<QTabWidget*>())
    {
        // The last tab widget listing "All" is kept as the feature tab.
        if (tabLabels(*candidate).contains("All"))
        {
            tabs = candidate;
        }
    }
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabLabels(*tabs), (QStringList{"Trigger IO", "All"}));
    // Index 0 is the plug-in tab, so the window opens on it rather than on "All".
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->widget(0)->accessibleName(), QString("Trigger IO"));
    window->close();
}

void PluginTabHostTest::startingOneViewerLeavesTheOtherViewersTab()
{
    std::unique_ptr<ViewerWindow> orbit(openWindow("Orbit GX-20"));
    std::unique_ptr<ViewerWindow> lyra(openWindow("Lyra G-507C"));
    QVERIFY(orbit && orbit->getCamOpenStatus() && lyra && lyra->getCamOpenStatus());
    // The Orbit's tab locks its trigger controls while its own camera streams.
    QLabel* orbitHint = orbit->findChild<QLabel*>("l_notAcquireHint");
    QVERIFY(orbitHint != nullptr);
    QVERIFY(!orbitHint->isVisible());

    lyra->findChild<QAction*>("ActionFreerun")->trigger();
    QVERIFY(lyra->findChild<QAction*>("ActionFreerun")->isChecked());
    // A fixed wait rather than QTRY, since the check is that nothing changes: after 100 ms the
    // Orbit's hint is still hidden.
    QTest::qWait(100);
    QVERIFY(!orbitHint->isVisible());

    orbit->findChild<QAction*>("ActionFreerun")->trigger();
    // The Orbit's own acquisition shows the hint. QTRY polls until the change arrives through the
    // event loop.
    QTRY_VERIFY(orbitHint->isVisible());
    orbit->findChild<QAction*>("ActionFreerun")->trigger();
    QTRY_VERIFY(!orbitHint->isVisible());
    // Stops the Lyra's acquisition before both windows close.
    lyra->findChild<QAction*>("ActionFreerun")->trigger();
    lyra->close();
    orbit->close();
}

QTEST_MAIN(PluginTabHostTest)
#include "PluginTabHostTest.moc"
