// The feature tree at the sizes of real cameras: a simulated camera with n extra features in
// nested categories. Reported in milliseconds (wall clock and, for shared machines, CPU time) and,
// for building, as a multiple of building a plain QStandardItemModel with the same rows (read from
// the same camera) in the same run.
//   BM_FeatureTree/Build/<n>   construct the tree window until it is filled: the device worker
//                              reads, the GUI thread builds (CPU time of the whole process)
//   BM_FeatureTree/Filter/2000 one filter change: expression, refilter, expand, re-register (CPU
//                              time of the GUI thread, and wall time until the worker is done too)
//   BM_FeatureTree/Poll/2000   one polling pass with 50 volatile features visible (CPU time of the
//                              thread reading), and the longest GUI-thread slice its results take

#include "ControllerTreeWindow.h"
#include "DeviceWorker.h"
#include "EventBatch.h"
#include "FeaturePoller.h"
#include "FilterExpression.h"
#include "Helper.h"
#include "SortFilterProxyModel.h"

#include <LyrApi/LyrApi.h>
#include <LyrApi/Simulation.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QStandardItemModel>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

namespace
{
double milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// CPU time of the calling thread: on a shared machine wall-clock times include waiting for a core.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU time of every thread of the process: the tree's work is shared by the GUI thread and the
// device worker.
double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Handles GUI events until done() holds; a timer wakes the loop, so that waiting costs no CPU.
template <typename Done>
void processEventsUntil(Done done)
{
    QTimer wake;
    wake.start(1);
    while (!done())
    {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Until the worker has done every job and the GUI thread has had every answer.
void settle(const DeviceWorker& worker)
{
    do
    {
        processEventsUntil([&worker] { return worker.pending() == 0; });
        QCoreApplication::processEvents();
    } while (worker.pending() > 0);
}

// Times every event the GUI thread handles from the outside: one such event is one slice during
// which the GUI cannot react to the user.
class SliceTimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_nDepth++ > 0)
        {
            const bool bHandled = QApplication::notify(receiver, event);
            --m_nDepth;
            return bHandled;
        }
        const double dStart = threadCpuMilliseconds();
        const bool bHandled = QApplication::notify(receiver, event);
        m_dLongestCpu = std::max(m_dLongestCpu, threadCpuMilliseconds() - dStart);
        --m_nDepth;
        return bHandled;
    }

    // The longest slice since the last call, in CPU milliseconds.
    double takeLongestSlice()
    {
        const double dLongest = m_dLongestCpu;
        m_dLongestCpu = 0.0;
        return dLongest;
    }

private:
    int m_nDepth = 0;
    double m_dLongestCpu = 0.0;
};

// A USB3 Vision camera, so that no packet size adjustment takes part.
LyrApi::CameraPtr addCamera(int nExtraFeatures)
{
    const std::string sId = "BENCH_TREE_" + std::to_string(nExtraFeatures);
    LyrApi::CameraPtr camera;
    if (LyrApi::LyrSystem::GetInstance().GetCameraByID(sId.c_str(), camera) != LyrErrorSuccess)
    {
        const std::string sDescription = "{\"id\": \"" + sId +
                                         "\", \"model\": \"Tree Bench\", \"family\": \"USB3Vision\", "
                                         "\"interfaces\": [\"U3V_Host0\"], \"extraFeatures\": " +
                                         std::to_string(nExtraFeatures) + "}";
        std::string sMessage;
        if (LyrApi::Simulation::AddCamera(sDescription.c_str(), sMessage) != LyrErrorSuccess ||
            LyrApi::LyrSystem::GetInstance().GetCameraByID(sId.c_str(), camera) != LyrErrorSuccess)
        {
            return nullptr;
        }
    }
    return camera->Open(LyrApi::LyrAccessModeFull) == LyrErrorSuccess ? camera : nullptr;
}

QVector<std::pair<QString, LyrApi::FeatureContainerPtr>> modulesOf(const LyrApi::CameraPtr& camera)
{
    QVector<std::pair<QString, LyrApi::FeatureContainerPtr>> modules;
    LyrApi::TransportLayerPtr transportLayer;
    LyrApi::InterfacePtr cameraInterface;
    LyrApi::LocalDevicePtr localDevice;
    LyrApi::StreamPtrVector streams;
    camera->GetTransportLayer(transportLayer);
    camera->GetInterface(cameraInterface);
    camera->GetLocalDevice(localDevice);
    camera->GetStreams(streams);
    modules.append({"Transport Layer", transportLayer});
    modules.append({"Interface", cameraInterface});
    modules.append({"Local Device", localDevice});
    modules.append({"Camera", camera});
    for (size_t k = 0; k < streams.size(); ++k)
    {
        modules.append({QStringLiteral("Stream %1").arg(k), streams[k]});
    }
    return modules;
}

