#include "ViewerWindow.h"

#include "AcquisitionControl.h"
#include "CameraSettingsFiles.h"
#include "ControllerPage.h"
#include "ControllerTreeWindow.h"
#include "DisplayOptionsDialog.h"
#include "DockWidgetWindow.h"
#include "FrameObserver.h"
#include "Helper.h"
#include "HistogramWindow.h"
#include "ImageScene.h"
#include "ImageSeries.h"
#include "ImageWriter.h"
#include "LineEditCompleter.h"
#include "MainInformationWindow.h"
#include "OperatingStatusLabel.h"
#include "PluginTabHost.h"
#include "RegisterDialog.h"
#include "SaveImageAs.h"
#include "TiffLibrary.h"
#include "TiffSavingChoice.h"
#include "Viewer.h"
#include "ViewerLogCategory.h"
#include "ViewerText.h"
#include "ui_ViewerWindow.h"

#include <algorithm>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
int g_nMinimumSplashTime = 2500;

const char* const kSettingsOrganization = "Quorvane";
const char* const kSettingsApplication = "Lyr Viewer";

const QString kLoggingWindow = QStringLiteral("Logging");

const QString kFormatLabelStyle = QStringLiteral("background-color: rgb(195,195,195); color: rgb(0,0,0)");
const QString kFormatLabelErrorStyle = QStringLiteral("background-color: rgb(196,0, 0); color: rgb(255,255,255)");
} // namespace

ViewerWindow::ViewerWindow(QWidget* parent, Qt::WindowFlags flags, QString sID, QString sAccess,
                           bool bAutoAdjustPacketSize, LyrApi::CameraPtr pCam, QSplashScreen* splashScreen)
    : QMainWindow(parent, flags)
    , m_Ui(std::make_unique<Ui::ViewerWindow>())
    , m_pCam(std::move(pCam))
    , m_bAutoAdjustPacketSize(bAutoAdjustPacketSize)
{
    setAttribute(Qt::WA_DeleteOnClose);
    qRegisterMetaType<LyrApi::CameraPtr>();
    QElapsedTimer constructionTime;
    constructionTime.start();

    m_pPendingInformationWindow = std::make_unique<MainInformationWindow>(nullptr, Qt::WindowFlags(), m_pCam);
    m_InformationWindow = m_pPendingInformationWindow.get();
    m_InformationWindow->openLoggingWindow();

    m_OpenError = openCamera(sAccess);
    if (m_OpenError != LyrErrorSuccess)
    {
        return;
    }
    m_bOwnsOpenCamera = true;

    QCoreApplication::processEvents();
    m_sCameraID = sID;
    buildWindow(splashScreen, constructionTime);
}

ViewerWindow::~ViewerWindow()
{
    // A window that never opened its camera must not replace the layout the last real one left.
    if (!m_bIsCamOpen)
    {
        return;
    }

    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue("geometry", saveGeometry());
    settings.setValue("state", saveState());

    shutDownCamera();

    // The docks die after this object's members; what they report on the way must not reach it.
    for (DockWidgetWindow* dock : {m_DockController, m_DockInformation, m_DockHistogram})
    {
        dock->disconnect(this);
    }
}

void ViewerWindow::setMinimumSplashTime(int nMilliseconds)
{
    g_nMinimumSplashTime = nMilliseconds;
}

int ViewerWindow::minimumSplashTime()
{
    return g_nMinimumSplashTime;
}

LyrErrorType ViewerWindow::openCamera(const QString& sAccess)
{
    if (!m_pCam)
    {
        return LyrErrorBadParameter;
    }

    LyrApi::LyrAccessModeType accessMode = LyrApi::LyrAccessModeNone;
    if (sAccess.contains(tr("FULL ACCESS")))
    {
        accessMode = LyrApi::LyrAccessModeFull;
        m_sAccessMode = tr("(FULL ACCESS)");
    }
    else if (sAccess.contains(tr("READ ONLY")))
    {
        accessMode = LyrApi::LyrAccessModeRead;
        m_sAccessMode = tr("(READ ONLY)");
    }

    if (accessMode != LyrApi::LyrAccessModeFull)
    {
        // Only a camera opened with full access may have its stream reconfigured.
        m_bAutoAdjustPacketSize = false;
    }
    if (accessMode == LyrApi::LyrAccessModeNone)
    {
        return LyrErrorInvalidAccess;
    }
    return m_pCam->Open(accessMode);
}

