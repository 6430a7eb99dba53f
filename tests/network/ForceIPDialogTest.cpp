#include "DeviceWorker.h"
#include "ForceIPDialog.h"
#include "Helper.h"
#include "ModalDialogCloser.h"
#include "SimulatedCameras.h"

#include <LyrApi/Simulation.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace
{
const char* const kMisconfigured = "Lyra G-319B";
const char* const kMisconfiguredID = "DEV_02005E10A004";
constexpr uint32_t kForeignIP = 0x0A000005;   // 10.0.0.5
constexpr uint32_t kForeignMask = 0xFF000000; // 255.0.0.0
// Held as qint64 so it compares directly with what cameraValue and listedIP return.
constexpr qint64 kOnSubnetIP = 0xA9FE0A04;    // 169.254.10.4

// Returns -1 when the feature is missing or cannot be read; the tests in this file open the camera
// before calling it.
qint64 cameraValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr feature;
    int64_t nValue = -1;
    if (camera->GetFeatureByName(sName, feature) != LyrErrorSuccess || feature->GetValue(nValue) != LyrErrorSuccess)
    {
        return -1;
    }
    return nValue;
}

// The address the interface's device list shows, which needs no access to the camera.
qint64 listedIP()
{
    // -1 means the interface could not be found.
    LyrApi::InterfacePtr iface;
    if (LyrApi::LyrSystem::GetInstance().GetInterfaceByID("GigE_Eth0", iface) != LyrErrorSuccess)
    {
        return -1;
    }
    LyrApi::FeaturePtr selector;
    LyrApi::FeaturePtr id;
    LyrApi::FeaturePtr ip;
    iface->GetFeatureByName("DeviceSelector", selector);
    iface->GetFeatureByName("DeviceID", id);
    iface->GetFeatureByName("GevDeviceIPAddress", ip);
    // Walks the selector from 0 until SetValue refuses an index, so the loop ends after the last
    // listed device; -1 means the misconfigured camera is not listed.
    for (int64_t nSelector = 0; selector->SetValue(nSelector) == LyrErrorSuccess; ++nSelector)
    {
        std::string sID;
        int64_t nIP = -1;
        if (id->GetValue(sID) == LyrErrorSuccess && sID == kMisconfiguredID && ip->GetValue(nIP) == LyrErrorSuccess)
        {
            return nIP;
        }
    }
    return -1;
}

// Starts at LyrAccessModeNone, which is returned if GetPermittedAccess fails and leaves the value
// unchanged.
LyrApi::LyrAccessModeType permittedAccess(const LyrApi::CameraPtr& camera)
{
    LyrApi::LyrAccessModeType access = LyrApi::LyrAccessModeNone;
    camera->GetPermittedAccess(access);
    return access;
}

template <typename T>
T* child(const ForceIPDialog& dialog, const char* sName)
{
    return dialog.visibleDialog()->findChild<T*>(QString::fromLatin1(sName));
}

// click() rather than setChecked, so that the checkbox emits its signals and the dialog reacts;
// the box is only clicked while it is unchecked, so calling this again never clears it.
void chooseByMAC(ForceIPDialog& dialog, const QString& sMAC)
{
    auto* allInterfaces = child<QCheckBox>(dialog, "checkBox_networkInterface");
    if (!allInterfaces->isChecked())
    {
        allInterfaces->click();
    }
    child<QLineEdit>(dialog, "lineEdit_forceIPCommandMAC")->setText(sMAC);
}

void fillAddresses(ForceIPDialog& dialog, const QString& sIP, const QString& sMask, const QString& sGateway)
{
    child<QLineEdit>(dialog, "lineEdit_forceIPCommandIP")->setText(sIP);
    child<QLineEdit>(dialog, "lineEdit_forceIPCommandSubnet")->setText(sMask);
    child<QLineEdit>(dialog, "lineEdit_forceIPCommandGateway")->setText(sGateway);
}
} // namespace

// The Force IP dialog against the simulated GigE transport layer, whose "Lyra G-319B" sits on a
// foreign subnet and permits no access until its address is forced onto the interface's subnet.
class ForceIPDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void forcedAddressMakesTheCameraOpenable_data();
    void forcedAddressMakesTheCameraOpenable();
    void inputIsCheckedBeforeSending_data();
    void inputIsCheckedBeforeSending();
    void refusedCommandIsReportedAsFailure();
    void changedDeviceListIsNoticedBeforeSending();
    void cancelSendsNothing();

