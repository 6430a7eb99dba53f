#pragma once

#include "ConsumerQueue.h"
#include "tFrameInfo.h"

#include <QString>
#include <QThread>

#include <atomic>

// Writes raw frame files off the copy threads. A copy thread that waited for the disk would be
// busy when the next frame arrives, and the frame would go back to the camera unsaved; here the
// record (which shares its bytes) waits instead, and every frame claimed for a file reaches it.
// Each file is created new (never over an existing one) and appears whole or not at all; the
// first file that cannot be written ends the series' writing.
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
    // files must not count for the next one.
    void newSeries();

signals:
    // The number of files of the series written whole so far.
    void fileWritten(unsigned int nWritten);
    // The first file of the series that could not be written, naming it and the reason; the
    // series' later files are not written.
    void fileFailed(const QString& sReason);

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

    bool write(const Job& job, QString& sProblem);

    ConsumerQueue<Job> m_Jobs;
    std::atomic<unsigned int> m_Series{0};
};