void ViewerWindow::buildWindow(QSplashScreen* splashScreen, const QElapsedTimer& constructionTime)
{
    m_Ui->setupUi(this);
    setWindowTitle(m_sCameraID + " " + m_sAccessMode);
    m_Ui->ActionFreerun->setEnabled(AcquisitionControl::isStreamingAvailable(m_pCam));

    m_pScene = std::make_unique<ImageScene>();
    m_Viewer = new Viewer(this);
    m_Viewer->setScene(m_pScene.get());
    setCentralWidget(m_Viewer);
    m_pScene->showPlaceholder(QPixmap(":/LyrViewer/Images/stripes.png"));
    m_Viewer->show();
    m_bIsCamOpen = true;

    createDocks();
    connect(m_Viewer, &Viewer::setColorInterpolationState, this, &ViewerWindow::onSetColorInterpolation);

    m_pFrameObs = std::make_unique<FrameObserver>(m_pCam);
    connectFrameObserver();
    m_ControllerPage->tree()->updateChunkActivation();

    m_DockInformation->setWidget(m_pPendingInformationWindow.release());

    waitForMinimumSplashTime(constructionTime);
    const bool bLayoutRestored = restoreLayout();
    show();
    if (!bLayoutRestored)
    {
        arrangeDocksForFirstUse();
    }
    if (splashScreen != nullptr)
    {
        splashScreen->finish(this);
    }

    m_Ui->ActionResetPosition->setEnabled(!areMainDocksDockedAndVisible());
    const int nTreeStatus = m_ControllerPage->tree()->getTreeStatus();
    if (nTreeStatus != LyrErrorSuccess)
    {
        onFeedLogger(QStringLiteral("ERROR: GetFeatures returned: ") + QString::number(nTreeStatus) + " "
                     + Helper::mapReturnCodeToString(nTreeStatus));
    }
    createHistogramWindow();

    createStatusBar();
    connect(m_Viewer, &Viewer::currentRgbValue, m_RgbLabel, &QLabel::setText);

    const Qt::WindowFlags dialogFlags = windowFlags()
                                        & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                            | Qt::WindowMaximizeButtonHint);
    m_DisplayOptions = new DisplayOptionsDialog(this, dialogFlags);
    if (isCsiDevice())
    {
        m_DisplayOptions->activateAllocAndAnnounceForCsiDevice();
    }

    m_ColorSyncTimer = new QTimer(this);
    connect(m_ColorSyncTimer, &QTimer::timeout, this, &ViewerWindow::updateColorInterpolationState);

    m_pAcquisition = new AcquisitionControl(
        m_pCam, *m_pFrameObs, *m_DisplayOptions, m_sAccessMode == tr("(READ ONLY)"),
        {m_Ui->ActionFreerun, {m_Ui->ActionDisplayOptions, m_Ui->ActionSaveOptions}, m_OperatingStatusLabel,
         m_ColorSyncTimer},
        this);
    connect(m_pAcquisition, &AcquisitionControl::acquisitionRunning, this, &ViewerWindow::acquisitionRunning);
    connect(m_pAcquisition, &AcquisitionControl::logging, this, &ViewerWindow::onFeedLogger);
    connect(m_pAcquisition, &AcquisitionControl::acquisitionRunning, m_ControllerPage->tree(), [this](bool bRunning) {
        m_ControllerPage->tree()->setAcquisitionRunning(bRunning);
        if (!bRunning)
        {
            m_ControllerPage->tree()->synchronizeEventFeatures();
        }
    });

    createSaving();
    createCameraTools();

    if (m_nPluginTabs == 0)
    {
        m_ControllerPage->filterEdit()->setFocus();
        m_ControllerPage->filterEdit()->selectAll();
    }

    if (m_Ui->ActionHistogram->isChecked())
    {
        m_HistogramWindow->initializeStatistic();
    }
    m_pFrameObs->enableHistogram(m_Ui->ActionHistogram->isChecked());
}

void ViewerWindow::createHistogramWindow()
{
    m_HistogramWindow = new HistogramWindow(m_DockHistogram);
    m_DockHistogram->setWidget(m_HistogramWindow);
    m_HistogramWindow->createGraphWidgets();
    // The restored layout may show the histogram dock.
    m_Ui->ActionHistogram->setChecked(m_DockHistogram->isVisible());
}

