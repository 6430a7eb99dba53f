/*
 * Takes snapshots of this process: resident memory, thread count, open descriptors and thread
 * names from /proc/self, and the bytes the allocator has handed out. That last figure comes from
 * glibc's mallinfo2 or, in an AddressSanitizer build, from the sanitizer's allocator. now() fills
 * a fresh object whose fields stay -1 wherever a file or line could not be read, and the getters
 * only return those stored figures. Calling releaseFreeMemory just before now() keeps freed memory
 * the allocator still holds out of the resident figure.
 */
#include "ProcessFigures.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator interface; GCC installs no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
#endif

namespace
{
// The number after "Name:" in /proc/self/status, in the file's unit (kB for memory).
long statusField(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n'))
    {
        // The name with its colon must start the line, so a field whose name only contains it does
        // not match.
        if (line.startsWith(name + ':'))
        {
            bool bOk = false;
            // For a line "VmRSS:   12345 kB" the text after the colon is trimmed to "12345 kB",
            // and its first space-separated word parses to 12345; an unparsable word gives -1.
            const long nValue = line.mid(name.size() + 1).trimmed().split(' ').value(0).toLong(&bOk);
            return bOk ? nValue : -1;
        }
    }
    // A missing field also gives -1, so the caller cannot tell it from an unparsable one.
    return -1;
}

long heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator serves every allocation.
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks is the bytes in chunks in use and hblkhd the bytes in separately mapped blocks;
    // their sum is truncated to whole KiB.
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}
} // namespace

ProcessFigures ProcessFigures::now()
{
    ProcessFigures figures;
    QFile statusFile(QStringLiteral("/proc/self/status"));
    if (statusFile.open(QIODevice::ReadOnly))
    {
        const QByteArray status = statusFile.readAll();
        figures.m_nResidentKiB = statusField(status, "VmRSS");
        figures.m_nThreads = static_cast<int>(statusField(status, "Threads"));
    }
    figures.m_nHeapInUseKiB = heapInUse();
    // Without /proc/self/fd the descriptor count stays -1.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (fds.exists())
    {
        // The listing itself holds one descriptor while it reads the folder.
        figures.m_nFileDescriptors = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size() - 1;
    }
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // Each thread has a folder here whose comm file holds its name; a thread that is gone before
    // its file opens is skipped.
    for (const QString& sTask : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile name(tasks.filePath(sTask + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly))
        {
            figures.m_ThreadNames << QString::fromLocal8Bit(name.readAll().trimmed());
        }
    }
    // Sorting lets two snapshots' lists compare equal whatever order the folder listing gave.
    figures.m_ThreadNames.sort();
    return figures;
}

void ProcessFigures::releaseFreeMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
}

long ProcessFigures::residentKiB() const
{
    return m_nResidentKiB;
}

long ProcessFigures::heapInUseKiB() const
{
    return m_nHeapInUseKiB;
}

long ProcessFigures::comparableKiB() const
{
#if defined(__SANITIZE_ADDRESS__)
    return m_nHeapInUseKiB;
#else
    return m_nResidentKiB;
#endif
}

QString ProcessFigures::comparableName()
{
#if defined(__SANITIZE_ADDRESS__)
    return QStringLiteral("heap in use (AddressSanitizer build)");
#else
    return QStringLiteral("RSS");
#endif
}

int ProcessFigures::openFileDescriptors() const
{
    return m_nFileDescriptors;
}

int ProcessFigures::threads() const
{
    return m_nThreads;
}

QStringList ProcessFigures::threadNames() const
{
    return m_ThreadNames;
}

QString ProcessFigures::text() const
{
    return QStringLiteral("RSS %1 MiB (heap in use %2 MiB), %3 fds, %4 threads")
        .arg(m_nResidentKiB / 1024.0, 0, 'f', 1)
        .arg(m_nHeapInUseKiB / 1024.0, 0, 'f', 1)
        .arg(m_nFileDescriptors)
        .arg(m_nThreads);
}
