#include "FakeCamera.h"
#include "LoopbackOnly.h"
#include "LyrRunner.h"
#include "UdpListener.h"

#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <vector>

// The network commands of `lyr` through the real program and the real-camera driver, inside a
// private network namespace whose only interface is the loopback: the camera library's fake
// camera to list and open, and a listener in a device's place that receives the Force IP and
// action packets and acknowledges them.
class LyrNetworkTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listsAndReadsTheFakeCamera();
    void forceIpBroadcastsThePacket();
    void actionGoesToTheDestination();

private:
    // Runs lyr while the listener plays the device: the first command of that code that reaches
    // it (the driver's discovery broadcasts do too) is acknowledged from the answering socket.
    LyrRunner::Result runAnswered(const QStringList& arguments, UdpListener& device, UdpListener& answering, uint16_t nCommand,
                                  std::vector<uint8_t>& packet, const std::vector<uint8_t>& acknowledge);

    std::unique_ptr<LyrRunner> m_Lyr;
};

void LyrNetworkTest::init()
{
    m_Lyr = std::make_unique<LyrRunner>();
    QVERIFY(m_Lyr->valid());
    m_Lyr->setEnvironment(QStringLiteral("LYR_DRIVERS"), QStringLiteral("aravis"));
}

LyrRunner::Result LyrNetworkTest::runAnswered(const QStringList& arguments, UdpListener& device, UdpListener& answering,
                                               uint16_t nCommand, std::vector<uint8_t>& packet, const std::vector<uint8_t>& acknowledge)
{
    QProcess process;
    process.setProcessEnvironment(m_Lyr->environment());
    process.start(LyrRunner::program(), arguments);
    LyrRunner::Result result;
    if (!process.waitForStarted())
    {
        return result;
    }
    while (device.Receive(packet, std::chrono::milliseconds(20000)))
    {
        if (packet.size() >= 8 && ((packet[2] << 8) | packet[3]) == nCommand)
        {
            std::vector<uint8_t> answer = acknowledge;
            answer[6] = packet[6];
            answer[7] = packet[7];
            answering.AnswerInPlaceOf(device, answer);
            break;
        }
    }
    process.waitForFinished(30000);
    result.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.stdOut = process.readAllStandardOutput();
    result.stdErr = process.readAllStandardError();
    return result;
}

void LyrNetworkTest::listsAndReadsTheFakeCamera()
{
    FakeCamera camera;
    QVERIFY(camera.Start());
    // Discovery may miss a busy camera's first answer; the driver looks again every 2 s.
    LyrRunner::Result listed;
    for (int i = 0; i < 5 && !listed.out().contains(QLatin1String(FakeCamera::kId)); ++i)
    {
        listed = m_Lyr->run({"list"});
    }
    QVERIFY2(listed.out().contains(QLatin1String(FakeCamera::kId)), listed.stdOut.constData());
    QVERIFY(listed.out().contains(QStringLiteral("127.0.0.1")));
    const LyrRunner::Result width = m_Lyr->run({"get", "127.0.0.1", "Width"});
    QVERIFY2(width.nExitCode == 0 && width.out().startsWith(QStringLiteral("Width=")), width.stdErr.constData());
}

void LyrNetworkTest::forceIpBroadcastsThePacket()
{
    // The loopback network's broadcast address; the device answers from the address it was given.
    UdpListener device(0x7FFFFFFF, 3956);
    UdpListener forced(0x7F000005, 3956);
    QVERIFY(device.IsOpen() && forced.IsOpen());
    std::vector<uint8_t> packet;
    const LyrRunner::Result sent =
        runAnswered({"force-ip", "0a-0b-0c-0d-0e-0f", "127.0.0.5", "255.0.0.0", "0.0.0.0"}, device, forced, 0x0004, packet,
                    {0, 0, 0x00, 0x05, 0, 0, 0, 0});
    QVERIFY2(sent.nExitCode == 0, sent.stdErr.constData());
    QCOMPARE(sent.out(), QStringLiteral("Force IP command has been sent successfully\n"));
    QCOMPARE(packet.size(), size_t(64));
    QCOMPARE(std::vector<uint8_t>(packet.begin() + 10, packet.begin() + 16), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
    QCOMPARE(std::vector<uint8_t>(packet.begin() + 28, packet.begin() + 32), (std::vector<uint8_t>{0x7F, 0, 0, 5}));
    QCOMPARE(std::vector<uint8_t>(packet.begin() + 44, packet.begin() + 48), (std::vector<uint8_t>{0xFF, 0, 0, 0}));
}

void LyrNetworkTest::actionGoesToTheDestination()
{
    // A second device address on the loopback.
    UdpListener device(0x7F000002, 3956);
    QVERIFY(device.IsOpen());
    std::vector<uint8_t> packet;
    const LyrRunner::Result sent = runAnswered({"--json", "action", "287454020", "7", "4294967295", "--destination", "127.0.0.2"}, device,
                                               device, 0x0100, packet, {0, 0, 0x01, 0x01, 0, 0, 0, 0});
    QVERIFY2(sent.nExitCode == 0, sent.stdErr.constData());
    QCOMPARE(sent.json().object().value("destination").toString(), QStringLiteral("127.0.0.2"));
    const std::vector<uint8_t> expected{0x42, 0x01, 0x01, 0x00, 0x00, 0x0C, packet[6], packet[7],
                                        0x11, 0x22, 0x33, 0x44, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF};
    QCOMPARE(packet, expected);
}

int main(int argc, char** argv)
{
    if (!LoopbackOnly())
    {
        std::fprintf(stderr, "SKIPPED: these tests send GigE Vision packets and run only in a private network namespace "
                             "whose only interface is the loopback (run them through in-netns)\n");
        return 77;
    }
    QCoreApplication application(argc, argv);
    LyrNetworkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LyrNetworkTest.moc"
