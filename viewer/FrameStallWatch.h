#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QVector>

class QTimer;

// Tells when frames stopped coming: no frame for two frame periods, the period taken from the
// last frames' spacing. Frames reach the GUI thread in bunches when it is busy, so the spacing is
// the mean over those frames, and the wait never less than kMinimumWaitMs. Lives on the GUI thread.
class FrameStallWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMinimumWaitMs = 50;

    explicit FrameStallWatch(QObject* parent);

    void frameArrived();

signals:
    void stalled();

private:
    QElapsedTimer m_Clock;
    QVector<qint64> m_Arrivals;
    QTimer* m_Timer;
};
