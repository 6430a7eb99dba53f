#pragma once

#include "CameraAccess.h"

#include <LyrApi/LyrApi.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class DeviceWorker;
class PacketSizeAdjustment;

// One camera opened for one viewer window, from the open to the close. The opening runs as a
// sequence of states, each started by the result of the one before:
//
//   Idle -> Opening (worker: Open, then the feature lists, which downloads the description)
//        -> Building (GUI: the window builds itself on opened() and calls buildFinished())
//        -> AdjustingPacketSize (GigE with full access and automatic adjustment)
//        -> Splash (the rest of the minimum splash time, on a timer) -> Open (ready())
//
// and ends in Failed (failed(), camera closed) or Closed. Nothing here waits: device calls go to
// the camera's worker, answers come back queued. Closing or destroying the session closes the
// camera on the worker, behind whatever it still does, and returns at once. GUI thread only.
class CameraSession : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Idle,
        Opening,
        Building,
        AdjustingPacketSize,
        Splash,
        Open,
        Failed,
        Closed,
    };

    // worker is the camera's; sessions of one camera that follow each other share it, so that a
    // new open waits behind the old close. Without one the session makes its own.
    CameraSession(LyrApi::CameraPtr camera, CameraAccess access, bool bAutoAdjustPacketSize,
                  std::shared_ptr<DeviceWorker> worker = nullptr, QObject* parent = nullptr);
    ~CameraSession() override;

    CameraSession(const CameraSession&) = delete;
    CameraSession& operator=(const CameraSession&) = delete;

    // Idle -> Opening; ignored in any other state.
    void start();
    // Building -> the next state; ignored in any other state.
    void buildFinished();
    // Ends an open that cannot go on (the window could not be built): Failed, camera closed.
    void fail(LyrErrorType error);
    // Closes the camera on the worker; the session is Closed afterwards. A second call does nothing.
    void close();

    State state() const;
    // From Building to Open: the window may use the camera.
    bool isCameraOpen() const;
    LyrErrorType error() const;
    CameraAccess access() const;
    const LyrApi::CameraPtr& camera() const;
    DeviceWorker& worker() const;
    // True when the packet size adjustment ran; nResult is 0, an SDK code or 7000 (timeout).
    bool packetSizeAdjustment(int& nResult) const;

    // Shortest time from start() to ready(), in milliseconds: how long the splash stays up (2500
    // unless lowered, e.g. by tests).
    static void setMinimumSplashTime(int nMilliseconds);
    static int minimumSplashTime();

signals:
    // The camera is open and its feature lists are read: build the window, then buildFinished().
    void opened();
    // The sequence is done: show the window.
    void ready();
    // The camera could not be opened or the open could not be completed; it is closed again.
    void failed(LyrErrorType error);

private:
    void enter(State state);
    void onOpenResult(LyrErrorType error);
    void onPacketSizeAdjusted(bool bAttempted, int nResult);
    void waitForSplash();

    LyrApi::CameraPtr m_pCamera;
    CameraAccess m_Access;
    bool m_bAutoAdjustPacketSize;
    std::shared_ptr<DeviceWorker> m_pWorker;
    State m_State = State::Idle;
    LyrErrorType m_Error = LyrErrorSuccess;
    bool m_bPacketSizeAdjusted = false;
    int m_nPacketSizeResult = LyrErrorSuccess;
    PacketSizeAdjustment* m_PacketSize = nullptr;
    QElapsedTimer m_SinceStart;
    QTimer m_SplashTimer;
};
