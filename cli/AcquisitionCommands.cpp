/*
 * Implements the two acquiring commands. For grab, readGrabSetup validates the command line and
 * the camera is opened. FrameAcquisition then calls acceptFrame on the delivery thread, which
 * numbers each complete frame and pushes a copy into a bounded FrameInbox, while up to four
 * writeFrames threads pop and save those copies. The main thread polls every 50 ms until enough
 * files exist, a writer fails, Ctrl+C arrives or no frame is accepted within the timeout; it then
 * stops acquisition, closes the inbox and joins the writers, in that order. GrabProgress is the
 * state they share. stream feeds every frame into StreamStatistics under a mutex and reports once
 * per second plus a total.
 */
#include "AcquisitionCommands.h"

#include "CameraCatalog.h"
#include "CliError.h"
#include "FrameAcquisition.h"
#include "FrameInbox.h"
#include "GrabFiles.h"
#include "HelpText.h"
#include "Helper.h"
#include "Interruption.h"
#include "Invocation.h"
#include "OpenedCamera.h"
#include "Output.h"
#include "SdkSession.h"
#include "SeriesNaming.h"
#include "StreamStatistics.h"
#include "TiffSavingChoice.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace AcquisitionCommands
{
namespace
{
// Seconds grab waits for an accepted frame before giving up, unless --timeout gives another value.
constexpr double kDefaultTimeout = 10.0;
// Buffers handed to FrameAcquisition by both commands.
constexpr unsigned int kBuffers = 8;
// Frames waiting for the disk; beyond this a frame is skipped rather than memory exhausted.
constexpr size_t kInboxFrames = 32;
// Sleep of the main loops and wait of a writer's pop; it bounds how late a stop, failure or
// interruption is noticed.
constexpr std::chrono::milliseconds kPoll(50);
const QString kDefaultBaseName = QStringLiteral("LyrImage");

// Uses the steady clock, so changes to the wall clock do not affect elapsed times.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Used only for an error message; any failed read of PixelFormat gives "unknown".
QString pixelFormatName(const OpenedCamera& camera)
{
    int64_t nFormat = 0;
    LyrApi::FeaturePtr feature;
    if (camera.camera()->GetFeatureByName("PixelFormat", feature) != LyrErrorSuccess || feature->GetValue(nFormat) != LyrErrorSuccess)
    {
        return QStringLiteral("unknown");
    }
    return Helper::convertFormatToString(static_cast<LyrPixelFormatType>(nFormat)).trimmed();
}

struct GrabSetup
{
    unsigned int nCount = 0;
    QString sDirectory;
    QString sBaseName;
    GrabFiles::Format format = GrabFiles::Format::Png;
    double dTimeout = kDefaultTimeout;
};

// Wrong options are usage errors (exit code 2); an unwritable folder is a failure carrying
// LyrErrorInvalidAccess. All checks run before the camera is opened.
GrabSetup readGrabSetup(const Invocation& invocation)
{
    invocation.expectArguments(1);
    if (!invocation.has(QStringLiteral("count")) || !invocation.has(QStringLiteral("output")))
    {
        throw CliError::usage(QStringLiteral("'lyr grab' needs -n and -o. Usage: ") + HelpText::synopsis(QStringLiteral("grab")));
    }
    GrabSetup setup;
    setup.nCount = static_cast<unsigned int>(invocation.integerOption(QStringLiteral("count"), 1, 1, 1000000));
    setup.format = GrabFiles::parseFormat(invocation.option(QStringLiteral("format"), QStringLiteral("png")));
    setup.dTimeout = invocation.secondsOption(QStringLiteral("timeout"), kDefaultTimeout);
    setup.sDirectory = invocation.option(QStringLiteral("output"));
    const QFileInfo directory(setup.sDirectory);
    if (!directory.isDir())
    {
        throw CliError::usage(QStringLiteral("'%1' is no folder").arg(setup.sDirectory));
    }
    if (!directory.isWritable())
    {
        throw CliError::failed(QStringLiteral("No permission to write to destination path %1").arg(setup.sDirectory),
                               LyrErrorInvalidAccess);
    }
    const QString sName = invocation.option(QStringLiteral("name"), kDefaultBaseName);
    // A '/' would place files outside the chosen folder, and an empty name leaves no base name.
    if (sName.isEmpty() || sName.contains(QLatin1Char('/')))
    {
        throw CliError::usage(QStringLiteral("--name must be a file name without '/', not '%1'").arg(sName));
    }
    // A new series never overwrites an earlier one, as in the viewer.
    setup.sBaseName = SeriesNaming::freeBaseName(setup.sDirectory, sName, GrabFiles::suffix(setup.format), setup.nCount);
    return setup;
}

QString summaryLine(const QString& sLabel, const StreamStatistics::Summary& summary)
{
    // Every rate and interval is printed with two decimals.
    return QStringLiteral("%1  complete %2  incomplete %3  lost %4  %5 fps  %6 MB/s  interval %7/%8/%9 ms (min/mean/max)")
        .arg(sLabel)
        .arg(summary.complete)
        .arg(summary.incomplete)
        .arg(summary.lost)
        .arg(summary.framesPerSecond, 0, 'f', 2)
        .arg(summary.megabytesPerSecond, 0, 'f', 2)
        .arg(summary.intervalMinMs, 0, 'f', 2)
        .arg(summary.intervalMeanMs, 0, 'f', 2)
        .arg(summary.intervalMaxMs, 0, 'f', 2);
}

nlohmann::json summaryJson(const StreamStatistics::Summary& summary)
{
    return {{"seconds", summary.seconds},
            {"complete", summary.complete},
            {"incomplete", summary.incomplete},
            {"lost", summary.lost},
            {"framesPerSecond", summary.framesPerSecond},
            {"megabytesPerSecond", summary.megabytesPerSecond},
            {"intervalMs", {{"min", summary.intervalMinMs}, {"mean", summary.intervalMeanMs}, {"max", summary.intervalMaxMs}}}};
}

// What the delivery thread and the writer threads of one grab share.
struct GrabProgress
{
    // accepted counts indices handed out and written counts files saved; accepted runs ahead of
    // written while frames wait in the inbox.
    std::atomic<unsigned int> accepted{0};
    std::atomic<unsigned int> written{0};
    std::atomic<unsigned int> incomplete{0};
    std::atomic<unsigned int> skipped{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    // Guarded by mutex.
    QString sFirstProblem;
    // Index and frame ID of every file written.
    std::vector<std::pair<unsigned int, uint64_t>> files;
    // Starts when the grab starts, so the timeout also covers a camera that never delivers a first
    // frame.
    std::chrono::steady_clock::time_point lastAccepted = std::chrono::steady_clock::now();
};

// Runs on the delivery thread. Incomplete frames are only counted. A complete frame claims the
// next free index, and once nCount indices are claimed, further frames are ignored without being
// counted as skipped.
void acceptFrame(const LyrApi::FramePtr& frame, unsigned int nCount, FrameInbox& inbox, GrabProgress& progress)
{
    LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusInvalid;
    if (frame->GetReceiveStatus(status) != LyrErrorSuccess || status != LyrApi::LyrFrameStatusComplete)
    {
        ++progress.incomplete;
        return;
    }
    unsigned int nIndex = progress.accepted.load();
    // If another thread claims an index first, compare_exchange_weak reloads nIndex and the bound
    // is checked again; with nCount 3 and accepted 2, this frame takes index 2 and becomes file 3.
    do
    {
        if (nIndex >= nCount)
        {
            return;
        }
    } while (!progress.accepted.compare_exchange_weak(nIndex, nIndex + 1));
    try
    {
        uint64_t nFrameId = 0;
        static_cast<void>(frame->GetFrameID(nFrameId));
        // File numbers start at 1; push returns false when the inbox already holds kInboxFrames
        // frames.
        if (inbox.push({nIndex + 1, nFrameId, tFrameInfo(frame, true)}))
        {
            const std::lock_guard<std::mutex> lock(progress.mutex);
            progress.lastAccepted = std::chrono::steady_clock::now();
            return;
        }
    }
    catch (const std::exception&)
    {
        // A frame that cannot be copied counts as skipped, like one the inbox has no room for.
    }
    // The index goes back, so that the files stay numbered without holes.
    --progress.accepted;
    // The skipped count appears in the final summary line and in the JSON document.
    ++progress.skipped;
}

// Runs on each writer thread. It checks for the end only when a pop brings nothing within kPoll,
// and it also stops after its own write fails.
void writeFrames(FrameInbox& inbox, const GrabFiles& files, GrabProgress& progress)
{
    FrameInbox::Item item;
    for (;;)
    {
        if (!inbox.pop(item, kPoll))
        {
            if (inbox.closed() || progress.failed || Interruption::requested())
            {
                return;
            }
            continue;
        }
        QString sProblem;
        if (!files.write(item.nIndex, item.frame, sProblem))
        {
            const std::lock_guard<std::mutex> lock(progress.mutex);
            // exchange under the mutex lets only the first failing writer record its message;
            // later failures return silently.
            if (!progress.failed.exchange(true))
            {
                progress.sFirstProblem = sProblem;
            }
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(progress.mutex);
            // Entries arrive in completion order, which can differ from file order when several
            // writers run; grab sorts them afterwards.
            progress.files.emplace_back(item.nIndex, item.nFrameId);
        }
        ++progress.written;
    }
}
} // namespace

void grab(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    const GrabSetup setup = readGrabSetup(invocation);
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);
    const bool bTiff = setup.format == GrabFiles::Format::Tiff || setup.format == GrabFiles::Format::Tiff16;
    // Both format checks run before any acquisition, so nothing is written when they fail.
    if (setup.format == GrabFiles::Format::Tiff16 && !TiffSavingChoice::isDeepFormat(camera.camera()))
    {
        throw CliError::failed(QStringLiteral("16-bit TIFF needs a grey or Bayer pixel format of more than 8 bits; %1 sends %2")
                                   .arg(camera.id(), pixelFormatName(camera)),
                               LyrErrorNotSupported);
    }
    const GrabFiles files(setup.format, setup.sDirectory, setup.sBaseName, TiffSavingChoice::isGreyFormat(camera.camera()));
    if (bTiff && !files.tiffAvailable())
    {
        throw CliError::failed(QStringLiteral("TIFF saving is not available: libtiff could not be loaded"), LyrErrorNotAvailable);
    }

    FrameInbox inbox(kInboxFrames);
    GrabProgress progress;
    // Between one and four writer threads, depending on the reported core count.
    const unsigned int nWriters = std::max(1u, std::min(4u, static_cast<unsigned int>(QThread::idealThreadCount())));
    std::vector<std::thread> writers;
    {
        FrameAcquisition acquisition(camera, kBuffers,
                                     [&](const LyrApi::FramePtr& frame) { acceptFrame(frame, setup.nCount, inbox, progress); });
        for (unsigned int i = 0; i < nWriters; ++i)
        {
            writers.emplace_back(writeFrames, std::ref(inbox), std::cref(files), std::ref(progress));
        }
        // The timeout applies only while accepted < nCount. With nCount 10, accepted 10 and
        // written 7, the loop keeps waiting for the disk instead of timing out.
        while (progress.written < setup.nCount && !Interruption::requested())
        {
            std::this_thread::sleep_for(kPoll);
            const std::lock_guard<std::mutex> lock(progress.mutex);
            if (progress.failed
                || (progress.accepted < setup.nCount
                    && std::chrono::duration<double>(std::chrono::steady_clock::now() - progress.lastAccepted).count() > setup.dTimeout))
            {
                break;
            }
        }
        // Stopped before the inbox closes, so no callback pushes into a closed inbox.
        acquisition.stop();
    }
    // The writers notice the close on their next empty pop and return; joining them makes every
    // counter and the file list final before they are read.
    inbox.close();
    for (std::thread& writer : writers)
    {
        writer.join();
    }

    const unsigned int nWritten = progress.written;
    const QString sIncomplete = QStringLiteral("%1 incomplete frame(s) not saved").arg(progress.incomplete.load());
    // A write failure is reported ahead of a shortfall, and it carries LyrErrorIO.
    if (progress.failed)
    {
        throw CliError::failed(QStringLiteral("%1 of %2 frames saved, then: %3").arg(nWritten).arg(setup.nCount).arg(progress.sFirstProblem),
                               LyrErrorIO);
    }
    if (nWritten < setup.nCount)
    {
        // Ctrl+C and a timeout give different messages and SDK codes for the same shortfall.
        const bool bInterrupted = Interruption::requested();
        throw CliError::failed(QStringLiteral("%1 after %2 of %3 frames saved (%4)")
                                   .arg(bInterrupted ? QStringLiteral("Interrupted")
                                                     : QStringLiteral("No frame for %1 s").arg(setup.dTimeout))
                                   .arg(nWritten)
                                   .arg(setup.nCount)
                                   .arg(sIncomplete),
                               bInterrupted ? LyrErrorOther : LyrErrorTimeout);
    }
    // Pairs sort by index first, so the listing follows the file numbers.
    std::sort(progress.files.begin(), progress.files.end());
    nlohmann::json filesJson = nlohmann::json::array();
    for (const auto& file : progress.files)
    {
        const QString sFileName = files.fileName(file.first);
        output.line(sFileName);
        filesJson.push_back({{"file", sFileName.toStdString()}, {"frameId", file.second}});
    }
    output.line(QStringLiteral("%1 frames saved, %2, %3 skipped while the disk was busy")
                    .arg(nWritten)
                    .arg(sIncomplete)
                    .arg(progress.skipped.load()));
    output.document()["camera"] = camera.id().toStdString();
    // Records the format as written on the command line, png by default.
    output.document()["format"] = invocation.option(QStringLiteral("format"), QStringLiteral("png")).toStdString();
    output.document()["files"] = filesJson;
    output.document()["saved"] = nWritten;
    output.document()["incomplete"] = progress.incomplete.load();
    output.document()["skipped"] = progress.skipped.load();
}

void stream(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    invocation.expectArguments(1);
    // Without --seconds the stream runs until Ctrl+C.
    const double dSeconds = invocation.has(QStringLiteral("seconds")) ? invocation.secondsOption(QStringLiteral("seconds"), 1.0) : 0.0;
    CameraCatalog catalog(sdk.system());
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);

    const auto start = std::chrono::steady_clock::now();
    std::mutex mutex;
    StreamStatistics statistics(0.0);
    nlohmann::json perSecond = nlohmann::json::array();
    StreamStatistics::Summary total;
    {
        // Every frame is counted, complete or not, with failed reads leaving zeros; the arrival
        // time is taken before the lock, so waiting for the lock does not shift it.
        FrameAcquisition acquisition(camera, kBuffers, [&](const LyrApi::FramePtr& frame) {
            LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusInvalid;
            uint64_t nFrameId = 0;
            uint32_t nBytes = 0;
            static_cast<void>(frame->GetReceiveStatus(status));
            static_cast<void>(frame->GetFrameID(nFrameId));
            static_cast<void>(frame->GetImageSize(nBytes));
            const double tArrival = secondsSince(start);
            const std::lock_guard<std::mutex> lock(mutex);
            statistics.add(nFrameId, status == LyrApi::LyrFrameStatusComplete, nBytes, tArrival);
        });
        // tNextReport advances by exactly one second, so reports stay on whole seconds. At tNow
        // 1.02 a report is made and the next is due at 2.0.
        double tNextReport = 1.0;
        for (;;)
        {
            std::this_thread::sleep_for(kPoll);
            const double tNow = secondsSince(start);
            const bool bEnd = Interruption::requested() || (dSeconds > 0.0 && tNow >= dSeconds);
            // The final poll makes no window report; the total covers its frames.
            if (tNow >= tNextReport && !bEnd)
            {
                StreamStatistics::Summary window;
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    window = statistics.takeWindow(tNow);
                }
                // In JSON mode the windows are collected for the document; otherwise each one is
                // printed at once.
                if (output.json())
                {
                    perSecond.push_back(summaryJson(window));
                }
                else
                {
                    Output::printNow(summaryLine(QStringLiteral("%1 s").arg(tNow, 0, 'f', 1), window));
                }
                tNextReport += 1.0;
            }
            if (bEnd)
            {
                break;
            }
        }
        // Acquisition stops before the total is taken, so no frame is added afterwards.
        acquisition.stop();
        const std::lock_guard<std::mutex> lock(mutex);
        total = statistics.total(secondsSince(start));
    }
    output.line(summaryLine(QStringLiteral("total %1 s").arg(total.seconds, 0, 'f', 1), total));
    // The document is replaced by the total first; camera and perSecond are added after it,
    // because assigning in the other order would erase them.
    output.document() = summaryJson(total);
    output.document()["camera"] = camera.id().toStdString();
    output.document()["perSecond"] = perSecond;
}
} // namespace AcquisitionCommands
