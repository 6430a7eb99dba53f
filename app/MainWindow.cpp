#include "MainWindow.h"

#include "CameraObserverRegistration.h"
#include "CameraQueries.h"
#include "CameraTreeWindow.h"
#include "LoggerWindow.h"
#include "PermittedAccess.h"
#include "SplashScreen.h"
#include "ViewerText.h"
#include "ViewerVersion.h"
#include "ViewerWindow.h"
#include "ui_MainWindow.h"
#include "ui_OpenByIPDialog.h"
#include "ui_StartOptionsDialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace
{
const QString sTrue = QStringLiteral("true");
const QString sFalse = QStringLiteral("false");
const QString sLockIcon = QStringLiteral(":/LyrViewer/Images/lock.png");

QSettings mainSettings()
{
    return QSettings(QStringLiteral("Quorvane Technologies"), QStringLiteral("Lyr Viewer"));
}

QString errorText(LyrErrorType error)
{
    return ViewerText::withError(QString(), error);
}

// A line of a camera that cannot be opened from here: taken by another line or application.
void showTaken(QTreeWidgetItem* item, bool bDisabled)
{
    item->setBackground(0, Qt::black);
    item->setForeground(0, Qt::white);
    item->setIcon(0, QIcon(sLockIcon));
    item->setDisabled(bDisabled);
}

void showAvailable(QTreeWidgetItem* item)
{
    item->setIcon(0, QIcon(item->statusTip(0)));
    item->setBackground(0, Qt::white);
    item->setForeground(0, Qt::black);
    item->setDisabled(false);
}
} // namespace

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_Ui(std::make_unique<Ui::MainWindow>())
    , m_Logger(nullptr)
    , m_CameraTree(nullptr)
    , m_System(LyrApi::LyrSystem::GetInstance())
    , m_bIsRightMouseClicked(false)
    , m_bOpenRequested(false)
    , m_bExplicitAccess(false)
    , m_bInitialized(false)
    , m_StartOptionsUi(std::make_unique<Ui::StartOptionsDialog>())
    , m_StartOptionsDialog(nullptr)
    , m_bAutoAdjustPacketSize(true)
    , m_OpenByIPUi(std::make_unique<Ui::OpenByIPDialog>())
    , m_OpenByIPDialog(nullptr)
    , m_ObserverRegistration(nullptr)
    , m_bBuildingViewer(false)
{
    m_Ui->setupUi(this);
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

    QSettings settings = mainSettings();
    restoreGeometry(settings.value(QStringLiteral("geometrymainwindow")).toByteArray());
    restoreState(settings.value(QStringLiteral("state")).toByteArray());

    LyrApi::LyrVersionInfo version;
    const LyrErrorType error = m_System.QueryVersion(version);
    if (error != LyrErrorSuccess)
    {
        version = LyrApi::LyrVersionInfo();
        log(QStringLiteral("QueryVersion() failed, Error: ") + errorText(error), LogCategoryError);
    }
    m_sApiVersion = QStringLiteral("Lyr API Version: %1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);

    m_OpenByIPDialog = new QDialog(this);
    m_OpenByIPUi->setupUi(m_OpenByIPDialog);
    m_StartOptionsDialog = new QDialog(this);
    m_StartOptionsUi->setupUi(m_StartOptionsDialog);

    m_Ui->ActionStartOptions->setEnabled(false);
    // The GigE tool dialogs are not part of the program yet; their actions stay visible but off.
    m_Ui->ActionForceIP->setEnabled(false);
    m_Ui->ActionCommand->setEnabled(false);

    m_bAutoAdjustPacketSize = settings.value(QStringLiteral("autoenable"), true).toBool();
    m_StartOptionsUi->AutoAdjustPacketSize_CheckBox->setChecked(m_bAutoAdjustPacketSize);
}

MainWindow::~MainWindow()
{
    QSettings settings = mainSettings();
    settings.setValue(QStringLiteral("geometrymainwindow"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
    settings.setValue(QStringLiteral("autoenable"), m_bAutoAdjustPacketSize);

    // Viewer windows close their cameras when destroyed; that has to happen while the SDK runs.
    for (ViewerWindow* viewer : m_Viewers)
    {
        delete viewer;
    }
    m_Viewers.clear();
    // The registration thread connects the observer to this window; it must be done first.
    if (m_ObserverRegistration != nullptr)
    {
        m_ObserverRegistration->wait();
    }
    m_System.Shutdown();
}

void MainWindow::log(const QString& sText, LyrViewerLogCategory category)
{
    m_Logger->logging(sText, category);
}

void MainWindow::logFailure(const QString& sStep, LyrErrorType error)
{
    log(sStep + QStringLiteral(" Failed, Error: ") + errorText(error), LogCategoryError);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bInitialized)
    {
        return;
    }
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
    LyrErrorType error = m_System.Startup();
    if (error != LyrErrorSuccess)
    {
        log(QStringLiteral("Startup failed, Error: ") + errorText(error), LogCategoryError);
        return;
    }

    try
    {
        LyrApi::CameraPtrVector cameras;
        error = m_System.GetCameras(cameras);
        if (error != LyrErrorSuccess)
        {
            log(QStringLiteral("could not get camera list, Error: ") + errorText(error), LogCategoryError);
        }
        else
        {
            searchCameras(cameras);
            if (m_ObserverRegistration == nullptr)
            {
                m_ObserverRegistration = new CameraObserverRegistration(m_System, &m_OpenLock, this, this);
                connect(m_ObserverRegistration, &CameraObserverRegistration::registrationFailed, this,
                        [this](const QString& sLine) { log(sLine, LogCategoryError); });
                m_ObserverRegistration->start();
            }
        }
    }
    catch (const std::exception& e)
    {
        log(QStringLiteral("MainWindow <constructor> Exception: ") + QString::fromLocal8Bit(e.what()), LogCategoryError);
    }
    m_CameraTree->setEnabled(true);
    m_bInitialized = true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (deferWhileBuilding([this] { close(); }))
    {
        event->ignore();
        return;
    }
    QMutexLocker locker(&m_Lock);
    for (ViewerWindow* viewer : m_Viewers)
    {
        delete viewer;
    }
    m_Viewers.clear();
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
    if (m_StartOptionsDialog->exec() == QDialog::Accepted)
    {
        m_bAutoAdjustPacketSize = m_StartOptionsUi->AutoAdjustPacketSize_CheckBox->isChecked();
    }
    else
    {
        m_StartOptionsUi->AutoAdjustPacketSize_CheckBox->setChecked(m_bAutoAdjustPacketSize);
    }
}

void MainWindow::about()
{
    QMessageBox::about(this, tr("About LyrViewer"),
                       tr("LyrViewer is a Qt application using the LyrApi API.") + QStringLiteral("\n\n")
                           + tr("Version: ") + QStringLiteral(LYR_VIEWER_VERSION) + QStringLiteral("\n") + m_sApiVersion);
}

LyrErrorType MainWindow::getCameraDisplayName(const LyrApi::CameraPtr& camera, std::string& sName)
{
    QString sFailure;
    const LyrErrorType error = buildCameraDisplayName(camera, sName, sFailure);
    if (error != LyrErrorSuccess)
    {
        log(sFailure, LogCategoryError);
    }
    return error;
}

CameraInfo* MainWindow::findByName(const QString& sTransportLayerPath, const QString& sDisplayName)
{
    QMutexLocker locker(&m_Lock);
    const std::string sPath = sTransportLayerPath.toStdString();
    for (CameraInfo& info : m_CameraInfos)
    {
        if (info.DisplayName() == sDisplayName && (sPath.empty() || info.TransportLayerPath() == sPath))
        {
            return &info;
        }
    }
    return nullptr;
}

CameraInfo* MainWindow::findByCamera(const LyrApi::CameraPtr& camera)
{
    QMutexLocker locker(&m_Lock);
    const auto it = std::find(m_CameraInfos.begin(), m_CameraInfos.end(), camera);
    return it != m_CameraInfos.end() ? &*it : nullptr;
}

CameraInfo* MainWindow::getCameraEntry(const QString& sExtendedID)
{
    QMutexLocker locker(&m_Lock);
    const std::string sID = sExtendedID.toStdString();
    for (CameraInfo& info : m_CameraInfos)
    {
        std::string sInfoID;
        if (info.Cam()->GetExtendedID(sInfoID) == LyrErrorSuccess && sInfoID == sID)
        {
            return &info;
        }
    }
    return nullptr;
}

void MainWindow::searchCameras(const LyrApi::CameraPtrVector& cameras)
{
    m_ContextMenu.close();
    m_CameraTree->clear();
    m_TreeData.clear();

    LyrApi::TransportLayerPtrVector transportLayers;
    const LyrErrorType error = m_System.GetTransportLayers(transportLayers);
    if (error != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetTransportLayers"), error);
        return;
    }
    for (size_t i = 0; i < transportLayers.size(); ++i)
    {
        addTransportLayer(transportLayers[i], static_cast<int>(i));
    }

    m_CameraTree->setCursor(cameras.empty() ? Qt::ArrowCursor : Qt::PointingHandCursor);

    for (size_t k = 0; k < cameras.size(); ++k)
    {
        const LyrApi::CameraPtr& camera = cameras[k];
        std::string sName;
        const LyrErrorType nameError = getCameraDisplayName(camera, sName);
        const QString sVendor = QString::fromStdString(getInterfaceDeviceVendor(camera));
        if (nameError != LyrErrorSuccess)
        {
            log(QStringLiteral("GetDisplayName error for camera ") + QString::number(k) + QStringLiteral("Error: ")
                    + errorText(nameError),
                LogCategoryError);
            continue;
        }
        const QString sDisplayName = QString::fromStdString(sName);
        CameraInfo* info = findByCamera(camera);
        if (info == nullptr)
        {
            m_CameraInfos.emplace_back(camera, sDisplayName, sVendor);
            info = &m_CameraInfos.back();
        }
        else if (info->DisplayName() != sDisplayName)
        {
            *info = CameraInfo(camera, sDisplayName, sVendor);
        }
        updateCameraEntry(*info);
    }
    m_CameraTree->expandAll();
}

void MainWindow::addTransportLayer(const LyrApi::TransportLayerPtr& transportLayer, int nIndex)
{
    std::string sPath;
    LyrErrorType error = transportLayer->GetPath(sPath);
    if (error != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetID <TL %1>").arg(nIndex), error);
        return;
    }
    if (m_TreeData.count(sPath) != 0)
    {
        return;
    }
    const QString sQPath = QString::fromStdString(sPath);
    std::string sName;
    TreeInterfaceData& data = m_TreeData[sPath];
    data.transportLayerItem = m_CameraTree->createItem(nullptr, false);
    m_CameraTree->setText(data.transportLayerItem, transportLayer->GetName(sName) == LyrErrorSuccess
                                                       ? QString::fromStdString(sName)
                                                       : QStringLiteral("#ERROR#"));
    data.transportLayerItem->setToolTip(0, sQPath);
    data.transportLayerItem->setWhatsThis(0, sQPath);
    m_Ui->ActionStartOptions->setEnabled(true);

    LyrApi::InterfacePtrVector interfaces;
    error = transportLayer->GetInterfaces(interfaces);
    if (error != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("TransportLayer <%1>.").arg(sQPath) + QStringLiteral(" GetInterfaces()"), error);
        return;
    }
    for (size_t j = 0; j < interfaces.size(); ++j)
    {
        std::string sID;
        error = interfaces[j]->GetID(sID);
        if (error != LyrErrorSuccess)
        {
            logFailure(QStringLiteral("TransportLayer <%1>.").arg(sQPath) + QStringLiteral(" GetID <Interface %1").arg(j),
                       error);
            continue;
        }
        std::string sInterfaceName;
        QTreeWidgetItem* item = m_CameraTree->createItem(data.transportLayerItem, false);
        m_CameraTree->setText(item, interfaces[j]->GetName(sInterfaceName) == LyrErrorSuccess
                                        ? QString::fromStdString(sInterfaceName)
                                        : QStringLiteral("#ERROR#"));
        m_Ui->ActionStartOptions->setEnabled(true);
        data.interfaceItems[sID] = item;
    }
}

void MainWindow::updateCameraEntry(CameraInfo& info)
{
    QMutexLocker locker(&m_Lock);
    QString sState;
    if (!info.IsOpen())
    {
        LyrApi::LyrAccessModeType bits = LyrApi::LyrAccessModeFull;
        if (info.Cam()->GetPermittedAccess(bits) == LyrErrorSuccess)
        {
            const PermittedAccess access = PermittedAccess::fromBits(bits, info.InterfaceType());
            info.PermittedAccess(access.access);
            info.PermittedAccessState(access.states);
            sState = access.sState;
        }
        else
        {
            info.PermittedAccess(QStringList());
            info.PermittedAccessState(QStringList());
        }
    }

    const std::string sPath = info.TransportLayerPath();
    const auto data = m_TreeData.find(sPath);
    if (data == m_TreeData.end() || data->second.transportLayerItem == nullptr)
    {
        log(QStringLiteral("Found a camera belonging to TL ") + QString::fromStdString(sPath)
                + QStringLiteral(" but no such TL was found in the TL-items list"),
            LogCategoryError);
        return;
    }
    std::string sInterfaceID;
    const bool bInterfaceRead = info.Cam()->GetInterfaceID(sInterfaceID) == LyrErrorSuccess;
    const auto interfaceItem = data->second.interfaceItems.find(sInterfaceID);
    if (!bInterfaceRead || interfaceItem == data->second.interfaceItems.end())
    {
        log(QStringLiteral("Found a camera belonging to interface ") + QString::fromStdString(sInterfaceID)
                + QStringLiteral(" but no such interface was found in the interface list"),
            LogCategoryError);
        return;
    }

    std::vector<QTreeWidgetItem*>& lines = data->second.cameraItems;
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&info](QTreeWidgetItem* item) { return item->text(0) == info.DisplayName(); });
    QTreeWidgetItem* item = line != lines.end() ? *line : nullptr;
    if (item == nullptr)
    {
        item = m_CameraTree->createItem(interfaceItem->second, true);
        m_CameraTree->setText(item, info.DisplayName());
        const QString sIcon = getCameraIconPath(info.Cam(), info.VendorName());
        item->setIcon(0, QIcon(sIcon));
        item->setStatusTip(0, sIcon);
        lines.push_back(item);
    }

    if (info.IsOpen() && sPath == m_sClickedTransportLayerPath.toStdString())
    {
        item->setCheckState(0, Qt::Checked);
    }
    else if (sState == QLatin1String("READ ONLY") || sState == QLatin1String("NO ACCESS"))
    {
        showTaken(item, sState == QLatin1String("NO ACCESS"));
    }
    else
    {
        showAvailable(item);
    }
}

