/*
 * Hosts one camera's viewer window, built in stages that a CameraSession drives. The constructor
 * starts the session. The session's opened signal runs buildWindow, which creates the widgets,
 * helper controls and connections. Its ready signal runs showWindow, which restores the layout and
 * shows the window, and its failed signal goes to openFailed. Frames travel from the FrameObserver
 * through onImageReady to the scene, the status bar and the two save tools. Histogram data is
 * drawn only while the histogram action is checked. Most action slots hand work to helpers that
 * buildWindow creates, so they rely on the build having run. Closing leaves full screen first,
 * then ends the series, recording, acquisition and session, in that order.
 */
#include "ViewerWindow.h"

#include "AcquisitionControl.h"
#include "CameraSession.h"
#include "CameraSettingsFiles.h"
#include "ControllerPage.h"
#include "ControllerTreeWindow.h"
#include "DeviceWorker.h"
#include "DisplayOptionsDialog.h"
#include "DockWidgetWindow.h"
#include "EventBatch.h"
#include "FrameObserver.h"
#include "Helper.h"
#include "HistogramWindow.h"
#include "ImageFullScreen.h"
#include "ImageScene.h"
#include "ImageSeries.h"
#include "ImageWriter.h"
#include "LineEditCompleter.h"
#include "MainInformationWindow.h"
#include "PluginTabHost.h"
#include "RecordingControl.h"
#include "RegisterDialog.h"
#include "SaveImageAs.h"
#include "StatisticsWindow.h"
#include "StreamCounterReader.h"
#include "TiffLibrary.h"
#include "TiffSavingChoice.h"
#include "Viewer.h"
#include "ViewerDocks.h"
#include "ViewerLogCategory.h"
#include "ViewerStatusBar.h"
#include "ViewerTabContext.h"
#include "ui_ViewerWindow.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Passed to feedLogger as the target of every message onFeedLogger writes.
const QString kLoggingWindow = QStringLiteral("Logging");

// Joins the prefix, the number, a space and the code's text from Helper: a prefix "X: " and status
// 5 give "X: 5 " followed by whatever text mapReturnCodeToString returns for 5.
QString statusLine(const char* sWhat, int nStatus)
{
    return QLatin1String(sWhat) + QString::number(nStatus) + " " + Helper::mapReturnCodeToString(nStatus);
}
} // namespace

// When no EventBatch is passed, a fresh one takes its place, so m_pEvents is never null for the
// controller page.
ViewerWindow::ViewerWindow(QWidget* parent, QString sID, CameraAccess access, bool bAutoAdjustPacketSize,
                           LyrApi::CameraPtr pCam, QSplashScreen* splashScreen, std::shared_ptr<DeviceWorker> worker,
                           std::shared_ptr<EventBatch> events)
    : QMainWindow(parent)
    , m_Ui(std::make_unique<Ui::ViewerWindow>())
    , m_pCam(std::move(pCam))
    , m_sDisplayName(std::move(sID))
    , m_Session(new CameraSession(m_pCam, access, bAutoAdjustPacketSize, std::move(worker), this))
    , m_pEvents(events ? std::move(events) : std::make_shared<EventBatch>())
    , m_Splash(splashScreen)
{
    // Qt deletes the window once it is closed, so the destructor runs after closeEvent has already
    // shut the camera down.
    setAttribute(Qt::WA_DeleteOnClose);
    // Registering the type lets a CameraPtr travel through queued signal connections.
    qRegisterMetaType<LyrApi::CameraPtr>();

    // The information window exists before the UI does, held in a unique_ptr until buildWindow
    // releases it to its dock. m_InformationWindow keeps pointing at it, so onFeedLogger can write
    // both before and after that hand-over.
    m_pPendingInformationWindow = std::make_unique<MainInformationWindow>(nullptr, Qt::WindowFlags(), m_pCam);
    m_InformationWindow = m_pPendingInformationWindow.get();
    // Opened before the session starts, so anything logged during opening has a window to go to.
    m_InformationWindow->openLoggingWindow();

    // Connected before start(), so no stage signal the session emits is missed.
    connect(m_Session, &CameraSession::opened, this, &ViewerWindow::buildWindow);
    connect(m_Session, &CameraSession::ready, this, &ViewerWindow::showWindow);
    connect(m_Session, &CameraSession::failed, this, &ViewerWindow::openFailed);
    m_Session->start();
}

