/*
 * Exercises opening and closing viewer windows on the real main window. It covers clicks on a
 * line's name, the context menu's two access modes, the open-by-address dialog with an ID, IP or
 * MAC, and closing from the viewer. It also covers unplugging, tree rebuilds, a refresh during an
 * open, translated menu entries and the splash screen's picture. chooseFromContextMenu records and
 * answers the popup from a timer while the right click runs. macAddressOf reads a camera's MAC
 * through its interface's device selector, and ipAddressOf takes the address from a line's text.
 */
#include "CameraTreeWindow.h"
#include "Helper.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "MinimumSplashTime.h"
#include "ModalDialogCloser.h"
#include "SplashScreen.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QMessageBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QAction>
#include <QTranslator>
#include <QtTest>

using namespace LyrApi;

namespace
{
// What a context menu offered: text, checked, enabled per entry.
struct MenuEntry
{
    QString sText;
    bool bChecked;
    bool bEnabled;
    // Field-wise equality lets QCOMPARE compare whole lists of offered entries.
    bool operator==(const MenuEntry& other) const
    {
        return sText == other.sText && bChecked == other.bChecked && bEnabled == other.bEnabled;
    }
};

// Right-clicks the line, records the menu that comes up and chooses the entry with the given text.
QList<MenuEntry> chooseFromContextMenu(const MainWindowFixture& f, QTreeWidgetItem* line, const QString& sChoice)
{
    QList<MenuEntry> entries;
    // The poll is armed before the click, so it is already running when the popup comes up during
    // the click.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
        {
            return;
        }
        // Stopped first, so a later tick can't record the same menu twice.
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
        {
            entries << MenuEntry{action->text(), action->isChecked(), action->isEnabled()};
            // The last entry with the given text is kept; if none matches, the menu is only
            // hidden.
            chosen = action->text() == sChoice ? action : chosen;
        }
        // Hidden before triggering, so the chosen action runs with no popup open.
        menu->hide();
        if (chosen != nullptr)
        {
            chosen->trigger();
        }
    });
    poll.start(20);
    f.clickName(line, Qt::RightButton);
    // The entries are filled in during the click; the list is empty if no popup appeared.
    return entries;
}

QString macAddressOf(const CameraPtr& camera)
{
    InterfacePtr interfacePtr;
    camera->GetInterface(interfacePtr);
    FeaturePtr selector;
    FeaturePtr deviceID;
    FeaturePtr mac;
    // Each index in DeviceSelector's range selects one device on the interface, and DeviceID and
    // GevDeviceMACAddress then read that device's values.
    interfacePtr->GetFeatureByName("DeviceSelector", selector);
    interfacePtr->GetFeatureByName("DeviceID", deviceID);
    interfacePtr->GetFeatureByName("GevDeviceMACAddress", mac);
    int64_t nMinimum = 0;
    // If GetRange leaves these untouched, 0 is above -1 and the loop doesn't run.
    int64_t nMaximum = -1;
    selector->GetRange(nMinimum, nMaximum);
    for (int64_t i = nMinimum; i <= nMaximum; ++i)
    {
        std::string sID;
        int64_t nMac = 0;
        selector->SetValue(i);
        deviceID->GetValue(sID);
        // Only a device whose ID equals the camera's and whose MAC reads successfully counts;
        // otherwise the result is an empty string.
        if (sID == MainWindowFixture::cameraID(camera) && mac->GetValue(nMac) == LyrErrorSuccess)
        {
            return Helper::MACToString(nMac);
        }
    }
    return QString();
}

QString ipAddressOf(const QString& sDisplayName)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\((\\d+\\.\\d+\\.\\d+\\.\\d+)\\)")).match(sDisplayName);
    return match.captured(1);
}
} // namespace

// Opening and closing viewer windows from the tree, its context menu and the open-by-address
// dialog, on the real main window.
class OpenCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void clickOnTheNameOpensAndClosesAgain();
    void openCameraIsNotOpenedTwice();
    void contextMenuChoosesTheMode();
    void openByAddress_data();
    void openByAddress();
    void closingFromTheViewerFreesTheOtherLines();
    void unpluggingClosesTheViewer();
    void openLinesStayCheckedThroughRebuilds_data();
    void openLinesStayCheckedThroughRebuilds();
    void refreshWhileAViewerOpensClosesIt();
    void accessModeFollowsTheEntryInAnyLanguage();
    void splashPictureFollowsTheCamera_data();
    void splashPictureFollowsTheCamera();

private:
    const MinimumSplashTime m_NoSplashWait{0};
};

