#pragma once

#include "AtomicFile.h"
#include "FrameEncoder.h"

#include <QFile>

#include <memory>

// The frames' bytes as the camera sent them, one after another in the target file, and a text
// index beside it (the target's name with ".idx" added) that says where each frame starts, its
// size, geometry, pixel format and presentation time. Nothing is converted, so it keeps up with
// the fastest cameras a disk can take. Both files are written under temporary names and renamed
// together by finish().
class RawDumpEncoder : public FrameEncoder
{
public:
    bool open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
              QString& sProblem) override;
    bool write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem) override;
    bool finish(QString& sProblem) override;
    std::uint64_t bytesWritten() const override { return m_nDataBytes + m_nIndexBytes; }
    std::uint64_t bytesToFinish() const override { return m_nLargestFrame + kIndexLineBytes; }

    static QString indexFileName(const QString& sDataFileName);

private:
    static constexpr std::uint64_t kIndexLineBytes = 128;

    bool writeIndex(const QByteArray& line, QString& sProblem);
    static bool openWriter(AtomicFile& target, QFile& writer, QString& sProblem);

    // The files are written through writers of their own, so that a write that fails (a full
    // disk) leaves them fit to be kept up to the last whole frame; AtomicFile names and renames.
    std::unique_ptr<AtomicFile> m_pData;
    std::unique_ptr<AtomicFile> m_pIndex;
    QFile m_DataWriter;
    QFile m_IndexWriter;
    std::uint64_t m_nFrames = 0;
    std::uint64_t m_nDataBytes = 0;
    std::uint64_t m_nIndexBytes = 0;
    std::uint64_t m_nLargestFrame = 0;
};
