/*
 * Converts each recorded frame into a picture of the pixel format the chosen codec takes. setup()
 * runs once, on the first frame's geometry. It picks one of four paths, the target AVPixelFormat,
 * the grey bit depth and, for lossy colour, a swscale context. fill() reads that state for each
 * frame. It always calls describeSource(), which checks that the frame still matches the geometry
 * and runs the SDK transform into a destination buffer: the picture itself, or the BGR24 buffer
 * m_Bgr that swscale then turns into YUV 4:2:0. setup() must succeed before fill() is called.
 */
#include "EncoderPicture.h"

#include "OvqPixelFormat.h"
#include "lyr_transform_exception.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <cstring>
#include <thread>

extern "C" {
#include <libswscale/swscale.h>
}

namespace
{
// The format the transform reads: a Bayer frame without colour interpolation is its mosaic as grey.
LyrPixelFormatType sourceFormatOf(const BaseFrame& geometry, bool bKeepMosaic)
{
    // A frame that is interpolated to colour, and is not recorded for FFV1, is read in its own
    // format. Any other frame is read as the grey format matching its raw format; a format for
    // which that lookup throws keeps its own format.
    if (geometry.UseColorInterpolation() && !bKeepMosaic)
    {
        return geometry.PixelFormat();
    }
    try
    {
        return Ovq::GetCompatibleMonoPixelFormatForRaw(geometry.PixelFormat());
    }
    catch (const Ovq::lyr_transform_exception&)
    {
        return geometry.PixelFormat();
    }
}

QString transformProblem(LyrErrorType result, LyrPixelFormatType format)
{
    // The format is printed as eight hex digits, so a format value of 0x1 shows as 00000001.
    return QStringLiteral("The frame (pixel format 0x%1) could not be converted for the encoder (error %2).")
        .arg(static_cast<uint32_t>(format), 8, 16, QLatin1Char('0'))
        .arg(result);
}

LyrTransformParameter threadParameter()
{
    // hardware_concurrency() returns 0 when the count is unknown; the transform then runs on one
    // thread.
    const unsigned int nThreads = std::thread::hardware_concurrency();
    return LyrTransformParameter{LyrTransformParameterThreadCount, nThreads == 0 ? 1U : nThreads};
}
} // namespace

EncoderPicture::~EncoderPicture()
{
    // sws_freeContext() does nothing for a null context, so this also holds for grey paths, which
    // never make one.
    sws_freeContext(m_pScale);
}

bool EncoderPicture::setup(RecordingOptions::Codec codec, const BaseFrame& geometry, QString& sProblem)
{
    // Only FFV1 is lossless here; it keeps a Bayer mosaic as grey instead of interpolating it.
    const bool bLossless = codec == RecordingOptions::Codec::Ffv1;
    m_Geometry = geometry;
    m_SourceFormat = sourceFormatOf(geometry, bLossless);
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    // The format and size are described once here, so a combination the SDK cannot describe fails
    // at setup rather than on every frame.
    const LyrErrorType described =
        LyrSetImageInfoFromPixelFormat(m_SourceFormat, geometry.Width(), geometry.Height(), &source);
    if (described != LyrErrorSuccess)
    {
        sProblem = QStringLiteral("Frames of pixel format 0x%1 and %2 x %3 pixels cannot be recorded.")
                       .arg(static_cast<uint32_t>(geometry.PixelFormat()), 8, 16, QLatin1Char('0'))
                       .arg(geometry.Width())
                       .arg(geometry.Height());
        return false;
    }
    // Without colour interpolation the source format is already the mosaic's grey.
    const bool bGrey =
        source.PixelLayout == LyrPixelLayoutMono || (source.PixelLayout == LyrPixelLayoutRaw && bLossless);
    // Only H.264 is refused odd sizes; MJPEG and FFV1 pass this check.
    if (codec == RecordingOptions::Codec::H264 && (geometry.Width() % 2 != 0 || geometry.Height() % 2 != 0))
    {
        sProblem = QStringLiteral("H.264 needs an even width and height, and the frames have %1 x %2 pixels. "
                                  "Choose MJPEG or FFV1, or an even image size.")
                       .arg(geometry.Width())
                       .arg(geometry.Height());
        return false;
    }
    if (bLossless)
    {
        // Samples wider than 8 bits go to 16-bit grey: a 12-bit mono frame becomes GRAY16LE, an
        // 8-bit one GRAY8, and any colour frame BGR0.
        m_nGreyBits = source.BitsPerSample > 8 ? 16 : 8;
        m_Path = bGrey ? Path::Grey : Path::ColourBgr0;
        m_PixelFormat = !bGrey ? AV_PIX_FMT_BGR0 : (m_nGreyBits == 16 ? AV_PIX_FMT_GRAY16LE : AV_PIX_FMT_GRAY8);
        return true;
    }
    // Every lossy path encodes 8-bit YUV 4:2:0, so grey is reduced to 8 bits.
    m_nGreyBits = 8;
    m_PixelFormat = AV_PIX_FMT_YUV420P;
    m_Path = bGrey ? Path::GreyIntoLuma : Path::ColourThroughBgr;
    if (!bGrey)
    {
        // Three bytes per pixel, packed: 1920 x 1080 needs 6,220,800 bytes, sized once for the
        // whole recording.
        m_Bgr.resize(static_cast<size_t>(geometry.Width()) * geometry.Height() * 3);
        m_pScale = sws_getContext(static_cast<int>(geometry.Width()), static_cast<int>(geometry.Height()),
                                  AV_PIX_FMT_BGR24, static_cast<int>(geometry.Width()),
                                  static_cast<int>(geometry.Height()), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                  nullptr, nullptr);
        if (m_pScale == nullptr)
        {
            sProblem = QStringLiteral("The colour conversion for the encoder could not be set up.");
            return false;
        }
        // Full range, as the codecs are told: the grey of a mono camera keeps its values.
        const int* pCoefficients = sws_getCoefficients(SWS_CS_ITU601);
        // A brightness of 0 and a contrast and saturation of 1 << 16 (1.0 in swscale's fixed
        // point) leave the values unscaled between the two full ranges.
        sws_setColorspaceDetails(m_pScale, pCoefficients, 1, pCoefficients, 1, 0, 1 << 16, 1 << 16);
    }
    return true;
}

