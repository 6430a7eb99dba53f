#include "FrameObserver.h"
#include "ManualClock.h"
#include "SimulatedStream.h"

#include <LyrApi/Simulation.h>

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace
{
constexpr unsigned int kWidth = 64;
constexpr unsigned int kHeight = 66;

// What the observer reported, collected on the test thread through queued connections.
class ObserverSignals : public QObject
{
public:
    explicit ObserverSignals(FrameObserver& observer)
    {
        connect(&observer, &FrameObserver::setFrameCounter, this, [this](const unsigned int& n) { counters.append(n); });
        connect(&observer, &FrameObserver::setCurrentFPS, this, [this](const QString& s) { rates.append(s); });
        connect(&observer, &FrameObserver::chunkFeatureChanged, this,
                [this](const QString& sName, const QString& sValue) { chunks.append({sName, sValue}); });
        connect(&observer, &FrameObserver::rawFileSaved, this, [this](unsigned int n) { rawFiles.append(n); });
        connect(&observer, &FrameObserver::rawFileFailed, this, [this](const QString& s) { rawFailures.append(s); });
        connect(&observer, &FrameObserver::frameReadyFromObserver, this, [this]() { ++images; });
        connect(&observer, &FrameObserver::histogramDataFromObserver, this,
                [this](const QVector<QVector<quint32> >&, const QString& sTitle) { histogramTitles.append(sTitle); });
    }

    QList<unsigned int> counters;
    QStringList rates;
    QList<QPair<QString, QString> > chunks;
    QList<unsigned int> rawFiles;
    QStringList rawFailures;
    int images = 0;
    QStringList histogramTitles;
};

// Stands between the SDK and the observer's own SDK object and counts what passes.
class CountingForwarder : public LyrApi::IFrameObserver
{
public:
    CountingForwarder(LyrApi::CameraPtr camera, LyrApi::IFrameObserverPtr target)
        : IFrameObserver(std::move(camera))
        , m_pTarget(std::move(target))
    {
    }
    void FrameReceived(const LyrApi::FramePtr frame) override
    {
        ++deliveries;
        m_pTarget->FrameReceived(frame);
    }

    std::atomic<int> deliveries{0};

private:
    LyrApi::IFrameObserverPtr m_pTarget;
};

QList<unsigned int> oneTo(unsigned int n)
{
    QList<unsigned int> numbers;
    for (unsigned int i = 1; i <= n; ++i)
    {
        numbers.append(i);
    }
    return numbers;
}
} // namespace

class FrameObserverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rateTextSpinsThenShowsTruncatedRates();
    void incompleteFramesGoBackUncounted();
    void chunkValuesOnceRatesAreValid();
    void busyQueueDropsFramesBackToCamera();
    void rawFilesNumberedOnceUnderTwoCopyThreads();
    void rawFileFailuresAreReportedNotCounted_data();
    void rawFileFailuresAreReportedNotCounted();
    void stoppingWhileStreaming();
    void destroyedWhileFramesFlow();
    void unreadableFramesAreNotRecorded();
    void recordCopiesFrameOnceAndShares();

private:
    // Creates the observer on the open camera and starts streaming nFrames buffers into it. With
    // bManual the camera makes a frame only per step and the observer runs on the manual clock.
    bool startStream(int nFrames, bool bManual);
    bool step(uint32_t nFrames);

    std::unique_ptr<SimulatedStream> m_pStream;
    std::unique_ptr<ManualClock> m_pClock;
    std::unique_ptr<FrameObserver> m_pObserver;
    // What the stream's frames hold; it passes everything on to the observer's SDK object.
    std::shared_ptr<CountingForwarder> m_pForwarder;
    std::unique_ptr<ObserverSignals> m_pSignals;
};

void FrameObserverTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void FrameObserverTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void FrameObserverTest::init()
{
    // Checked by the tests, not here: a failed init() is not followed by cleanup().
    m_pStream = std::make_unique<SimulatedStream>("Lyra G-507B");
    m_pClock = std::make_unique<ManualClock>();
}

