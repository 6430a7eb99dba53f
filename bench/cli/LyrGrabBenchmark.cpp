// BM_LyrGrab/<format>: `lyr grab -n 100` from a simulated 2448 x 2048 Mono8 camera that streams at
// 30 frames per second, as a user runs it (a separate process, files on the disk of the build
// tree). Reported: files saved per second, its ratio to the camera's rate, and the frames the
// camera sent during the series that did not become a file (gaps in the saved frame IDs; target:
// none for raw and BMP).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace
{
constexpr int kFrames = 100;
constexpr double kCameraRate = 30.0;

const char* const kScene = R"({"transportLayers": [{"id": "T", "name": "T", "type": "USB3Vision",
    "interfaces": [{"id": "I", "name": "I", "type": "USB3Vision"}]}],
    "cameras": [{"id": "BENCH_GRAB_2448", "model": "Bench", "family": "USB3Vision", "interfaces": ["I"],
                 "sensorWidth": 2448, "sensorHeight": 2048, "pixelFormats": ["Mono8"]}]})";

QProcessEnvironment benchEnvironment(const QTemporaryDir& runtime, const QString& sScene)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("LYR_SIM_SCENE"), sScene);
    environment.insert(QStringLiteral("LYR_SIM_STATE"), QStringLiteral("keep"));
    environment.insert(QStringLiteral("LYR_DRIVERS"), QStringLiteral("sim"));
    return environment;
}

QByteArray runLyr(const QProcessEnvironment& environment, const QStringList& arguments, bool& bOk)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LYR_PROGRAM), arguments);
    bOk = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return bOk ? process.readAllStandardOutput() : process.readAllStandardError();
}

void lyrGrab(benchmark::State& state, const char* sFormat)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString sScene = runtime.filePath(QStringLiteral("scene.json"));
    QFile scene(sScene);
    if (!scene.open(QIODevice::WriteOnly) || scene.write(kScene) < 0)
    {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    scene.close();
    const QProcessEnvironment environment = benchEnvironment(runtime, sScene);
    bool bOk = false;
    const QByteArray setup = runLyr(environment,
                                    {"set", "BENCH_GRAB_2448", "Width=2448", "Height=2048", "AcquisitionFrameRateEnable=true",
                                     QStringLiteral("AcquisitionFrameRate=%1").arg(kCameraRate)},
                                    bOk);
    if (!bOk)
    {
        state.SkipWithError(setup.constData());
        return;
    }
    double dFilesPerSecond = 0.0;
    double dMissed = 0.0;
    for (auto _ : state)
    {
        // The disk the user saves to, not a memory file system.
        QTemporaryDir folder(QDir::current().filePath(QStringLiteral("lyr-grab-XXXXXX")));
        QElapsedTimer timer;
        timer.start();
        const QByteArray output = runLyr(environment,
                                         {"--json", "grab", "BENCH_GRAB_2448", "-n", QString::number(kFrames), "-o", folder.path(),
                                          "--format", sFormat},
                                         bOk);
        const double dSeconds = timer.nsecsElapsed() / 1e9;
        if (!bOk)
        {
            state.SkipWithError(output.constData());
            return;
        }
        const QJsonArray files = QJsonDocument::fromJson(output).object().value(QStringLiteral("files")).toArray();
        const double dFirst = files.first().toObject().value(QStringLiteral("frameId")).toDouble();
        const double dLast = files.last().toObject().value(QStringLiteral("frameId")).toDouble();
        dMissed = (dLast - dFirst + 1.0) - files.size();
        dFilesPerSecond = files.size() / dSeconds;
        state.SetIterationTime(dSeconds);
    }
    state.counters["files_per_s"] = dFilesPerSecond;
    // The program's start and the camera's opening count too, so this stays below 1 even when
    // every frame is saved.
    state.counters["ratio_to_camera"] = dFilesPerSecond / kCameraRate;
    state.counters["frames_missed"] = dMissed;
}
} // namespace

BENCHMARK_CAPTURE(lyrGrab, raw, "raw")->Name("BM_LyrGrab/raw/2448x2048")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lyrGrab, bmp, "bmp")->Name("BM_LyrGrab/bmp/2448x2048")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
