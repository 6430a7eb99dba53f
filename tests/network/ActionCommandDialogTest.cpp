/*
 * Tests the action command dialog against the simulated camera system, with each test driving the
 * dialog's widgets and reading back camera frames, message boxes and the command log. ArmedCamera
 * opens a simulated camera, triggers its frame start from a chosen source, gives it the file's
 * action keys, queues one frame and starts acquisition; a FrameCollector records arriving frames.
 * init creates the ModalDialogCloser before the dialog, so every message box the dialog raises is
 * captured, then opens the dialog and fills in the cameras' keys. cleanup destroys the dialog
 * before the closer and clears injected simulator faults so that none reaches the next test.
 */
#include "ActionCommandDialog.h"
#include "FrameCollector.h"
#include "Helper.h"
#include "ModalDialogCloser.h"
#include "SimulatedCameras.h"

#include <LyrApi/Simulation.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{
constexpr int64_t kDeviceKey = 16;
constexpr int64_t kGroupKey = 7;
// 0x6 sets bits 1 and 2, so a sent mask of 1 (bit 0) shares no bit with it, while a mask of 2 (bit
// 1) overlaps.
constexpr int64_t kGroupMask = 0x6;

using SimulatedCameras::setFeature;

// A simulated GigE camera, open and acquiring, whose frames start on the given trigger source and
// which answers action commands with the test's keys.
class ArmedCamera
{
public:
    // Every failing step returns early with m_bArmed still false, so each test must check armed()
    // before relying on the camera.
    ArmedCamera(const std::string& sModel, const char* sTriggerSource)
        : m_Camera(SimulatedCameras::byModel(sModel))
    {
        if (!m_Camera || m_Camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
        {
            return;
        }
        int64_t nPayload = 0;
        LyrApi::FeaturePtr payload;
        // Width and Height are set before PayloadSize is read, so the frame buffer is sized for
        // the 256 x 64 image; the && chain stops at the first failing call.
        const bool bReady = setFeature(m_Camera, "Width", 256) == LyrErrorSuccess && setFeature(m_Camera, "Height", 64) == LyrErrorSuccess
                            && setFeature(m_Camera, "TriggerSelector", "FrameStart") == LyrErrorSuccess
                            && setFeature(m_Camera, "TriggerMode", "On") == LyrErrorSuccess
                            && setFeature(m_Camera, "TriggerSource", sTriggerSource) == LyrErrorSuccess
                            && setFeature(m_Camera, "ActionDeviceKey", kDeviceKey) == LyrErrorSuccess
                            && setFeature(m_Camera, "ActionGroupKey", kGroupKey) == LyrErrorSuccess
                            && setFeature(m_Camera, "ActionGroupMask", kGroupMask) == LyrErrorSuccess
                            && m_Camera->GetFeatureByName("PayloadSize", payload) == LyrErrorSuccess
                            && payload->GetValue(nPayload) == LyrErrorSuccess;
        if (!bReady)
        {
            return;
        }
        m_Collector = std::make_shared<FrameCollector>(m_Camera, true);
        // Only one frame buffer, PayloadSize bytes long, is announced and queued.
        m_Frame = std::make_shared<LyrApi::Frame>(nPayload);
        LyrApi::FeaturePtr start;
        // m_bArmed is true only if every step succeeds: the observer is registered, the frame
        // announced and queued, capture started and AcquisitionStart run, in that order.
        m_bArmed = m_Frame->RegisterObserver(m_Collector) == LyrErrorSuccess && m_Camera->AnnounceFrame(m_Frame) == LyrErrorSuccess
                   && m_Camera->QueueFrame(m_Frame) == LyrErrorSuccess && m_Camera->StartCapture() == LyrErrorSuccess
                   && m_Camera->GetFeatureByName("AcquisitionStart", start) == LyrErrorSuccess
                   && start->RunCommand() == LyrErrorSuccess;
    }

    // Closes the camera whenever byModel returned one, even if arming failed part way.
    ~ArmedCamera()
    {
        if (m_Camera)
        {
            m_Camera->Close();
        }
    }

    bool armed() const { return m_bArmed; }
    const LyrApi::CameraPtr& camera() const { return m_Camera; }
    FrameCollector& frames() const { return *m_Collector; }
    size_t frameCount() const { return m_Collector->Records().size(); }

    // Latches the camera clock, then reads the latched value; returns -1 when the feature lookup
    // or the latch command fails.
    qint64 latchedTime() const
    {
        LyrApi::FeaturePtr latch;
        LyrApi::FeaturePtr value;
        int64_t nTime = -1;
        if (m_Camera->GetFeatureByName("GevTimestampControlLatch", latch) == LyrErrorSuccess && latch->RunCommand() == LyrErrorSuccess
            && m_Camera->GetFeatureByName("GevTimestampValue", value) == LyrErrorSuccess)
        {
            value->GetValue(nTime);
        }
        return nTime;
    }

private:
    LyrApi::CameraPtr m_Camera;
    std::shared_ptr<FrameCollector> m_Collector;
    LyrApi::FramePtr m_Frame;
    // Stays false unless the constructor's whole setup chain succeeded.
    bool m_bArmed = false;
};
} // namespace

