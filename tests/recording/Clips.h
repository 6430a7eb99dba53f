#pragma once

#include "FrameEncoder.h"
#include "Recorder.h"
#include "RecordingFrame.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>

// Frames made for recording tests: a pattern that moves from frame to frame, so that a frame
// read back can be told from its neighbours, with camera timestamps of a chosen rate.
namespace Clips
{
constexpr std::uint64_t kTicksPerSecond = 125000000;

// The bytes of frame nIndex: grey ramps for mono formats (16-bit little-endian samples within
// the format's bits for deeper ones), a mosaic of three smooth planes for Bayer formats, R, G, B
// ramps for Rgb8.
QByteArray pattern(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, unsigned int nIndex);
// Frame nIndex with a camera timestamp of nIndex / dRate seconds (no timestamp when dRate is 0).
RecordingFrame frame(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, unsigned int nIndex,
                     double dRate, bool bColourInterpolation = true);
// The SDK's conversion of a frame into packed B, G, R, as the display shows it.
QByteArray toBgr(const tFrameInfo& frame);

// Wraps an encoder and makes each write take at least the given time.
class SlowEncoder : public FrameEncoder
{
public:
    SlowEncoder(std::unique_ptr<FrameEncoder> pInner, std::chrono::milliseconds delay);
    bool open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
              QString& sProblem) override;
    bool write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem) override;
    bool finish(QString& sProblem) override;
    std::uint64_t bytesWritten() const override;
    std::uint64_t bytesToFinish() const override;

private:
    std::unique_ptr<FrameEncoder> m_pInner;
    const std::chrono::milliseconds m_Delay;
};
} // namespace Clips