void OpenCloseTest::clickOnTheNameOpensAndClosesAgain()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    // The default scene must hold this camera with a line in the tree.
    QTreeWidgetItem* line = f.lineOf(MainWindowFixture::camera("Lyra G-507C"));
    const QString sName = line->text(0);

    f.clickName(line);
    // The open runs asynchronously, so the log line is waited for.
    QTRY_COMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName), 1);
    QCOMPARE(line->checkState(0), Qt::Checked);
    QCOMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    ViewerWindow* viewer = f.window().findChildren<ViewerWindow*>().first();
    QTRY_VERIFY(viewer->getCamOpenStatus());
    QVERIFY(viewer->windowTitle().contains(QStringLiteral("(FULL ACCESS)")));
    QVERIFY(f.tree()->isEnabled());

    line = f.lineOf(MainWindowFixture::camera("Lyra G-507C"));
    f.clickName(line);
    QTRY_COMPARE(f.logLinesContaining(QStringLiteral("Closing The Viewer:\t") + sName), 1);
    QCOMPARE(line->checkState(0), Qt::Unchecked);
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 0);
    QVERIFY(f.tree()->isEnabled());
}

void OpenCloseTest::openCameraIsNotOpenedTwice()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr camera = MainWindowFixture::camera("Lyra G-507C");
    QTreeWidgetItem* line = f.lineOf(camera);
    const QString sName = line->text(0);
    std::string sExtendedID;
    camera->GetExtendedID(sExtendedID);
    // The second request comes while the first open still runs, and once more after it.
    f.clickName(line);
    // Requests the same camera by its extended ID while the click's open is still running.
    f.window().onCameraClicked(QString::fromStdString(sExtendedID), true);
    // Both the click's line and the refused request's line contain this prefix, so the count
    // reaches 2. The request after it adds one more refusal, which makes two lines with "failed!".
    QTRY_COMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName), 2);
    f.window().onCameraClicked(QString::fromStdString(sExtendedID), true);

    QCOMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName
                                  + QStringLiteral(" failed! <Cannot open the same camera twice>")),
             2);
    QCOMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    QVERIFY(f.window().findChildren<ViewerWindow*>().first()->getCamOpenStatus());
}

void OpenCloseTest::contextMenuChoosesTheMode()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr camera = MainWindowFixture::camera("Lyra G-507C");
    const QString sFull = QStringLiteral("Open FULL ACCESS");
    const QString sRead = QStringLiteral("Open READ ONLY");

    QList<MenuEntry> offered = chooseFromContextMenu(f, f.lineOf(camera), sRead);
    // Before any open, both entries are offered, unchecked and enabled.
    QCOMPARE(offered, (QList<MenuEntry>{{sFull, false, true}, {sRead, false, true}}));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    QTRY_VERIFY(f.window().findChildren<ViewerWindow*>().first()->getCamOpenStatus());
    QVERIFY(f.window().findChildren<ViewerWindow*>().first()->windowTitle().contains(QStringLiteral("(READ ONLY)")));
    QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Checked);

    offered = chooseFromContextMenu(f, f.lineOf(camera), sFull);
    // With the camera open read-only, that entry is checked and disabled. Choosing FULL ACCESS
    // then closes the viewer instead of opening a second one.
    QCOMPARE(offered, (QList<MenuEntry>{{sFull, false, true}, {sRead, true, false}}));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 0);
    QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Unchecked);
    QCOMPARE(f.logLinesContaining(QStringLiteral("Closing The Viewer:\t") + f.lineOf(camera)->text(0)), 1);
}

void OpenCloseTest::openByAddress_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address"); // "id", "ip", "mac" or a literal text
    QTest::addColumn<QString>("access");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("outcome"); // expected end of the log line, or the message box text
    QTest::addColumn<int>("openFault");   // the code the camera's Open fails with, 0 for none
    QTest::newRow("by ID") << "Lyra G-507C" << "id" << "FULL ACCESS" << true << "" << 0;
    QTest::newRow("by IP") << "Lyra G-507C" << "ip" << "READ ONLY" << true << "" << 0;
    QTest::newRow("by MAC") << "Lyra G-507C" << "mac" << "FULL ACCESS" << true << "" << 0;
    QTest::newRow("held by another application")
        << "Lyra G-1240B" << "id" << "FULL ACCESS" << false
        << " failed! <Cannot open the camera because it is already under control by another application>" << 0;
    // Not reachable from its network: the log says why and where to go, not "held elsewhere".
    QTest::newRow("foreign subnet") << "Lyra G-319B" << "id" << "FULL ACCESS" << false
                                    << " failed! <The camera cannot be reached from this computer: its IP address is "
                                       "outside the subnet of the network it was found on. Give it an address in that "
                                       "subnet with Force IP>"
                                    << 0;
    QTest::newRow("open fails") << "Lyra G-507C" << "id" << "FULL ACCESS" << false
                                << " failed! - Error: -13 (Other error)" << int(LyrErrorOther);
    // An empty model means no camera: the address is typed literally, and the outcome is a message
    // box text instead of a log line.
    QTest::newRow("unknown address") << "" << "10.9.8.7" << "FULL ACCESS" << false << "The device could not be found"
                                     << 0;
}

