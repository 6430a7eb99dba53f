// Saving under load.
//
// BM_TiffWrite/<Format>/2448x2048: one frame written as TIFF, and in the same iteration the same
// number of output bytes written plainly to a file in the same folder. Reported: both times and
// their ratio (targets: at most 1.5 for Mono12 and Mono16, at most 3 for the demosaiced frame).
//
// BM_Series/<Format>/2448x2048: a simulated camera streams at 30 frames per second; a series of
// 100 images goes the way the viewer's series goes (converted images through the saving thread,
// unconverted frames as 16-bit TIFF through it, raw frames written by the frame observer).
// Reported: files saved per second and the frames the camera delivered during the series that
// did not become a file (target: none for BMP, TIFF and raw frames).

#include "BenchStream.h"
#include "FrameObserver.h"
#include "GreyImage.h"
#include "ImageWriter.h"
#include "SaveImageThread.h"
#include "tFrameInfo.h"

#include <LyrApi/LyrApi.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// 16-bit test frames take two bytes per pixel: 2448 * 2048 * 2 = 10027008 bytes.
constexpr unsigned int kWidth = 2448;
constexpr unsigned int kHeight = 2048;
// A series ends once the saved position reaches this count.
constexpr unsigned int kSeriesLength = 100;
constexpr int kBufferCount = 7;
const char* const kCameraId = "BENCH_SAVING_2448";

// Frames are written where the build tree is: the disk the user saves to, not a memory file system.
QString benchFolder()
{
    return QDir::currentPath();
}

