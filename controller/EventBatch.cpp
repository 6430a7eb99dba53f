/*
 * Counts event lines; every thirteenth call returns true and resets the count.
 */
#include "EventBatch.h"

QMutex& EventBatch::lock()
{
    return m_Lock;
}

bool EventBatch::countLine()
{
    if (++m_nCount != MAX_EVENTS)
    {
        return false;
    }
    m_nCount = 0;
    return true;
}
