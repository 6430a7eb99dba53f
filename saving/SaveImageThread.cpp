/*
 * Saves a numbered series of pictures: converted QImages, or unconverted frames as TIFF when
 * 16-bit saving is on. Enqueue queues each pair of index and picture. StartProcessing clears the
 * count and the recorded failure and starts both queues. run spreads the work over several writer
 * threads, itself included, all taking items from the same queue. A shared count reports progress
 * and stops the queues once the requested number is reached; the first failure stops them too and
 * is kept for firstFailure.
 */
#include "SaveImageThread.h"

#include "SeriesNaming.h"
#include "ThreadJoin.h"

#include <algorithm>
#include <thread>
#include <vector>

SaveImageThread::SaveImageThread(const ImageWriter& writer, QObject* parent)
    : QThread(parent)
    , m_Writer(writer)
    , m_Images(0)
    , m_Frames(0)
{
}

SaveImageThread::~SaveImageThread()
{
    StopProcessing();
    wait();
    ThreadJoin::joined(this);
}

void SaveImageThread::SetNumberToSave(unsigned int nNumber)
{
    m_nNumberToSave = nNumber;
}

void SaveImageThread::SetPath(const QString& sPath)
{
    m_sPath = sPath;
}

void SaveImageThread::SetBaseName(const QString& sBaseName)
{
    m_sBaseName = sBaseName;
}

void SaveImageThread::SetSaveFormat(const QString& sFormat)
{
    m_sFormat = sFormat;
}

void SaveImageThread::SetSave16Bit(bool bSave16Bit)
{
    m_bSave16Bit = bSave16Bit;
}

void SaveImageThread::SetWriterCount(unsigned int nWriters)
{
    m_nWriters = nWriters;
}

void SaveImageThread::Enqueue(const QImage& image, unsigned int nIndex)
{
    m_Images.Enqueue(std::make_pair(nIndex, image));
}

void SaveImageThread::Enqueue(const tFrameInfo& frame, unsigned int nIndex)
{
    m_Frames.Enqueue(std::make_pair(nIndex, frame));
}

void SaveImageThread::StartProcessing()
{
    m_nWritten = 0;
    {
        const std::lock_guard<std::mutex> lock(m_FailureMutex);
        m_sFirstFailure.clear();
    }
    m_Images.StartProcessing();
    m_Frames.StartProcessing();
}

void SaveImageThread::StopProcessing()
{
    m_Images.StopProcessing();
    m_Frames.StopProcessing();
}

QString SaveImageThread::firstFailure() const
{
    const std::lock_guard<std::mutex> lock(m_FailureMutex);
    return m_sFirstFailure;
}

void SaveImageThread::Log(const QString& sMessage)
{
    emit LogMessage(sMessage);
}

void SaveImageThread::run()
{
    const ThreadJoin::WorkDone done(this);
    // Checked before any writer starts, so a missing TIFF library fails the series once rather
    // than once per file.
    if (m_bSave16Bit && !m_Writer.IsAvailable())
    {
        fail(QStringLiteral("16-bit TIFF saving is not available"));
        return;
    }
    // Zero means one writer per hardware thread, and at least one, since hardware_concurrency may
    // report 0. For example, with 8 hardware threads this thread works alongside 7 helpers.
    const unsigned int nWriters =
        m_nWriters != 0 ? m_nWriters : std::max(1U, static_cast<unsigned int>(std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (unsigned int n = 1; n < nWriters; ++n)
    {
        helpers.emplace_back([this] { writeItems(); });
    }
    // This thread writes as well, then joins the helpers, so run ends only after every writer has
    // returned.
    writeItems();
    for (std::thread& helper : helpers)
    {
        helper.join();
    }
}

void SaveImageThread::writeItems()
{
    QString sProblem;
    while (writeNext(sProblem))
    {
        const unsigned int nWritten = ++m_nWritten;
        emit setPosition(nWritten);
        // Whichever writer reaches the target stops both queues, and the other writers then leave
        // when WaitData returns false.
        if (nWritten >= m_nNumberToSave)
        {
            StopProcessing();
        }
    }
    // An empty problem means the queue was stopped, which is not a failure.
    if (!sProblem.isEmpty())
    {
        fail(sProblem);
    }
}

// False when the queue was stopped (sProblem stays empty) or the file could not be written.
bool SaveImageThread::writeNext(QString& sProblem)
{
    // The 16-bit setting decides which of the two queues this writer reads.
    if (!m_bSave16Bit)
    {
        std::pair<unsigned int, QImage> item;
        if (!m_Images.WaitData(item))
        {
            return false;
        }
        // CreateNew makes a name clash fail instead of overwriting an earlier file.
        return ImageWriter::WriteImage(item.second, fileName(item.first), sProblem, AtomicFile::Target::CreateNew,
                                       ImageWriter::Compression::Fast);
    }
    std::pair<unsigned int, tFrameInfo> item;
    if (!m_Frames.WaitData(item))
    {
        return false;
    }
    return m_Writer.WriteTiff(item.second, fileName(item.first), sProblem, AtomicFile::Target::CreateNew);
}

void SaveImageThread::fail(const QString& sProblem)
{
    // Stopping comes first, so every writer ends. Only the first problem from any writer is kept
    // and signalled; later ones are dropped.
    StopProcessing();
    {
        const std::lock_guard<std::mutex> lock(m_FailureMutex);
        if (!m_sFirstFailure.isEmpty())
        {
            return;
        }
        m_sFirstFailure = sProblem;
    }
    emit failed(sProblem);
}

QString SaveImageThread::fileName(unsigned int nIndex) const
{
    return SeriesNaming::fileName(m_sPath, m_sBaseName, nIndex, m_sFormat);
}
