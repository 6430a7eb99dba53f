/*
 * Starts and stops the camera's image stream along two paths. The Freerun action goes through
 * toggleFreerun into start or stop, which prepare or release the capture buffers and run the
 * camera's AcquisitionStart or AcquisitionStop command. The feature tree's requests go through
 * handleRequest into startForTree or stopForTree, which only prepare or release buffers and run no
 * camera command, except when closing. Each path keeps m_bIsRunning, the Freerun icon and check
 * mark, the option actions and the status label in step. setRunning announces every change, and
 * each successful start sets the one-shot m_bIsNewStream.
 */
#include "AcquisitionControl.h"

#include "CaptureBuffers.h"
#include "DisplayOptionsDialog.h"
#include "FrameObserver.h"
#include "OperatingStatusLabel.h"
#include "ViewerText.h"

#include <QAction>
#include <QTimer>

#include <string>

namespace
{
// Milliseconds until the colorSync timer fires after a Freerun toggle.
constexpr int kColorSyncDelay = 200;
}

AcquisitionControl::AcquisitionControl(LyrApi::CameraPtr camera, FrameObserver& observer,
                                       const DisplayOptionsDialog& displayOptions, bool bIsReadOnly,
                                       const Controls& controls, QObject* parent)
    : QObject(parent)
    , m_pCam(std::move(camera))
    , m_FrameObs(observer)
    , m_pCaptureBuffers(std::make_unique<CaptureBuffers>(m_pCam, m_FrameObs,
                                                         [this](const QString& sLine) { emit logging(sLine); }))
    , m_DisplayOptions(displayOptions)
    , m_bIsReadOnly(bIsReadOnly)
    , m_Controls(controls)
    , m_sFreerunToolTip(controls.freerun->toolTip())
{
    // The original tooltip is already stored in m_sFreerunToolTip, so offerFreerun can restore it
    // when streaming is possible.
    offerFreerun();
}

AcquisitionControl::~AcquisitionControl() = default;

bool AcquisitionControl::canStream() const
{
    return !m_bIsReadOnly && CaptureBuffers::isStreamingAvailable(m_pCam);
}

void AcquisitionControl::offerFreerun()
{
    const bool bHasStream = CaptureBuffers::isStreamingAvailable(m_pCam);
    m_Controls.freerun->setEnabled(bHasStream && !m_bIsReadOnly);
    // A missing stream wins over read-only access when choosing the tooltip.
    if (!bHasStream)
    {
        m_Controls.freerun->setToolTip(tr("This camera has no image stream"));
    }
    else if (m_bIsReadOnly)
    {
        m_Controls.freerun->setToolTip(
            tr("Opened READ ONLY: only a window or application with full access gets images from this camera"));
    }
    else
    {
        m_Controls.freerun->setToolTip(m_sFreerunToolTip);
    }
}

bool AcquisitionControl::isRunning() const
{
    return m_bIsRunning;
}

bool AcquisitionControl::takeNewStream()
{
    // Read and clear: only the first caller after a start sees true.
    const bool bIsNewStream = m_bIsNewStream;
    m_bIsNewStream = false;
    return bIsNewStream;
}

void AcquisitionControl::toggleFreerun()
{
    // Runs before start or stop, so the observer's display interval follows the current
    // AcquisitionMode.
    checkDisplayInterval();
    // Started only when idle, so toggles within the delay do not push the timer back.
    if (!m_Controls.colorSync->isActive())
    {
        m_Controls.colorSync->start(kColorSyncDelay);
    }

    if (m_Controls.freerun->isChecked())
    {
        start();
    }
    else
    {
        stop();
    }
}

void AcquisitionControl::start()
{
    // The stop icon is set before the buffers are prepared; failStart puts back the play icon.
    setFreerunIcon(true);
    LyrErrorType error = prepareCapture();
    if (error != LyrErrorSuccess)
    {
        failStart(error);
        return;
    }

    LyrApi::FeaturePtr acquisitionStart;
    // The prepared buffers stay, but m_bIsRunning, the status label and the option actions are
    // left as they were.
    if (m_pCam->GetFeatureByName("AcquisitionStart", acquisitionStart) != LyrErrorSuccess || m_bIsReadOnly)
    {
        // The capture engine waits for whatever frames the camera sends on its own.
        return;
    }

    // The options are disabled before the command runs, so the failure branch below must enable
    // them again.
    m_FrameObs.resetFrameCounter(true);
    m_Controls.status->showRunning();
    enableOptions(false);

    error = acquisitionStart->RunCommand();
    if (error != LyrErrorSuccess)
    {
        setRunning(false);
        m_Controls.status->showFailure(tr(" Failed to execute AcquisitionStart! Error: "), error);
        emit logging(ViewerText::withError(" RunCommand [AcquisitionStart] Failed! Error: ", error));
        enableOptions(true);
        return;
    }

    // Set only after the command succeeded, so takeNewStream reports only a stream that really
    // started.
    m_bIsNewStream = true;
    setRunning(true);
}

void AcquisitionControl::failStart(LyrErrorType error)
{
    setRunning(false);
    m_Controls.status->showFailure(tr(" Failed to start! Error: "), error);
    setFreerunIcon(false);
    // Unchecked so the action no longer claims a running stream.
    m_Controls.freerun->setChecked(false);
}

