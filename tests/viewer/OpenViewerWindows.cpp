#include "OpenViewerWindows.h"

#include "SimulatedCameras.h"
#include "ViewerWindow.h"

OpenViewerWindows::OpenViewerWindows()
    : m_PreviousSplashTime(ViewerWindow::minimumSplashTime())
{
    ViewerWindow::setMinimumSplashTime(0);
}

OpenViewerWindows::~OpenViewerWindows()
{
    closeAll();
    ViewerWindow::setMinimumSplashTime(m_PreviousSplashTime);
}

ViewerWindow* OpenViewerWindows::open(const char* sModel, const char* sAccess)
{
    LyrApi::CameraPtr camera = SimulatedCameras::byModel(sModel);
    if (!camera)
    {
        return nullptr;
    }
    auto* window = new ViewerWindow(nullptr, Qt::WindowFlags(), sModel, sAccess, false, camera, nullptr);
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