void ViewerWindow::createSaving()
{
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
    connect(m_pImageSeries.get(), &ImageSeries::ended, this, &ViewerWindow::on_ActionAllow16BitTiffSaving_triggered);
    connect(m_pAcquisition, &AcquisitionControl::acquisitionRunning, m_pImageSeries.get(),
            &ImageSeries::onAcquisitionRunning);
    connect(m_pFrameObs.get(), &FrameObserver::rawFileSaved, m_pImageSeries.get(), &ImageSeries::onSaving);
    connect(m_pFrameObs.get(), &FrameObserver::frameReadyFromObserverFullBitDepth, this, [this](tFrameInfo frame) {
        m_pSaveImageAs->onFullBitDepthFrame(frame);
        m_pImageSeries->onFullBitDepthFrame(frame);
    });

    m_Ui->ActionAllow16BitTiffSaving->setEnabled(writer.IsAvailable());
    if (!writer.IsAvailable())
    {
        onFeedLogger(tr("16-bit TIFF saving is not offered: ") + TiffLibrary::Get().problem());
    }
}

void ViewerWindow::createCameraTools()
{
    m_RegisterDialog = new RegisterDialog(
        m_pCam, windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint), this);
    m_pSettingsFiles = std::make_unique<CameraSettingsFiles>(m_pCam, m_sAccessMode == tr("(FULL ACCESS)"), this);
    connect(m_pSettingsFiles.get(), &CameraSettingsFiles::logging, this, &ViewerWindow::onFeedLogger);
    connect(m_pSettingsFiles.get(), &CameraSettingsFiles::directoryChosen, this,
            [this](const QString& sDirectory) { m_pSaveImageAs->setLastDirectory(sDirectory); });
}

void ViewerWindow::createDocks()
{
    const QString sTitle = windowTitle();
    m_DockController = new DockWidgetWindow(tr("Controller for ") + sTitle, this);
    m_DockController->setObjectName("Controller");
    m_DockInformation = new DockWidgetWindow(tr("Information for ") + sTitle, this);
    m_DockInformation->setObjectName("Information");
    m_DockHistogram = new DockWidgetWindow(tr("Histogram for ") + sTitle, this);
    m_DockHistogram->setObjectName("Histogram");

    // The feature tree is long: its dock takes the whole right side, the log stays below the image.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, m_DockController);
    addDockWidget(Qt::BottomDockWidgetArea, m_DockInformation);
    addDockWidget(Qt::LeftDockWidgetArea, m_DockHistogram);
    m_DockHistogram->hide();

    auto* container = new QWidget(m_DockController);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_ControllerTabs = new QTabWidget(container);
    m_ControllerTabs->setStyleSheet("color: rgb(0, 0, 0);");
    containerLayout->addWidget(m_ControllerTabs);
    createControllerPage();
    // Plug-in tabs come before "All", so it stays the last tab and the first plug-in tab opens.
    m_nPluginTabs = PluginTabHost::addTabs(*m_ControllerTabs, PluginTabHost::load(PluginTabHost::defaultFolder()),
                                           m_pCam, *this);
    m_ControllerTabs->addTab(m_ControllerPage, tr("All"));
    m_DockController->setWidget(container);
    connect(m_ControllerTabs, &QTabWidget::currentChanged, m_ControllerPage->tree(), &ControllerTreeWindow::closeControls);

    for (DockWidgetWindow* dock : {m_DockController, m_DockInformation, m_DockHistogram})
    {
        connect(dock, &QDockWidget::topLevelChanged, this, &ViewerWindow::onfloatingDockChanged);
        connect(dock, &QDockWidget::visibilityChanged, this, &ViewerWindow::onVisibilityChanged);
    }
}

void ViewerWindow::createControllerPage()
{
    m_ControllerPage = new ControllerPage(m_sCameraID, m_bAutoAdjustPacketSize, m_pCam, this);
    const int nTreeStatus = m_ControllerPage->tree()->getTreeStatus();
    if (nTreeStatus != LyrErrorSuccess)
    {
        onFeedLogger(QStringLiteral("ERROR: ControllerTree returned: ") + QString::number(nTreeStatus) + " "
                     + Helper::mapReturnCodeToString(nTreeStatus));
    }
    connectFeatureTree();
}