void MainWindow::rebuildCameraTree()
{
    QMutexLocker locker(&m_Lock);
    LyrApi::CameraPtrVector cameras;
    const LyrErrorType error = m_System.GetCameras(cameras);
    if (error != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetCameras"), error);
        cameras.clear();
    }
    else
    {
        std::vector<CameraInfo> kept;
        std::vector<LyrApi::CameraPtr> gone;
        for (const CameraInfo& info : m_CameraInfos)
        {
            if (std::find(cameras.begin(), cameras.end(), info.Cam()) != cameras.end())
            {
                kept.push_back(info);
            }
            else
            {
                gone.push_back(info.Cam());
            }
        }
        for (const LyrApi::CameraPtr& camera : gone)
        {
            onCloseFromViewer(camera);
        }
        m_CameraInfos = std::move(kept);
    }

    searchCameras(cameras);

    for (ViewerWindow* viewer : m_Viewers)
    {
        for (auto& [sPath, data] : m_TreeData)
        {
            if (sPath == m_sClickedTransportLayerPath.toStdString())
            {
                CheckOpen(data.cameraItems, viewer->getCameraID());
            }
        }
    }
}

void MainWindow::onUpdateDeviceList(QString sExtendedID, quint32 nReason)
{
    if (deferWhileBuilding([this, sExtendedID, nReason] { onUpdateDeviceList(sExtendedID, nReason); }))
    {
        return;
    }
    CameraInfo* info = getCameraEntry(sExtendedID);
    switch (nReason)
    {
    case LyrApi::UpdateTriggerOpenStateChanged:
        if (info == nullptr)
        {
            rebuildCameraTree();
            break;
        }
        {
            std::string sName;
            if (getCameraDisplayName(info->Cam(), sName) == LyrErrorSuccess
                && QString::fromStdString(sName) != info->DisplayName())
            {
                rebuildCameraTree();
            }
            else
            {
                updateCameraEntry(*info);
            }
        }
        break;
    case LyrApi::UpdateTriggerPluggedIn:
        if (info != nullptr)
        {
            updateCameraEntry(*info);
        }
        else
        {
            rebuildCameraTree();
        }
        break;
    case LyrApi::UpdateTriggerPluggedOut:
        if (info != nullptr)
        {
            onCloseFromViewer(info->Cam());
            rebuildCameraTree();
        }
        break;
    default:
        break;
    }
}

