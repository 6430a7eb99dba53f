#pragma once

#include <sys/types.h>

#include <string>

// The camera library's fake GigE Vision camera, a separate process listening on 127.0.0.1:
// the real-network peer of the driver tests.
class FakeCamera
{
public:
    static constexpr const char* kId = "Aravis-Fake-GV01";
    static constexpr const char* kProgram = "arv-fake-gv-camera-0.8";

    FakeCamera() = default;
    ~FakeCamera();
    FakeCamera(const FakeCamera&) = delete;
    FakeCamera& operator=(const FakeCamera&) = delete;

    // Starts the camera and waits until it listens. lossPerThousand > 0 drops that share of the
    // stream packets.
    bool Start(int lossPerThousand = 0);
    // Ends it at once, as a camera pulled off the network.
    void Kill();
    bool IsRunning() const { return m_Pid > 0; }

private:
    pid_t m_Pid = -1;
};
