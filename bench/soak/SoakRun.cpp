/*
 * Drives a random soak of the viewer application. An action timer calls act() at random gaps of
 * 300 to 1500 ms; each call picks one camera and plugs, unplugs, opens, closes or changes it. A
 * poll timer reads every camera's counters once a second and ends the run when a streaming camera
 * shows no frame for 10 s. Three ProcessFigures snapshots are taken: at the start, after the
 * warm-up and at the end. Before each one, settleAndMeasure closes every viewer, plugs every
 * camera back in and waits for windows, pool threads and freed memory to go. passed() compares the
 * snapshots, and report() lists frame counts, errors and figures.
 */
#include "SoakRun.h"

#include "LoggerWindow.h"
#include "MainWindow.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QTextStream>
#include <QThreadPool>

#include <utility>

namespace
{
constexpr int kPollMs = 1000;
// A streaming camera with no frame for this long ends the run; see poll.
constexpr qint64 kWatchdogMs = 10000;
// Time for closed windows to be deleted, cameras to close and the tree to follow a plug.
constexpr int kSettleMs = 3000;
// Extra wait after the thread pool is drained, before the figures are read.
constexpr int kThreadExitMs = 500;
// 5 MiB: the most the comparable memory figure may grow from the after-warm-up snapshot to the end
// one.
constexpr long kAllowedGrowthKiB = 5 * 1024;
// The device tree learns of a plugged device on the SDK's notification thread.
constexpr qint64 kPlugSettleMs = 3000;

// Writes while streaming, within ranges that keep the frame rate the simulation was asked for.
const char* const kStreamingFeatures[] = {"ExposureTime", "Gain", "DeviceUserID"};
} // namespace

// The cameras are listed once, here; one that appears later is not part of the run, and one
// without an ID or extended ID is recorded as an error and left out.
SoakRun::SoakRun(MainWindow& window, qint64 nDurationMs, qint64 nWarmUpMs, unsigned int nSeed)
    : m_Window(window)
    , m_Random(nSeed)
    , m_nSeed(nSeed)
    , m_nDurationMs(nDurationMs)
    , m_nWarmUpMs(nWarmUpMs)
{
    LyrApi::CameraPtrVector cameras;
    if (LyrApi::LyrSystem::GetInstance().GetCameras(cameras) != LyrErrorSuccess)
    {
        error(QStringLiteral("GetCameras failed"));
    }
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        std::string sID;
        std::string sExtendedID;
        if (camera->GetID(sID) != LyrErrorSuccess || camera->GetExtendedID(sExtendedID) != LyrErrorSuccess)
        {
            error(QStringLiteral("a camera without ID"));
            continue;
        }
        m_Cameras.emplace_back(sID, QString::fromStdString(sExtendedID));
    }
    // The timers are only connected here; start() launches them once the first snapshot is taken.
    connect(&m_ActionTimer, &QTimer::timeout, this, &SoakRun::act);
    connect(&m_PollTimer, &QTimer::timeout, this, &SoakRun::poll);
}

void SoakRun::start()
{
    // m_Elapsed starts before the start snapshot, so the warm-up and duration include its settle
    // time of about 3.5 s.
    m_Elapsed.start();
    settleAndMeasure(m_Start, [this] {
        // The first action comes 1 s after the start snapshot; act() sets a new random interval
        // after each action.
        m_ActionTimer.start(1000);
        m_PollTimer.start(kPollMs);
    });
}

int SoakRun::randomInt(int nLow, int nHigh)
{
    // Both ends are included; randomInt(0, 99) gives one of 100 values.
    return std::uniform_int_distribution<int>(nLow, nHigh)(m_Random);
}

void SoakRun::error(const QString& sText)
{
    ++m_nErrors;
    // Every error counts, but only the first 30 texts are kept for the report.
    if (m_Errors.size() < 30)
    {
        m_Errors << QStringLiteral("%1 s: %2").arg(m_Elapsed.elapsed() / 1000).arg(sText);
    }
}