void FrameObserverTest::cleanup()
{
    // The viewer's order: the pipeline stops before the buffers are revoked.
    if (m_pObserver)
    {
        m_pObserver->Stopping();
    }
    m_pStream->stop();
    // The device keeps its settings after Close.
    if (m_pStream->isOpen())
    {
        m_pStream->set("ChunkModeActive", false);
    }
    LyrApi::Simulation::SetStreamFaults(m_pStream->cameraId().c_str(), LyrApi::Simulation::StreamFaults());
    LyrApi::Simulation::SetManualFrameMode(m_pStream->cameraId().c_str(), false);
    m_pStream.reset();
    m_pSignals.reset();
    m_pObserver.reset();
    m_pForwarder.reset();
    m_pClock.reset();
}

bool FrameObserverTest::startStream(int nFrames, bool bManual)
{
    if (!m_pStream->isOpen() || !m_pStream->set("PixelFormat", "Mono8") || !m_pStream->set("Width", int64_t(kWidth)) ||
        !m_pStream->set("Height", int64_t(kHeight)) ||
        LyrApi::Simulation::SetManualFrameMode(m_pStream->cameraId().c_str(), bManual) != LyrErrorSuccess)
    {
        return false;
    }
    m_pObserver = std::make_unique<FrameObserver>(m_pStream->camera(),
                                                  bManual ? m_pClock->source() : MonotonicClock::TimeSource());
    m_pSignals = std::make_unique<ObserverSignals>(*m_pObserver);
    m_pForwarder = std::make_shared<CountingForwarder>(m_pStream->camera(), m_pObserver->sdkObserver());
    return m_pStream->start(m_pForwarder, nFrames);
}

bool FrameObserverTest::step(uint32_t nFrames)
{
    return LyrApi::Simulation::StepFrames(m_pStream->cameraId().c_str(), nFrames) == LyrErrorSuccess;
}

void FrameObserverTest::rateTextSpinsThenShowsTruncatedRates()
{
    QVERIFY(startStream(3, true));
    m_pObserver->setEmitFrame(false);
    QVERIFY(step(4));
    QTRY_COMPARE(m_pSignals->rates, (QStringList{"\\", "|", "/", "-"}));

    // Four frames (and four frame IDs) in 1.5 s: 2.666… shown truncated.
    m_pClock->set(1500);
    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->rates.size(), 5);
    QCOMPARE(m_pSignals->rates.last(), QStringLiteral("Rcv:2.66 Cam:2.66"));
    QCOMPARE(m_pSignals->counters, oneTo(5));

    m_pObserver->resetFrameCounter(false);
    QCOMPARE(m_pSignals->rates.last(), QStringLiteral("-"));

    // A counter reset while streaming starts a new receive-rate window; the camera rate goes on.
    m_pObserver->resetFrameCounter(true);
    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->rates.size(), 8);
    QCOMPARE(m_pSignals->rates.last(), QStringLiteral("\\ Cam:2.66"));
    m_pClock->set(3000);
    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->rates.size(), 9);
    QCOMPARE(m_pSignals->rates.last(), QStringLiteral("Rcv:0.66 Cam:1.33"));
    QCOMPARE(m_pSignals->counters.mid(5), (QList<unsigned int>{1, 2}));
}

void FrameObserverTest::incompleteFramesGoBackUncounted()
{
    // Two buffers: a frame that did not go back to the camera would stop the stream at once.
    QVERIFY(m_pStream->isOpen());
    QVERIFY(m_pStream->set("ChunkModeActive", true));
    QVERIFY(m_pStream->set("ChunkSelector", "FrameID"));
    QVERIFY(m_pStream->set("ChunkEnable", true));
    QVERIFY(startStream(2, true));
    m_pObserver->setEmitFrame(false);
    m_pObserver->activateChunkMode(true);
    m_pObserver->enableChunkFeature("ChunkFrameID", true);
    LyrApi::Simulation::StreamFaults faults;
    faults.incompleteEvery = 2;
    QCOMPARE(LyrApi::Simulation::SetStreamFaults(m_pStream->cameraId().c_str(), faults), LyrErrorSuccess);

    QVERIFY(step(2));
    QTRY_COMPARE(m_pSignals->counters, oneTo(1));
    // From here on the receive rate is valid, so every counted frame reports its ID.
    m_pClock->set(1500);
    QVERIFY(step(12));
    QTRY_COMPARE(m_pSignals->chunks.size(), 6);

    QCOMPARE(m_pSignals->counters, oneTo(7));
    for (int i = 1; i < m_pSignals->chunks.size(); ++i)
    {
        QCOMPARE(m_pSignals->chunks[i].second.toLongLong() - m_pSignals->chunks[i - 1].second.toLongLong(), 2ll);
    }
}

