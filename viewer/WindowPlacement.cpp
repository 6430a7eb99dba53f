#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void WindowPlacement::placeForFirstUse(QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
    {
        return;
    }
    // Room for the frame and title bar the window system adds, which are not known before the
    // window shows.
    const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size() : QSize(8, 32);
    const QRect available = screen->availableGeometry().adjusted(0, 0, -frame.width(), -frame.height());
    // Never smaller than the form or the window's minimum: on a small screen that is most of it.
    const QSize size =
        (available.size() * 2 / 3).expandedTo(window.size()).expandedTo(window.minimumSizeHint()).boundedTo(available.size());
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}
