#pragma once

#include "CameraAccess.h"

#include <LyrApi/LyrApi.h>

#include <QList>
#include <QPointer>
#include <QString>

class ViewerWindow;

// Builds a viewer window on the camera, on the camera's one worker of the test, and waits (running
// the event loop) until its open has succeeded or failed; the window comes back either way.
ViewerWindow* openViewerWindow(const LyrApi::CameraPtr& camera, const QString& sName,
                               CameraAccess access = CameraAccess::Full, bool bAutoAdjustPacketSize = false);

// The viewer windows a test opens on simulated cameras, without the splash wait; closes the ones
// still open when it is cleared or dies.
class OpenViewerWindows
{
public:
    OpenViewerWindows();
    ~OpenViewerWindows();

    OpenViewerWindows(const OpenViewerWindows&) = delete;
    OpenViewerWindows& operator=(const OpenViewerWindows&) = delete;

    // Null when no camera has that model or it could not be opened.
    ViewerWindow* open(const char* sModel, CameraAccess access = CameraAccess::Full);
    void closeAll();

private:
    const int m_PreviousSplashTime;
    QList<QPointer<ViewerWindow> > m_Windows;
};
