/*
 * Checks LoggerWindow's static line formatting and icon look-up, and what logging does to the
 * list. A line reads the time as hh:mm:ss.zzz, then three spaces, then the message. Each category
 * maps to an icon resource, and a category outside the table gets no icon at all.
 */
#include "LoggerWindow.h"

#include <QtTest>

class LoggerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void lineText();
    void icons_data();
    void icons();
    void appendsAtTheEndAndScrollsThere();
};

void LoggerWindowTest::lineText()
{
    // Hours, minutes and seconds are padded to two digits and milliseconds to three.
    QCOMPARE(LoggerWindow::lineText(QTime(9, 5, 3, 7), QStringLiteral("x")), QStringLiteral("09:05:03.007   x"));
}

void LoggerWindowTest::icons_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("icon");
    QTest::newRow("ok") << int(LogCategoryOk) << ":/LyrViewer/Images/okay.png";
    QTest::newRow("warning") << int(LogCategoryWarning) << ":/LyrViewer/Images/warning.png";
    QTest::newRow("error") << int(LogCategoryError) << ":/LyrViewer/Images/error.png";
    QTest::newRow("info") << int(LogCategoryInfo) << ":/LyrViewer/Images/info.png";
    // One past the last category in the table: the path is empty and the logged line carries a
    // null icon.
    QTest::newRow("outside the table") << 4 << QString();
}

void LoggerWindowTest::icons()
{
    QFETCH(int, category);
    QFETCH(QString, icon);
    QCOMPARE(LoggerWindow::iconPath(category), icon);

    LoggerWindow log;
    log.logging(QStringLiteral("line"), static_cast<LyrViewerLogCategory>(category));
    const QIcon shown = log.item(0)->icon();
    QCOMPARE(shown.isNull(), icon.isEmpty());
    if (!icon.isEmpty())
    {
        QVERIFY2(QFile::exists(icon), qPrintable(icon + " is not among the resources"));
        QCOMPARE(shown.pixmap(16).toImage(), QIcon(icon).pixmap(16).toImage());
    }
}

void LoggerWindowTest::appendsAtTheEndAndScrollsThere()
{
    LoggerWindow log;
    log.resize(200, 60);
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    const QTime before = QTime::currentTime();
    for (int i = 0; i < 50; ++i)
    {
        log.logging(QString::number(i), LogCategoryInfo);
    }
    QCOMPARE(log.count(), 50);
    QVERIFY(log.item(49)->text().endsWith(QStringLiteral("   49")));
    // The first 12 characters are the timestamp. It must fall within a minute of the test's start.
    const QTime stamped = QTime::fromString(log.item(49)->text().left(12), QStringLiteral("hh:mm:ss.zzz"));
    QVERIFY2(stamped.isValid() && qAbs(before.msecsTo(stamped)) < 60000, qPrintable(log.item(49)->text()));
    // Scrolling may only take effect once events run, so QTRY waits until the last line is
    // visible.
    QTRY_VERIFY(log.visualItemRect(log.item(49)).intersects(log.viewport()->rect()));
}

QTEST_MAIN(LoggerWindowTest)
#include "LoggerWindowTest.moc"
