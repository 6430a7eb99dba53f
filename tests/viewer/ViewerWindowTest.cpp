/*
 * Drives whole ViewerWindow instances against simulated cameras. It covers opening and open
 * failures, Freerun and tree acquisition requests, view actions, shortcuts, docks and layout, the
 * histogram, packet size adjustment, and the feature tree's filter and editors. Each test opens a
 * window through open, which records the camera and a QPointer to the window. cleanup deletes any
 * window left, drops the camera, clears injected faults and restores the packet size time limit,
 * so these never reach the next test function. Faults come from LyrApi::Simulation::InjectFault,
 * addressed by camera id or feature name plus operation. Widgets and actions are found by object
 * name, and most checks read label texts, style sheets, action states and stored settings.
 */
#include "AcquisitionControl.h"
#include "CommandCompletion.h"
#include "ControllerPage.h"
#include "DeviceWorker.h"
#include "ControllerTreeWindow.h"
#include "EditorSetup.h"
#include "FeatureEditor.h"
#include "Histogram.h"
#include "HistogramWindow.h"
#include "LineEditCompleter.h"
#include "MdiChild.h"
#include "MinimumSplashTime.h"
#include "MultiCompleter.h"
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "Viewer.h"
#include "ViewerStatusBar.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <qwt_plot_curve.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTimer>

#include <cmath>
#include <functional>
#include <future>

namespace
{
// The exact style sheets the operating status label must carry when ready, running and after a
// failed start. They are compared as whole strings, so spacing matters.
const QString kReadyStyle = "background-color: rgb(0,0, 0); color: rgb(255,255,255)";
const QString kRunningStyle = "background-color: rgb(0,128, 0); color: rgb(255,255,255)";
const QString kFailedStyle = "background-color: rgb(196,0, 0); color: rgb(255,255,255)";

// Finds an action by object name anywhere under the window, docks and MDI children included. It
// returns nullptr when there is none, which the open-failure test checks for Freerun.
QAction* action(const ViewerWindow& window, const char* sName)
{
    return window.findChild<QAction*>(sName);
}

// Finds an action by its visible text, for actions the tests know only by text. It returns the
// first match in findChildren order, or nullptr.
QAction* actionWithText(const ViewerWindow& window, const QString& sText)
{
    for (QAction* candidate : window.findChildren<QAction*>())
    {
        if (candidate->text() == sText)
        {
            return candidate;
        }
    }
    return nullptr;
}

QLabel* label(const ViewerWindow& window, const char* sName)
{
    return window.findChild<QLabel*>(sName);
}

// Reads the log from the MDI child named "Logging". It returns an empty string when the window has
// no such child.
QString logText(const ViewerWindow& window)
{
    for (MdiChild* child : window.findChildren<MdiChild*>())
    {
        if (child->getName() == "Logging")
        {
            return child->findChild<QTextEdit*>("m_Logger")->toPlainText();
        }
    }
    return QString();
}

// Scans the viewer's scene for a pixmap item. items() lists in descending stacking order, so this
// returns the topmost one, or nullptr if the scene has none.
QGraphicsPixmapItem* imageItem(const ViewerWindow& window)
{
    for (QGraphicsItem* item : window.findChild<Viewer*>()->scene()->items())
    {
        if (auto* pixmapItem = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
        {
            return pixmapItem;
        }
    }
    return nullptr;
}

// Renders both icons at 24 pixels and compares the resulting images, so the check passes whenever
// the action shows that resource's picture, however the icon was set.
bool showsIcon(const QAction& action, const QString& sResource)
{
    return action.icon().pixmap(24).toImage() == QIcon(sResource).pixmap(24).toImage();
}

// Parses "Frames: 42 " as 42: mid(8) skips the eight-character prefix and trimmed drops the
// trailing space. Any other text, or a non-number, gives 0, so waits on a count simply keep
// polling.
unsigned framesShown(const ViewerWindow& window)
{
    const QString sText = label(window, "m_FramesLabel")->text();
    return sText.startsWith("Frames: ") ? sText.mid(8).trimmed().toUInt() : 0;
}

// Returns the lookup error if the feature is missing, otherwise the SetValue result. Either way,
// anything other than LyrErrorSuccess means the value was not written.
LyrErrorType setInteger(const LyrApi::CameraPtr& camera, const char* sName, int64_t nValue)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = camera->GetFeatureByName(sName, feature);
    return error != LyrErrorSuccess ? error : feature->SetValue(nValue);
}

// Collects what Qt says about shortcuts it could not resolve while it is alive; such a key press
// reaches no action at all.
class AmbiguousShortcutWatch
{
public:
    // Empties the lines of any earlier watch and installs handle, keeping the handler it replaces.
    // The lines and that handler are static and shared, so only one watch should live at a time.
    AmbiguousShortcutWatch()
    {
        s_Lines.clear();
        s_Previous = qInstallMessageHandler(&AmbiguousShortcutWatch::handle);
    }
    // Puts the saved handler back. Copying is deleted so this happens exactly once per watch.
    ~AmbiguousShortcutWatch()
    {
        qInstallMessageHandler(s_Previous);
    }
    AmbiguousShortcutWatch(const AmbiguousShortcutWatch&) = delete;
    AmbiguousShortcutWatch& operator=(const AmbiguousShortcutWatch&) = delete;

    static QString lines()
    {
        return s_Lines.join('\n');
    }

private:
    // Every message still reaches the previous handler unchanged. Only the ambiguous-shortcut ones
    // are also collected.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& sMessage)
    {
        if (sMessage.contains("Ambiguous shortcut"))
        {
            s_Lines << sMessage;
        }
        s_Previous(type, context, sMessage);
    }

    // Static because a QtMessageHandler is a plain function pointer and cannot reach an object.
    static QStringList s_Lines;
    static QtMessageHandler s_Previous;
};
QStringList AmbiguousShortcutWatch::s_Lines;
QtMessageHandler AmbiguousShortcutWatch::s_Previous = nullptr;

using WindowStep = std::function<void(ViewerWindow&)>;
using WindowCheck = std::function<bool(ViewerWindow&)>;

// How often the curve gets new data within nMilliseconds of streaming.
int curveUpdatesWithin(const QwtPlotCurve& curve, int nMilliseconds)
{
    const QwtSeriesData<QPointF>* shown = curve.data();
    int nUpdates = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    // Polls every 5 ms while qWait runs the event loop, so the plot can take new data between
    // polls. A 1000 ms window is about 200 polls, and several replacements within one poll count
    // as one.
    while (elapsed.elapsed() < nMilliseconds)
    {
        QTest::qWait(5);
        // The new data exist before the old are deleted, so an update always changes the pointer.
        if (curve.data() != shown)
        {
            shown = curve.data();
            ++nUpdates;
        }
    }
    return nUpdates;
}

// Sum of the y values of all samples, 0 for an empty curve. A positive total shows the histogram
// has counted pixels.
double samplesShown(const QwtPlotCurve& curve)
{
    double nTotal = 0;
    for (size_t i = 0; i < curve.dataSize(); ++i)
    {
        nTotal += curve.sample(static_cast<int>(i)).y();
    }
    return nTotal;
}
} // namespace

