/*
 * Encodes camera frames with FFmpeg and writes them into an MP4, Matroska or AVI file, which is
 * written under a temporary name and committed to its target name at the end. open first checks
 * that the codec and container go together and sets up the picture conversion from the first
 * frame. It then opens the file, opens the encoder and writes the container header. write converts
 * each frame, gives it a strictly increasing time and calls encode, which moves every packet the
 * codec has ready into the file. finish drains the codec, writes the trailer, and closes and
 * commits the file. bytesToFinish estimates from the packet sizes seen so far how much disk
 * finishing still needs.
 */
#include "VideoFileEncoder.h"

#include "Helper.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace
{
// The container's index grows by about this much per frame (MP4 sample tables, AVI's idx1).
constexpr std::uint64_t kIndexBytesPerFrame = 32;
// Headers, FFmpeg's write buffer and what the file system needs to rename.
constexpr std::uint64_t kFinishingBytes = 1024 * 1024;
// Matroska collects a cluster in memory before it writes it; a cluster of at most a second or
// this many bytes keeps the file's size up to date and what finishing writes at once small.
constexpr std::uint64_t kClusterBytes = 2 * 1024 * 1024;

// These are the muxer short names that av_guess_format knows. A value outside the enum falls back
// to Matroska.
const char* muxerName(RecordingOptions::Container container)
{
    switch (container)
    {
    case RecordingOptions::Container::Mp4:
        return "mp4";
    case RecordingOptions::Container::Mkv:
        return "matroska";
    case RecordingOptions::Container::Avi:
        return "avi";
    }
    return "matroska";
}

struct CodecFacts
{
    const char* pEncoder;
    AVCodecID id;
};

// Ffv1 and RawDump both leave the switch and get FFV1 after it.
CodecFacts facts(RecordingOptions::Codec codec)
{
    switch (codec)
    {
    case RecordingOptions::Codec::H264:
        return {"libx264", AV_CODEC_ID_H264};
    case RecordingOptions::Codec::Mjpeg:
        return {"mjpeg", AV_CODEC_ID_MJPEG};
    case RecordingOptions::Codec::Ffv1:
    case RecordingOptions::Codec::RawDump:
        break;
    }
    return {"ffv1", AV_CODEC_ID_FFV1};
}

QString errorText(int nError)
{
    // Zero-filled, so the text is terminated even if av_strerror writes nothing into it.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(nError, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

void setMetadata(AVDictionary** ppDictionary, const char* pKey, const QString& sValue)
{
    // Empty values are not stored, so unknown camera details leave no empty tags in the file.
    if (!sValue.isEmpty())
    {
        av_dict_set(ppDictionary, pKey, sValue.toUtf8().constData(), 0);
    }
}
} // namespace

VideoFileEncoder::VideoFileEncoder()
{
    // FFmpeg and libx264 print their statistics and remarks to standard error, into the
    // command-line tool's output; the failures that matter come back as results.
    static std::once_flag quiet;
    // call_once sets FFmpeg's process-wide log level a single time, however many encoders are made
    // and on whatever threads.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
}

VideoFileEncoder::~VideoFileEncoder()
{
    release();
}

QString VideoFileEncoder::combinationProblem(RecordingOptions::Container container, RecordingOptions::Codec codec)
{
    // RawDump needs no FFmpeg encoder or muxer, so it passes with any container.
    if (codec == RecordingOptions::Codec::RawDump)
    {
        return QString();
    }
    if (avcodec_find_encoder_by_name(facts(codec).pEncoder) == nullptr)
    {
        return QStringLiteral("This system's FFmpeg has no %1 encoder.").arg(RecordingOptions::codecName(codec));
    }
    const AVOutputFormat* pFormat = av_guess_format(muxerName(container), nullptr, nullptr);
    // avformat_query_codec returns 1 only when the muxer is known to store the codec. A result of
    // 0 or below counts as a refusal.
    if (pFormat == nullptr || avformat_query_codec(pFormat, facts(codec).id, FF_COMPLIANCE_NORMAL) != 1)
    {
        return QStringLiteral("%1 files cannot hold %2 video; choose another container.")
            .arg(RecordingOptions::containerName(container), RecordingOptions::codecName(codec));
    }
    return QString();
}

bool VideoFileEncoder::open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
                            QString& sProblem)
{
    sProblem = combinationProblem(options.container, options.codec);
    // The picture conversion is set up from the first frame before the file is made, so an
    // unusable pixel format fails before any file is opened.
    if (!sProblem.isEmpty() || !m_Picture.setup(options.codec, first, sProblem))
    {
        return false;
    }
    // With no nominal rate, 25 frames per second is assumed for rate control and for AVI times.
    m_dRate = options.dNominalRate > 0 ? options.dNominalRate : 25;
    // AVI counts time in frames of the nominal rate, and the other containers count microseconds.
    // This flag chooses which clock codecTime uses.
    m_bFrameRateTimes = options.container == RecordingOptions::Container::Avi;
    m_nFrameBytes = first.Size();
    m_pFile = std::make_unique<AtomicFile>(options.sFileName, options.bReplaceExisting ? AtomicFile::Target::Replace
                                                                                      : AtomicFile::Target::CreateNew);
    if (!m_pFile->open())
    {
        sProblem = m_pFile->error();
        return false;
    }
    // The codec must be open before the container, because the stream's parameters are copied from
    // the codec context.
    return openCodec(options, first, sProblem) && openContainer(options, metadata, first, sProblem);
}

