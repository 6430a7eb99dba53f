/*
 * Records a camera's frames into a video file. readOptions checks every option before any camera
 * is opened. record then opens the camera and reads its metadata, which gives the nominal rate. It
 * starts the Recorder and feeds it complete frames from the acquisition callback. The main thread
 * polls every 50 ms until the recorder stops by itself, Ctrl+C is pressed, or --seconds plus a
 * grace period passes. Acquisition ends before the recorder is stopped and awaited, and the result
 * decides between a failure and the report.
 */
#include "RecordCommand.h"

#include "CameraCatalog.h"
#include "CliError.h"
#include "FrameAcquisition.h"
#include "HelpText.h"
#include "Interruption.h"
#include "Invocation.h"
#include "OpenedCamera.h"
#include "Output.h"
#include "Recorder.h"
#include "RecordingFrame.h"
#include "RecordingMetadata.h"
#include "SdkSession.h"
#include "VideoFileEncoder.h"

#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <thread>

namespace RecordCommand
{
namespace
{
constexpr unsigned int kBuffers = 8;
constexpr std::chrono::milliseconds kPoll(50);
// A camera that stops sending ends a recording of --seconds this long after that many seconds
// of wall clock; the file's length counts camera time.
constexpr double kGraceSeconds = 2.0;

// These names are the values of the JSON "end" key.
QString endName(Recorder::End end)
{
    switch (end)
    {
    case Recorder::End::Stopped:
        return QStringLiteral("stopped");
    case Recorder::End::DurationReached:
        return QStringLiteral("seconds");
    case Recorder::End::FrameLimitReached:
        return QStringLiteral("frames");
    case Recorder::End::SizeLimitReached:
        return QStringLiteral("size");
    case Recorder::End::DiskFull:
        return QStringLiteral("disk-full");
    case Recorder::End::Failed:
        return QStringLiteral("failed");
    }
    return QString();
}

// Usage checks run in order: argument count, -o, then --seconds against --frames, codec,
// container, quality, and limits. The options' own problem text comes before the container–codec
// combination check.
RecordingOptions readOptions(const Invocation& invocation)
{
    invocation.expectArguments(1);
    if (!invocation.has(QStringLiteral("output")))
    {
        throw CliError::usage(QStringLiteral("'lyr record' needs -o FILE. Usage: ") + HelpText::synopsis(QStringLiteral("record")));
    }
    if (invocation.has(QStringLiteral("seconds")) && invocation.has(QStringLiteral("frames")))
    {
        throw CliError::usage(QStringLiteral("'lyr record' takes --seconds or --frames, not both"));
    }
    RecordingOptions options;
    options.sFileName = invocation.option(QStringLiteral("output"));
    options.bReplaceExisting = invocation.has(QStringLiteral("force"));
    // Without --codec, the codec is h264.
    const QString sCodec = invocation.option(QStringLiteral("codec"), QStringLiteral("h264"));
    if (!RecordingOptions::parseCodec(sCodec, options.codec))
    {
        throw CliError::usage(QStringLiteral("--codec must be h264, mjpeg, ffv1 or raw, not '%1'").arg(sCodec));
    }
    // The container follows the file's suffix unless --container names one.
    const QString sContainer =
        invocation.option(QStringLiteral("container"), QFileInfo(options.sFileName).suffix().toLower());
    // Raw dumps skip the container check, so a raw file may carry any suffix.
    if (options.codec != RecordingOptions::Codec::RawDump && !RecordingOptions::parseContainer(sContainer, options.container))
    {
        throw CliError::usage(
            QStringLiteral("The container follows the file's suffix or --container: mp4, mkv or avi, not '%1'").arg(sContainer));
    }
    // The current nQuality serves as the default, and a given value must lie in 0–100.
    options.nQuality = static_cast<int>(invocation.integerOption(QStringLiteral("quality"), options.nQuality, 0, 100));
    if (invocation.has(QStringLiteral("seconds")))
    {
        // The default 1.0 is never used, because this runs only when --seconds is present.
        options.dMaxSeconds = invocation.secondsOption(QStringLiteral("seconds"), 1.0);
    }
    // When given, --frames must lie in 1 to 1,000,000,000.
    options.nMaxFrames = static_cast<std::uint64_t>(invocation.integerOption(QStringLiteral("frames"), 0, 1, 1000000000));
    QString sProblem = options.problem();
    if (sProblem.isEmpty())
    {
        // The combination is checked only when the options alone raised no problem, so only the
        // first problem is reported.
        sProblem = VideoFileEncoder::combinationProblem(options.container, options.codec);
    }
    if (!sProblem.isEmpty())
    {
        throw CliError::usage(sProblem);
    }
    return options;
}
} // namespace

void record(SdkSession& sdk, const Invocation& invocation, Output& output)
{
    RecordingOptions options = readOptions(invocation);
    CameraCatalog catalog(sdk.system());
    // The camera closes when record returns or throws, after the acquisition block below has
    // ended.
    const OpenedCamera camera(catalog.find(invocation.arguments[0]), invocation.access);
    QString sUnread;
    const RecordingMetadata metadata = RecordingMetadata::read(camera.camera(), sUnread);
    options.dNominalRate = metadata.dFrameRate;
    Recorder recorder(options, metadata);
    QString sProblem;
    if (!recorder.start(sProblem))
    {
        throw CliError::failed(sProblem, LyrErrorIO);
    }
    // The callback and this thread both touch the count: the callback increments it and this
    // thread reads it after acquisition ends. Frames the recorder never saw are counted here,
    // apart from the recorder's own dropped count.
    std::atomic<unsigned int> nIncomplete{0};
    {
        // The inner block ends acquisition before recorder.stop(), so no callback offers a frame
        // to a recorder that is stopping.
        FrameAcquisition acquisition(camera, kBuffers, [&](const LyrApi::FramePtr& frame) {
            LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusInvalid;
            // Frames whose status cannot be read, or is not complete, are counted and never
            // offered.
            if (frame->GetReceiveStatus(status) != LyrErrorSuccess || status != LyrApi::LyrFrameStatusComplete)
            {
                ++nIncomplete;
                return;
            }
            try
            {
                recorder.offer(RecordingFrame::fromSdk(tFrameInfo(frame, true), frame));
            }
            catch (const std::exception&)
            {
                // A frame that cannot be copied is one the recording did not get, like an incomplete one.
                ++nIncomplete;
            }
        });
        const auto start = std::chrono::steady_clock::now();
        // With --seconds 10, the loop breaks after about 12 s of wall clock if the recorder has
        // not ended on camera time first. Without --seconds, only the recorder or Ctrl+C ends it.
        while (recorder.isRecording() && !Interruption::requested())
        {
            std::this_thread::sleep_for(kPoll);
            const double dElapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options.dMaxSeconds > 0 && dElapsed > options.dMaxSeconds + kGraceSeconds)
            {
                break;
            }
        }
        acquisition.stop();
    }
    recorder.stop();
    recorder.waitForFinished();
    const Recorder::Result result = recorder.result();
    const QString sIncomplete = QStringLiteral("%1 incomplete frame(s) not recorded").arg(nIncomplete.load());
    // A discarded file, a failure or a full disk throws. The recorder's message and the incomplete
    // count then go to standard error through CliError, not to Output.
    if (!result.bFileKept || result.end == Recorder::End::Failed || result.end == Recorder::End::DiskFull)
    {
        throw CliError::failed(result.sMessage + QLatin1Char(' ') + sIncomplete, LyrErrorIO);
    }
    output.line(result.sMessage);
    output.line(sIncomplete);
    if (!sUnread.isEmpty())
    {
        // The unread metadata arrives as newline-separated text and is shown as one line joined by
        // "; ".
        output.line(QStringLiteral("Not in the file's metadata: ") + sUnread.trimmed().replace(QLatin1Char('\n'), QStringLiteral("; ")));
    }
    output.document()["camera"] = camera.id().toStdString();
    output.document()["file"] = result.sFileName.toStdString();
    output.document()["written"] = result.statistics.nWritten;
    output.document()["dropped"] = result.statistics.nDropped;
    output.document()["incomplete"] = nIncomplete.load();
    output.document()["bytes"] = result.statistics.nBytes;
    // Recorded time is kept in microseconds, so 2,500,000 becomes 2.5 seconds.
    output.document()["seconds"] = static_cast<double>(result.statistics.nRecordedUs) / 1e6;
    output.document()["end"] = endName(result.end).toStdString();
}
} // namespace RecordCommand