// Registers these types so they can be test-data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(WindowStep)
Q_DECLARE_METATYPE(WindowCheck)
Q_DECLARE_METATYPE(CameraAccess)

class ViewerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void openFailureBuildsNothingAndKeepsLayout_data();
    void openFailureBuildsNothingAndKeepsLayout();
    void cameraKindDecidesFreerunAndAllocation_data();
    void cameraKindDecidesFreerunAndAllocation();
    void freerunDisplaysFramesAndStops();
    void failedStartShowsReason_data();
    void failedStartShowsReason();
    void sizeChangeResumesOnlyRunningStream();
    void treeRequestsOnRunningStream_data();
    void treeRequestsOnRunningStream();
    void readOnlyWindowRunsNoAcquisitionCommand();
    void viewActionsZoomRotateAndFit();
    void shortcutsReachTheirActions_data();
    void shortcutsReachTheirActions();
    void noTwoActionsShareAKey();
    void logAndEventLinesReachInformationWindow();
    void dockActionsFollowDocks();
    void firstLayoutGivesTheImageMostOfTheWindow();
    void docksAtTheSmallestWindowLeaveTheImageUsable();
    void fullScreenImageReturnsWithEscape();
    void histogramActionStartsAndStopsComputation();
    void closingStreamingWindowClosesCamera();
    void closingWhileOpeningClosesTheCamera();
    void reportsPacketSizeAdjustment_data();
    void reportsPacketSizeAdjustment();
    void filterBarNarrowsTheTree();
    void descriptionToolTipAndEditorFollowTheWindow();

private:
    ViewerWindow* open(const std::string& sModel, CameraAccess access = CameraAccess::Full);
    void startFreerun(ViewerWindow& window);

    const MinimumSplashTime m_NoSplashWait{0};
    // Becomes null on its own once the window deletes itself after close, which tests await with
    // isNull. cleanup's delete of a null pointer then does nothing.
    QPointer<ViewerWindow> m_Window;
    // The simulated camera of the latest open. It is kept so tests can change its features or
    // reopen it after the window is gone, and is reset in cleanup.
    LyrApi::CameraPtr m_Camera;
};

void ViewerWindowTest::initTestCase()
{
    // Clears stored settings so no window layout from an earlier run shapes the first test.
    QSettings("Quorvane", "Lyr Viewer").clear();
    // Every test opens cameras through the started system; cleanupTestCase shuts it down once at
    // the end.
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void ViewerWindowTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ViewerWindowTest::cleanup()
{
    // Removes a window the test left open; nothing happens if it already deleted itself.
    delete m_Window;
    m_Camera.reset();
    // A fault a test injected but did not use up, or one set without a count, would otherwise fire
    // in the next test.
    LyrApi::Simulation::ClearFaults();
    // Restores the limit that reportsPacketSizeAdjustment lowers to 1500, so every other open
    // waits up to 7000.
    CommandCompletion::setPacketSizeTimeLimit(7000);
}

ViewerWindow* ViewerWindowTest::open(const std::string& sModel, CameraAccess access)
{
    // An unknown model yields no camera. The function then returns nullptr and makes no window,
    // leaving m_Window as it was.
    m_Camera = SimulatedCameras::byModel(sModel);
    if (!m_Camera)
    {
        return nullptr;
    }
    m_Window = openViewerWindow(m_Camera, QString::fromStdString(sModel), access, true);
    return m_Window;
}

void ViewerWindowTest::startFreerun(ViewerWindow& window)
{
    QAction* freerun = action(window, "ActionFreerun");
    // Requires Freerun unchecked, so a test that might leave it checked, such as after a failed
    // start, must untrigger it first.
    QVERIFY(!freerun->isChecked());
    freerun->trigger();
    QVERIFY(freerun->isChecked());
}

void ViewerWindowTest::openFailureBuildsNothingAndKeepsLayout_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("faultedOperation"); // fails once on the camera; empty for none
    QTest::addColumn<int>("error");

    // The first row fails without any injected fault, because the simulated camera is already held
    // elsewhere. The other two fail once, either at Open itself or at GetFeatures right after a
    // successful open.
    QTest::newRow("held by another application") << "Lyra G-1240B" << "" << int(LyrErrorInvalidAccess);
    QTest::newRow("open itself fails") << "Lyra G-507B" << "Open" << int(LyrErrorOther);
    QTest::newRow("feature list fails after the open") << "Lyra G-507B" << "GetFeatures" << int(LyrErrorIO);
}