bool VideoFileEncoder::openCodec(const RecordingOptions& options, const tFrameInfo& first, QString& sProblem)
{
    const AVCodec* pEncoder = avcodec_find_encoder_by_name(facts(options.codec).pEncoder);
    // The frame and packet are allocated even when the encoder is missing, so one check covers all
    // three. release frees whatever was made.
    m_pCodec = pEncoder != nullptr ? avcodec_alloc_context3(pEncoder) : nullptr;
    m_pFrame = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    if (m_pCodec == nullptr || m_pFrame == nullptr || m_pPacket == nullptr)
    {
        sProblem = QStringLiteral("The %1 encoder could not be made.").arg(RecordingOptions::codecName(options.codec));
        return false;
    }
    m_pCodec->width = static_cast<int>(first.Width());
    m_pCodec->height = static_cast<int>(first.Height());
    m_pCodec->pix_fmt = m_Picture.pixelFormat();
    m_pCodec->color_range = AVCOL_RANGE_JPEG;
    // av_d2q turns the rate into a fraction whose terms are at most 100000. For example, 29.97
    // becomes 2997/100.
    m_pCodec->framerate = av_d2q(m_dRate, 100000);
    // With frame-rate times one tick is one frame, such as 1/25 s at 25 fps. Otherwise one tick is
    // a microsecond.
    m_pCodec->time_base = m_bFrameRateTimes ? av_inv_q(m_pCodec->framerate) : AVRational{1, 1000000};
    // A thread count of 0 lets the codec choose its own number of threads.
    m_pCodec->thread_count = 0;
    AVDictionary* pOptions = nullptr;
    switch (options.codec)
    {
    case RecordingOptions::Codec::H264:
        // Camera frames carry sensor noise, which the slower presets spend their time on: "fast"
        // and "veryfast" cost 45-90 ms of CPU per 1920 x 1080 frame, more than two cores give at
        // 30 frames per second beside acquisition and display; "ultrafast" about 10 ms, for a
        // larger file at the same quality.
        av_dict_set(&pOptions, "preset", "ultrafast", 0);
        // Quality maps linearly onto x264's CRF, where lower means better. Quality 75 gives 50 -
        // 30 = 20, 100 gives 10, and 0 gives 50.
        av_dict_set(&pOptions, "crf", QByteArray::number(50 - 0.4 * options.nQuality, 'f', 1).constData(), 0);
        // AVI keeps no presentation order apart from the decoding order.
        if (m_bFrameRateTimes)
        {
            m_pCodec->max_b_frames = 0;
        }
        break;
    case RecordingOptions::Codec::Mjpeg:
        m_pCodec->flags |= AV_CODEC_FLAG_QSCALE;
        // Quality maps onto a fixed quantiser, scaled into lambda units, from 2 at quality 100 to
        // 22 at quality 0. Quality 75 gives 2 + 25 × 0.2 = 7.
        m_pCodec->global_quality = static_cast<int>(std::lround(FF_QP2LAMBDA * (2 + (100 - options.nQuality) * 0.2)));
        break;
    case RecordingOptions::Codec::Ffv1:
    case RecordingOptions::Codec::RawDump:
        // Version 3 codes slices in parallel and checks each with a CRC.
        av_dict_set(&pOptions, "level", "3", 0);
        av_dict_set(&pOptions, "slicecrc", "1", 0);
        m_pCodec->slices = 4;
        break;
    }
    const AVOutputFormat* pFormat = av_guess_format(muxerName(options.container), nullptr, nullptr);
    // Muxers that keep the codec's headers once, in the stream description, need them as
    // extradata. The encoder produces extradata only if this flag is set before it opens.
    if (pFormat != nullptr && (pFormat->flags & AVFMT_GLOBALHEADER) != 0)
    {
        m_pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    const int nOpened = avcodec_open2(m_pCodec, pEncoder, &pOptions);
    // avcodec_open2 removes the options it used. Any left over are freed here without being
    // reported.
    av_dict_free(&pOptions);
    if (nOpened < 0)
    {
        sProblem = failure(QStringLiteral("The %1 encoder refused the frames").arg(RecordingOptions::codecName(options.codec)), nOpened);
        return false;
    }
    // The frame describes the same picture as the codec. write sets these fields again after each
    // unref.
    m_pFrame->format = m_pCodec->pix_fmt;
    m_pFrame->width = m_pCodec->width;
    m_pFrame->height = m_pCodec->height;
    m_pFrame->color_range = AVCOL_RANGE_JPEG;
    return true;
}

bool VideoFileEncoder::openContainer(const RecordingOptions& options, const RecordingMetadata& metadata,
                                     const tFrameInfo& first, QString& sProblem)
{
    // FFmpeg writes only to the temporary name. The target name is taken only by commit in finish.
    const QByteArray temporary = QFile::encodeName(m_pFile->temporaryName());
    int nResult = avformat_alloc_output_context2(&m_pFormat, nullptr, muxerName(options.container), temporary.constData());
    if (nResult < 0 || m_pFormat == nullptr)
    {
        sProblem = failure(QStringLiteral("The container could not be made"), nResult);
        return false;
    }
    m_pStream = avformat_new_stream(m_pFormat, nullptr);
    if (m_pStream == nullptr)
    {
        sProblem = QStringLiteral("The container could not take a video stream.");
        return false;
    }
    // This result is checked together with avio_open below. If copying the parameters fails, the
    // file is not opened and the failure is reported as the file not opening.
    nResult = avcodec_parameters_from_context(m_pStream->codecpar, m_pCodec);
    // The muxer may change the stream's time base in avformat_write_header, which is why encode
    // rescales the times of each packet.
    m_pStream->time_base = m_pCodec->time_base;
    m_pStream->avg_frame_rate = m_pCodec->framerate;
    if (m_bFrameRateTimes)
    {
        // r_frame_rate is set only for AVI, whose times count frames.
        m_pStream->r_frame_rate = m_pCodec->framerate;
    }
    // The camera's own name for its pixel format is preferred. The pipeline's name for the frame's
    // format is used when the camera gave none.
    const QString sPixelFormat =
        metadata.sPixelFormat.isEmpty() ? Helper::convertFormatToString(first.PixelFormat()) : metadata.sPixelFormat;
    RecordingMetadata described = metadata;
    described.sPixelFormat = sPixelFormat;
    setMetadata(&m_pFormat->metadata, "comment", described.comment());
    setMetadata(&m_pFormat->metadata, "camera_model", metadata.sModel);
    setMetadata(&m_pFormat->metadata, "camera_serial_number", metadata.sSerialNumber);
    setMetadata(&m_pFormat->metadata, "pixel_format", sPixelFormat);
    if (metadata.dExposureUs >= 0)
    {
        setMetadata(&m_pFormat->metadata, "exposure_time_us", QString::number(metadata.dExposureUs, 'g', 8));
    }
    if (nResult >= 0)
    {
        nResult = avio_open(&m_pFormat->pb, temporary.constData(), AVIO_FLAG_WRITE);
    }
    if (nResult < 0)
    {
        sProblem = failure(QStringLiteral("The file could not be opened"), nResult);
        return false;
    }
    AVDictionary* pOptions = nullptr;
    // MP4 otherwise keeps only the tags of its own standard.
    av_dict_set(&pOptions, "movflags", "use_metadata_tags", 0);
    if (options.container == RecordingOptions::Container::Mkv)
    {
        // Matroska may hold up to one cluster in memory, which bytesToFinish must count. The other
        // containers leave m_nBufferedBytes unchanged.
        m_nBufferedBytes = kClusterBytes;
        // A cluster closes after 1000 ms or kClusterBytes, whichever it reaches first.
        av_dict_set(&pOptions, "cluster_time_limit", "1000", 0);
        av_dict_set(&pOptions, "cluster_size_limit", QByteArray::number(static_cast<qulonglong>(kClusterBytes)).constData(), 0);
    }
    nResult = avformat_write_header(m_pFormat, &pOptions);
    av_dict_free(&pOptions);
    if (nResult < 0)
    {
        sProblem = failure(QStringLiteral("The file's header could not be written"), nResult);
        return false;
    }
    return true;
}

std::int64_t VideoFileEncoder::codecTime(std::int64_t nPresentationUs)
{
    std::int64_t nTime = nPresentationUs;
    if (m_bFrameRateTimes)
    {
        // At 25 fps, a frame at 1,000,000 µs gets time 25, and one at 1,020,000 µs gives 25.5,
        // which rounds to 26. If two frames both rounded to 25, the second would get 26 below.
        nTime = std::llround(static_cast<double>(nPresentationUs) * m_dRate / 1e6);
    }
    // Two camera frames closer than one frame of the nominal rate still get their own times.
    nTime = std::max(nTime, m_nLastCodecTime + 1);
    m_nLastCodecTime = nTime;
    return nTime;
}

bool VideoFileEncoder::write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem)
{
    if (m_pFormat == nullptr)
    {
        sProblem = QStringLiteral("The recording file is not open.");
        return false;
    }
    // The codec may still hold the last picture, so each frame gets its own buffer.
    av_frame_unref(m_pFrame);
    m_pFrame->format = m_pCodec->pix_fmt;
    m_pFrame->width = m_pCodec->width;
    m_pFrame->height = m_pCodec->height;
    m_pFrame->color_range = AVCOL_RANGE_JPEG;
    // An alignment of 0 lets FFmpeg pick the one that suits the current CPU.
    const int nAllocated = av_frame_get_buffer(m_pFrame, 0);
    if (nAllocated < 0)
    {
        sProblem = failure(QStringLiteral("No memory for a picture"), nAllocated);
        return false;
    }
    if (!m_Picture.fill(frame, m_pFrame, sProblem))
    {
        return false;
    }
    // m_nFramesSent counts the frames given to the codec. Together with m_nPacketsWritten it tells
    // bytesToFinish how many frames the codec still holds.
    m_pFrame->pts = codecTime(nPresentationUs);
    ++m_nFramesSent;
    return encode(m_pFrame, sProblem);
}

