#pragma once

#include "AtomicFile.h"
#include "EncoderPicture.h"
#include "FrameEncoder.h"

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// A video file through FFmpeg: H.264 (libx264), MJPEG or FFV1 in MP4, Matroska or AVI. The file is
// written under a temporary name beside the target and renamed onto it by finish(). AVI stores a
// constant rate, so its times are rounded to frames of the nominal rate; MP4 and Matroska keep the
// camera's times.
class VideoFileEncoder : public FrameEncoder
{
public:
    VideoFileEncoder();
    ~VideoFileEncoder() override;

    bool open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
              QString& sProblem) override;
    bool write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem) override;
    bool finish(QString& sProblem) override;
    std::uint64_t bytesWritten() const override;
    std::uint64_t bytesToFinish() const override;

    // Empty when the container can hold the codec; otherwise the reason, for the user.
    static QString combinationProblem(RecordingOptions::Container container, RecordingOptions::Codec codec);

private:
    bool openCodec(const RecordingOptions& options, const tFrameInfo& first, QString& sProblem);
    bool openContainer(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
                       QString& sProblem);
    // Sends a picture (null: the end) and writes every packet the codec has ready.
    bool encode(AVFrame* pPicture, QString& sProblem);
    std::int64_t codecTime(std::int64_t nPresentationUs);
    QString failure(const QString& sWhat, int nError) const;
    void release();

    std::unique_ptr<AtomicFile> m_pFile;
    EncoderPicture m_Picture;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    AVStream* m_pStream = nullptr;
    AVFrame* m_pFrame = nullptr;
    AVPacket* m_pPacket = nullptr;
    bool m_bFrameRateTimes = false;
    double m_dRate = 25;
    std::int64_t m_nLastCodecTime = -1;
    std::uint64_t m_nFramesSent = 0;
    std::uint64_t m_nPacketsWritten = 0;
    std::uint64_t m_nLargestPacket = 0;
    std::uint64_t m_nPacketBytes = 0;
    std::uint64_t m_nFrameBytes = 0;
    // What the container holds in memory before it writes it.
    std::uint64_t m_nBufferedBytes = 0;
};
