/*
 * Each queued job carries the series number that was current when it was enqueued. run writes the
 * jobs one by one on this thread and skips those whose series newSeries has since replaced.
 */
#include "RawFrameWriter.h"

#include "RawFrameFile.h"
#include "ThreadJoin.h"

RawFrameWriter::RawFrameWriter()
    : m_Jobs(0)
{
}

RawFrameWriter::~RawFrameWriter()
{
    // Stopping the queue first makes WaitData return false, so run ends and wait can return.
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
    unsigned int nSeries = m_Series;
    unsigned int nWritten = 0;
    bool bFailed = false;
    while (m_Jobs.WaitData(job))
    {
        // Comparing with the live counter drops jobs queued before the latest newSeries.
        if (job.series != m_Series)
        {
            continue;
        }
        // On the first job of a new series, its file count and failure state start over.
        if (job.series != nSeries)
        {
            nSeries = job.series;
            nWritten = 0;
            bFailed = false;
        }
        if (bFailed)
        {
            continue;
        }
        QString sProblem;
        if (write(job, sProblem))
        {
            emit fileWritten(++nWritten);
        }
        else
        {
            bFailed = true;
            emit fileFailed(sProblem);
        }
    }
}

bool RawFrameWriter::write(const Job& job, QString& sProblem)
{
    return RawFrameFile::write(job.frame, job.path, AtomicFile::Target::CreateNew, sProblem);
}
