#pragma once

#include "RecordingOptions.h"
#include "tFrameInfo.h"

#include <QString>

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

struct SwsContext;

// Turns the pipeline's frame records into the pictures a codec takes. Grey and Bayer frames stay
// grey where the codec allows (FFV1 keeps every significant bit, in 16-bit grey beyond 8 bits, and
// a Bayer mosaic as it came, so that nothing is lost); H.264 and MJPEG get full-range 4:2:0, the
// grey of a mono frame as its luma unchanged. Colour frames go through the SDK's conversion, as on
// the display. One object per recording; used by one thread.
class EncoderPicture
{
public:
    EncoderPicture() = default;
    ~EncoderPicture();
    EncoderPicture(const EncoderPicture&) = delete;
    EncoderPicture& operator=(const EncoderPicture&) = delete;

    // Chooses the codec's pixel format for frames like this one; false with the reason when the
    // codec cannot take them.
    bool setup(RecordingOptions::Codec codec, const BaseFrame& geometry, QString& sProblem);
    AVPixelFormat pixelFormat() const { return m_PixelFormat; }
    // Converts a frame of the geometry given to setup into picture, a writable frame of
    // pixelFormat() and the same size.
    bool fill(const tFrameInfo& frame, AVFrame* pPicture, QString& sProblem);

private:
    enum class Path
    {
        GreyIntoLuma,
        Grey,
        ColourThroughBgr,
        ColourBgr0
    };

    bool describeSource(const tFrameInfo& frame, void* pDestination, int nStride, QString& sProblem);

    Path m_Path = Path::Grey;
    AVPixelFormat m_PixelFormat = AV_PIX_FMT_NONE;
    LyrPixelFormatType m_SourceFormat = LyrPixelFormatType(0);
    BaseFrame m_Geometry;
    unsigned int m_nGreyBits = 8;
    std::vector<std::uint8_t> m_Bgr;
    SwsContext* m_pScale = nullptr;
};