void MainWindow::on_ActionDiscover_triggered()
{
    if (deferWhileBuilding([this] { on_ActionDiscover_triggered(); }))
    {
        return;
    }
    m_CameraTree->setEnabled(false);
    {
        QMutexLocker locker(&m_Lock);
        const std::vector<ViewerWindow*> viewers = m_Viewers;
        for (ViewerWindow* viewer : viewers)
        {
            if (viewer->getCamOpenStatus())
            {
                onCloseFromViewer(viewer->getCameraPtr());
            }
        }
        rebuildCameraTree();
    }
    m_CameraTree->setEnabled(true);
}

void MainWindow::updateInterfaceCameraList()
{
    if (deferWhileBuilding([this] { updateInterfaceCameraList(); }))
    {
        return;
    }
    m_CameraTree->setEnabled(false);
    rebuildCameraTree();
    m_CameraTree->setEnabled(true);
}

void MainWindow::onRightMouseClicked(const bool& bIsRightButton)
{
    m_bIsRightMouseClicked = bIsRightButton;
}

void MainWindow::onCameraClicked(const QString& sTransportLayerPath, const QString& sDisplayName, const bool& bOpen)
{
    if (deferWhileBuilding([=] { onCameraClicked(sTransportLayerPath, sDisplayName, bOpen); }))
    {
        return;
    }
    m_CameraTree->setEnabled(false);
    {
        QMutexLocker locker(&m_Lock);
        m_sClickedCameraName = sDisplayName;
        m_bOpenRequested = bOpen;
        m_sClickedTransportLayerPath = sTransportLayerPath;
        CameraInfo* info = findByName(sTransportLayerPath, sDisplayName);
        if (info == nullptr)
        {
            log(QStringLiteral("MainWindow <onCameraClicked> could not find camera: ") + sDisplayName, LogCategoryError);
        }
        else if (m_bIsRightMouseClicked)
        {
            m_bIsRightMouseClicked = false;
            showContextMenu(*info);
        }
        else
        {
            try
            {
                if (bOpen)
                {
                    openViewer(*info);
                }
                else
                {
                    onCloseFromViewer(info->Cam());
                }
            }
            catch (const std::exception& e)
            {
                log(QStringLiteral("MainWindow <onCameraClicked> Exception: ") + QString::fromLocal8Bit(e.what()),
                    LogCategoryError);
            }
        }
    }
    if (!m_CameraTree->isEnabled())
    {
        m_CameraTree->setEnabled(true);
    }
}

