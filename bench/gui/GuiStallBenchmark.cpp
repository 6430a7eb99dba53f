// How long the GUI thread stops answering while a viewer window waits on a slow camera, measured
// by the event-loop watchdog GuiStallProbe. Each scenario drives the real windows against the
// simulation, whose devices are made slow or silent. Reported per scenario: the longest gap
// between two ticks of the 1 ms probe timer, in milliseconds, and as a multiple of the latency of
// one device operation in the same run (how many device calls' worth the GUI waited at once).
//   BM_GuiStall/Open      open a GigE camera whose every device operation takes 20 ms, then close it
//   BM_GuiStall/Settings  save and load the settings of a camera with 2000 features at 5 ms each
//   BM_GuiStall/ForceIP   Force IP by MAC address to a camera that does not answer (the SDK's
//                         device timeout, 500 ms, is the latency it is measured against)

#include "GuiStallProbe.h"

#include "CameraSession.h"
#include "DeviceWorker.h"
#include "ForceIPDialog.h"
#include "ViewerWindow.h"

#include <LyrApi/LyrApi.h>
#include <LyrApi/Simulation.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr int kScenarioLimit = 120000;

// Runs the event loop until done() says so or the limit has passed; false on the limit.
bool runUntil(const std::function<bool()>& done, int nLimit = kScenarioLimit)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() > nLimit)
        {
            loop.quit();
        }
    });
    check.start(5);
    loop.exec();
    return done();
}

std::string cameraId(const LyrApi::CameraPtr& camera)
{
    std::string sId;
    return camera && camera->GetID(sId) == LyrErrorSuccess ? sId : std::string();
}

LyrApi::CameraPtr cameraByModel(const std::string& sModel)
{
    LyrApi::CameraPtrVector cameras;
    if (LyrApi::LyrSystem::GetInstance().GetCameras(cameras) != LyrErrorSuccess)
    {
        return nullptr;
    }
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        std::string sFound;
        if (camera->GetModel(sFound) == LyrErrorSuccess && sFound == sModel)
        {
            return camera;
        }
    }
    return nullptr;
}

// A USB3 Vision camera with n features beyond the standard ones.
LyrApi::CameraPtr cameraWithFeatures(int nExtraFeatures)
{
    const std::string sId = "BENCH_STALL_" + std::to_string(nExtraFeatures);
    LyrApi::CameraPtr camera;
    if (LyrApi::LyrSystem::GetInstance().GetCameraByID(sId.c_str(), camera) == LyrErrorSuccess)
    {
        return camera;
    }
    const std::string sDescription = "{\"id\": \"" + sId +
                                     "\", \"model\": \"Stall Bench\", \"family\": \"USB3Vision\", "
                                     "\"interfaces\": [\"U3V_Host0\"], \"extraFeatures\": " +
                                     std::to_string(nExtraFeatures) + "}";
    std::string sMessage;
    if (LyrApi::Simulation::AddCamera(sDescription.c_str(), sMessage) != LyrErrorSuccess
        || LyrApi::LyrSystem::GetInstance().GetCameraByID(sId.c_str(), camera) != LyrErrorSuccess)
    {
        return nullptr;
    }
    return camera;
}

// Opens a window on the camera and waits until it shows; null when it did not open.
ViewerWindow* openWindow(const LyrApi::CameraPtr& camera, const std::shared_ptr<DeviceWorker>& worker)
{
    auto* window = new ViewerWindow(nullptr, QStringLiteral("bench"), CameraAccess::Full, true, camera, nullptr, worker);
    if (!runUntil([window] { return !window->isOpening(); }) || !window->getCamOpenStatus())
    {
        delete window;
        return nullptr;
    }
    return window;
}

// Closes the window and waits until the worker has closed the camera.
bool closeWindow(ViewerWindow* window, DeviceWorker& worker)
{
    delete window;
    QObject receiver;
    bool bClosed = false;
    worker.post(&receiver, [] {}, [&bClosed] { bClosed = true; });
    return runUntil([&bClosed] { return bClosed; });
}

// Answers the file dialog with the file and closes every message box, as a user would.
class DialogAnswerer
{
public:
    explicit DialogAnswerer(QString sPath)
        : m_sPath(std::move(sPath))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(dialog))
            {
                files->selectFile(m_sPath);
                static_cast<QDialog*>(files)->accept();
            }
            else if (auto* box = qobject_cast<QMessageBox*>(dialog))
            {
                box->done(box->button(QMessageBox::Yes) != nullptr ? QMessageBox::Yes : QMessageBox::Ok);
            }
        });
        m_Timer.start(10);
    }

private:
    QString m_sPath;
    QTimer m_Timer;
};

void report(benchmark::State& state, const GuiStallProbe& probe, double dLatency)
{
    state.counters["stall_ms"] = probe.longestGap();
    state.counters["stall_per_device_op"] = probe.longestGap() / dLatency;
}