void SoakRun::attachViewers()
{
    // Each camera gets a visible viewer whose camera has the same ID; with several, the last one
    // in findChildren's order wins, and with none the camera's viewer is cleared.
    const QList<ViewerWindow*> viewers = m_Window.findChildren<ViewerWindow*>();
    for (SoakCamera& camera : m_Cameras)
    {
        ViewerWindow* found = nullptr;
        for (ViewerWindow* viewer : viewers)
        {
            std::string sID;
            if (viewer->isVisible() && viewer->getCameraPtr() != nullptr
                && viewer->getCameraPtr()->GetID(sID) == LyrErrorSuccess && sID == camera.id())
            {
                found = viewer;
            }
        }
        camera.setViewer(found);
    }
}

void SoakRun::act()
{
    // Opening a viewer runs the event loop; the next action waits for it.
    if (m_bActing || m_bEnding)
    {
        return;
    }
    // The warm-up ends at the first action at or after m_nWarmUpMs. The action timer stops while
    // the after-warm-up snapshot settles, then restarts with its last interval.
    if (!m_bWarmedUp && m_Elapsed.elapsed() >= m_nWarmUpMs)
    {
        m_bWarmedUp = true;
        m_ActionTimer.stop();
        settleAndMeasure(m_AfterWarmUp, [this] { m_ActionTimer.start(); });
        return;
    }
    // At the duration, finish takes the end snapshot; an empty reason records no error.
    if (m_Elapsed.elapsed() >= m_nDurationMs)
    {
        finish(QString());
        return;
    }
    if (m_Cameras.empty())
    {
        finish(QStringLiteral("no cameras"));
        return;
    }
    // The flag stays set while the action runs, so a timeout delivered from a nested event loop
    // returns at once.
    m_bActing = true;
    ++m_nActions;
    attachViewers();
    // A random index from 0 to size - 1; the list is not empty here.
    SoakCamera& camera = m_Cameras[static_cast<size_t>(randomInt(0, static_cast<int>(m_Cameras.size()) - 1))];
    if (!camera.isPlugged())
    {
        // An unplugged camera is plugged back in only after 2 s unplugged, and it is marked
        // plugged only when the simulation accepts.
        if (camera.msSincePlugChange() > 2000 && LyrApi::Simulation::PlugCamera(camera.id().c_str()) == LyrErrorSuccess)
        {
            camera.setPlugged(true);
        }
    }
    else if (ViewerWindow* viewer = camera.viewer())
    {
        actOnOpen(camera, *viewer);
    }
    else if (camera.msSincePlugChange() > kPlugSettleMs)
    {
        actOnClosed(camera);
    }
    // The next action comes 300 to 1500 ms later.
    m_ActionTimer.setInterval(randomInt(300, 1500));
    m_bActing = false;
}

void SoakRun::actOnClosed(SoakCamera& camera)
{
    // Of 100 values, 0–69 open (70 %), 70–84 unplug (15 %) and 85–99 set stream faults (15 %).
    const int nChoice = randomInt(0, 99);
    if (nChoice < 70)
    {
        open(camera);
    }
    else if (nChoice < 85)
    {
        unplug(camera);
    }
    else
    {
        setIncompleteFrames(camera);
    }
}

void SoakRun::actOnOpen(SoakCamera& camera, ViewerWindow& viewer)
{
    // Freerun 25 %, feature write 25 %, pixel format 15 %, stream faults 8 %, histogram 7 %, close
    // 12 % and unplug 8 %.
    const int nChoice = randomInt(0, 99);
    if (nChoice < 25)
    {
        toggleFreerun(viewer);
    }
    else if (nChoice < 50)
    {
        writeFeature(camera, viewer);
    }
    else if (nChoice < 65)
    {
        changePixelFormat(camera, viewer);
    }
    else if (nChoice < 73)
    {
        setIncompleteFrames(camera);
    }
    else if (nChoice < 80)
    {
        toggleHistogram(viewer);
    }
    else if (nChoice < 92)
    {
        QString sFailure;
        // The counters are read before the close, while the window and its stream can still be
        // read.
        if (!camera.poll(sFailure))
        {
            error(sFailure);
        }
        // Clicking the camera with false asks the main window to close its viewer, as
        // settleAndMeasure also does.
        m_Window.onCameraClicked(camera.extendedID(), false);
    }
    else
    {
        unplug(camera);
    }
}