void MainWindow::showContextMenu(const CameraInfo& info)
{
    qDeleteAll(m_RightMouseActions);
    m_RightMouseActions.clear();
    bool bAnyChecked = false;
    for (int i = 0; i < info.PermittedAccess().size(); ++i)
    {
        const QString& sAccess = info.PermittedAccess().at(i);
        auto* action = new QAction(sAccess, this);
        action->setObjectName(sAccess);
        action->setCheckable(true);
        const bool bChecked = info.PermittedAccessState().value(i) == sTrue;
        action->setChecked(bChecked);
        bAnyChecked = bAnyChecked || bChecked;
        connect(action, &QAction::toggled, this, &MainWindow::rightMouseOpenCamera);
        m_ContextMenu.addAction(action);
        m_RightMouseActions << action;
    }
    if (bAnyChecked)
    {
        for (QAction* action : qAsConst(m_RightMouseActions))
        {
            action->setEnabled(!action->isChecked());
        }
    }
    m_ContextMenu.exec(QCursor::pos());
}

void MainWindow::rightMouseOpenCamera(bool bIsChecked)
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
    {
        return;
    }
    m_sAccessText = action->objectName();
    QMutexLocker locker(&m_Lock);
    CameraInfo* info = findByName(m_sClickedTransportLayerPath, m_sClickedCameraName);
    if (info == nullptr)
    {
        log(QStringLiteral("MainWindow <onCameraClicked> could not find camera: ") + m_sClickedCameraName,
            LogCategoryError);
        return;
    }
    const int nPosition = getAccessListPosition(m_sAccessText);
    const bool bIsOpenInMode = info->PermittedAccessState().value(nPosition) == sTrue;
    if (bIsChecked == bIsOpenInMode)
    {
        return;
    }
    m_CameraTree->setCheckCurrentItem(!bIsOpenInMode);
    info->SetPermittedAccessState(nPosition, bIsOpenInMode ? sFalse : sTrue);
    m_bExplicitAccess = true;
    onCameraClicked(QString::fromStdString(info->TransportLayerPath()), info->DisplayName(), m_bOpenRequested);
}

