/*
 * Tests the main window's start and stop against the simulated SDK. The cases are a failed start
 * that is retried on the next show, SDK failures injected before the start and the log lines they
 * leave, settings written on close and read back, the start-options dialog on cancel, the About
 * text and the logger's Clear action. Helpers in the anonymous namespace ask the running SDK for
 * transport-layer IDs, paths and interface IDs, so that data rows can use placeholders. They also
 * turn "*" patterns into anchored regular expressions. QtTest runs the slots in declaration order,
 * which keeps failedStartRetriesOnNextShow first, while LYR_SIM_SCENE is still read.
 */
#include "CameraTreeWindow.h"
#include "LoggerWindow.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "ModalDialogCloser.h"

#include <LyrApi/Simulation.h>

#include <QCheckBox>
#include <QDialog>
#include <QAction>
#include <QScreen>
#include <QtTest>

using namespace LyrApi;

namespace
{
// Returns the first layer whose name is read successfully and equals sName, or null; a layer whose
// GetName fails is skipped.
TransportLayerPtr transportLayerNamed(const char* sName)
{
    TransportLayerPtrVector transportLayers;
    LyrSystem::GetInstance().GetTransportLayers(transportLayers);
    for (const TransportLayerPtr& transportLayer : transportLayers)
    {
        std::string sTLName;
        if (transportLayer->GetName(sTLName) == LyrErrorSuccess && sTLName == sName)
        {
            return transportLayer;
        }
    }
    return nullptr;
}

QString transportLayerID(const char* sName)
{
    std::string sID;
    // The result is dereferenced directly, so the name must exist in the loaded scene.
    transportLayerNamed(sName)->GetID(sID);
    return QString::fromStdString(sID);
}

QString transportLayerPathByName(const char* sName)
{
    std::string sPath;
    transportLayerNamed(sName)->GetPath(sPath);
    return QString::fromStdString(sPath);
}

QString firstInterfaceID(const char* sTransportLayerName)
{
    const TransportLayerPtr transportLayer = transportLayerNamed(sTransportLayerName);
    InterfacePtrVector interfaces;
    std::string sID;
    // The ID stays empty when the layer is missing, its interfaces can't be read or it has none,
    // and the placeholder then resolves to empty text.
    if (transportLayer != nullptr && transportLayer->GetInterfaces(interfaces) == LyrErrorSuccess && !interfaces.empty())
    {
        interfaces.front()->GetID(sID);
    }
    return QString::fromStdString(sID);
}

// Placeholders in the table rows stand for names only the running SDK knows.
QString resolve(QString sText)
{
    // The camera is looked up on each call and must exist, because cameraID calls it directly.
    const CameraPtr orbit = MainWindowFixture::camera("Orbit GX-20");
    // Each placeholder is replaced wherever it occurs. For example, "{usb3 path}" becomes the path
    // of the layer named "Lyr USB3 Vision TL". Text without placeholders comes back unchanged, but
    // the SDK is still queried.
    return sText.replace(QStringLiteral("{usb3 tl}"), transportLayerID("Lyr USB3 Vision TL"))
        .replace(QStringLiteral("{usb3 path}"), transportLayerPathByName("Lyr USB3 Vision TL"))
        .replace(QStringLiteral("{usb3 interface}"), firstInterfaceID("Lyr USB3 Vision TL"))
        .replace(QStringLiteral("{orbit}"), QString::fromStdString(MainWindowFixture::cameraID(orbit)));
}

// "*" in the pattern stands for any text.
bool matches(const QString& sLine, const QString& sPattern)
{
    // Escaping turns "*" into "\*", which is then widened to ".*", while every other character
    // stays literal. So "interface * but" matches any interface ID in that place.
    const QString sRegex = QRegularExpression::escape(sPattern).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    // Anchoring makes the pattern cover the whole line, not just a part of it.
    return QRegularExpression(QRegularExpression::anchoredPattern(sRegex)).match(sLine).hasMatch();
}

QCheckBox* packetSizeBox(QWidget* dialog)
{
    // The same object name exists on the main window and in the start-options dialog, so the
    // helper serves both.
    return dialog->findChild<QCheckBox*>(QStringLiteral("AutoAdjustPacketSize_CheckBox"));
}

QCheckBox* simulatedCamerasBox(QWidget* dialog)
{
    return dialog->findChild<QCheckBox*>(QStringLiteral("ShowSimulatedCameras_CheckBox"));
}
} // namespace

// Start, stop, settings and the main window's own actions.
class MainWindowStartupTest : public QObject
{
    Q_OBJECT

private slots:
    // First: the SDK reads LYR_SIM_SCENE only while no test has chosen a scene.
    void failedStartRetriesOnNextShow();
    void sdkFailuresAreLogged_data();
    void sdkFailuresAreLogged();
    void settingsRoundTrip();
    void startOptionsKeepTheirValueOnCancel();
    void aboutNamesBothVersions();
    void clearLogger();
};

