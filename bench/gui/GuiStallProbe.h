#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// An event-loop watchdog for the GUI thread: a timer asks to run every millisecond, and the probe
// records the longest time between two of its ticks. That is the longest time the program could
// not have reacted to the user (a click, a repaint) while the probe ran. Create, start and stop
// it on the GUI thread; nested event loops (modal dialogs) tick it too, as they answer the user.
class GuiStallProbe : public QObject
{
    Q_OBJECT

public:
    explicit GuiStallProbe(QObject* parent = nullptr);

    void start();
    void stop();

    // Milliseconds, since start().
    double longestGap() const;
    int ticks() const;

private:
    void tick();

    QTimer m_Timer;
    QElapsedTimer m_Clock;
    qint64 m_nLastTick = 0;
    qint64 m_nLongestGap = 0;
    int m_nTicks = 0;
};