void ViewerWindow::connectFeatureTree()
{
    ControllerTreeWindow* tree = m_ControllerPage->tree();
    connect(tree, &ControllerTreeWindow::setEventMessage, this, &ViewerWindow::onSetEventMessage, Qt::QueuedConnection);
    connect(tree, &ControllerTreeWindow::logging, this, &ViewerWindow::onFeedLogger);
    connect(tree, &ControllerTreeWindow::acquisitionRequest, this, &ViewerWindow::onAcquisitionRequest);
    connect(tree, &ControllerTreeWindow::resetFPS, this, &ViewerWindow::onResetFPS);
    connect(tree, &ControllerTreeWindow::enableViewerMenu, this, &ViewerWindow::enableMenuAndToolbar);
}

void ViewerWindow::connectFrameObserver()
{
    FrameObserver* observer = m_pFrameObs.get();
    connect(observer, &FrameObserver::frameReadyFromObserver, this, &ViewerWindow::onimageReady);
    connect(observer, &FrameObserver::setCurrentFPS, this, &ViewerWindow::onSetCurrentFPS);
    connect(observer, &FrameObserver::setFrameCounter, this, &ViewerWindow::onSetFrameCounter);
    connect(observer, &FrameObserver::logging, this, &ViewerWindow::onFeedLogger);
    ControllerTreeWindow* tree = m_ControllerPage->tree();
    connect(tree, &ControllerTreeWindow::activateChunkMode, observer, &FrameObserver::activateChunkMode);
    connect(tree, &ControllerTreeWindow::enableChunkFeature, observer, &FrameObserver::enableChunkFeature);
    connect(observer, &FrameObserver::chunkFeatureChanged, tree, &ControllerTreeWindow::onChunkFeatureChanged);
    connect(observer, &FrameObserver::histogramDataFromObserver, this, &ViewerWindow::onSetHistogramData);
}

void ViewerWindow::waitForMinimumSplashTime(const QElapsedTimer& constructionTime)
{
    const qint64 nRemaining = g_nMinimumSplashTime - constructionTime.elapsed();
    if (nRemaining <= 0)
    {
        return;
    }
    // The splash stays up and the program keeps answering; the window shows no earlier.
    QEventLoop waitLoop;
    QTimer::singleShot(static_cast<int>(nRemaining), &waitLoop, &QEventLoop::quit);
    waitLoop.exec();
}

bool ViewerWindow::restoreLayout()
{
    const QSettings settings(kSettingsOrganization, kSettingsApplication);
    restoreGeometry(settings.value("geometry").toByteArray());
    return restoreState(settings.value("state").toByteArray());
}

// Left to their widgets' size hints the docks leave the image a strip above a tall log; the
// image is what the window is for, so it gets most of it.
void ViewerWindow::arrangeDocksForFirstUse()
{
    resizeDocks({m_DockInformation}, {height() / 4}, Qt::Vertical);
    resizeDocks({m_DockController}, {width() / 3}, Qt::Horizontal);
}

void ViewerWindow::widenSqueezedHistogramDock()
{
    const int nUsableWidth = m_HistogramWindow->minimumSizeHint().width();
    if (m_DockHistogram->width() < nUsableWidth)
    {
        resizeDocks({m_DockHistogram}, {std::max(nUsableWidth, width() / 3)}, Qt::Horizontal);
    }
}

void ViewerWindow::createStatusBar()
{
    m_OperatingStatusLabel = new OperatingStatusLabel(this);
    m_OperatingStatusLabel->setObjectName("m_OperatingStatusLabel");
    m_ImageSizeLabel = new QLabel(this);
    m_ImageSizeLabel->setObjectName("m_ImageSizeLabel");
    m_FormatLabel = new QLabel(this);
    m_FormatLabel->setObjectName("m_FormatLabel");
    m_FramesLabel = new QLabel(this);
    m_FramesLabel->setObjectName("m_FramesLabel");
    m_FramerateLabel = new QLabel(this);
    m_FramerateLabel->setObjectName("m_FramerateLabel");
    m_RgbLabel = new QLabel(this);
    m_RgbLabel->setObjectName("m_RgbLabel");

    for (QLabel* label : {static_cast<QLabel*>(m_OperatingStatusLabel), m_ImageSizeLabel, m_FormatLabel,
                          m_FramesLabel, m_FramerateLabel, m_RgbLabel})
    {
        statusBar()->addWidget(label);
    }
}

