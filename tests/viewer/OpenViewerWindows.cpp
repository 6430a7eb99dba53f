#include "OpenViewerWindows.h"

#include "CameraSession.h"
#include "SimulatedCameras.h"
#include "ViewerWindow.h"

#include "DeviceWorker.h"

#include <QtTest>

#include <map>
#include <memory>

namespace
{
// One worker per camera for the whole test, as the program keeps it: a window opened right after
// another one closed opens behind that close.
std::shared_ptr<DeviceWorker> workerFor(const LyrApi::CameraPtr& camera)
{
    static std::map<LyrApi::CameraPtr, std::shared_ptr<DeviceWorker>> workers;
    std::shared_ptr<DeviceWorker>& worker = workers[camera];
    if (!worker)
    {
        worker = std::make_shared<DeviceWorker>();
    }
    return worker;
}
} // namespace

ViewerWindow* openViewerWindow(const LyrApi::CameraPtr& camera, const QString& sName, CameraAccess access,
                               bool bAutoAdjustPacketSize)
{
    auto* window = new ViewerWindow(nullptr, sName, access, bAutoAdjustPacketSize, camera, nullptr, workerFor(camera));
    // A window whose open does not end in time comes back still opening; the caller sees it closed.
    static_cast<void>(QTest::qWaitFor([window] { return !window->isOpening(); }, 20000));
    return window;
}

OpenViewerWindows::OpenViewerWindows()
    : m_PreviousSplashTime(CameraSession::minimumSplashTime())
{
    CameraSession::setMinimumSplashTime(0);
}

OpenViewerWindows::~OpenViewerWindows()
{
    closeAll();
    CameraSession::setMinimumSplashTime(m_PreviousSplashTime);
}

ViewerWindow* OpenViewerWindows::open(const char* sModel, CameraAccess access)
{
    LyrApi::CameraPtr camera = SimulatedCameras::byModel(sModel);
    if (!camera)
    {
        return nullptr;
    }
    ViewerWindow* window = openViewerWindow(camera, sModel, access);
    m_Windows.append(window);
    return window->getCamOpenStatus() ? window : nullptr;
}

void OpenViewerWindows::closeAll()
{
    for (const QPointer<ViewerWindow>& window : qAsConst(m_Windows))
    {
        delete window;
    }
    m_Windows.clear();
}
