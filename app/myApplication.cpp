/*
 * Wraps event delivery so that an exception thrown while an event is handled is reported in a
 * modal message box.
 */
#include "myApplication.h"

#include <QMessageBox>

#include <exception>

namespace
{
void showFailure(const QString& sText)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lyr Viewer"), sText, QMessageBox::Ok);
    box.exec();
}
} // namespace

myApplication::myApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool myApplication::notify(QObject* receiver, QEvent* event)
{
    try
    {
        return QApplication::notify(receiver, event);
    }
    catch (const std::exception& e)
    {
        // The exception's text is decoded from the local 8-bit encoding.
        showFailure(tr("<Lyr Viewer> A std exception occurred: ") + QString::fromLocal8Bit(e.what()));
    }
    catch (...)
    {
        showFailure(tr("An unknown exception occurred."));
    }
    // After an exception, the event counts as not handled.
    return false;
}