void SoakRun::open(SoakCamera& camera)
{
    // The open goes through the main window as a user's click would; attachViewers then finds the
    // new window.
    m_Window.onCameraClicked(camera.extendedID(), true);
    attachViewers();
    ViewerWindow* viewer = camera.viewer();
    if (viewer == nullptr)
    {
        error(QStringLiteral("no viewer after opening %1").arg(QString::fromStdString(camera.id())));
        return;
    }
    LyrApi::FeaturePtr rate;
    LyrErrorType result = viewer->getCameraPtr()->GetFeatureByName("AcquisitionFrameRate", rate);
    if (result == LyrErrorSuccess)
    {
        // A whole frame rate from 4 to 12 per second.
        result = rate->SetValue(static_cast<double>(randomInt(4, 12)));
    }
    if (result != LyrErrorSuccess)
    {
        error(QStringLiteral("AcquisitionFrameRate of %1 gave %2").arg(QString::fromStdString(camera.id())).arg(result));
    }
    // Half of the openings start Freerun at once.
    if (randomInt(0, 1) == 0)
    {
        toggleFreerun(*viewer);
    }
}

void SoakRun::unplug(SoakCamera& camera)
{
    QString sFailure;
    // Reading before the unplug keeps the window's last figures, since the window closes after it.
    if (!camera.poll(sFailure))
    {
        error(sFailure);
    }
    const LyrErrorType result = LyrApi::Simulation::UnplugCamera(camera.id().c_str());
    if (result != LyrErrorSuccess)
    {
        error(QStringLiteral("UnplugCamera %1 gave %2").arg(QString::fromStdString(camera.id())).arg(result));
        return;
    }
    // Only a successful unplug marks the camera unplugged and restarts its plug timer.
    camera.setPlugged(false);
}

void SoakRun::toggleFreerun(ViewerWindow& viewer)
{
    auto* freerun = viewer.findChild<QAction*>(QStringLiteral("ActionFreerun"));
    // A missing or disabled action is left alone, so a toggle may do nothing.
    if (freerun != nullptr && freerun->isEnabled())
    {
        freerun->trigger();
    }
}

void SoakRun::toggleHistogram(ViewerWindow& viewer)
{
    auto* histogram = viewer.findChild<QAction*>(QStringLiteral("ActionHistogram"));
    if (histogram != nullptr && histogram->isEnabled())
    {
        histogram->trigger();
    }
}

void SoakRun::writeFeature(SoakCamera& camera, ViewerWindow& viewer)
{
    const char* sName = kStreamingFeatures[randomInt(0, 2)];
    LyrApi::FeaturePtr feature;
    LyrErrorType result = viewer.getCameraPtr()->GetFeatureByName(sName, feature);
    if (result == LyrErrorSuccess)
    {
        const QByteArray sName8(sName);
        if (sName8 == "ExposureTime")
        {
            // ExposureTime gets a whole number from 1000 to 20000.
            result = feature->SetValue(static_cast<double>(randomInt(1000, 20000)));
        }
        else if (sName8 == "Gain")
        {
            double nLow = 0;
            double nHigh = 0;
            double nIncrement = 0;
            result = feature->GetRange(nLow, nHigh);
            if (result == LyrErrorSuccess)
            {
                result = feature->GetIncrement(nIncrement);
            }
            if (result == LyrErrorSuccess && nIncrement > 0)
            {
                // A random step on the gain's grid: a range of 0 to 24 with increment 0.5 gives
                // (24 - 0) / 0.5 = 48, so one of 0, 0.5, …, 24. With no positive increment nothing
                // is written and the result stays success.
                result = feature->SetValue(nLow + nIncrement * randomInt(0, static_cast<int>((nHigh - nLow) / nIncrement)));
            }
        }
        else
        {
            // Any other name gets "soak " with the action count, so successive writes differ.
            result = feature->SetValue(QStringLiteral("soak %1").arg(m_nActions).toLatin1().constData());
        }
    }
    if (result != LyrErrorSuccess)
    {
        error(QStringLiteral("%1 of %2 gave %3").arg(QLatin1String(sName), QString::fromStdString(camera.id())).arg(result));
    }
}