bool VideoFileEncoder::encode(AVFrame* pPicture, QString& sProblem)
{
    // A null picture, sent by finish, starts draining. receive_packet then gives out the held
    // packets and ends with AVERROR_EOF.
    int nResult = avcodec_send_frame(m_pCodec, pPicture);
    if (nResult < 0)
    {
        sProblem = failure(QStringLiteral("The encoder failed"), nResult);
        return false;
    }
    for (;;)
    {
        nResult = avcodec_receive_packet(m_pCodec, m_pPacket);
        // EAGAIN means the codec needs more input before it gives another packet, and EOF follows
        // the last packet after draining. Both end this call with success.
        if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF)
        {
            return true;
        }
        if (nResult < 0)
        {
            sProblem = failure(QStringLiteral("The encoder failed"), nResult);
            return false;
        }
        m_nLargestPacket = std::max(m_nLargestPacket, static_cast<std::uint64_t>(m_pPacket->size));
        m_nPacketBytes += static_cast<std::uint64_t>(m_pPacket->size);
        // Packet times are in the codec's time base and are converted here to the stream's, which
        // the muxer may have changed.
        av_packet_rescale_ts(m_pPacket, m_pCodec->time_base, m_pStream->time_base);
        m_pPacket->stream_index = m_pStream->index;
        nResult = av_write_frame(m_pFormat, m_pPacket);
        av_packet_unref(m_pPacket);
        // pb->error catches a write error on the I/O context that av_write_frame itself did not
        // return.
        if (nResult < 0 || m_pFormat->pb->error < 0)
        {
            sProblem = failure(QStringLiteral("The file could not be written"), nResult < 0 ? nResult : m_pFormat->pb->error);
            return false;
        }
        ++m_nPacketsWritten;
    }
}

