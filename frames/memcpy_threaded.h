#pragma once

#include "ThreadJoin.h"
#include "copy_runable.h"

#include <QFutureSynchronizer>
#include <QtConcurrent/QtConcurrentRun>

#include <vector>

// Copies up to this many bytes in one piece on the calling thread; below it, handing parts to the
// thread pool costs more than it saves.
constexpr unsigned long kSingleCopyLimit = 2097152;

// The parts a copy of length bytes is done in: one part up to kSingleCopyLimit, otherwise N
// consecutive parts of length / N bytes, the last one taking the remainder.
template <unsigned int N>
std::vector<copy_runable> split_copy(void* destination, const void* source, unsigned long length)
{
    static_assert(N > 0, "a copy needs at least one part");
    std::vector<copy_runable> parts;
    if (length <= kSingleCopyLimit)
    {
        parts.emplace_back(source, destination, length);
        return parts;
    }
    const unsigned long partLength = length / N;
    for (unsigned int i = 0; i < N; ++i)
    {
        const unsigned long offset = i * partLength;
        const unsigned long thisLength = (i + 1 == N) ? length - offset : partLength;
        parts.emplace_back(static_cast<const unsigned char*>(source) + offset,
                           static_cast<unsigned char*>(destination) + offset, thisLength);
    }
    return parts;
}

// Copies length bytes; copies above kSingleCopyLimit run as N tasks on Qt's global thread pool,
// and the call returns when all of them have finished.
template <unsigned int N>
void memcpy_threaded(void* destination, const void* source, unsigned long length)
{
    std::vector<copy_runable> parts = split_copy<N>(destination, source, length);
    if (parts.size() == 1)
    {
        parts.front().run();
        return;
    }
    QFutureSynchronizer<void> synchronizer;
    for (copy_runable& part : parts)
    {
        synchronizer.addFuture(QtConcurrent::run(copy_fun, &part));
    }
    synchronizer.waitForFinished();
    for (const copy_runable& part : parts)
    {
        ThreadJoin::joined(&part);
    }
}
