#include "ChunkFeatureTable.h"
#include "DeviceWorker.h"
#include "FeatureIndex.h"
#include "FeaturePoller.h"
#include "TreeFixture.h"

#include <LyrApi/Simulation.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace
{
struct PolledCamera
{
    LyrApi::CameraPtr camera;
    std::string sId;
    std::unique_ptr<FeaturePoller> poller;
};
} // namespace

// The poller of each camera reads on a thread of its own.
class FeaturePollerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void pollingGoesOnForOtherCamerasWhileOneDoesNotAnswer();

private:
    ChunkFeatureTable m_Chunks;
    std::vector<PolledCamera> m_Cameras;
};

void FeaturePollerTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void FeaturePollerTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void FeaturePollerTest::cleanup()
{
    for (PolledCamera& polled : m_Cameras)
    {
        LyrApi::Simulation::SetAnswering(polled.sId.c_str(), true);
        polled.poller.reset();
        polled.camera->Close();
    }
    m_Cameras.clear();
    // Passes still waiting on a silent camera end on their own threads before the SDK goes.
    DeviceWorker::joinRetired();
}

void FeaturePollerTest::pollingGoesOnForOtherCamerasWhileOneDoesNotAnswer()
{
    // Two silent cameras would take both threads of a shared pool of two.
    for (const char* sModel : {"Lyra G-507B", "Lyra G-507C", "Orbit GX-20"})
    {
        PolledCamera polled;
        polled.camera = TreeFixture::openCamera(sModel);
        QVERIFY(polled.camera);
        QCOMPARE(polled.camera->GetID(polled.sId), LyrErrorSuccess);
        polled.poller = std::make_unique<FeaturePoller>(m_Chunks, nullptr);
        LyrApi::FeaturePtr timestamp;
        QCOMPARE(polled.camera->GetFeatureByName("Timestamp", timestamp), LyrErrorSuccess);
        // Each read of a silent camera waits the SDK's device timeout: ten make a pass of 5 s.
        for (int i = 0; i < 10; ++i)
        {
            polled.poller->add(FeatureIndex::key("Camera", "Timestamp"), timestamp);
        }
        m_Cameras.push_back(std::move(polled));
    }
    QSignalSpy answering(m_Cameras.back().poller.get(), &FeaturePoller::featureHasChanged);
    for (size_t k = 0; k + 1 < m_Cameras.size(); ++k)
    {
        QCOMPARE(LyrApi::Simulation::SetAnswering(m_Cameras[k].sId.c_str(), false), LyrErrorSuccess);
    }
    for (PolledCamera& polled : m_Cameras)
    {
        polled.poller->start();
    }

    // The answering camera's poller goes on at its own interval while the silent ones wait.
    QTRY_VERIFY_WITH_TIMEOUT(answering.size() >= 3 * 10, 4000);
    QStringList values;
    for (const QList<QVariant>& change : answering)
    {
        values << change.at(2).toString();
    }
    values.removeDuplicates();
    QVERIFY2(values.size() >= 2, qPrintable(values.join(' ')));
}

QTEST_MAIN(FeaturePollerTest)
#include "FeaturePollerTest.moc"