void SoakRun::changePixelFormat(SoakCamera& camera, ViewerWindow& viewer)
{
    const LyrApi::CameraPtr pCamera = viewer.getCameraPtr();
    LyrApi::FeaturePtr format;
    LyrApi::StringVector entries;
    LyrErrorType result = pCamera->GetFeatureByName("PixelFormat", format);
    if (result == LyrErrorSuccess)
    {
        result = format->GetValues(entries);
    }
    if (result != LyrErrorSuccess || entries.empty())
    {
        error(QStringLiteral("PixelFormat entries of %1 gave %2").arg(QString::fromStdString(camera.id())).arg(result));
        return;
    }
    const std::string sEntry = entries[static_cast<size_t>(randomInt(0, static_cast<int>(entries.size()) - 1))];
    bool bAvailable = false;
    // An entry that is not available now, or whose availability cannot be read, is skipped without
    // an error.
    if (format->IsValueAvailable(sEntry.c_str(), bAvailable) != LyrErrorSuccess || !bAvailable)
    {
        return;
    }
    // The format is locked while acquiring, as on a camera: the user stops, changes and starts.
    const bool bWasStreaming = camera.isStreaming();
    if (bWasStreaming)
    {
        toggleFreerun(viewer);
    }
    result = format->SetValue(sEntry.c_str());
    if (result != LyrErrorSuccess)
    {
        error(QStringLiteral("PixelFormat %1 of %2 gave %3")
                  .arg(QString::fromStdString(sEntry), QString::fromStdString(camera.id()))
                  .arg(result));
    }
    // Freerun is started again even when the write failed, restoring the state the window had.
    if (bWasStreaming)
    {
        toggleFreerun(viewer);
    }
}

void SoakRun::setIncompleteFrames(SoakCamera& camera)
{
    // Two of the five draws give 0; the others give 3, 7 or 20 as incompleteEvery.
    static const uint32_t kEvery[] = {0, 0, 3, 7, 20};
    LyrApi::Simulation::StreamFaults faults;
    faults.incompleteEvery = kEvery[randomInt(0, 4)];
    const LyrErrorType result = LyrApi::Simulation::SetStreamFaults(camera.id().c_str(), faults);
    if (result != LyrErrorSuccess)
    {
        error(QStringLiteral("SetStreamFaults of %1 gave %2").arg(QString::fromStdString(camera.id())).arg(result));
    }
}

