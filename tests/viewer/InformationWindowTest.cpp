/*
 * Tests the MDI information window and its logging and event-viewer children. Helpers find
 * children by object name or title and read a text box's plain text and the colour of its last
 * character. The tests check four behaviours: setLogger colours lines by category and keeps markup
 * as literal text; pause drops lines and clear empties the box; the logging window is refilled
 * with the camera's identity each time it opens; closing sub-windows unchecks actions and disables
 * tiling. initTestCase must run first, because the two window tests use the camera it fetches.
 */
#include "MainInformationWindow.h"
#include "MdiChild.h"
#include "SimulatedCameras.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace
{
QTextEdit* textBox(const MdiChild& child)
{
    // Every child these tests read holds its text in a box with this object name.
    return child.findChild<QTextEdit*>("m_Logger");
}

QString textOf(const MdiChild& child)
{
    return textBox(child)->toPlainText();
}

// The colour the last character is drawn in; invalid for text that keeps the box's own colour.
QColor lastCharacterColour(const MdiChild& child)
{
    // At End, charFormat gives the format of the character just before the cursor, which is the
    // last one in the box.
    QTextCursor cursor(textBox(child)->document());
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat format = cursor.charFormat();
    // A missing foreground property means the text inherits the widget's colour. That case returns
    // an invalid QColor, so rows can expect QColor().
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

QAction* actionWithText(const QWidget& window, const QString& sText)
{
    // Returns the first action whose text matches exactly, mnemonic ampersand included, or null if
    // none does.
    for (QAction* action : window.findChildren<QAction*>())
    {
        if (action->text() == sText)
        {
            return action;
        }
    }
    return nullptr;
}

MdiChild* childNamed(const QWidget& window, const QString& sName)
{
    // Returns the first child with that name, or null once the window has none.
    for (MdiChild* child : window.findChildren<MdiChild*>())
    {
        if (child->getName() == sName)
        {
            return child;
        }
    }
    return nullptr;
}
} // namespace

class InformationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void linesShowInTheirCategoryColour_data();
    void linesShowInTheirCategoryColour();
    void pausedLoggerDropsLines();
    void logWindowReopensWithCameraIdentity();
    void eventViewerPausesClearsAndCloses();

private:
    LyrApi::CameraPtr m_Camera;
};

void InformationWindowTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    m_Camera = SimulatedCameras::byModel("Lyra G-507C");
    QVERIFY(m_Camera);
}

void InformationWindowTest::cleanupTestCase()
{
    m_Camera.reset();
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void InformationWindowTest::linesShowInTheirCategoryColour_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("colour");

    // Coloured categories show only the first line, preceded by a newline. The info category shows
    // every line, joined by newlines, with no leading newline and no colour of its own. Angle
    // brackets stay literal text in both cases.
    QTest::newRow("error red, camera text not markup")
        << int(LogCategoryError) << QStringList{"Timeout <Viewer Timeout> & <b>x</b>"}
        << "\nTimeout <Viewer Timeout> & <b>x</b>" << QColor(Qt::red);
    QTest::newRow("ok lime") << int(LogCategoryOk) << QStringList{"done"} << "\ndone" << QColor("lime");
    QTest::newRow("warning yellow, only first line") << int(LogCategoryWarning) << QStringList{"first", "second"}
                                                     << "\nfirst" << QColor(Qt::yellow);
    QTest::newRow("info plain, every line") << int(LogCategoryInfo) << QStringList{"<i>a</i>", "b"} << "<i>a</i>\nb"
                                            << QColor();
}

void InformationWindowTest::linesShowInTheirCategoryColour()
{
    QFETCH(int, category);
    QFETCH(QStringList, lines);
    QFETCH(QString, shown);
    QFETCH(QColor, colour);

    MdiChild child("Logging");
    // The category travels as an int column, so it is cast back here.
    child.setLogger(lines, static_cast<LyrViewerLogCategory>(category));
    QCOMPARE(textOf(child), shown);
    QCOMPARE(lastCharacterColour(child), colour);

    // A following information line starts its own line in the box's white.
    child.setLogger({"next"}, LogCategoryInfo);
    // Checks the ending only. For the info row the box ends "<i>a</i>\nb\nnext".
    QVERIFY(textOf(child).endsWith(shown + "\nnext"));
    QCOMPARE(lastCharacterColour(child), QColor());
}

