/*
 * Tests MultiCompleter on a LineEditCompleter field, where the text is a bar-separated list and
 * only the segment after the last bar is completed. Each test gets a shown field that owns its
 * completer; cleanup deletes the field and with it the completer. Data-driven tests check which
 * names are offered for a text and what the field holds after an entry is chosen. The rest check
 * the keys that open and close the popup, that a replaced completer no longer writes into the
 * field, and that a field without a completer leaves Ctrl+E typing nothing.
 */
#include "LineEditCompleter.h"
#include "MultiCompleter.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

namespace
{
// Display names as the tree reads them: two modules share "Gain", invisible ones are included.
const QStringList kNames{"Gain", "Gain Auto", "Width", "Exposure Time", "ExposureAuto", "Gain"};

// Assumes the completer's model is a QStringListModel holding the current offers.
QStringList offeredNames(const MultiCompleter& completer)
{
    return qobject_cast<QStringListModel*>(completer.model())->stringList();
}
} // namespace

class MultiCompleterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersNamesContainingLastSegment_data();
    void offersNamesContainingLastSegment();
    void choosingEntryReplacesOnlyLastSegment_data();
    void choosingEntryReplacesOnlyLastSegment();
    void keysDriveThePopup();
    void replacedCompleterNoLongerWritesIntoField();
    void withoutCompleterFieldIsPlainLineEdit();

private:
    LineEditCompleter* m_Field = nullptr;
    MultiCompleter* m_Completer = nullptr;
};

void MultiCompleterTest::init()
{
    m_Field = new LineEditCompleter(nullptr);
    // Parented to the field, so deleting the field in cleanup also deletes the completer;
    // m_Completer is only nulled there.
    m_Completer = new MultiCompleter(kNames, m_Field);
    m_Completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_Field->setCompleter(m_Completer);
    m_Field->show();
    // Key clicks and the popup need a shown, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_Field));
}

void MultiCompleterTest::cleanup()
{
    delete m_Field;
    m_Field = nullptr;
    m_Completer = nullptr;
}

void MultiCompleterTest::offersNamesContainingLastSegment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("offered");

    // Matching ignores letter case, as set in init, and the second "Gain" stays in the list.
    QTest::newRow("any letter case, duplicates kept") << "gai" << QStringList{"Gain", "Gain Auto", "Gain"};
    QTest::newRow("blanks after the bar skipped") << "Width| exp" << QStringList{"Exposure Time", "ExposureAuto"};
    // An empty last segment filters nothing: all six names are offered, in their order.
    QTest::newRow("empty last segment offers all") << "Width|" << kNames;
    QTest::newRow("no match") << "xyz" << QStringList{};
}

void MultiCompleterTest::offersNamesContainingLastSegment()
{
    QFETCH(QString, text);
    QFETCH(QStringList, offered);

    // update gets the whole text. Only the part after the last bar, with leading blanks skipped,
    // does the filtering.
    m_Completer->update(text);
    QCOMPARE(offeredNames(*m_Completer), offered);
}

void MultiCompleterTest::choosingEntryReplacesOnlyLastSegment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    QTest::newRow("single segment replaced whole") << "gai" << "Gain";
    QTest::newRow("blank after bar dropped") << "Width| gai" << "Width|Gain";
    QTest::newRow("earlier segments kept") << "Width|Exposure|ga" << "Width|Exposure|Gain";
}

void MultiCompleterTest::choosingEntryReplacesOnlyLastSegment()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);

    // Typing goes through the field, and the popup shows later, hence QTRY_VERIFY.
    QTest::keyClicks(m_Field, typed);
    QTRY_VERIFY(m_Completer->popup()->isVisible());
    // The current entry is "Gain" for every data row.
    QCOMPARE(m_Completer->popup()->currentIndex().data().toString(), QString("Gain"));

    // Return goes to the popup, which activates the current entry and writes it over the last
    // segment only.
    QTest::keyClick(m_Completer->popup(), Qt::Key_Return);
    QCOMPARE(m_Field->text(), result);
}

void MultiCompleterTest::keysDriveThePopup()
{
    QTest::keyClicks(m_Field, "wid");
    QTRY_VERIFY(m_Completer->popup()->isVisible());
    QCOMPARE(offeredNames(*m_Completer), QStringList{"Width"});

    // Alt+F5 closes the popup.
    QTest::keyClick(m_Field, Qt::Key_F5, Qt::AltModifier);
    QVERIFY(!m_Completer->popup()->isVisible());

    // Ctrl+E reopens the popup for the current text without typing an 'e'.
    QTest::keyClick(m_Field, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(m_Completer->popup()->isVisible());
    QCOMPARE(m_Field->text(), QString("wid"));

    // While the popup is open, Escape belongs to it.
    QTest::keyClick(m_Completer->popup(), Qt::Key_Escape);
    QVERIFY(!m_Completer->popup()->isVisible());

    // Control pressed for a window's shortcut, or a chord that types nothing, opens no popup.
    QTest::keyClick(m_Field, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(m_Field, Qt::Key_A, Qt::ControlModifier);
    // The short wait gives a wrongly opened popup time to show before the check.
    QTest::qWait(50);
    QVERIFY(!m_Completer->popup()->isVisible());

    QSignalSpy applied(m_Field, &QLineEdit::returnPressed);
    // Keypad Enter with the popup closed reaches the field as returnPressed and opens no popup.
    QTest::keyClick(m_Field, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(applied.count(), 1);
    QVERIFY(!m_Completer->popup()->isVisible());

    // Plain Return also emits returnPressed, but afterwards the popup does open.
    QTest::keyClick(m_Field, Qt::Key_Return);
    QCOMPARE(applied.count(), 2);
    QTRY_VERIFY(m_Completer->popup()->isVisible());
}

void MultiCompleterTest::replacedCompleterNoLongerWritesIntoField()
{
    // Parented to the field too, so cleanup deletes it along with the first completer.
    auto* other = new MultiCompleter({"Height"}, m_Field);
    m_Field->setCompleter(other);
    QCOMPARE(m_Field->completer(), other);

    m_Field->setText("typed");
    // Emitted by hand on the replaced completer; the field text must stay as typed.
    emit m_Completer->activated(QString("Gain"));
    QCOMPARE(m_Field->text(), QString("typed"));

    emit other->activated(QString("Height"));
    QCOMPARE(m_Field->text(), QString("Height"));
}

void MultiCompleterTest::withoutCompleterFieldIsPlainLineEdit()
{
    m_Field->setCompleter(nullptr);
    QTest::keyClicks(m_Field, "Gain|Wi");
    QTest::keyClick(m_Field, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_Field->text(), QString("Gain|Wi"));
    // The old completer still exists, but its popup stays closed.
    QVERIFY(!m_Completer->popup()->isVisible());
}

QTEST_MAIN(MultiCompleterTest)
#include "MultiCompleterTest.moc"