bool ViewerWindow::getCamOpenStatus() const
{
    return m_bIsCamOpen;
}

LyrErrorType ViewerWindow::getOpenError() const
{
    return m_OpenError;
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
    return m_pCam.get() == camera.get();
}

bool ViewerWindow::getAdjustPacketSizeMessage(QString& sMessage)
{
    int nResult = LyrErrorSuccess;
    if (m_ControllerPage == nullptr || !m_ControllerPage->tree()->isGigE()
        || !m_ControllerPage->tree()->getPacketSizeAdjustment(nResult))
    {
        return false;
    }
    sMessage = nResult == LyrErrorSuccess ? tr("Packet Size Adjusted:\t")
                                          : tr("Failed To Adjust Packet Size!") + tr(" Reason: ")
                                                + Helper::mapReturnCodeToString(nResult);
    return true;
}

bool ViewerWindow::isCsiDevice() const
{
    LyrApi::LocalDevicePtr localDevice;
    LyrApi::FeaturePtr clockFrequency;
    return m_pCam->GetLocalDevice(localDevice) == LyrErrorSuccess && localDevice
           && localDevice->GetFeatureByName("CSI2ClockFrequency", clockFrequency) == LyrErrorSuccess;
}

void ViewerWindow::onSetDescription(const QString& sDesc)
{
    m_ControllerPage->onSetDescription(sDesc);
}

void ViewerWindow::onSetEventMessage(const QStringList& sMsg)
{
    m_InformationWindow->setEventMessage(sMsg);
}

void ViewerWindow::onSetCurrentFPS(const QString& sFPS)
{
    m_FramerateLabel->setText(tr(" Current FPS: ") + sFPS + " ");
}

void ViewerWindow::onSetFrameCounter(const unsigned int& nNumberOfFrames)
{
    m_FramesLabel->setText(tr("Frames: ") + QString::number(nNumberOfFrames) + " ");
}

void ViewerWindow::onFeedLogger(const QString& sMessage)
{
    m_InformationWindow->feedLogger(kLoggingWindow, QTime::currentTime().toString("hh:mm:ss:zzz") + "\t" + sMessage,
                                    LogCategoryError);
}

void ViewerWindow::onResetFPS()
{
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
    on_ActionSaveCameraSettings_triggered();
}

void ViewerWindow::on_ActionLoadCameraSettingsMenu_triggered()
{
    on_ActionLoadCameraSettings_triggered();
}

