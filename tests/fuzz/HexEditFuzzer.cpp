// The raw-data editor's hex widget driven as a user would, on a fresh widget per input: random
// bytes, then keys (digits, characters, arrows and pages with and without Shift or Ctrl, Insert,
// Backspace, Delete, Tab, undo, redo, select all), mouse clicks and drags, cursor positions of
// any value, read-only and area switches, resizes and repaints. The cursor and the selection stay
// inside the buffer, a read-only widget changes nothing, and undoing every edit gives back the
// bytes it started from while redoing as many gives back the last ones.

#include "HexEdit.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

namespace
{

void check(bool condition, const char* sWhat)
{
    if (!condition)
    {
        std::fprintf(stderr, "HexEditFuzzer: %s\n", sWhat);
        std::abort();
    }
}

void checkPlaces(const HexEdit& edit)
{
    const int nSize = edit.data().size();
    check(edit.cursorPosition() >= 0 && edit.cursorPosition() <= 2 * nSize, "cursor outside the buffer");
    check(edit.selectionStart() >= 0 && edit.selectionStart() <= edit.selectionEnd() && edit.selectionEnd() <= nSize,
          "selection outside the buffer");
}

void press(HexEdit& edit, int nKey, Qt::KeyboardModifiers modifiers, const QString& sText = QString())
{
    QKeyEvent event(QEvent::KeyPress, nKey, modifiers, sText);
    QApplication::sendEvent(&edit, &event);
}

Qt::KeyboardModifiers modifiers(FuzzedDataProvider& input)
{
    Qt::KeyboardModifiers chosen;
    if (input.ConsumeBool())
        chosen |= Qt::ShiftModifier;
    if (input.ConsumeBool())
        chosen |= Qt::ControlModifier;
    return chosen;
}

void typeKey(HexEdit& edit, FuzzedDataProvider& input)
{
    const char character = input.ConsumeIntegral<char>();
    press(edit, Qt::Key_A + (character & 0x1F), input.ConsumeBool() ? Qt::ShiftModifier : Qt::NoModifier,
          QString(QLatin1Char(character)));
}

void moveKey(HexEdit& edit, FuzzedDataProvider& input)
{
    static const int keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp,
                               Qt::Key_PageDown, Qt::Key_Home,   Qt::Key_End,  Qt::Key_Tab,  Qt::Key_Backtab,
                               Qt::Key_Insert, Qt::Key_Backspace, Qt::Key_Delete};
    press(edit, keys[input.ConsumeIntegralInRange<size_t>(0, std::size(keys) - 1)], modifiers(input));
}

void useMouse(HexEdit& edit, FuzzedDataProvider& input)
{
    const QPoint from(input.ConsumeIntegralInRange<int>(-20, 800), input.ConsumeIntegralInRange<int>(-20, 600));
    const QPoint to(input.ConsumeIntegralInRange<int>(-20, 800), input.ConsumeIntegralInRange<int>(-20, 600));
    const Qt::KeyboardModifiers held = input.ConsumeBool() ? Qt::ShiftModifier : Qt::NoModifier;
    QMouseEvent pressed(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, held);
    QApplication::sendEvent(edit.viewport(), &pressed);
    QMouseEvent moved(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, held);
    QApplication::sendEvent(edit.viewport(), &moved);
}

void repaint(HexEdit& edit)
{
    QImage image(edit.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    edit.render(&painter);
}

// True for a step that only a user's typing or pointing could make: no edit when read-only.
bool step(HexEdit& edit, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 11))
    {
    case 0:
    case 1:
    case 2:
        typeKey(edit, input);
        return true;
    case 3:
    case 4:
        moveKey(edit, input);
        return true;
    case 5:
        useMouse(edit, input);
        return true;
    case 6:
        if (input.ConsumeBool())
            edit.undo();
        else
            edit.redo();
        break;
    case 7:
        press(edit, input.ConsumeBool() ? Qt::Key_Z : Qt::Key_A, Qt::ControlModifier | (input.ConsumeBool() ? Qt::ShiftModifier : Qt::NoModifier));
        break;
    case 8:
        edit.setCursorPosition(input.ConsumeIntegral<int>());
        break;
    case 9:
        edit.setAsciiArea(input.ConsumeBool());
        edit.setAddressArea(input.ConsumeBool());
        edit.setAddressWidth(input.ConsumeIntegralInRange<int>(-1, 20));
        edit.setOverwriteMode(input.ConsumeBool());
        break;
    case 10:
        edit.resize(input.ConsumeIntegralInRange<int>(0, 900), input.ConsumeIntegralInRange<int>(0, 700));
        break;
    default:
        repaint(edit);
        break;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    HexEdit edit;
    edit.resize(480, 320);
    const std::string sBytes = input.ConsumeRandomLengthString(4096);
    const QByteArray original(sBytes.data(), static_cast<int>(sBytes.size()));
    edit.setData(original);
    const int nSteps = input.ConsumeIntegralInRange<int>(0, 64);
    for (int k = 0; k < nSteps && input.remaining_bytes() > 0; ++k)
    {
        const bool bReadOnly = input.ConsumeIntegralInRange<int>(0, 7) == 0;
        edit.setReadOnly(bReadOnly);
        const QByteArray before = edit.data();
        if (step(edit, input) && bReadOnly)
            check(edit.data() == before, "a read-only buffer changed");
        checkPlaces(edit);
        for (int nAddress : {-1, 0, edit.data().size() - 1, edit.data().size()})
            edit.isChanged(nAddress);
    }
    edit.setReadOnly(false);
    repaint(edit);

    const QByteArray last = edit.data();
    int nUndone = 0;
    for (; edit.canUndo(); ++nUndone)
        edit.undo();
    check(edit.data() == original, "undoing every edit did not give back the first bytes");
    checkPlaces(edit);
    // Edits undone by the input itself stay undone.
    for (int k = 0; k < nUndone; ++k)
        edit.redo();
    check(edit.data() == last, "redoing every edit did not give back the last bytes");
    checkPlaces(edit);
    return 0;
}
