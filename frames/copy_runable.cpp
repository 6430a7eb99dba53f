/*
 * Copies one part of a split copy; copy_fun is the task body handed to the pool, and it keeps a
 * ThreadJoin::WorkDone for the part alive while run() copies.
 */
#include "copy_runable.h"

#include "ThreadJoin.h"

#include <cstring>

copy_runable::copy_runable(const void* source, void* destination, unsigned long length)
    : m_Source(source)
    , m_Destination(destination)
    , m_Length(length)
{
}

void copy_runable::run() const
{
    std::memcpy(m_Destination, m_Source, m_Length);
}

void copy_fun(copy_runable* part)
{
    const ThreadJoin::WorkDone done(part);
    part->run();
}