void OpenCloseTest::openByAddress()
{
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(QString, access);
    QFETCH(bool, opens);
    QFETCH(QString, outcome);
    QFETCH(int, openFault);

    MainWindowFixture f;
    QVERIFY(f.start());
    // Looked up under the GigE transport layer, so the line and its IP come from that layer.
    const CameraPtr camera = model.isEmpty() ? nullptr : MainWindowFixture::camera(model.toStdString(), "Lyr GigE Vision TL");
    if (openFault != 0)
    {
        // Set after start(), so the tree is built normally and only the camera's Open fails.
        QCOMPARE(Simulation::InjectFault(MainWindowFixture::cameraID(camera).c_str(), "Open", LyrErrorType(openFault)),
                 LyrErrorSuccess);
    }
    const QString sName = camera != nullptr ? f.lineOf(camera)->text(0) : QString();
    QString sTyped = address;
    if (address == QLatin1String("id"))
    {
        sTyped = QString::fromStdString(MainWindowFixture::cameraID(camera));
    }
    else if (address == QLatin1String("ip"))
    {
        // The IP is read from the text of the camera's tree line.
        sTyped = ipAddressOf(sName);
    }
    else if (address == QLatin1String("mac"))
    {
        sTyped = macAddressOf(camera).toUpper();
    }
    // Each lookup must have produced text before the dialog is driven.
    QVERIFY(!sTyped.isEmpty());

    // Message boxes are accepted; the open dialog gets the address and access mode and is
    // accepted. The by-reference captures are valid because the closer lives in this scope.
    ModalDialogCloser closer([&](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
        {
            box->accept();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("LineEdit_IP"))->setText(sTyped);
        dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Access"))->setCurrentText(access);
        qobject_cast<QDialog*>(dialog)->accept();
    });
    f.action("ActionOpenByIP")->trigger();

    if (opens)
    {
        QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
        // The title holds "(" followed by the mode, for example "(READ ONLY)".
        QTRY_VERIFY(f.window().findChildren<ViewerWindow*>().first()->windowTitle().contains(QStringLiteral("(") + access));
        QTRY_COMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName), 1);
        QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Checked);
        QCOMPARE(closer.messages(), QStringList());
        return;
    }
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 0);
    // Without a camera the outcome is the box's text; with one, it ends the log line and no box
    // appears.
    if (camera == nullptr)
    {
        QCOMPARE(closer.messages(), QStringList{outcome});
        return;
    }
    QCOMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName + outcome), 1);
    QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Unchecked);
    QCOMPARE(closer.messages(), QStringList());
}

void OpenCloseTest::closingFromTheViewerFreesTheOtherLines()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    // The same model under two transport layers. Opening the GigE line disables the Mixed line and
    // paints it black.
    const CameraPtr viaGigE = MainWindowFixture::camera("Lyra G-507B", "Lyr GigE Vision TL");
    const CameraPtr viaMixed = MainWindowFixture::camera("Lyra G-507B", "Lyr Mixed TL");
    f.clickName(f.lineOf(viaGigE));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    QTRY_VERIFY(f.lineOf(viaMixed)->isDisabled());
    QCOMPARE(f.lineOf(viaMixed)->background(0).color(), QColor(Qt::black));

    // Closed from the viewer window itself, not through the tree.
    f.window().findChildren<ViewerWindow*>().first()->close();

    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 0);
    QTRY_COMPARE(f.lineOf(viaGigE)->checkState(0), Qt::Unchecked);
    QTRY_VERIFY(!f.lineOf(viaMixed)->isDisabled());
    // Once freed, the other line is enabled and white again, and its status tip holds the stripes
    // picture's path.
    QCOMPARE(f.lineOf(viaMixed)->background(0).color(), QColor(Qt::white));
    QCOMPARE(f.lineOf(viaMixed)->statusTip(0), QStringLiteral(":/LyrViewer/Images/stripes_256.png"));
    QCOMPARE(f.logLinesContaining(QStringLiteral("Closing The Viewer:\t") + f.lineOf(viaGigE)->text(0)), 1);
}

