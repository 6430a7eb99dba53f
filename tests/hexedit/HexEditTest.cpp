/*
 * Drives a HexEdit widget with simulated key presses and checks its bytes, cursor, undo history,
 * signals and painted colours. Cursor positions count half bytes, so position 2 is the start of
 * the second byte and twice the byte count is the position just after the last byte, while
 * selections count whole bytes. Each test builds its own widget and sets its data and cursor
 * before it types through type(), so keys reach the widget in the order they are written. Each
 * data-driven test pairs a _data table with a function that fetches the table's columns by name.
 */
#include "HexEdit.h"

#include <QSignalSpy>
#include <QTest>

namespace
{
// Keys as a user types them: a "<name>" is one named key, every other character is typed.
void type(QWidget& widget, const QString& sKeys)
{
    // Named keys map to a key code and modifiers; undo, redo and select-all are sent as their Ctrl
    // shortcuts, so those tests rely on the widget answering Ctrl+Z, Ctrl+Y and Ctrl+A.
    static const QHash<QString, QPair<int, Qt::KeyboardModifiers>> kNamed{
        {"<left>", {Qt::Key_Left, Qt::NoModifier}},          {"<right>", {Qt::Key_Right, Qt::NoModifier}},
        {"<up>", {Qt::Key_Up, Qt::NoModifier}},              {"<down>", {Qt::Key_Down, Qt::NoModifier}},
        {"<home>", {Qt::Key_Home, Qt::NoModifier}},          {"<end>", {Qt::Key_End, Qt::NoModifier}},
        {"<ctrl-home>", {Qt::Key_Home, Qt::ControlModifier}}, {"<ctrl-end>", {Qt::Key_End, Qt::ControlModifier}},
        {"<pgdn>", {Qt::Key_PageDown, Qt::NoModifier}},      {"<backspace>", {Qt::Key_Backspace, Qt::NoModifier}},
        {"<delete>", {Qt::Key_Delete, Qt::NoModifier}},      {"<tab>", {Qt::Key_Tab, Qt::NoModifier}},
        {"<insert>", {Qt::Key_Insert, Qt::NoModifier}},      {"<shift-right>", {Qt::Key_Right, Qt::ShiftModifier}},
        {"<undo>", {Qt::Key_Z, Qt::ControlModifier}},        {"<redo>", {Qt::Key_Y, Qt::ControlModifier}},
        {"<select-all>", {Qt::Key_A, Qt::ControlModifier}},
    };
    for (int i = 0; i < sKeys.size(); ++i)
    {
        if (sKeys.at(i) == '<')
        {
            const int nEnd = sKeys.indexOf('>', i);
            // The lookup text runs from the '<' through the next '>' with both kept, because the
            // table's keys are written with them.
            const auto key = kNamed.value(sKeys.mid(i, nEnd - i + 1));
            QTest::keyClick(&widget, Qt::Key(key.first), key.second);
            // Jumping to the '>' lets the loop's increment resume on the character after the name.
            i = nEnd;
        }
        else
        {
            // Each plain character is sent as its own keyClicks call.
            QTest::keyClicks(&widget, QString(sKeys.at(i)));
        }
    }
}
} // namespace

class HexEditTest : public QObject
{
    Q_OBJECT

private slots:
    void editsBytes_data();
    void editsBytes();
    void undoAndRedoEveryEdit();
    void navigatesByKeys_data();
    void navigatesByKeys();
    void reportsAddressSizeAndMode();
    void paintsAreasInTheirColours();
};

