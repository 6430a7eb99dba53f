#pragma once

#include <QList>
#include <QPointer>

class ViewerWindow;

// The viewer windows a test opens on simulated cameras, without the splash wait; closes the ones
// still open when it is cleared or dies.
class OpenViewerWindows
{
public:
    OpenViewerWindows();
    ~OpenViewerWindows();

    OpenViewerWindows(const OpenViewerWindows&) = delete;
    OpenViewerWindows& operator=(const OpenViewerWindows&) = delete;

    // sAccess as the main window passes it ("Open FULL ACCESS", "Open READ ONLY"). Null when no
    // camera has that model or it could not be opened.
    ViewerWindow* open(const char* sModel, const char* sAccess = "Open FULL ACCESS");
    void closeAll();

private:
    const int m_PreviousSplashTime;
    QList<QPointer<ViewerWindow> > m_Windows;
};
