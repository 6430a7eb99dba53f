#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>

class QUndoStack;

// A hex editor for a small byte buffer: an address column, the bytes in hexadecimal, 16 to a
// row, and their ASCII characters. Bytes are typed as hex digits (or as characters in the ASCII
// area), over the old ones or inserted; every edit can be undone. Bytes changed since setData()
// are highlighted. Keys: arrows, Page Up/Down, Home/End (with Ctrl: the whole buffer), Shift to
// select, Insert to switch overwrite mode, Backspace/Delete, Tab between the areas, and the
// platform's undo, redo and select-all keys.
class HexEdit : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kBytesPerRow = 16;

    explicit HexEdit(QWidget* parent = nullptr);
    ~HexEdit() override;

    // Replaces the buffer, clears the undo history and the highlighting, puts the cursor on
    // the first byte.
    void setData(const QByteArray& data);
    QByteArray data() const;

    void setReadOnly(bool bReadOnly);
    bool isReadOnly() const;
    void setOverwriteMode(bool bOverwrite);
    bool overwriteMode() const;
    void setAddressArea(bool bShown);
    bool addressArea() const;
    void setAsciiArea(bool bShown);
    bool asciiArea() const;
    void setHighlighting(bool bOn);
    bool highlighting() const;
    void setHighlightingColor(const QColor& colour);
    QColor highlightingColor() const;
    void setAddressAreaColor(const QColor& colour);
    QColor addressAreaColor() const;
    void setSelectionColor(const QColor& colour);
    QColor selectionColor() const;
    // Hex digits the address column shows at least; more when the buffer needs them.
    void setAddressWidth(int nDigits);
    int addressWidth() const;

    // The cursor in half bytes: 2 × address, +1 on the low digit.
    int cursorPosition() const;
    void setCursorPosition(int nNibble);
    // First and one-past-last selected byte; equal when nothing is selected.
    int selectionStart() const;
    int selectionEnd() const;
    bool isChanged(int nAddress) const;
    bool canUndo() const;
    bool canRedo() const;

    QSize sizeHint() const override;

public slots:
    void undo();
    void redo();

signals:
    void currentAddressChanged(int nAddress);
    void currentSizeChanged(int nSize);
    void overwriteModeChanged(bool bOverwrite);
    void dataChanged();
    void undoAvailable(bool bAvailable);
    void redoAvailable(bool bAvailable);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class HexEditCommand;
    // Replaces nCount bytes at nPosition with bytes, which take the highlighting marks.
    void replaceBytes(int nPosition, int nCount, const QByteArray& bytes, const QByteArray& marks);
    void edit(int nPosition, int nCount, const QByteArray& bytes);

    bool typeHexDigit(int nDigit);
    bool typeCharacter(char character);
    void erase(bool bBackwards);
    bool moveByKey(QKeyEvent* event);
    void moveCursor(int nNibble, bool bSelect);
    int lastCursorPosition() const;

    void updateMetrics();
    void updateScrollBars();
    void ensureCursorVisible();
    int addressDigits() const;
    int hexAreaX() const;
    int asciiAreaX() const;
    int rowCount() const;
    int visibleRows() const;
    // The nibble under a point of the viewport; sets m_bAsciiCursor when it is in that area.
    int nibbleAt(const QPoint& point);
    void paintRow(QPainter& painter, int nRow, int nY);
    void paintCursor(QPainter& painter);

    QByteArray m_Data;
    // One byte per data byte: non-zero where the user changed it.
    QByteArray m_Marks;
    QUndoStack* m_UndoStack;
    int m_nCursor = 0;
    int m_nSelectionAnchor = 0;
    bool m_bAsciiCursor = false;
    bool m_bReadOnly = false;
    bool m_bOverwrite = true;
    bool m_bAddressArea = true;
    bool m_bAsciiArea = true;
    bool m_bHighlighting = true;
    QColor m_HighlightingColor{0xff, 0xff, 0x99};
    QColor m_AddressAreaColor{0xd4, 0xd4, 0xd4};
    QColor m_SelectionColor{0x6d, 0x9e, 0xff};
    int m_nAddressWidth = 4;
    int m_nCharWidth = 0;
    int m_nLineHeight = 0;
    int m_nAscent = 0;
};