void HexEditTest::editsBytes_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("cursorAfter");

    // Both upper- and lower-case digits are accepted: "aB" fills both halves of byte 0 and leaves
    // the cursor at 2, the start of byte 1.
    QTest::newRow("overwrite a byte") << true << false << QByteArray("\x00\x11", 2) << 0 << "aB"
                                      << QByteArray("\xab\x11", 2) << 2;
    QTest::newRow("overwrite the low digit") << true << false << QByteArray("\x00\x11", 2) << 1 << "f"
                                             << QByteArray("\x0f\x11", 2) << 2;
    // From 2, a and b fill the last byte and reach 4, the end; c and d find no byte to overwrite
    // and are dropped.
    QTest::newRow("overwriting stops at the end") << true << false << QByteArray("\x00\x11", 2) << 2 << "abcd"
                                                  << QByteArray("\x00\xab", 2) << 4;
    QTest::newRow("not a hex digit") << true << false << QByteArray("\x00", 1) << 0 << "xg" << QByteArray("\x00", 1) << 0;
    QTest::newRow("insert in front") << false << false << QByteArray("\x00\x11", 2) << 0 << "ab"
                                     << QByteArray("\xab\x00\x11", 3) << 2;
    // At 4, after both bytes, c and d make a new byte 0xcd, and 1 starts another byte as 0x10,
    // leaving the cursor on its low half at 7.
    QTest::newRow("insert at the end") << false << false << QByteArray("\x00\x11", 2) << 4 << "cd1"
                                       << QByteArray("\x00\x11\xcd\x10", 4) << 7;
    QTest::newRow("insert into empty data") << false << false << QByteArray() << 0 << "7" << QByteArray("\x70", 1) << 1;
    // Position 4 is the start of byte 2, so backspace removes byte 1 (0x11) and the cursor moves
    // back to 2.
    QTest::newRow("backspace removes when inserting") << false << false << QByteArray("\x00\x11\x22", 3) << 4
                                                      << "<backspace>" << QByteArray("\x00\x22", 2) << 2;
    // In overwrite mode delete sets the byte to zero in place, and the cursor stays where it was.
    QTest::newRow("delete zeroes when overwriting") << true << false << QByteArray("\xaa\x11", 2) << 0 << "<delete>"
                                                    << QByteArray("\x00\x11", 2) << 0;
    // Three half-byte steps from 2 reach 5, inside byte 2, yet deleting removes bytes 1 and 2
    // whole.
    QTest::newRow("delete removes the selection") << false << false << QByteArray("\x01\x02\x03\x04", 4) << 2
                                                  << "<shift-right><shift-right><shift-right><delete>"
                                                  << QByteArray("\x01\x04", 2) << 2;
    // Tab moves to the text column, where each character writes its code into one byte; after
    // three bytes the cursor is at half byte 6.
    QTest::newRow("ASCII area") << true << false << QByteArray(4, '\0') << 0 << "<tab>Hi!"
                                << QByteArray("Hi!\x00", 4) << 6;
    // After Insert, the digit 2 inserts a new byte 0x20 in front instead of overwriting 0x11.
    QTest::newRow("Insert key switches to inserting") << true << false << QByteArray("\x11", 1) << 0 << "<insert>2"
                                                      << QByteArray("\x20\x11", 2) << 1;
    QTest::newRow("read-only") << true << true << QByteArray("\x00\x11", 2) << 0 << "ab<delete>"
                               << QByteArray("\x00\x11", 2) << 0;
}

void HexEditTest::editsBytes()
{
    QFETCH(bool, overwrite);
    QFETCH(bool, readOnly);
    QFETCH(QByteArray, data);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QByteArray, expected);
    QFETCH(int, cursorAfter);

    HexEdit edit;
    edit.setOverwriteMode(overwrite);
    edit.setReadOnly(readOnly);
    edit.setData(data);
    edit.setCursorPosition(cursor);
    QSignalSpy changes(&edit, &HexEdit::dataChanged);
    type(edit, keys);
    QCOMPARE(edit.data().toHex(), expected.toHex());
    QCOMPARE(edit.cursorPosition(), cursorAfter);
    // dataChanged must fire whenever the bytes end up different, and rows that leave the data
    // unchanged, such as read-only and non-hex keys, must see no signal.
    QCOMPARE(changes.isEmpty(), data == expected);
}

void HexEditTest::undoAndRedoEveryEdit()
{
    HexEdit edit;
    edit.setData(QByteArray("\x00\x11\x22", 3));
    QVERIFY(!edit.canUndo());
    // A new widget starts in overwrite mode, so "ab" replaces byte 0 and marks only that byte as
    // changed.
    type(edit, "ab");
    QVERIFY(edit.isChanged(0));
    QVERIFY(!edit.isChanged(1));
    edit.setOverwriteMode(false);
    // In insert mode c inserts a byte 0xc0, and d then fills its low half.
    type(edit, "cd");
    QCOMPARE(edit.data().toHex(), QByteArray("abcd1122"));

    type(edit, "<undo>");
    // One undo takes back only the d, so each digit is its own step.
    QCOMPARE(edit.data().toHex(), QByteArray("abc01122"));
    // Three more undos remove the inserted byte and both halves of ab; with the history empty,
    // byte 0 is no longer marked and a further undo changes nothing.
    type(edit, "<undo><undo><undo>");
    QCOMPARE(edit.data().toHex(), QByteArray("001122"));
    QVERIFY(!edit.isChanged(0));
    QVERIFY(!edit.canUndo());
    type(edit, "<undo>");
    QCOMPARE(edit.data().toHex(), QByteArray("001122"));

    // Redo replays the same steps, and the redo() calls continue from where the shortcut left off
    // in the one history.
    type(edit, "<redo><redo>");
    QCOMPARE(edit.data().toHex(), QByteArray("ab1122"));
    QVERIFY(edit.isChanged(0));
    edit.redo();
    edit.redo();
    QCOMPARE(edit.data().toHex(), QByteArray("abcd1122"));
    QVERIFY(!edit.canRedo());

    // New data starts a new history.
    edit.setData(QByteArray("\x01", 1));
    QVERIFY(!edit.canUndo());
    QVERIFY(!edit.isChanged(0));
}