void ViewerWindowTest::openFailureBuildsNothingAndKeepsLayout()
{
    QFETCH(QString, model);
    QFETCH(QString, faultedOperation);
    QFETCH(int, error);

    // Marker values let the test see whether the failing window overwrites the stored geometry and
    // state when it closes.
    QSettings settings("Quorvane", "Lyr Viewer");
    settings.setValue("geometry", QByteArray("layout of the last real window"));
    settings.setValue("state", QByteArray("docks of the last real window"));
    if (!faultedOperation.isEmpty())
    {
        // A count of 1 makes the fault fire on the first call only, so the check at the end can
        // open the camera normally.
        const std::string sID = SimulatedCameras::idOf(SimulatedCameras::byModel(model.toStdString()));
        QCOMPARE(LyrApi::Simulation::InjectFault(sID.c_str(), faultedOperation.toLatin1().constData(),
                                                 LyrErrorType(error), 1),
                 LyrErrorSuccess);
    }

    ViewerWindow* window = open(model.toStdString());
    QVERIFY(window != nullptr);
    // The window exists, but as an empty shell: not open, error recorded, no id, no docks and no
    // Freerun action. It still reports the camera it was made for.
    QVERIFY(!window->getCamOpenStatus());
    QCOMPARE(window->getOpenError(), LyrErrorType(error));
    QCOMPARE(window->getCameraID(), QString());
    QVERIFY(window->isControlledCamera(m_Camera));
    QVERIFY(window->findChildren<QDockWidget*>().isEmpty());
    QVERIFY(action(*window, "ActionFreerun") == nullptr);

    // Closing deletes the window. The markers must survive, so only a window that really opened
    // stores its layout.
    window->close();
    QTRY_VERIFY(m_Window.isNull());
    settings.sync();
    QCOMPARE(settings.value("geometry").toByteArray(), QByteArray("layout of the last real window"));
    QCOMPARE(settings.value("state").toByteArray(), QByteArray("docks of the last real window"));
    // Removes the markers so later tests start with no stored layout.
    settings.clear();

    // Whatever was opened on the way is closed again: the camera is as free as before.
    LyrApi::LyrAccessModeType permitted = LyrApi::LyrAccessModeNone;
    // Read access is still permitted. For the model that failed through injected faults, full
    // access is permitted too, and open plus close succeed, so the failed attempt left nothing
    // open.
    QCOMPARE(m_Camera->GetPermittedAccess(permitted), LyrErrorSuccess);
    QVERIFY((permitted & LyrApi::LyrAccessModeRead) != 0);
    if (model == "Lyra G-507B")
    {
        QCOMPARE(permitted & LyrApi::LyrAccessModeFull, LyrApi::LyrAccessModeFull);
        QCOMPARE(m_Camera->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
        QCOMPARE(m_Camera->Close(), LyrErrorSuccess);
    }
}

// The window goes while its camera's open still waits on the worker: the open runs, and the close
// runs behind it.
void ViewerWindowTest::closingWhileOpeningClosesTheCamera()
{
    m_Camera = SimulatedCameras::byModel("Lyra G-507B");
    // The first task blocks the worker until the promise is set, so the window's open is queued
    // behind it and cannot have run yet.
    const auto worker = std::make_shared<DeviceWorker>();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    worker->post([released] { released.wait(); });
    auto* window = new ViewerWindow(nullptr, "Lyra G-507B", CameraAccess::Full, true, m_Camera, nullptr, worker);
    QVERIFY(window->isOpening());
    // Deleted while the open is still queued. Releasing the worker afterwards lets that open and
    // the window's close run in order.
    delete window;
    release.set_value();

    LyrErrorType reopened = LyrErrorOther;
    QObject receiver;
    // Posted after them, this task opens and closes the camera again and hands its error to the
    // lambda through receiver. Success, within QTRY's default 5-second wait, shows the queued
    // close freed the camera.
    worker->post(
        &receiver,
        [camera = m_Camera] {
            const LyrErrorType error = camera->Open(LyrApi::LyrAccessModeFull);
            static_cast<void>(camera->Close());
            return error;
        },
        [&reopened](LyrErrorType error) { reopened = error; });
    QTRY_COMPARE(reopened, LyrErrorSuccess);
}

void ViewerWindowTest::cameraKindDecidesFreerunAndAllocation_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<CameraAccess>("access");
    QTest::addColumn<bool>("freerun");
    QTest::addColumn<QString>("why"); // what the disabled Freerun's tool tip says
    QTest::addColumn<bool>("allocAndAnnounce");

    // Only the CSI-2 model preselects AllocAndAnnounce. The model without a stream and the
    // read-only opener get a disabled Freerun whose tool tip gives the reason.
    QTest::newRow("GigE") << "Lyra G-507C" << CameraAccess::Full << true << "" << false;
    QTest::newRow("CSI-2") << "Vela 1800 C-500m" << CameraAccess::Full << true << "" << true;
    QTest::newRow("no stream") << "Lyra G-Config" << CameraAccess::Full << false << "no image stream" << false;
    // A read-only opener gets no images from the camera: Freerun could only fail.
    QTest::newRow("read only") << "Lyra G-507C" << CameraAccess::ReadOnly << false << "READ ONLY" << false;
}

void ViewerWindowTest::cameraKindDecidesFreerunAndAllocation()
{
    QFETCH(QString, model);
    QFETCH(CameraAccess, access);
    QFETCH(bool, freerun);
    QFETCH(QString, why);
    QFETCH(bool, allocAndAnnounce);

    ViewerWindow* window = open(model.toStdString(), access);
    QVERIFY(window->getCamOpenStatus());
    QCOMPARE(action(*window, "ActionFreerun")->isEnabled(), freerun);
    // The tool tip is checked only when Freerun is disabled. On failure the actual tool tip is
    // printed.
    QVERIFY2(freerun || action(*window, "ActionFreerun")->toolTip().contains(why),
             qPrintable(action(*window, "ActionFreerun")->toolTip()));

    bool bInspected = false;
    // The display options dialog runs its own loop while trigger waits, so the check is queued to
    // run inside it. reject ends that loop, letting trigger return.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = window->findChild<QDialog*>();
        QVERIFY(dialog != nullptr && dialog->isVisible());
        QCOMPARE(dialog->findChild<QCheckBox*>("AllocAndAnnounce_CheckBox")->isChecked(), allocAndAnnounce);
        bInspected = true;
        dialog->reject();
    });
    action(*window, "ActionDisplayOptions")->trigger();
    // Shows the dialog was open and checked while trigger was still running.
    QVERIFY(bInspected);

    if (freerun)
    {
        startFreerun(*window);
        QTRY_VERIFY(framesShown(*window) >= 3);
    }
}

void ViewerWindowTest::freerunDisplaysFramesAndStops()
{
    ViewerWindow* window = open("Lyra G-507C");
    QVERIFY(window->getCamOpenStatus());
    QSignalSpy running(window, &ViewerWindow::acquisitionRunning);
    QLabel* status = label(*window, "m_OperatingStatusLabel");
    QAction* freerun = action(*window, "ActionFreerun");
    QCOMPARE(status->text(), QString(" Ready "));
    QCOMPARE(status->styleSheet(), kReadyStyle);
    QVERIFY(showsIcon(*freerun, ":/LyrViewer/Images/play.png"));

    // A pixmap's cache key changes whenever a new pixmap is set. The placeholder is replaced
    // first, then the first image by a later one, which shows images keep arriving.
    const qint64 nPlaceholder = imageItem(*window)->pixmap().cacheKey();
    startFreerun(*window);
    QCOMPARE(status->text(), QString(" Running... "));
    QCOMPARE(status->styleSheet(), kRunningStyle);
    QVERIFY(showsIcon(*freerun, ":/LyrViewer/Images/stop.png"));
    QVERIFY(!action(*window, "ActionDisplayOptions")->isEnabled());
    QCOMPARE(running.count(), 1);
    QCOMPARE(running.last().first().toBool(), true);

    QTRY_VERIFY(framesShown(*window) >= 5);
    // The camera acquires: its image size is locked.
    QVERIFY(setInteger(m_Camera, "Width", 320) != LyrErrorSuccess);
    QTRY_VERIFY(imageItem(*window)->pixmap().cacheKey() != nPlaceholder);
    const qint64 nFirstImage = imageItem(*window)->pixmap().cacheKey();
    QTRY_VERIFY(imageItem(*window)->pixmap().cacheKey() != nFirstImage);
    QTRY_VERIFY(label(*window, "m_FramerateLabel")->text().startsWith(" Current FPS: Rcv:"));
    QVERIFY(label(*window, "m_FormatLabel")->text().startsWith("Pixel Format: "));
    QVERIFY(label(*window, "m_ImageSizeLabel")->text().startsWith("Size H: "));

    freerun->trigger();
    QCOMPARE(status->text(), QString(" Ready "));
    QCOMPARE(status->styleSheet(), kReadyStyle);
    QVERIFY(showsIcon(*freerun, ":/LyrViewer/Images/play.png"));
    QVERIFY(action(*window, "ActionDisplayOptions")->isEnabled());
    QCOMPARE(running.count(), 2);
    QCOMPARE(running.last().first().toBool(), false);

    // Stopped means stopped on the camera too: the image size can change again.
    QCOMPARE(setInteger(m_Camera, "Width", 320), LyrErrorSuccess);
}

