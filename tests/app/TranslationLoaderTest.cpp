#include "TranslationLoader.h"

#include <QtTest>

// The compiled German translation is copied into the test's working directory, where the program
// looks for it.
class TranslationLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void load_data();
    void load();
};

void TranslationLoaderTest::initTestCase()
{
    QFile::remove(QStringLiteral("LyrViewer_de.qm"));
    QVERIFY(QFile::copy(QStringLiteral(LYR_GERMAN_QM), QStringLiteral("LyrViewer_de.qm")));
}

void TranslationLoaderTest::cleanupTestCase()
{
    QFile::remove(QStringLiteral("LyrViewer_de.qm"));
}

void TranslationLoaderTest::load_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("refresh");
    QTest::newRow("de_AT falls back to de") << "de_AT" << true << "Aktualisieren";
    QTest::newRow("de_DE") << "de_DE" << true << "Aktualisieren";
    QTest::newRow("no French translation") << "fr_FR" << false << "";
}

void TranslationLoaderTest::load()
{
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, refresh);
    QTranslator translator;
    QCOMPARE(TranslationLoader::load(translator, locale), loaded);
    QCOMPARE(translator.translate("MainWindow", "Refresh"), refresh);
}

QTEST_MAIN(TranslationLoaderTest)
#include "TranslationLoaderTest.moc"
