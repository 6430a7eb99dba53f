#pragma once

#include <QObject>

// Lets an editor's slider write a drag once, on release, and every wheel or key step at once:
// a wheel turn gives the slider the focus (value handlers act only while it has it), a press
// marks the drag, a release ends it and reports released(). Never consumes an event.
class SliderEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit SliderEventFilter(QObject* parent);

    bool isPressed() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void released();

private:
    bool m_bPressed = false;
};
