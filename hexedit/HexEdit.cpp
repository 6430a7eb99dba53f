/*
 * Implements a scroll-area hex editor whose positions are nibble indices: the cursor and the
 * selection anchor count half bytes, so byte = nibble / 2. Keys and mouse clicks move the cursor
 * through moveCursor, which clamps it, snaps it to byte starts in the ASCII area, scrolls and
 * repaints. Every byte change goes through edit(), which pushes a HexEditCommand; the undo stack
 * runs that command at once, and its redo and undo call replaceBytes, which changes m_Data and the
 * parallel m_Marks together. Painting works in character cells taken from the font metrics; the
 * vertical scroll bar counts rows and the horizontal one counts pixels.
 */
#include "HexEdit.h"

#include "HexEditCommand.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>

namespace
{
// Cells of a byte in the hex area: two digits and a blank.
constexpr int kHexCells = 3;
// Two nibbles per byte, so 32 per row.
constexpr int kNibblesPerRow = HexEdit::kBytesPerRow * 2;

// Masks to the low four bits, so a byte can be passed shifted or not: for 0x3c, hexDigit(0x3c >>
// 4) is '3' and hexDigit(0x3c) is 'c'.
char hexDigit(int nValue)
{
    return "0123456789abcdef"[nValue & 0xF];
}

// Accepts exactly one character that parses in base 16 and gives 0 to 15; empty text, several
// characters or a non-digit give -1, which keyPressEvent reads as "not a digit".
int digitValue(const QString& sText)
{
    if (sText.size() != 1)
    {
        return -1;
    }
    bool bOk = false;
    const int nValue = sText.toInt(&bOk, 16);
    return bOk ? nValue : -1;
}

// Printable ASCII from 0x20 to 0x7E is drawn as it is; every other byte, including those above
// 0x7F, which are negative as char, becomes a dot.
char shown(char byte)
{
    return byte >= 0x20 && byte < 0x7F ? byte : '.';
}
} // namespace

// The font must be set before updateMetrics, which reads its metrics; the stack's availability
// signals are forwarded unchanged as this widget's own.
HexEdit::HexEdit(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_UndoStack(new QUndoStack(this))
{
    setFont(QFont(QStringLiteral("Courier"), 10));
    setFocusPolicy(Qt::StrongFocus);
    updateMetrics();
    connect(m_UndoStack, &QUndoStack::canUndoChanged, this, &HexEdit::undoAvailable);
    connect(m_UndoStack, &QUndoStack::canRedoChanged, this, &HexEdit::redoAvailable);
}

HexEdit::~HexEdit()
{
    // The stack is a child and goes after this object's own part; clearing itself then, it would
    // signal through a HexEdit that is no longer one.
    m_UndoStack->disconnect(this);
}

// The stack is cleared before the buffer changes, so no command can later replace bytes at
// positions in the old buffer; all-zero marks leave nothing highlighted.
void HexEdit::setData(const QByteArray& data)
{
    m_UndoStack->clear();
    m_Data = data;
    m_Marks = QByteArray(data.size(), 0);
    m_nSelectionAnchor = 0;
    updateScrollBars();
    moveCursor(0, false);
    emit currentSizeChanged(m_Data.size());
    viewport()->update();
}

QByteArray HexEdit::data() const
{
    return m_Data;
}

void HexEdit::setReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
}

bool HexEdit::isReadOnly() const
{
    return m_bReadOnly;
}

void HexEdit::setOverwriteMode(bool bOverwrite)
{
    if (m_bOverwrite == bOverwrite)
    {
        return;
    }
    m_bOverwrite = bOverwrite;
    emit overwriteModeChanged(m_bOverwrite);
    viewport()->update();
}

bool HexEdit::overwriteMode() const
{
    return m_bOverwrite;
}

void HexEdit::setAddressArea(bool bShown)
{
    m_bAddressArea = bShown;
    updateScrollBars();
    viewport()->update();
}

bool HexEdit::addressArea() const
{
    return m_bAddressArea;
}

void HexEdit::setAsciiArea(bool bShown)
{
    m_bAsciiArea = bShown;
    // Hiding the ASCII area moves the cursor back to the hex area, since the ASCII area could no
    // longer be seen or typed into.
    m_bAsciiCursor = m_bAsciiCursor && bShown;
    updateScrollBars();
    viewport()->update();
}

