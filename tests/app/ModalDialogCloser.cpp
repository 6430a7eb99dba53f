/*
 * Polls every 20 ms for the application's active modal widget and closes it from inside its exec()
 * loop. A message box's text is recorded first. The handler then answers; without one, a QDialog
 * is rejected and any other widget is closed.
 */
#include "ModalDialogCloser.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

ModalDialogCloser::ModalDialogCloser(Handler handler, QObject* parent)
    : QObject(parent)
    , m_Handler(std::move(handler))
{
    connect(&m_Timer, &QTimer::timeout, this, &ModalDialogCloser::poll);
    m_Timer.start(20);
}

QStringList ModalDialogCloser::messages() const
{
    return m_Messages;
}

int ModalDialogCloser::closedCount() const
{
    return m_nClosed;
}

void ModalDialogCloser::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
    {
        return;
    }
    // Counted on every tick that finds a modal, so a modal the handler leaves open is counted
    // again on the next tick.
    ++m_nClosed;
    if (auto* box = qobject_cast<QMessageBox*>(modal))
    {
        m_Messages << box->text();
    }
    if (m_Handler)
    {
        m_Handler(modal);
    }
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
    {
        dialog->reject();
    }
    else
    {
        modal->close();
    }
}
