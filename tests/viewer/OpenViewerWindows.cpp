#include "OpenViewerWindows.h"

#include "CameraSession.h"
#include "SimulatedCameras.h"
#include "ViewerWindow.h"

#include <QtTest>

ViewerWindow* openViewerWindow(const LyrApi::CameraPtr& camera, const QString& sName, CameraAccess access,
                               bool bAutoAdjustPacketSize)
{
    auto* window = new ViewerWindow(nullptr, sName, access, bAutoAdjustPacketSize, camera, nullptr);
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