private:
    // Runs the dialog: fill() edits the open dialog, which is then sent; the texts of the message
    // boxes that follow are returned.
    // A dialog still open after its send (input refused) is cancelled; pFieldsAfter gets the
    // address fields as it then showed them.
    QStringList run(ForceIPDialog& dialog, const std::function<void()>& fill, bool* pResult = nullptr,
                    QStringList* pFieldsAfter = nullptr);

    // Kept for the whole run and released before Shutdown in cleanupTestCase.
    LyrApi::CameraPtr m_Misconfigured;
    // One worker serves every dialog created in this file.
    DeviceWorker m_Worker;
};

void ForceIPDialogTest::initTestCase()
{
    QCOMPARE(LyrApi::Simulation::LoadDefaultScene(), LyrErrorSuccess);
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    m_Misconfigured = SimulatedCameras::byModel(kMisconfigured);
    QVERIFY(m_Misconfigured);
}

void ForceIPDialogTest::cleanupTestCase()
{
    m_Misconfigured.reset();
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ForceIPDialogTest::init()
{
    // Resets the address before every test, so a forced address from an earlier test cannot leave
    // the camera already reachable.
    QCOMPARE(LyrApi::Simulation::SetCameraIPConfiguration(kMisconfiguredID, kForeignIP, kForeignMask, 0), LyrErrorSuccess);
    QCOMPARE(permittedAccess(m_Misconfigured), LyrApi::LyrAccessModeNone);
}

QStringList ForceIPDialogTest::run(ForceIPDialog& dialog, const std::function<void()>& fill, bool* pResult,
                                   QStringList* pFieldsAfter)
{
    // Tells the dialog's first appearance, when it is filled and sent, from a later one, which can
    // only follow a refused send.
    bool bSent = false;
    ModalDialogCloser closer([&](QWidget* modal) {
        if (modal == dialog.visibleDialog() && bSent)
        {
            if (pFieldsAfter != nullptr)
            {
                for (const char* sField : {"lineEdit_forceIPCommandMAC", "lineEdit_forceIPCommandIP",
                                           "lineEdit_forceIPCommandSubnet", "lineEdit_forceIPCommandGateway"})
                {
                    // Read before reject, while the dialog still shows the fields as they were
                    // when the send was refused.
                    pFieldsAfter->append(child<QLineEdit>(dialog, sField)->text());
                }
            }
            static_cast<QDialog*>(modal)->reject();
        }
        else if (modal == dialog.visibleDialog())
        {
            fill();
            bSent = true;
            // Outside the polling timer's call: a refusal runs a message box of its own, which the
            // same timer must be free to close.
            QTimer::singleShot(0, &dialog, [&dialog] { child<QPushButton>(dialog, "pushButton_forceIPCommandSend")->click(); });
        }
        else
        {
            // Message boxes and any other modal windows are closed; their texts end up in
            // closer.messages().
            modal->close();
        }
    });
    // Created before RunDialog, so a finished signal emitted at any point after the send is
    // recorded.
    QSignalSpy finished(&dialog, &ForceIPDialog::finished);
    bool bResult = false;
    if (dialog.RunDialog())
    {
        // The command goes out on the worker; its outcome is shown when it comes back.
        static_cast<void>(QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 20000));
        // The first argument of the first finished emission is the outcome; if nothing arrives
        // within the 20 s wait, the result stays false.
        bResult = !finished.isEmpty() && finished.first().first().toBool();
    }
    if (pResult != nullptr)
    {
        *pResult = bResult;
    }
    return closer.messages();
}

void ForceIPDialogTest::forcedAddressMakesTheCameraOpenable_data()
{
    QTest::addColumn<bool>("byMAC");
    QTest::newRow("by MAC through the transport layer") << true;
    QTest::newRow("by device through the interface") << false;
}

