/*
 * Tests ResourceReferenceScanner on small source trees written into a temporary folder. Each data
 * row maps relative file names to their text and lists the resource paths the scan must report, in
 * the sorted order of the result's map keys. The rows cover literals in sources, headers and
 * designer forms, paths written without the leading colon, text the pattern must not match, and
 * folders and file types that must not be read. A further test checks that a path named in two
 * files is credited to the one scanned first.
 */
#include "ResourceReferenceScanner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The scanner is the guard that makes a forgotten picture fail the resource test; a scanner that
// finds nothing, or reads build trees and tests, would let one through or fail for nothing.
class ResourceReferenceScannerTest : public QObject
{
    Q_OBJECT

private slots:
    void findsReferencedPictures_data();
    void findsReferencedPictures();
    void namesTheFirstPlaceOfUse();
};

namespace
{
// Only these prefixes are searched, so a path such as :/Other/Images/x.png is not reported.
const QStringList sPrefixes = {QStringLiteral("LyrViewer/Images"), QStringLiteral("OrstaViewer/Images")};

// mkpath makes the parent folders of nested names such as app/tests/Local.cpp; a failing QVERIFY
// here returns only from this helper, and the calling test goes on.
void writeTree(const QString& root, const QVariantMap& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
    {
        const QString path = root + QLatin1Char('/') + it.key();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write(it.value().toString().toUtf8());
    }
}
} // namespace

void ResourceReferenceScannerTest::findsReferencedPictures_data()
{
    QTest::addColumn<QVariantMap>("files");
    QTest::addColumn<QStringList>("expected");

    // Three paths on one line of Main.cpp check that every match on a line is found, not just the
    // first.
    QTest::newRow("string literals in sources and headers")
        << QVariantMap{{"app/Main.cpp", "QIcon(QStringLiteral(\":/LyrViewer/Images/play.png\"));\n"
                                        "x = \":/LyrViewer/Images/stop.png\"; y = \":/LyrViewer/Images/save.png\";\n"},
                       {"viewer/Viewer.h", "const char* k = \":/LyrViewer/Images/zoom_in.png\";\n"}}
        << QStringList{":/LyrViewer/Images/play.png", ":/LyrViewer/Images/save.png", ":/LyrViewer/Images/stop.png",
                       ":/LyrViewer/Images/zoom_in.png"};
    // The same path twice on one line is reported once.
    QTest::newRow("designer form icon set")
        << QVariantMap{{"app/MainWindow.ui",
                        "<iconset><normaloff>:/LyrViewer/Images/refresh.png</normaloff>:/LyrViewer/Images/refresh.png"
                        "</iconset>\n"}}
        << QStringList{":/LyrViewer/Images/refresh.png"};
    // The scanner puts the colon in front, so the path is reported in its ":/..." form.
    QTest::newRow("plug-in path named without the colon")
        << QVariantMap{{"plugins/iotrigger/Widget.cpp", "\":\" + QString(\"/OrstaViewer/Images/triggering_edge_256.png\")\n"}}
        << QStringList{":/OrstaViewer/Images/triggering_edge_256.png"};
    // A folder path with no file name and a "%1" placeholder do not fit the file-name part of the
    // pattern; the last two paths have no listed prefix.
    QTest::newRow("paths completed at run time and other prefixes")
        << QVariantMap{{"app/A.cpp", "QString(\":/LyrViewer/Images/\") + name; QString(\":/LyrViewer/Images/%1.png\");\n"
                                     "\":/Other/Images/x.png\"; \":/LyrViewer/x.png\";\n"}}
        << QStringList{};
    // Only g.png counts: the top-level tests folder and folders holding CMakeCache.txt are
    // skipped, .git is hidden, .md and .txt files match no source pattern, and a tests folder
    // below the top is read.
    QTest::newRow("tests, build trees, hidden folders and other files are not read")
        << QVariantMap{{"tests/app/T.cpp", "\":/LyrViewer/Images/a.png\""},
                       {"build-x/CMakeCache.txt", ""},
                       {"build-x/app/ui_MainWindow.h", "\":/LyrViewer/Images/b.png\""},
                       {"out/CMakeCache.txt", ""},
                       {"out/qrc_LyrResources.cpp", "\":/LyrViewer/Images/c.png\""},
                       {".git/x.h", "\":/LyrViewer/Images/d.png\""},
                       {"README.md", "\":/LyrViewer/Images/e.png\""},
                       {"resources/CMakeLists.txt", "\":/LyrViewer/Images/f.png\""},
                       {"app/tests/Local.cpp", "\":/LyrViewer/Images/g.png\""}}
        << QStringList{":/LyrViewer/Images/g.png"};
}

void ResourceReferenceScannerTest::findsReferencedPictures()
{
    QFETCH(QVariantMap, files);
    QFETCH(QStringList, expected);

    // QTemporaryDir removes the tree when it goes out of scope.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    writeTree(root.path(), files);

    const ResourceReferenceScanner::Result result = ResourceReferenceScanner(sPrefixes).scan(root.path());
    // keys() comes out sorted, which is why each expected list is in order.
    QCOMPARE(result.references.keys(), expected);
    QVERIFY(result.unreadable.isEmpty());
}

void ResourceReferenceScannerTest::namesTheFirstPlaceOfUse()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Both files sit in app and are read in name order, so B.cpp, which names the path on its
    // third line, is found first and C.cpp's use does not replace it.
    writeTree(root.path(), {{"app/B.cpp", "\n\nQIcon(\":/LyrViewer/Images/lock.png\");\n"},
                            {"app/C.cpp", "QIcon(\":/LyrViewer/Images/lock.png\");\n"}});

    const ResourceReferenceScanner::Result result = ResourceReferenceScanner(sPrefixes).scan(root.path());
    QCOMPARE(result.references.value(QStringLiteral(":/LyrViewer/Images/lock.png")), QStringLiteral("app/B.cpp:3"));
}

QTEST_GUILESS_MAIN(ResourceReferenceScannerTest)
#include "ResourceReferenceScannerTest.moc"