bool HexEdit::asciiArea() const
{
    return m_bAsciiArea;
}

void HexEdit::setHighlighting(bool bOn)
{
    m_bHighlighting = bOn;
    viewport()->update();
}

bool HexEdit::highlighting() const
{
    return m_bHighlighting;
}

void HexEdit::setHighlightingColor(const QColor& colour)
{
    m_HighlightingColor = colour;
    viewport()->update();
}

QColor HexEdit::highlightingColor() const
{
    return m_HighlightingColor;
}

void HexEdit::setAddressAreaColor(const QColor& colour)
{
    m_AddressAreaColor = colour;
    viewport()->update();
}

QColor HexEdit::addressAreaColor() const
{
    return m_AddressAreaColor;
}

void HexEdit::setSelectionColor(const QColor& colour)
{
    m_SelectionColor = colour;
    viewport()->update();
}

QColor HexEdit::selectionColor() const
{
    return m_SelectionColor;
}

void HexEdit::setAddressWidth(int nDigits)
{
    // Values below one become one.
    m_nAddressWidth = std::max(1, nDigits);
    updateScrollBars();
    viewport()->update();
}

int HexEdit::addressWidth() const
{
    return m_nAddressWidth;
}

int HexEdit::cursorPosition() const
{
    return m_nCursor;
}

void HexEdit::setCursorPosition(int nNibble)
{
    moveCursor(nNibble, false);
}

// Cursor and anchor are nibbles: the start rounds down to a byte, and the end takes in the byte
// that the later nibble lies in. With anchor 2 and cursor 7 the selection is bytes 1 to 3 (start
// 1, end 4); with cursor 6 it is bytes 1 and 2.
int HexEdit::selectionStart() const
{
    return m_nSelectionAnchor == m_nCursor ? m_nCursor / 2 : std::min(m_nSelectionAnchor, m_nCursor) / 2;
}

int HexEdit::selectionEnd() const
{
    return m_nSelectionAnchor == m_nCursor ? m_nCursor / 2 : (std::max(m_nSelectionAnchor, m_nCursor) + 1) / 2;
}

bool HexEdit::isChanged(int nAddress) const
{
    // Addresses out of range count as unchanged.
    return nAddress >= 0 && nAddress < m_Marks.size() && m_Marks.at(nAddress) != 0;
}

bool HexEdit::canUndo() const
{
    return m_UndoStack->canUndo();
}

bool HexEdit::canRedo() const
{
    return m_UndoStack->canRedo();
}

void HexEdit::undo()
{
    m_UndoStack->undo();
}

void HexEdit::redo()
{
    m_UndoStack->redo();
}

// Reached from HexEditCommand's undo and redo. The anchor goes to the start and the cursor to just
// after the new bytes, so the affected run ends up selected: redoing the insertion of one byte at
// 5 gives anchor 10 and cursor 12, which selects byte 5. Scroll ranges and the size signal are
// refreshed only when the length changed.
void HexEdit::replaceBytes(int nPosition, int nCount, const QByteArray& bytes, const QByteArray& marks)
{
    m_Data.replace(nPosition, nCount, bytes);
    m_Marks.replace(nPosition, nCount, marks);
    m_nSelectionAnchor = 2 * nPosition;
    moveCursor(2 * (nPosition + bytes.size()), false);
    if (nCount != bytes.size())
    {
        updateScrollBars();
        emit currentSizeChanged(m_Data.size());
    }
    emit dataChanged();
    viewport()->update();
}

// Saves the bytes and marks about to be replaced, then pushes the command; QUndoStack::push runs
// its redo at once, so the change is made through replaceBytes before this returns.
void HexEdit::edit(int nPosition, int nCount, const QByteArray& bytes)
{
    m_UndoStack->push(new HexEditCommand(*this, nPosition, m_Data.mid(nPosition, nCount), bytes,
                                         m_Marks.mid(nPosition, nCount)));
}

int HexEdit::lastCursorPosition() const
{
    // After the last byte: inserting appends there, overwriting stops there.
    return 2 * m_Data.size();
}