QString MainWindow::getBestAccess(const CameraInfo& info) const
{
    return info.PermittedAccess().value(0);
}

int MainWindow::getAccessListPosition(const QString& sAccess)
{
    const CameraInfo* info = findByName(m_sClickedTransportLayerPath, m_sClickedCameraName);
    if (info == nullptr)
    {
        log(QStringLiteral("MainWindow <onCameraClicked> could not find camera: ") + m_sClickedCameraName,
            LogCategoryError);
        throw std::runtime_error("there should be a valid camera");
    }
    return std::max(0, info->PermittedAccess().indexOf(sAccess));
}

bool MainWindow::deferWhileBuilding(std::function<void()> call)
{
    if (!m_bBuildingViewer)
    {
        return false;
    }
    m_Deferred.push_back(std::move(call));
    return true;
}

void MainWindow::beginViewerBuild()
{
    m_bBuildingViewer = true;
    m_CameraTree->setEnabled(false);
    m_Ui->ActionDiscover->setEnabled(false);
    m_Ui->ActionOpenByIP->setEnabled(false);
}

void MainWindow::endViewerBuild()
{
    m_bBuildingViewer = false;
    m_CameraTree->setEnabled(true);
    m_Ui->ActionDiscover->setEnabled(true);
    m_Ui->ActionOpenByIP->setEnabled(true);
    // Posted, not called: the caller still holds the open lock and its own state.
    for (std::function<void()>& call : m_Deferred)
    {
        QTimer::singleShot(0, this, std::move(call));
    }
    m_Deferred.clear();
}