void BM_GuiStall_Open(benchmark::State& state)
{
    const LyrApi::CameraPtr camera = cameraByModel("Lyra G-507B");
    const std::string sId = cameraId(camera);
    const auto worker = std::make_shared<DeviceWorker>();
    constexpr double kLatency = 20.0;
    for (auto _ : state)
    {
        LyrApi::Simulation::SetLatency(sId.c_str(), "", static_cast<uint32_t>(kLatency));
        GuiStallProbe probe;
        probe.start();
        ViewerWindow* window = openWindow(camera, worker);
        if (window == nullptr || !closeWindow(window, *worker))
        {
            state.SkipWithError("the camera did not open and close");
            break;
        }
        probe.stop();
        LyrApi::Simulation::SetLatency(sId.c_str(), "", 0);
        report(state, probe, kLatency);
    }
}
BENCHMARK(BM_GuiStall_Open)->Name("BM_GuiStall/Open")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_GuiStall_Settings(benchmark::State& state)
{
    const LyrApi::CameraPtr camera = cameraWithFeatures(2000);
    const std::string sId = cameraId(camera);
    const auto worker = std::make_shared<DeviceWorker>();
    QTemporaryDir folder;
    const QString sPath = folder.filePath(QStringLiteral("settings.xml"));
    constexpr double kLatency = 5.0;
    ViewerWindow* window = openWindow(camera, worker);
    if (window == nullptr)
    {
        state.SkipWithError("the camera did not open");
        return;
    }
    for (auto _ : state)
    {
        LyrApi::Simulation::SetLatency(sId.c_str(), "", static_cast<uint32_t>(kLatency));
        DialogAnswerer answerer(sPath);
        GuiStallProbe probe;
        probe.start();
        bool bDone = true;
        for (const char* sAction : {"ActionSaveCameraSettings", "ActionLoadCameraSettings"})
        {
            QAction* action = window->findChild<QAction*>(QLatin1String(sAction));
            action->trigger();
            bDone = bDone && runUntil([action] { return action->isEnabled(); });
        }
        probe.stop();
        LyrApi::Simulation::SetLatency(sId.c_str(), "", 0);
        if (!bDone)
        {
            state.SkipWithError("saving or loading did not end");
            break;
        }
        report(state, probe, kLatency);
    }
    closeWindow(window, *worker);
}
BENCHMARK(BM_GuiStall_Settings)->Name("BM_GuiStall/Settings")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
void BM_GuiStall_ForceIP(benchmark::State& state)
{
    const std::string sId = cameraId(cameraByModel("Lyra G-507B"));
    // GigE camera IDs are "DEV_" and the MAC address's digits.
    QString sMAC = QString::fromStdString(sId.substr(4));
    for (int i = 10; i > 0; i -= 2)
    {
        sMAC.insert(i, QLatin1Char(':'));
    }
    DeviceWorker worker;
    ForceIPDialog dialog(LyrApi::LyrSystem::GetInstance(), worker);
    if (sId.size() != 16 || !dialog.InitializeDialog())
    {
        state.SkipWithError("no GigE camera or transport layer");
        return;
    }
    constexpr double kDeviceTimeout = 500.0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&dialog, &sMAC] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == dialog.visibleDialog())
        {
            modal->findChild<QCheckBox*>(QStringLiteral("checkBox_networkInterface"))->setChecked(true);
            modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandMAC"))->setText(sMAC);
            modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandIP"))->setText(QStringLiteral("169.254.10.9"));
            modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandSubnet"))->setText(QStringLiteral("255.255.0.0"));
            modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_forceIPCommandGateway"))->setText(QStringLiteral("0.0.0.0"));
            modal->findChild<QPushButton*>(QStringLiteral("pushButton_forceIPCommandSend"))->click();
        }
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
        {
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(10);
    for (auto _ : state)
    {
        LyrApi::Simulation::SetAnswering(sId.c_str(), false);
        dialog.ResetDialog();
        bool bFinished = false;
        const QMetaObject::Connection finished =
            QObject::connect(&dialog, &ForceIPDialog::finished, [&bFinished](bool) { bFinished = true; });
        GuiStallProbe probe;
        probe.start();
        const bool bStarted = dialog.RunDialog() && runUntil([&bFinished] { return bFinished; });
        probe.stop();
        QObject::disconnect(finished);
        LyrApi::Simulation::SetAnswering(sId.c_str(), true);
        if (!bStarted)
        {
            state.SkipWithError("the command did not go out");
            break;
        }
        report(state, probe, kDeviceTimeout);
    }
}
BENCHMARK(BM_GuiStall_ForceIP)->Name("BM_GuiStall/ForceIP")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    if (LyrApi::LyrSystem::GetInstance().Startup() != LyrErrorSuccess)
    {
        return 1;
    }
    CameraSession::setMinimumSplashTime(0);
    benchmark::RunSpecifiedBenchmarks();
    DeviceWorker::joinRetired();
    LyrApi::LyrSystem::GetInstance().Shutdown();
    return 0;
}
