/*
 * Holds lyr's command table and global options and formats all help text from them. The command
 * table is built once, on the first call to commands(). find(), synopsis() and overview() all read
 * that same vector, so a command added to makeCommands() appears in lookup and in help together.
 * optionLines() renders option specs in one indented layout shared by overview() and
 * commandHelp(). overview() adds the list of commands, the camera note, the global options, the
 * environment variables and the exit codes. commandHelp() adds sections only for what a command
 * actually has.
 */
#include "HelpText.h"

namespace HelpText
{
namespace
{
// This note is printed once in overview() for all commands. commandHelp() adds it only when a
// command's synopsis mentions CAM.
const QString kCameraNote = QStringLiteral(
    "CAM is a camera's ID, serial number, IP address, MAC address or the index that 'lyr list' prints.");

// Braces follow the field order of CommandSpec and OptionSpec. An empty {} for options means the
// command has none of its own. Summaries end without a period because commandHelp() appends one,
// and overview() prints them as they are.
std::vector<CommandSpec> makeCommands()
{
    // The order of entries is the order overview() lists them in. find() returns the first entry
    // whose name matches, so two entries with one name would hide the second. help has an empty
    // details string, so its own help is just the usage line and summary.
    return {
        {QStringLiteral("list"), QStringLiteral("lyr list"),
         QStringLiteral("Transport layers, interfaces and cameras with their access"),
         QStringLiteral("Lists every transport layer, its interfaces and their cameras: index, ID, model, serial "
                        "number, vendor, IP and MAC address of GigE cameras, and the access they permit now "
                        "(free, read-only: held by another application, none: foreign subnet)."),
         {}},
        {QStringLiteral("features"), QStringLiteral("lyr features CAM [PATTERN] [--visibility beginner|expert|guru]"),
         QStringLiteral("The camera's feature tree"),
         QStringLiteral("Prints category, name, type, access, value, unit and range or entries of every feature. "
                        "PATTERN filters like the viewer's filter field: every capital letter starts a word, words "
                        "may be apart, letter case does not matter, '|' separates alternatives "
                        "(ExposureTime|Gain). A category that matches shows all its features."),
         {{QStringLiteral("visibility"), QString(), true,
           QStringLiteral("Show features up to this visibility (default guru: all but invisible ones).")}}},
        {QStringLiteral("get"), QStringLiteral("lyr get CAM FEATURE..."), QStringLiteral("Feature values, one per line"),
         QStringLiteral("Prints name=value for each feature, in the order given."), {}},
        {QStringLiteral("set"), QStringLiteral("lyr set CAM FEATURE=VALUE..."),
         QStringLiteral("Write features in order and read each back"),
         QStringLiteral("Writes the values in the order given and reads each back; prints what the camera took. A "
                        "value the camera refuses or changes (clamps, rounds) stops the command with an error that "
                        "names the feature; the values before it stay written. Enumerations take entry names, "
                        "booleans true/false, integers decimal or 0x-hexadecimal (IPv4 and MAC features also "
                        "their usual notation), raw features hexadecimal bytes."),
         {}},
        {QStringLiteral("run"), QStringLiteral("lyr run CAM COMMAND [--timeout S]"),
         QStringLiteral("Execute a command feature and wait until it is done"),
         QStringLiteral("Runs the command feature and waits until the camera reports it done."),
         {{QStringLiteral("timeout"), QString(), true, QStringLiteral("Seconds to wait (default 10).")}}},
        {QStringLiteral("grab"),
         QStringLiteral("lyr grab CAM -n N -o DIR [--format png|bmp|tiff|tiff16|raw] [--name BASE] [--timeout S]"),
         QStringLiteral("Save N complete frames"),
         QStringLiteral("Starts acquisition, saves the next N complete frames into DIR and stops. Files are named "
                        "as the viewer's image series: BASE_1.png, BASE_2.png, ... (raw: BASE1.bin, ...); BASE "
                        "defaults to LyrImage and gets '_New' appended while any of its N files exists. png and bmp "
                        "hold the picture the viewer shows (grey cameras as 8-bit grey), tiff the frame's grey or "
                        "Bayer samples at their depth, tiff16 a deep grey or Bayer frame scaled to 16 bits, raw "
                        "the frame's bytes as sent. Incomplete frames are counted and reported, not saved."),
         {{QStringLiteral("count"), QStringLiteral("n"), true, QStringLiteral("Number of frames to save (1 or more).")},
          {QStringLiteral("output"), QStringLiteral("o"), true, QStringLiteral("Folder for the files; it must exist.")},
          {QStringLiteral("format"), QString(), true, QStringLiteral("png (default), bmp, tiff, tiff16 or raw.")},
          {QStringLiteral("name"), QString(), true, QStringLiteral("Base name of the files (default LyrImage).")},
          {QStringLiteral("timeout"), QString(), true,
           QStringLiteral("Seconds to wait for the next frame (default 10).")}}},
        {QStringLiteral("stream"), QStringLiteral("lyr stream CAM [--seconds S]"),
         QStringLiteral("Stream without saving and print statistics"),
         QStringLiteral("Streams and prints, once a second and at the end, frames complete, incomplete and lost "
                        "(gaps in the frame IDs), the camera's frame rate from the frame IDs, MB/s received "
                        "and the arrival interval min/mean/max. Runs until Ctrl+C without --seconds."),
         {{QStringLiteral("seconds"), QString(), true, QStringLiteral("How long to stream.")}}},
        {QStringLiteral("record"),
         QStringLiteral("lyr record CAM -o FILE [--codec h264|mjpeg|ffv1|raw] [--container mp4|mkv|avi] "
                        "[--quality Q] [--seconds S | --frames N] [--force]"),
         QStringLiteral("Record a video of the camera's frames"),
         QStringLiteral("Starts acquisition and records every complete frame into FILE, as the viewer's Record "
                        "does: H.264 (default), MJPEG or FFV1 (lossless) in the container the suffix names (.mp4, "
                        ".mkv, .avi) or --container says, or the frames' bytes with an index FILE.idx (raw). Times "
                        "come from the camera's timestamps and the camera's model, serial number, pixel format and "
                        "exposure time go into the file's tags. Frames the encoder cannot keep up with are dropped "
                        "and counted, never waited for. The file is written under a hidden name and renamed when "
                        "closed; Ctrl+C, a full disk or the end of --seconds of camera time or of --frames closes "
                        "it so that it plays to its last frame. Without --seconds or --frames it runs until Ctrl+C."),
         {{QStringLiteral("output"), QStringLiteral("o"), true, QStringLiteral("The file to write; its folder must exist.")},
          {QStringLiteral("codec"), QString(), true, QStringLiteral("h264 (default), mjpeg, ffv1 or raw.")},
          {QStringLiteral("container"), QString(), true,
           QStringLiteral("mp4, mkv or avi (default: the file's suffix); MP4 cannot hold FFV1.")},
          {QStringLiteral("quality"), QString(), true, QStringLiteral("0 (smallest file) to 100 (best picture), default 75.")},
          {QStringLiteral("seconds"), QString(), true, QStringLiteral("Length of the recording in camera time.")},
          {QStringLiteral("frames"), QString(), true, QStringLiteral("Number of frames to record.")},
          {QStringLiteral("force"), QString(), false, QStringLiteral("Replace an existing FILE.")}}},
        {QStringLiteral("settings"), QStringLiteral("lyr settings save|load CAM FILE [--force]"),
         QStringLiteral("Save or load the camera's settings file"),
         QStringLiteral("The SDK's camera settings files (XML), with the viewer's checks: full access, the '.xml' "
                        "suffix (added when saving), and on loading the file's camera model, which must match "
                        "the camera's unless --force is given. A save that cannot read every value leaves the "
                        "earlier file as it was unless --force is given."),
         {{QStringLiteral("force"), QString(), false,
           QStringLiteral("Load a file made for another model, or one whose model cannot be checked; save without "
                          "the values the camera could not give.")}}},
        {QStringLiteral("register"), QStringLiteral("lyr register read|write CAM ADDR [VALUE]"),
         QStringLiteral("Read or write one 32-bit register"),
         QStringLiteral("ADDR is 1 to 8 hexadecimal digits (0x optional), a multiple of 4. VALUE is the register "
                        "value in the device's byte order: decimal, or hexadecimal with 0x."),
         {}},
        {QStringLiteral("force-ip"), QStringLiteral("lyr force-ip MAC IP MASK GATEWAY"),
         QStringLiteral("Give a GigE camera a temporary IP configuration"),
         QStringLiteral("Sends a Force IP command by MAC address through the GigE transport layer that lists the "
                        "camera (the first GigE transport layer when none does)."),
         {}},
        {QStringLiteral("action"),
         QStringLiteral("lyr action DEVICEKEY GROUPKEY GROUPMASK [--interface ID] [--destination IP] "
                        "[--time TICKS | --delay MS --reference CAM]"),
         QStringLiteral("Send a GigE action command"),
         QStringLiteral("Sends an action command (keys and mask are decimal numbers from 0 to 4294967295) through "
                        "a GigE interface, to the whole subnet or to one address, at once or scheduled: at a time "
                        "on the cameras' clock, or the reference camera's current time plus a delay."),
         {{QStringLiteral("interface"), QString(), true,
           QStringLiteral("Interface ID (default: the first GigE interface).")},
          {QStringLiteral("destination"), QString(), true, QStringLiteral("One camera's IP address.")},
          {QStringLiteral("time"), QString(), true, QStringLiteral("Scheduled time in camera ticks.")},
          {QStringLiteral("delay"), QString(), true, QStringLiteral("Milliseconds after the reference camera's time.")},
          {QStringLiteral("reference"), QString(), true, QStringLiteral("Camera whose clock the delay counts on.")}}},
        {QStringLiteral("sim"), QStringLiteral("lyr sim reset"),
         QStringLiteral("Forget what simulated cameras kept between processes"),
         QStringLiteral("Simulated cameras keep their changed feature values between processes while the machine "
                        "runs, in a small state file beside their lock under $XDG_RUNTIME_DIR/lyrapi. 'lyr sim "
                        "reset' removes those files; LYR_SIM_STATE=reset does the same when the SDK starts, "
                        "LYR_SIM_STATE=off neither reads nor writes them."),
         {}},
        {QStringLiteral("help"), QStringLiteral("lyr help [COMMAND]"), QStringLiteral("Help on lyr or one command"),
         QString(), {}},
    };
}
} // namespace

// A function-local static is built on the first call only, with initialisation made thread-safe by
// C++11. The reference stays valid for the rest of the program, so find() may hand out pointers
// into it.
const std::vector<CommandSpec>& commands()
{
    static const std::vector<CommandSpec> table = makeCommands();
    return table;
}

// This is a linear, case-sensitive search over the fourteen entries. 'Grab' finds nothing and
// yields nullptr.
const CommandSpec* find(const QString& sCommand)
{
    for (const CommandSpec& command : commands())
    {
        if (command.name == sCommand)
        {
            return &command;
        }
    }
    return nullptr;
}

// Built once like commands(). overview() prints these under the options of every command, while
// commandHelp() lists only the command's own options.
const std::vector<OptionSpec>& globalOptions()
{
    static const std::vector<OptionSpec> options{
        {QStringLiteral("json"), QString(), false, QStringLiteral("Print one JSON document instead of text.")},
        {QStringLiteral("access"), QString(), true,
         QStringLiteral("full (default) or read-only: how commands open the camera.")},
        {QStringLiteral("help"), QStringLiteral("h"), false, QStringLiteral("This help, or the command's.")},
    };
    return options;
}

// An unknown name falls back to the generic usage line, so expectArguments() always has a synopsis
// to print. For example, synopsis("foo") gives "lyr COMMAND ...".
QString synopsis(const QString& sCommand)
{
    const CommandSpec* command = find(sCommand);
    return command != nullptr ? command->synopsis : QStringLiteral("lyr COMMAND ...");
}

namespace
{
// Each option becomes two lines: its names indented by two spaces, then its description indented
// by six. For example, count with short name n and a value gives "  -n, --count VALUE" followed by
// "      Number of frames to save (1 or more).".
QString optionLines(const std::vector<OptionSpec>& options)
{
    QString sText;
    for (const OptionSpec& option : options)
    {
        QString sName = QStringLiteral("--") + option.name;
        if (!option.shortName.isEmpty())
        {
            sName = QStringLiteral("-") + option.shortName + QStringLiteral(", ") + sName;
        }
        if (option.takesValue)
        {
            sName += QStringLiteral(" VALUE");
        }
        sText += QStringLiteral("  %1\n      %2\n").arg(sName, option.description);
    }
    return sText;
}
} // namespace

QString overview()
{
    QString sText = QStringLiteral("Usage: lyr [--json] [--access full|read-only] COMMAND [ARGUMENTS]\n\n"
                                   "The camera SDK from the shell.\n\nCommands:\n");
    for (const CommandSpec& command : commands())
    {
        // leftJustified(10) pads the name with spaces to ten characters so the summaries line up:
        // 'list' gets six spaces. It does not truncate by default, and the longest names
        // ('settings', 'register', 'force-ip') have eight letters, so all fit.
        sText += QStringLiteral("  %1%2\n").arg(command.name.leftJustified(10), command.summary);
    }
    // The environment variables and exit codes are written out here as plain text, and nothing in
    // this file ties them to the code that reads them.
    sText += QStringLiteral("\n") + kCameraNote + QStringLiteral("\n\nOptions of every command:\n")
             + optionLines(globalOptions())
             + QStringLiteral("\nEnvironment: LYR_DRIVERS (sim, aravis or both; default both), LYR_SIM_SCENE (a scene "
                              "file for the simulation), LYR_SIM_STATE (reset or off).\n"
                              "Exit status: 0 success, 1 the operation failed, 2 wrong command line.\n"
                              "'lyr help COMMAND' tells more about one command.");
    return sText;
}

// The text is built as follows: usage and summary, the details when present, the camera note, and
// the command's own options. Each section starts with a newline, so sections are separated by one
// blank line.
QString commandHelp(const CommandSpec& command)
{
    QString sText = QStringLiteral("Usage: %1\n\n%2.\n").arg(command.synopsis, command.summary);
    if (!command.details.isEmpty())
    {
        sText += QStringLiteral("\n") + command.details + QStringLiteral("\n");
    }
    // contains() is a substring test, so CAM anywhere in the synopsis counts. force-ip has no CAM
    // and gets no note, while action gets it through '--reference CAM'.
    if (command.synopsis.contains(QStringLiteral("CAM")))
    {
        sText += QStringLiteral("\n") + kCameraNote + QStringLiteral("\n");
    }
    if (!command.options.empty())
    {
        sText += QStringLiteral("\nOptions:\n") + optionLines(command.options);
    }
    // trimmed() removes the newline that ends the last section, so the help text carries no
    // trailing blank line.
    return sText.trimmed();
}
} // namespace HelpText