ViewerWindow::~ViewerWindow()
{
    // The view comes home first: the window owns it only while it is inside.
    if (m_FullScreen != nullptr)
    {
        m_FullScreen->leave();
    }
    // A window that never opened its camera must not replace the layout the last real one left.
    if (m_bShown)
    {
        m_Docks->saveLayout();
    }
    // Runs again after closeEvent's call, but shutDownCamera returns at once unless the session is
    // open or opening.
    shutDownCamera();
}

QString ViewerWindow::accessTitle() const
{
    return m_Session->access() == CameraAccess::Full ? tr("(FULL ACCESS)") : tr("(READ ONLY)");
}

void ViewerWindow::buildWindow()
{
    m_sCameraID = m_sDisplayName;
    // setupUi creates the actions, menus and tool bar that every create step below uses, so it
    // must come first.
    m_Ui->setupUi(this);
    setWindowTitle(m_sCameraID + " " + accessTitle());
    // Offered once the acquisition control knows whether this window can stream.
    m_Ui->ActionFreerun->setEnabled(false);

    m_pScene = std::make_unique<ImageScene>();
    // The viewer is the central widget. The scene it shows is held by m_pScene, not created by the
    // viewer.
    m_Viewer = new Viewer(this);
    m_Viewer->setScene(m_pScene.get());
    setCentralWidget(m_Viewer);
    // No dock may squeeze the image below this: the window grows instead.
    m_Viewer->setMinimumSize(320, 240);
    m_FullScreen = new ImageFullScreen(*this, *m_Ui->ActionFullScreen);
    m_pScene->showPlaceholder(QPixmap(":/LyrViewer/Images/stripes.png"));
    m_Viewer->show();

    // Docks and status bar must exist before the frame observer is connected, because
    // connectFrameObserver wires into m_StatusBar and the controller page's tree.
    createDocks();
    m_StatusBar = new ViewerStatusBar(*statusBar(), this);
    connect(m_Viewer, &Viewer::currentRgbValue, m_StatusBar, &ViewerStatusBar::showRgbValue);

    // Created before acquisition, saving and recording, which all take the observer by reference.
    m_pFrameObs = std::make_unique<FrameObserver>(m_pCam);
    connect(m_Viewer, &Viewer::setColorInterpolationState, m_pFrameObs.get(), &FrameObserver::setColorInterpolation);
    connectFrameObserver();
    m_ControllerPage->tree()->updateChunkActivation();
    // Releasing hands the information window to its dock; only the raw m_InformationWindow pointer
    // remains here.
    m_Docks->information()->setWidget(m_pPendingInformationWindow.release());

    m_HistogramWindow = new HistogramWindow(m_Docks->histogram());
    m_Docks->histogram()->setWidget(m_HistogramWindow);
    m_HistogramWindow->createGraphWidgets();

    // Parented to the window; the statistics window takes it by reference.
    auto* counterReader = new StreamCounterReader(m_pCam, m_Session->worker(), this);
    // Scrolled rather than stretching the window past the screen beside the feature tree.
    auto* statisticsArea = new QScrollArea(m_Docks->statistics());
    statisticsArea->setWidgetResizable(true);
    statisticsArea->setFrameShape(QFrame::NoFrame);
    statisticsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_StatisticsWindow = new StatisticsWindow(m_sCameraID, m_pFrameObs->statistics(), *counterReader, statisticsArea);
    statisticsArea->setWidget(m_StatisticsWindow);
    m_Docks->statistics()->setWidget(statisticsArea);

    // The order matters: the image series takes the acquisition control, and the camera tools'
    // directoryChosen handler uses m_pSaveImageAs, which createSaving builds.
    createAcquisition();
    createSaving();
    createRecording();
    createCameraTools();
    // Marked built before the session is told, so anything the session triggers next sees a
    // finished window.
    m_bBuilt = true;
    m_Session->buildFinished();
}