bool VideoFileEncoder::finish(QString& sProblem)
{
    if (m_pFormat == nullptr || m_pFile == nullptr)
    {
        sProblem = QStringLiteral("The recording file is not open.");
        return false;
    }
    QString sEncoderProblem;
    // Whatever the encoder still holds is lost if it cannot be written, but the trailer may fit.
    const bool bDrained = encode(nullptr, sEncoderProblem);
    // The trailer is written and the file closed even after a failed drain, so the file can still
    // be kept and play.
    int nResult = av_write_trailer(m_pFormat);
    const int nClosed = avio_closep(&m_pFormat->pb);
    // If both fail, the trailer's error is the one reported.
    if (nResult >= 0)
    {
        nResult = nClosed;
    }
    if (nResult < 0)
    {
        sProblem = failure(QStringLiteral("The file could not be closed"), nResult);
        return false;
    }
    // Commit runs only after the file is fully closed. A drain failure is reported only after a
    // successful commit, so a caller can end up with both a kept file and a problem.
    if (!m_pFile->commit())
    {
        sProblem = m_pFile->error();
        return false;
    }
    if (!bDrained)
    {
        sProblem = sEncoderProblem;
        return false;
    }
    return true;
}

std::uint64_t VideoFileEncoder::bytesWritten() const
{
    if (m_pFormat == nullptr || m_pFormat->pb == nullptr)
    {
        return 0;
    }
    // avio_tell counts the bytes handed to the I/O context, including those still in its buffer. A
    // negative error value reads as 0.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, avio_tell(m_pFormat->pb)));
}