// The least any tree of these features does: read what a row shows and put it under its category.
int buildPlainModel(const LyrApi::CameraPtr& camera)
{
    QStandardItemModel model;
    model.setColumnCount(2);
    QHash<QString, QStandardItem*> categories;
    int nRows = 0;
    for (const auto& module : modulesOf(camera))
    {
        LyrApi::FeaturePtrVector features;
        module.second->GetFeatures(features);
        for (const LyrApi::FeaturePtr& feature : features)
        {
            LyrApi::LyrFeatureVisibilityType visibility = LyrApi::LyrFeatureVisibilityUnknown;
            std::string sDisplayName;
            std::string sCategory;
            if (feature->GetVisibility(visibility) != LyrErrorSuccess || visibility < 1 || visibility > 3 ||
                feature->GetDisplayName(sDisplayName) != LyrErrorSuccess ||
                feature->GetCategory(sCategory) != LyrErrorSuccess)
            {
                continue;
            }
            QStandardItem* parent = model.invisibleRootItem();
            QString sPath;
            for (const QString& sSegment : (module.first + QString::fromStdString(sCategory)).split('/'))
            {
                sPath += '/' + sSegment;
                QStandardItem*& category = categories[sPath];
                if (category == nullptr)
                {
                    category = new QStandardItem(sSegment.isEmpty() ? QStringLiteral("/") : sSegment);
                    parent->appendRow({category, new QStandardItem});
                }
                parent = category;
            }
            parent->appendRow({new QStandardItem(QString::fromStdString(sDisplayName)),
                               new QStandardItem(Helper::getFeatureValueAsString(feature))});
            ++nRows;
        }
    }
    return nRows;
}

void buildBenchmark(benchmark::State& state, int nExtraFeatures)
{
    const LyrApi::CameraPtr camera = addCamera(nExtraFeatures);
    if (!camera)
    {
        state.SkipWithError("no camera");
        return;
    }
    DeviceWorker worker;
    const auto events = std::make_shared<EventBatch>();
    double dTree = 0.0;
    double dTreeCpu = 0.0;
    double dPlainCpu = 0.0;
    int nRows = 0;
    for (auto _ : state)
    {
        QElapsedTimer timer;
        timer.start();
        double dCpu = processCpuMilliseconds();
        auto tree = std::make_unique<ControllerTreeWindow>("Tree Bench", camera, worker, events, nullptr);
        processEventsUntil([&tree] { return tree->isBuilt(); });
        const double dOnce = milliseconds(timer);
        dTreeCpu += processCpuMilliseconds() - dCpu;
        tree.reset();
        settle(worker);
        dCpu = processCpuMilliseconds();
        nRows = buildPlainModel(camera);
        dPlainCpu += processCpuMilliseconds() - dCpu;
        dTree += dOnce;
        state.SetIterationTime(dOnce / 1e3);
    }
    camera->Close();
    const double nIterations = static_cast<double>(state.iterations());
    state.counters["features"] = nRows;
    state.counters["tree_ms"] = dTree / nIterations;
    state.counters["tree_cpu_ms"] = dTreeCpu / nIterations;
    state.counters["plain_model_cpu_ms"] = dPlainCpu / nIterations;
    state.counters["tree_per_plain_cpu"] = dTreeCpu / dPlainCpu;
}

// What the viewer does when the filter text changes.
void applyFilter(ControllerTreeWindow& tree, const QString& sFilter)
{
    tree.proxyModel()->setFilterRegExp(FilterExpression::fromText(sFilter));
    tree.expandAll();
    tree.updateUnRegisterFeature();
    tree.updateRegisterFeature();
}

