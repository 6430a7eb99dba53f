/*
 * Tests the direct register access dialog of a viewer window against simulated cameras of two
 * transports, one big endian and one little endian. Each test opens a window through m_Windows,
 * works the dialog's widgets through the Dialog struct, and checks its fields against memory read
 * or written with the SDK at the plain-memory address. Faults injected into the simulation tell
 * refusals made by the dialog apart from errors reported by the camera. cleanup() closes the
 * windows, clears injected faults and empties the viewer's settings, so each test starts fresh.
 */
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace
{
// The GigE model must be detected as big endian and the USB model as little endian, as
// opensWithTheDevicesByteOrder checks.
const char* const kGigECamera = "Lyra G-507B";
const char* const kUsbCamera = "Vela 1800 U-240c";
// Plain memory of every simulated camera.
const quint64 kUserMemory = 0x20010;

// Reads one 32-bit register's four bytes straight through the SDK. Any failure yields an empty
// vector, which then differs from every four-byte expectation.
std::vector<uint8_t> readMemory(const LyrApi::CameraPtr& camera, quint64 nAddress)
{
    std::vector<uint8_t> bytes(4);
    uint32_t nCompleted = 0;
    return camera->ReadMemory(nAddress, bytes, nCompleted) == LyrErrorSuccess ? bytes : std::vector<uint8_t>();
}

// The register dialog of one viewer window, driven through its widgets.
struct Dialog
{
    // Triggers the window's Register action, then finds each widget by object name; a name that is
    // not found leaves its member null.
    explicit Dialog(ViewerWindow& window)
    {
        window.findChild<QAction*>("ActionRegister")->trigger();
        dialog = window.findChild<QDialog*>("DirectAccessDialog");
        address = window.findChild<QLineEdit*>("RegAdd_Edit");
        hex = window.findChild<QLineEdit*>("RegData_Edit");
        decimal = window.findChild<QLineEdit*>("RegDataDec_Edit");
        littleEndian = window.findChild<QCheckBox*>("CheckBoxEndianess");
        error = window.findChild<QLabel*>("RegAccessError_Label");
        read = window.findChild<QPushButton*>("RegRead_Button");
        write = window.findChild<QPushButton*>("RegWrite_Button");
    }

    QDialog* dialog;
    QLineEdit* address;
    QLineEdit* hex;
    QLineEdit* decimal;
    // Checked means little endian; its first state follows the device.
    QCheckBox* littleEndian;
    QLabel* error;
    QPushButton* read;
    QPushButton* write;
};
} // namespace

class RegisterDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void opensWithTheDevicesByteOrder_data();
    void opensWithTheDevicesByteOrder();
    void readShowsBothByteOrders_data();
    void readShowsBothByteOrders();
    void typedDecimalShowsTheSameNumberInHex();
    void writeSendsTheDevicesByteOrder_data();
    void writeSendsTheDevicesByteOrder();
    void badTextsAreRefusedBeforeSending_data();
    void badTextsAreRefusedBeforeSending();
    void decimalAbove32BitsIsRefused();
    void failedAccessShowsSdkErrorAndNoStaleValue_data();
    void failedAccessShowsSdkErrorAndNoStaleValue();

private:
    // The windows opened here are closed in cleanup() through m_Windows.closeAll().
    ViewerWindow* open(const char* sModel) { return m_Windows.open(sModel); }

    OpenViewerWindows m_Windows;
};

void RegisterDialogTest::initTestCase()
{
    QSettings("Quorvane", "Lyr Viewer").clear();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void RegisterDialogTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void RegisterDialogTest::cleanup()
{
    m_Windows.closeAll();
    // A fault injected by one test would otherwise reach the next.
    LyrApi::Simulation::ClearFaults();
    QSettings("Quorvane", "Lyr Viewer").clear();
}

void RegisterDialogTest::opensWithTheDevicesByteOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("littleEndian");
    QTest::addColumn<QString>("toolTipEnd");

    // Each row gives the model, the expected state of the byte order box and the end of its tool
    // tip.
    QTest::newRow("GigE Vision") << kGigECamera << false << "(your device was detected to be big endian)";
    QTest::newRow("USB3 Vision") << kUsbCamera << true << "(your device was detected to be little endian)";
}

