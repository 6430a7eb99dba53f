/*
 * Builds a tool window whose controls sit in an inner horizontal layout. It places the window near
 * the mouse pointer, shifted up, and left or down where needed to stay on the screen under the
 * pointer.
 */
#include "EditorWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

EditorWindow::EditorWindow(QWidget* parent, const QString& sTitle, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_Controls(new QHBoxLayout)
{
    setObjectName(QStringLiteral("featureEditor"));
    setWindowTitle(sTitle);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(m_Controls);
}

QHBoxLayout* EditorWindow::controls() const
{
    return m_Controls;
}

void EditorWindow::showAtPointer(int nHeight)
{
    QPoint position = QCursor::pos();
    if (nHeight > 0)
    {
        setFixedHeight(nHeight);
    }
    adjustOffscreenPosition(position, *this);
    move(position);
    show();
    adjustSize();
}

void EditorWindow::adjustOffscreenPosition(QPoint& position, QWidget& window)
{
    // Sized first, so that frameGeometry gives the height and width used below.
    window.adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(position);
    if (screen == nullptr)
    {
        // A pointer outside every screen falls back to the primary screen. With no screen at all
        // the position is left unchanged.
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr)
    {
        return;
    }
    const QRect available = screen->geometry();
    const int nFrameHeight = window.frameGeometry().height();
    position.ry() -= nFrameHeight + 10;
    const int nRightExcess = position.x() + window.frameGeometry().width() - (available.x() + available.width());
    if (nRightExcess > 0)
    {
        position.rx() -= nRightExcess;
    }
    if (position.y() < available.y())
    {
        // Example: a 60-pixel frame with the pointer at y 40 on a screen starting at 0. y becomes
        // 40 - 70 = -30, which is above the top, so the window moves down by 84 to 54, below the
        // pointer.
        position.ry() += nFrameHeight + 24;
    }
}