void SoakRun::poll()
{
    // Viewers are matched first, so the counters come from windows that are still visible.
    attachViewers();
    for (SoakCamera& camera : m_Cameras)
    {
        QString sFailure;
        if (!camera.poll(sFailure))
        {
            error(sFailure);
        }
        // Only the first trip is kept; it ends the run and returns before the remaining cameras
        // are polled.
        if (camera.msWithoutFrame() > kWatchdogMs && m_sWatchdog.isEmpty())
        {
            m_sWatchdog = QStringLiteral("%1 streamed without a frame for %2 s after %3 s")
                              .arg(QString::fromStdString(camera.id()))
                              .arg(camera.msWithoutFrame() / 1000)
                              .arg(m_Elapsed.elapsed() / 1000);
            finish(m_sWatchdog);
            return;
        }
    }
    // A line now and then while streaming shows whether memory levels off or keeps climbing.
    if (m_Elapsed.elapsed() >= m_nNextProgressMs)
    {
        // The next line comes a tenth of the duration later, at least 60 s; a 2 h run prints every
        // 720 s.
        m_nNextProgressMs += qMax<qint64>(60000, m_nDurationMs / 10);
        QTextStream(stdout) << QStringLiteral("%1 s: ").arg(m_Elapsed.elapsed() / 1000) << ProcessFigures::now().text()
                            << Qt::endl;
    }
    // The main window's log: failures of opens, closes and camera-list changes.
    if (const auto* log = m_Window.findChild<LoggerWindow*>())
    {
        // m_nLogLinesSeen carries over between polls, so each log line is checked once.
        for (; m_nLogLinesSeen < log->count(); ++m_nLogLinesSeen)
        {
            const QString sLine = log->item(m_nLogLinesSeen)->text();
            // The match ignores case, so "Failed" and "ERROR" both count.
            if (sLine.contains(QStringLiteral("fail"), Qt::CaseInsensitive)
                || sLine.contains(QStringLiteral("error"), Qt::CaseInsensitive))
            {
                error(QStringLiteral("log: ") + sLine);
            }
        }
    }
}

void SoakRun::settleAndMeasure(ProcessFigures& figures, std::function<void()> next)
{
    // Each open viewer is closed after its counters are read, and each unplugged camera is plugged
    // again, so every snapshot sees the same idle state.
    attachViewers();
    for (SoakCamera& camera : m_Cameras)
    {
        if (camera.viewer() != nullptr)
        {
            QString sFailure;
            if (!camera.poll(sFailure))
            {
                error(sFailure);
            }
            m_Window.onCameraClicked(camera.extendedID(), false);
        }
        if (!camera.isPlugged())
        {
            if (LyrApi::Simulation::PlugCamera(camera.id().c_str()) != LyrErrorSuccess)
            {
                error(QStringLiteral("PlugCamera %1 failed").arg(QString::fromStdString(camera.id())));
            }
            camera.setPlugged(true);
        }
    }
    // figures is captured by reference, so it must outlive both timers; the members m_Start,
    // m_AfterWarmUp and m_End do.
    QTimer::singleShot(kSettleMs, this, [this, &figures, next = std::move(next)] {
        attachViewers();
        // Idle pool threads count until they expire; waiting ends them. A thread Qt has waited
        // for still leaves the kernel's list a moment later, so the figures wait a little longer.
        QThreadPool::globalInstance()->waitForDone();
        QTimer::singleShot(kThreadExitMs, this, [&figures, next] {
            // Freed frame buffers stay with the allocator otherwise; a leak is what stays in use.
            ProcessFigures::releaseFreeMemory();
            figures = ProcessFigures::now();
            next();
        });
    });
}

void SoakRun::finish(const QString& sReason)
{
    // finish runs once; a watchdog trip and the end of the duration may both call it.
    if (m_bEnding)
    {
        return;
    }
    m_bEnding = true;
    m_ActionTimer.stop();
    m_PollTimer.stop();
    // The watchdog reason is kept in m_sWatchdog and is not counted again as an error.
    if (!sReason.isEmpty() && sReason != m_sWatchdog)
    {
        error(sReason);
    }
    settleAndMeasure(m_End, [this] {
        // Viewer windows that still exist after the settle, visible or not, count as left over and
        // fail the run.
        m_nViewersLeft = m_Window.findChildren<ViewerWindow*>().size();
        emit finished();
    });
}

