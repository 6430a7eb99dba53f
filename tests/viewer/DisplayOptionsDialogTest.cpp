/*
 * Drives a DisplayOptionsDialog through its child widgets, found by object name, to check how it
 * validates the frame-buffer count, how run() applies or discards what was typed, and how two
 * check boxes follow its state. Each test gets a fresh dialog from init(), and cleanup() deletes
 * it, so no setting carries from one test to the next. The run() tests queue their typing and
 * button presses on a zero-delay timer, because run() blocks in the dialog's own event loop until
 * the dialog closes.
 */
#include "DisplayOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class DisplayOptionsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frameCountMustBePlainNumberInRange_data();
    void frameCountMustBePlainNumberInRange();
    void acceptedCountAppliesAndCancelKeepsIt();
    void csiDeviceSwitchesToAllocAndAnnounce();
    void displayEveryFrameLightsTheNote();

private:
    QPushButton* okButton() const;
    QLineEdit* frameCount() const;

    DisplayOptionsDialog* m_Dialog = nullptr;
};

void DisplayOptionsDialogTest::init()
{
    // Created without a parent, so cleanup() alone owns and deletes it; Qt::Dialog gives it the
    // window flags of a top-level dialog.
    m_Dialog = new DisplayOptionsDialog(nullptr, Qt::Dialog);
}

void DisplayOptionsDialogTest::cleanup()
{
    delete m_Dialog;
}

QPushButton* DisplayOptionsDialogTest::okButton() const
{
    // The first QDialogButtonBox found among the dialog's children is taken as the one that holds
    // Ok.
    return m_Dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

QLineEdit* DisplayOptionsDialogTest::frameCount() const
{
    // The edit is looked up by its object name, so renaming it in the dialog breaks every test
    // that types a count.
    return m_Dialog->findChild<QLineEdit*>("lineEdit_FramesCount");
}

void DisplayOptionsDialogTest::frameCountMustBePlainNumberInRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // Only an unsigned decimal from 1 to 1000, with no leading zero, sign or whitespace, may
    // enable Ok; 4294967297 is 2^32 + 1, which would read as 1 if it were cut to 32 bits.
    QTest::newRow("default") << "7" << true;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("upper bound") << "1000" << true;
    QTest::newRow("above bound") << "1001" << false;
    QTest::newRow("32-bit wrap") << "4294967297" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("leading zeros") << "007" << false;
    QTest::newRow("sign") << "+7" << false;
    QTest::newRow("negative") << "-7" << false;
    QTest::newRow("blank") << " 7" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "seven" << false;
}

void DisplayOptionsDialogTest::frameCountMustBePlainNumberInRange()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    frameCount()->setText(text);
    // setText() alone, with no key events, must re-run the check for the enabled state of Ok to
    // change.
    QCOMPARE(okButton()->isEnabled(), accepted);
}

void DisplayOptionsDialogTest::acceptedCountAppliesAndCancelKeepsIt()
{
    // A new dialog starts at 7, both in its stored count and in the edit.
    QCOMPARE(m_Dialog->frameBufferCount(), 7u);
    QCOMPARE(frameCount()->text(), QString("7"));

    // run() blocks in a nested event loop, so the typing and the click are queued to fire once
    // that loop is running.
    QTimer::singleShot(0, this, [this] {
        frameCount()->setText("12");
        okButton()->click();
    });
    QCOMPARE(m_Dialog->run(), int(QDialog::Accepted));
    QCOMPARE(m_Dialog->frameBufferCount(), 12u);

    QTimer::singleShot(0, this, [this] {
        // The dialog opens with the count in force, not with what was typed last.
        QCOMPARE(frameCount()->text(), QString("12"));
        frameCount()->setText("30");
        // Closing with reject() must leave the count at the accepted 12, even though 30 was typed.
        m_Dialog->reject();
    });
    QCOMPARE(m_Dialog->run(), int(QDialog::Rejected));
    QCOMPARE(m_Dialog->frameBufferCount(), 12u);
}

void DisplayOptionsDialogTest::csiDeviceSwitchesToAllocAndAnnounce()
{
    auto* allocAndAnnounce = m_Dialog->findChild<QCheckBox*>("AllocAndAnnounce_CheckBox");
    QVERIFY(!m_Dialog->useAllocAndAnnounce());
    QVERIFY(!allocAndAnnounce->isChecked());

    // Switching the mode on for a CSI device must tick the box and append the reason to its
    // tooltip.
    m_Dialog->activateAllocAndAnnounceForCsiDevice();
    QVERIFY(m_Dialog->useAllocAndAnnounce());
    QVERIFY(allocAndAnnounce->isChecked());
    QVERIFY(allocAndAnnounce->toolTip().endsWith(" (device of type 'CSI' detected -> activate AllocAndAnnounce mode)"));

    // A click by the user afterwards still turns the mode off, so the box keeps driving
    // useAllocAndAnnounce().
    allocAndAnnounce->click();
    QVERIFY(!m_Dialog->useAllocAndAnnounce());
}

void DisplayOptionsDialogTest::displayEveryFrameLightsTheNote()
{
    auto* everyFrame = m_Dialog->findChild<QCheckBox*>("DisplayInterval_CheckBox");
    auto* note = m_Dialog->findChild<QLabel*>("Note_Label");
    // The note starts disabled and must follow the every-frame box both on and off.
    QVERIFY(!note->isEnabled());

    everyFrame->click();
    QVERIFY(m_Dialog->displayEveryFrame());
    QVERIFY(note->isEnabled());

    everyFrame->click();
    QVERIFY(!m_Dialog->displayEveryFrame());
    QVERIFY(!note->isEnabled());
}

QTEST_MAIN(DisplayOptionsDialogTest)
#include "DisplayOptionsDialogTest.moc"