void ViewerWindowTest::failedStartShowsReason_data()
{
    QTest::addColumn<bool>("byTree");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("logLine");

    // The rows fail once, either at the first frame queueing on the camera or at RunCommand on the
    // AcquisitionStart feature. Both the status and the log carry error -13 with its name.
    QTest::newRow("Freerun, queueing fails")
        << false << "camera" << "QueueFrame" << " Failed to start! Error: -13 (Other error)"
        << " QueueFrame [0] Failed! Error: -13 (Other error)";
    QTest::newRow("tree's start, queueing fails")
        << true << "camera" << "QueueFrame" << " Failed to start! Error: -13 (Other error)"
        << " QueueFrame [0] Failed! Error: -13 (Other error)";
    QTest::newRow("Freerun, start command fails")
        << false << "AcquisitionStart" << "RunCommand" << " Failed to execute AcquisitionStart! Error: -13 (Other error)"
        << " RunCommand [AcquisitionStart] Failed! Error: -13 (Other error)";
}

void ViewerWindowTest::failedStartShowsReason()
{
    QFETCH(bool, byTree);
    QFETCH(QString, object);
    QFETCH(QString, operation);
    QFETCH(QString, status);
    QFETCH(QString, logLine);

    ViewerWindow* window = open("Lyra G-507B");
    // "camera" stands for the camera's id. Any other object is a feature name passed as it is.
    const std::string sObject = object == "camera" ? SimulatedCameras::idOf(m_Camera) : object.toStdString();
    QCOMPARE(LyrApi::Simulation::InjectFault(sObject.c_str(), operation.toLatin1().constData(), LyrErrorOther, 1),
             LyrErrorSuccess);
    QSignalSpy running(window, &ViewerWindow::acquisitionRunning);

    if (byTree)
    {
        // The tree's route to the same start, bypassing the Freerun action.
        window->onAcquisitionRequest(AcquisitionRequest::StartFreerun);
    }
    else
    {
        action(*window, "ActionFreerun")->trigger();
    }

    QLabel* statusLabel = label(*window, "m_OperatingStatusLabel");
    QCOMPARE(statusLabel->text(), status);
    QCOMPARE(statusLabel->styleSheet(), kFailedStyle);
    QVERIFY(!running.isEmpty());
    QCOMPARE(running.last().first().toBool(), false);
    QVERIFY2(logText(*window).contains(logLine), qPrintable(logText(*window)));
    // Only after a queueing failure must Freerun be unchecked and show the play icon again.
    if (operation == "QueueFrame")
    {
        QVERIFY(!action(*window, "ActionFreerun")->isChecked());
        QVERIFY(showsIcon(*action(*window, "ActionFreerun"), ":/LyrViewer/Images/play.png"));
    }

    // The window recovers: the next start works.
    if (action(*window, "ActionFreerun")->isChecked())
    {
        action(*window, "ActionFreerun")->trigger();
    }
    startFreerun(*window);
    QTRY_COMPARE(statusLabel->text(), QString(" Running... "));
    QTRY_VERIFY(framesShown(*window) >= 3);
}

void ViewerWindowTest::sizeChangeResumesOnlyRunningStream()
{
    ViewerWindow* window = open("Lyra G-507B");
    QSignalSpy running(window, &ViewerWindow::acquisitionRunning);
    QAction* freerun = action(*window, "ActionFreerun");

    // A stopped camera whose size changes stays stopped.
    window->onAcquisitionRequest(AcquisitionRequest::StopForChange);
    window->onAcquisitionRequest(AcquisitionRequest::Resume);
    QVERIFY(!freerun->isChecked());
    for (const QList<QVariant>& emission : running)
    {
        QCOMPARE(emission.first().toBool(), false);
    }
    QCOMPARE(label(*window, "m_OperatingStatusLabel")->text(), QString(" Ready "));

    startFreerun(*window);
    QTRY_VERIFY(framesShown(*window) >= 3);
    // Cleared so only emissions caused by the stop for change remain. The last of them must be
    // true, so the window still reports running while Freerun shows unchecked.
    running.clear();
    window->onAcquisitionRequest(AcquisitionRequest::StopForChange);
    QVERIFY(!freerun->isChecked());
    QCOMPARE(running.last().first().toBool(), true);

    // The width change succeeds because the stop reached the camera. The resume restarts the
    // stream, and new images arrive 320 pixels wide.
    QCOMPARE(setInteger(m_Camera, "Width", 320), LyrErrorSuccess);
    window->onAcquisitionRequest(AcquisitionRequest::Resume);
    QVERIFY(freerun->isChecked());
    QCOMPARE(label(*window, "m_OperatingStatusLabel")->text(), QString(" Running... "));
    QTRY_COMPARE(imageItem(*window)->pixmap().width(), 320);
}

void ViewerWindowTest::treeRequestsOnRunningStream_data()
{
    QTest::addColumn<AcquisitionRequest>("request");
    QTest::addColumn<bool>("freerunChecked");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("status");

    // StopForChange unchecks Freerun, but AcquisitionControl keeps running. StopFreerun stops
    // both. StartFreerun on a running stream changes nothing.
    QTest::newRow("size or format change") << AcquisitionRequest::StopForChange << false << true << " Ready ";
    QTest::newRow("stopped by the tree") << AcquisitionRequest::StopFreerun << false << false << " Ready ";
    QTest::newRow("start by the tree while running") << AcquisitionRequest::StartFreerun << true << true
                                                     << " Running... ";
}

void ViewerWindowTest::treeRequestsOnRunningStream()
{
    QFETCH(AcquisitionRequest, request);
    QFETCH(bool, freerunChecked);
    QFETCH(bool, running);
    QFETCH(QString, status);

    ViewerWindow* window = open("Lyra G-507B");
    startFreerun(*window);
    // At least one frame ensures the stream really runs before the tree's request arrives.
    QTRY_VERIFY(framesShown(*window) >= 1);

    window->onAcquisitionRequest(request);
    QCOMPARE(action(*window, "ActionFreerun")->isChecked(), freerunChecked);
    QCOMPARE(window->findChild<AcquisitionControl*>()->isRunning(), running);
    QCOMPARE(label(*window, "m_OperatingStatusLabel")->text(), status);
}