bool SoakRun::passed() const
{
    // Each snapshot must hold a positive comparable figure; -1 means it could not be read.
    const bool bFigures = m_Start.comparableKiB() > 0 && m_AfterWarmUp.comparableKiB() > 0 && m_End.comparableKiB() > 0;
    // Passing needs no watchdog trip, a finished warm-up, no viewer left, growth under 5 MiB from
    // the after-warm-up snapshot to the end, and the start's descriptor and thread counts at the
    // end.
    return m_sWatchdog.isEmpty() && bFigures && m_bWarmedUp && m_nViewersLeft == 0
           && m_End.comparableKiB() - m_AfterWarmUp.comparableKiB() < kAllowedGrowthKiB
           && m_End.openFileDescriptors() == m_Start.openFileDescriptors() && m_End.threads() == m_Start.threads();
}

QStringList SoakRun::report() const
{
    QStringList lines;
    lines << QStringLiteral("soak: %1 s (warm-up %2 s), seed %3, %4 actions")
                 .arg(m_Elapsed.elapsed() / 1000)
                 .arg(m_nWarmUpMs / 1000)
                 .arg(m_nSeed)
                 .arg(m_nActions);
    quint64 nDelivered = 0;
    quint64 nReceived = 0;
    quint64 nIncomplete = 0;
    quint64 nUnderrun = 0;
    for (const SoakCamera& camera : m_Cameras)
    {
        lines << QStringLiteral("  %1: %2 openings, %3 frames delivered, %4 received by the viewer, %5 incomplete, %6 dropped")
                     .arg(QString::fromStdString(camera.id()))
                     .arg(camera.openings())
                     .arg(camera.delivered())
                     .arg(camera.receivedByViewer())
                     .arg(camera.incomplete())
                     .arg(camera.underrun());
        nDelivered += camera.delivered();
        nReceived += camera.receivedByViewer();
        nIncomplete += camera.incomplete();
        nUnderrun += camera.underrun();
    }
    lines << QStringLiteral("frames: %1 delivered, %2 received by the viewers, %3 incomplete, %4 dropped (no buffer queued)")
                 .arg(nDelivered)
                 .arg(nReceived)
                 .arg(nIncomplete)
                 .arg(nUnderrun);
    lines << QStringLiteral("errors: %1").arg(m_nErrors);
    for (const QString& sError : m_Errors)
    {
        lines << QStringLiteral("  ") + sError;
    }
    lines << QStringLiteral("start:          ") + m_Start.text();
    lines << QStringLiteral("after warm-up:  ") + m_AfterWarmUp.text();
    lines << QStringLiteral("end:            ") + m_End.text();
    // Thread names are listed only when the end or after-warm-up snapshot's names differ from the
    // start's.
    if (m_End.threadNames() != m_Start.threadNames() || m_AfterWarmUp.threadNames() != m_Start.threadNames())
    {
        lines << QStringLiteral("threads at the start:   ") + m_Start.threadNames().join(QStringLiteral(", "));
        lines << QStringLiteral("threads after warm-up:  ") + m_AfterWarmUp.threadNames().join(QStringLiteral(", "));
        lines << QStringLiteral("threads at the end:     ") + m_End.threadNames().join(QStringLiteral(", "));
    }
    // Both growths are shown, but passed() judges only the comparable one.
    lines << QStringLiteral("growth after warm-up: RSS %1 MiB, heap in use %2 MiB (limit 5 MiB on %3)")
                 .arg((m_End.residentKiB() - m_AfterWarmUp.residentKiB()) / 1024.0, 0, 'f', 1)
                 .arg((m_End.heapInUseKiB() - m_AfterWarmUp.heapInUseKiB()) / 1024.0, 0, 'f', 1)
                 .arg(ProcessFigures::comparableName());
    lines << QStringLiteral("viewer windows left at the end: %1").arg(m_nViewersLeft);
    lines << QStringLiteral("watchdog: %1").arg(m_sWatchdog.isEmpty() ? QStringLiteral("quiet") : m_sWatchdog);
    lines << (passed() ? QStringLiteral("soak: PASSED") : QStringLiteral("soak: FAILED"));
    return lines;
}