void ViewerWindow::showWindow()
{
    // Restored before show(), so the window first appears with the saved dock layout.
    const bool bLayoutRestored = m_Docks->restoreLayout();
    show();
    if (!bLayoutRestored)
    {
        // Once the shown window has its size; sizes given before are spread over what it grows by.
        QTimer::singleShot(0, m_Docks, &ViewerDocks::arrangeForFirstUse);
        // A first look shows the whole image, not a corner of it at 1:1.
        m_Ui->ActionFitToWindow->setChecked(true);
        on_ActionFitToWindow_triggered();
    }
    // Closed, not finished: finishing waits in an event loop of its own for the window to show.
    if (m_Splash != nullptr)
    {
        m_Splash->close();
    }
    // From here on the destructor saves the layout, and getCamOpenStatus may report true.
    m_bShown = true;
    m_Docks->updateActions();

    // The tree logs its own GetFeatures failures once it is built.
    int nPacketSizeResult = LyrErrorSuccess;
    // Logged only when the session made an adjustment and it failed.
    if (m_Session->packetSizeAdjustment(nPacketSizeResult) && nPacketSizeResult != LyrErrorSuccess)
    {
        onFeedLogger(statusLine("ERROR: GetFeatures returned: ", nPacketSizeResult));
    }

    // The restored layout may show the histogram dock.
    m_Ui->ActionHistogram->setChecked(m_Docks->histogram()->isVisible());
    m_Ui->ActionStatistics->setChecked(m_Docks->statistics()->isVisible());
    // Without plug-in tabs the All page is the open tab, so its filter gets focus with its text
    // selected to be typed over.
    if (m_nPluginTabs == 0)
    {
        m_ControllerPage->filterEdit()->setFocus();
        m_ControllerPage->filterEdit()->selectAll();
    }
    if (m_Ui->ActionHistogram->isChecked())
    {
        m_HistogramWindow->initializeStatistic();
    }
    // The observer sends histogram data only while the action is checked.
    m_pFrameObs->enableHistogram(m_Ui->ActionHistogram->isChecked());
    emit opened();
}

void ViewerWindow::createAcquisition()
{
    // Dialogs take the window's flags without the help, minimize and maximize buttons.
    const Qt::WindowFlags dialogFlags = windowFlags()
                                        & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                            | Qt::WindowMaximizeButtonHint);
    m_DisplayOptions = new DisplayOptionsDialog(this, dialogFlags);
    if (isCsiDevice())
    {
        // Only devices that isCsiDevice recognises get this option in the display options.
        m_DisplayOptions->activateAllocAndAnnounceForCsiDevice();
    }

    m_ColorSyncTimer = new QTimer(this);
    // AcquisitionControl receives this timer. On timeout, updateColorInterpolationState copies the
    // observer's interpolation state into the viewer and stops the timer, so each start gives one
    // sync.
    connect(m_ColorSyncTimer, &QTimer::timeout, this, &ViewerWindow::updateColorInterpolationState);

    // The read-only flag is true only when the session's access is ReadOnly.
    m_pAcquisition = new AcquisitionControl(
        m_pCam, *m_pFrameObs, *m_DisplayOptions, m_Session->access() == CameraAccess::ReadOnly,
        {m_Ui->ActionFreerun, {m_Ui->ActionDisplayOptions, m_Ui->ActionSaveOptions}, m_StatusBar->operatingStatus(),
         m_ColorSyncTimer},
        this);
    connect(m_pAcquisition, &AcquisitionControl::acquisitionRunning, this, &ViewerWindow::acquisitionRunning);
    connect(m_pAcquisition, &AcquisitionControl::logging, this, &ViewerWindow::onFeedLogger);
    // The tree always learns the running state; when acquisition stops, it also synchronizes its
    // event features.
    connect(m_pAcquisition, &AcquisitionControl::acquisitionRunning, m_ControllerPage->tree(), [this](bool bRunning) {
        m_ControllerPage->tree()->setAcquisitionRunning(bRunning);
        if (!bRunning)
        {
            m_ControllerPage->tree()->synchronizeEventFeatures();
        }
    });
}

