#pragma once

#include "ProcessFigures.h"
#include "SoakCamera.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <random>
#include <vector>

class MainWindow;
class ViewerWindow;

// Drives the main window's viewers the way users do over days, at a quicker pace: cameras are
// opened and closed, unplugged and plugged back, Freerun toggled, features written, pixel formats
// changed and frames made incomplete, at random. Once a second the frame counters are read and a
// watchdog checks that every streaming viewer still receives frames. Resident memory, file
// descriptors and threads are measured with every camera closed and plugged: at the start, after
// the warm-up and at the end. GUI thread only.
class SoakRun : public QObject
{
    Q_OBJECT

public:
    SoakRun(MainWindow& window, qint64 nDurationMs, qint64 nWarmUpMs, unsigned int nSeed);

    void start();
    // After finished: the report's lines and whether every check passed.
    QStringList report() const;
    bool passed() const;

signals:
    void finished();

private:
    void act();
    void actOnClosed(SoakCamera& camera);
    void actOnOpen(SoakCamera& camera, ViewerWindow& viewer);
    void open(SoakCamera& camera);
    void unplug(SoakCamera& camera);
    void toggleFreerun(ViewerWindow& viewer);
    void writeFeature(SoakCamera& camera, ViewerWindow& viewer);
    void changePixelFormat(SoakCamera& camera, ViewerWindow& viewer);
    void setIncompleteFrames(SoakCamera& camera);
    void toggleHistogram(ViewerWindow& viewer);

    void poll();
    void attachViewers();
    // Closes every viewer and plugs every device, lets the program settle, then measures and calls
    // next.
    void settleAndMeasure(ProcessFigures& figures, std::function<void()> next);
    void finish(const QString& sReason);
    void error(const QString& sText);
    int randomInt(int nLow, int nHigh);

    MainWindow& m_Window;
    std::vector<SoakCamera> m_Cameras;
    std::mt19937 m_Random;
    const unsigned int m_nSeed;
    const qint64 m_nDurationMs;
    const qint64 m_nWarmUpMs;
    QElapsedTimer m_Elapsed;
    QTimer m_ActionTimer;
    QTimer m_PollTimer;
    bool m_bActing = false;
    bool m_bWarmedUp = false;
    bool m_bEnding = false;

    ProcessFigures m_Start;
    ProcessFigures m_AfterWarmUp;
    ProcessFigures m_End;
    QStringList m_Errors;
    int m_nErrors = 0;
    int m_nActions = 0;
    int m_nLogLinesSeen = 0;
    qint64 m_nNextProgressMs = 0;
    // Closed windows are deleted later; one still there at the end has not gone.
    int m_nViewersLeft = -1;
    QString m_sWatchdog;
};
