#include "MinimumSplashTime.h"

#include "ViewerWindow.h"

MinimumSplashTime::MinimumSplashTime(int nMilliseconds)
    : m_Previous(ViewerWindow::minimumSplashTime())
{
    ViewerWindow::setMinimumSplashTime(nMilliseconds);
}

MinimumSplashTime::~MinimumSplashTime()
{
    ViewerWindow::setMinimumSplashTime(m_Previous);
}
