#pragma once

#include "ConsumerQueue.h"
#include "tFrameInfo.h"

#include <QString>
#include <QThread>

#include <atomic>

// Writes raw frame files off the copy threads. A copy thread that waited for the disk would be
// busy when the next frame arrives, and the frame would go back to the camera unsaved; here the
// record (which shares its bytes) waits instead, and every frame claimed for a file reaches it.
class RawFrameWriter : public QThread
{
    Q_OBJECT

public:
    RawFrameWriter();
    // Drops what is still queued and waits for the file under way.
    ~RawFrameWriter() override;

    // Any thread. The file holds exactly the record's Size() bytes, without a header.
    void Enqueue(const QString& sPath, const tFrameInfo& frame, unsigned int nFileNumber);
    // What is still queued is dropped unwritten and unreported: its series has ended, and its
    // file numbers must not count for the next one.
    void newSeries();

signals:
    // Also after a failure, so that a series of raw files still completes.
    void fileWritten(unsigned int nFileNumber);
    void logging(const QString& sMessage);

protected:
    void run() override;

private:
    struct Job
    {
        QString path;
        tFrameInfo frame;
        unsigned int fileNumber = 0;
        unsigned int series = 0;
    };

    void write(const Job& job);

    ConsumerQueue<Job> m_Jobs;
    std::atomic<unsigned int> m_Series{0};
};
