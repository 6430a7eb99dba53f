#include "SdkSession.h"

#include "CliError.h"

SdkSession::SdkSession()
    : m_System(LyrApi::LyrSystem::GetInstance())
{
    // Empty chooses every driver built in; LYR_DRIVERS, when set, wins inside the SDK.
    checkSdk(m_System.SelectDrivers(""), QStringLiteral("Cannot choose the camera drivers"));
    checkSdk(m_System.Startup(), QStringLiteral("The camera SDK did not start"));
}

SdkSession::~SdkSession()
{
    static_cast<void>(m_System.Shutdown());
}
