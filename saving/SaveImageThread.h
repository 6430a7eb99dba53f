#pragma once

#include "ConsumerQueue.h"
#include "ILogTarget.h"
#include "ImageWriter.h"
#include "tFrameInfo.h"

#include <QImage>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>
#include <utility>

// Writes the images of one series to numbered files, off the GUI thread: converted images in any
// format Qt writes, or unconverted frames as 16-bit TIFF. The GUI thread sets the series up before
// start(), then enqueues. While it runs, the thread and as many helper threads as the machine has
// cores each take the next item and write its file, so an encoder as slow as PNG's keeps up. Each
// file is created new (never over an existing one) and appears whole or not at all. The first
// file that cannot be written ends the series: nothing further is written.
class SaveImageThread : public QThread, public ILogTarget
{
    Q_OBJECT

public:
    // The writer's library must outlive the thread.
    explicit SaveImageThread(const ImageWriter& writer = ImageWriter(), QObject* parent = nullptr);
    // Stops the queues and waits for the files under way.
    ~SaveImageThread() override;

    // Set while the thread does not run.
    void SetNumberToSave(unsigned int nNumber);
    void SetPath(const QString& sPath);
    void SetBaseName(const QString& sBaseName);
    void SetSaveFormat(const QString& sFormat);
    void SetSave16Bit(bool bSave16Bit);
    // How many files are written at once; 0 (the default) means one per core.
    void SetWriterCount(unsigned int nWriters);

    // nIndex counts from 1 and names the file; the image with the index of the number to save is
    // the last.
    void Enqueue(const QImage& image, unsigned int nIndex);
    void Enqueue(const tFrameInfo& frame, unsigned int nIndex);

    // Stopping drops what is queued and lets the thread end after the files under way. The thread
    // does not start processing by itself: a stop that comes before it runs must hold. Starting
    // also begins a new count of written files.
    void StartProcessing();
    void StopProcessing();

    // Files of this series written whole so far. Any thread.
    unsigned int written() const { return m_nWritten; }
    // The first failure, naming the file and the reason; empty while there is none. Final once
    // the thread has ended.
    QString firstFailure() const;

    // Any thread.
    void Log(const QString& sMessage) override;

signals:
    // The number of files of the series written whole so far; the series is complete when it
    // reaches the number to save.
    void setPosition(unsigned int nWritten);
    // The first file that could not be written; the series ends without writing more.
    void failed(const QString& sReason);
    void LogMessage(const QString& sMessage);

protected:
    void run() override;

private:
    // One writer's loop; several run at once.
    void writeItems();
    bool writeNext(QString& sProblem);
    void fail(const QString& sProblem);
    QString fileName(unsigned int nIndex) const;

    const ImageWriter m_Writer;
    ConsumerQueue<std::pair<unsigned int, QImage> > m_Images;
    ConsumerQueue<std::pair<unsigned int, tFrameInfo> > m_Frames;
    QString m_sPath;
    QString m_sFormat;
    QString m_sBaseName;
    unsigned int m_nNumberToSave = 0;
    unsigned int m_nWriters = 0;
    bool m_bSave16Bit = false;
    std::atomic<unsigned int> m_nWritten{0};
    mutable std::mutex m_FailureMutex;
    QString m_sFirstFailure;
};