void MainWindow::openViewer(CameraInfo& info)
{
    QMutexLocker openLocker(&m_OpenLock);
    const QString sDisplayName = info.DisplayName();
    if (info.IsOpen())
    {
        log(QStringLiteral("Opening The Viewer:") + QStringLiteral("\t") + sDisplayName
                + QStringLiteral(" failed! <Cannot open the same camera twice>"),
            LogCategoryWarning);
        return;
    }
    // The record may move while the viewer's constructor runs the event loop; keep only the
    // camera, which identifies it.
    const LyrApi::CameraPtr camera = info.Cam();
    try
    {
        if (!m_bExplicitAccess)
        {
            m_sAccessText = getBestAccess(info);
        }
        ViewerWindow* viewer = nullptr;
        beginViewerBuild();
        try
        {
            std::unique_ptr<SplashScreen> splash(createSplashScreen(camera, info.VendorName(), this));
            viewer = new ViewerWindow(this, Qt::WindowFlags(), sDisplayName, m_sAccessText, m_bAutoAdjustPacketSize,
                                      camera, splash.get());
        }
        catch (...)
        {
            endViewerBuild();
            throw;
        }
        endViewerBuild();

        QMutexLocker locker(&m_Lock);
        m_Viewers.push_back(viewer);
        if (!connect(viewer, &ViewerWindow::closeViewer, this, &MainWindow::onCloseFromViewer))
        {
            log(QStringLiteral("MainWindow: Failed connecting SIGNAL (<CameraTreeWindow>closeViewer) to "
                               "SLOT(<MainWindow>onCloseFromViewer)"),
                LogCategoryError);
        }
        CameraInfo* current = findByCamera(camera);
        if (current != nullptr && viewer->getCamOpenStatus())
        {
            reportOpened(*current, viewer);
            markTakenElsewhere(*current);
        }
        else
        {
            reportOpenFailure(camera, sDisplayName, viewer->getOpenError());
        }
    }
    catch (const std::exception& e)
    {
        log(QStringLiteral("MainWindow <openViewer> Exception: ") + QString::fromLocal8Bit(e.what()), LogCategoryError);
    }
    m_bExplicitAccess = false;
}

