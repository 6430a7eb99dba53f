#include "AtomicFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A name beside the target that no other file has, created exclusively with the permissions any
// new file gets (0666 less the creation mask).
int createTemporary(const QString& sFolder, const QString& sName, QString& sTemporary)
{
    for (int nAttempt = 0; nAttempt < 100; ++nAttempt)
    {
        sTemporary = sFolder + QStringLiteral("/.") + sName + QStringLiteral(".")
                     + QString::number(QRandomGenerator::global()->generate64(), 36);
        const int nDescriptor =
            ::open(QFile::encodeName(sTemporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (nDescriptor >= 0 || errno != EEXIST)
        {
            return nDescriptor;
        }
    }
    return -1;
}

// Without replacing: the kernel refuses an existing target in the same step as the rename. A
// file system that cannot do that gets a hard link, which refuses an existing name as well.
int renameNoReplace(const char* pFrom, const char* pTo)
{
    if (::renameat2(AT_FDCWD, pFrom, AT_FDCWD, pTo, RENAME_NOREPLACE) == 0)
    {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS)
    {
        return -1;
    }
    if (::link(pFrom, pTo) != 0)
    {
        return -1;
    }
    ::unlink(pFrom);
    return 0;
}

// 0 or the errno of opening or syncing the file.
int syncFile(const QByteArray& file)
{
    const int nFile = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (nFile < 0)
    {
        return errno;
    }
    const int nError = ::fsync(nFile) == 0 ? 0 : errno;
    ::close(nFile);
    return nError;
}

// A rename reaches the disk with the folder's own entry list.
int syncFolder(const QByteArray& folder)
{
    const int nFolder = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFolder < 0)
    {
        return errno;
    }
    int nError = ::fsync(nFolder) == 0 ? 0 : errno;
    ::close(nFolder);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (nError == EINVAL || nError == EROFS)
    {
        nError = 0;
    }
    return nError;
}
} // namespace

// Unbuffered writes straight to the descriptor, so that a failure carries the system's errno
// (QFile's buffered writes lose it).
class AtomicFile::Device : public QIODevice
{
public:
    Device(AtomicFile& file, int nDescriptor)
        : m_File(file)
        , m_nDescriptor(nDescriptor)
    {
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* pData, qint64 nSize) override
    {
        qint64 nLeft = nSize;
        while (nLeft > 0)
        {
            const ssize_t nWritten = ::write(m_nDescriptor, pData, static_cast<size_t>(nLeft));
            if (nWritten < 0 && errno == EINTR)
            {
                continue;
            }
            if (nWritten <= 0)
            {
                const int nError = nWritten < 0 ? errno : ENOSPC;
                m_File.fail(nError);
                setErrorString(systemError(nError));
                return -1;
            }
            pData += nWritten;
            nLeft -= nWritten;
        }
        return nSize;
    }

private:
    AtomicFile& m_File;
    const int m_nDescriptor;
};

AtomicFile::AtomicFile(const QString& sTarget, Target mode)
    : m_sTarget(sTarget)
    , m_Mode(mode)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

QString AtomicFile::systemError(int nErrno)
{
    return QString::fromLocal8Bit(std::strerror(nErrno));
}

bool AtomicFile::replace(const QString& sWritten, const QString& sTarget, QString& sProblem)
{
    const QFileInfo target(sTarget);
    struct stat existing {};
    // Renaming onto a device or a folder would replace it instead of writing to it.
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &existing) == 0 && !S_ISREG(existing.st_mode))
    {
        sProblem = sTarget + QStringLiteral(": not a regular file");
        return false;
    }
    // The other writer may not have synced its bytes.
    int nError = syncFile(QFile::encodeName(sWritten));
    if (nError == 0 && std::rename(QFile::encodeName(sWritten).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
    {
        nError = errno;
    }
    else if (nError == 0)
    {
        nError = syncFolder(QFile::encodeName(target.absolutePath()));
    }
    if (nError != 0)
    {
        sProblem = sTarget + QStringLiteral(": ") + systemError(nError);
        return false;
    }
    return true;
}

void AtomicFile::setError(const QString& sReason)
{
    if (m_sError.isEmpty())
    {
        m_sError = m_sTarget + QStringLiteral(": ") + sReason;
    }
}

void AtomicFile::fail(int nErrno)
{
    setError(systemError(nErrno));
}

bool AtomicFile::open()
{
    const QFileInfo info(m_sTarget);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0)
    {
        if (m_Mode == Target::CreateNew)
        {
            fail(EEXIST);
            return false;
        }
        // Renaming onto a device or a folder would replace it instead of writing to it.
        if (!S_ISREG(existing.st_mode))
        {
            setError(QStringLiteral("not a regular file"));
            return false;
        }
    }
    m_nDescriptor = createTemporary(info.absolutePath(), info.fileName(), m_sTemporary);
    if (m_nDescriptor < 0)
    {
        fail(errno);
        m_sTemporary.clear();
        return false;
    }
    m_pDevice = std::make_unique<Device>(*this, m_nDescriptor);
    m_pDevice->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

QIODevice& AtomicFile::device()
{
    if (!m_pDevice)
    {
        // Writes before open() fail like writes to a closed file.
        m_pDevice = std::make_unique<Device>(*this, -1);
    }
    return *m_pDevice;
}

bool AtomicFile::commit()
{
    if (m_nDescriptor < 0 || !m_sError.isEmpty())
    {
        discard();
        return false;
    }
    if (m_pDevice)
    {
        m_pDevice->close();
    }
    // Some file systems report a full disk only when the bytes go out.
    if (::fsync(m_nDescriptor) != 0)
    {
        fail(errno);
        discard();
        return false;
    }
    const int nClosed = ::close(m_nDescriptor);
    m_nDescriptor = -1;
    if (nClosed != 0)
    {
        fail(errno);
        discard();
        return false;
    }
    const QByteArray from = QFile::encodeName(m_sTemporary);
    const QFileInfo info(m_sTarget);
    const QByteArray to = QFile::encodeName(info.absoluteFilePath());
    const int nRenamed = m_Mode == Target::CreateNew ? renameNoReplace(from.constData(), to.constData())
                                                     : std::rename(from.constData(), to.constData());
    if (nRenamed != 0)
    {
        fail(errno);
        discard();
        return false;
    }
    m_bCommitted = true;
    if (const int nError = syncFolder(QFile::encodeName(info.absolutePath())))
    {
        // The file is in place but may not survive a power cut; the caller says so.
        fail(nError);
        return false;
    }
    return true;
}

void AtomicFile::discard()
{
    if (m_pDevice)
    {
        m_pDevice->close();
    }
    if (m_nDescriptor >= 0)
    {
        ::close(m_nDescriptor);
        m_nDescriptor = -1;
    }
    if (!m_bCommitted && !m_sTemporary.isEmpty())
    {
        ::unlink(QFile::encodeName(m_sTemporary).constData());
        m_sTemporary.clear();
    }
}