void FrameObserverTest::chunkValuesOnceRatesAreValid()
{
    QVERIFY(m_pStream->isOpen());
    QVERIFY(m_pStream->set("ChunkModeActive", true));
    QVERIFY(m_pStream->set("ChunkSelector", "Width"));
    QVERIFY(m_pStream->set("ChunkEnable", true));
    QVERIFY(startStream(3, true));
    m_pObserver->setEmitFrame(false);
    m_pObserver->activateChunkMode(true);
    m_pObserver->enableChunkFeature("ChunkNoSuchFeature", true);
    m_pObserver->enableChunkFeature("ChunkWidth", true);

    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->rates.size(), 1);
    QVERIFY(m_pSignals->chunks.isEmpty());

    // The rate text is sent after the chunk values of the same frame.
    m_pClock->set(1500);
    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->rates.size(), 2);
    using Chunk = QPair<QString, QString>;
    QCOMPARE(m_pSignals->chunks, (QList<Chunk>{{"ChunkWidth", QString::number(kWidth)}}));

    m_pObserver->enableChunkFeature("ChunkWidth", false);
    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->rates.size(), 3);
    QCOMPARE(m_pSignals->chunks.size(), 1);
}

void FrameObserverTest::busyQueueDropsFramesBackToCamera()
{
    // Copy threads not started: the first frame waits in the frame queue, and each later one
    // meets a busy queue and must go straight back, or three buffers would not carry five frames.
    QVERIFY(startStream(3, true));
    QVERIFY(step(5));
    QTRY_COMPARE(m_pSignals->counters, oneTo(5));
    QCOMPARE(m_pObserver->getDroppedFrameCount(), 4u);
    QCOMPARE(m_pSignals->images, 0);

    m_pObserver->Starting();
    QTRY_COMPARE(m_pSignals->images, 1);
    QSharedPointer<ImageInfo> image;
    QVERIFY(m_pObserver->getNextImage(image));
    QCOMPARE(image->Format(), QStringLiteral("Mono8"));
    QCOMPARE(image->Image().size(), QSize(kWidth, kHeight));
    QVERIFY(!m_pObserver->getNextImage(image));
}

void FrameObserverTest::rawFilesNumberedOnceUnderTwoCopyThreads()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QVERIFY(startStream(7, false));
    m_pObserver->Starting();
    const unsigned int nCount = 12;
    m_pObserver->saveRawData(nCount, directory.path(), "raw");

    QTRY_COMPARE_WITH_TIMEOUT(m_pSignals->rawFiles.size(), static_cast<int>(nCount), 30000);
    QList<unsigned int> numbers = m_pSignals->rawFiles;
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, oneTo(nCount));
    for (unsigned int n = 1; n <= nCount; ++n)
    {
        const QFileInfo file(directory.filePath(QStringLiteral("raw%1.bin").arg(n)));
        QVERIFY2(file.exists(), qPrintable(file.fileName()));
        QCOMPARE(file.size(), m_pStream->payloadSize());
    }
    QVERIFY(!QFileInfo::exists(directory.filePath("raw13.bin")));
    QVERIFY(m_pSignals->rawFailures.isEmpty());
}

void FrameObserverTest::rawFileFailuresAreReportedNotCounted_data()
{
    QTest::addColumn<bool>("missingDirectory");
    QTest::addColumn<int>("error");

    QTest::newRow("directory missing") << true << ENOENT;
    QTest::newRow("name taken since the series chose it") << false << EEXIST;
}

