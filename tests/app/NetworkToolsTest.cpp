/*
 * Drives the main window's GigE tools, Force IP and Action Command, against simulated scenes. One
 * test checks that both actions are enabled only when the scene has a GigE transport layer, and
 * what calling their slots directly does without one. The other sends Force IP through its dialog
 * and opens the moved camera from the rebuilt tree. m_NoSplashWait keeps a MinimumSplashTime of 0
 * in place while the tests run.
 */
#include "CameraTreeWindow.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "MinimumSplashTime.h"
#include "ModalDialogCloser.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// A scene whose only transport layer is USB3 Vision: no GigE tool applies.
const char* const kSceneWithoutGigE = R"({"transportLayers": [{"id": "U", "name": "USB TL", "type": "USB3Vision",
    "interfaces": [{"id": "U0", "name": "USB 0", "type": "USB3Vision"}]}],
    "cameras": [{"id": "A", "model": "M", "family": "USB3Vision", "interfaces": ["U0"], "pixelFormats": ["Mono8"]}]})";
} // namespace

// The main window's GigE tools: offered only with a GigE transport layer, and a Force IP that
// rebuilds the tree so that the moved camera can be opened from it.
class NetworkToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void toolsNeedAGigETransportLayer_data();
    void toolsNeedAGigETransportLayer();
    void forcedCameraIsOpenedFromTheRebuiltTree();

private:
    const MinimumSplashTime m_NoSplashWait{0};
};

void NetworkToolsTest::toolsNeedAGigETransportLayer_data()
{
    QTest::addColumn<bool>("gigE");
    QTest::newRow("built-in scene") << true;
    QTest::newRow("scene without GigE transport layer") << false;
}

void NetworkToolsTest::toolsNeedAGigETransportLayer()
{
    QFETCH(bool, gigE);
    if (!gigE)
    {
        std::string sMessage;
        // Loaded before the fixture, which is told not to choose a scene, so the window starts on
        // this one.
        QCOMPARE(LyrApi::Simulation::LoadSceneString(kSceneWithoutGigE, sMessage), LyrErrorSuccess);
    }
    MainWindowFixture f(gigE);
    QVERIFY(f.start());
    QCOMPARE(f.action("ActionForceIP")->isEnabled(), gigE);
    QCOMPARE(f.action("ActionCommand")->isEnabled(), gigE);

    ModalDialogCloser closer;
    // Calling the slots directly bypasses the disabled actions. With GigE, Force IP runs a modal
    // dialog that the closer rejects, and Action Command leaves a visible non-modal dialog.
    // Without GigE, Force IP shows nothing and Action Command logs one line.
    f.window().on_ActionForceIP_triggered();
    f.window().on_ActionCommand_triggered();
    QCOMPARE(closer.closedCount(), gigE ? 1 : 0);
    QCOMPARE(f.logLinesContaining(QStringLiteral("Loading Action Command dialog failed. GigE TL could not be found")),
             gigE ? 0 : 1);
    auto* actionDialog = f.window().findChild<QDialog*>(QStringLiteral("ActionCommandDialog"));
    QCOMPARE(actionDialog != nullptr && actionDialog->isVisible(), gigE);
}

void NetworkToolsTest::forcedCameraIsOpenedFromTheRebuiltTree()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    // The text the tree gives this camera at its new address; no line has it before Force IP.
    const QString sMovedName = QStringLiteral("Lyra G-319B(169.254.10.4)-31910004(DEV_02005E10A004)");
    QCOMPARE(f.lineNamed(sMovedName), nullptr);

    ModalDialogCloser closer([](QWidget* modal) {
        // Any other modal, such as the outcome message box, is closed after its text is recorded;
        // only the Force IP dialog is filled in and sent.
        if (modal->objectName() != QLatin1String("ForceIPDialog"))
        {
            modal->close();
            return;
        }
        modal->findChild<QCheckBox*>(QStringLiteral("checkBox_networkInterface"))->click();
        modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandMAC"))->setText(QStringLiteral("02:00:5E:10:A0:04"));
        modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandIP"))->setText(QStringLiteral("169.254.10.4"));
        modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandSubnet"))->setText(QStringLiteral("255.255.0.0"));
        modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandGateway"))->setText(QStringLiteral("0.0.0.0"));
        modal->findChild<QPushButton*>(QStringLiteral("pushButton_forceIPCommandSend"))->click();
    });
    f.action("ActionForceIP")->trigger();
    // Sent on the network tools' worker; the action is offered again once the outcome was shown.
    QTRY_VERIFY(f.action("ActionForceIP")->isEnabled());
    // The closer recorded the outcome box's text before closing it.
    QCOMPARE(closer.messages(), QStringList{QStringLiteral("Force IP command has been sent successfully")});

    // Waits for the rebuild to show the moved line and re-enable the tree before clicking it.
    QTRY_VERIFY(f.lineNamed(sMovedName) != nullptr && f.tree()->isEnabled());
    f.clickName(f.lineNamed(sMovedName));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    ViewerWindow* viewer = f.window().findChildren<ViewerWindow*>().first();
    QTRY_VERIFY(viewer->getCamOpenStatus());
    // A left click on the name opens the camera with full access.
    QVERIFY(viewer->windowTitle().contains(QStringLiteral("(FULL ACCESS)")));
}

QTEST_MAIN(NetworkToolsTest)
#include "NetworkToolsTest.moc"