void HexEditTest::navigatesByKeys_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cursorAfter");

    // 100 bytes: rows of 32 half bytes, the position after the last byte at 200.
    QTest::newRow("right by half bytes") << 0 << "<right><right><right>" << 3;
    QTest::newRow("left stops at the start") << 1 << "<left><left>" << 0;
    // Down adds one row of 32 half bytes, so 5 becomes 37.
    QTest::newRow("down a row") << 5 << "<down>" << 37;
    QTest::newRow("up from the first row stays") << 5 << "<up>" << 5;
    // 195 lies in the last row, which starts at 192, so there is no row below it.
    QTest::newRow("down from the last row stays") << 195 << "<down>" << 195;
    // End goes to the row's last half byte, 63, not to the next row's start at 64.
    QTest::newRow("end of the row") << 35 << "<end>" << 63;
    QTest::newRow("start of the row") << 35 << "<home>" << 32;
    QTest::newRow("end of the data") << 0 << "<ctrl-end>" << 200;
    QTest::newRow("start of the data") << 150 << "<ctrl-home>" << 0;
    // In the text column each step is a whole byte, two half bytes, so two steps from 0 give 4.
    QTest::newRow("ASCII area moves by bytes") << 0 << "<tab><right><right>" << 4;
}

void HexEditTest::navigatesByKeys()
{
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(int, cursorAfter);

    HexEdit edit;
    // The table's row arithmetic assumes the layout at this fixed size.
    edit.resize(600, 100);
    edit.setData(QByteArray(100, 'x'));
    edit.setCursorPosition(cursor);
    type(edit, keys);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void HexEditTest::reportsAddressSizeAndMode()
{
    HexEdit edit;
    QSignalSpy addresses(&edit, &HexEdit::currentAddressChanged);
    QSignalSpy sizes(&edit, &HexEdit::currentSizeChanged);
    QSignalSpy modes(&edit, &HexEdit::overwriteModeChanged);
    edit.setData(QByteArray(300, '\0'));
    QCOMPARE(sizes.last().at(0).toInt(), 300);
    // Cursor 510 is the high half of byte 255, and the signal reports the byte index rather than
    // the half-byte position.
    edit.setCursorPosition(2 * 255);
    QCOMPARE(addresses.last().at(0).toInt(), 255);
    type(edit, "<insert>");
    QCOMPARE(modes.last().at(0).toBool(), false);
    QVERIFY(!edit.overwriteMode());
    type(edit, "a");
    QCOMPARE(sizes.last().at(0).toInt(), 301);
    type(edit, "<select-all>");
    QCOMPARE(edit.selectionStart(), 0);
    // Select-all counts bytes, so its end is the byte count 301 and not the half-byte position
    // 602.
    QCOMPARE(edit.selectionEnd(), 301);
}

void HexEditTest::paintsAreasInTheirColours()
{
    HexEdit edit;
    edit.resize(edit.sizeHint());
    edit.setData(QByteArray("\x01\x02\x03", 3));
    edit.setAddressAreaColor(QColor(10, 200, 30));
    edit.setHighlightingColor(QColor(250, 20, 20));
    edit.setCursorPosition(5);
    // From 5, Home goes to 0 and 9 overwrites the high half of byte 0, which marks that byte as
    // changed and so highlights it.
    type(edit, "<home>9");
    const QFontMetrics metrics(edit.font());
    // A point a quarter of a digit plus one pixel in from the left, and half a line down, lies
    // inside the address column.
    const QPoint address(metrics.horizontalAdvance('0') / 4 + 1, metrics.height() / 2);
    // The changed byte's cell, between its two digits' baseline and the top.
    const int nHexX = (edit.addressWidth() + 2) * metrics.horizontalAdvance('0');
    const QPoint changed(nHexX + 1, 1);
    QImage image = edit.viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(address), QColor(10, 200, 30));
    QCOMPARE(image.pixelColor(changed), QColor(250, 20, 20));

    // With both areas switched off, neither colour may remain at the same two points.
    edit.setAddressArea(false);
    edit.setHighlighting(false);
    image = edit.viewport()->grab().toImage();
    QVERIFY(image.pixelColor(address) != QColor(10, 200, 30));
    QVERIFY(image.pixelColor(changed) != QColor(250, 20, 20));
}

QTEST_MAIN(HexEditTest)
#include "HexEditTest.moc"
