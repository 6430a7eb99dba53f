#include "ViewerManager.h"

#include "CameraInfo.h"
#include "CameraQueries.h"
#include "CameraRegistry.h"
#include "CameraTreeWindow.h"
#include "DeviceTreePresenter.h"
#include "LoggerWindow.h"
#include "PermittedAccess.h"
#include "SplashScreen.h"
#include "ViewerText.h"
#include "ViewerWindow.h"

#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace
{
const QString sOpening = QStringLiteral("Opening The Viewer:\t");
}

ViewerManager::ViewerManager(QWidget& window, CameraRegistry& registry, DeviceTreePresenter& presenter,
                             CameraTreeWindow& tree, LoggerWindow& logger, LyrApi::LyrSystem& system, QMutex& openLock)
    : m_Window(window)
    , m_Registry(registry)
    , m_Presenter(presenter)
    , m_Tree(tree)
    , m_Logger(logger)
    , m_System(system)
    , m_OpenLock(openLock)
    , m_bExplicitAccess(false)
    , m_bAutoAdjustPacketSize(true)
    , m_bBuilding(false)
{
}

ViewerManager::~ViewerManager()
{
    closeAll();
    deleteClosedWindows();
}

void ViewerManager::log(const QString& sText, LyrViewerLogCategory category)
{
    m_Logger.logging(sText, category);
}

void ViewerManager::whenIdle(std::function<void()> call)
{
    if (m_bBuilding)
    {
        m_Deferred.push_back(std::move(call));
        return;
    }
    call();
}

bool ViewerManager::isBuilding() const
{
    return m_bBuilding;
}

void ViewerManager::setBuilding(bool bBuilding)
{
    m_bBuilding = bBuilding;
    emit buildingChanged(bBuilding);
    if (bBuilding)
    {
        return;
    }
    // Posted, not called: the open still holds the open lock and its own state.
    for (std::function<void()>& call : m_Deferred)
    {
        QTimer::singleShot(0, this, std::move(call));
    }
    m_Deferred.clear();
}

void ViewerManager::setAutoAdjustPacketSize(bool bAutoAdjust)
{
    m_bAutoAdjustPacketSize = bAutoAdjust;
}

void ViewerManager::chooseAccess(const QString& sAccess)
{
    m_sAccess = sAccess;
    m_bExplicitAccess = true;
}

void ViewerManager::open(const QString& sExtendedID)
{
    QMutexLocker openLocker(&m_OpenLock);
    const std::string sID = sExtendedID.toStdString();
    CameraInfo* info = m_Registry.find(sID);
    if (info == nullptr)
    {
        return;
    }
    const QString sDisplayName = info->DisplayName();
    const LyrApi::CameraPtr camera = info->Cam();
    if (info->IsOpen() || findViewer(camera) != m_Viewers.end())
    {
        log(sOpening + sDisplayName + QStringLiteral(" failed! <Cannot open the same camera twice>"), LogCategoryWarning);
        return;
    }
    if (!m_bExplicitAccess)
    {
        m_sAccess = info->PermittedAccess().value(0);
    }

    ViewerWindow* viewer = build(*info);
    if (viewer != nullptr)
    {
        // The record is looked up again: the window's constructor ran the event loop.
        info = m_Registry.find(sID);
        if (info != nullptr && viewer->getCamOpenStatus())
        {
            reportOpened(*info, *viewer);
            m_Presenter.showOpenedElsewhere(*info);
        }
        else
        {
            reportOpenFailure(camera, sDisplayName, viewer->getOpenError());
        }
    }
    m_bExplicitAccess = false;
}

ViewerWindow* ViewerManager::build(const CameraInfo& info)
{
    ViewerWindow* viewer = nullptr;
    setBuilding(true);
    try
    {
        const std::unique_ptr<SplashScreen> splash(createSplashScreen(info.Cam(), info.VendorName(), &m_Window));
        viewer = new ViewerWindow(&m_Window, Qt::WindowFlags(), info.DisplayName(), m_sAccess, m_bAutoAdjustPacketSize,
                                  info.Cam(), splash.get());
    }
    catch (const std::exception& e)
    {
        log(QStringLiteral("MainWindow <openViewer> Exception: ") + QString::fromLocal8Bit(e.what()), LogCategoryError);
    }
    catch (...)
    {
        setBuilding(false);
        throw;
    }
    if (viewer != nullptr)
    {
        // This manager alone decides when a window goes; the Qt parent only places it.
        viewer->setAttribute(Qt::WA_DeleteOnClose, false);
        m_Viewers.emplace_back(viewer);
        connect(viewer, &ViewerWindow::closeViewer, this,
                [this, viewer](const LyrApi::CameraPtr& camera) { close(camera, viewer); });
    }
    setBuilding(false);
    return viewer;
}

void ViewerManager::reportOpened(CameraInfo& info, ViewerWindow& viewer)
{
    log(sOpening + info.DisplayName(), LogCategoryInfo);
    info.SetOpen(true);
    if (!m_bExplicitAccess)
    {
        info.SetPermittedAccessState(0, QStringLiteral("true"));
    }
    QString sMessage;
    if (viewer.getAdjustPacketSizeMessage(sMessage))
    {
        log(sMessage + info.DisplayName(),
            sMessage.contains(QStringLiteral("Failed"), Qt::CaseInsensitive) ? LogCategoryInfo : LogCategoryOk);
    }
}

