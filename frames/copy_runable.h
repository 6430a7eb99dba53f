#pragma once

// One part of a split copy; it runs as a task on Qt's global thread pool. The caller keeps
// source and destination alive until the task has finished.
class copy_runable
{
public:
    copy_runable(const void* source, void* destination, unsigned long length);

    void run() const;

    const void* Source() const { return m_Source; }
    void* Destination() const { return m_Destination; }
    unsigned long Length() const { return m_Length; }

private:
    const void* m_Source;
    void* m_Destination;
    unsigned long m_Length;
};

void copy_fun(copy_runable* part);