// Runs the measurement on a shown tree of a camera with 2000 extra features.
template <typename Measure>
void onShownTree(benchmark::State& state, Measure measure)
{
    const LyrApi::CameraPtr camera = addCamera(2000);
    if (!camera)
    {
        state.SkipWithError("no camera");
        return;
    }
    {
        DeviceWorker worker;
        ControllerTreeWindow tree("Tree Bench", camera, worker, std::make_shared<EventBatch>(), nullptr);
        processEventsUntil([&tree] { return tree.isBuilt(); });
        tree.show();
        measure(tree, worker);
        settle(worker);
    }
    camera->Close();
}

void filterBenchmark(benchmark::State& state)
{
    onShownTree(state, [&state](ControllerTreeWindow& tree, DeviceWorker& worker) {
        const QString filters[] = {"ExposureTime", "Gain|Width"};
        int nChange = 0;
        double dTotal = 0.0;
        double dTotalCpu = 0.0;
        double dSettled = 0.0;
        for (auto _ : state)
        {
            QElapsedTimer timer;
            timer.start();
            const double dCpu = threadCpuMilliseconds();
            applyFilter(tree, filters[nChange++ % 2]);
            dTotalCpu += threadCpuMilliseconds() - dCpu;
            const double dOnce = milliseconds(timer);
            dTotal += dOnce;
            state.SetIterationTime(dOnce / 1e3);
            settle(worker);
            dSettled += milliseconds(timer);
        }
        const double nIterations = static_cast<double>(state.iterations());
        state.counters["filter_ms"] = dTotal / nIterations;
        state.counters["filter_cpu_ms"] = dTotalCpu / nIterations;
        state.counters["filter_settled_ms"] = dSettled / nIterations;
    });
}

void pollBenchmark(benchmark::State& state)
{
    onShownTree(state, [&state](ControllerTreeWindow& tree, DeviceWorker& worker) {
        // Every synthetic row visible: one volatile feature in 40 is polled.
        applyFilter(tree, "SyntheticValue");
        settle(worker);
        FeaturePoller& poller = tree.poller();
        poller.stop();
        QCoreApplication::processEvents();
        const QVector<FeaturePoller::Polled> polled = poller.polled();

        auto* application = static_cast<SliceTimingApplication*>(QCoreApplication::instance());
        int nDelivered = 0;
        QObject::connect(&poller, &FeaturePoller::featureHasChanged, [&nDelivered] { ++nDelivered; });
        application->takeLongestSlice();
        double dPass = 0.0;
        double dPassCpu = 0.0;
        double dLongestSliceCpu = 0.0;
        for (auto _ : state)
        {
            // One pass on a thread of its own, as the poller's thread runs it.
            QElapsedTimer timer;
            timer.start();
            double dCpu = 0.0;
            QtConcurrent::run([&polled, &dCpu] {
                const double dStart = threadCpuMilliseconds();
                benchmark::DoNotOptimize(FeaturePoller::read(polled));
                dCpu = threadCpuMilliseconds() - dStart;
            }).waitForFinished();
            const double dOnce = milliseconds(timer);
            dPass += dOnce;
            dPassCpu += dCpu;
            state.SetIterationTime(dOnce / 1e3);
            // A pass of the poller itself: its values reach the GUI thread in one queued call.
            // Asked again until one starts: a pass of the stopped timer may still be under way.
            const int nBefore = nDelivered;
            processEventsUntil([&] {
                poller.runPollingFeaturesValue();
                return nDelivered >= nBefore + polled.size();
            });
            dLongestSliceCpu = std::max(dLongestSliceCpu, application->takeLongestSlice());
        }
        const double nIterations = static_cast<double>(state.iterations());
        state.counters["polled_features"] = polled.size();
        state.counters["pass_ms"] = dPass / nIterations;
        state.counters["pass_cpu_ms"] = dPassCpu / nIterations;
        state.counters["longest_gui_slice_cpu_ms"] = dLongestSliceCpu;
    });
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    SliceTimingApplication application(argc, argv);
    if (LyrApi::LyrSystem::GetInstance().Startup() != LyrErrorSuccess)
    {
        return 1;
    }
    for (int nFeatures : {200, 2000})
    {
        benchmark::RegisterBenchmark(("BM_FeatureTree/Build/" + std::to_string(nFeatures)).c_str(), buildBenchmark, nFeatures)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_FeatureTree/Filter/2000", filterBenchmark)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FeatureTree/Poll/2000", pollBenchmark)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    LyrApi::LyrSystem::GetInstance().Shutdown();
    return 0;
}