// Fills the buffer with nBytes / 2 16-bit words from a fixed seed, so every run writes the same
// content. Each word keeps only the low nSignificantBits bits; 12 gives the mask 0xFFF, values 0
// to 4095. The frame is always declared kWidth x kHeight, whatever nBytes is.
tFrameInfo randomFrame(LyrPixelFormatType format, unsigned int nBytes, unsigned int nSignificantBits,
                       bool bColorInterpolation)
{
    QSharedPointer<unsigned char> data(new unsigned char[nBytes], [](unsigned char* p) { delete[] p; });
    std::mt19937 random(7);
    auto* pWords = reinterpret_cast<uint16_t*>(data.data());
    for (unsigned int i = 0; i < nBytes / 2; ++i)
    {
        pWords[i] = static_cast<uint16_t>(random() & ((1U << nSignificantBits) - 1U));
    }
    return tFrameInfo(BaseFrame(format, kWidth, kHeight, nBytes, bColorInterpolation), data);
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// True only if opening, writing every byte and flushing all succeed; evaluation stops at the first
// failure. Truncate replaces any file left from an earlier write.
bool writePlain(const QString& sFileName, const std::vector<char>& bytes)
{
    QFile file(sFileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
           && file.flush();
}

void tiffWrite(benchmark::State& state, LyrPixelFormatType format, unsigned int nBits, bool bDemosaic)
{
    const ImageWriter writer;
    if (!writer.IsAvailable())
    {
        state.SkipWithError("libtiff cannot be loaded");
        return;
    }
    const tFrameInfo frame = randomFrame(format, kWidth * kHeight * 2, nBits, bDemosaic);
    // Sized like the 16-bit output: 10027008 bytes for one channel, three times that (30081024)
    // for the demosaiced RGB frame.
    const std::vector<char> plainBytes(static_cast<size_t>(kWidth) * kHeight * 2 * (bDemosaic ? 3 : 1), 'x');
    // The temporary folder and its files are removed when it goes out of scope at the end of the
    // benchmark.
    QTemporaryDir folder(benchFolder() + "/saving-bench-XXXXXX");
    const QString sTiff = folder.filePath("frame.tif");
    const QString sPlain = folder.filePath("frame.raw");

    double nTiffMs = 0;
    double nPlainMs = 0;
    for (auto _ : state)
    {
        // Both files are deleted before each iteration, so every write creates a file rather than
        // overwriting one.
        QFile::remove(sTiff);
        QFile::remove(sPlain);
        auto start = std::chrono::steady_clock::now();
        if (!writer.WriteTiff(frame, sTiff, nullptr))
        {
            state.SkipWithError("the TIFF file could not be written");
            return;
        }
        const double nTiff = millisecondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!writePlain(sPlain, plainBytes))
        {
            state.SkipWithError("the plain file could not be written");
            return;
        }
        const double nPlain = millisecondsSince(start);
        // With UseManualTime, the library reports only the TIFF write as the iteration time; the
        // plain write goes only into the counters.
        state.SetIterationTime(nTiff / 1000.0);
        nTiffMs += nTiff;
        nPlainMs += nPlain;
    }
    const double nIterations = static_cast<double>(state.iterations());
    state.counters["tiff_ms"] = nTiffMs / nIterations;
    state.counters["plain_ms"] = nPlainMs / nIterations;
    // Ratio of the sums, which equals the ratio of the per-iteration means because both sums span
    // the same iterations.
    state.counters["ratio_to_plain"] = nTiffMs / nPlainMs;
    // Throughput is counted in the plain file's bytes, so the TIFF and plain rates are comparable.
    state.SetBytesProcessed(static_cast<int64_t>(plainBytes.size()) * state.iterations());
}

LyrApi::CameraPtr benchCamera()
{
    return BenchStream::addCamera(kCameraId, "Saving Bench", kWidth, kHeight, "[\"Mono8\", \"Mono12\"]");
}

// Selects the route: Images enqueue converted images from frameReadyFromObserver, Tiff enqueues
// frames from frameReadyFromObserverFullBitDepth, Raw has the observer write files itself and
// report rawFileSaved.
enum class SeriesKind
{
    Images,
    Tiff,
    Raw
};

void series(benchmark::State& state, const char* sPixelFormat, const QString& sFormat, SeriesKind kind)
{
    // The camera is added once and shared by all series benchmarks; each call opens it and closes
    // it after the loop.
    static const LyrApi::CameraPtr camera = benchCamera();
    if (!camera || camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
    {
        state.SkipWithError("the bench camera cannot be added or opened");
        return;
    }
    // Evaluation stops at the first refused feature, and the camera is closed before skipping.
    if (!BenchStream::setFeature(camera, "PixelFormat", sPixelFormat) || !BenchStream::setFeature(camera, "Width", int64_t(kWidth))
        || !BenchStream::setFeature(camera, "Height", int64_t(kHeight)) || !BenchStream::setFeature(camera, "AcquisitionFrameRateEnable", true)
        || !BenchStream::setFeature(camera, "AcquisitionFrameRate", 30.0))
    {
        camera->Close();
        state.SkipWithError("the bench camera refuses the format, size or frame rate");
        return;
    }

    double nSavedPerSecond = 0;
    double nMissed = 0;
    // Each iteration builds a fresh observer, saving thread and folder. The counters keep the last
    // iteration's values; the registrations run one iteration.
    for (auto _ : state)
    {
        QTemporaryDir folder(benchFolder() + "/saving-bench-XXXXXX");
        auto observer = std::make_shared<FrameObserver>(camera);
        observer->setDisplayInterval(1);
        SaveImageThread thread;
        thread.SetNumberToSave(kSeriesLength);
        thread.SetPath(folder.path());
        thread.SetBaseName("bench");
        thread.SetSaveFormat(sFormat);
        thread.SetSave16Bit(kind == SeriesKind::Tiff);

        unsigned int nReceived = 0;
        unsigned int nFirstFrame = 0;
        unsigned int nLastFrame = 0;
        unsigned int nQueued = 0;
        unsigned int nHandled = 0;
        QEventLoop loop;
        QElapsedTimer wall;
        QObject consumer;
        // The first queued frame records the frame counter and starts the clock. Every queued
        // frame updates the last counter, so the missed count spans exactly the frames seen during
        // the series.
        const auto queued = [&] {
            ++nQueued;
            if (nQueued == 1)
            {
                nFirstFrame = nReceived;
                wall.start();
            }
            nLastFrame = nReceived;
        };
        QObject::connect(observer.get(), &FrameObserver::setFrameCounter, &consumer,
                         [&](const unsigned int& n) { nReceived = n; });
        QObject::connect(observer.get(), &FrameObserver::frameReadyFromObserver, &consumer, [&] {
            QSharedPointer<ImageInfo> image;
            if (observer->getNextImage(image) && kind == SeriesKind::Images && nQueued < kSeriesLength)
            {
                queued();
                // The position passed is the count after incrementing, so positions run from 1 to
                // kSeriesLength.
                thread.Enqueue(GreyImage::reduce(image->Image()), nQueued);
            }
        });
        QObject::connect(observer.get(), &FrameObserver::frameReadyFromObserverFullBitDepth, &consumer,
                         [&](tFrameInfo frame) {
                             // No kind check is made here; enableFullBitDepthTransfer below is
                             // called with true only for Tiff.
                             if (nQueued < kSeriesLength)
                             {
                                 queued();
                                 thread.Enqueue(frame, nQueued);
                             }
                         });
        // Shared by the thread and raw routes; the event loop ends as soon as the last position is
        // reported.
        const auto handled = [&](unsigned int nPos) {
            nHandled = nPos;
            if (nPos >= kSeriesLength)
            {
                loop.quit();
            }
        };
        QObject::connect(&thread, &SaveImageThread::setPosition, &consumer, handled);
        // The raw route bypasses queued(), so it starts the clock at position 1 and takes nQueued
        // from the reported position.
        QObject::connect(observer.get(), &FrameObserver::rawFileSaved, &consumer, [&](unsigned int nPos) {
            if (nPos == 1)
            {
                nFirstFrame = nReceived;
                wall.start();
            }
            nLastFrame = nReceived;
            nQueued = nPos;
            handled(nPos);
        });

        // Configured before Starting so the transfer mode and raw saving are in place for the
        // first frame.
        observer->enableFullBitDepthTransfer(kind == SeriesKind::Tiff);
        // Raw frames are written by the observer, so the saving thread is started only for the
        // other kinds.
        if (kind == SeriesKind::Raw)
        {
            observer->saveRawData(kSeriesLength, folder.path(), "bench");
        }
        else
        {
            thread.start();
        }
        {
            observer->Starting();
            BenchStream::Acquisition acquisition(camera, observer->sdkObserver(), kBufferCount);
            if (!acquisition.failedStep().empty())
            {
                state.SkipWithError("the stream does not start");
                // Leaves the benchmark loop; the counters below are still set, to zero.
                break;
            }
            // Caps a series at 60 s, so a run that never reaches the full count still returns.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
            observer->Stopping();
        }
        const double nSeconds = wall.elapsed() / 1000.0;
        // Guarded so a series that never started the clock reports 0 rather than dividing by zero.
        nSavedPerSecond = nSeconds > 0 ? nHandled / nSeconds : 0;
        // Frames delivered from the first saved one to the last queued one that did not become a
        // file. The frame counter reaches this thread queued and may trail the frame by one, so a
        // series that missed nothing can read as -1.
        nMissed = std::max(0.0, static_cast<double>(nLastFrame - nFirstFrame + 1) - nQueued);
    }
    camera->Close();
    state.counters["saved_per_s"] = nSavedPerSecond;
    state.counters["missed"] = nMissed;
}
} // namespace

// Name overrides the captured name. UseManualTime pairs with SetIterationTime in tiffWrite.
BENCHMARK_CAPTURE(tiffWrite, Mono12, LyrPixelFormatMono12, 12, false)
    ->Name("BM_TiffWrite/Mono12/2448x2048")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tiffWrite, Mono16, LyrPixelFormatMono16, 16, false)
    ->Name("BM_TiffWrite/Mono16/2448x2048")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tiffWrite, BayerRG12Raw, LyrPixelFormatBayerRG12, 12, false)
    ->Name("BM_TiffWrite/BayerRG12Raw/2448x2048")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tiffWrite, BayerRG12Rgb, LyrPixelFormatBayerRG12, 12, true)
    ->Name("BM_TiffWrite/BayerRG12Demosaiced/2448x2048")->UseManualTime()->Unit(benchmark::kMillisecond);

