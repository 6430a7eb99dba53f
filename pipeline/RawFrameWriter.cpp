/*
 * Runs raw-frame file jobs on its own thread. Enqueue stamps each job with the current series
 * number, and run() writes it only while that number is still current. write() reports every job
 * it handles through fileWritten, whether the file was written or failed.
 */
#include "RawFrameWriter.h"

#include "ThreadJoin.h"

#include <QDataStream>
#include <QFile>

RawFrameWriter::RawFrameWriter()
    : m_Jobs(0)
{
}

RawFrameWriter::~RawFrameWriter()
{
    // Stopping the queue ends the run() loop, after which wait() joins the thread.
    m_Jobs.StopProcessing();
    wait();
    ThreadJoin::joined(this);
}

void RawFrameWriter::Enqueue(const QString& sPath, const tFrameInfo& frame, unsigned int nFileNumber)
{
    m_Jobs.Enqueue(Job{sPath, frame, nFileNumber, m_Series});
}

void RawFrameWriter::newSeries()
{
    ++m_Series;
}

void RawFrameWriter::run()
{
    const ThreadJoin::WorkDone done(this);
    Job job;
    while (m_Jobs.WaitData(job))
    {
        // Jobs enqueued before the last newSeries() are skipped without any signal.
        if (job.series == m_Series)
        {
            write(job);
        }
    }
}

void RawFrameWriter::write(const Job& job)
{
    QFile file(job.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        emit logging(QStringLiteral("Could not open raw data file %1: %2").arg(job.path, file.errorString()));
    }
    else
    {
        QDataStream stream(&file);
        const int nSize = static_cast<int>(job.frame.Size());
        const bool bWritten =
            stream.writeRawData(reinterpret_cast<const char*>(job.frame.Data()), nSize) == nSize && file.flush();
        if (!bWritten)
        {
            emit logging(QStringLiteral("Could not write raw data file %1: %2").arg(job.path, file.errorString()));
        }
    }
    // Emitted after both failure branches too, each of which has already logged its reason.
    emit fileWritten(job.fileNumber);
}