void RegisterDialogTest::opensWithTheDevicesByteOrder()
{
    QFETCH(QString, model);
    QFETCH(bool, littleEndian);
    QFETCH(QString, toolTipEnd);

    ViewerWindow* window = open(qPrintable(model));
    QVERIFY(window != nullptr);
    Dialog dialog(*window);
    QVERIFY(dialog.dialog->isVisible());
    QVERIFY(!dialog.dialog->isModal());
    QCOMPARE(dialog.dialog->windowTitle(), QString("Direct Access (32-bit unsigned integer)"));
    // The address field opens with its text selected, so typing replaces it.
    QCOMPARE(dialog.address->selectedText(), QString("FFFFFFFC"));
    QCOMPARE(dialog.hex->text(), QString("00000000"));
    QCOMPARE(dialog.decimal->text(), QString("0"));
    QVERIFY(!dialog.littleEndian->isHidden());
    QCOMPARE(dialog.littleEndian->isChecked(), littleEndian);
    QVERIFY2(dialog.littleEndian->toolTip().endsWith(toolTipEnd), qPrintable(dialog.littleEndian->toolTip()));
}

void RegisterDialogTest::readShowsBothByteOrders_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hexSwitched");
    QTest::addColumn<QString>("decimalSwitched");

    // Both fields always denote the same number: the bytes read in the chosen byte order.
    QTest::newRow("big endian 00 00 00 0A") << kGigECamera << QByteArray::fromHex("0000000a") << "0000000a" << "10"
                                            << "0a000000" << "167772160";
    // The little endian device stores 10 as 0A 00 00 00, so the first two rows both show 10 in the
    // device's own order.
    QTest::newRow("little endian 0A 00 00 00") << kUsbCamera << QByteArray::fromHex("0a000000") << "0000000a" << "10"
                                               << "0a000000" << "167772160";
    // Big endian bytes 12 34 56 78 read as 0x12345678 = 305419896; switched to little endian, the
    // same bytes read as 0x78563412 = 2018915346.
    QTest::newRow("big endian 12 34 56 78") << kGigECamera << QByteArray::fromHex("12345678") << "12345678"
                                            << "305419896" << "78563412" << "2018915346";
}

void RegisterDialogTest::readShowsBothByteOrders()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hex);
    QFETCH(QString, decimal);
    QFETCH(QString, hexSwitched);
    QFETCH(QString, decimalSwitched);

    ViewerWindow* window = open(qPrintable(model));
    QVERIFY(window != nullptr);
    uint32_t nCompleted = 0;
    // The bytes are written around the dialog, so what the dialog reads is known exactly.
    QCOMPARE(window->getCameraPtr()->WriteMemory(kUserMemory, std::vector<uint8_t>(bytes.begin(), bytes.end()), nCompleted),
             LyrErrorSuccess);

    Dialog dialog(*window);
    // The hexadecimal text of kUserMemory.
    dialog.address->setText("20010");
    dialog.read->click();
    // The read button being enabled again is taken as the end of the access.
    QTRY_VERIFY(dialog.read->isEnabled());
    QCOMPARE(dialog.error->text(), QString());
    QCOMPARE(dialog.hex->text(), hex);
    QCOMPARE(dialog.decimal->text(), decimal);

    // The other byte order reads the same bytes as another number.
    dialog.littleEndian->click();
    QCOMPARE(dialog.hex->text(), hexSwitched);
    QCOMPARE(dialog.decimal->text(), decimalSwitched);
}

