// The soak program: the real main window and viewer windows against four simulated 5 MP cameras,
// driven at random for the given number of minutes (see SoakRun). Prints its figures and exits
// with 0 only when every check passed. Usage: LyrSoak MINUTES [SEED]

#include "CameraObserverRegistration.h"
#include "CameraTreeWindow.h"
#include "MainWindow.h"
#include "SoakRun.h"
#include "CameraSession.h"

#include <LyrApi/Simulation.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>

namespace
{
constexpr int kStartTimeoutMs = 30000;
QtMessageHandler g_PreviousHandler = nullptr;

// The offscreen platform says for every window shown that it cannot do what a desktop does; over
// hours that would bury the lines that matter.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& sMessage)
{
    if (!sMessage.startsWith(QLatin1String("This plugin does not support")))
    {
        g_PreviousHandler(type, context, sMessage);
    }
}

void print(const QString& sLine)
{
    QTextStream(stdout) << sLine << Qt::endl;
}

bool hasStarted(MainWindow& window)
{
    const auto* tree = window.findChild<CameraTreeWindow*>();
    const auto* registration = window.findChild<CameraObserverRegistration*>();
    return tree != nullptr && tree->isEnabled() && registration != nullptr && registration->isFinished();
}
} // namespace

int main(int argc, char* argv[])
{
    // Not the program's own application object: an exception must end the soak, not wait in a
    // message box.
#if !defined(__SANITIZE_ADDRESS__)
    // glibc raises its mmap threshold to the largest block freed so far, and the arenas of worker
    // threads then keep up to twice that much free memory each, which no trim returns: with 20 MB
    // images resident memory would climb by arenas for a long time without anything being held.
    // A fixed threshold gives every image its own mapping that goes back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    QApplication app(argc, argv);
    g_PreviousHandler = qInstallMessageHandler(dropPlatformNotices);
    const QStringList arguments = QApplication::arguments();
    bool bMinutesOk = false;
    const double nMinutes = arguments.value(1).toDouble(&bMinutesOk);
    if (!bMinutesOk || nMinutes <= 0)
    {
        std::fprintf(stderr, "usage: LyrSoak MINUTES [SEED]\n");
        return 2;
    }
    bool bSeedOk = false;
    unsigned int nSeed = arguments.value(2).toUInt(&bSeedOk);
    if (!bSeedOk)
    {
        nSeed = static_cast<unsigned int>(QDateTime::currentMSecsSinceEpoch());
    }

    std::string sMessage;
    if (LyrApi::Simulation::LoadSceneFile(LYR_SOAK_SCENE, sMessage) != LyrErrorSuccess)
    {
        std::fprintf(stderr, "LyrSoak: the scene %s was refused: %s\n", LYR_SOAK_SCENE, sMessage.c_str());
        return 1;
    }
    // Windows open as fast as they can be built.
    CameraSession::setMinimumSplashTime(0);

    const qint64 nDurationMs = static_cast<qint64>(nMinutes * 60000);
    int nExitCode = 1;
    {
        MainWindow window;
        window.show();
        QElapsedTimer startTime;
        startTime.start();
        while (!hasStarted(window) && startTime.elapsed() < kStartTimeoutMs)
        {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!hasStarted(window))
        {
            std::fprintf(stderr, "LyrSoak: the main window did not start within %d s\n", kStartTimeoutMs / 1000);
            return 1;
        }

        SoakRun run(window, nDurationMs, nDurationMs / 6, nSeed);
        QObject::connect(&run, &SoakRun::finished, &app, &QApplication::quit);
        run.start();
        app.exec();
        for (const QString& sLine : run.report())
        {
            print(sLine);
        }
        nExitCode = run.passed() ? 0 : 1;
        window.close();
    }
    return nExitCode;
}
