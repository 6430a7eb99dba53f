/*
 * Forwards plug-in tab requests to its ViewerWindow: a frame-rate reset calls the window's reset
 * slot, and acquisition handlers are connected to the window's acquisitionRunning signal.
 */
#include "ViewerTabContext.h"

#include "ViewerWindow.h"

#include <utility>

ViewerTabContext::ViewerTabContext(ViewerWindow& window)
    : m_Window(window)
{
}

void ViewerTabContext::resetFrameRate()
{
    m_Window.onResetFPS();
}

void ViewerTabContext::onAcquisitionChanged(QObject& receiver, std::function<void(bool)> handler)
{
    QObject::connect(&m_Window, &ViewerWindow::acquisitionRunning, &receiver, std::move(handler));
}