bool EncoderPicture::describeSource(const tFrameInfo& frame, void* pDestination, int nStride, QString& sProblem)
{
    // Every frame is compared with the geometry from setup(), because m_SourceFormat, m_Bgr and
    // the swscale context were all sized from it.
    if (frame.PixelFormat() != m_Geometry.PixelFormat() || frame.Width() != m_Geometry.Width()
        || frame.Height() != m_Geometry.Height())
    {
        sProblem = QStringLiteral("The frames changed from %1 x %2 to %3 x %4 pixels or their pixel format changed; "
                                  "a recording keeps one size and format.")
                       .arg(m_Geometry.Width())
                       .arg(m_Geometry.Height())
                       .arg(frame.Width())
                       .arg(frame.Height());
        return false;
    }
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    LyrErrorType result = LyrSetImageInfoFromPixelFormat(m_SourceFormat, frame.Width(), frame.Height(), &source);
    // A frame smaller than its described size is refused before the transform reads it; 640 x 480
    // of 8-bit grey needs 307,200 bytes. A failed description skips this check and is reported
    // through transformProblem() below.
    if (result == LyrErrorSuccess && frame.Size() < source.BufferSize)
    {
        sProblem = QStringLiteral("A frame holds %1 of the %2 bytes its size needs.").arg(frame.Size()).arg(source.BufferSize);
        return false;
    }
    source.Data = const_cast<unsigned char*>(frame.Data());
    LyrImage destination{};
    destination.Size = sizeof(LyrImage);
    if (result == LyrErrorSuccess)
    {
        // The destination layout follows the path: packed BGR24 for swscale, BGRA32 for BGR0, or
        // grey of m_nGreyBits bits otherwise.
        result = m_Path == Path::ColourThroughBgr ? LyrSetImageInfoFromString("BGR24", frame.Width(), frame.Height(), &destination)
                 : m_Path == Path::ColourBgr0
                     ? LyrSetImageInfoFromString("BGRA32", frame.Width(), frame.Height(), &destination)
                     : LyrSetImageInfoFromInputImage(&source, LyrPixelLayoutMono, m_nGreyBits, &destination);
    }
    if (result == LyrErrorSuccess)
    {
        // The caller's stride replaces the described one, because an AVFrame's linesize can be
        // wider than a row: a linesize of 2048 with 1080 rows gives 2,211,840 bytes.
        destination.Stride = static_cast<uint32_t>(nStride);
        destination.BufferSize = static_cast<uint64_t>(nStride) * frame.Height();
        destination.Data = pDestination;
        const LyrTransformParameter threads = threadParameter();
        result = LyrImageTransform(&source, &destination, &threads, 1);
    }
    if (result != LyrErrorSuccess)
    {
        sProblem = transformProblem(result, frame.PixelFormat());
        return false;
    }
    return true;
}

bool EncoderPicture::fill(const tFrameInfo& frame, AVFrame* pPicture, QString& sProblem)
{
    switch (m_Path)
    {
    case Path::Grey:
    case Path::ColourBgr0:
        // Both paths write straight into the picture's only plane.
        return describeSource(frame, pPicture->data[0], pPicture->linesize[0], sProblem);
    case Path::GreyIntoLuma:
        if (!describeSource(frame, pPicture->data[0], pPicture->linesize[0], sProblem))
        {
            return false;
        }
        // Planes 1 and 2 are the chroma planes, set to 128, the neutral value for 8-bit chroma, so
        // the luma shows as plain grey. Rows are rounded up: 1081 rows give 541 chroma rows, each
        // a full linesize.
        for (int nPlane = 1; nPlane <= 2; ++nPlane)
        {
            std::memset(pPicture->data[nPlane], 128, static_cast<size_t>(pPicture->linesize[nPlane]) * ((frame.Height() + 1) / 2));
        }
        return true;
    case Path::ColourThroughBgr:
    {
        // The stride is that of the packed m_Bgr buffer, which is what sws_scale() is told to
        // read.
        const int nStride = static_cast<int>(frame.Width() * 3);
        if (!describeSource(frame, m_Bgr.data(), nStride, sProblem))
        {
            return false;
        }
        const uint8_t* const pSource[] = {m_Bgr.data()};
        sws_scale(m_pScale, pSource, &nStride, 0, static_cast<int>(frame.Height()), pPicture->data, pPicture->linesize);
        return true;
    }
    }
    // Reached only for a value outside the four paths, with sProblem left unchanged.
    return false;
}