void ViewerWindowTest::readOnlyWindowRunsNoAcquisitionCommand()
{
    // Were a command run, its failure would show.
    QCOMPARE(LyrApi::Simulation::InjectFault("AcquisitionStart", "RunCommand", LyrErrorOther), LyrErrorSuccess);
    QCOMPARE(LyrApi::Simulation::InjectFault("AcquisitionStop", "RunCommand", LyrErrorOther), LyrErrorSuccess);

    ViewerWindow* window = open("Lyra G-507B", CameraAccess::ReadOnly);
    QVERIFY(window->getCamOpenStatus());
    QVERIFY2(window->windowTitle().startsWith("Lyra G-507B (READ ONLY)"), qPrintable(window->windowTitle()));
    QSignalSpy running(window, &ViewerWindow::acquisitionRunning);

    // Two triggers would start and stop a normal stream. Here neither may run a command, so no
    // RunCommand line is logged, no start failure shows and no true is emitted.
    action(*window, "ActionFreerun")->trigger();
    action(*window, "ActionFreerun")->trigger();
    QVERIFY(!logText(*window).contains("RunCommand"));
    QVERIFY(!label(*window, "m_OperatingStatusLabel")->text().contains("AcquisitionStart"));
    for (const QList<QVariant>& emission : running)
    {
        QCOMPARE(emission.first().toBool(), false);
    }
}

void ViewerWindowTest::viewActionsZoomRotateAndFit()
{
    ViewerWindow* window = open("Lyra G-507C");
    auto* viewer = window->findChild<Viewer*>();

    for (int i = 0; i < 3; ++i)
    {
        action(*window, "ActionZoomIn")->trigger();
    }
    // Same 1.15 step as in Viewer itself: 1.520875 after three zoom-ins.
    QVERIFY(qFuzzyCompare(viewer->transform().m11(), 1.520875));
    action(*window, "ActionLeftRotation")->trigger();
    action(*window, "ActionLeftRotation")->trigger();
    QVERIFY(viewer->transform().map(QPointF(1, 0)).x() < 0);
    action(*window, "ActionOriginalSize")->trigger();
    QVERIFY(viewer->transform().isIdentity());

    // Fit to window disables these five actions, and leaving fit enables them again.
    const QList<QAction*> locked{action(*window, "ActionLeftRotation"), action(*window, "ActionRightRotation"),
                                 action(*window, "ActionOriginalSize"), action(*window, "ActionZoomIn"),
                                 action(*window, "ActionZoomOut")};
    action(*window, "ActionFitToWindow")->trigger();
    for (QAction* lockedAction : locked)
    {
        QVERIFY2(!lockedAction->isEnabled(), qPrintable(lockedAction->objectName()));
    }
    QVERIFY(!viewer->transform().isIdentity());

    action(*window, "ActionFitToWindow")->trigger();
    for (QAction* lockedAction : locked)
    {
        QVERIFY2(lockedAction->isEnabled(), qPrintable(lockedAction->objectName()));
    }
    // Leaving fit keeps the fitted view; a rotation made before fitting survives fitting.
    const QTransform fitted = viewer->transform();
    QVERIFY(!fitted.isIdentity());
    // A right turn maps screen x to +y, and refitting keeps that turn. Equal magnitudes of m12 and
    // m21 mean one scale for both axes.
    action(*window, "ActionRightRotation")->trigger();
    action(*window, "ActionFitToWindow")->trigger();
    QVERIFY(viewer->transform().map(QPointF(1, 0)).y() > 0);
    QVERIFY(qFuzzyCompare(std::abs(viewer->transform().m12()), std::abs(viewer->transform().m21())));
    action(*window, "ActionFitToWindow")->trigger();

    // Emitting the viewer's signal directly shows the RGB label is connected to it.
    emit viewer->currentRgbValue("RGB: (1, 2, 3) at (x=4, y=5)");
    QCOMPARE(label(*window, "m_RgbLabel")->text(), QString("RGB: (1, 2, 3) at (x=4, y=5)"));
}

void ViewerWindowTest::shortcutsReachTheirActions_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<WindowStep>("prepare");
    QTest::addColumn<WindowCheck>("effect");

    const WindowStep nothing = [](ViewerWindow&) {};
    // A first window fits its image; zooming asks for leaving that first, at 1:1.
    const WindowStep unfit = [](ViewerWindow& window) {
        if (action(window, "ActionFitToWindow")->isChecked())
        {
            action(window, "ActionFitToWindow")->trigger();
        }
        action(window, "ActionOriginalSize")->trigger();
    };
    const auto dock = [](ViewerWindow& window, const char* sName) { return window.findChild<QDockWidget*>(sName); };
    const auto scale = [](ViewerWindow& window) { return window.findChild<Viewer*>()->transform().m11(); };

    // Each row holds a key, a setup step, and a check that must be false before the key and true
    // after it.
    QTest::newRow("Ctrl+F starts Freerun")
        << QKeySequence("Ctrl+F") << nothing << WindowCheck([](ViewerWindow& window) {
               return action(window, "ActionFreerun")->isChecked()
                      && label(window, "m_OperatingStatusLabel")->text() == " Running... ";
           });
    // The controller is made floating first, so the shortcut has something to undo.
    QTest::newRow("Ctrl+R docks the floating controller again")
        << QKeySequence("Ctrl+R")
        << WindowStep([dock](ViewerWindow& window) { dock(window, "Controller")->setFloating(true); })
        << WindowCheck([dock](ViewerWindow& window) { return !dock(window, "Controller")->isFloating(); });
    QTest::newRow("Ctrl+D returns to the original size")
        << QKeySequence("Ctrl+D") << WindowStep([unfit](ViewerWindow& window) {
               unfit(window);
               action(window, "ActionZoomIn")->trigger();
           })
        << WindowCheck([](ViewerWindow& window) { return window.findChild<Viewer*>()->transform().isIdentity(); });
    QTest::newRow("Ctrl+H shows the histogram")
        << QKeySequence("Ctrl+H") << nothing
        << WindowCheck([dock](ViewerWindow& window) { return dock(window, "Histogram")->isVisible(); });
    QTest::newRow("Ctrl+W fits the image to the window")
        << QKeySequence("Ctrl+W") << unfit << WindowCheck([](ViewerWindow& window) {
               return action(window, "ActionFitToWindow")->isChecked() && !action(window, "ActionZoomIn")->isEnabled();
           });
    QTest::newRow("Ctrl++ zooms in") << QKeySequence("Ctrl++") << unfit
                                     << WindowCheck([scale](ViewerWindow& window) { return scale(window) > 1; });
    QTest::newRow("Ctrl+- zooms out") << QKeySequence("Ctrl+-") << unfit
                                      << WindowCheck([scale](ViewerWindow& window) { return scale(window) < 1; });
    // Full screen reparents the viewer out of the window, so findChild no longer finds it there.
    QTest::newRow("F11 shows the image alone on the screen")
        << QKeySequence("F11") << nothing << WindowCheck([](ViewerWindow& window) {
               const Viewer* viewer = window.findChild<Viewer*>();
               return action(window, "ActionFullScreen")->isChecked() && viewer == nullptr;
           });
}