void OpenCloseTest::unpluggingClosesTheViewer()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr camera = MainWindowFixture::camera("Lyra G-507C");
    const QString sName = f.lineOf(camera)->text(0);
    f.clickName(f.lineOf(camera));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);

    // Unplugging the open camera must close its viewer and drop its line.
    QCOMPARE(Simulation::UnplugCamera(MainWindowFixture::cameraID(camera).c_str()), LyrErrorSuccess);

    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 0);
    QTRY_VERIFY(f.lineOf(camera) == nullptr);
    // The log says the camera was lost before its window closed; a simulated camera keeps no time
    // of its last answer.
    QCOMPARE(f.logLinesContaining(QStringLiteral("Camera lost:\t") + sName
                                  + QStringLiteral(" (the time of its last answer is not known)")),
             1);
    QCOMPARE(f.logLinesContaining(QStringLiteral("Closing The Viewer:\t") + sName), 1);
}

void OpenCloseTest::openLinesStayCheckedThroughRebuilds_data()
{
    QTest::addColumn<QString>("rebuiltBy");
    QTest::newRow("new address of the open camera") << "rename";
    QTest::newRow("another camera unplugged after an open under another transport layer") << "unplug";
}

void OpenCloseTest::openLinesStayCheckedThroughRebuilds()
{
    QFETCH(QString, rebuiltBy);
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr camera = MainWindowFixture::camera("Lyra G-507C");
    f.clickName(f.lineOf(camera));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    // A QPointer becomes null when the viewer is destroyed, so the checks below can tell a closed
    // window from a live one.
    QPointer<ViewerWindow> viewer = f.window().findChildren<ViewerWindow*>().first();
    QTRY_VERIFY(viewer->getCamOpenStatus());

    if (rebuiltBy == QLatin1String("rename"))
    {
        // A new IP configuration for the open camera changes its line's text, so the tree is
        // rebuilt while the viewer stays open.
        QCOMPARE(Simulation::SetCameraIPConfiguration(MainWindowFixture::cameraID(camera).c_str(), 0xA9FE0707,
                                                      0xFFFF0000, 0),
                 LyrErrorSuccess);
        QTRY_VERIFY(f.lineOf(camera) != nullptr && f.lineOf(camera)->text(0).contains(QStringLiteral("169.254.7.7")));
    }
    else
    {
        // A second camera under another transport layer is opened, and then a third camera is
        // unplugged, which rebuilds the tree with two viewers open.
        const CameraPtr usb = MainWindowFixture::camera("Vela 1800 U-240c");
        f.clickName(f.lineOf(usb));
        QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 2);
        const CameraPtr orbit = MainWindowFixture::camera("Orbit GX-20");
        QCOMPARE(Simulation::UnplugCamera(MainWindowFixture::cameraID(orbit).c_str()), LyrErrorSuccess);
        QTRY_VERIFY(f.lineOf(orbit) == nullptr);
        QCOMPARE(f.lineOf(usb)->checkState(0), Qt::Checked);
    }
    QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Checked);
    QVERIFY(!viewer.isNull() && viewer->getCamOpenStatus());

    // Its line closes it like that of any open camera.
    const QString sName = f.lineOf(camera)->text(0);
    f.clickName(f.lineOf(camera));
    QTRY_VERIFY(viewer.isNull());
    QCOMPARE(f.logLinesContaining(QStringLiteral("Closing The Viewer:\t") + sName), 1);
    QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Unchecked);
    QVERIFY(f.tree()->isEnabled());
}

// While a window opens its camera the program keeps answering; a refresh then ends the open
// like any other, and the camera is free to be opened again.
void OpenCloseTest::refreshWhileAViewerOpensClosesIt()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr camera = MainWindowFixture::camera("Lyra G-507C");
    const QString sName = f.lineOf(camera)->text(0);
    {
        // While slowSplash exists, the viewer is still opening right after the click, as the next
        // checks require.
        const MinimumSplashTime slowSplash(400);
        f.clickName(f.lineOf(camera));
        QCOMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
        QVERIFY(f.window().findChildren<ViewerWindow*>().first()->isOpening());
        QVERIFY(f.action("ActionDiscover")->isEnabled());
        f.action("ActionDiscover")->trigger();
    }

    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 0);
    // The ended open leaves no "Opening" line but one "Closing" line.
    QCOMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName), 0);
    QCOMPARE(f.logLinesContaining(QStringLiteral("Closing The Viewer:\t") + sName), 1);
    QTRY_VERIFY(f.lineOf(camera) != nullptr);
    QCOMPARE(f.lineOf(camera)->checkState(0), Qt::Unchecked);
    QVERIFY(f.tree()->isEnabled());

    // A new click opens the camera again.
    f.clickName(f.lineOf(camera));
    QTRY_COMPARE(f.logLinesContaining(QStringLiteral("Opening The Viewer:\t") + sName), 1);
    QVERIFY(f.window().findChildren<ViewerWindow*>().first()->getCamOpenStatus());
}

