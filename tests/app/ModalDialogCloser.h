#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Watches for modal dialogs and message boxes while a test drives code that runs them with
// exec(), remembers what they said and closes them, so the test neither hangs nor needs a person.
// A dialog is answered by the given handler (default: reject it).
class ModalDialogCloser : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(QWidget*)>;

    explicit ModalDialogCloser(Handler handler = Handler(), QObject* parent = nullptr);

    // The texts of the message boxes closed so far, in order.
    QStringList messages() const;
    int closedCount() const;

private:
    void poll();

    Handler m_Handler;
    QTimer m_Timer;
    QStringList m_Messages;
    int m_nClosed = 0;
};