// Every cursor move passes through here. The target is clamped to 0..2*size, so keys that
// overshoot need no checks of their own. In the ASCII area the cursor snaps down to an even
// nibble, the start of a byte. Without bSelect the anchor follows the cursor, which clears the
// selection.
void HexEdit::moveCursor(int nNibble, bool bSelect)
{
    m_nCursor = std::clamp(nNibble, 0, lastCursorPosition());
    if (m_bAsciiCursor)
    {
        m_nCursor &= ~1;
    }
    if (!bSelect)
    {
        m_nSelectionAnchor = m_nCursor;
    }
    ensureCursorVisible();
    emit currentAddressChanged(m_nCursor / 2);
    viewport()->update();
}

// Returns false when the digit could not be placed, and the key then goes on to the base class.
bool HexEdit::typeHexDigit(int nDigit)
{
    const int nAddress = m_nCursor / 2;
    const bool bLowDigit = (m_nCursor & 1) != 0;
    // Inserting on a high digit adds a new byte with the digit in its high half and zero in its
    // low half, then moves to the low digit, where the next digit takes the overwrite path below:
    // typing a and then 5 gives one new byte 0xa5, in two undo steps.
    if (!m_bOverwrite && !bLowDigit)
    {
        edit(nAddress, 0, QByteArray(1, char(nDigit << 4)));
        moveCursor(2 * nAddress + 1, false);
        return true;
    }
    // Overwriting needs a byte under the cursor, and at the end position there is none.
    if (nAddress >= m_Data.size())
    {
        return false;
    }
    const auto nOld = static_cast<unsigned char>(m_Data.at(nAddress));
    // Only the typed half changes: byte 0x3c with 7 typed on the low digit becomes 0x37, and on
    // the high digit 0x7c. After the low digit the cursor moves on to the next byte.
    const int nNew = bLowDigit ? (nOld & 0xF0) | nDigit : (nOld & 0x0F) | (nDigit << 4);
    edit(nAddress, 1, QByteArray(1, char(nNew)));
    moveCursor(2 * nAddress + (bLowDigit ? 2 : 1), false);
    return true;
}

// Places one character in the ASCII area, replacing the byte under the cursor or inserting before
// it, then moves to the next byte's start; overwriting at the end position fails the same way
// typeHexDigit does.
bool HexEdit::typeCharacter(char character)
{
    const int nAddress = m_nCursor / 2;
    if (m_bOverwrite && nAddress >= m_Data.size())
    {
        return false;
    }
    edit(nAddress, m_bOverwrite ? 1 : 0, QByteArray(1, character));
    moveCursor(2 * (nAddress + 1), false);
    return true;
}

void HexEdit::erase(bool bBackwards)
{
    // A selection is erased whole. Without one, Backspace takes the byte before the cursor's byte
    // and Delete takes the byte under it; the range check stops Backspace at byte 0 and Delete at
    // the end position.
    int nStart = selectionStart();
    int nEnd = selectionEnd();
    if (nStart == nEnd)
    {
        nStart = bBackwards ? m_nCursor / 2 - 1 : m_nCursor / 2;
        nEnd = nStart + 1;
    }
    if (nStart < 0 || nEnd > m_Data.size())
    {
        return;
    }
    // Overwriting keeps the size: the bytes become zero.
    edit(nStart, nEnd - nStart, m_bOverwrite ? QByteArray(nEnd - nStart, '\0') : QByteArray());
    moveCursor(2 * nStart, false);
}

