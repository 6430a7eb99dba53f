/*
 * Opens each camera in its own viewer window and tears the windows down again, keeping the
 * registry's open flags and access states, the tree lines and the log in step. open registers the
 * window and its splash at once and connects the window's opened, openFailed and closeViewer
 * signals to reportOpened, reportOpenFailure and close. Every close path ends in discard, which
 * drops the window's entry, and retire, which deletes the window later and remembers it in
 * m_Retired. A camera keeps one worker across its windows.
 */
#include "ViewerManager.h"

#include "CameraInfo.h"
#include "CameraQueries.h"
#include "CameraRegistry.h"
#include "CameraTreeWindow.h"
#include "DeviceTreePresenter.h"
#include "DeviceWorker.h"
#include "EventBatch.h"
#include "LoggerWindow.h"
#include "PermittedAccess.h"
#include "SplashScreen.h"
#include "ViewerText.h"
#include "ViewerWindow.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
const QString sOpening = QStringLiteral("Opening The Viewer:\t");
}

ViewerManager::ViewerManager(QWidget& window, CameraRegistry& registry, DeviceTreePresenter& presenter,
                             CameraTreeWindow& tree, LoggerWindow& logger, LyrApi::LyrSystem& system)
    : m_Window(window)
    , m_Registry(registry)
    , m_Presenter(presenter)
    , m_Tree(tree)
    , m_Logger(logger)
    , m_System(system)
    , m_bAutoAdjustPacketSize(true)
    , m_pEvents(std::make_shared<EventBatch>())
{
}

// closeAll only queues the windows for deletion; deleteClosedWindows then deletes them here
// instead of waiting for the event loop.
ViewerManager::~ViewerManager()
{
    closeAll();
    deleteClosedWindows();
}

void ViewerManager::log(const QString& sText, LyrViewerLogCategory category)
{
    m_Logger.logging(sText, category);
}

void ViewerManager::setAutoAdjustPacketSize(bool bAutoAdjust)
{
    m_bAutoAdjustPacketSize = bAutoAdjust;
}

void ViewerManager::chooseAccess(CameraAccess access)
{
    m_ChosenAccess = access;
}

std::shared_ptr<DeviceWorker> ViewerManager::workerFor(const LyrApi::CameraPtr& camera)
{
    // Cameras that left the list and have no window any more need their thread no longer.
    m_Workers.erase(std::remove_if(m_Workers.begin(), m_Workers.end(),
                                   [this](const auto& entry) {
                                       return m_Registry.find(entry.first) == nullptr
                                              && findViewer(entry.first) == m_Viewers.end();
                                   }),
                    m_Workers.end());
    const auto it = std::find_if(m_Workers.begin(), m_Workers.end(),
                                 [&camera](const auto& entry) { return entry.first == camera; });
    if (it != m_Workers.end())
    {
        return it->second;
    }
    // A camera seen for the first time, or seen again after its worker was pruned, gets a new
    // worker.
    auto worker = std::make_shared<DeviceWorker>();
    m_Workers.emplace_back(camera, worker);
    return worker;
}

void ViewerManager::open(const QString& sExtendedID)
{
    // The chosen mode serves this one call only, and it is cleared even when the open returns
    // early below.
    const std::optional<CameraAccess> chosen = std::exchange(m_ChosenAccess, std::nullopt);
    CameraInfo* info = m_Registry.find(sExtendedID.toStdString());
    if (info == nullptr)
    {
        return;
    }
    const LyrApi::CameraPtr camera = info->Cam();
    if (info->IsOpen() || findViewer(camera) != m_Viewers.end())
    {
        log(sOpening + info->DisplayName() + QStringLiteral(" failed! <Cannot open the same camera twice>"),
            LogCategoryWarning);
        return;
    }
    // With no chosen mode and no permitted mode, the failure is reported as an access error, so
    // the log can tell an unreachable camera from one that is held elsewhere.
    if (!chosen && info->PermittedAccess().isEmpty())
    {
        reportOpenFailure(camera, info->DisplayName(), LyrErrorInvalidAccess);
        return;
    }
    // value_or evaluates its argument even when a mode was chosen; QVector::value(0) returns a
    // default value on an empty list rather than reading past its end.
    const CameraAccess access = chosen.value_or(info->PermittedAccess().value(0));
    // Marked open before the window exists, so a second open of this camera while this one runs is
    // refused above.
    info->SetOpen(true);

    // The splash is held in the viewer's entry and is freed when the open reports success or when
    // the entry is erased on close.
    const std::shared_ptr<SplashScreen> splash(createSplashScreen(camera, info->VendorName(), &m_Window));
    auto* viewer = new ViewerWindow(&m_Window, info->DisplayName(), access, m_bAutoAdjustPacketSize, camera,
                                    splash.get(), workerFor(camera), m_pEvents);
    // This manager alone decides when a window goes; the Qt parent only places it.
    viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    m_Viewers.push_back({viewer, splash});
    // Only an open in the camera's default mode later marks state 0 as open.
    const bool bExplicitAccess = chosen.has_value();
    connect(viewer, &ViewerWindow::opened, this, [this, viewer, bExplicitAccess] { reportOpened(viewer, bExplicitAccess); });
    // The name is captured now because the record may be gone by the time the failure arrives.
    connect(viewer, &ViewerWindow::openFailed, this, [this, camera, sName = info->DisplayName()](LyrErrorType error) {
        reportOpenFailure(camera, sName, error);
    });
    // Passing the sending window lets close skip closing a window that is already closing itself.
    connect(viewer, &ViewerWindow::closeViewer, this,
            [this, viewer](const LyrApi::CameraPtr& closed) { close(closed, viewer); });
}

