/*
 * Generates test frames whose bytes are a fixed function of pixel position and frame index, so a
 * frame read back can be matched to the one that was written. pattern builds the raw bytes. frame
 * copies those bytes into a shared buffer and wraps them in a RecordingFrame, with its arrival
 * time and optional camera ticks. toBgr runs the SDK conversion on such a frame to give the
 * reference picture for colour comparisons. SlowEncoder forwards every call to an encoder it owns,
 * adding a delay only before write.
 */
#include "Clips.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <thread>

namespace Clips
{
namespace
{
// A ramp with sharp edges where it wraps.
int grey(unsigned int x, unsigned int y, unsigned int nIndex)
{
    // Each frame shifts the ramp by 5. The mask wraps it: x=100, y=100, nIndex=0 gives 300 & 0xFF
    // = 44, so the value drops from 255 to 0 along a diagonal.
    return static_cast<int>((x + y * 2 + nIndex * 5) & 0xFF);
}

// Smooth colour planes: what 4:2:0 codecs keep well. Within 0..255 for the tests' sizes.
int plane(int nChannel, unsigned int x, unsigned int y, unsigned int nIndex)
{
    // Channel 1 varies along x and the other channels vary along y, so no two planes are equal.
    // The channel term adds 0, 20 or 40.
    const unsigned int nRun = (nChannel == 1 ? x : y);
    // Example: channel 2, x=6, y=6, nIndex=1 gives 6/3 + 12/6 + 40 + 4 = 48.
    return static_cast<int>((nRun / 3 + (x + y) / 6 + static_cast<unsigned int>(nChannel) * 20 + nIndex * 4) & 0xFF);
}
} // namespace

QByteArray pattern(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, unsigned int nIndex)
{
    QByteArray bytes;
    const unsigned int nBits = LyrPixelFormatBitsPerPixel(format);
    const bool bBayer = format == LyrPixelFormatBayerRG8;
    const bool bRgb = format == LyrPixelFormatRgb8;
    // This is only a capacity hint from whole bytes per pixel. The loops below decide the real
    // length.
    bytes.reserve(static_cast<int>(nWidth * nHeight * (nBits / 8)));
    for (unsigned int y = 0; y < nHeight; ++y)
    {
        for (unsigned int x = 0; x < nWidth; ++x)
        {
            if (bRgb)
            {
                // Writes three bytes per pixel, channel 0 first, so the buffer is packed R, G, B.
                for (int nChannel = 0; nChannel < 3; ++nChannel)
                {
                    bytes.append(static_cast<char>(plane(nChannel, x, y, nIndex)));
                }
            }
            else if (bBayer)
            {
                // R G / G B
                const int nChannel = (y % 2 == 0) ? (x % 2 == 0 ? 0 : 1) : (x % 2 == 0 ? 1 : 2);
                // Rounding x and y down to even values makes all four sites of a 2×2 cell sample
                // the planes at its top-left corner. For example, x=5, y=3 samples at (4, 2).
                bytes.append(static_cast<char>(plane(nChannel, x / 2 * 2, y / 2 * 2, nIndex)));
            }
            else if (nBits == 16)
            {
                // The 12-bit mask keeps Mono12 samples within the range the format can hold.
                const unsigned int nMask = format == LyrPixelFormatMono12 ? 0x0FFF : 0xFFFF;
                // Example: x=1, y=0, nIndex=0 gives 37 * 7 = 259. That is appended as the low byte
                // 3, then the high byte 1.
                const unsigned int nValue = ((x * 37 + y * 11 + nIndex * 101) * 7) & nMask;
                bytes.append(static_cast<char>(nValue & 0xFF));
                bytes.append(static_cast<char>(nValue >> 8));
            }
            else
            {
                bytes.append(static_cast<char>(grey(x, y, nIndex)));
            }
        }
    }
    return bytes;
}

RecordingFrame frame(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, unsigned int nIndex,
                     double dRate, bool bColourInterpolation)
{
    const QByteArray bytes = pattern(format, nWidth, nHeight, nIndex);
    // The buffer comes from new[], so the deleter must use delete[].
    QSharedPointer<unsigned char> data(new unsigned char[static_cast<size_t>(bytes.size())],
                                       [](unsigned char* p) { delete[] p; });
    std::copy(bytes.begin(), bytes.end(), data.data());
    RecordingFrame recorded;
    // The frame's size is the pattern's byte count, not one computed from the format.
    recorded.frame = tFrameInfo(BaseFrame(format, nWidth, nHeight, static_cast<unsigned int>(bytes.size()), bColourInterpolation), data);
    // The arrival time is stamped when the frame is made, for every frame, whether or not it has
    // camera ticks.
    recorded.nArrivalNs = RecordingFrame::nowNs();
    if (dRate > 0)
    {
        // Example: nIndex=3 at dRate=30 gives 3 * 125000000 / 30 = 12500000 ticks, plus the
        // 1000000 offset, for 13500000.
        recorded.bHasCameraTimestamp = true;
        // Offset, as a camera's counter does not start at the recording.
        recorded.nCameraTicks = 1000000 + static_cast<std::uint64_t>(nIndex * static_cast<double>(kTicksPerSecond) / dRate);
    }
    return recorded;
}

QByteArray toBgr(const tFrameInfo& frame)
{
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    LyrImage destination{};
    destination.Size = sizeof(LyrImage);
    // The destination buffer is allocated at three bytes per pixel before conversion, and the SDK
    // writes into it.
    QByteArray bgr(static_cast<int>(frame.Width() * frame.Height() * 3), '\0');
    if (LyrSetImageInfoFromPixelFormat(frame.PixelFormat(), frame.Width(), frame.Height(), &source) != LyrErrorSuccess
        || LyrSetImageInfoFromString("BGR24", frame.Width(), frame.Height(), &destination) != LyrErrorSuccess)
    {
        // An empty result tells the caller the conversion could not be set up.
        return QByteArray();
    }
    source.Data = const_cast<unsigned char*>(frame.Data());
    destination.Data = bgr.data();
    return LyrImageTransform(&source, &destination, nullptr, 0) == LyrErrorSuccess ? bgr : QByteArray();
}

// Takes ownership of the inner encoder, which every method below delegates to.
SlowEncoder::SlowEncoder(std::unique_ptr<FrameEncoder> pInner, std::chrono::milliseconds delay)
    : m_pInner(std::move(pInner))
    , m_Delay(delay)
{
}

bool SlowEncoder::open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
                       QString& sProblem)
{
    return m_pInner->open(options, metadata, first, sProblem);
}

bool SlowEncoder::write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem)
{
    // The sleep comes before the inner write, so each write lasts at least m_Delay plus the inner
    // encoder's own time.
    std::this_thread::sleep_for(m_Delay);
    return m_pInner->write(frame, nPresentationUs, sProblem);
}

bool SlowEncoder::finish(QString& sProblem)
{
    return m_pInner->finish(sProblem);
}

std::uint64_t SlowEncoder::bytesWritten() const
{
    return m_pInner->bytesWritten();
}

std::uint64_t SlowEncoder::bytesToFinish() const
{
    return m_pInner->bytesToFinish();
}
} // namespace Clips
