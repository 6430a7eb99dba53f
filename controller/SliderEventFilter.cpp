/*
 * Watches a slider's events to track whether the mouse button is held and to report releases,
 * which callers read through isPressed() and released().
 */
#include "SliderEventFilter.h"

#include <QEvent>
#include <QWidget>

SliderEventFilter::SliderEventFilter(QObject* parent)
    : QObject(parent)
{
}

bool SliderEventFilter::isPressed() const
{
    return m_bPressed;
}

bool SliderEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::Wheel:
    {
        auto* slider = qobject_cast<QWidget*>(watched);
        if (slider != nullptr && !slider->hasFocus())
        {
            slider->setFocus(Qt::MouseFocusReason);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        m_bPressed = true;
        break;
    // A release emits released() even when no press was seen, such as a press that began before
    // the filter was installed.
    case QEvent::MouseButtonRelease:
        m_bPressed = false;
        emit released();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