void ForceIPDialogTest::forcedAddressMakesTheCameraOpenable()
{
    QFETCH(bool, byMAC);
    ForceIPDialog dialog(LyrApi::LyrSystem::GetInstance(), m_Worker);
    QVERIFY(dialog.InitializeDialog());
    QSignalSpy sent(&dialog, &ForceIPDialog::commandIsSent);
    bool bResult = false;
    const QStringList messages = run(
        dialog,
        [&] {
            if (byMAC)
            {
                chooseByMAC(dialog, QStringLiteral("02-00-5E-10-A0-04"));
            }
            else
            {
                auto* devices = child<QComboBox>(dialog, "comboBox_deviceSelector");
                const int nIndex = devices->findText(QString::fromLatin1(kMisconfiguredID));
                QVERIFY(nIndex >= 0);
                devices->setCurrentIndex(nIndex);
                // setCurrentIndex does not emit activated, so it is emitted by hand to make the
                // dialog fill in the device fields checked below.
                emit devices->activated(nIndex);
                QCOMPARE(child<QLineEdit>(dialog, "lineEdit_deviceIP")->text(), QStringLiteral("10.0.0.5"));
                QCOMPARE(child<QLineEdit>(dialog, "lineEdit_deviceGateway")->text(), QStringLiteral("0.0.0.0"));
                QCOMPARE(child<QLineEdit>(dialog, "lineEdit_deviceAccess")->text(), QStringLiteral("NoAccess"));
            }
            fillAddresses(dialog, QStringLiteral("169.254.10.4"), QStringLiteral("255.255.0.0"), QStringLiteral("169.254.0.1"));
        },
        &bResult);

    QCOMPARE(messages, QStringList{QStringLiteral("Force IP command has been sent successfully")});
    QVERIFY(bResult);
    QCOMPARE(sent.count(), 1);
    QVERIFY(permittedAccess(m_Misconfigured) & LyrApi::LyrAccessModeFull);
    QCOMPARE(m_Misconfigured->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
    QCOMPARE(cameraValue(m_Misconfigured, "GevCurrentIPAddress"), kOnSubnetIP);
    // 0xA9FE0001 is the typed gateway 169.254.0.1.
    QCOMPARE(cameraValue(m_Misconfigured, "GevCurrentDefaultGateway"), qint64(0xA9FE0001));
    QCOMPARE(m_Misconfigured->Close(), LyrErrorSuccess);
}

// "moved" tells whether the camera's listed address ends up on 169.254.x.x. Refused input ends in
// error code -7; a MAC is accepted in colon or dash form and in either case, but not with mixed
// separators, and masks must be contiguous runs of ones.
void ForceIPDialogTest::inputIsCheckedBeforeSending_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("moved");

    const QString sIP = QStringLiteral("169.254.10.4");
    const QString sMask = QStringLiteral("255.255.0.0");
    const QString sGateway = QStringLiteral("169.254.0.1");
    const QString sMAC = QStringLiteral("02:00:5e:10:a0:04");
    const QString sSent = QStringLiteral("Force IP command has been sent successfully");
    const QString sCode = QStringLiteral(".\n[error code: -7]");
    const QString sBadMAC = QStringLiteral("Invalid MAC address given");
    const QString sBadIP = QStringLiteral("Invalid IP address given");
    const QString sBadMask = QStringLiteral("Invalid Subnet mask given");

    QTest::newRow("MAC in colon form") << sMAC << sIP << sMask << sGateway << sSent << true;
    QTest::newRow("MAC in dash form, upper case") << "02-00-5E-10-A0-04" << sIP << sMask << sGateway << sSent << true;
    QTest::newRow("gateway 0.0.0.0 is sent") << sMAC << sIP << sMask << "0.0.0.0" << sSent << true;
    // A well-formed MAC that no device has: accepted and sent, and nobody answers.
    QTest::newRow("02-00-5E-10-A3-4B is sent") << "02-00-5E-10-A3-4B" << sIP << sMask << sGateway
                                               << "Failed to send Force IP command { MAC: 2200601404235, IP: 2851998212, "
                                                  "Snet: 4294901760, Gw: 2851995649}.\n[error code: -12]"
                                               << false;
    QTest::newRow("empty MAC") << "" << sIP << sMask << sGateway << sBadMAC + sCode << false;
    QTest::newRow("MAC of five parts") << "02:00:5e:10:a0" << sIP << sMask << sGateway << sBadMAC + sCode << false;
    QTest::newRow("MAC part of three digits") << "02:00:5e:10:a0:104" << sIP << sMask << sGateway << sBadMAC + sCode << false;
    QTest::newRow("MAC with mixed separators") << "02:00-5e:10:a0:04" << sIP << sMask << sGateway << sBadMAC + sCode << false;
    QTest::newRow("zero MAC") << "00:00:00:00:00:00" << sIP << sMask << sGateway
                              << sBadMAC + " (00:00:00:00:00:00 names no device)" + sCode << false;
    QTest::newRow("broadcast MAC") << "FF-FF-FF-FF-FF-FF" << sIP << sMask << sGateway
                                   << sBadMAC + " (ff:ff:ff:ff:ff:ff is the broadcast address)" + sCode << false;
    QTest::newRow("empty IP") << sMAC << "" << sMask << sGateway << sBadIP + sCode << false;
    QTest::newRow("IP part of 256") << sMAC << "169.254.10.256" << sMask << sGateway << sBadIP + sCode << false;
    QTest::newRow("IP 0.0.0.0") << sMAC << "0.0.0.0" << sMask << sGateway << sBadIP + " (0.0.0.0 is no device address)" + sCode
                                << false;
    QTest::newRow("IP 255.255.255.255") << sMAC << "255.255.255.255" << sMask << sGateway
                                        << sBadIP + " (255.255.255.255 is the broadcast address)" + sCode << false;
    QTest::newRow("IP 224.0.0.1") << sMAC << "224.0.0.1" << sMask << sGateway
                                  << sBadIP + " (224.0.0.1 is a multicast address)" + sCode << false;
    QTest::newRow("IP 239.255.255.255") << sMAC << "239.255.255.255" << sMask << sGateway
                                        << sBadIP + " (239.255.255.255 is a multicast address)" + sCode << false;
    QTest::newRow("mask with a gap") << sMAC << sIP << "255.0.255.0" << sGateway
                                     << sBadMask + " (255.0.255.0 is not contiguous)" + sCode << false;
    QTest::newRow("mask with a low bit") << sMAC << sIP << "255.255.0.1" << sGateway
                                         << sBadMask + " (255.255.0.1 is not contiguous)" + sCode << false;
    QTest::newRow("mask of three parts") << sMAC << sIP << "255.255.0" << sGateway << sBadMask + sCode << false;
    QTest::newRow("empty gateway") << sMAC << sIP << sMask << "" << "Invalid Gateway given" + sCode << false;
}

