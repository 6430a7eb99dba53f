#pragma once

#include <QMutex>

// The count that closes a batch of event lines, shared by the feature trees of every open
// camera: a batch is complete after MAX_EVENTS lines of any module of any camera. Its lock also
// guards each module's own event lines (FeatureObserverAdapter), so that a line and the count
// change together. Any thread.
class EventBatch
{
public:
    static constexpr int MAX_EVENTS = 13;

    QMutex& lock();
    // Counts one line; true when it completes a batch, which starts the count anew. The caller
    // holds lock().
    bool countLine();

private:
    QMutex m_Lock;
    int m_nCount = 0;
};
