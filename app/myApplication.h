#pragma once

#include <QApplication>

// The application object: an exception that escapes an event handler is shown to the user in a
// message box instead of ending the program.
class myApplication : public QApplication
{
    Q_OBJECT

public:
    myApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