void ViewerWindow::createRecording()
{
    // The recording control writes into the status bar's recording indicator and logs through
    // onFeedLogger.
    m_pRecording = std::make_unique<RecordingControl>(m_pCam, *m_pFrameObs, m_Session->worker(), *m_StatusBar, this);
    connect(m_pRecording.get(), &RecordingControl::logging, this, &ViewerWindow::onFeedLogger);
    // Its action goes into the tool bar just before the load-settings action, and after a
    // separator at the end of the File menu.
    m_Ui->toolBar->insertAction(m_Ui->ActionLoadCameraSettings, m_pRecording->action());
    m_Ui->fileMenu->addSeparator();
    m_Ui->fileMenu->addAction(m_pRecording->action());
}

void ViewerWindow::createSaving()
{
    // The same writer goes to both save tools, and its availability decides whether 16-bit TIFF
    // saving is offered at all.
    const ImageWriter writer;
    m_pSaveImageAs = std::make_unique<SaveImageAs>(m_pCam, m_Ui->ActionAllow16BitTiffSaving, this, writer);
    m_pImageSeries = std::make_unique<ImageSeries>(
        m_pCam, m_sCameraID, *m_pFrameObs, *m_pAcquisition,
        ImageSeries::Controls{m_Ui->ActionSaveImages, m_Ui->ActionSaveOptions, m_Ui->ActionAllow16BitTiffSaving,
                              m_Ui->ActionFreerun, this},
        writer);
    connect(m_Viewer, &Viewer::savingImage, this, &ViewerWindow::on_ActionSaveAs_triggered);
    connect(m_pSaveImageAs.get(), &SaveImageAs::logging, this, &ViewerWindow::onFeedLogger);
    connect(m_pImageSeries.get(), &ImageSeries::logging, this, &ViewerWindow::onFeedLogger);
    connect(m_pImageSeries.get(), &ImageSeries::ended, this, [this] {
        // A series leaves the window as it found it: no conversion error of its images stays shown.
        m_pScene->clearConversionError();
        m_StatusBar->markConversionError(false);
        // Applies the full-bit-depth choice again from the current action states once the series
        // has ended.
        on_ActionAllow16BitTiffSaving_triggered();
    });
    connect(m_pAcquisition, &AcquisitionControl::acquisitionRunning, m_pImageSeries.get(),
            &ImageSeries::onAcquisitionRunning);
    connect(m_pFrameObs.get(), &FrameObserver::rawFileSaved, m_pImageSeries.get(), &ImageSeries::onSaving);
    // Each full-bit-depth frame reaches both single-image saving and the series.
    connect(m_pFrameObs.get(), &FrameObserver::frameReadyFromObserverFullBitDepth, this, [this](tFrameInfo frame) {
        m_pSaveImageAs->onFullBitDepthFrame(frame);
        m_pImageSeries->onFullBitDepthFrame(frame);
    });

    // Left disabled when the writer is unavailable, which also keeps
    // on_ActionAllow16BitTiffSaving_triggered from ever turning on full-bit-depth transfer.
    m_Ui->ActionAllow16BitTiffSaving->setEnabled(writer.IsAvailable());
    if (!writer.IsAvailable())
    {
        onFeedLogger(tr("16-bit TIFF saving is not offered: ") + TiffLibrary::Get().problem());
    }
}

