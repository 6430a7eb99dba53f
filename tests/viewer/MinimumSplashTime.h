#pragma once

// Sets the viewer's process-wide minimum splash time for as long as it lives and then restores the
// value it found, so a test that fails half-way leaves no other test with a different start-up.
class MinimumSplashTime
{
public:
    explicit MinimumSplashTime(int nMilliseconds);
    ~MinimumSplashTime();

    MinimumSplashTime(const MinimumSplashTime&) = delete;
    MinimumSplashTime& operator=(const MinimumSplashTime&) = delete;

private:
    const int m_Previous;
};