void HexEdit::keyPressEvent(QKeyEvent* event)
{
    // Undo, redo and select-all are matched first, so their key combinations never reach the
    // typing code.
    if (event->matches(QKeySequence::Undo))
    {
        undo();
        return;
    }
    if (event->matches(QKeySequence::Redo))
    {
        redo();
        return;
    }
    if (event->matches(QKeySequence::SelectAll))
    {
        // Select-all puts the anchor at 0 and extends the selection to the end position.
        m_nSelectionAnchor = 0;
        moveCursor(2 * m_Data.size(), true);
        return;
    }
    if (moveByKey(event))
    {
        return;
    }
    switch (event->key())
    {
    case Qt::Key_Insert:
        setOverwriteMode(!m_bOverwrite);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The switch is possible only while the ASCII area is shown; moving to the same nibble
        // re-snaps the cursor and clears the selection.
        m_bAsciiCursor = m_bAsciiArea && !m_bAsciiCursor;
        moveCursor(m_nCursor, false);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!m_bReadOnly)
        {
            erase(event->key() == Qt::Key_Backspace);
        }
        return;
    default:
        break;
    }
    const QString sText = event->text();
    // Keys held with Ctrl or Alt are never typed, so shortcuts do not insert bytes; anything not
    // handled here goes on to the base class.
    if (!m_bReadOnly && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    {
        if (m_bAsciiCursor && sText.size() == 1 && sText.at(0).unicode() >= 0x20 && sText.at(0).unicode() < 0x7F)
        {
            typeCharacter(sText.at(0).toLatin1());
            return;
        }
        const int nDigit = digitValue(sText);
        if (!m_bAsciiCursor && nDigit >= 0 && typeHexDigit(nDigit))
        {
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Returns false for keys that do not move the cursor. In the ASCII area one step is a whole byte,
// that is two nibbles.
bool HexEdit::moveByKey(QKeyEvent* event)
{
    const bool bSelect = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool bWhole = (event->modifiers() & Qt::ControlModifier) != 0;
    const int nStep = m_bAsciiCursor ? 2 : 1;
    const int nRowStart = m_nCursor - m_nCursor % kNibblesPerRow;
    int nTarget = m_nCursor;
    switch (event->key())
    {
    case Qt::Key_Left:
        nTarget -= nStep;
        break;
    case Qt::Key_Right:
        nTarget += nStep;
        break;
    case Qt::Key_Up:
        nTarget -= kNibblesPerRow;
        break;
    case Qt::Key_Down:
        nTarget += kNibblesPerRow;
        break;
    case Qt::Key_PageUp:
        nTarget -= kNibblesPerRow * std::max(1, visibleRows());
        break;
    case Qt::Key_PageDown:
        nTarget += kNibblesPerRow * std::max(1, visibleRows());
        break;
    case Qt::Key_Home:
        nTarget = bWhole ? 0 : nRowStart;
        break;
    case Qt::Key_End:
        // End without Ctrl goes to the last nibble of the row: nRowStart + 31 in hex, nRowStart +
        // 30 in ASCII. On the last row moveCursor clamps it to the end position.
        nTarget = bWhole ? 2 * m_Data.size() : nRowStart + kNibblesPerRow - nStep;
        break;
    default:
        return false;
    }
    // Up from the first row and down from the last stay where they are.
    if (nTarget < 0 && (event->key() == Qt::Key_Up))
    {
        nTarget = m_nCursor;
    }
    if (nTarget > lastCursorPosition() && event->key() == Qt::Key_Down)
    {
        nTarget = m_nCursor;
    }
    // Other overshoots, such as Page Up near the top, are clamped by moveCursor, which also
    // scrolls.
    moveCursor(nTarget, bSelect);
    return true;
}

// Only the left button places the cursor, and Shift extends the selection; clicks left of the hex
// area give -1 and are ignored.
void HexEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int nNibble = nibbleAt(event->pos());
    if (nNibble >= 0)
    {
        moveCursor(nNibble, (event->modifiers() & Qt::ShiftModifier) != 0);
    }
}

void HexEdit::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) == 0)
    {
        return;
    }
    // nibbleAt switches area as a side effect; restoring the flag keeps a drag in the area where
    // it began.
    const bool bAscii = m_bAsciiCursor;
    const int nNibble = nibbleAt(event->pos());
    m_bAsciiCursor = bAscii;
    if (nNibble >= 0)
    {
        moveCursor(nNibble, true);
    }
}

