#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

// Our GigE Vision test camera (gvtestcamera.py, whose head documents every control command), a
// separate process on 127.0.0.1:3956 that a test drives through a control socket. Only inside a
// private network namespace (in-netns): it answers broadcasts.
//
//     TestCamera camera;
//     ASSERT_TRUE(camera.Start({"TestCamBig11.xml"}));
//     camera.Do("event id=0x9001 data=0000002a ack=1");
//     camera.Pause();   // silent, as a camera pulled off the network
class TestCamera
{
public:
    struct Options
    {
        // A file of tests/support/descriptions, or an absolute path.
        std::string description;
        // Served zipped (a .zip description is always served as it is).
        bool zip = false;
        std::string serial = "TC0001";
        std::string mac = "02:00:00:00:00:01";
        // Device memory at start, "ADDRESS=HEXBYTES" in hex ("10000=00000040").
        std::vector<std::string> pokes;
        // Further command-line options of the camera ("--frame-rate", "25", ...).
        std::vector<std::string> arguments;
    };

    TestCamera() = default;
    ~TestCamera();
    TestCamera(const TestCamera&) = delete;
    TestCamera& operator=(const TestCamera&) = delete;

    static std::string DescriptionPath(const std::string& name);

    // Starts the camera and waits until it answers on its control socket (it answers GVCP from
    // then on).
    bool Start(const Options& options);
    // Ends it at once.
    void Stop();
    // Stops and continues the process: a stopped camera answers nothing, not even its control
    // socket; one that continues answers what waited in its sockets.
    void Pause() { m_Process.Pause(); }
    void Resume() { m_Process.Continue(); }

    // The device's identifier as the camera library lists it ("LyrTest-TestCam-TC0001").
    const std::string& Id() const { return m_Id; }

    // One control command; its answer ("ok ..." or "error ..."), or "error ..." when the camera
    // did not answer within 5 s.
    std::string Command(const std::string& line);
    // True when the command answered "ok".
    bool Do(const std::string& line);
    // The value of "key=value" in an answer; empty when it has none.
    static std::string Value(const std::string& answer, const std::string& key);

private:
    bool Connect();

    ChildProcess m_Process;
    std::string m_SocketPath;
    std::string m_Id;
    int m_Socket = -1;
};