void RegisterDialogTest::typedDecimalShowsTheSameNumberInHex()
{
    ViewerWindow* window = open(kGigECamera);
    QVERIFY(window != nullptr);
    Dialog dialog(*window);
    // Cleared first, so the typed digits are the whole text.
    dialog.decimal->clear();
    QTest::keyClicks(dialog.decimal, "10");
    // Decimal 10 shows as hex "a", with no zero padding, unlike the padded "0000000a" that a read
    // shows.
    QCOMPARE(dialog.hex->text(), QString("a"));
    QCOMPARE(dialog.decimal->text(), QString("10"));
}

void RegisterDialogTest::writeSendsTheDevicesByteOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("bytes");
    // The same typed value 0x12345678 must reach memory as 12 34 56 78 on the big endian device
    // and as 78 56 34 12 on the little endian one.
    QTest::newRow("big endian") << kGigECamera << QByteArray::fromHex("12345678");
    QTest::newRow("little endian") << kUsbCamera << QByteArray::fromHex("78563412");
}

void RegisterDialogTest::writeSendsTheDevicesByteOrder()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, bytes);
    ViewerWindow* window = open(qPrintable(model));
    QVERIFY(window != nullptr);
    Dialog dialog(*window);
    dialog.address->setText("20010");
    dialog.hex->setText("12345678");
    dialog.write->click();
    QTRY_VERIFY(dialog.read->isEnabled());
    QCOMPARE(dialog.error->text(), QString());
    // Read back through the SDK, not the dialog, so the dialog's own byte handling cannot hide a
    // wrong order.
    QCOMPARE(readMemory(window->getCameraPtr(), kUserMemory), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void RegisterDialogTest::badTextsAreRefusedBeforeSending_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("message");

    // Typed text cannot hold these; set or emptied text can. Longer texts are cut by the fields.
    QTest::newRow("read, address not aligned") << "20012" << "1" << false << "The register address must be a multiple of 4.";
    QTest::newRow("write, address not aligned") << "20012" << "1" << true << "The register address must be a multiple of 4.";
    QTest::newRow("write, address empty") << "" << "1" << true << "Enter the register address in hexadecimal digits.";
    QTest::newRow("read, address not hexadecimal") << "2001G" << "1" << false
                                                   << "The register address must be hexadecimal (0-9, A-F).";
    QTest::newRow("write, value not hexadecimal") << "20010" << "12x4" << true
                                                  << "The register value must be hexadecimal (0-9, A-F).";
}

void RegisterDialogTest::badTextsAreRefusedBeforeSending()
{
    QFETCH(QString, address);
    QFETCH(QString, value);
    QFETCH(bool, write);
    QFETCH(QString, message);

    ViewerWindow* window = open(kGigECamera);
    QVERIFY(window != nullptr);
    // Taken before the faults are injected, so the final comparison shows that nothing was
    // written.
    const std::vector<uint8_t> before = readMemory(window->getCameraPtr(), kUserMemory);
    // Anything that reaches the camera fails, so a refusal in the dialog is told apart from one there.
    LyrApi::Simulation::InjectFault(SimulatedCameras::idOf(window->getCameraPtr()).c_str(), "ReadMemory", LyrErrorIO);
    LyrApi::Simulation::InjectFault(SimulatedCameras::idOf(window->getCameraPtr()).c_str(), "WriteMemory", LyrErrorIO);

    Dialog dialog(*window);
    dialog.address->setText(address);
    dialog.hex->setText(value);
    (write ? dialog.write : dialog.read)->click();
    QTRY_VERIFY(dialog.read->isEnabled());
    QCOMPARE(dialog.error->text(), message);
    // The same black-and-red style marks refusals here and SDK failures in
    // failedAccessShowsSdkErrorAndNoStaleValue.
    QCOMPARE(dialog.error->styleSheet(), QString("background-color: rgb(0,0,0); color: rgb(255,0,0)"));
    // A refused read shows no value; a refused write keeps what was typed.
    QCOMPARE(dialog.hex->text(), write ? value : QString());
    // Cleared before the check, so that readMemory() itself can reach the camera.
    LyrApi::Simulation::ClearFaults();
    QCOMPARE(readMemory(window->getCameraPtr(), kUserMemory), before);
}