// The action command dialog against the simulated GigE interface: which cameras an action
// triggers, when a scheduled one fires, and what the dialog refuses.
class ActionCommandDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void matchingKeysTriggerOnlyTheCamerasSetToTheAction();
    void keysAreChecked_data();
    void keysAreChecked();
    void scheduledActionFiresAtTheScheduledCameraTime_data();
    void scheduledActionFiresAtTheScheduledCameraTime();
    void delayWarning_data();
    void delayWarning();
    void commandsAreLoggedNewestFirst();
    void broadcastAfterSingleDeviceReachesEveryCamera();
    void failedReferenceTimeIsShownAndLogged();

private:
    // Looks up a widget by object name among the descendants of the dialog currently shown;
    // findChild yields null when no child has that name.
    template <typename T>
    T* child(const char* sName) const
    {
        return m_Dialog->visibleDialog()->findChild<T*>(QString::fromLatin1(sName));
    }
    void setKeys(const QString& sDeviceKey, const QString& sGroupKey, const QString& sGroupMask);
    void setScheduled(bool bScheduled);
    void send();
    QStringList logTexts() const;

    std::unique_ptr<ActionCommandDialog> m_Dialog;
    std::unique_ptr<ModalDialogCloser> m_Boxes;
};

void ActionCommandDialogTest::initTestCase()
{
    // The default scene is loaded before Startup, so the system finds the simulated cameras when
    // it starts.
    QCOMPARE(LyrApi::Simulation::LoadDefaultScene(), LyrErrorSuccess);
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void ActionCommandDialogTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ActionCommandDialogTest::init()
{
    m_Boxes = std::make_unique<ModalDialogCloser>();
    m_Dialog = std::make_unique<ActionCommandDialog>(LyrApi::LyrSystem::GetInstance());
    // RunDialog returns with the dialog still visible, which lets the tests fill fields and press
    // buttons directly.
    m_Dialog->RunDialog();
    QVERIFY(m_Dialog->visibleDialog()->isVisible());
    QCOMPARE(child<QComboBox>("comboBox_networkInterface")->currentText(), QStringLiteral("GigE_Eth0"));
    // Every test starts with the same keys the ArmedCamera instances use, in unscheduled mode.
    setKeys(QString::number(kDeviceKey), QString::number(kGroupKey), QString::number(kGroupMask));
    setScheduled(false);
}

void ActionCommandDialogTest::cleanup()
{
    // The dialog goes first so that any box it raises while closing is still handled by the
    // closer.
    m_Dialog.reset();
    m_Boxes.reset();
    // Removes faults injected by a test, such as the latch fault in
    // failedReferenceTimeIsShownAndLogged.
    LyrApi::Simulation::ClearFaults();
}

void ActionCommandDialogTest::setKeys(const QString& sDeviceKey, const QString& sGroupKey, const QString& sGroupMask)
{
    child<QLineEdit>("lineEdit_deviceKey")->setText(sDeviceKey);
    child<QLineEdit>("lineEdit_groupKey")->setText(sGroupKey);
    child<QLineEdit>("lineEdit_groupMask")->setText(sGroupMask);
}

// QGroupBox::setChecked does not emit clicked, so the signal is emitted by hand to run the
// dialog's handler; nothing is done when the box is already in the wanted state.
void ActionCommandDialogTest::setScheduled(bool bScheduled)
{
    auto* group = child<QGroupBox>("groupBox_scheduledAction");
    if (group->isChecked() != bScheduled)
    {
        group->setChecked(bScheduled);
        emit group->clicked(bScheduled);
    }
}

void ActionCommandDialogTest::send()
{
    child<QPushButton>("pushButton_send")->click();
}

// Returns the log entries top to bottom with their time stamps removed.
QStringList ActionCommandDialogTest::logTexts() const
{
    QStringList texts;
    auto* log = child<QListWidget>("listWidget_commandLog");
    // Matches "hh:mm:ss" followed by three dots, exactly 11 characters, which mid(11) then strips:
    // "12:34:56...Action Command has been sent" becomes "Action Command has been sent". An entry
    // without the prefix is kept whole behind "no time: " so that the comparison fails visibly.
    const QRegularExpression timePrefix(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\.\\."));
    for (int i = 0; i < log->count(); ++i)
    {
        const QString sLine = log->item(i)->text();
        texts << (timePrefix.match(sLine).hasMatch() ? sLine.mid(11) : QStringLiteral("no time: ") + sLine);
    }
    return texts;
}

// One camera starts frames on Action0, the other on Software, so only the first can answer an
// action command; two sends with masks 1 and 2 should yield exactly one frame.
void ActionCommandDialogTest::matchingKeysTriggerOnlyTheCamerasSetToTheAction()
{
    const ArmedCamera action("Lyra G-507B", "Action0");
    const ArmedCamera software("Lyra G-507C", "Software");
    QVERIFY(action.armed() && software.armed());

    // The group mask shares no bit with the cameras' mask: nobody acts.
    setKeys(QString::number(kDeviceKey), QString::number(kGroupKey), QStringLiteral("1"));
    send();
    setKeys(QString::number(kDeviceKey), QString::number(kGroupKey), QStringLiteral("2"));
    send();

    QVERIFY(action.frames().WaitFor(1));
    // After the first frame, the extra 200 ms gives any second, unexpected frame time to arrive
    // before the counts are compared.
    QTest::qWait(200);
    QCOMPARE(action.frameCount(), size_t(1));
    QCOMPARE(software.frameCount(), size_t(0));
    QCOMPARE(m_Boxes->messages(), QStringList());
    // Both sends are logged, including the one that no camera acted on.
    QCOMPARE(logTexts(), QStringList({QStringLiteral("Action Command has been sent"), QStringLiteral("Action Command has been sent")}));
}

// An empty message means the keys are accepted. Device keys 0 and 4294967295 (2^32 - 1) pass,
// while 4294967296 (2^32) and -1 are refused, so the accepted range is unsigned 32-bit; empty
// text, a leading blank and hexadecimal are refused too.
void ActionCommandDialogTest::keysAreChecked_data()
{
    QTest::addColumn<QString>("deviceKey");
    QTest::addColumn<QString>("groupKey");
    QTest::addColumn<QString>("groupMask");
    QTest::addColumn<QString>("message");

    const QString sCode = QStringLiteral(".\n") + Helper::mapReturnCodeToString(LyrErrorBadParameter);
    const QString sBadDeviceKey = QStringLiteral("Invalid Device Key entered") + sCode;
    QTest::newRow("device key 0") << "0" << "7" << "6" << QString();
    QTest::newRow("device key 4294967295") << "4294967295" << "7" << "6" << QString();
    QTest::newRow("device key 4294967296") << "4294967296" << "7" << "6" << sBadDeviceKey;
    QTest::newRow("device key -1") << "-1" << "7" << "6" << sBadDeviceKey;
    QTest::newRow("device key empty") << "" << "7" << "6" << sBadDeviceKey;
    QTest::newRow("device key with a blank") << " 1" << "7" << "6" << sBadDeviceKey;
    QTest::newRow("device key in hexadecimal") << "0x10" << "7" << "6" << sBadDeviceKey;
    QTest::newRow("group key not a number") << "16" << "seven" << "6" << QStringLiteral("Invalid Group Key entered") + sCode;
    QTest::newRow("group mask empty") << "16" << "7" << "" << QStringLiteral("Invalid Group Mask entered") + sCode;
}

void ActionCommandDialogTest::keysAreChecked()
{
    QFETCH(QString, deviceKey);
    QFETCH(QString, groupKey);
    QFETCH(QString, groupMask);
    QFETCH(QString, message);

    setKeys(deviceKey, groupKey, groupMask);
    send();
    // QTRY_COMPARE keeps polling, giving a refusal box time to appear before the texts are
    // compared.
    QTRY_COMPARE(m_Boxes->messages().size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(m_Boxes->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // An accepted command adds one log entry; a refused one adds none.
    QCOMPARE(logTexts().size(), message.isEmpty() ? 1 : 0);
}

void ActionCommandDialogTest::scheduledActionFiresAtTheScheduledCameraTime_data()
{
    QTest::addColumn<bool>("byDelay");
    QTest::newRow("reference camera's time plus a delay") << true;
    QTest::newRow("absolute camera time") << false;
}

// In both modes the action must fire no earlier than 400 ms of camera time after nBefore, whether
// the dialog computes that time or the test types it.
void ActionCommandDialogTest::scheduledActionFiresAtTheScheduledCameraTime()
{
    QFETCH(bool, byDelay);
    const ArmedCamera camera("Lyra G-507B", "Action0");
    QVERIFY(camera.armed());
    const qint64 nDelayTicks = 400000000; // 400 ms at the camera's 1 GHz clock

    setScheduled(true);
    auto* mode = child<QComboBox>("comboBox_actionTimeMode");
    // Index 0 is a delay after a reference camera's time and index 1 an absolute camera time, as
    // delayWarning shows; setCurrentIndex does not emit activated, so it is emitted by hand.
    mode->setCurrentIndex(byDelay ? 0 : 1);
    emit mode->activated(mode->currentIndex());
    // Latched before the send, so the scheduled time can only be later than nBefore.
    const qint64 nBefore = camera.latchedTime();
    if (byDelay)
    {
        auto* reference = child<QComboBox>("comboBox_actionTimeReference");
        // The reference camera is picked by the ID the simulation gives the armed camera; findText
        // yields -1 when it is missing, which the next check catches.
        reference->setCurrentIndex(reference->findText(QString::fromStdString(SimulatedCameras::idOf(camera.camera()))));
        QVERIFY(reference->currentIndex() >= 0);
        child<QSpinBox>("spinBox_milliseconds")->setValue(400);
    }
    else
    {
        child<QLineEdit>("lineEdit_actionTime")->setText(QString::number(nBefore + nDelayTicks));
    }
    send();

    QCOMPARE(m_Boxes->messages(), QStringList());
    // The computed time is shown where an absolute time is typed.
    const qint64 nScheduled = child<QLineEdit>("lineEdit_actionTime")->text().toLongLong();
    // On failure the message shows how many ticks after nBefore the scheduled time lies.
    QVERIFY2(nScheduled >= nBefore + nDelayTicks, qPrintable(QString::number(nScheduled - nBefore)));
    // Checked right after the send, when the action is still about 400 ms away.
    QCOMPARE(camera.frameCount(), size_t(0));
    QVERIFY(camera.frames().WaitFor(1));
    // The frame's timestamp is in the same camera ticks as the scheduled time, so it must not be
    // earlier.
    QVERIFY(camera.frames().Records().front().timestamp >= static_cast<uint64_t>(nScheduled));
    QCOMPARE(logTexts(), QStringList{QStringLiteral("Scheduled Action Command has been sent")});
    // The reference camera was open before, so it stays open for its owner.
    QCOMPARE(camera.camera()->Open(LyrApi::LyrAccessModeFull), LyrErrorAlready);
}

// Mode 0 warns below 20 ms: 19 ms warns and 20 ms does not; 1 s 0 ms shows that seconds count
// toward the delay; in absolute mode (1) the delay fields raise no warning.
void ActionCommandDialogTest::delayWarning_data()
{
    QTest::addColumn<int>("timeMode");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<bool>("warned");
    QTest::newRow("19 ms") << 0 << 0 << 19 << true;
    QTest::newRow("20 ms") << 0 << 0 << 20 << false;
    QTest::newRow("1 s 0 ms") << 0 << 1 << 0 << false;
    QTest::newRow("19 ms with an absolute time") << 1 << 0 << 19 << false;
}

void ActionCommandDialogTest::delayWarning()
{
    QFETCH(int, timeMode);
    QFETCH(int, seconds);
    QFETCH(int, milliseconds);
    QFETCH(bool, warned);

    setScheduled(true);
    QVERIFY(child<QLabel>("label_actionWarningTooShort")->isHidden());
    auto* mode = child<QComboBox>("comboBox_actionTimeMode");
    mode->setCurrentIndex(timeMode);
    emit mode->activated(timeMode);
    child<QSpinBox>("spinBox_seconds")->setValue(seconds);
    child<QSpinBox>("spinBox_milliseconds")->setValue(milliseconds);
    QCOMPARE(!child<QLabel>("label_actionWarningTooShort")->isHidden(), warned);
    // Only the field of the chosen mode is editable: the delay spin boxes in mode 0, the absolute
    // time in mode 1.
    QCOMPARE(child<QSpinBox>("spinBox_milliseconds")->isEnabled(), timeMode == 0);
    QCOMPARE(child<QLineEdit>("lineEdit_actionTime")->isEnabled(), timeMode == 1);
}

// A scheduled command at absolute time 1 is accepted without any armed camera, and it appears
// above the earlier unscheduled one.
void ActionCommandDialogTest::commandsAreLoggedNewestFirst()
{
    send();
    setScheduled(true);
    auto* mode = child<QComboBox>("comboBox_actionTimeMode");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    child<QLineEdit>("lineEdit_actionTime")->setText(QStringLiteral("1"));
    send();

    QCOMPARE(m_Boxes->messages(), QStringList());
    QCOMPARE(logTexts(), QStringList({QStringLiteral("Scheduled Action Command has been sent"),
                                      QStringLiteral("Action Command has been sent")}));

    // Opened again, the dialog starts with an empty log.
    m_Dialog->RunDialog();
    QCOMPARE(logTexts(), QStringList());
}

void ActionCommandDialogTest::broadcastAfterSingleDeviceReachesEveryCamera()
{
    const ArmedCamera first("Lyra G-507B", "Action0");
    const ArmedCamera second("Lyra G-507C", "Action0");
    QVERIFY(first.armed() && second.armed());

    auto* single = child<QGroupBox>("groupBox_device");
    single->setChecked(true);
    emit single->clicked(true);
    QVERIFY(child<QLineEdit>("lineEdit_singleDevice")->isEnabled());
    child<QLineEdit>("lineEdit_singleDevice")->setText(QStringLiteral("169.254.10.2"));
    send();
    QVERIFY(second.frames().WaitFor(1));

    single->setChecked(false);
    emit single->clicked(false);
    send();
    QVERIFY(first.frames().WaitFor(1));
    QVERIFY(second.frames().WaitFor(2));
    QCOMPARE(m_Boxes->messages(), QStringList());
    // One frame on the first camera shows that the single-device send did not reach it.
    QCOMPARE(first.frameCount(), size_t(1));
}

void ActionCommandDialogTest::failedReferenceTimeIsShownAndLogged()
{
    // The latch command fails with LyrErrorIO, so the dialog cannot read the reference camera's
    // time for the scheduled action.
    QCOMPARE(LyrApi::Simulation::InjectFault("GevTimestampControlLatch", "RunCommand", LyrErrorIO, 1), LyrErrorSuccess);
    setScheduled(true);
    auto* reference = child<QComboBox>("comboBox_actionTimeReference");
    reference->setCurrentIndex(reference->findText(QStringLiteral("DEV_02005E10A001")));
    QVERIFY(reference->currentIndex() >= 0);
    send();

    // The box reports LyrErrorInternalFault while the log keeps the underlying LyrErrorIO from the
    // latch command.
    QTRY_COMPARE(m_Boxes->messages(), QStringList{QStringLiteral("Getting reference timestamp failed.\n")
                                                  + Helper::mapReturnCodeToString(LyrErrorInternalFault)});
    QCOMPARE(logTexts(), QStringList{QStringLiteral("Could not run feature command 'GevTimestampControlLatch' ")
                                     + Helper::mapReturnCodeToString(LyrErrorIO)});
    // The latch opened the camera and closed it again.
    const LyrApi::CameraPtr camera = SimulatedCameras::byModel("Lyra G-507B");
    // A successful full-access Open shows that no one still holds the camera.
    QCOMPARE(camera->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
    QCOMPARE(camera->Close(), LyrErrorSuccess);
}

QTEST_MAIN(ActionCommandDialogTest)
#include "ActionCommandDialogTest.moc"