void ViewerWindowTest::shortcutsReachTheirActions()
{
    QFETCH(QKeySequence, key);
    QFETCH(WindowStep, prepare);
    QFETCH(WindowCheck, effect);

    // Where the keyboard focus is must not matter: on the image, in the log below it, or in the
    // feature filter, which has it when the window opens.
    for (const QString& sFocus : {QStringLiteral("image"), QStringLiteral("log"), QStringLiteral("filter")})
    {
        // Each focus gets a fresh window with no stored layout; this deletes the one from the
        // previous pass.
        delete m_Window;
        // The layout the last window left (a histogram shown, say) would hide the effect.
        QSettings("Quorvane", "Lyr Viewer").clear();
        ViewerWindow* window = open("Lyra G-507C");
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        prepare(*window);
        // The effect must be absent before the key, or the row would prove nothing.
        QVERIFY(!effect(*window));

        auto* filter = window->findChild<LineEditCompleter*>("m_FilterEdit");
        QWidget* focus = window->findChild<Viewer*>();
        if (sFocus == QLatin1String("log"))
        {
            focus = window->findChild<MdiChild*>("Logging")->findChild<QTextEdit*>("m_Logger");
        }
        else if (sFocus == QLatin1String("filter"))
        {
            focus = filter;
        }
        focus->setFocus();
        // The watch lives to the end of the pass, covering both the key press and the wait for its
        // effect.
        AmbiguousShortcutWatch watch;
        QTest::keySequence(focus, key);
        QVERIFY2(AmbiguousShortcutWatch::lines().isEmpty(), qPrintable(AmbiguousShortcutWatch::lines()));
        QTRY_VERIFY2(effect(*window), qPrintable("focus in the " + sFocus));
        // A shortcut is not typing: the filter's completion list stays closed over the tree.
        QVERIFY2(!filter->completer()->popup()->isVisible(), qPrintable("focus in the " + sFocus));
    }
}

void ViewerWindowTest::noTwoActionsShareAKey()
{
    ViewerWindow* window = open("Lyra G-507C");
    window->show();
    // Both windows of the information area open, each with its own window menu.
    QAction* openEvents = actionWithText(*window, "&Open event viewer");
    QVERIFY(openEvents != nullptr);
    // Opening the event viewer makes two MDI subwindows, log and events, so both windows' own
    // actions are in the scan.
    openEvents->trigger();
    QCOMPARE(window->findChildren<QMdiSubWindow*>().size(), 2);

    // Every action the window holds, those of the docks and the information area included.
    QMap<QKeySequence, QString> owners;
    // findChildren reaches nested actions. Every shortcut of every action is entered, and a
    // repeated key fails, naming both owners.
    for (QAction* candidate : window->findChildren<QAction*>())
    {
        for (const QKeySequence& key : candidate->shortcuts())
        {
            const QString sOwner = candidate->objectName() + " \"" + candidate->text() + '"';
            QVERIFY2(!owners.contains(key), qPrintable(key.toString() + ": " + owners.value(key) + " and " + sOwner));
            owners.insert(key, sOwner);
        }
    }
    // Ctrl+W must be present, which shows the scan saw the window's actions at all.
    QVERIFY(owners.contains(QKeySequence("Ctrl+W")));
}

void ViewerWindowTest::logAndEventLinesReachInformationWindow()
{
    ViewerWindow* window = open("Lyra G-507B");
    QVERIFY(logText(*window).startsWith("Name: "));

    window->onFeedLogger("GetValue [Foo] Failed! Error: 7000 <Viewer Timeout>");
    // section with -1 takes the text after the last newline. The line must be an hh:mm:ss:zzz
    // time, a tab, and then the message unchanged.
    const QString sLast = logText(*window).section('\n', -1);
    QVERIFY2(QRegExp("\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\tGetValue \\[Foo\\] Failed! Error: 7000 <Viewer Timeout>").exactMatch(sLast),
             qPrintable(sLast));

    // The HTML description shows as plain text, with its tags gone.
    window->findChild<ControllerPage*>()->onSetDescription("<b>Width</b> of the image");
    QCOMPARE(window->findChild<QTextEdit*>("m_DescriptionBox")->toPlainText(), QString("Width of the image"));

    auto* statusBar = window->findChild<ViewerStatusBar*>();
    // The count shows as "Frames: 42 " with a trailing space. The rate is wrapped in " Current
    // FPS: ... ", and a reset shows "-".
    statusBar->showFrameCount(42);
    QCOMPARE(label(*window, "m_FramesLabel")->text(), QString("Frames: 42 "));
    statusBar->showFrameRate("Rcv:30");
    QCOMPARE(label(*window, "m_FramerateLabel")->text(), QString(" Current FPS: Rcv:30 "));
    window->onResetFPS();
    QCOMPARE(label(*window, "m_FramerateLabel")->text(), QString(" Current FPS: - "));

    // The tree locks the menus while a long command runs.
    window->enableMenuAndToolbar(false);
    QVERIFY(!window->menuBar()->isEnabled());
    QVERIFY(!window->findChild<QToolBar*>("toolBar")->isEnabled());
    window->enableMenuAndToolbar(true);
    QVERIFY(window->menuBar()->isEnabled());
    QVERIFY(window->findChild<QToolBar*>("toolBar")->isEnabled());

    QAction* openEvents = actionWithText(*window, "&Open event viewer");
    QVERIFY(openEvents != nullptr);
    openEvents->trigger();
    // Each event line appears in the Event Viewer child, joined by newlines. The loop keeps the
    // last child with that name.
    window->onSetEventMessage({"EventExposureEnd", "FrameID 7"});
    MdiChild* events = nullptr;
    for (MdiChild* child : window->findChildren<MdiChild*>())
    {
        if (child->getName() == "Event Viewer")
        {
            events = child;
        }
    }
    QVERIFY(events != nullptr);
    QCOMPARE(events->findChild<QTextEdit*>()->toPlainText(), QString("EventExposureEnd\nFrameID 7"));
}

