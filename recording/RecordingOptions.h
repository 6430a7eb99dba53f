#pragma once

#include <QString>

#include <cstdint>

// What one recording writes and when it ends. Set on the thread that starts the recording; the
// recorder keeps its own copy.
struct RecordingOptions
{
    enum class Container
    {
        Mp4,
        Mkv,
        Avi
    };

    // RawDump writes the frames' bytes unchanged into one file and their places, sizes and times
    // into an index beside it; the container is then not used.
    enum class Codec
    {
        H264,
        Mjpeg,
        Ffv1,
        RawDump
    };

    enum class Selection
    {
        EveryFrame,
        EveryNthFrame,
        FixedRate
    };

    // The file to write. Its folder must exist; the suffix is the caller's choice.
    QString sFileName;
    // An existing file of that name is replaced only with this set; otherwise the recording does
    // not start.
    bool bReplaceExisting = false;
    Container container = Container::Mkv;
    Codec codec = Codec::H264;
    // 0 (smallest file) to 100 (best picture); lossless codecs ignore it.
    int nQuality = 75;

    Selection selection = Selection::EveryFrame;
    // EveryNthFrame keeps frames 1, 1 + n, 1 + 2n, … .
    unsigned int nEveryNth = 1;
    // FixedRate keeps at most this many frames per second of presentation time.
    double dFixedRate = 0;
    // The camera's frame rate, for the containers that store one (AVI) and the encoder's rate
    // control; 0 when unknown (25 is assumed).
    double dNominalRate = 0;

    // Limits; 0 means none. The recording ends after the frame that reaches one.
    double dMaxSeconds = 0;
    std::uint64_t nMaxFrames = 0;
    std::uint64_t nMaxBytes = 0;

    // Frames waiting for the encoder may hold this many bytes (at least two frames always fit);
    // a frame that does not fit is dropped and counted.
    std::uint64_t nQueueBytes = 256ull * 1024 * 1024;

    // Empty when the options can be used; otherwise the reason, for the user.
    QString problem() const;

    static QString containerName(Container container);
    static QString codecName(Codec codec);
    // The usual suffix of the file, without the dot ("mp4", "mkv", "avi", "raw").
    static QString suffix(Container container, Codec codec);
    // Parses the names above, case-insensitively; false for a name it does not know.
    static bool parseContainer(const QString& sName, Container& container);
    static bool parseCodec(const QString& sName, Codec& codec);
};