std::uint64_t VideoFileEncoder::bytesToFinish() const
{
    // These are frames given to the codec that have not yet come out as packets. The count is kept
    // from going below zero.
    const std::uint64_t nHeld = m_nFramesSent > m_nPacketsWritten ? m_nFramesSent - m_nPacketsWritten : 0;
    // Before the first packet a frame may code to about its own size.
    if (m_nPacketsWritten == 0)
    {
        // With no packet size known yet, each held frame and the next one are assumed to code to
        // the full size of the first frame.
        return kFinishingBytes + m_nBufferedBytes + kIndexBytesPerFrame * (m_nFramesSent + 1) + m_nFrameBytes * (nHeld + 1);
    }
    // For example, after 100 frames sent and 98 packets totalling 5,000,000 bytes, the average is
    // 51,020 and 2 frames are held. The estimate is then 1 MiB + buffered + 32 × 101 + the largest
    // packet + 102,040.
    const std::uint64_t nAverage = m_nPacketBytes / m_nPacketsWritten;
    return kFinishingBytes + m_nBufferedBytes + kIndexBytesPerFrame * (m_nFramesSent + 1) + m_nLargestPacket
           + nAverage * nHeld;
}

QString VideoFileEncoder::failure(const QString& sWhat, int nError) const
{
    // Messages start with the target's name, or with an empty name before the file exists.
    const QString sName = m_pFile != nullptr ? m_pFile->target() : QString();
    return QStringLiteral("%1: %2: %3.").arg(sName, sWhat, errorText(nError));
}

void VideoFileEncoder::release()
{
    // The destructor calls release whether or not finish ran. avio_closep nulls pb, and closing a
    // null pb does nothing, so nothing is closed twice.
    if (m_pFormat != nullptr)
    {
        avio_closep(&m_pFormat->pb);
        avformat_free_context(m_pFormat);
        m_pFormat = nullptr;
    }
    // These free functions take the pointer's address and null it, so a second call, or one on an
    // encoder that never opened, does nothing.
    avcodec_free_context(&m_pCodec);
    av_frame_free(&m_pFrame);
    av_packet_free(&m_pPacket);
}
