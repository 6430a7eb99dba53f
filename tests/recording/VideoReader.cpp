/*
 * Decodes a recorded file with FFmpeg into the fields of VideoReader. It opens the container,
 * copies its tags and stated duration, picks the best video stream and opens a decoder for it.
 * Each packet of that stream goes to the decoder, and after each one every frame the decoder has
 * ready is converted with swscale into one packed buffer of the requested format and stored with
 * its presentation time in microseconds. All FFmpeg objects live in one Contexts holder whose
 * destructor frees them on every return, so each early failure only sets sError and returns false.
 */
#include "VideoReader.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace
{
// Turns a negative FFmpeg error code into readable text for sError, using the buffer size FFmpeg
// sets for such messages.
QString text(int nError)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, buffer, sizeof(buffer));
    return QString::fromLocal8Bit(buffer);
}

// Owns every FFmpeg object that read allocates; the FFmpeg free functions take null pointers, so
// the destructor is correct however far read got before returning.
struct Contexts
{
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pCodec = nullptr;
    AVFrame* pFrame = nullptr;
    AVPacket* pPacket = nullptr;
    SwsContext* pScale = nullptr;

    ~Contexts()
    {
        sws_freeContext(pScale);
        av_packet_free(&pPacket);
        av_frame_free(&pFrame);
        avcodec_free_context(&pCodec);
        avformat_close_input(&pFormat);
    }
};
} // namespace

bool VideoReader::read(const QString& sFileName, AVPixelFormat packedFormat)
{
    // The decoders' remarks on every file would bury the test's own output.
    av_log_set_level(AV_LOG_ERROR);
    Contexts c;
    // avformat_open_input allocates the format context into c.pFormat; avformat_find_stream_info
    // then reads ahead so that stream parameters and duration are known.
    int nResult = avformat_open_input(&c.pFormat, QFile::encodeName(sFileName).constData(), nullptr, nullptr);
    // The assignment inside the condition leaves nResult holding the code of whichever call
    // failed, so the message names the right error.
    if (nResult < 0 || (nResult = avformat_find_stream_info(c.pFormat, nullptr)) < 0)
    {
        sError = QStringLiteral("open: ") + text(nResult);
        return false;
    }
    const AVDictionaryEntry* pTag = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry; keys are lowercased so lookups
    // do not depend on how the container spells them.
    while ((pTag = av_dict_get(c.pFormat->metadata, "", pTag, AV_DICT_IGNORE_SUFFIX)) != nullptr)
    {
        tags.insert(QString::fromUtf8(pTag->key).toLower(), QString::fromUtf8(pTag->value));
    }
    if (c.pFormat->duration != AV_NOPTS_VALUE)
    {
        // duration is in AV_TIME_BASE units, microseconds: 2500000 gives 2.5 seconds.
        dDuration = static_cast<double>(c.pFormat->duration) / AV_TIME_BASE;
    }
    const int nStream = av_find_best_stream(c.pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (nStream < 0)
    {
        sError = QStringLiteral("no video stream");
        return false;
    }
    const AVStream* pStream = c.pFormat->streams[nStream];
    const AVCodec* pDecoder = avcodec_find_decoder(pStream->codecpar->codec_id);
    // Context, frame and packet are made before the null check so that Contexts frees whatever
    // exists on the failure path.
    c.pCodec = avcodec_alloc_context3(pDecoder);
    c.pFrame = av_frame_alloc();
    c.pPacket = av_packet_alloc();
    if (pDecoder == nullptr || avcodec_parameters_to_context(c.pCodec, pStream->codecpar) < 0
        || avcodec_open2(c.pCodec, pDecoder, nullptr) < 0)
    {
        sError = QStringLiteral("no decoder");
        return false;
    }
    sCodec = QString::fromLatin1(pDecoder->name);
    nWidth = c.pCodec->width;
    nHeight = c.pCodec->height;
    // Drains the decoder: EAGAIN means it wants another packet and EOF that it is flushed, both
    // ending without error; any other negative result is a decode failure.
    auto takeFrames = [&]() -> bool {
        for (;;)
        {
            const int nReceived = avcodec_receive_frame(c.pCodec, c.pFrame);
            if (nReceived == AVERROR(EAGAIN) || nReceived == AVERROR_EOF)
            {
                return true;
            }
            if (nReceived < 0)
            {
                sError = QStringLiteral("decode: ") + text(nReceived);
                return false;
            }
            // Source and target have the same size, so only the pixel format changes; the cached
            // context is reused unless a frame's size or format differs.
            c.pScale = sws_getCachedContext(c.pScale, c.pFrame->width, c.pFrame->height,
                                            static_cast<AVPixelFormat>(c.pFrame->format), c.pFrame->width,
                                            c.pFrame->height, packedFormat, SWS_POINT, nullptr, nullptr, nullptr);
            const int* pCoefficients = sws_getCoefficients(SWS_CS_ITU601);
            // BT.601 coefficients and full range (the 1s) for both sides, brightness 0, contrast
            // and saturation 1 << 16, which is 1.0 in 16.16 fixed point.
            sws_setColorspaceDetails(c.pScale, pCoefficients, 1, pCoefficients, 1, 0, 1 << 16, 1 << 16);
            // Alignment 1 means no row padding: GRAY8 at 320x240 gives 76800 bytes, one per pixel.
            const int nSize = av_image_get_buffer_size(packedFormat, c.pFrame->width, c.pFrame->height, 1);
            QByteArray picture(nSize, '\0');
            uint8_t* pPlanes[4] = {};
            int pLines[4] = {};
            av_image_fill_arrays(pPlanes, pLines, reinterpret_cast<uint8_t*>(picture.data()), packedFormat,
                                 c.pFrame->width, c.pFrame->height, 1);
            sws_scale(c.pScale, c.pFrame->data, c.pFrame->linesize, 0, c.pFrame->height, pPlanes, pLines);
            pictures.push_back(picture);
            const std::int64_t nPts = c.pFrame->best_effort_timestamp;
            // The timestamp is in the stream's time base: with 1/1000 a value of 40 becomes 40000
            // µs. A frame without one gets -1.
            presentationUs.push_back(nPts == AV_NOPTS_VALUE ? -1 : av_rescale_q(nPts, pStream->time_base, AVRational{1, 1000000}));
            av_frame_unref(c.pFrame);
        }
    };
    while ((nResult = av_read_frame(c.pFormat, c.pPacket)) >= 0)
    {
        if (c.pPacket->stream_index == nStream)
        {
            const int nSent = avcodec_send_packet(c.pCodec, c.pPacket);
            if (nSent < 0)
            {
                sError = QStringLiteral("send: ") + text(nSent);
                return false;
            }
            if (!takeFrames())
            {
                return false;
            }
        }
        // Packets of other streams are unreferenced too, since av_read_frame refills the same
        // packet each time.
        av_packet_unref(c.pPacket);
    }
    // The null packet starts draining, so the last takeFrames collects frames the decoder still
    // held; av_read_frame's end-of-file result is not treated as an error.
    avcodec_send_packet(c.pCodec, nullptr);
    return takeFrames();
}