void ViewerWindow::createCameraTools()
{
    // Unlike the other dialogs, this one keeps its maximize button; only the help and minimize
    // buttons are removed.
    m_RegisterDialog = new RegisterDialog(m_pCam, m_Session->worker(),
                                          windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint),
                                          this);
    // Told whether the session has full access.
    m_pSettingsFiles = std::make_unique<CameraSettingsFiles>(m_pCam, m_Session->access() == CameraAccess::Full,
                                                             m_Session->worker(), this);
    // While the settings files are busy, all four save and load actions are disabled and the
    // cursor shows busy. Both are undone when busyChanged reports false.
    connect(m_pSettingsFiles.get(), &CameraSettingsFiles::busyChanged, this, [this](bool bBusy) {
        for (QAction* action : {m_Ui->ActionSaveCameraSettings, m_Ui->ActionLoadCameraSettings,
                                m_Ui->ActionSaveCameraSettingsMenu, m_Ui->ActionLoadCameraSettingsMenu})
        {
            action->setEnabled(!bBusy);
        }
        if (bBusy)
        {
            setCursor(Qt::BusyCursor);
        }
        else
        {
            unsetCursor();
        }
    });
    connect(m_pSettingsFiles.get(), &CameraSettingsFiles::logging, this, &ViewerWindow::onFeedLogger);
    // A directory chosen for settings files becomes the starting directory for Save As.
    connect(m_pSettingsFiles.get(), &CameraSettingsFiles::directoryChosen, this,
            [this](const QString& sDirectory) { m_pSaveImageAs->setLastDirectory(sDirectory); });
}

void ViewerWindow::createDocks()
{
    // buildWindow has already set the title, so the docks' titles carry the camera ID and access
    // text.
    m_Docks = new ViewerDocks(*this, windowTitle(),
                              {m_Ui->ActionResetPosition, m_Ui->ActionHistogram, m_Ui->ActionStatistics});

    auto* container = new QWidget(m_Docks->controller());
    auto* containerLayout = new QVBoxLayout(container);
    // No margins, so the tab widget fills the controller dock.
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_ControllerTabs = new QTabWidget(container);
    m_ControllerTabs->setObjectName("m_ControllerTabs");
    containerLayout->addWidget(m_ControllerTabs);

    createControllerPage();
    // Plug-in tabs come before "All", so it stays the last tab and the first plug-in tab opens.
    m_TabContext = std::make_unique<ViewerTabContext>(*this);
    // m_nPluginTabs keeps the number addTabs returns; showWindow focuses the All page's filter
    // only when it is zero.
    m_nPluginTabs = PluginTabHost::addTabs(*m_ControllerTabs, PluginTabHost::load(PluginTabHost::defaultFolder()),
                                           m_pCam, *m_TabContext);
    m_ControllerTabs->addTab(m_ControllerPage, tr("All"));
    m_Docks->controller()->setWidget(container);
    // Switching tabs tells the All page's tree to close its controls.
    connect(m_ControllerTabs, &QTabWidget::currentChanged, m_ControllerPage->tree(), &ControllerTreeWindow::closeControls);
}

void ViewerWindow::createControllerPage()
{
    // The session adjusts the packet size; the tree never does.
    m_ControllerPage = new ControllerPage(m_sCameraID, m_pCam, m_Session->worker(), m_pEvents, this);
    // Must run after m_ControllerPage is set, since every connection goes through its tree.
    connectFeatureTree();
}

void ViewerWindow::connectFeatureTree()
{
    ControllerTreeWindow* tree = m_ControllerPage->tree();
    // Queued, so the information window is updated from the event loop rather than inside the
    // tree's emit.
    connect(tree, &ControllerTreeWindow::setEventMessage, this, &ViewerWindow::onSetEventMessage, Qt::QueuedConnection);
    connect(tree, &ControllerTreeWindow::logging, this, &ViewerWindow::onFeedLogger);
    connect(tree, &ControllerTreeWindow::acquisitionRequest, this, &ViewerWindow::onAcquisitionRequest);
    connect(tree, &ControllerTreeWindow::resetFPS, this, &ViewerWindow::onResetFPS);
    connect(tree, &ControllerTreeWindow::enableViewerMenu, this, &ViewerWindow::enableMenuAndToolbar);
}

void ViewerWindow::connectFrameObserver()
{
    FrameObserver* observer = m_pFrameObs.get();
    connect(observer, &FrameObserver::frameReadyFromObserver, this, &ViewerWindow::onImageReady);
    connect(observer, &FrameObserver::setCurrentFPS, m_StatusBar, &ViewerStatusBar::showFrameRate);
    connect(observer, &FrameObserver::setFrameCounter, m_StatusBar, &ViewerStatusBar::showFrameCount);
    ControllerTreeWindow* tree = m_ControllerPage->tree();
    connect(tree, &ControllerTreeWindow::activateChunkMode, observer, &FrameObserver::activateChunkMode);
    connect(tree, &ControllerTreeWindow::enableChunkFeature, observer, &FrameObserver::enableChunkFeature);
    connect(observer, &FrameObserver::chunkFeatureChanged, tree, &ControllerTreeWindow::onChunkFeatureChanged);
    connect(observer, &FrameObserver::histogramDataFromObserver, this, &ViewerWindow::onSetHistogramData);
}

