/*
 * Tests CaptureBuffers, which prepares stream buffers on a simulated camera and releases them,
 * with frames stepped by hand. openCamera opens a model in full access and switches on manual
 * frame mode, so frames arrive only when StepFrames is called. A RecordingFrameObserver records
 * each delivered frame's identity, buffer size and address before passing it on to FrameObserver.
 * One test checks that the prepared buffers are reused, sized to PayloadSize, aligned and all let
 * go after release. The other fails each preparation step once and checks the logged line and a
 * successful retry.
 */
#include "CaptureBuffers.h"
#include "FrameObserver.h"
#include "SimulatedCameras.h"

#include <LyrApi/Simulation.h>

#include <QTest>

#include <mutex>
#include <set>

namespace
{
// Sees every frame the SDK delivers before the real observer handles it.
class RecordingFrameObserver : public FrameObserver
{
public:
    using FrameObserver::FrameObserver;

    // The records are guarded by m_Mutex because the test reads them while frames are being
    // delivered. If the size or the buffer cannot be read, size 0 is recorded, and a null address
    // is recorded as 0. Both make the later checks fail.
    void FrameReceived(const LyrApi::FramePtr& frame) override
    {
        uint32_t nBufferSize = 0;
        const uint8_t* buffer = nullptr;
        const bool bReadable = frame->GetBufferSize(nBufferSize) == LyrErrorSuccess
                               && frame->GetBuffer(buffer) == LyrErrorSuccess;
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_nDeliveries++;
            // Frames are counted as distinct by raw pointer. The weak_ptr copies let allReleased
            // see whether anything still owns a frame without keeping it alive.
            m_Frames.insert(frame.get());
            m_Weak.push_back(frame);
            m_BufferSizes.insert(bReadable ? nBufferSize : 0);
            m_Addresses.push_back(reinterpret_cast<std::uintptr_t>(buffer));
        }
        // The real handler runs after the lock is released.
        FrameObserver::FrameReceived(frame);
    }

    int deliveries() const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nDeliveries;
    }
    std::size_t distinctFrames() const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Frames.size();
    }
    std::set<uint32_t> bufferSizes() const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_BufferSizes;
    }
    // An address of 0 counts as misaligned; with no deliveries the result is true. For an
    // alignment of 64, 0x1040 passes and 0x1048 fails.
    bool allAlignedTo(uint32_t nAlignment) const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::uintptr_t address : m_Addresses)
        {
            if (address == 0 || address % nAlignment != 0)
            {
                return false;
            }
        }
        return true;
    }
    bool allReleased() const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::weak_ptr<LyrApi::Frame>& frame : m_Weak)
        {
            if (!frame.expired())
            {
                return false;
            }
        }
        return true;
    }

private:
    mutable std::mutex m_Mutex;
    int m_nDeliveries = 0;
    std::set<const LyrApi::Frame*> m_Frames;
    std::vector<std::weak_ptr<LyrApi::Frame>> m_Weak;
    std::set<uint32_t> m_BufferSizes;
    std::vector<std::uintptr_t> m_Addresses;
};

// Returns -1 when the lookup or the read fails.
int64_t integerFeature(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr feature;
    int64_t nValue = -1;
    if (camera->GetFeatureByName(sName, feature) != LyrErrorSuccess || feature->GetValue(nValue) != LyrErrorSuccess)
    {
        return -1;
    }
    return nValue;
}

// A step that finds no queued buffer (the last one is still on its way back) delivers nothing,
// so the frame is stepped again until it arrives.
bool deliveredOrStepped(const RecordingFrameObserver& observer, const std::string& sId, int nTarget)
{
    // Used as a QTRY condition that is polled repeatedly; each poll below nTarget steps one more
    // frame.
    if (observer.deliveries() >= nTarget)
    {
        return true;
    }
    LyrApi::Simulation::StepFrames(sId.c_str(), 1);
    return false;
}

// Returns the lookup error if the feature is missing, otherwise the command's result.
LyrErrorType runCommand(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = camera->GetFeatureByName(sName, feature);
    return error != LyrErrorSuccess ? error : feature->RunCommand();
}
} // namespace

class CaptureBuffersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void buffersAreAnnouncedQueuedAndRevoked_data();
    void buffersAreAnnouncedQueuedAndRevoked();
    void failedStepIsLoggedAndRetryWorks_data();
    void failedStepIsLoggedAndRetryWorks();

private:
    LyrApi::CameraPtr openCamera(const std::string& sModel);

    LyrApi::CameraPtr m_Camera;
};

void CaptureBuffersTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void CaptureBuffersTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void CaptureBuffersTest::cleanup()
{
    LyrApi::Simulation::ClearFaults();
    if (m_Camera)
    {
        m_Camera->Close();
        m_Camera.reset();
    }
}

LyrApi::CameraPtr CaptureBuffersTest::openCamera(const std::string& sModel)
{
    // m_Camera is set before the checks, so cleanup also closes a camera whose setup failed.
    m_Camera = SimulatedCameras::byModel(sModel);
    if (!m_Camera || m_Camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess
        || LyrApi::Simulation::SetManualFrameMode(SimulatedCameras::idOf(m_Camera).c_str(), true) != LyrErrorSuccess)
    {
        return nullptr;
    }
    return m_Camera;
}