void MainWindow::reportOpened(CameraInfo& info, ViewerWindow* viewer)
{
    log(QStringLiteral("Opening The Viewer:") + QStringLiteral("\t") + info.DisplayName(), LogCategoryInfo);
    info.SetOpen(true);
    if (!m_bExplicitAccess)
    {
        info.SetPermittedAccessState(0, sTrue);
    }
    QString sMessage;
    if (viewer->getAdjustPacketSizeMessage(sMessage))
    {
        log(sMessage + info.DisplayName(),
            sMessage.contains(QStringLiteral("Failed"), Qt::CaseInsensitive) ? LogCategoryInfo : LogCategoryOk);
    }
}

void MainWindow::reportOpenFailure(const LyrApi::CameraPtr& camera, const QString& sDisplayName, LyrErrorType error)
{
    const QString sPrefix = QStringLiteral("Opening The Viewer:") + QStringLiteral("\t") + sDisplayName;
    if (error == LyrErrorInvalidAccess)
    {
        log(sPrefix + QStringLiteral(" failed! <Cannot open the camera because it is already under control by another "
                                     "application>"),
            LogCategoryWarning);
    }
    else
    {
        log(ViewerText::withError(sPrefix + QStringLiteral(" failed! - Error: "), error), LogCategoryWarning);
    }
    if (CameraInfo* info = findByCamera(camera))
    {
        info->SetOpen(false);
    }
    // Closing removes and deletes the window: a window without its camera is never kept.
    onCloseFromViewer(camera);
    if (CameraInfo* info = findByCamera(camera))
    {
        info->ResetPermittedAccessState();
    }
}

void MainWindow::markTakenElsewhere(const CameraInfo& info)
{
    const std::string sOwnPath = info.TransportLayerPath();
    for (auto& [sPath, data] : m_TreeData)
    {
        if (sPath == sOwnPath)
        {
            continue;
        }
        for (QTreeWidgetItem* item : data.cameraItems)
        {
            if (item->text(0) == info.DisplayName())
            {
                showTaken(item, true);
            }
        }
    }
}

void MainWindow::onCloseFromViewer(LyrApi::CameraPtr camera)
{
    m_CameraTree->setEnabled(false);
    QMutexLocker locker(&m_Lock);
    const CameraInfo* info = findByCamera(camera);
    if (info == nullptr)
    {
        log(QStringLiteral("closing camera that is not in list"), LogCategoryError);
        m_CameraTree->setEnabled(true);
        return;
    }
    const std::string sOwnPath = info->TransportLayerPath();
    for (auto& [sPath, data] : m_TreeData)
    {
        for (QTreeWidgetItem* item : data.cameraItems)
        {
            if (item->text(0) != info->DisplayName())
            {
                continue;
            }
            if (sPath != sOwnPath)
            {
                showAvailable(item);
            }
            else if (item->checkState(0) == Qt::Checked)
            {
                m_CameraTree->setCurrentItem(item);
                item->setCheckState(0, Qt::Unchecked);
                break;
            }
        }
    }
    // A viewer that reports its own closing is inside its close event and deletes itself after.
    closeViewer(camera, qobject_cast<ViewerWindow*>(sender()));
    m_CameraTree->setEnabled(true);
}