bool ViewerWindow::getCamOpenStatus() const
{
    // Stays false until showWindow has run, even when the session already has the camera open.
    return m_bShown && m_Session->isCameraOpen();
}

// Every state before Open counts as opening; the return after the switch covers a value outside
// the listed states.
bool ViewerWindow::isOpening() const
{
    switch (m_Session->state())
    {
    case CameraSession::State::Idle:
    case CameraSession::State::Opening:
    case CameraSession::State::Building:
    case CameraSession::State::AdjustingPacketSize:
    case CameraSession::State::Splash:
        return true;
    case CameraSession::State::Open:
    case CameraSession::State::Failed:
    case CameraSession::State::Closed:
        return false;
    }
    return false;
}

LyrErrorType ViewerWindow::getOpenError() const
{
    return m_Session->error();
}

CameraAccess ViewerWindow::access() const
{
    return m_Session->access();
}

QString ViewerWindow::getCameraID() const
{
    return m_sCameraID;
}

LyrApi::CameraPtr ViewerWindow::getCameraPtr()
{
    return m_pCam;
}

bool ViewerWindow::isControlledCamera(const LyrApi::CameraPtr& camera) const
{
    // Compares the raw pointers, so two CameraPtr copies of one camera match.
    return m_pCam.get() == camera.get();
}

// Returns false and leaves sMessage untouched when the session made no adjustment. Otherwise
// success gives the adjusted label, and failure gives the reason text for nResult.
bool ViewerWindow::getAdjustPacketSizeMessage(QString& sMessage)
{
    int nResult = LyrErrorSuccess;
    if (!m_Session->packetSizeAdjustment(nResult))
    {
        return false;
    }
    sMessage = nResult == LyrErrorSuccess ? tr("Packet Size Adjusted:\t")
                                          : tr("Failed To Adjust Packet Size!") + tr(" Reason: ")
                                                + Helper::mapReturnCodeToString(nResult);
    return true;
}

// True only when the local device can be fetched and is non-null, and it has a feature by that
// name; any failed call gives false.
bool ViewerWindow::isCsiDevice() const
{
    LyrApi::LocalDevicePtr localDevice;
    LyrApi::FeaturePtr clockFrequency;
    return m_pCam->GetLocalDevice(localDevice) == LyrErrorSuccess && localDevice
           && localDevice->GetFeatureByName("CSI2ClockFrequency", clockFrequency) == LyrErrorSuccess;
}

void ViewerWindow::onSetEventMessage(const QStringList& sMsg)
{
    m_InformationWindow->setEventMessage(sMsg);
}

void ViewerWindow::onFeedLogger(const QString& sMessage)
{
    // Each line starts with the time in hours, minutes, seconds and milliseconds, then a tab.
    // Every message is filed under the error category, whatever it says.
    m_InformationWindow->feedLogger(kLoggingWindow, QTime::currentTime().toString("hh:mm:ss:zzz") + "\t" + sMessage,
                                    LogCategoryError);
}

void ViewerWindow::onResetFPS()
{
    // Passes false to the observer's counter reset.
    m_pFrameObs->resetFrameCounter(false);
}

void ViewerWindow::enableMenuAndToolbar(bool bIsEnabled)
{
    menuBar()->setEnabled(bIsEnabled);
    m_Ui->toolBar->setEnabled(bIsEnabled);
}

void ViewerWindow::onSetHistogramData(const QVector<QVector<quint32> >& histData, const QString& sHistogramTitle,
                                      const double& nMaxHeight_YAxis, const double& nMaxWidth_XAxis,
                                      const QVector<QStringList>& statistics)
{
    // Data that still arrives after the action was unchecked switches the observer's histogram off
    // instead of being drawn.
    if (!m_Ui->ActionHistogram->isChecked())
    {
        m_pFrameObs->enableHistogram(false);
        return;
    }

    m_HistogramWindow->setStatisticRows(sHistogramTitle, statistics);
    m_HistogramWindow->updateHistogram(histData, sHistogramTitle, nMaxHeight_YAxis, nMaxWidth_XAxis);
}