void FrameObserverTest::rawFileFailuresAreReportedNotCounted()
{
    QFETCH(bool, missingDirectory);
    QFETCH(int, error);

    QTemporaryDir temporary;
    QString sDirectory = temporary.filePath("missing");
    if (!missingDirectory)
    {
        sDirectory = temporary.path();
        QFile taken(temporary.filePath("raw1.bin"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        QCOMPARE(taken.write("not ours"), qint64(8));
    }
    QVERIFY(startStream(3, true));
    m_pObserver->Starting();
    m_pObserver->saveRawData(2, sDirectory, "raw");
    QVERIFY(step(2));

    QTRY_COMPARE(m_pSignals->rawFailures.size(), 1);
    QCOMPARE(m_pSignals->rawFailures.front(),
             sDirectory + "/raw1.bin: " + QString::fromLocal8Bit(std::strerror(error)));
    // Nothing counts as written, and the series does not go on past the lost frame.
    QTest::qWait(200);
    QVERIFY(m_pSignals->rawFiles.isEmpty());
    QVERIFY(!QFileInfo::exists(temporary.filePath("raw2.bin")));
    if (!missingDirectory)
    {
        QFile taken(temporary.filePath("raw1.bin"));
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("not ours"));
    }
}

void FrameObserverTest::stoppingWhileStreaming()
{
    QVERIFY(startStream(7, false));
    m_pObserver->enableHistogram(true);
    m_pObserver->enableFullBitDepthTransfer(true);
    m_pObserver->Starting();
    QTRY_VERIFY_WITH_TIMEOUT(m_pSignals->images >= 5, 30000);
    QTRY_VERIFY(!m_pSignals->histogramTitles.isEmpty());
    QCOMPARE(m_pSignals->histogramTitles.front(), QStringLiteral("Mono8 (64 x 66)"));

    m_pObserver->Stopping();
    QSharedPointer<ImageInfo> image;
    while (m_pObserver->getNextImage(image))
    {
    }

    // From now on a delivered frame is left alone: not counted, not timed, not passed on.
    QSignalSpy counterSpy(m_pObserver.get(), &FrameObserver::setFrameCounter);
    QSignalSpy rateSpy(m_pObserver.get(), &FrameObserver::setCurrentFPS);
    m_pObserver->FrameReceived(m_pStream->frames().front());
    QCOMPARE(counterSpy.size(), 0);
    QCOMPARE(rateSpy.size(), 0);
    QVERIFY(!m_pObserver->getNextImage(image));

    // Stopping twice, as the destructor does after the viewer's own call, is harmless.
    m_pObserver->Stopping();
}

void FrameObserverTest::destroyedWhileFramesFlow()
{
    QVERIFY(startStream(7, true));
    m_pObserver->enableHistogram(true);
    m_pObserver->Starting();
    QVERIFY(step(3));
    QTRY_VERIFY(m_pSignals->images >= 1);

    // Gone on this thread, copy and conversion threads with it, while frames are on their way.
    // The pipeline holds at most three buffers and the two frames on their way may arrive after
    // it is gone, so at least two of the seven stay queued for the SDK to deliver into: those
    // deliveries must reach nothing.
    QVERIFY(step(2));
    QPointer<FrameObserver> observer(m_pObserver.get());
    m_pObserver.reset();
    QVERIFY(observer.isNull());
    const int nDeliveredAtEnd = m_pForwarder->deliveries;
    QVERIFY(step(2));
    QTRY_VERIFY(m_pForwarder->deliveries >= nDeliveredAtEnd + 2);
}

void FrameObserverTest::unreadableFramesAreNotRecorded()
{
    QVERIFY(startStream(1, true));
    QVERIFY(!m_pObserver->setFrame(LyrApi::FramePtr()));
    // Never filled, so not complete.
    QVERIFY(!m_pObserver->setFrame(std::make_shared<LyrApi::Frame>(m_pStream->payloadSize())));
}

void FrameObserverTest::recordCopiesFrameOnceAndShares()
{
    QVERIFY(startStream(1, true));
    m_pObserver->setEmitFrame(false);
    QVERIFY(step(1));
    QTRY_COMPARE(m_pSignals->counters, oneTo(1));
    const LyrApi::FramePtr& frame = m_pStream->frames().front();

    const tFrameInfo record(frame, false);
    QCOMPARE(record.PixelFormat(), LyrPixelFormatMono8);
    QCOMPARE(record.Width(), kWidth);
    QCOMPARE(record.Height(), kHeight);
    QCOMPARE(static_cast<int64_t>(record.Size()), m_pStream->payloadSize());
    QVERIFY(!record.UseColorInterpolation());
    const uint8_t* pImage = nullptr;
    QCOMPARE(frame->GetImage(pImage), LyrErrorSuccess);
    QVERIFY(record.Data() != pImage);
    QVERIFY(std::equal(pImage, pImage + record.Size(), record.Data()));

    const tFrameInfo copy = record;
    QCOMPARE(copy.Data(), record.Data());
}

QTEST_MAIN(FrameObserverTest)
#include "FrameObserverTest.moc"
