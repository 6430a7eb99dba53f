#include "LineEditCompleter.h"

#include "MultiCompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace
{
bool isModifierKey(int nKey)
{
    return nKey == Qt::Key_Shift || nKey == Qt::Key_Control || nKey == Qt::Key_Meta || nKey == Qt::Key_Alt
           || nKey == Qt::Key_AltGr;
}
} // namespace

LineEditCompleter::LineEditCompleter(QWidget* parent)
    : QLineEdit(parent)
{
}

void LineEditCompleter::setCompleter(MultiCompleter* completer)
{
    if (m_Completer != nullptr)
    {
        QObject::disconnect(m_Completer, nullptr, this, nullptr);
        QObject::disconnect(this, nullptr, m_Completer, nullptr);
    }

    m_Completer = completer;
    if (m_Completer == nullptr)
    {
        return;
    }

    m_Completer->setWidget(this);
    connect(m_Completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &LineEditCompleter::insertCompletion);
}

MultiCompleter* LineEditCompleter::completer() const
{
    return m_Completer;
}

void LineEditCompleter::insertCompletion(const QString& sCompletion)
{
    // The completer already built the whole text (earlier segments included).
    setText(sCompletion);
}

void LineEditCompleter::keyPressEvent(QKeyEvent* event)
{
    if (m_Completer != nullptr && m_Completer->popup()->isVisible())
    {
        switch (event->key())
        {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The popup acts on these itself.
            event->ignore();
            return;
        default:
            break;
        }
    }

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool bIsShortcut = modifiers.testFlag(Qt::ControlModifier) && event->key() == Qt::Key_E;
    const QString sTextBefore = text();
    if (!bIsShortcut)
    {
        QLineEdit::keyPressEvent(event);
    }

    if (m_Completer == nullptr)
    {
        return;
    }

    // The keypad flag only says where a key sits; Alt or Meta chords are not typing.
    const bool bCtrlOrShift = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    const bool bOtherModifier = (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier;
    if (!bIsShortcut && !bCtrlOrShift && bOtherModifier)
    {
        m_Completer->popup()->hide();
        return;
    }
    // The field has the focus when a viewer opens, so the first key of each of the window's
    // shortcuts (Control on its own) lands here; a key that changed no text is not typing.
    if (!bIsShortcut && text() == sTextBefore
        && (isModifierKey(event->key()) || modifiers.testFlag(Qt::ControlModifier)))
    {
        return;
    }

    m_Completer->update(text());
    m_Completer->popup()->setCurrentIndex(m_Completer->completionModel()->index(0, 0));
    if (event->key() == Qt::Key_Enter)
    {
        m_Completer->popup()->hide();
    }
}