// The access mode travels with the menu entry: words a translator chose freely open the mode
// they stand for.
void OpenCloseTest::accessModeFollowsTheEntryInAnyLanguage()
{
    class FreeWords : public QTranslator
    {
    public:
        // An empty result leaves every other text untranslated.
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            const QString sContext = QLatin1String(context);
            const QString sSource = QLatin1String(source);
            if (sContext == QLatin1String("MainWindow") && sSource == QLatin1String("Open FULL ACCESS"))
            {
                return QStringLiteral("Steuern");
            }
            if (sContext == QLatin1String("MainWindow") && sSource == QLatin1String("Open READ ONLY"))
            {
                return QStringLiteral("Nur zuschauen");
            }
            if (sContext == QLatin1String("ViewerWindow") && sSource == QLatin1String("(READ ONLY)"))
            {
                return QStringLiteral("(ZUSCHAUEN)");
            }
            return QString();
        }
    } words;
    // Installed before the window is built, so its menu uses these words; QTranslator's destructor
    // removes it again when the test ends.
    QCoreApplication::installTranslator(&words);
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr camera = MainWindowFixture::camera("Lyra G-507C");

    const QList<MenuEntry> offered = chooseFromContextMenu(f, f.lineOf(camera), QStringLiteral("Nur zuschauen"));
    QCOMPARE(offered, (QList<MenuEntry>{{"Steuern", false, true}, {"Nur zuschauen", false, true}}));
    QTRY_COMPARE(f.window().findChildren<ViewerWindow*>().size(), 1);
    ViewerWindow* viewer = f.window().findChildren<ViewerWindow*>().first();
    QTRY_VERIFY(viewer->getCamOpenStatus());
    // The mode comes from the chosen entry, not from parsing its translated text.
    QCOMPARE(viewer->access(), CameraAccess::ReadOnly);
    QVERIFY2(viewer->windowTitle().contains(QStringLiteral(" (ZUSCHAUEN)")), qPrintable(viewer->windowTitle()));
}

void OpenCloseTest::splashPictureFollowsTheCamera_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("messageColor");
    // The vendor is passed apart from the camera; with no camera, the stripes picture and black
    // text are expected.
    QTest::newRow("maker's product") << "Lyra G-507C" << "Quorvane" << ":/LyrViewer/Images/splash_lyra.png" << QColor(Qt::white);
    QTest::newRow("maker's camera without streams") << "Lyra G-Config" << "Quorvane Technologies" << ":/LyrViewer/Images/splash_lyra.png"
                                           << QColor(Qt::white);
    QTest::newRow("other vendor") << "Orbit GX-20" << "Tessaly Optics" << ":/LyrViewer/Images/splash_orbit.png"
                                  << QColor(Qt::white);
    QTest::newRow("no camera") << "" << "Quorvane" << ":/LyrViewer/Images/stripes.png" << QColor(Qt::black);
}

void OpenCloseTest::splashPictureFollowsTheCamera()
{
    QFETCH(QString, model);
    QFETCH(QString, vendor);
    QFETCH(QString, picture);
    QFETCH(QColor, messageColor);
    MainWindowFixture f;
    QVERIFY(f.start());
    // A fixed position makes the expected centre computable.
    f.window().move(100, 80);
    const CameraPtr camera = model.isEmpty() ? nullptr : MainWindowFixture::camera(model.toStdString());

    // The splash is owned here and destroyed when the test ends.
    const std::unique_ptr<SplashScreen> splash(createSplashScreen(camera, vendor, &f.window()));

    const QPixmap expected(picture);
    QCOMPARE(splash->size(), expected.size());
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->messageColor(), messageColor);
    const QPoint parentTopLeft = f.window().mapToGlobal(QPoint(0, 0));
    // Centred on the window: a 1000-pixel-wide window and a 600-pixel-wide picture put the splash
    // 200 pixels in from the window's left edge.
    QCOMPARE(splash->pos(), parentTopLeft + QPoint((f.window().width() - expected.width()) / 2,
                                                   (f.window().height() - expected.height()) / 2));
    QCOMPARE(splash->pixmap().toImage(), expected.toImage());
}

QTEST_MAIN(OpenCloseTest)
#include "OpenCloseTest.moc"
