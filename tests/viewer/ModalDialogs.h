#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Answers the modal dialogs a window opens while a test drives it: each top-level dialog that
// appears is handed to the handler, and message boxes are recorded and closed unless the handler
// took them.
class ModalDialogs : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QWidget* dialog)>;

    explicit ModalDialogs(Handler handler = Handler());
    ~ModalDialogs() override;

    // The texts of the message boxes seen so far.
    QStringList messages() const { return m_Messages; }

private:
    void poll();

    Handler m_Handler;
    QStringList m_Messages;
    QList<QPointer<QWidget> > m_Seen;
};
