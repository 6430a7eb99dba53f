/*
 * Checks that an exception thrown from an event handler reaches myApplication and turns into a
 * message box instead of ending the program. ThrowingObject throws either a std::runtime_error or
 * an int on a QEvent::User, and ModalDialogCloser records the text of the box that results. main
 * builds myApplication itself, so events pass through it rather than through the plain application
 * QTEST_MAIN would create.
 */
#include "ModalDialogCloser.h"
#include "myApplication.h"

#include <QtTest>

#include <stdexcept>

namespace
{
// Throws from its event handler, as a slot deep in the viewer might.
class ThrowingObject : public QObject
{
public:
    bool bStdException = true;

    // Other event types go to QObject unchanged, so only the User event throws.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
        {
            return QObject::event(event);
        }
        if (bStdException)
        {
            throw std::runtime_error("sensor on fire");
        }
        throw 42;
    }
};
} // namespace

class MyApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void exceptionBecomesMessageBox_data();
    void exceptionBecomesMessageBox();
};

void MyApplicationTest::exceptionBecomesMessageBox_data()
{
    QTest::addColumn<bool>("stdException");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception") << true << "<Lyr Viewer> A std exception occurred: sensor on fire";
    QTest::newRow("anything else") << false << "An unknown exception occurred.";
}

void MyApplicationTest::exceptionBecomesMessageBox()
{
    QFETCH(bool, stdException);
    QFETCH(QString, message);

    ThrowingObject object;
    object.bStdException = stdException;
    ModalDialogCloser closer;
    QEvent event(QEvent::User);
    // The throw has to come back as a false result from sendEvent rather than escape it.
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);
    QCOMPARE(closer.messages(), QStringList{message});

    // The program goes on: the next event is delivered as usual.
    QEvent harmless(QEvent::None);
    // After the caught exception, an ordinary event must still be delivered without throwing.
    QCoreApplication::sendEvent(&object, &harmless);
}

int main(int argc, char** argv)
{
    myApplication app(argc, argv);
    MyApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MyApplicationTest.moc"