void ViewerWindowTest::dockActionsFollowDocks()
{
    ViewerWindow* window = open("Lyra G-507B");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* controller = window->findChild<QDockWidget*>("Controller");
    auto* histogram = window->findChild<QDockWidget*>("Histogram");
    QAction* reset = action(*window, "ActionResetPosition");
    QAction* histogramAction = action(*window, "ActionHistogram");
    // Default layout: Information and Controller shown, Histogram hidden. Reset is disabled
    // because nothing differs from the default.
    QVERIFY(window->findChild<QDockWidget*>("Information")->isVisible());
    QVERIFY(controller->isVisible());
    QVERIFY(!histogram->isVisible());
    QVERIFY(!reset->isEnabled());
    QVERIFY(!histogramAction->isChecked());

    // A floating controller differs from the default layout, so reset becomes enabled.
    controller->setFloating(true);
    QTRY_VERIFY(reset->isEnabled());

    histogramAction->trigger();
    QTRY_VERIFY(histogram->isVisible());

    // Reset docks the controller, hides the histogram, unchecks its action and disables itself.
    reset->trigger();
    QVERIFY(!controller->isFloating());
    QTRY_VERIFY(!histogram->isVisible());
    QVERIFY(!histogramAction->isChecked());
    QVERIFY(!reset->isEnabled());

    // A closed controller also counts as a change, and reset shows it again.
    controller->close();
    QTRY_VERIFY(reset->isEnabled());
    reset->trigger();
    QTRY_VERIFY(controller->isVisible());
    QVERIFY(!reset->isEnabled());
}