// Each row gives the object to fail ("System" or a placeholder), the operation, the error code and
// the expected log lines in order, which may hold placeholders and "*".
void MainWindowStartupTest::sdkFailuresAreLogged_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("camera list") << "System" << "GetCameras" << int(LyrErrorOther)
                                 << QStringList{"could not get camera list, Error: -13 (Other error)"};
    QTest::newRow("transport layers") << "System" << "GetTransportLayers" << int(LyrErrorIO)
                                      << QStringList{"GetTransportLayers Failed, Error: -20 (Low level IO error in "
                                                     "transport layer)"};
    QTest::newRow("observer registration")
        << "System" << "RegisterCameraListObserver" << int(LyrErrorResources)
        << QStringList{"RegisterCameraListObserver Failed, Error: -14 (Resources not available (e.g memory))"};
    // One failing call here leaves two log lines, the second matched with "*" in place of the
    // camera's name.
    QTest::newRow("model") << "{orbit}" << "GetModel" << int(LyrErrorTimeout)
                           << QStringList{"GetModel Failed, Error: -12 (Timeout during wait)",
                                          "GetDisplayName error for camera *Error: -12 (Timeout during wait)"};
    // When the interface list can't be read, the camera found under that layer is reported as
    // well, so its interface ID is left open with "*".
    QTest::newRow("interfaces of a transport layer")
        << "{usb3 tl}" << "GetInterfaces" << int(LyrErrorOther)
        << QStringList{"TransportLayer <{usb3 path}>. GetInterfaces() Failed, Error: -13 (Other error)",
                       "Found a camera belonging to interface * but no such interface was found in the interface list"};
    QTest::newRow("interface ID")
        << "{usb3 interface}" << "GetID" << int(LyrErrorNotAvailable)
        << QStringList{"TransportLayer <{usb3 path}>. GetID <Interface 0 Failed, Error: -30 (Something is not available)",
                       "Found a camera belonging to interface * but no such interface was found in the interface list"};
}

void MainWindowStartupTest::sdkFailuresAreLogged()
{
    QFETCH(QString, object);
    QFETCH(QString, operation);
    QFETCH(int, code);
    QFETCH(QStringList, lines);

    // The SDK is started here, before the window's start, so that the objects the placeholders and
    // the fault refer to exist.
    MainWindowFixture f;
    QCOMPARE(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    // Resolved before the fault, which may hide what the names come from.
    for (QString& sLine : lines)
    {
        sLine = resolve(sLine);
    }
    // The fault has to be set before start(), since the calls it targets run during the window's
    // start.
    QCOMPARE(Simulation::InjectFault(resolve(object).toStdString().c_str(), operation.toStdString().c_str(),
                                     static_cast<LyrErrorType>(code)),
             LyrErrorSuccess);
    QVERIFY(f.start());

    // QTRY_COMPARE waits up to five seconds for exactly this many lines, so an extra line fails as
    // well.
    QTRY_COMPARE(f.logLines().size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
    {
        const QString& sPattern = lines.at(i);
        QVERIFY2(matches(f.logLines().at(i), sPattern), qPrintable(f.logLines().at(i) + " does not match " + sPattern));
        // Every expected line must carry the error icon; icons are compared as 16-pixel images.
        QCOMPARE(f.logger()->item(i)->icon().pixmap(16).toImage(),
                 QIcon(QStringLiteral(":/LyrViewer/Images/error.png")).pixmap(16).toImage());
    }
    // Every failure leaves a usable window.
    QVERIFY(f.tree()->isEnabled());
}

void MainWindowStartupTest::failedStartRetriesOnNextShow()
{
    // The test relies on no file of this name existing in the working directory, so the SDK's
    // start fails.
    const QByteArray missingScene = QDir::current().absoluteFilePath(QStringLiteral("no-such-scene.json")).toLocal8Bit();
    qputenv("LYR_SIM_SCENE", missingScene);
    // false leaves the scene unchosen, so the SDK reads the environment variable.
    MainWindowFixture f(false);
    QVERIFY(f.start());
    // Unset right after the failed start, so the retry below falls back to the built-in scene.
    qunsetenv("LYR_SIM_SCENE");

    QCOMPARE(f.logLines().size(), 1);
    QVERIFY2(f.logLines().at(0).startsWith(QStringLiteral("Startup failed, Error: -")), qPrintable(f.logLines().at(0)));
    QVERIFY(!f.tree()->isEnabled());
    QCOMPARE(f.tree()->topLevelItemCount(), 1);
    QCOMPARE(f.tree()->topLevelItem(0)->text(0), QStringLiteral("Please wait..."));
    // 200 ms is four times the 50 ms delay before a start, long enough to show that nothing
    // retries by itself.
    QTest::qWait(200); // a failed start is not retried on its own
    QCOMPARE(f.logLines().size(), 1);

    // Hiding and showing again runs the start a second time; the log keeps its single line because
    // the retry succeeds.
    f.window().hide();
    f.window().show();
    QTRY_VERIFY(f.tree()->isEnabled());
    QVERIFY(f.tree()->topLevelItemCount() > 1);
    QVERIFY(!f.cameraLines().isEmpty());
    QCOMPARE(f.logLines().size(), 1);
}

void MainWindowStartupTest::settingsRoundTrip()
{
    // Cleared and synced first, so the first window finds nothing stored and uses its defaults:
    // both boxes checked and a computed geometry.
    QSettings settings(QStringLiteral("Quorvane Technologies"), QStringLiteral("Lyr Viewer"));
    settings.clear();
    settings.sync();
    QByteArray geometry;
    {
        MainWindowFixture f;
        QCOMPARE(f.window().findChild<QCheckBox*>(QStringLiteral("AutoAdjustPacketSize_CheckBox"))->isChecked(), true);
        QCOMPARE(simulatedCamerasBox(&f.window())->isChecked(), true);
        QVERIFY(f.start());
        // Nothing stored yet: larger than the form, centred inside the screen.
        const QRect available = f.window().screen()->availableGeometry();
        QVERIFY(available.contains(f.window().frameGeometry()));
        // At least three fifths of the available area each way; on a 1920x1080 area that is
        // 1152x648.
        QVERIFY(f.window().width() >= available.width() * 3 / 5 && f.window().height() >= available.height() * 3 / 5);
        // Horizontally centred to within 8 pixels.
        QVERIFY(qAbs(f.window().frameGeometry().center().x() - available.center().x()) <= 8);
        f.window().resize(777, 432);
        // Unchecks both boxes and accepts, so the new values are taken and then stored.
        ModalDialogCloser closer([](QWidget* dialog) {
            packetSizeBox(dialog)->setChecked(false);
            simulatedCamerasBox(dialog)->setChecked(false);
            qobject_cast<QDialog*>(dialog)->accept();
        });
        f.action("ActionStartOptions")->trigger();
        // trigger() runs the dialog modally, and the closer's timer answers it from inside that
        // loop, so exactly one dialog has closed when trigger returns.
        QCOMPARE(closer.closedCount(), 1);
        // The window stores its settings when it is destroyed at the end of this scope, so its
        // geometry is read just before.
        geometry = f.window().saveGeometry();
    }
    // sync() picks up what the destroyed window wrote.
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("autoenable")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("showsimulated")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("geometrymainwindow")).toByteArray(), geometry);
    QVERIFY(settings.contains(QStringLiteral("state")));

    // No start() is needed: the stored values are already applied when the window is constructed.
    MainWindowFixture again;
    QCOMPARE(again.window().findChild<QCheckBox*>(QStringLiteral("AutoAdjustPacketSize_CheckBox"))->isChecked(), false);
    QCOMPARE(simulatedCamerasBox(&again.window())->isChecked(), false);
    QCOMPARE(again.window().size(), QSize(777, 432));
}

