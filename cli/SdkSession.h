#pragma once

#include <LyrApi/LyrApi.h>

// The running SDK for one command: started with both drivers (LYR_DRIVERS chooses otherwise, and
// LYR_SIM_SCENE replaces the simulated scene, as in the viewer), shut down on every way out, which
// also closes every camera a command left open.
class SdkSession
{
public:
    // Throws CliError when the SDK does not start.
    SdkSession();
    ~SdkSession();
    SdkSession(const SdkSession&) = delete;
    SdkSession& operator=(const SdkSession&) = delete;

    LyrApi::LyrSystem& system() { return m_System; }

private:
    LyrApi::LyrSystem& m_System;
};
