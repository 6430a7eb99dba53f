/*
 * Tests TranslationLoader: loading the program's compiled German translation for several locales,
 * refusing the working directory, sample German texts from many tool contexts, placeholders kept
 * in every translation of the .ts source, and Qt's own texts following the locale. initTestCase
 * copies the .qm named by the build macro LYR_GERMAN_QM into a temporary folder that lives as long
 * as the test object. loadGerman passes only that folder, so every German load depends on that
 * copy. The placeholder check reads the .ts XML and pairs each translation with the last source
 * element read before it.
 */
#include "TranslationLoader.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{
// The placeholders of a text in order of their numbers, each as often as it occurs.
QStringList placeholders(const QString& sText)
{
    // The pattern matches %1 as well as %L2. Sorting makes the comparison ignore order but not
    // counts. For example, "%2 von %1" and "%1 of %2" both give ["%1", "%2"], while a doubled %1
    // does not match a single one.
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

// The compiled German translation is copied into a folder of its own that stands for the
// program's translation folder.
class TranslationLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void load_data();
    void load();
    void workingDirectoryIsNeverSearched();
    void toolTextsAreGerman_data();
    void toolTextsAreGerman();
    void translationsKeepTheirPlaceholders();
    void qtsOwnTextsFollowTheLocale_data();
    void qtsOwnTextsFollowTheLocale();

private:
    bool loadGerman(QTranslator& translator, const QString& sLocale) const;

    // QTemporaryDir deletes the folder and its contents when the test object is destroyed.
    QTemporaryDir m_Folder;
};

void TranslationLoaderTest::initTestCase()
{
    QVERIFY(m_Folder.isValid());
    // QFile::copy refuses to overwrite, which is fine here because the temporary folder is new.
    QVERIFY(QFile::copy(QStringLiteral(LYR_GERMAN_QM), m_Folder.filePath(QStringLiteral("LyrViewer_de.qm"))));
}

void TranslationLoaderTest::cleanupTestCase()
{
    // Removes the copy that workingDirectoryIsNeverSearched put in the current directory; the
    // temporary folder removes itself.
    QFile::remove(QStringLiteral("LyrViewer_de.qm"));
}

bool TranslationLoaderTest::loadGerman(QTranslator& translator, const QString& sLocale) const
{
    return TranslationLoader::load(translator, sLocale, {m_Folder.path()});
}

void TranslationLoaderTest::load_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("refresh");
    // Expected: de_AT finds no file of its own and loads the language-only LyrViewer_de.qm.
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
    QCOMPARE(loadGerman(translator, locale), loaded);
    // An empty translator returns an empty string from translate, which is the expected value for
    // fr_FR.
    QCOMPARE(translator.translate("MainWindow", "Refresh"), refresh);
}

// A translation file in whatever folder the program is started from must not replace its texts.
void TranslationLoaderTest::workingDirectoryIsNeverSearched()
{
    // An earlier run may have left the file behind. Since QFile::copy never overwrites, it is
    // removed first.
    QFile::remove(QStringLiteral("LyrViewer_de.qm"));
    QVERIFY(QFile::copy(QStringLiteral(LYR_GERMAN_QM), QStringLiteral("LyrViewer_de.qm")));
    QTranslator translator;
    // The file now sits in the current directory, yet loading must fail both with the default
    // folder list and with a list holding one empty path, which could otherwise resolve against
    // the working directory.
    QVERIFY(!TranslationLoader::load(translator, QStringLiteral("de_DE")));
    QVERIFY(!TranslationLoader::load(translator, QStringLiteral("de_DE"), {QString()}));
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
    QTest::newRow("viewer menu") << "ViewerWindow" << "Save Image As..." << "Bild speichern unter...";
    QTest::newRow("viewer status") << "ViewerWindow" << " Current FPS: " << " Aktuelle FPS: ";
    QTest::newRow("information window") << "MainInformationWindow" << "&Open logging window" << "&Protokollfenster öffnen";
    QTest::newRow("histogram") << "HistogramWindow" << "The histogram could not be written to %1."
                               << "Das Histogramm konnte nicht nach %1 geschrieben werden.";
    QTest::newRow("feature filter") << "ControllerPage" << "Filter pattern:" << "Filtermuster:";
    QTest::newRow("feature editor") << "IntegerLineEditor" << "READ ERROR!!!" << "LESEFEHLER!!!";
    QTest::newRow("hex editor") << "HexOptionDialog" << "Address Area Width" << "Breite des Adressbereichs";
    QTest::newRow("image series") << "ImageSeries" << "Image series cancelled: %1 of %2 written"
                                  << "Bildserie abgebrochen: %1 von %2 geschrieben";
    QTest::newRow("saving options") << "SavingOptionsDialog" << "Please choose your destination path!"
                                    << "Bitte den Zielpfad wählen!";
    QTest::newRow("display options") << "DisplayOptionsDialog" << "Number of used frame buffers"
                                     << "Anzahl der verwendeten Bildpuffer";
}

void TranslationLoaderTest::toolTextsAreGerman()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, german);
    QTranslator translator;
    QVERIFY(loadGerman(translator, QStringLiteral("de_DE")));
    // translate takes the context and source as char pointers. The source must match exactly,
    // including the leading and trailing spaces of " Current FPS: " and the "\n" in the settings
    // text.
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
        // sSource keeps the last source read; in a .ts file each message's source comes before its
        // translation.
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
        {
            sSource = xml.readElementText();
        }
        else if (xml.isStartElement() && xml.name() == QLatin1String("translation"))
        {
            const QString sTranslation = xml.readElementText();
            // Empty translations are skipped. QVERIFY2 ends the test at the first mismatch and
            // reports the source and translation pair.
            QVERIFY2(sTranslation.isEmpty() || placeholders(sTranslation) == placeholders(sSource),
                     qPrintable(sSource + " -> " + sTranslation));
        }
    }
    // atEnd also turns true on a parse error, so this check tells a fully read file from a broken
    // one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void TranslationLoaderTest::qtsOwnTextsFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("de_AT falls back to Qt's German") << "de_AT" << true << "Abbrechen";
    // For a locale Qt has no catalog for, loadQt returns false and the button keeps Qt's English
    // text.
    QTest::newRow("a language Qt has no texts for") << "xx_YY" << false << "Cancel";
}

// The dialogs Qt builds (message box buttons, the file dialog) speak the program's language.
void TranslationLoaderTest::qtsOwnTextsFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, cancel);
    QTranslator translator;
    QCOMPARE(TranslationLoader::loadQt(translator, locale), loaded);
    if (loaded)
    {
        // Only an installed translator changes widget texts. The button box below is built after
        // installation, so it picks up the translated text.
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
    // Returns the application to English for the next row. For a translator that was never
    // installed, this just returns false.
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TranslationLoaderTest)
#include "TranslationLoaderTest.moc"
