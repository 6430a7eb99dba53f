/*
 * Tests AtomicFile, which writes into a temporary file beside the target and puts it in place on
 * commit. Each test function gets a fresh QTemporaryDir from init, and most end by listing every
 * entry of that folder, hidden ones included, so a leftover temporary file fails the test. The
 * cases cover a commit onto nothing and over a longer old file, three ways a write can fail, the
 * CreateNew target that refuses an existing name even one taken mid-write, a symlinked device, the
 * mode of a new file under umask 022, and the static replace used by writers that make their own
 * temporary file.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace
{
// An empty array when the file does not open, so a missing file never equals the non-empty bytes
// the tests expect.
QByteArray contents(const QString& sFileName)
{
    QFile file(sFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeFile(const QString& sFileName, const QByteArray& bytes)
{
    QFile file(sFileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// A file written through AtomicFile is the old one or the whole new one, and no temporary file
// stays behind.
class AtomicFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void commitPutsTheNewBytesInPlace_data();
    void commitPutsTheNewBytesInPlace();
    void failureLeavesTheOldFile_data();
    void failureLeavesTheOldFile();
    void createNewNeverReplaces();
    void newFileGetsTheUsualPermissions();
    void replaceTakesAnotherWritersFile();

private:
    QString path(const QString& sName) const { return m_Dir->filePath(sName); }
    // Every entry of the folder, temporary files included.
    QStringList entries() const
    {
        // Hidden and System are needed because temporary names start with a dot; sorting by name
        // makes the comparison stable.
        return QDir(m_Dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name);
    }

    // Replaced in init before each test function, which removes the previous folder and its files.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void AtomicFileTest::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void AtomicFileTest::commitPutsTheNewBytesInPlace_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file") << false;
    QTest::newRow("over an earlier file") << true;
}

void AtomicFileTest::commitPutsTheNewBytesInPlace()
{
    QFETCH(bool, existing);
    if (existing)
    {
        // Longer than "new", so a commit that wrote in place without truncating would leave old
        // bytes behind and fail the comparison.
        QVERIFY(writeFile(path("a.png"), "old bytes, longer than the new ones"));
    }
    AtomicFile file(path("a.png"));
    QVERIFY2(file.open(), qPrintable(file.error()));
    // The temporary file is expected in the target's own folder, named with a dot, the target's
    // name and a further dot.
    QVERIFY(file.temporaryName().startsWith(m_Dir->path() + "/.a.png."));
    QCOMPARE(file.device().write("new"), qint64(3));
    // Before the commit the target is as it was.
    QCOMPARE(QFileInfo::exists(path("a.png")), existing);
    QVERIFY2(file.commit(), qPrintable(file.error()));
    QCOMPARE(contents(path("a.png")), QByteArray("new"));
    // No temporary file remains once the commit succeeded.
    QCOMPARE(entries(), QStringList{"a.png"});
}

void AtomicFileTest::failureLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("writer failed") << "writer";
    QTest::newRow("never committed") << "destroyed";
    QTest::newRow("temporary file removed by another program") << "folder";
}

void AtomicFileTest::failureLeavesTheOldFile()
{
    QFETCH(QString, how);
    QVERIFY(writeFile(path("a.xml"), "old"));
    {
        // The scope ends the AtomicFile before the checks, so the "destroyed" case, which never
        // commits, is checked after its destructor has run.
        AtomicFile file(path("a.xml"));
        QVERIFY(file.open());
        file.device().write("partial");
        if (how == "writer")
        {
            // After setError, commit refuses and the message gains the target's path in front.
            file.setError("the encoder gave up");
            QVERIFY(!file.commit());
            QCOMPARE(file.error(), path("a.xml") + ": the encoder gave up");
        }
        else if (how == "folder")
        {
            // The temporary file goes first, as another program might remove it.
            QVERIFY(QFile::remove(file.temporaryName()));
            QVERIFY(!file.commit());
            // The error names the target, not the temporary file, with the system's text for a
            // missing file.
            QCOMPARE(file.error(), path("a.xml") + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
        }
    }
    // In all three cases the old contents stay and only the old file is left.
    QCOMPARE(contents(path("a.xml")), QByteArray("old"));
    QCOMPARE(entries(), QStringList{"a.xml"});
}

void AtomicFileTest::createNewNeverReplaces()
{
    // Expected messages use the local text of the system error, so they match whatever language
    // strerror answers in.
    const QString sExists = QString::fromLocal8Bit(std::strerror(EEXIST));
    QVERIFY(writeFile(path("s_1.bmp"), "first series"));
    // CreateNew refuses at open when the name exists already.
    AtomicFile taken(path("s_1.bmp"), AtomicFile::Target::CreateNew);
    QVERIFY(!taken.open());
    QCOMPARE(taken.error(), path("s_1.bmp") + ": " + sExists);

    // A name that another program takes while the file is being written is not replaced either.
    AtomicFile raced(path("s_2.bmp"), AtomicFile::Target::CreateNew);
    QVERIFY(raced.open());
    raced.device().write("second series");
    // The name is taken between open and commit; commit must fail with EEXIST and leave the other
    // program's file as it is.
    QVERIFY(writeFile(path("s_2.bmp"), "another program"));
    QVERIFY(!raced.commit());
    QCOMPARE(raced.error(), path("s_2.bmp") + ": " + sExists);
    QCOMPARE(contents(path("s_2.bmp")), QByteArray("another program"));

    // A device behind a link is written to by nobody: renaming onto it would replace it.
    if (QFileInfo::exists("/dev/null"))
    {
        // The link points at a character device; open refuses it, and the link must still be a
        // link afterwards.
        QVERIFY(QFile::link("/dev/null", path("device.png")));
        AtomicFile device(path("device.png"));
        QVERIFY(!device.open());
        QCOMPARE(device.error(), path("device.png") + ": not a regular file");
        QVERIFY(QFileInfo(path("device.png")).isSymLink());
    }
    // No temporary file of either series, whose names contain ".s_", stays behind.
    QCOMPARE(entries().filter(QStringLiteral(".s_")), QStringList());
}

void AtomicFileTest::newFileGetsTheUsualPermissions()
{
    // umask returns the previous mask, which is put back right after the commit so later tests are
    // unaffected; under mask 022 the test expects 0644.
    const mode_t mask = ::umask(022);
    AtomicFile file(path("p.png"));
    QVERIFY(file.open());
    QVERIFY(file.commit());
    ::umask(mask);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path("p.png")).constData(), &status), 0);
    // Only the permission bits are compared; the file type bits are masked off.
    QCOMPARE(status.st_mode & 0777, mode_t(0644));
}

// The settings writer and the histogram renderer write their own file beside the target.
void AtomicFileTest::replaceTakesAnotherWritersFile()
{
    QVERIFY(writeFile(path("a.xml"), "old"));
    QVERIFY(writeFile(path(".a.xml.new"), "new"));
    QString sProblem;
    // replace moves the other writer's file onto the target, and its temporary name is gone
    // afterwards.
    QVERIFY2(AtomicFile::replace(path(".a.xml.new"), path("a.xml"), sProblem), qPrintable(sProblem));
    QCOMPARE(contents(path("a.xml")), QByteArray("new"));
    QCOMPARE(entries(), QStringList{"a.xml"});

    // A folder as the target is refused and left a folder.
    QVERIFY(QDir(m_Dir->path()).mkdir("folder.pdf"));
    QVERIFY(writeFile(path(".folder.pdf.new"), "new"));
    QVERIFY(!AtomicFile::replace(path(".folder.pdf.new"), path("folder.pdf"), sProblem));
    QCOMPARE(sProblem, path("folder.pdf") + ": not a regular file");
    QVERIFY(QFileInfo(path("folder.pdf")).isDir());

    // A missing source fails with ENOENT named after the target, and the target keeps the bytes of
    // the earlier replace.
    QVERIFY(!AtomicFile::replace(path(".gone"), path("a.xml"), sProblem));
    QCOMPARE(sProblem, path("a.xml") + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    QCOMPARE(contents(path("a.xml")), QByteArray("new"));
}

QTEST_MAIN(AtomicFileTest)
#include "AtomicFileTest.moc"
