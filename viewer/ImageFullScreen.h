#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QShortcut;
class QWidget;

// The image alone on the whole screen (F11) and back into its window as it was. The view leaves
// the window for a full-screen window of its own, so the docks, bars and their actions stay as
// they are; the action and Escape bring it back. Lives on the GUI thread.
class ImageFullScreen : public QObject
{
    Q_OBJECT

public:
    // action is checkable and checked while the image is full screen.
    ImageFullScreen(QMainWindow& window, QAction& action);

    bool isActive() const;
    // Puts the view back into the window; nothing when it is there.
    void leave();

private:
    void enter();

    QMainWindow& m_Window;
    QAction& m_Action;
    QPointer<QWidget> m_View;
    QShortcut* m_Escape = nullptr;
};