void ForceIPDialogTest::inputIsCheckedBeforeSending()
{
    QFETCH(QString, mac);
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, message);
    QFETCH(bool, moved);

    ForceIPDialog dialog(LyrApi::LyrSystem::GetInstance(), m_Worker);
    QVERIFY(dialog.InitializeDialog());
    // Starts true, so a false result has to come from run.
    bool bResult = true;
    QStringList fieldsAfter;
    const QStringList messages = run(
        dialog,
        [&] {
            chooseByMAC(dialog, mac);
            fillAddresses(dialog, ip, mask, gateway);
        },
        &bResult, &fieldsAfter);

    QCOMPARE(messages, QStringList{message});
    QCOMPARE(bResult, moved);
    // Input that cannot be sent leaves the dialog open, as typed, for the user to mend.
    const bool bRefusedInput = message.endsWith(QStringLiteral("[error code: -7]"));
    const QStringList typed{mac, ip, mask, gateway};
    QCOMPARE(fieldsAfter, bRefusedInput ? typed : QStringList());
    // The interface's device list is read because it needs no access to the camera, which the
    // camera still refuses when its address was not moved.
    QCOMPARE(listedIP(), moved ? kOnSubnetIP : qint64(kForeignIP));
    if (moved)
    {
        QCOMPARE(m_Misconfigured->Open(LyrApi::LyrAccessModeRead), LyrErrorSuccess);
        QCOMPARE(cameraValue(m_Misconfigured, "GevCurrentDefaultGateway"), Helper::StringToIPv4(gateway));
        QCOMPARE(m_Misconfigured->Close(), LyrErrorSuccess);
    }
}