void ViewerManager::reportOpened(ViewerWindow* viewer, bool bExplicitAccess)
{
    const auto it = findViewer(viewer);
    if (it == m_Viewers.end())
    {
        return;
    }
    // Dropping the splash here ends it once the window shows; the entry itself stays.
    it->splash.reset();
    CameraInfo* info = m_Registry.find(viewer->getCameraPtr());
    if (info == nullptr)
    {
        return;
    }
    log(sOpening + info->DisplayName(), LogCategoryInfo);
    if (!bExplicitAccess)
    {
        // State 0 belongs to the first permitted mode, which is the mode an open without a chosen
        // mode used.
        info->SetPermittedAccessState(0, QStringLiteral("true"));
    }
    m_Presenter.showOpenedElsewhere(*info);
    QString sMessage;
    if (viewer->getAdjustPacketSizeMessage(sMessage))
    {
        // A packet-size message that mentions a failure is logged as information; any other is
        // logged as a success.
        log(sMessage + info->DisplayName(),
            sMessage.contains(QStringLiteral("Failed"), Qt::CaseInsensitive) ? LogCategoryInfo : LogCategoryOk);
    }
}

void ViewerManager::reportOpenFailure(const LyrApi::CameraPtr& camera, const QString& sDisplayName, LyrErrorType error)
{
    // Starts at full, so a failed read of the bits does not count as no access and leads to the
    // "another application" text instead.
    LyrApi::LyrAccessModeType permitted = LyrApi::LyrAccessModeFull;
    if (error == LyrErrorInvalidAccess && camera->GetPermittedAccess(permitted) == LyrErrorSuccess
        && permitted == LyrApi::LyrAccessModeNone)
    {
        log(sOpening + sDisplayName + QStringLiteral(" failed! <") + PermittedAccess::unreachableText()
                + QStringLiteral(">"),
            LogCategoryWarning);
    }
    else if (error == LyrErrorInvalidAccess)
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
    // A window without its camera is never kept.
    close(camera);
}

void ViewerManager::lose(const LyrApi::CameraPtr& camera)
{
    const CameraInfo* info = m_Registry.find(camera);
    const QString sName = info != nullptr ? info->DisplayName() : QString();
    // The last answer is read as milliseconds since the epoch and shown in local time; a failed
    // read gives a text that names no time.
    uint64_t nLastAnswer = 0;
    const QString sWhen = camera->GetLastAnswerTime(nLastAnswer) == LyrErrorSuccess
                              ? QStringLiteral(" (last answer at ")
                                    + QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(nLastAnswer))
                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                    + QStringLiteral(")")
                              : QStringLiteral(" (the time of its last answer is not known)");
    log(QStringLiteral("Camera lost:\t") + sName + sWhen, LogCategoryError);
    close(camera);
}

void ViewerManager::close(const LyrApi::CameraPtr& camera)
{
    close(camera, nullptr);
}

