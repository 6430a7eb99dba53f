#pragma once

#include "ChildProcess.h"

// The camera library's fake GigE Vision camera, a separate process listening on 127.0.0.1:
// the real-network peer of the driver tests.
class FakeCamera
{
public:
    static constexpr const char* kId = "Aravis-Fake-GV01";
    static constexpr const char* kProgram = "arv-fake-gv-camera-0.8";

    // Starts the camera and waits until it listens. lossPerThousand > 0 drops that share of the
    // stream packets.
    bool Start(int lossPerThousand = 0);
    // Ends it at once, as a camera pulled off the network.
    void Kill() { m_Process.Kill(); }

private:
    ChildProcess m_Process;
};