void InformationWindowTest::pausedLoggerDropsLines()
{
    MdiChild child("Event Viewer");
    auto* pause = child.findChild<QPushButton*>("m_StartStopBtn");
    QVERIFY(pause != nullptr);
    QVERIFY(child.findChild<QPushButton*>("m_ClearBtn") != nullptr);
    // A temporary "Logging" child has no push buttons at all. Only the event viewer gets pause and
    // clear.
    QVERIFY(MdiChild("Logging").findChild<QPushButton*>() == nullptr);

    // While paused the button reads "Resume" and lines are dropped, not queued: "lost" never
    // appears after resuming.
    pause->click();
    QCOMPARE(pause->text(), QString("Resume"));
    child.setLogger({"lost"}, LogCategoryInfo);
    QCOMPARE(textOf(child), QString());

    pause->click();
    QCOMPARE(pause->text(), QString("Pause"));
    child.setLogger({"kept"}, LogCategoryInfo);
    // The first line in an empty box carries no leading newline.
    QCOMPARE(textOf(child), QString("kept"));

    child.findChild<QPushButton*>("m_ClearBtn")->click();
    QCOMPARE(textOf(child), QString());
}

void InformationWindowTest::logWindowReopensWithCameraIdentity()
{
    MainInformationWindow window(nullptr, Qt::WindowFlags(), m_Camera);
    window.show();
    window.openLoggingWindow();
    QAction* openLogging = actionWithText(window, "&Open logging window");
    QVERIFY(openLogging->isChecked());

    MdiChild* logging = childNamed(window, "Logging");
    QVERIFY(logging != nullptr);
    std::string sName;
    // The expected first line uses the name the simulated camera reports.
    QCOMPARE(m_Camera->GetName(sName), LyrErrorSuccess);
    const QStringList identity = textOf(*logging).split('\n');
    // Five identity lines in this order: name, model, serial number, ID, interface ID.
    QCOMPARE(identity.size(), 5);
    QCOMPARE(identity.first(), "Name: " + QString::fromStdString(sName));
    QVERIFY(identity.at(1).startsWith("Model: Lyra G-507C"));
    QVERIFY(identity.at(2).startsWith("S/N: "));
    QVERIFY(identity.at(3).startsWith("ID: DEV_"));
    QVERIFY(identity.at(4).startsWith("Interface ID: "));

    // Only the ending is checked, so the timestamp-and-tab prefix is not asserted.
    window.feedLogger("Logging", "12:00:00:000\tsomething failed", LogCategoryError);
    QVERIFY(textOf(*logging).endsWith("something failed"));

    QPointer<MdiChild> closed(logging);
    // Triggering the checked action closes the child. QTRY waits because the deletion happens
    // later through the event loop.
    openLogging->trigger();
    QVERIFY(!openLogging->isChecked());
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(window.findChildren<QMdiSubWindow*>().size(), 0);
    // A line for a closed logger must not reopen it or add a sub-window.
    window.feedLogger("Logging", "nobody listens", LogCategoryError);

    openLogging->trigger();
    logging = childNamed(window, "Logging");
    QVERIFY(logging != nullptr);
    // The reopened window shows only the same five identity lines. Lines fed earlier or while it
    // was closed are gone.
    QCOMPARE(textOf(*logging).split('\n'), identity);
}

void InformationWindowTest::eventViewerPausesClearsAndCloses()
{
    MainInformationWindow window(nullptr, Qt::WindowFlags(), m_Camera);
    window.show();
    // The trailing space is part of the action text, which is matched exactly.
    QAction* tile = actionWithText(window, "&Tile ");
    // Tiling is disabled while no sub-window is open.
    QVERIFY(!tile->isEnabled());

    QAction* openEvents = actionWithText(window, "&Open event viewer");
    openEvents->trigger();
    MdiChild* events = childNamed(window, "Event Viewer");
    QVERIFY(events != nullptr);
    QTRY_VERIFY(tile->isEnabled());

    // Batch 1 is accepted. Batch 2 arrives while paused and is dropped.
    window.setEventMessage({"batch 1"});
    events->findChild<QPushButton*>("m_StartStopBtn")->click();
    window.setEventMessage({"batch 2 while paused"});
    events->findChild<QPushButton*>("m_StartStopBtn")->click();
    QCOMPARE(textOf(*events), QString("batch 1"));

    // 99 batches have been accepted after this loop; the 100th empties the box before it shows.
    for (int i = 3; i <= 100; ++i)
    {
        window.setEventMessage({QString("batch %1").arg(i)});
    }
    // Because batch 2 was dropped, batch 3 follows directly after batch 1.
    QVERIFY(textOf(*events).startsWith("batch 1\nbatch 3"));
    window.setEventMessage({"batch 101a", "batch 101b"});
    // The two-line message is shown whole, its lines joined by a newline, in the emptied box.
    QCOMPARE(textOf(*events), QString("batch 101a\nbatch 101b"));

    QPointer<MdiChild> closing(events);
    // Closing through the MDI area, not the action, must still uncheck the action and disable
    // tiling.
    window.findChild<QMdiArea*>()->closeAllSubWindows();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!openEvents->isChecked());
    QTRY_VERIFY(!tile->isEnabled());
    // Messages after the close must not bring the event viewer back.
    window.setEventMessage({"after close"});
    QCOMPARE(childNamed(window, "Event Viewer"), nullptr);
}

QTEST_MAIN(InformationWindowTest)
#include "InformationWindowTest.moc"