void ViewerManager::close(const LyrApi::CameraPtr& camera, const ViewerWindow* closingItself)
{
    // The tree is disabled while the close runs, so none of its lines can be clicked meanwhile.
    m_Tree.setEnabled(false);
    if (const CameraInfo* info = m_Registry.find(camera))
    {
        m_Presenter.showClosed(*info);
    }
    else
    {
        // A camera missing from the registry is still discarded, so its window goes anyway.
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
        // Cleared even when there is no window, so a failed open leaves the record free to be
        // opened again.
        info->SetOpen(false);
    }
    const auto it = findViewer(camera);
    if (it == m_Viewers.end())
    {
        return;
    }
    ViewerWindow* viewer = it->window.data();
    // The entry is erased before the window is retired; the raw pointer is kept for retire and for
    // the log line.
    m_Viewers.erase(it);
    // Without a record, the log falls back to the window's camera ID.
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
    // A window that asked to close itself is already closing, so it is only deleted.
    if (!bClosingItself)
    {
        // Closing stops acquisition, releases the buffers and hands the camera's close to its
        // worker before the camera is offered again; the blocked signals keep the window from
        // reporting it back.
        viewer->blockSignals(true);
        viewer->close();
    }
    viewer->deleteLater();
    // Entries whose window deleteLater has already removed are null by now; they are dropped
    // before the new entry is added.
    m_Retired.erase(std::remove(m_Retired.begin(), m_Retired.end(), nullptr), m_Retired.end());
    m_Retired.emplace_back(viewer);
}

void ViewerManager::refresh()
{
    m_Tree.setEnabled(false);
    // Iterates over a copy, because close erases entries from m_Viewers.
    for (const Viewer& viewer : std::vector<Viewer>(m_Viewers))
    {
        if (viewer.window != nullptr)
        {
            close(viewer.window->getCameraPtr());
        }
    }
    m_Presenter.rebuild();
    m_Tree.setEnabled(true);
}

bool ViewerManager::openByAddress(const QString& sAddress, CameraAccess access)
{
    LyrApi::CameraPtr camera;
    if (m_System.GetCameraByID(sAddress.toStdString().c_str(), camera) != LyrErrorSuccess || camera == nullptr)
    {
        // Returns false only here and when the access bits cannot be read; a failed registration
        // is logged and still returns true.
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
    LyrApi::LyrAccessModeType bits = LyrApi::LyrAccessModeNone;
    if (camera->GetPermittedAccess(bits) != LyrErrorSuccess)
    {
        return false;
    }
    const QVector<CameraAccess> permitted = PermittedAccess::fromBitsOnly(bits);
    info->PermittedAccess(permitted);
    QStringList states;
    // One "false" state per mode, in the same order as the modes.
    std::fill_n(std::back_inserter(states), permitted.size(), QStringLiteral("false"));
    info->PermittedAccessState(states);
    const std::string sID = info->ExtendedID();
    // Because the mode is explicit, reportOpened leaves these states as they are.
    chooseAccess(access);
    open(QString::fromStdString(sID));
    // The line of a camera whose open runs is checked; a failed open unchecks it again.
    info = m_Registry.find(sID);
    if (info != nullptr && findViewer(info->Cam()) != m_Viewers.end())
    {
        m_Presenter.checkLine(*info);
    }
    return true;
}

void ViewerManager::closeAll()
{
    // m_Viewers is emptied first, so the registry, the tree and the log are left untouched.
    for (const Viewer& viewer : std::exchange(m_Viewers, {}))
    {
        if (viewer.window != nullptr)
        {
            retire(viewer.window, false);
        }
    }
}

void ViewerManager::deleteClosedWindows()
{
    for (const QPointer<ViewerWindow>& viewer : std::exchange(m_Retired, {}))
    {
        // A window already deleted through deleteLater leaves a null pointer, and deleting null
        // does nothing.
        delete viewer.data();
    }
}

std::vector<ViewerManager::Viewer>::iterator ViewerManager::findViewer(const LyrApi::CameraPtr& camera)
{
    // Null entries are skipped; the window itself decides whether it controls the camera.
    return std::find_if(m_Viewers.begin(), m_Viewers.end(), [&camera](const Viewer& viewer) {
        return viewer.window != nullptr && viewer.window->isControlledCamera(camera);
    });
}

std::vector<ViewerManager::Viewer>::iterator ViewerManager::findViewer(const ViewerWindow* window)
{
    return std::find_if(m_Viewers.begin(), m_Viewers.end(),
                        [window](const Viewer& viewer) { return viewer.window == window; });
}