void ViewerWindow::on_ActionRegister_triggered()
{
    m_RegisterDialog->showDialog();
}

void ViewerWindow::on_ActionSaveCameraSettings_triggered()
{
    m_pSettingsFiles->save();
}

void ViewerWindow::on_ActionLoadCameraSettings_triggered()
{
    m_pSettingsFiles->load();
}

void ViewerWindow::on_ActionSaveCameraSettingsMenu_triggered()
{
    // The menu entries share the tool bar actions' handlers.
    on_ActionSaveCameraSettings_triggered();
}

void ViewerWindow::on_ActionLoadCameraSettingsMenu_triggered()
{
    on_ActionLoadCameraSettings_triggered();
}

void ViewerWindow::on_ActionFreerun_triggered()
{
    m_pAcquisition->toggleFreerun();
    // The full-bit-depth choice is worked out again after every freerun toggle.
    on_ActionAllow16BitTiffSaving_triggered();
}

void ViewerWindow::onAcquisitionRequest(AcquisitionRequest request)
{
    m_pAcquisition->handleRequest(request);
    // The request may have come with a new pixel format.
    on_ActionAllow16BitTiffSaving_triggered();
}

LyrErrorType ViewerWindow::onPrepareCapture()
{
    return m_pAcquisition->prepareCapture();
}

void ViewerWindow::onImageReady()
{
    QSharedPointer<ImageInfo> image;
    // Nothing changes when the observer has no image to give.
    if (!m_pFrameObs->getNextImage(image))
    {
        return;
    }

    m_StatusBar->showImage(image->Format(), image->Width(), image->Height());
    // The error mark is restyled only when the scene's conversion-error state flips, not on every
    // frame.
    const bool bHadConversionError = m_pScene->hasConversionError();
    // takeNewStream tells the scene whether this frame starts a new stream.
    m_pScene->present(*image, m_pAcquisition->takeNewStream());
    // The statistics count the frame as displayed, using its arrival time.
    m_pFrameObs->statistics().frameDisplayed(image->ArrivalMs());
    if (m_pScene->hasConversionError() != bHadConversionError)
    {
        m_StatusBar->markConversionError(m_pScene->hasConversionError());
    }
    m_Viewer->show();
    // A null image is shown in the status bar but never passed to the save tools.
    if (!image->Image().isNull())
    {
        m_pSaveImageAs->onImageShown(image->Image());
        m_pImageSeries->onImageShown(image->Image());
    }
}

void ViewerWindow::updateColorInterpolationState()
{
    m_Viewer->updateInterpolationState(m_pFrameObs->getColorInterpolation());
    // Stopped after one sync, so the timer does no more until it is started again.
    m_ColorSyncTimer->stop();
}

void ViewerWindow::on_ActionZoomIn_triggered()
{
    m_Viewer->zoomIn();
}

void ViewerWindow::on_ActionZoomOut_triggered()
{
    m_Viewer->zoomOut();
}

void ViewerWindow::on_ActionOriginalSize_triggered()
{
    m_Viewer->setDefaultSize();
}

void ViewerWindow::on_ActionLeftRotation_triggered()
{
    // Rotation turns by quarter turns, left negative and right positive.
    m_Viewer->rotate(-90);
}

void ViewerWindow::on_ActionRightRotation_triggered()
{
    m_Viewer->rotate(90);
}