// The row is the vertical scroll value plus whole line heights; columns are counted in character
// cells. In the hex area each byte has three cells: cell 0 is the high digit, and cells 1 and 2
// (the digit and the blank after it) give the low digit, so cell 7 is byte 2, nibble 5 of the row.
// Columns past the last byte are clamped to byte 15, and results past the buffer are left for
// moveCursor to clamp.
int HexEdit::nibbleAt(const QPoint& point)
{
    const int nX = point.x() + horizontalScrollBar()->value();
    const int nRow = verticalScrollBar()->value() + point.y() / std::max(1, m_nLineHeight);
    int nNibble = -1;
    if (m_bAsciiArea && nX >= asciiAreaX())
    {
        const int nColumn = std::min((nX - asciiAreaX()) / m_nCharWidth, kBytesPerRow - 1);
        m_bAsciiCursor = true;
        nNibble = nRow * kNibblesPerRow + 2 * nColumn;
    }
    else if (nX >= hexAreaX())
    {
        const int nCell = (nX - hexAreaX()) / m_nCharWidth;
        const int nByte = std::min(nCell / kHexCells, kBytesPerRow - 1);
        m_bAsciiCursor = false;
        nNibble = nRow * kNibblesPerRow + 2 * nByte + std::min(nCell % kHexCells, 1);
    }
    return nNibble;
}

void HexEdit::updateMetrics()
{
    const QFontMetrics metrics(font());
    // The width is kept at least 1 because nibbleAt and the scroll ranges divide by or scale with
    // it.
    m_nCharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    m_nLineHeight = metrics.height();
    m_nAscent = metrics.ascent();
    updateScrollBars();
    viewport()->update();
}

void HexEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
    {
        updateMetrics();
    }
    QAbstractScrollArea::changeEvent(event);
}

void HexEdit::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the viewport first, and the scroll ranges depend on its new size.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Counts enough hex digits for the last address, but never fewer than m_nAddressWidth. With the
// default of 4, a 0x10000-byte buffer (last address 0xffff) needs 4 digits and a 0x10001-byte
// buffer needs 5. An empty buffer counts as needing one.
int HexEdit::addressDigits() const
{
    int nDigits = 1;
    for (int nLast = std::max(0, m_Data.size() - 1); nLast >= 16; nLast /= 16)
    {
        ++nDigits;
    }
    return std::max(nDigits, m_nAddressWidth);
}

int HexEdit::hexAreaX() const
{
    // The address column, half a cell each side of it, and a blank cell before the bytes.
    return m_bAddressArea ? (addressDigits() + 2) * m_nCharWidth : m_nCharWidth / 2;
}

int HexEdit::asciiAreaX() const
{
    // The hex area is 16 bytes of three cells each, 48 cells, followed by one blank cell before
    // the ASCII column.
    return hexAreaX() + (kBytesPerRow * kHexCells + 1) * m_nCharWidth;
}

int HexEdit::rowCount() const
{
    // One row more than the number of full rows, so the end cursor position always has a row: 32
    // bytes give 3 rows, the last of them empty.
    return m_Data.size() / kBytesPerRow + 1;
}

int HexEdit::visibleRows() const
{
    // Only whole rows count; a line height of zero is treated as one pixel.
    return viewport()->height() / std::max(1, m_nLineHeight);
}

QSize HexEdit::sizeHint() const
{
    // With the ASCII area the width takes one spare cell after it; without that area it stops at
    // the area's start. The height is twelve lines.
    const int nWidth = (m_bAsciiArea ? asciiAreaX() + (kBytesPerRow + 1) * m_nCharWidth : asciiAreaX());
    return {nWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 12 * m_nLineHeight};
}