// Each row has the model, whether CaptureBuffers allocates and announces the memory itself, and
// the buffer count, down to a single buffer.
void CaptureBuffersTest::buffersAreAnnouncedQueuedAndRevoked_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("allocAndAnnounce");
    QTest::addColumn<quint32>("count");

    QTest::newRow("GigE, frame-owned, default count") << "Lyra G-507C" << false << 7u;
    QTest::newRow("CSI-2, alloc and announce") << "Vela 1800 C-500m" << true << 3u;
    QTest::newRow("USB3, single buffer") << "Vela 1800 U-240c" << false << 1u;
}

void CaptureBuffersTest::buffersAreAnnouncedQueuedAndRevoked()
{
    QFETCH(QString, model);
    QFETCH(bool, allocAndAnnounce);
    QFETCH(quint32, count);

    const LyrApi::CameraPtr camera = openCamera(model.toStdString());
    QVERIFY(camera);
    const std::string sId = SimulatedCameras::idOf(camera);
    uint32_t nAlignment = 0;
    QCOMPARE(camera->GetStreamBufferAlignment(nAlignment), LyrErrorSuccess);

    RecordingFrameObserver observer(camera);
    QStringList log;
    CaptureBuffers buffers(camera, observer, [&log](const QString& sLine) { log << sLine; });

    QCOMPARE(buffers.prepare({count, allocAndAnnounce, false}), LyrErrorSuccess);
    QCOMPARE(runCommand(camera, "AcquisitionStart"), LyrErrorSuccess);

    // All buffers were queued, so the first deliveries use each one once.
    QCOMPARE(LyrApi::Simulation::StepFrames(sId.c_str(), count), LyrErrorSuccess);
    // Full-size frames go through the whole pipeline; a busy machine needs its time.
    QTRY_COMPARE_WITH_TIMEOUT(observer.deliveries(), int(count), 30000);
    QCOMPARE(observer.distinctFrames(), std::size_t(count));

    // Later frames come back in the same buffers: there are no others.
    QTRY_VERIFY_WITH_TIMEOUT(deliveredOrStepped(observer, sId, int(3 * count)), 30000);
    QCOMPARE(observer.distinctFrames(), std::size_t(count));
    // Every delivered buffer has the camera's PayloadSize, so the set holds a single value.
    QCOMPARE(observer.bufferSizes(), std::set<uint32_t>{uint32_t(integerFeature(camera, "PayloadSize"))});
    QVERIFY2(observer.allAlignedTo(nAlignment), qPrintable(QString("alignment %1").arg(nAlignment)));

    QCOMPARE(runCommand(camera, "AcquisitionStop"), LyrErrorSuccess);
    QCOMPARE(buffers.release(), LyrErrorSuccess);
    // After the stop and release, no frame may still be owned.
    QVERIFY2(observer.allReleased(), "the SDK still holds frames after they were revoked");
    // The successful path must log nothing.
    QCOMPARE(log, QStringList());
}

void CaptureBuffersTest::failedStepIsLoggedAndRetryWorks_data()
{
    // Each row has the object to fault ("camera" is replaced by the camera's ID), the operation to
    // fail, and the expected log prefix; the error text is appended in the test.
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("line");

    // "camera" stands for the camera's ID.
    QTest::newRow("PayloadSize lookup") << "camera" << "GetFeatureByName" << " GetFeatureByName [PayloadSize] Failed! Error: ";
    QTest::newRow("PayloadSize read") << "PayloadSize" << "GetValue" << " GetValue [PayloadSize] Failed! Error: ";
    QTest::newRow("announce") << "camera" << "AnnounceFrame" << " AnnounceFrame [0] Failed! Error: ";
    QTest::newRow("queue") << "camera" << "QueueFrame" << " QueueFrame [0] Failed! Error: ";
    QTest::newRow("start capture") << "camera" << "StartCapture" << " StartCapture Failed! Error: ";
}

void CaptureBuffersTest::failedStepIsLoggedAndRetryWorks()
{
    QFETCH(QString, object);
    QFETCH(QString, operation);
    QFETCH(QString, line);

    const LyrApi::CameraPtr camera = openCamera("Lyra G-507B");
    QVERIFY(camera);
    const std::string sObject = object == "camera" ? SimulatedCameras::idOf(camera) : object.toStdString();
    // The trailing 1 limits the fault so that the second prepare can succeed, as its check
    // expects.
    QCOMPARE(LyrApi::Simulation::InjectFault(sObject.c_str(), operation.toLatin1().constData(), LyrErrorOther, 1),
             LyrErrorSuccess);

    FrameObserver observer(camera);
    QStringList log;
    CaptureBuffers buffers(camera, observer, [&log](const QString& sLine) { log << sLine; });

    QCOMPARE(buffers.prepare({4, false, false}), LyrErrorOther);
    // The first prepare stops at the failing step and logs exactly one line: the prefix followed
    // by the error text.
    QCOMPARE(log, QStringList{line + "-13 (Other error)"});

    // What the failed attempt announced is taken back by the next release.
    static_cast<void>(buffers.release());
    QCOMPARE(buffers.prepare({4, false, false}), LyrErrorSuccess);
    QCOMPARE(buffers.release(), LyrErrorSuccess);
    // The retry and its release add no line to the log.
    QCOMPARE(log.size(), 1);
}

QTEST_MAIN(CaptureBuffersTest)
#include "CaptureBuffersTest.moc"