void ForceIPDialogTest::refusedCommandIsReportedAsFailure()
{
    // A camera that is open refuses a new address: the dialog says so and nothing is refreshed.
    const LyrApi::CameraPtr open = SimulatedCameras::byModel("Lyra G-507B");
    QVERIFY(open);
    QCOMPARE(open->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
    ForceIPDialog dialog(LyrApi::LyrSystem::GetInstance(), m_Worker);
    QVERIFY(dialog.InitializeDialog());
    QSignalSpy sent(&dialog, &ForceIPDialog::commandIsSent);
    bool bResult = true;
    const QStringList messages = run(
        dialog,
        [&] {
            chooseByMAC(dialog, QStringLiteral("02:00:5e:10:a0:01"));
            fillAddresses(dialog, QStringLiteral("169.254.10.9"), QStringLiteral("255.255.0.0"), QStringLiteral("0.0.0.0"));
        },
        &bResult);
    // Closed before the checks, because a failing QCOMPARE returns at once and would leave the
    // camera open for later tests.
    QCOMPARE(open->Close(), LyrErrorSuccess);

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().startsWith(QStringLiteral("Failed to send Force IP command {")), qPrintable(messages.front()));
    // An open camera makes the send fail with code -6, unlike the -7 of refused input.
    QVERIFY2(messages.front().endsWith(QStringLiteral("[error code: -6]")), qPrintable(messages.front()));
    QVERIFY(!bResult);
    // commandIsSent is emitted only for a command that succeeded.
    QCOMPARE(sent.count(), 0);
}

void ForceIPDialogTest::changedDeviceListIsNoticedBeforeSending()
{
    ForceIPDialog dialog(LyrApi::LyrSystem::GetInstance(), m_Worker);
    QVERIFY(dialog.InitializeDialog());
    const char* const sFirstID = "DEV_02005E10A001";
    bool bResult = true;
    const QStringList messages = run(
        dialog,
        [&] {
            auto* devices = child<QComboBox>(dialog, "comboBox_deviceSelector");
            const int nIndex = devices->findText(QString::fromLatin1(kMisconfiguredID));
            devices->setCurrentIndex(nIndex);
            emit devices->activated(nIndex);
            // A device listed before the chosen one goes away while the dialog is open.
            QCOMPARE(LyrApi::Simulation::UnplugCamera(sFirstID), LyrErrorSuccess);
            fillAddresses(dialog, QStringLiteral("169.254.10.4"), QStringLiteral("255.255.0.0"), QStringLiteral("0.0.0.0"));
        },
        &bResult);
    // Plugged back in before the checks, so the camera is back for later tests even if a check
    // fails.
    QCOMPARE(LyrApi::Simulation::PlugCamera(sFirstID), LyrErrorSuccess);

    QCOMPARE(messages, QStringList{QStringLiteral("The device list of the interface has changed. Please choose the device again")});
    QVERIFY(!bResult);
    // The chosen camera keeps its foreign address, so nothing was forced onto it.
    QCOMPARE(listedIP(), qint64(kForeignIP));
    const LyrApi::CameraPtr next = SimulatedCameras::byModel("Orbit GX-20");
    QCOMPARE(next->Open(LyrApi::LyrAccessModeRead), LyrErrorSuccess);
    QCOMPARE(cameraValue(next, "GevCurrentIPAddress"), qint64(0xA9FE1407));
    QCOMPARE(next->Close(), LyrErrorSuccess);
}

void ForceIPDialogTest::cancelSendsNothing()
{
    ForceIPDialog dialog(LyrApi::LyrSystem::GetInstance(), m_Worker);
    QVERIFY(dialog.InitializeDialog());
    auto* transportLayers = child<QComboBox>(dialog, "comboBox_networkTL");
    // Two transport layers are offered, and the dialog opens on the first.
    QCOMPARE(transportLayers->count(), 2);
    QCOMPARE(transportLayers->itemText(0), QStringLiteral("Lyr GigE Vision TL"));
    QCOMPARE(transportLayers->itemText(1), QStringLiteral("Lyr Mixed TL"));
    ModalDialogCloser closer;
    // With no callback the closer ends the dialog without sending: RunDialog returns false and no
    // message box appears.
    QVERIFY(!dialog.RunDialog());
    QCOMPARE(closer.messages(), QStringList());

    // Opened again, the dialog starts over from the first transport layer and interface.
    dialog.ResetDialog();
    QVERIFY(child<QComboBox>(dialog, "comboBox_networkTL")->currentIndex() == 0);
    QVERIFY(child<QComboBox>(dialog, "comboBox_deviceSelector")->findText(QString::fromLatin1(kMisconfiguredID)) >= 0);
    // The MAC field is disabled again, as it is before chooseByMAC ticks the all-interfaces box.
    QVERIFY(!child<QLineEdit>(dialog, "lineEdit_forceIPCommandMAC")->isEnabled());
}

QTEST_MAIN(ForceIPDialogTest)
#include "ForceIPDialogTest.moc"