void HexEdit::updateScrollBars()
{
    // The vertical bar counts rows and stops when the last row reaches the bottom; the horizontal
    // bar counts the pixels by which the content is wider than the viewport.
    const int nVisible = visibleRows();
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - nVisible));
    verticalScrollBar()->setPageStep(std::max(1, nVisible));
    const int nWidth = m_bAsciiArea ? asciiAreaX() + kBytesPerRow * m_nCharWidth : asciiAreaX();
    horizontalScrollBar()->setRange(0, std::max(0, nWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

void HexEdit::ensureCursorVisible()
{
    // Scrolls by the least amount: a cursor above the view becomes the top row, and a cursor below
    // it becomes the bottom row. With 10 visible rows, value 0 and the cursor on row 12, the value
    // becomes 3.
    const int nRow = m_nCursor / kNibblesPerRow;
    QScrollBar* bar = verticalScrollBar();
    if (nRow < bar->value())
    {
        bar->setValue(nRow);
    }
    else if (nRow >= bar->value() + visibleRows())
    {
        bar->setValue(nRow - std::max(1, visibleRows()) + 1);
    }
}

void HexEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    // The painter is shifted by the horizontal scroll in pixels, while the vertical scroll is
    // applied by starting at the first visible row.
    painter.translate(-horizontalScrollBar()->value(), 0);
    if (m_bAddressArea)
    {
        // The band stops one cell short of the hex area, which leaves the blank cell before the
        // bytes unshaded.
        painter.fillRect(QRect(0, 0, hexAreaX() - m_nCharWidth, viewport()->height()), m_AddressAreaColor);
    }
    const int nFirst = verticalScrollBar()->value();
    // nFirst + visibleRows takes in the partly visible row at the bottom.
    const int nLast = std::min(rowCount() - 1, nFirst + visibleRows());
    for (int nRow = nFirst; nRow <= nLast; ++nRow)
    {
        paintRow(painter, nRow, (nRow - nFirst) * m_nLineHeight);
    }
    paintCursor(painter);
}

void HexEdit::paintRow(QPainter& painter, int nRow, int nY)
{
    const QPalette& colours = palette();
    const int nStart = nRow * kBytesPerRow;
    // Rows that start at or past the end are not drawn, except row 0, so an empty buffer still
    // shows address 0.
    if (nStart >= m_Data.size() && nStart > 0)
    {
        return;
    }
    painter.setPen(colours.color(QPalette::WindowText));
    if (m_bAddressArea)
    {
        painter.drawText(m_nCharWidth / 2, nY + m_nAscent,
                         QStringLiteral("%1").arg(nStart, addressDigits(), 16, QLatin1Char('0')));
    }
    for (int nColumn = 0; nColumn < kBytesPerRow && nStart + nColumn < m_Data.size(); ++nColumn)
    {
        const int nAddress = nStart + nColumn;
        const auto byte = static_cast<unsigned char>(m_Data.at(nAddress));
        const QRect hexCell(hexAreaX() + nColumn * kHexCells * m_nCharWidth, nY, 2 * m_nCharWidth, m_nLineHeight);
        const QRect asciiCell(asciiAreaX() + nColumn * m_nCharWidth, nY, m_nCharWidth, m_nLineHeight);
        QColor background;
        // A selected byte takes the selection colour even when it is also marked as changed.
        if (nAddress >= selectionStart() && nAddress < selectionEnd())
        {
            background = m_SelectionColor;
        }
        else if (m_bHighlighting && isChanged(nAddress))
        {
            background = m_HighlightingColor;
        }
        if (background.isValid())
        {
            painter.fillRect(hexCell, background);
            if (m_bAsciiArea)
            {
                painter.fillRect(asciiCell, background);
            }
        }
        painter.drawText(hexCell.x(), nY + m_nAscent, QString(QLatin1Char(hexDigit(byte >> 4))) + QLatin1Char(hexDigit(byte)));
        if (m_bAsciiArea)
        {
            painter.drawText(asciiCell.x(), nY + m_nAscent, QString(QLatin1Char(shown(char(byte)))));
        }
    }
}

void HexEdit::paintCursor(QPainter& painter)
{
    // Hex cells are three wide, so nibble 5 of a row (byte 2, low digit) is drawn at cell 7, while
    // the ASCII cursor uses one cell per byte. Overwrite mode draws a translucent block over the
    // cell, and insert mode draws a 2-pixel bar at the cell's left edge.
    const int nRow = m_nCursor / kNibblesPerRow - verticalScrollBar()->value();
    const int nInRow = m_nCursor % kNibblesPerRow;
    const int nX = m_bAsciiCursor ? asciiAreaX() + (nInRow / 2) * m_nCharWidth
                                  : hexAreaX() + ((nInRow / 2) * kHexCells + (nInRow & 1)) * m_nCharWidth;
    const QRect cell(nX, nRow * m_nLineHeight, m_nCharWidth, m_nLineHeight);
    QColor cursor = palette().color(QPalette::Text);
    if (m_bOverwrite)
    {
        cursor.setAlpha(80);
        painter.fillRect(cell, cursor);
    }
    else
    {
        painter.fillRect(QRect(cell.topLeft(), QSize(2, cell.height())), cursor);
    }
}
