#include "SaveImageThread.h"

#include "SeriesNaming.h"
#include "ThreadJoin.h"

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
    m_Images.StartProcessing();
    m_Frames.StartProcessing();
}

void SaveImageThread::StopProcessing()
{
    m_Images.StopProcessing();
    m_Frames.StopProcessing();
}

void SaveImageThread::Log(const QString& sMessage)
{
    emit LogMessage(sMessage);
}

void SaveImageThread::run()
{
    const ThreadJoin::WorkDone done(this);
    if (!m_bSave16Bit)
    {
        saveImages();
    }
    else if (m_Writer.IsAvailable())
    {
        saveFrames();
    }
    else
    {
        Log(QStringLiteral("error 16-bit TIFF saving is not available"));
    }
}

void SaveImageThread::saveImages()
{
    std::pair<unsigned int, QImage> item;
    while (m_Images.WaitData(item))
    {
        const QString sFileName = fileName(item.first);
        QString sProblem;
        if (!ImageWriter::WriteImage(item.second, sFileName, sProblem))
        {
            Log(QStringLiteral("error could not write image %1: %2").arg(sFileName, sProblem));
        }
        emit setPosition(item.first);
        if (item.first >= m_nNumberToSave)
        {
            return;
        }
    }
}

void SaveImageThread::saveFrames()
{
    std::pair<unsigned int, tFrameInfo> item;
    while (m_Frames.WaitData(item))
    {
        m_Writer.WriteTiff(item.second, fileName(item.first), this);
        emit setPosition(item.first);
        if (item.first >= m_nNumberToSave)
        {
            return;
        }
    }
}

QString SaveImageThread::fileName(unsigned int nIndex) const
{
    return SeriesNaming::fileName(m_sPath, m_sBaseName, nIndex, m_sFormat);
}