void MainWindow::closeViewer(const LyrApi::CameraPtr& camera, ViewerWindow* closingItself)
{
    QMutexLocker locker(&m_Lock);
    CameraInfo* info = findByCamera(camera);
    if (info != nullptr)
    {
        info->SetOpen(false);
    }
    ViewerWindow* viewer = FindWindowByCameraPtr(camera);
    if (viewer != nullptr)
    {
        m_Viewers.erase(std::find(m_Viewers.begin(), m_Viewers.end(), viewer));
        const QString sName = info != nullptr ? info->DisplayName() : viewer->getCameraID();
        if (viewer != closingItself)
        {
            // Deleted now rather than later: its destructor stops acquisition, releases the
            // buffers and closes the camera, which must be done before the camera is offered
            // again.
            viewer->blockSignals(true);
            viewer->setAttribute(Qt::WA_DeleteOnClose, false);
            viewer->close();
            delete viewer;
        }
        log(QStringLiteral("Closing The Viewer:") + QStringLiteral("\t") + sName, LogCategoryInfo);
        if (info != nullptr)
        {
            info->ResetPermittedAccessState();
        }
    }
    if (!m_CameraTree->isEnabled())
    {
        m_CameraTree->setEnabled(true);
    }
}

ViewerWindow* MainWindow::FindWindowByCameraPtr(const LyrApi::CameraPtr& camera) const
{
    const auto it = std::find_if(m_Viewers.begin(), m_Viewers.end(),
                                 [&camera](const ViewerWindow* viewer) { return viewer->isControlledCamera(camera); });
    return it != m_Viewers.end() ? *it : nullptr;
}

void MainWindow::on_ActionOpenByIP_triggered()
{
    if (m_bBuildingViewer || m_OpenByIPDialog->exec() != QDialog::Accepted)
    {
        return;
    }
    LyrApi::CameraPtr camera;
    bool bFound = m_System.GetCameraByID(m_OpenByIPUi->LineEdit_IP->text().toStdString().c_str(), camera)
                      == LyrErrorSuccess
                  && camera != nullptr;
    if (bFound)
    {
        QMutexLocker locker(&m_Lock);
        CameraInfo* info = findByCamera(camera);
        if (info == nullptr)
        {
            std::string sName;
            const LyrErrorType error = getCameraDisplayName(camera, sName);
            if (error != LyrErrorSuccess)
            {
                log(QStringLiteral("Could not build camera display name, Error: ") + errorText(error), LogCategoryError);
                return;
            }
            m_CameraInfos.emplace_back(camera, QString::fromStdString(sName),
                                       QString::fromStdString(getInterfaceDeviceVendor(camera)));
            info = &m_CameraInfos.back();
        }
        m_bExplicitAccess = true;
        m_sAccessText = m_OpenByIPUi->ComboBox_Access->currentText();
        LyrApi::LyrAccessModeType bits = LyrApi::LyrAccessModeNone;
        bFound = camera->GetPermittedAccess(bits) == LyrErrorSuccess;
        if (bFound)
        {
            const QStringList access = PermittedAccess::fromBitsOnly(bits);
            info->PermittedAccess(access);
            QStringList states;
            std::fill_n(std::back_inserter(states), access.size(), sFalse);
            info->PermittedAccessState(states);
            const QString sDisplayName = info->DisplayName();
            openViewer(*info);
            checkOpenedByAddress(camera, sDisplayName);
        }
        else
        {
            m_bExplicitAccess = false;
        }
    }
    if (!bFound)
    {
        QMessageBox::warning(this, tr("Open camera by ..."), tr("The device could not be found"));
    }
}

void MainWindow::checkOpenedByAddress(const LyrApi::CameraPtr& camera, const QString& sDisplayName)
{
    QMutexLocker locker(&m_Lock);
    const CameraInfo* info = findByCamera(camera);
    // Only an open camera gets a checked line; a failed open has unchecked it already.
    if (info == nullptr || !info->IsOpen())
    {
        return;
    }
    try
    {
        const auto data = m_TreeData.find(info->TransportLayerPath());
        if (data != m_TreeData.end())
        {
            CheckOpen(data->second.cameraItems, sDisplayName);
        }
    }
    catch (const std::exception&)
    {
        // The line only mirrors the open state; a camera whose transport layer cannot be read
        // has no line to check, and the viewer window is open either way.
    }
}
