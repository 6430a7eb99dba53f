#include "TranslationLoader.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{
// The placeholders of a text in order of their numbers, each as often as it occurs.
QStringList placeholders(const QString& sText)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%L?\\d+")).globalMatch(sText);
    while (it.hasNext())
    {
        found.append(it.next().captured());
    }
    found.sort();
    return found;
}
} // namespace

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
    void toolTextsAreGerman_data();
    void toolTextsAreGerman();
    void translationsKeepTheirPlaceholders();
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

void TranslationLoaderTest::toolTextsAreGerman_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("german");
    QTest::newRow("register dialog") << "DirectAccessDialog" << "Register Address:" << "Registeradresse:";
    QTest::newRow("register input") << "RegisterText" << "The register address must be a multiple of 4."
                                    << "Die Registeradresse muss ein Vielfaches von 4 sein.";
    QTest::newRow("settings files") << "CameraSettingsFiles" << "Successfully loaded device settings\nfrom '%1'"
                                    << "Geräteeinstellungen erfolgreich geladen\naus '%1'";
    QTest::newRow("force IP") << "ForceIPDialog" << "Invalid MAC address given" << "Ungültige MAC-Adresse angegeben";
    QTest::newRow("action commands") << "ActionCommandDialog" << "Action Command has been sent"
                                     << "Der Action Command wurde gesendet";
    QTest::newRow("GigE modules") << "GigEModuleReader" << "No GigE Interfaces found" << "Keine GigE-Schnittstellen gefunden";
    QTest::newRow("main window") << "MainWindow" << "About LyrViewer" << "Über LyrViewer";
}

void TranslationLoaderTest::toolTextsAreGerman()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, german);
    QTranslator translator;
    QVERIFY(TranslationLoader::load(translator, QStringLiteral("de_DE")));
    QCOMPARE(translator.translate(context.toUtf8().constData(), source.toUtf8().constData()), german);
}

// A lost or renumbered placeholder makes arg() put its value in the wrong place or nowhere.
void TranslationLoaderTest::translationsKeepTheirPlaceholders()
{
    QFile file(QStringLiteral(LYR_GERMAN_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString sSource;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
        {
            sSource = xml.readElementText();
        }
        else if (xml.isStartElement() && xml.name() == QLatin1String("translation"))
        {
            const QString sTranslation = xml.readElementText();
            QVERIFY2(sTranslation.isEmpty() || placeholders(sTranslation) == placeholders(sSource),
                     qPrintable(sSource + " -> " + sTranslation));
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

QTEST_MAIN(TranslationLoaderTest)
#include "TranslationLoaderTest.moc"