void ViewerWindow::on_ActionFitToWindow_triggered()
{
    // The rotation stays as the user chose it, into and out of fitting; leaving fit keeps the
    // fitted scale as the starting point for zooming.
    const bool bFit = m_Ui->ActionFitToWindow->isChecked();
    if (bFit)
    {
        m_Viewer->setToolTip(QString());
        m_Viewer->fitImage();
    }
    // Leaving fit only turns fitting off here; the view keeps its current scale.
    m_Viewer->enableFitToWindow(bFit);

    // Zoom, rotation and 1:1 are disabled while fitting and enabled again when it ends.
    for (QAction* action : {m_Ui->ActionLeftRotation, m_Ui->ActionRightRotation, m_Ui->ActionOriginalSize,
                            m_Ui->ActionZoomIn, m_Ui->ActionZoomOut})
    {
        action->setEnabled(!bFit);
    }
}

void ViewerWindow::on_ActionResetPosition_triggered()
{
    m_Docks->resetPosition();
}

void ViewerWindow::on_ActionHistogram_triggered()
{
    const bool bShow = m_Ui->ActionHistogram->isChecked();
    // Deinitialized on every toggle, so showing the histogram again starts from fresh statistics.
    m_HistogramWindow->deinitializeStatistic();
    if (bShow)
    {
        m_HistogramWindow->initializeStatistic();
    }
    // The histogram window's minimum width tells the docks how far to widen a docked histogram.
    m_Docks->showHistogram(bShow, m_HistogramWindow->minimumSizeHint().width());
    m_pFrameObs->enableHistogram(bShow);
}

void ViewerWindow::on_ActionStatistics_triggered()
{
    m_Docks->statistics()->setVisible(m_Ui->ActionStatistics->isChecked());
}

void ViewerWindow::on_ActionDisplayOptions_triggered()
{
    m_DisplayOptions->run();
}

void ViewerWindow::on_ActionSaveAs_triggered()
{
    m_pSaveImageAs->run();
}

void ViewerWindow::on_ActionSaveOptions_triggered()
{
    m_pImageSeries->showOptions();
}

void ViewerWindow::on_ActionSaveImages_triggered()
{
    m_pImageSeries->start();
}

void ViewerWindow::on_ActionAllow16BitTiffSaving_triggered()
{
    // Full-bit-depth frames are transferred only when TIFF saving is enabled, checked, and the
    // camera's format counts as deep; if any of these is false, transfer is turned off.
    m_pFrameObs->enableFullBitDepthTransfer(m_Ui->ActionAllow16BitTiffSaving->isEnabled()
                                            && m_Ui->ActionAllow16BitTiffSaving->isChecked()
                                            && TiffSavingChoice::isDeepFormat(m_pCam));
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    if (m_FullScreen != nullptr)
    {
        // Full screen is left before the camera shuts down, so the view is back in this window.
        m_FullScreen->leave();
    }
    shutDownCamera();
    // Emitted after shutdown, with the camera pointer so the receiver knows which window closed.
    emit closeViewer(m_pCam);
    event->accept();
}

void ViewerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only window-state changes matter, and none is handled before buildWindow has created the
    // controller page.
    if (event->type() != QEvent::WindowStateChange || m_ControllerPage == nullptr)
    {
        return;
    }
    // Minimizing hides the tree's control and maximizing shows it; returning to normal size
    // changes neither.
    if (isMinimized())
    {
        m_ControllerPage->tree()->showControl(false);
    }
    else if (isMaximized())
    {
        m_ControllerPage->tree()->showControl(true);
    }
}

void ViewerWindow::shutDownCamera()
{
    // Nothing to shut down unless the session is open or still opening, which makes a second call
    // harmless.
    if (!m_Session->isCameraOpen() && m_Session->state() != CameraSession::State::Opening)
    {
        return;
    }

    // The files written so far stay whole; nothing further is written.
    if (m_pImageSeries)
    {
        m_pImageSeries->endForClosing();
    }
    // The recording's file is closed and plays to the last frame it took.
    if (m_pRecording)
    {
        m_pRecording->endForClosing();
    }
    // Absent only when the window goes while it is still being built.
    if (m_pAcquisition != nullptr)
    {
        // Acquisition is stopped after the series and the recording have ended, and before the
        // session closes.
        m_pAcquisition->stopForClosing();
        // Release errors only say that nothing was captured; closing takes every buffer back.
        static_cast<void>(m_pAcquisition->releaseBuffers());
    }
    // The session is closed last, once nothing is using the camera.
    m_Session->close();
}
