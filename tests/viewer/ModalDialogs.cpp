/*
 * Polls every 20 ms for the active modal widget. Each visible one is handled once: first offered
 * to the handler, otherwise recorded and accepted if it is a message box.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

ModalDialogs::ModalDialogs(Handler handler)
    : m_Handler(std::move(handler))
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ModalDialogs::poll);
    timer->start(20);
}

ModalDialogs::~ModalDialogs() = default;

void ModalDialogs::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
    {
        return;
    }
    // Entries become null when their dialog is deleted, so a deleted dialog never matches a new
    // one.
    for (const QPointer<QWidget>& seen : qAsConst(m_Seen))
    {
        if (seen == modal)
        {
            return;
        }
    }
    // Recorded before the handler runs, so a dialog the handler leaves open is not offered again
    // on the next tick.
    m_Seen.append(modal);
    if (m_Handler && m_Handler(modal))
    {
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal))
    {
        m_Messages.append(box->text());
        box->accept();
    }
}