void RegisterDialogTest::decimalAbove32BitsIsRefused()
{
    ViewerWindow* window = open(kGigECamera);
    QVERIFY(window != nullptr);
    Dialog dialog(*window);
    dialog.decimal->clear();
    // 4294967296 = 2^32 has ten digits; the validator refuses the last key, leaving 429496729.
    QTest::keyClicks(dialog.decimal, "4294967296");
    QCOMPARE(dialog.decimal->text(), QString("429496729"));

    // Text that bypasses the validator leaves nothing behind that WRITE could send.
    dialog.address->setText("20010");
    // setText skips the key-by-key validation, so the dialog's own range check must act: it shows
    // the error and empties the hex field.
    dialog.decimal->setText("4294967296");
    QCOMPARE(dialog.error->text(), QString("The decimal value is larger than 4294967295."));
    QCOMPARE(dialog.hex->text(), QString());
    // With the hex field empty, the write is refused for a missing value before anything is sent.
    dialog.write->click();
    QTRY_VERIFY(dialog.read->isEnabled());
    QCOMPARE(dialog.error->text(), QString("Enter the register value in hexadecimal digits."));
}

void RegisterDialogTest::failedAccessShowsSdkErrorAndNoStaleValue_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("injected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("hexAfter");

    // injected names the SDK call to fail. When it is empty, the failure comes from the address
    // itself, not from a fault.
    QTest::newRow("read of an unmapped address")
        << false << "10FFC" << ""
        << " Read Memory Failed! <Error: -32> (The given address is out of range or invalid for internal reasons)" << "";
    QTest::newRow("read, transport fails")
        << false << "20010" << "ReadMemory" << " Read Memory Failed! <Error: -20> (Low level IO error in transport layer)"
        << "";
    // What was typed stays for another try; the label says it was not written.
    QTest::newRow("write of a read-only register")
        << true << "10018" << "" << " Write Memory Failed! <Error: -6> (Operation is invalid with the current access mode)"
        << "1";
}

void RegisterDialogTest::failedAccessShowsSdkErrorAndNoStaleValue()
{
    QFETCH(bool, write);
    QFETCH(QString, address);
    QFETCH(QString, injected);
    QFETCH(QString, message);
    QFETCH(QString, hexAfter);

    ViewerWindow* window = open(kGigECamera);
    QVERIFY(window != nullptr);
    uint32_t nCompleted = 0;
    // The bytes 00 00 00 07 read back as 7 on the big endian GigE camera.
    QCOMPARE(window->getCameraPtr()->WriteMemory(kUserMemory, {0, 0, 0, 7}, nCompleted), LyrErrorSuccess);
    Dialog dialog(*window);
    // A good read first, whose value must not survive the failure.
    dialog.address->setText("20010");
    dialog.read->click();
    QTRY_VERIFY(dialog.read->isEnabled());
    QCOMPARE(dialog.decimal->text(), QString("7"));
    if (!injected.isEmpty())
    {
        // Injected only after the good read, so that read still succeeds.
        LyrApi::Simulation::InjectFault(SimulatedCameras::idOf(window->getCameraPtr()).c_str(), qPrintable(injected),
                                        LyrErrorIO);
    }

    dialog.address->setText(address);
    if (write)
    {
        // A write sends value 1. A read leaves the fields as the good read set them until the
        // failure.
        dialog.hex->setText("1");
    }
    (write ? dialog.write : dialog.read)->click();
    QTRY_VERIFY(dialog.read->isEnabled());
    QCOMPARE(dialog.error->text(), message);
    QCOMPARE(dialog.error->styleSheet(), QString("background-color: rgb(0,0,0); color: rgb(255,0,0)"));
    // After a failed read both fields are empty, so the earlier 7 is gone; after a failed write
    // both still show 1.
    QCOMPARE(dialog.hex->text(), hexAfter);
    QCOMPARE(dialog.decimal->text(), write ? QString("1") : QString());
}

QTEST_MAIN(RegisterDialogTest)
#include "RegisterDialogTest.moc"