void AcquisitionControl::stop()
{
    LyrApi::FeaturePtr acquisitionStop;
    const bool bHasStopCommand = m_pCam->GetFeatureByName("AcquisitionStop", acquisitionStop) == LyrErrorSuccess;

    // Without the command (or the right to run it) the stream is stopped on this side only.
    LyrErrorType error = LyrErrorSuccess;
    if (bHasStopCommand && !m_bIsReadOnly)
    {
        error = acquisitionStop->RunCommand();
    }
    setFreerunIcon(false);

    // When the stop command fails, the running state stays true and the buffers are kept; the
    // options are enabled regardless.
    if (error != LyrErrorSuccess)
    {
        emit logging(ViewerText::withError(" RunCommand [AcquisitionStop] Failed! Error: ", error));
    }
    else
    {
        setRunning(false);
        m_Controls.status->showReady();
        static_cast<void>(releaseBuffers());
    }
    enableOptions(true);
}

void AcquisitionControl::handleRequest(AcquisitionRequest request)
{
    switch (request)
    {
    case AcquisitionRequest::Resume:
        // Acts only when StopForChange left m_bIsRunning true.
        if (m_bIsRunning)
        {
            m_Controls.freerun->setChecked(true);
            toggleFreerun();
        }
        break;
    case AcquisitionRequest::StartFreerun:
        startForTree();
        break;
    case AcquisitionRequest::StopFreerun:
        stopForTree();
        break;
    case AcquisitionRequest::StopForChange:
        if (m_bIsRunning)
        {
            m_Controls.freerun->setChecked(false);
            toggleFreerun();
            // Marked running again, so that the Resume after the change starts it; a stopped
            // stream stays stopped.
            setRunning(true);
        }
        break;
    }
}

void AcquisitionControl::startForTree()
{
    // The counter is reset even when the stream already runs.
    m_FrameObs.resetFrameCounter(true);
    if (m_bIsRunning)
    {
        return;
    }

    setFreerunIcon(true);
    checkDisplayInterval();
    // Old buffers are released first, so the new set follows the current display options.
    static_cast<void>(releaseBuffers());
    const LyrErrorType error = prepareCapture();
    if (error != LyrErrorSuccess)
    {
        failStart(error);
        return;
    }

    m_Controls.freerun->setChecked(true);
    m_bIsNewStream = true;
    setRunning(true);
    enableOptions(false);
    m_Controls.status->showRunning();
}

void AcquisitionControl::stopForTree()
{
    if (m_bIsRunning)
    {
        setFreerunIcon(false);
        static_cast<void>(releaseBuffers());
        m_Controls.freerun->setChecked(false);
        // Only while closing does the path go through toggleFreerun: with the action unchecked it
        // calls stop, which runs AcquisitionStop.
        if (m_bIsClosing)
        {
            toggleFreerun();
        }
        setRunning(false);
        enableOptions(true);
        // The Freerun action is re-offered here if it was disabled.
        if (!m_Controls.freerun->isEnabled())
        {
            offerFreerun();
        }
    }
    // Shown as ready even when nothing was running.
    m_Controls.status->showReady();
}

void AcquisitionControl::stopForClosing()
{
    if (m_bIsRunning)
    {
        // Never reset, so every later stopForTree also runs the camera's stop command.
        m_bIsClosing = true;
        stopForTree();
    }
}

LyrErrorType AcquisitionControl::prepareCapture()
{
    // The buffer count and the alloc-and-announce choice are read from the dialog at each call.
    return m_pCaptureBuffers->prepare(
        {m_DisplayOptions.frameBufferCount(), m_DisplayOptions.useAllocAndAnnounce(), m_bIsReadOnly});
}

LyrErrorType AcquisitionControl::releaseBuffers()
{
    return m_pCaptureBuffers->release();
}

void AcquisitionControl::checkDisplayInterval()
{
    LyrApi::FeaturePtr acquisitionMode;
    std::string sMode;
    if (m_pCam->GetFeatureByName("AcquisitionMode", acquisitionMode) != LyrErrorSuccess
        || acquisitionMode->GetValue(sMode) != LyrErrorSuccess)
    {
        // If the feature is missing or unreadable, the observer keeps its previous interval.
        return;
    }

    const bool bShowEveryFrame = sMode == "SingleFrame" || sMode == "MultiFrame" || m_DisplayOptions.displayEveryFrame();
    // Interval 0 when every frame is to be shown (SingleFrame, MultiFrame or the display option),
    // otherwise 1.
    m_FrameObs.setDisplayInterval(bShowEveryFrame ? 0 : 1);
}

void AcquisitionControl::setRunning(bool bIsRunning)
{
    // Emits even when the value has not changed.
    m_bIsRunning = bIsRunning;
    emit acquisitionRunning(bIsRunning);
}

void AcquisitionControl::enableOptions(bool bIsEnabled)
{
    for (QAction* action : qAsConst(m_Controls.options))
    {
        action->setEnabled(bIsEnabled);
    }
}

void AcquisitionControl::setFreerunIcon(bool bIsRunning)
{
    m_Controls.freerun->setIcon(QIcon(bIsRunning ? ":/LyrViewer/Images/stop.png" : ":/LyrViewer/Images/play.png"));
}
