#pragma once

#include "ConsumerQueue.h"
#include "ILogTarget.h"
#include "ImageWriter.h"
#include "tFrameInfo.h"

#include <QImage>
#include <QString>
#include <QThread>

#include <utility>

// Writes the images of one series to numbered files, off the GUI thread: converted images in any
// format Qt writes, or unconverted frames as 16-bit TIFF. The GUI thread sets the series up before
// start(), then enqueues; the thread reports each file it has handled and ends after the last.
// Each file is written whole before the next item is taken, so stopping never leaves a half file.
class SaveImageThread : public QThread, public ILogTarget
{
    Q_OBJECT

public:
    // The writer's library must outlive the thread.
    explicit SaveImageThread(const ImageWriter& writer = ImageWriter(), QObject* parent = nullptr);
    // Stops the queues and waits for the file under way.
    ~SaveImageThread() override;

    // Set while the thread does not run.
    void SetNumberToSave(unsigned int nNumber);
    void SetPath(const QString& sPath);
    void SetBaseName(const QString& sBaseName);
    void SetSaveFormat(const QString& sFormat);
    void SetSave16Bit(bool bSave16Bit);

    // nIndex counts from 1; the image with the index of the number to save is the last.
    void Enqueue(const QImage& image, unsigned int nIndex);
    void Enqueue(const tFrameInfo& frame, unsigned int nIndex);

    // Stopping drops what is queued and lets the thread end after the file under way. The thread
    // does not start processing by itself: a stop that comes before it runs must hold.
    void StartProcessing();
    void StopProcessing();

    // Any thread.
    void Log(const QString& sMessage) override;

signals:
    // The index of the item just handled, written or not.
    void setPosition(unsigned int nPos);
    void LogMessage(const QString& sMessage);

protected:
    void run() override;

private:
    void saveImages();
    void saveFrames();
    QString fileName(unsigned int nIndex) const;

    const ImageWriter m_Writer;
    ConsumerQueue<std::pair<unsigned int, QImage> > m_Images;
    ConsumerQueue<std::pair<unsigned int, tFrameInfo> > m_Frames;
    QString m_sPath;
    QString m_sFormat;
    QString m_sBaseName;
    unsigned int m_nNumberToSave = 0;
    bool m_bSave16Bit = false;
};