// One iteration each: 100 images at 30 frames per second take at least 100 / 30 ≈ 3.3 s.
BENCHMARK_CAPTURE(series, Png, "Mono8", ".png", SeriesKind::Images)
    ->Name("BM_Series/PNG8/2448x2048")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(series, Bmp, "Mono8", ".bmp", SeriesKind::Images)
    ->Name("BM_Series/BMP8/2448x2048")->Iterations(1)->Unit(benchmark::kSecond);
// The camera delivers Mono12, which the thread saves as 16-bit TIFF.
BENCHMARK_CAPTURE(series, Tiff, "Mono12", ".tif", SeriesKind::Tiff)
    ->Name("BM_Series/TIFF16/2448x2048")->Iterations(1)->Unit(benchmark::kSecond);
// The save format is still set but unused, because the raw route never starts the saving thread.
BENCHMARK_CAPTURE(series, Raw, "Mono12", ".bin", SeriesKind::Raw)
    ->Name("BM_Series/Raw/2448x2048")->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // The Qt application object is created before any benchmark makes QObject connections or runs
    // an event loop.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // If the camera system cannot start, the process exits with 1 and no benchmark runs.
    if (LyrApi::LyrSystem::GetInstance().Startup() != LyrErrorSuccess)
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    LyrApi::LyrSystem::GetInstance().Shutdown();
    return 0;
}
