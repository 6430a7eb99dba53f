/*
 * Moves the main window's central widget into its own full-screen window while the action is
 * checked, and back when it is unchecked. The action's toggled signal drives enter and leave.
 * m_View, a guarded pointer, is the only record of the full-screen state.
 */
#include "ImageFullScreen.h"

#include <QAction>
#include <QMainWindow>
#include <QShortcut>

ImageFullScreen::ImageFullScreen(QMainWindow& window, QAction& action)
    : QObject(&window)
    , m_Window(window)
    , m_Action(action)
{
    connect(&m_Action, &QAction::toggled, this, [this](bool bOn) {
        if (bOn)
        {
            enter();
        }
        else
        {
            leave();
        }
    });
}

bool ImageFullScreen::isActive() const
{
    return !m_View.isNull();
}

void ImageFullScreen::enter()
{
    // Does nothing when the view is already out of the window or when there is no central widget
    // to take.
    if (isActive() || m_Window.centralWidget() == nullptr)
    {
        return;
    }
    m_View = m_Window.takeCentralWidget();
    m_View->setParent(nullptr, Qt::Window);
    // The window's shortcuts do not reach a window of its own.
    m_View->addAction(&m_Action);
    m_Escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_View, [this] { m_Action.setChecked(false); });
    m_View->showFullScreen();
}

void ImageFullScreen::leave()
{
    if (!isActive())
    {
        return;
    }
    QWidget* view = m_View;
    // Cleared first, so a nested call to leave returns at once.
    m_View.clear();
    delete m_Escape;
    m_Escape = nullptr;
    view->removeAction(&m_Action);
    view->showNormal();
    m_Window.setCentralWidget(view);
    view->show();
    // leave can also be called directly; unchecking the action then toggles it, and that second
    // leave finds m_View empty and returns.
    m_Action.setChecked(false);
}