void ViewerWindow::on_ActionFreerun_triggered()
{
    m_pAcquisition->toggleFreerun();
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

void ViewerWindow::onimageReady()
{
    QSharedPointer<ImageInfo> image;
    if (!m_pFrameObs->getNextImage(image))
    {
        return;
    }

    m_FormatLabel->setText(tr("Pixel Format: ") + image->Format() + " ");
    m_ImageSizeLabel->setText(tr("Size H: ") + image->Height() + tr(" ,W: ") + image->Width() + " ");

    const bool bHadConversionError = m_pScene->hasConversionError();
    m_pScene->present(*image, m_pAcquisition->takeNewStream());
    if (m_pScene->hasConversionError() != bHadConversionError)
    {
        m_FormatLabel->setStyleSheet(m_pScene->hasConversionError() ? kFormatLabelErrorStyle : kFormatLabelStyle);
    }
    m_Viewer->show();
    if (!image->Image().isNull())
    {
        m_pSaveImageAs->onImageShown(image->Image());
        m_pImageSeries->onImageShown(image->Image());
    }
}

void ViewerWindow::onSetColorInterpolation(const bool& bState)
{
    m_pFrameObs->setColorInterpolation(bState);
}

void ViewerWindow::updateColorInterpolationState()
{
    m_Viewer->updateInterpolationState(m_pFrameObs->getColorInterpolation());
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
    m_Viewer->rotate(-90);
}

void ViewerWindow::on_ActionRightRotation_triggered()
{
    m_Viewer->rotate(90);
}

void ViewerWindow::on_ActionFitToWindow_triggered()
{
    m_Viewer->setDefaultSize();
    const bool bFit = m_Ui->ActionFitToWindow->isChecked();
    if (bFit)
    {
        m_Viewer->setToolTip(QString());
        m_Viewer->fitInView(m_pScene->itemsBoundingRect(), Qt::IgnoreAspectRatio);
    }
    m_Viewer->enableFitToWindow(bFit);

    for (QAction* action : {m_Ui->ActionLeftRotation, m_Ui->ActionRightRotation, m_Ui->ActionOriginalSize,
                            m_Ui->ActionZoomIn, m_Ui->ActionZoomOut})
    {
        action->setEnabled(!bFit);
    }
}

bool ViewerWindow::areMainDocksDockedAndVisible() const
{
    return m_DockController->isVisible() && m_DockInformation->isVisible() && !m_DockController->isFloating()
           && !m_DockInformation->isFloating();
}

void ViewerWindow::on_ActionResetPosition_triggered()
{
    addDockWidget(Qt::RightDockWidgetArea, m_DockController);
    addDockWidget(Qt::BottomDockWidgetArea, m_DockInformation);
    addDockWidget(Qt::LeftDockWidgetArea, m_DockHistogram);
    for (DockWidgetWindow* dock : {m_DockController, m_DockInformation, m_DockHistogram})
    {
        dock->setFloating(false);
    }
    m_DockController->show();
    m_DockInformation->show();
    m_DockHistogram->hide();
    m_Ui->ActionHistogram->setChecked(false);
    m_Ui->ActionResetPosition->setEnabled(false);
}

void ViewerWindow::onfloatingDockChanged(bool /*bIsFloating*/)
{
    m_Ui->ActionResetPosition->setEnabled(m_DockController->isFloating() || m_DockInformation->isFloating()
                                          || !m_DockController->isVisible() || !m_DockInformation->isVisible());
    if (m_DockHistogram->isVisible())
    {
        m_Ui->ActionHistogram->setChecked(true);
    }
}

void ViewerWindow::onVisibilityChanged(bool /*bIsVisible*/)
{
    m_Ui->ActionResetPosition->setEnabled(!areMainDocksDockedAndVisible());
    m_Ui->ActionHistogram->setChecked(m_DockHistogram->isVisible());
}

void ViewerWindow::on_ActionHistogram_triggered()
{
    const bool bShow = m_Ui->ActionHistogram->isChecked();
    m_HistogramWindow->deinitializeStatistic();
    if (bShow)
    {
        m_HistogramWindow->initializeStatistic();
    }
    m_DockHistogram->setVisible(bShow);
    if (bShow && !m_DockHistogram->isFloating())
    {
        widenSqueezedHistogramDock();
    }
    m_pFrameObs->enableHistogram(bShow);
    if (!bShow && m_DockController->isVisible() && m_DockInformation->isVisible())
    {
        m_Ui->ActionResetPosition->setEnabled(false);
    }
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
    m_pFrameObs->enableFullBitDepthTransfer(m_Ui->ActionAllow16BitTiffSaving->isEnabled()
                                            && m_Ui->ActionAllow16BitTiffSaving->isChecked()
                                            && TiffSavingChoice::isDeepFormat(m_pCam));
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    shutDownCamera();
    emit closeViewer(m_pCam);
    event->accept();
}

void ViewerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_ControllerPage == nullptr)
    {
        return;
    }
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
    if (!m_bOwnsOpenCamera)
    {
        return;
    }

    // The files written so far stay whole; nothing further is written.
    if (m_pImageSeries)
    {
        m_pImageSeries->endForClosing();
    }
    // Absent only when the window goes while it is still being built.
    if (m_pAcquisition != nullptr)
    {
        m_pAcquisition->stopForClosing();
        // Release errors only say that nothing was captured; closing takes every buffer back.
        static_cast<void>(m_pAcquisition->releaseBuffers());
    }

    const LyrErrorType error = m_pCam->Close();
    m_bOwnsOpenCamera = false;
    // An unplugged camera has been closed by the SDK already; anything else is worth a note.
    if (error != LyrErrorSuccess && error != LyrErrorDeviceNotOpen)
    {
        qCWarning(lcViewer) << "Closing the camera failed:" << ViewerText::withError(QString(), error);
    }
}
