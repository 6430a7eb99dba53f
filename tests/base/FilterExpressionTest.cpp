/*
 * Checks how typed filter text becomes a regular expression and which feature names that
 * expression then finds. Each capital opens a new word with a gap before it, and each '|'
 * alternative is handled on its own. Runs of blanks become one gap, and text without capitals
 * stays as typed. The rows show that matching ignores case but keeps word order, so "Time
 * Exposure" misses ".*Exposure.*Time".
 */
#include "FilterExpression.h"

#include <QTest>

class FilterExpressionTest : public QObject
{
    Q_OBJECT

private slots:
    void transformsFilterText_data();
    void transformsFilterText();
};

void FilterExpressionTest::transformsFilterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("matching");
    QTest::addColumn<QStringList>("notMatching");

    QTest::newRow("words at capitals") << "ExposureTime" << ".*Exposure.*Time"
                                       << QStringList{"Exposure Time", "exposure auto time", "ExposureTime"}
                                       << QStringList{"Exposure", "Time Exposure"};
    QTest::newRow("alternatives") << "ExposureTime|Gain" << ".*Exposure.*Time|.*Gain"
                                  << QStringList{"Gain Auto", "Exposure Time"} << QStringList{"Width"};
    // Two blanks still yield a single ".*", and the gap matches any character, so "gainxauto"
    // passes.
    QTest::newRow("blanks become gaps") << "gain  auto" << "gain.*auto" << QStringList{"Gain Auto", "gainxauto"}
                                        << QStringList{"Auto Gain"};
    QTest::newRow("lower case only") << "width" << "width" << QStringList{"Width", "Sensor Width"}
                                     << QStringList{"Height"};
    // An empty pattern matches every name and so rules none out.
    QTest::newRow("empty") << "" << "" << QStringList{"anything"} << QStringList{};
}

void FilterExpressionTest::transformsFilterText()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QStringList, matching);
    QFETCH(QStringList, notMatching);

    QCOMPARE(FilterExpression::pattern(text), pattern);
    const QRegExp expression = FilterExpression::fromText(text);
    for (const QString& sName : matching)
    {
        // qPrintable puts the failing feature name into the test output.
        QVERIFY2(sName.contains(expression), qPrintable(sName));
    }
    for (const QString& sName : notMatching)
    {
        QVERIFY2(!sName.contains(expression), qPrintable(sName));
    }
}

QTEST_MAIN(FilterExpressionTest)
#include "FilterExpressionTest.moc"