void MainWindowStartupTest::startOptionsKeepTheirValueOnCancel()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const QList<QCheckBox*> boxes{packetSizeBox(&f.window()), simulatedCamerasBox(&f.window())};
    QList<bool> stored;
    for (const QCheckBox* box : boxes)
    {
        stored << box->isChecked();
    }
    // Toggles both boxes in the dialog and then rejects it, so the main window's boxes must keep
    // their earlier values.
    ModalDialogCloser closer([](QWidget* dialog) {
        packetSizeBox(dialog)->toggle();
        simulatedCamerasBox(dialog)->toggle();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    f.action("ActionStartOptions")->trigger();
    QCOMPARE(closer.closedCount(), 1);
    QCOMPARE(QList<bool>({boxes[0]->isChecked(), boxes[1]->isChecked()}), stored);
}

void MainWindowStartupTest::aboutNamesBothVersions()
{
    MainWindowFixture f;
    LyrVersionInfo version;
    // The expected text is built from LYR_PROJECT_VERSION and this same SDK query; the window
    // needs no start() for it.
    QCOMPARE(LyrSystem::GetInstance().QueryVersion(version), LyrErrorSuccess);
    ModalDialogCloser closer;
    // about() shows a message box modally; the closer records its text and rejects it.
    f.window().about();
    QCOMPARE(closer.messages().size(), 1);
    QCOMPARE(closer.messages().at(0),
             QStringLiteral("LyrViewer is a Qt application using the LyrApi API.\n\nVersion: %1\nLyr API Version: %2.%3.%4")
                 .arg(QStringLiteral(LYR_PROJECT_VERSION))
                 .arg(version.major)
                 .arg(version.minor)
                 .arg(version.patch));
}

void MainWindowStartupTest::clearLogger()
{
    MainWindowFixture f;
    // Adds one entry directly, then triggers Clear twice so that clearing an already empty log is
    // covered too.
    f.logger()->logging(QStringLiteral("one"), LogCategoryInfo);
    f.action("ActionClear")->trigger();
    QCOMPARE(f.logger()->count(), 0);
    f.action("ActionClear")->trigger();
    QCOMPARE(f.logger()->count(), 0);
}

QTEST_MAIN(MainWindowStartupTest)
#include "MainWindowStartupTest.moc"