void ViewerWindowTest::firstLayoutGivesTheImageMostOfTheWindow()
{
    QSettings("Quorvane", "Lyr Viewer").clear();
    ViewerWindow* window = open("Lyra G-507C");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QWidget* image = window->centralWidget();
    // With no stored layout, the central image gets at least half the window's height.
    QTRY_VERIFY2(image->height() >= window->height() / 2, qPrintable(QString::number(image->height())));
    // Nothing stored: inside the screen, and the whole image in view.
    const QRect frame = window->frameGeometry();
    QVERIFY2(window->screen()->availableGeometry().contains(frame),
             qPrintable(QString("%1,%2 %3 x %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    QVERIFY(action(*window, "ActionFitToWindow")->isChecked());
    QVERIFY(!action(*window, "ActionZoomIn")->isEnabled());

    action(*window, "ActionHistogram")->trigger();
    const auto* histogram = window->findChild<QDockWidget*>("Histogram");
    // The histogram dock must be at least as wide as its content's minimum size hint, so nothing
    // is squeezed.
    QTRY_VERIFY2(histogram->width() >= histogram->widget()->minimumSizeHint().width(),
                 qPrintable(QString::number(histogram->width())));
}

void ViewerWindowTest::docksAtTheSmallestWindowLeaveTheImageUsable()
{
    QSettings("Quorvane", "Lyr Viewer").clear();
    ViewerWindow* window = open("Lyra G-507C");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Qt will not size a window below its minimum, so 1 x 1 gives the smallest window. Even with
    // two more docks shown, the image area must stay at least 320 x 240.
    window->resize(1, 1);
    action(*window, "ActionHistogram")->trigger();
    action(*window, "ActionStatistics")->trigger();
    QTRY_VERIFY(window->findChild<QDockWidget*>("Statistics")->isVisible());
    QTRY_VERIFY(window->findChild<QDockWidget*>("Histogram")->isVisible());
    const QWidget* image = window->centralWidget();
    QTRY_VERIFY2(image->width() >= 320 && image->height() >= 240,
                 qPrintable(QString("%1 x %2").arg(image->width()).arg(image->height())));
}

void ViewerWindowTest::fullScreenImageReturnsWithEscape()
{
    ViewerWindow* window = open("Lyra G-507C");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* viewer = window->findChild<Viewer*>();
    // Full screen makes the viewer a window of its own. Escape must put it back as the central
    // widget.
    action(*window, "ActionFullScreen")->trigger();
    QVERIFY(viewer->isWindow());
    QTRY_VERIFY(viewer->isFullScreen());
    // The key goes to the active window, so the full-screen viewer is activated first.
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(!action(*window, "ActionFullScreen")->isChecked());
    QCOMPARE(window->centralWidget(), viewer);
    QVERIFY(!viewer->isWindow());
}

void ViewerWindowTest::histogramActionStartsAndStopsComputation()
{
    // A layout left with the histogram shown would start the computation before the action.
    QSettings("Quorvane", "Lyr Viewer").clear();
    ViewerWindow* window = open("Lyra G-507C");
    // These set the size the histogram title reports, shown as 640 x 480 with the pixel format.
    QCOMPARE(setInteger(m_Camera, "Width", 640), LyrErrorSuccess);
    QCOMPARE(setInteger(m_Camera, "Height", 480), LyrErrorSuccess);
    window->show();
    auto* histogram = window->findChild<HistogramWindow*>();
    auto* dock = window->findChild<QDockWidget*>("Histogram");
    QAction* histogramAction = action(*window, "ActionHistogram");
    QVERIFY(histogram != nullptr);
    QVERIFY(dock->widget() == histogram);
    // No statistics table exists until the computation runs.
    QVERIFY(histogram->findChild<QTableWidget*>() == nullptr);
    startFreerun(*window);

    histogramAction->trigger();
    QVERIFY(dock->isVisible());
    QTRY_COMPARE(histogram->plot()->title().text(), QString("BayerRG8 (640 x 480)"));
    const QwtPlotCurve& red = *histogram->plot()->curve("R");
    QTRY_VERIFY(samplesShown(red) > 0);
    auto* table = histogram->findChild<QTableWidget*>();
    QVERIFY(table != nullptr);
    // A colour format gives three rows, the first being Red.
    QTRY_COMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QString("Red"));

    // Switching off hides the dock and removes the table.
    histogramAction->trigger();
    QVERIFY(!dock->isVisible());
    QVERIFY(histogram->findChild<QTableWidget*>() == nullptr);
    // Whatever was on its way when the action went off arrives and is dropped meanwhile.
    unsigned nFrames = framesShown(*window);
    // The stream is unaffected: at least five more frames arrive.
    QTRY_VERIFY(framesShown(*window) >= nFrames + 5);

    // Showing the dock by other means checks the action but starts no computation: at most what
    // the histogram thread held when it was switched off (one frame queued, one in work) still
    // comes through, where a running computation redraws the curves up to 25 times a second.
    dock->show();
    QTRY_VERIFY(histogramAction->isChecked());
    // At most 2 curve changes in 1000 ms, where a running computation would give up to about 25.
    QVERIFY(curveUpdatesWithin(red, 1000) <= 2);

    // Off and on again through the action restarts the computation, so the curve changes more than
    // twice.
    histogramAction->trigger();
    histogramAction->trigger();
    QVERIFY(histogramAction->isChecked());
    QVERIFY(curveUpdatesWithin(red, 1000) > 2);
}

void ViewerWindowTest::closingStreamingWindowClosesCamera()
{
    ViewerWindow* window = open("Lyra G-507C");
    window->show();
    startFreerun(*window);
    QTRY_VERIFY(framesShown(*window) >= 3);

    QSignalSpy closed(window, &ViewerWindow::closeViewer);
    QSignalSpy running(window, &ViewerWindow::acquisitionRunning);
    window->close();

    // closeViewer fires once and carries this camera, and the last acquisitionRunning value is
    // false.
    QCOMPARE(closed.count(), 1);
    QVERIFY(closed.first().first().value<LyrApi::CameraPtr>() == m_Camera);
    QCOMPARE(running.last().first().toBool(), false);
    QTRY_VERIFY(m_Window.isNull());

    // The window let the camera go: it opens again at once.
    QCOMPARE(m_Camera->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
    QCOMPARE(m_Camera->Close(), LyrErrorSuccess);

    // Unlike after a failed open, a window that ran stores its geometry and state.
    QSettings settings("Quorvane", "Lyr Viewer");
    QVERIFY(!settings.value("geometry").toByteArray().isEmpty());
    QVERIFY(!settings.value("state").toByteArray().isEmpty());
}

void ViewerWindowTest::reportsPacketSizeAdjustment_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<CameraAccess>("access");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("message");

    // Only GigE cameras opened with full access report. The slow model runs past the limit and
    // reports a timeout; the others leave the message empty.
    QTest::newRow("GigE, full access") << "Lyra G-507B" << CameraAccess::Full << true << "Packet Size Adjusted:\t";
    QTest::newRow("GigE, slower than the limit")
        << "Orbit GX-20" << CameraAccess::Full << true << "Failed To Adjust Packet Size! Reason: <Viewer Timeout>";
    QTest::newRow("GigE, read only") << "Lyra G-507B" << CameraAccess::ReadOnly << false << "";
    QTest::newRow("USB3 Vision") << "Vela 1800 U-240c" << CameraAccess::Full << false << "";
}

void ViewerWindowTest::reportsPacketSizeAdjustment()
{
    QFETCH(QString, model);
    QFETCH(CameraAccess, access);
    QFETCH(bool, reported);
    QFETCH(QString, message);

    // 1500 ms is short enough for the slow model to run out. cleanup sets it back to 7000.
    CommandCompletion::setPacketSizeTimeLimit(1500);
    ViewerWindow* window = open(model.toStdString(), access);
    QVERIFY(window->getCamOpenStatus());
    QString sMessage;
    // Returns whether an adjustment was reported and fills in its text.
    QCOMPARE(window->getAdjustPacketSizeMessage(sMessage), reported);
    QCOMPARE(sMessage, message);
    // The tree never adjusts; a failed adjustment is logged once when the window shows, and not
    // again each time a dock comes or goes.
    QVERIFY(!logText(*window).contains("ERROR: ControllerTree returned"));
    // A failed adjustment appears in the log exactly once.
    const int nLogged = message.startsWith("Failed") ? 1 : 0;
    QCOMPARE(logText(*window).count("ERROR: GetFeatures returned: 7000 <Viewer Timeout>"), nLogged);
    // Showing the window and toggling the histogram off and on must not log it again.
    window->show();
    QAction* histogram = action(*window, "ActionHistogram");
    histogram->trigger();
    histogram->trigger();
    QCOMPARE(logText(*window).count("ERROR: GetFeatures returned: 7000 <Viewer Timeout>"), nLogged);
}

void ViewerWindowTest::filterBarNarrowsTheTree()
{
    ViewerWindow* window = open("Lyra G-507B");
    auto* tree = window->findChild<ControllerTreeWindow*>();
    auto* filter = window->findChild<LineEditCompleter*>("m_FilterEdit");
    QVERIFY(tree != nullptr && filter != nullptr);
    // The tree builds later than the window, so the test waits before reading it.
    QTRY_VERIFY(tree->isBuilt());
    QCOMPARE(filter->completer(), tree->getListCompleter());
    const int nModules = tree->model()->rowCount();

    filter->setText("ExposureTime");
    // Return applies the filter. The single top row is "Camera", expanded, and its first
    // category's first feature is ExposureTime.
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(tree->model()->rowCount(), 1);
    const QModelIndex camera = tree->model()->index(0, 0);
    QVERIFY(tree->isExpanded(camera));
    QCOMPARE(camera.data().toString(), QString("Camera"));
    const QModelIndex category = tree->model()->index(0, 0, camera);
    QCOMPARE(tree->getFeatureName(tree->model()->index(0, 0, category)), QString("ExposureTime"));

    // The clear button empties the field and collapses the whole tree.
    filter->findChild<QAction*>()->trigger();
    QVERIFY(filter->text().isEmpty());
    QCOMPARE(tree->model()->rowCount(), nModules);
    QVERIFY(!tree->isExpanded(tree->model()->index(0, 0)));
}

namespace
{
// A minimal editor that owns a plain widget and ignores value updates, so the test can watch the
// widget's visibility.
class WidgetEditor : public FeatureEditor
{
public:
    QWidget* widget() override { return &m_Widget; }
    void updateValue(bool, const QString&) override {}

private:
    QWidget m_Widget;
};
} // namespace

void ViewerWindowTest::descriptionToolTipAndEditorFollowTheWindow()
{
    ViewerWindow* window = open("Lyra G-507B");
    auto* tree = window->findChild<ControllerTreeWindow*>();
    QTRY_VERIFY(tree->isBuilt());
    QWidget* editor = nullptr;
    // The factory for integer features records the widget it creates and shows it.
    tree->editors().setFactory(LyrApi::LyrFeatureDataInt, [&editor](const LyrApi::FeaturePtr&, const QString&,
                                                                     const EditorSetup&) {
        auto created = std::make_unique<WidgetEditor>();
        editor = created->widget();
        editor->show();
        return created;
    });
    window->findChild<LineEditCompleter*>("m_FilterEdit")->setText("Width");
    window->findChild<QPushButton*>("m_SearchButton")->click();

    QModelIndex width;
    // Walks the visible rows top to bottom with indexBelow and keeps the last row named Width.
    for (QModelIndex at = tree->model()->index(0, 0); at.isValid(); at = tree->indexBelow(at))
    {
        width = tree->getFeatureName(at) == "Width" ? at : width;
    }
    QVERIFY(width.isValid());
    // A click in column 1 opens the editor and fills the description. The click on the name column
    // at the end closes the editor again.
    tree->onClicked(width.sibling(width.row(), 1));
    QTRY_VERIFY(window->findChild<QTextEdit*>("m_DescriptionBox")->toPlainText().contains("FEATURE NAME: Width"));
    QTRY_VERIFY(tree->editors().isOpen());
    QVERIFY(!tree->toolTip().isEmpty());

    // Unchecking the tool tip box removes the tree's tool tip.
    window->findChild<QCheckBox*>("m_TooltipBox")->click();
    QVERIFY(tree->toolTip().isEmpty());

    // The editor hides with a minimized window and reappears with a maximized one.
    window->showMinimized();
    QTRY_VERIFY(editor->isHidden());
    window->showMaximized();
    QTRY_VERIFY(!editor->isHidden());

    // A click on the name closes the editor.
    tree->onClicked(width);
    QVERIFY(!tree->editors().isOpen());
}

// Builds the application and runs each private slot as a test. The moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ViewerWindowTest)
#include "ViewerWindowTest.moc"