void ViewerManager::reportOpenFailure(const LyrApi::CameraPtr& camera, const QString& sDisplayName, LyrErrorType error)
{
    if (error == LyrErrorInvalidAccess)
    {
        log(sOpening + sDisplayName
                + QStringLiteral(" failed! <Cannot open the camera because it is already under control by another "
                                 "application>"),
            LogCategoryWarning);
    }
    else
    {
        log(ViewerText::withError(sOpening + sDisplayName + QStringLiteral(" failed! - Error: "), error),
            LogCategoryWarning);
    }
    if (CameraInfo* info = m_Registry.find(camera))
    {
        info->SetOpen(false);
    }
    // A window without its camera is never kept.
    close(camera);
    if (CameraInfo* info = m_Registry.find(camera))
    {
        info->ResetPermittedAccessState();
    }
}

void ViewerManager::close(const LyrApi::CameraPtr& camera)
{
    close(camera, nullptr);
}

void ViewerManager::close(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself)
{
    m_Tree.setEnabled(false);
    if (const CameraInfo* info = m_Registry.find(camera))
    {
        m_Presenter.showClosed(*info);
    }
    else
    {
        log(QStringLiteral("closing camera that is not in list"), LogCategoryError);
    }
    discard(camera, closingItself);
    m_Tree.setEnabled(true);
}

void ViewerManager::discard(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself)
{
    CameraInfo* info = m_Registry.find(camera);
    if (info != nullptr)
    {
        info->SetOpen(false);
    }
    const auto it = findViewer(camera);
    if (it == m_Viewers.end())
    {
        return;
    }
    ViewerWindow* viewer = it->data();
    m_Viewers.erase(it);
    const QString sName = info != nullptr ? info->DisplayName() : viewer->getCameraID();
    retire(viewer, viewer == closingItself);
    log(QStringLiteral("Closing The Viewer:\t") + sName, LogCategoryInfo);
    if (info != nullptr)
    {
        info->ResetPermittedAccessState();
    }
}

void ViewerManager::retire(ViewerWindow* viewer, bool bClosingItself)
{
    if (!bClosingItself)
    {
        // Closing stops acquisition, releases the buffers and closes the camera before the
        // camera is offered again; the blocked signals keep the window from reporting it back.
        viewer->blockSignals(true);
        viewer->close();
    }
    viewer->deleteLater();
    m_Retired.erase(std::remove(m_Retired.begin(), m_Retired.end(), nullptr), m_Retired.end());
    m_Retired.emplace_back(viewer);
}

void ViewerManager::refresh()
{
    whenIdle([this] {
        m_Tree.setEnabled(false);
        for (const QPointer<ViewerWindow>& viewer : std::vector<QPointer<ViewerWindow>>(m_Viewers))
        {
            if (viewer != nullptr && viewer->getCamOpenStatus())
            {
                close(viewer->getCameraPtr());
            }
        }
        m_Presenter.rebuild();
        m_Tree.setEnabled(true);
    });
}

bool ViewerManager::openByAddress(const QString& sAddress, const QString& sAccess)
{
    LyrApi::CameraPtr camera;
    if (m_System.GetCameraByID(sAddress.toStdString().c_str(), camera) != LyrErrorSuccess || camera == nullptr)
    {
        return false;
    }
    CameraInfo* info = m_Registry.find(camera);
    if (info == nullptr)
    {
        std::string sName;
        QString sFailure;
        const LyrErrorType error = buildCameraDisplayName(camera, sName, sFailure);
        if (error != LyrErrorSuccess)
        {
            log(sFailure, LogCategoryError);
            log(ViewerText::withError(QStringLiteral("Could not build camera display name, Error: "), error),
                LogCategoryError);
            return true;
        }
        if (m_Registry.add(camera, QString::fromStdString(sName), QString::fromStdString(getInterfaceDeviceVendor(camera)),
                           info, sFailure)
            != LyrErrorSuccess)
        {
            log(sFailure, LogCategoryError);
            return true;
        }
    }
    chooseAccess(sAccess);
    LyrApi::LyrAccessModeType bits = LyrApi::LyrAccessModeNone;
    if (camera->GetPermittedAccess(bits) != LyrErrorSuccess)
    {
        m_bExplicitAccess = false;
        return false;
    }
    const QStringList access = PermittedAccess::fromBitsOnly(bits);
    info->PermittedAccess(access);
    QStringList states;
    std::fill_n(std::back_inserter(states), access.size(), QStringLiteral("false"));
    info->PermittedAccessState(states);
    const std::string sID = info->ExtendedID();
    open(QString::fromStdString(sID));
    // Only an open camera gets a checked line; a failed open has unchecked it already.
    info = m_Registry.find(sID);
    if (info != nullptr && info->IsOpen())
    {
        m_Presenter.checkLine(*info);
    }
    return true;
}

void ViewerManager::closeAll()
{
    for (const QPointer<ViewerWindow>& viewer : std::exchange(m_Viewers, {}))
    {
        if (viewer != nullptr)
        {
            retire(viewer, false);
        }
    }
}

void ViewerManager::deleteClosedWindows()
{
    for (const QPointer<ViewerWindow>& viewer : std::exchange(m_Retired, {}))
    {
        delete viewer.data();
    }
}

std::vector<QPointer<ViewerWindow>>::iterator ViewerManager::findViewer(const LyrApi::CameraPtr& camera)
{
    return std::find_if(m_Viewers.begin(), m_Viewers.end(), [&camera](const QPointer<ViewerWindow>& viewer) {
        return viewer != nullptr && viewer->isControlledCamera(camera);
    });
}
