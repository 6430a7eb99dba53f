/*
 * Builds the main window and owns the SDK's lifetime. The constructor wires up the device tree,
 * log, context menu, presenter and viewer manager and restores saved settings. The first show
 * event schedules SDK startup, and the destructor saves the settings and tears things down in an
 * order that ends with the SDK's shutdown. After startup the tree is built once and a camera-list
 * observer is registered; its changes pass through onUpdateDeviceList to the presenter, and its
 * registration triggers catchUp. Tree clicks go to the presenter, whose open, close and lost
 * signals reach the viewer manager.
 */
#include "MainWindow.h"

#include "ActionCommandDialog.h"
#include "CameraContextMenu.h"
#include "CameraListAdapter.h"
#include "CameraObserverRegistration.h"
#include "CameraRegistry.h"
#include "CameraTreeWindow.h"
#include "DeviceTreePresenter.h"
#include "DeviceWorker.h"
#include "ForceIPDialog.h"
#include "LoggerWindow.h"
#include "ViewerManager.h"
#include "ViewerText.h"
#include "ViewerVersion.h"
#include "WindowPlacement.h"
#include "ui_MainWindow.h"
#include "ui_OpenByIPDialog.h"
#include "ui_StartOptionsDialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QTimer>

namespace
{
QSettings mainSettings()
{
    // Every read and write of the window's settings goes through this one scope, so the
    // constructor reads what the destructor wrote.
    return QSettings(QStringLiteral("Quorvane Technologies"), QStringLiteral("Lyr Viewer"));
}
} // namespace

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_Ui(std::make_unique<Ui::MainWindow>())
    , m_Logger(nullptr)
    , m_CameraTree(nullptr)
    , m_System(LyrApi::LyrSystem::GetInstance())
    , m_bInitialized(false)
    , m_StartOptionsUi(std::make_unique<Ui::StartOptionsDialog>())
    , m_StartOptionsDialog(nullptr)
    , m_bAutoAdjustPacketSize(true)
    , m_bShowSimulatedCameras(true)
    , m_OpenByIPUi(std::make_unique<Ui::OpenByIPDialog>())
    , m_OpenByIPDialog(nullptr)
    , m_ObserverRegistration(nullptr)
    , m_Registry(std::make_unique<CameraRegistry>())
    , m_ForceIPDialog(nullptr)
    , m_ActionCommandDialog(nullptr)
    , m_bGigETools(false)
{
    m_Ui->setupUi(this);
    // Registers the camera pointer type with Qt's meta-type system so it can travel through queued
    // signal connections.
    qRegisterMetaType<LyrApi::CameraPtr>("CameraPtr");

    connect(m_Ui->actionAbout, &QAction::triggered, this, &MainWindow::about);
    connect(m_Ui->actionAbout_Qt, &QAction::triggered, qApp, &QApplication::aboutQt);
    connect(m_Ui->actionExit, &QAction::triggered, this, &QWidget::close);

    auto* splitter = new QSplitter(Qt::Horizontal, m_Ui->centralWidget);
    splitter->setChildrenCollapsible(false);
    m_CameraTree = new CameraTreeWindow(splitter);
    connect(m_CameraTree, &CameraTreeWindow::cameraClicked, this, &MainWindow::onCameraClicked);
    connect(m_CameraTree, &CameraTreeWindow::rightMouseClicked, this, &MainWindow::onRightMouseClicked);
    m_Logger = new LoggerWindow(splitter);
    m_Ui->layout_H->addWidget(splitter);

    // The adapter calls onUpdateDeviceList for each camera-list change; it is held by shared
    // pointer and handed to the observer registration at startup.
    m_CameraList = std::make_shared<CameraListAdapter>(
        this, [this](const QString& sExtendedID, quint32 nReason) { onUpdateDeviceList(sExtendedID, nReason); });
    // Construction order follows the references each object takes: the menu before the presenter,
    // the presenter before the viewer manager.
    m_ContextMenu = std::make_unique<CameraContextMenu>(*m_CameraTree, *m_Registry, *m_Logger);
    m_Tree = std::make_unique<DeviceTreePresenter>(*m_CameraTree, *m_Registry, *m_ContextMenu, *m_Logger, m_System);
    m_Viewers = std::make_unique<ViewerManager>(*this, *m_Registry, *m_Tree, *m_CameraTree, *m_Logger, m_System);
    // A context-menu choice first sets the access mode for the next open, then takes the same path
    // as a tree click.
    connect(m_ContextMenu.get(), &CameraContextMenu::accessChosen, this,
            [this](CameraAccess access, const QString& sExtendedID, bool bOpen) {
                m_Viewers->chooseAccess(access);
                onCameraClicked(sExtendedID, bOpen);
            });
    connect(m_Tree.get(), &DeviceTreePresenter::transportLayerShown, m_Ui->ActionStartOptions,
            [this] { m_Ui->ActionStartOptions->setEnabled(true); });
    connect(m_Tree.get(), &DeviceTreePresenter::openRequested, m_Viewers.get(), &ViewerManager::open);
    connect(m_Tree.get(), &DeviceTreePresenter::closeRequested, this, &MainWindow::onCloseFromViewer);
    connect(m_Tree.get(), &DeviceTreePresenter::cameraLost, m_Viewers.get(), &ViewerManager::lose);

    QSettings settings = mainSettings();
    // With no saved geometry, or one that cannot be restored, the window gets its first-use
    // placement.
    if (!restoreGeometry(settings.value(QStringLiteral("geometrymainwindow")).toByteArray()))
    {
        WindowPlacement::placeForFirstUse(*this);
    }
    restoreState(settings.value(QStringLiteral("state")).toByteArray());

    LyrApi::LyrVersionInfo version;
    const LyrErrorType error = m_System.QueryVersion(version);
    if (error != LyrErrorSuccess)
    {
        // On failure the version is reset to a default-constructed value, so the About box still
        // has numbers to show.
        version = LyrApi::LyrVersionInfo();
        log(ViewerText::withError(QStringLiteral("QueryVersion() failed, Error: "), error));
    }
    m_sApiVersion = QStringLiteral("Lyr API Version: %1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);

    m_OpenByIPDialog = new QDialog(this);
    m_OpenByIPUi->setupUi(m_OpenByIPDialog);
    m_StartOptionsDialog = new QDialog(this);
    m_StartOptionsUi->setupUi(m_StartOptionsDialog);

    // Stays off until the presenter shows its first transport layer.
    m_Ui->ActionStartOptions->setEnabled(false);
    // The GigE tools are offered once the SDK has shown a GigE Vision transport layer.
    m_Ui->ActionForceIP->setEnabled(false);
    m_Ui->ActionCommand->setEnabled(false);

    // Both options default to on when nothing is saved. Auto-adjust goes to the viewer manager at
    // once; the simulated option is only used at startup.
    m_bAutoAdjustPacketSize = settings.value(QStringLiteral("autoenable"), true).toBool();
    m_StartOptionsUi->AutoAdjustPacketSize_CheckBox->setChecked(m_bAutoAdjustPacketSize);
    m_Viewers->setAutoAdjustPacketSize(m_bAutoAdjustPacketSize);
    m_bShowSimulatedCameras = settings.value(QStringLiteral("showsimulated"), true).toBool();
    m_StartOptionsUi->ShowSimulatedCameras_CheckBox->setChecked(m_bShowSimulatedCameras);
}

MainWindow::~MainWindow()
{
    QSettings settings = mainSettings();
    settings.setValue(QStringLiteral("geometrymainwindow"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
    settings.setValue(QStringLiteral("autoenable"), m_bAutoAdjustPacketSize);
    // Saved from the check box rather than the member, so a change made in the start options takes
    // effect at the next start.
    settings.setValue(QStringLiteral("showsimulated"), m_StartOptionsUi->ShowSimulatedCameras_CheckBox->isChecked());

    // Viewer windows hand their cameras' close to the cameras' workers and go while the SDK runs;
    // the closes still running end before it shuts down.
    m_Viewers.reset();
    // The registration exists only after a successful startup and camera read, so it can be null
    // here; otherwise this waits on it before the SDK goes.
    if (m_ObserverRegistration != nullptr)
    {
        m_ObserverRegistration->wait();
    }
    // The dialogs hold SDK objects, which must go before the SDK does.
    delete m_ForceIPDialog;
    delete m_ActionCommandDialog;
    // The network worker goes after the dialogs that use it, and retired workers are joined before
    // Shutdown.
    m_NetworkWorker.reset();
    DeviceWorker::joinRetired();
    m_System.Shutdown();
}

void MainWindow::log(const QString& sText)
{
    m_Logger->logging(sText, LogCategoryError);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bInitialized)
    {
        return;
    }
    // Only the first show sets up: the tree shows a disabled placeholder line, and the SDK starts
    // from the timer after this event returns, so the window can be drawn first.
    m_CameraTree->clear();
    m_CameraTree->setText(m_CameraTree->createItem(nullptr, false), tr("Please wait..."));
    m_CameraTree->setEnabled(false);
    QTimer::singleShot(50, this, &MainWindow::onInitializeLyrSystem);
}

void MainWindow::onInitializeLyrSystem()
{
    // Two quick show events leave two timers; the second finds the work done.
    if (m_bInitialized)
    {
        return;
    }
    // Without the simulation only the real cameras' driver runs; LYR_DRIVERS overrides both.
    LyrErrorType error = m_System.SelectDrivers(m_bShowSimulatedCameras ? "" : "aravis");
    if (error != LyrErrorSuccess)
    {
        log(ViewerText::withError(QStringLiteral("SelectDrivers() failed, Error: "), error));
    }
    error = m_System.Startup();
    if (error != LyrErrorSuccess)
    {
        log(ViewerText::withError(QStringLiteral("Startup failed, Error: "), error));
        // A failed startup returns with m_bInitialized still false and the tree disabled, so the
        // next show event schedules another attempt.
        return;
    }
    // The GigE tools are set up right after startup, before any camera is read.
    createNetworkTools();

    LyrApi::CameraPtrVector cameras;
    error = m_System.GetCameras(cameras);
    if (error != LyrErrorSuccess)
    {
        // If the list cannot be read the tree keeps its placeholder, yet the window counts as
        // initialized and no observer is registered, so nothing tries again on its own.
        log(ViewerText::withError(QStringLiteral("could not get camera list, Error: "), error));
    }
    else
    {
        m_Tree->build(cameras);
        // Registered once; its registered signal runs catchUp to pick up cameras that changed
        // between the read above and the observer taking effect.
        if (m_ObserverRegistration == nullptr)
        {
            m_ObserverRegistration = new CameraObserverRegistration(m_System, m_CameraList, this);
            connect(m_ObserverRegistration, &CameraObserverRegistration::registrationFailed, this,
                    [this](const QString& sLine) { log(sLine); });
            connect(m_ObserverRegistration, &CameraObserverRegistration::registered, this,
                    [this] { m_Tree->catchUp(); });
            m_ObserverRegistration->start();
        }
    }
    m_CameraTree->setEnabled(true);
    m_bInitialized = true;
}

void MainWindow::createNetworkTools()
{
    // Skips once the tools exist. A failed layer read leaves them absent and their actions
    // disabled.
    if (m_bGigETools)
    {
        return;
    }
    LyrApi::TransportLayerPtrVector transportLayers;
    if (m_System.GetTransportLayers(transportLayers) != LyrErrorSuccess)
    {
        return;
    }
    for (const auto& transportLayer : transportLayers)
    {
        LyrApi::LyrTransportLayerType type = LyrApi::LyrTransportLayerTypeUnknown;
        // The first GigE Vision layer found creates the worker and both dialogs and enables both
        // actions; later layers are not checked.
        if (transportLayer->GetType(type) == LyrErrorSuccess && type == LyrApi::LyrTransportLayerTypeGEV)
        {
            m_NetworkWorker = std::make_unique<DeviceWorker>();
            m_ForceIPDialog = new ForceIPDialog(m_System, *m_NetworkWorker, this);
            // While the Force IP dialog is busy, its action is disabled and the window shows the
            // busy cursor.
            connect(m_ForceIPDialog, &ForceIPDialog::busyChanged, this, [this](bool bBusy) {
                m_Ui->ActionForceIP->setEnabled(!bBusy);
                if (bBusy)
                {
                    setCursor(Qt::BusyCursor);
                }
                else
                {
                    unsetCursor();
                }
            });
            m_ActionCommandDialog = new ActionCommandDialog(m_System, this);
            m_bGigETools = true;
            m_Ui->ActionForceIP->setEnabled(true);
            m_Ui->ActionCommand->setEnabled(true);
            return;
        }
    }
}

void MainWindow::on_ActionForceIP_triggered()
{
    if (m_ForceIPDialog == nullptr)
    {
        return;
    }
    // The first run initializes the dialog and connects its command-sent signal to a tree refresh;
    // a failed initialization returns and is tried again next time. Later runs only reset the
    // dialog.
    if (m_ForceIPDialog->GetInitializedFlag())
    {
        m_ForceIPDialog->ResetDialog();
    }
    else
    {
        if (!m_ForceIPDialog->InitializeDialog())
        {
            return;
        }
        connect(m_ForceIPDialog, &ForceIPDialog::commandIsSent, this, &MainWindow::updateInterfaceCameraList);
    }
    m_ForceIPDialog->RunDialog();
}

void MainWindow::on_ActionCommand_triggered()
{
    // m_ActionCommandDialog exists only once m_bGigETools is set, so this check guards the call.
    if (!m_bGigETools)
    {
        log(tr("Loading Action Command dialog failed. GigE TL could not be found"));
        return;
    }
    m_ActionCommandDialog->RunDialog();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Viewers are closed when the window closes, before the destructor runs.
    m_Viewers->closeAll();
    QMainWindow::closeEvent(event);
}

void MainWindow::on_ActionClear_triggered()
{
    if (m_Logger->count() > 0)
    {
        m_Logger->clear();
    }
}

void MainWindow::on_ActionStartOptions_triggered()
{
    // Captured before the dialog runs so a cancel can restore it. On accept only auto-adjust is
    // applied now; the simulated check box is read again when the settings are saved.
    const bool bShowSimulatedNextStart = m_StartOptionsUi->ShowSimulatedCameras_CheckBox->isChecked();
    if (m_StartOptionsDialog->exec() == QDialog::Accepted)
    {
        m_bAutoAdjustPacketSize = m_StartOptionsUi->AutoAdjustPacketSize_CheckBox->isChecked();
        m_Viewers->setAutoAdjustPacketSize(m_bAutoAdjustPacketSize);
    }
    else
    {
        m_StartOptionsUi->AutoAdjustPacketSize_CheckBox->setChecked(m_bAutoAdjustPacketSize);
        m_StartOptionsUi->ShowSimulatedCameras_CheckBox->setChecked(bShowSimulatedNextStart);
    }
}

void MainWindow::about()
{
    QMessageBox::about(this, tr("About LyrViewer"),
                       tr("LyrViewer is a Qt application using the LyrApi API.") + QStringLiteral("\n\n")
                           + tr("Version: ") + QStringLiteral(LYR_VIEWER_VERSION) + QStringLiteral("\n")
                           + m_sApiVersion);
}

void MainWindow::on_ActionDiscover_triggered()
{
    // Discover goes through the viewer manager, while a Force IP command refreshes the tree
    // directly.
    m_Viewers->refresh();
}

void MainWindow::updateInterfaceCameraList()
{
    m_Tree->refresh();
}

void MainWindow::onUpdateDeviceList(QString sExtendedID, quint32 nReason)
{
    m_Tree->cameraListChanged(sExtendedID, nReason);
}

void MainWindow::onRightMouseClicked(const bool& bIsRightButton)
{
    m_ContextMenu->setRightButton(bIsRightButton);
}

void MainWindow::onCameraClicked(const QString& sExtendedID, const bool& bOpen)
{
    m_Tree->cameraClicked(sExtendedID, bOpen);
}

void MainWindow::rightMouseOpenCamera(bool bIsChecked)
{
    // sender() is the context-menu action that fired; qobject_cast yields null if the sender is
    // not a QAction.
    m_ContextMenu->choose(qobject_cast<const QAction*>(sender()), bIsChecked);
}

void MainWindow::onCloseFromViewer(LyrApi::CameraPtr camera)
{
    m_Viewers->close(camera);
}

void MainWindow::on_ActionOpenByIP_triggered()
{
    if (m_OpenByIPDialog->exec() != QDialog::Accepted)
    {
        return;
    }
    // The entries are in the order of the modes: full access, then read-only.
    const CameraAccess access =
        m_OpenByIPUi->ComboBox_Access->currentIndex() == 1 ? CameraAccess::ReadOnly : CameraAccess::Full;
    // A false result from openByAddress is reported to the user as a device that could not be
    // found.
    if (!m_Viewers->openByAddress(m_OpenByIPUi->LineEdit_IP->text(), access))
    {
        QMessageBox::warning(this, tr("Open camera by ..."), tr("The device could not be found"));
    }
}
