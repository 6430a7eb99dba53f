/*
 * Reads the current minimum splash time in the initialiser list before setting the new one, so the
 * destructor writes back the value found.
 */
#include "MinimumSplashTime.h"

#include "CameraSession.h"

MinimumSplashTime::MinimumSplashTime(int nMilliseconds)
    : m_Previous(CameraSession::minimumSplashTime())
{
    CameraSession::setMinimumSplashTime(nMilliseconds);
}

MinimumSplashTime::~MinimumSplashTime()
{
    CameraSession::setMinimumSplashTime(m_Previous);
}
