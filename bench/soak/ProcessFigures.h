#pragma once

#include <QString>
#include <QStringList>

// What the kernel says about this process: resident memory, open file descriptors and threads,
// read from /proc/self; and what the allocator has handed out. A figure that cannot be read is -1.
class ProcessFigures
{
public:
    static ProcessFigures now();
    // Hands the allocator's free memory back to the system, so that resident memory shows what the
    // program holds: glibc's free pages, or the sanitizer's quarantine and caches.
    static void releaseFreeMemory();

    long residentKiB() const;
    // What the program's allocations hold (without the allocator's free memory), in KiB.
    long heapInUseKiB() const;
    // The figure that must not grow after the warm-up: resident memory, or under AddressSanitizer
    // the heap in use, since there resident memory also holds the sanitizer's own records (the
    // stack of every distinct allocation path, shadow memory), which grow all run and never shrink.
    long comparableKiB() const;
    static QString comparableName();
    int openFileDescriptors() const;
    int threads() const;
    // The threads' names, sorted, to tell which ones are left over.
    QStringList threadNames() const;
    QString text() const;

private:
    long m_nResidentKiB = -1;
    long m_nHeapInUseKiB = -1;
    int m_nFileDescriptors = -1;
    int m_nThreads = -1;
    QStringList m_ThreadNames;
};
