/*
 * Writes the frames and their index through two AtomicFile targets. Each target is written through
 * its own unbuffered QFile opened on the temporary name. open() writes the index header, write()
 * appends a frame's bytes and then its index line, and finish() closes both and commits the data
 * before the index. The byte counters only count what was written whole, so a failed write can
 * truncate each file back to its last complete frame or line.
 */
#include "RawDumpEncoder.h"

#include "Helper.h"

#include <algorithm>

namespace
{
// Camera texts go into the index on one line each.
QByteArray oneLine(const QString& sText)
{
    QString sLine = sText;
    // Both kinds of line break become spaces, so a text cannot start a new line in the index.
    sLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return sLine.toUtf8();
}
} // namespace

QString RawDumpEncoder::indexFileName(const QString& sDataFileName)
{
    return sDataFileName + QStringLiteral(".idx");
}

bool RawDumpEncoder::open(const RecordingOptions& options, const RecordingMetadata& metadata, const tFrameInfo& first,
                          QString& sProblem)
{
    // Both files share the mode, so an existing index is only replaced when the data file may be.
    const AtomicFile::Target mode = options.bReplaceExisting ? AtomicFile::Target::Replace : AtomicFile::Target::CreateNew;
    m_pData = std::make_unique<AtomicFile>(options.sFileName, mode);
    m_pIndex = std::make_unique<AtomicFile>(indexFileName(options.sFileName), mode);
    // Short-circuit: a data file that cannot be opened stops before the index is opened.
    if (!openWriter(*m_pData, m_DataWriter, sProblem) || !openWriter(*m_pIndex, m_IndexWriter, sProblem))
    {
        return false;
    }
    // The first frame sets the largest frame, so bytesToFinish() already covers a frame of its
    // size before any write.
    m_nLargestFrame = first.Size();
    RecordingMetadata described = metadata;
    if (described.sPixelFormat.isEmpty())
    {
        described.sPixelFormat = Helper::convertFormatToString(first.PixelFormat());
    }
    // The header goes through writeIndex(), so its bytes count in m_nIndexBytes and in
    // bytesWritten().
    const QByteArray header = "# raw frame index 1\n# " + oneLine(described.comment())
                              + "\n# frame offset size width height pixelformat time_us\n";
    return writeIndex(header, sProblem);
}

bool RawDumpEncoder::openWriter(AtomicFile& target, QFile& writer, QString& sProblem)
{
    if (!target.open())
    {
        sProblem = target.error();
        return false;
    }
    writer.setFileName(target.temporaryName());
    // Unbuffered, so the count that write() returns reflects what reached the file rather than a
    // buffer.
    if (!writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    {
        sProblem = target.target() + QStringLiteral(": ") + writer.errorString();
        return false;
    }
    return true;
}

bool RawDumpEncoder::write(const tFrameInfo& frame, std::int64_t nPresentationUs, QString& sProblem)
{
    if (!m_DataWriter.isOpen())
    {
        sProblem = QStringLiteral("The recording file is not open.");
        return false;
    }
    if (m_DataWriter.write(reinterpret_cast<const char*>(frame.Data()), frame.Size()) != frame.Size())
    {
        sProblem = m_pData->target() + QStringLiteral(": ") + m_DataWriter.errorString();
        // The part of the frame that fitted goes, so the file ends with the last frame the index names.
        if (!m_DataWriter.resize(static_cast<qint64>(m_nDataBytes)))
        {
            sProblem += QStringLiteral(" (") + m_DataWriter.errorString() + QStringLiteral(")");
        }
        return false;
    }
    // The offset is the data size before this frame: after one frame of 1000 bytes, a second frame
    // of 1000 bytes gets the line starting "1 1000 1000".
    const QByteArray line = QByteArray::number(static_cast<qulonglong>(m_nFrames)) + ' '
                            + QByteArray::number(static_cast<qulonglong>(m_nDataBytes)) + ' '
                            + QByteArray::number(frame.Size()) + ' ' + QByteArray::number(frame.Width()) + ' '
                            + QByteArray::number(frame.Height()) + ' '
                            + oneLine(Helper::convertFormatToString(frame.PixelFormat())) + ' '
                            + QByteArray::number(static_cast<qlonglong>(nPresentationUs)) + '\n';
    // The counters advance only after the whole frame was written, so m_nDataBytes is always the
    // truncation point for the next failure.
    m_nDataBytes += frame.Size();
    m_nLargestFrame = std::max<std::uint64_t>(m_nLargestFrame, frame.Size());
    ++m_nFrames;
    return writeIndex(line, sProblem);
}

bool RawDumpEncoder::writeIndex(const QByteArray& line, QString& sProblem)
{
    if (m_IndexWriter.write(line) != line.size())
    {
        sProblem = m_pIndex->target() + QStringLiteral(": ") + m_IndexWriter.errorString();
        // Its last line stays whole.
        if (!m_IndexWriter.resize(static_cast<qint64>(m_nIndexBytes)))
        {
            sProblem += QStringLiteral(" (") + m_IndexWriter.errorString() + QStringLiteral(")");
        }
        return false;
    }
    m_nIndexBytes += static_cast<std::uint64_t>(line.size());
    return true;
}

bool RawDumpEncoder::finish(QString& sProblem)
{
    // A second finish() is refused, because the first one closed both writers.
    if (!m_DataWriter.isOpen() || !m_IndexWriter.isOpen())
    {
        sProblem = QStringLiteral("The recording file is not open.");
        return false;
    }
    m_DataWriter.close();
    m_IndexWriter.close();
    // The data first: an index never names frames that are not there.
    if (!m_pData->commit())
    {
        sProblem = m_pData->error();
        return false;
    }
    if (!m_pIndex->commit())
    {
        sProblem = m_pIndex->error();
        return false;
    }
    return true;
}
