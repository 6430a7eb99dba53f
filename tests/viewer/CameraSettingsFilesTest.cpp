/*
 * Drives the viewer's save and load of camera settings files against a simulated camera, answering
 * every dialog the actions open. Each test opens a window through m_Windows, with Height reset to
 * kHeightBefore, and writes or saves XML files in a fresh temporary folder. run then triggers an
 * action, answers its file dialog, records its Yes/No questions, and collects the other messages
 * until the action is enabled again. The checks compare those messages, the log window's text and
 * the camera's feature values. cleanup clears injected faults, closes all windows and clears the
 * stored viewer settings, so no test depends on another's leftovers.
 */
#include "FileDialogInput.h"
#include "MdiChild.h"
#include "ModalDialogs.h"
#include "OpenViewerWindows.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace
{
// The simulated model every window opens. The expected model-mismatch questions quote the same
// model as the camera's.
const char* const kModel = "Lyra G-507B";
// Every test starts with this Height; the files set 600.
const int64_t kHeightBefore = 480;

// Finds the MDI child named "Logging" and returns its m_Logger text. It returns an empty string
// when no such child exists.
QString logText(const ViewerWindow& window)
{
    for (MdiChild* child : window.findChildren<MdiChild*>())
    {
        if (child->getName() == "Logging")
        {
            return child->findChild<QTextEdit*>("m_Logger")->toPlainText();
        }
    }
    return QString();
}

LyrApi::FeaturePtr feature(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr result;
    camera->GetFeatureByName(sName, result);
    return result;
}

int64_t intValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    int64_t nValue = 0;
    feature(camera, sName)->GetValue(nValue);
    return nValue;
}

std::string textValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    std::string value;
    feature(camera, sName)->GetValue(value);
    return value;
}

double floatValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    double value = 0.0;
    feature(camera, sName)->GetValue(value);
    return value;
}

// The texts of the bad-file cases name the file as %2.
QString withPath(const QString& sText, const QString& sPath)
{
    // QString::arg replaces the lowest remaining marker. sLoadFailed has already had %1 filled, so
    // here %2 takes the path. Texts without %2 skip arg, which would otherwise warn about a
    // missing marker.
    return sText.contains("%2") ? sText.arg(sPath) : sText;
}

// A settings file of the camera "model" whose camera section holds a good Height before the given
// values.
QByteArray settingsFile(const QByteArray& model, const QByteArray& features)
{
    // The file's Height of 600 differs from kHeightBefore's 480, so reading Height afterwards
    // tells whether the load wrote anything. model is raw attribute text for the CameraInfo tag,
    // such as a Model attribute, another attribute or none.
    return "<CameraInfo " + model + "><Module Name=\"Camera\"><Feature Name=\"Height\" Type=\"Integer\">600</Feature>"
           + features + "</Module></CameraInfo>";
}

// What the user saw while one action ran.
struct Outcome
{
    // Counts only the file dialogs; questions holds the texts of boxes with a No button, in the
    // order shown.
    int fileDialogs = 0;
    QStringList questions;
    QStringList messages;
};

// Triggers the action, answers its file dialog with the file in the folder and every Yes/No
// question with the answer; records the questions and closes the other message boxes.
Outcome run(const ViewerWindow& window, const char* sAction, const QString& sDirectory, const QString& sFileName,
            QMessageBox::StandardButton answer)
{
    Outcome outcome;
    // The handler returns true for dialogs it answered. Returning false leaves a box to
    // ModalDialogs, whose messages() becomes Outcome::messages.
    ModalDialogs dialogs([&](QWidget* dialog) {
        if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog))
        {
            ++outcome.fileDialogs;
            // The folder is set before the name is entered, so a bare name like "settings" refers
            // to a file in the test's temporary folder.
            fileDialog->setDirectory(sDirectory);
            enterFileName(*fileDialog, sFileName);
            // QFileDialog keeps its override of accept() protected. Later, from another timer
            // than the one that polls: a question about replacing a file runs an event loop of
            // its own, in which the polling must go on.
            QTimer::singleShot(0, fileDialog, [fileDialog] { static_cast<QDialog*>(fileDialog)->accept(); });
            return true;
        }
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // A box with a No button counts as a question; boxes with only OK fall through to
        // ModalDialogs.
        if (box != nullptr && box->button(QMessageBox::No) != nullptr)
        {
            outcome.questions.append(box->text());
            // Replacing the chosen file is always wanted here; the answer is for the action's own.
            box->button(box->text().contains("already exists") ? QMessageBox::Yes : answer)->click();
            return true;
        }
        return false;
    });
    QAction* action = window.findChild<QAction*>(sAction);
    action->trigger();
    // The file goes to the camera's worker; the action comes back when the result has been shown.
    static_cast<void>(QTest::qWaitFor([action] { return action->isEnabled(); }, 20000));
    outcome.messages = dialogs.messages();
    return outcome;
}
} // namespace

class CameraSettingsFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void savedSettingsLoadBack();
    void anotherModelIsLoadedOnlyWhenConfirmed_data();
    void anotherModelIsLoadedOnlyWhenConfirmed();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void partlyFailingFileNamesTheFeatures();
    void readOnlyWindowRefusesBoth();
    void unreadableFeatureKeepsTheEarlierFile_data();
    void unreadableFeatureKeepsTheEarlierFile();

private:
    ViewerWindow* open(CameraAccess access);
    QString write(const QString& sName, const QByteArray& content) const;
    // Fills in the test's folder; the answer to the action's own question defaults to Yes.
    Outcome run(const ViewerWindow& window, const char* sAction, const QString& sFileName,
                QMessageBox::StandardButton answer = QMessageBox::Yes) const
    {
        return ::run(window, sAction, m_Dir->path(), sFileName, answer);
    }

    // Recreated by init for every test function and data row, so each run starts with an empty
    // folder.
    std::unique_ptr<QTemporaryDir> m_Dir;
    OpenViewerWindows m_Windows;
};

void CameraSettingsFilesTest::initTestCase()
{
    // Cleared here and in cleanup so each test starts from the same stored viewer settings.
    QSettings("Quorvane", "Lyr Viewer").clear();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void CameraSettingsFilesTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void CameraSettingsFilesTest::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void CameraSettingsFilesTest::cleanup()
{
    LyrApi::Simulation::ClearFaults();
    m_Windows.closeAll();
    QSettings("Quorvane", "Lyr Viewer").clear();
}

// Returns null when m_Windows cannot open the model; every caller checks this with QVERIFY.
ViewerWindow* CameraSettingsFilesTest::open(CameraAccess access)
{
    ViewerWindow* window = m_Windows.open(kModel, access);
    if (window != nullptr)
    {
        // The simulated camera keeps its values from one test to the next.
        feature(window->getCameraPtr(), "Height")->SetValue(kHeightBefore);
    }
    return window;
}

// Returns the full path only when every byte was written, otherwise an empty string. Tests use it
// as the path expected in messages.
QString CameraSettingsFilesTest::write(const QString& sName, const QByteArray& content) const
{
    QFile file(m_Dir->filePath(sName));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
    {
        return QString();
    }
    return file.fileName();
}

// Sets an integer, an enumeration, a float and a string feature, saves them, changes all four,
// then loads the file through the menu action. Every value must come back.
void CameraSettingsFilesTest::savedSettingsLoadBack()
{
    ViewerWindow* window = open(CameraAccess::Full);
    QVERIFY(window != nullptr);
    const LyrApi::CameraPtr camera = window->getCameraPtr();
    QCOMPARE(feature(camera, "Height")->SetValue(int64_t(600)), LyrErrorSuccess);
    QCOMPARE(feature(camera, "PixelFormat")->SetValue("Mono12"), LyrErrorSuccess);
    QCOMPARE(feature(camera, "ExposureTime")->SetValue(2500.0), LyrErrorSuccess);
    QCOMPARE(feature(camera, "DeviceUserID")->SetValue("bench left"), LyrErrorSuccess);

    // The name is typed without a suffix; the message shows that settings.xml was written.
    QCOMPARE(run(*window, "ActionSaveCameraSettings", "settings").messages,
             QStringList{"Successfully saved device settings to\n'" + m_Dir->filePath("settings.xml") + "'"});

    QCOMPARE(feature(camera, "Height")->SetValue(kHeightBefore), LyrErrorSuccess);
    QCOMPARE(feature(camera, "PixelFormat")->SetValue("Mono8"), LyrErrorSuccess);
    QCOMPARE(feature(camera, "ExposureTime")->SetValue(100.0), LyrErrorSuccess);
    QCOMPARE(feature(camera, "DeviceUserID")->SetValue("other"), LyrErrorSuccess);

    const Outcome outcome = run(*window, "ActionLoadCameraSettingsMenu", "settings.xml");
    // No question is asked, because the file was saved from this same camera model.
    QCOMPARE(outcome.questions, QStringList());
    QCOMPARE(outcome.messages,
             QStringList{"Successfully loaded device settings\nfrom '" + m_Dir->filePath("settings.xml") + "'"});
    QCOMPARE(intValue(camera, "Height"), int64_t(600));
    QCOMPARE(textValue(camera, "PixelFormat"), std::string("Mono12"));
    QCOMPARE(floatValue(camera, "ExposureTime"), 2500.0);
    QCOMPARE(textValue(camera, "DeviceUserID"), std::string("bench left"));
}

// Each row has the model attribute text, the answer, the exact question expected, and whether
// Height should end at 600. An empty Model attribute is treated as a different model; a missing
// one gives the validation question instead.
void CameraSettingsFilesTest::anotherModelIsLoadedOnlyWhenConfirmed_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("loaded");

    const QString sOtherModel = "Selected camera model is different from xml file.\n[camera: Lyra G-507B]\n"
                                "[xml: Lyra G-999X]\n\nDo you want to proceed loading operation ?";
    const QString sNoModel =
        "Could not validate camera model.\nDo you want to proceed loading settings to selected camera ?";
    QTest::newRow("other model, No") << QByteArray("Model=\"Lyra G-999X\"") << int(QMessageBox::No) << sOtherModel << false;
    QTest::newRow("other model, Yes") << QByteArray("Model=\"Lyra G-999X\"") << int(QMessageBox::Yes) << sOtherModel << true;
    QTest::newRow("empty model, No") << QByteArray("Model=\"\"") << int(QMessageBox::No)
                                     << "Selected camera model is different from xml file.\n[camera: Lyra G-507B]\n"
                                        "[xml: ]\n\nDo you want to proceed loading operation ?"
                                     << false;
    // Only one question: with no model in the file there is nothing to compare.
    QTest::newRow("no model, No") << QByteArray("Vendor=\"Quorvane\"") << int(QMessageBox::No) << sNoModel << false;
    QTest::newRow("no model, Yes") << QByteArray("Vendor=\"Quorvane\"") << int(QMessageBox::Yes) << sNoModel << true;
}

void CameraSettingsFilesTest::anotherModelIsLoadedOnlyWhenConfirmed()
{
    QFETCH(QByteArray, model);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, loaded);

    ViewerWindow* window = open(CameraAccess::Full);
    QVERIFY(window != nullptr);
    const QString sPath = write("other.xml", settingsFile(model, ""));

    // The answer is stored as int in the data table and cast back to a button.
    const Outcome outcome = run(*window, "ActionLoadCameraSettings", "other.xml", QMessageBox::StandardButton(answer));
    QCOMPARE(outcome.questions, QStringList{question});
    QCOMPARE(outcome.messages,
             loaded ? QStringList{"Successfully loaded device settings\nfrom '" + sPath + "'"} : QStringList());
    // Height tells whether the load wrote: 600 from the file after Yes, otherwise the 480 set by
    // open.
    QCOMPARE(intValue(window->getCameraPtr(), "Height"), loaded ? int64_t(600) : kHeightBefore);
}

// Each row has the file name, its content, the one expected message and a line the log must
// contain. %2 in the message or log stands for the written path and is filled by withPath.
void CameraSettingsFilesTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("log");

    const QByteArray sameModel = "Model=\"Lyra G-507B\"";
    const QString sLoadFailed = "There have been errors during loading of feature values.\n[Error code: %1]\n[file: %2]";
    QTest::newRow("not XML") << "notxml.xml" << QByteArray("Width=640\nHeight=480\n") << sLoadFailed.arg(-29)
                             << "ERROR: LoadCameraSettings returned: -29.";
    // A valid file cut after 120 bytes leaves the XML unclosed, and it fails with the same -29 as
    // a file that is not XML.
    QTest::newRow("truncated") << "truncated.xml"
                               << settingsFile(sameModel, "<Feature Name=\"Width\" Type=\"Integer\">64</Feature>").left(120)
                               << sLoadFailed.arg(-29) << "ERROR: LoadCameraSettings returned: -29.";
    // An ExposureTime of 1 is rejected and the whole file is refused. Nothing is written, not even
    // the valid Height before it.
    QTest::newRow("refused value")
        << "refused.xml" << settingsFile(sameModel, "<Feature Name=\"ExposureTime\" Type=\"Float\">1</Feature>")
        << sLoadFailed.arg(-11)
               + "\n\nThe file was refused, no value was written:\nCamera/ExposureTime: (The value was not valid; either out of bounds or not "
                 "an increment of the minimum)"
        << "ERROR: Features not set from %2: Camera/ExposureTime (-11 (The value was not valid";
    // Both bad features are listed in the message; the log check only looks at the first one,
    // Zoom.
    QTest::newRow("unknown feature")
        << "unknown.xml"
        << settingsFile(sameModel, "<Feature Name=\"Zoom\" Type=\"Integer\">2</Feature>"
                                   "<Feature Name=\"PixelFormat\" Type=\"Enumeration\">Mono99</Feature>")
        << sLoadFailed.arg(-3)
               + "\n\nThe file was refused, no value was written:\nCamera/Zoom: (The designated instance (camera, feature etc.) cannot be found)"
                 "\nCamera/PixelFormat: (The value was not valid; either out of bounds or not an increment of the "
                 "minimum)"
        << "ERROR: Features not set from %2: Camera/Zoom (-3 ";
    // The file is rejected for its name before it is read. The empty log entry is contained in any
    // text, so the log check passes.
    QTest::newRow("not an xml file name") << "settings.txt" << settingsFile(sameModel, "")
                                          << "Invalid xml file selected.\nFile must be of type '*.xml'" << "";
}

void CameraSettingsFilesTest::badFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, log);

    ViewerWindow* window = open(CameraAccess::Full);
    QVERIFY(window != nullptr);
    const QString sPath = write(name, content);

    const Outcome outcome = run(*window, "ActionLoadCameraSettings", name);
    QCOMPARE(outcome.questions, QStringList());
    QCOMPARE(outcome.messages, QStringList{withPath(message, sPath)});
    QVERIFY2(logText(*window).contains(withPath(log, sPath)), qPrintable(logText(*window)));
    // Height still at 480 shows that no value from the file reached the camera.
    QCOMPARE(intValue(window->getCameraPtr(), "Height"), kHeightBefore);
}

// Unlike the refused files, Width 1001 fails only when written. The Height of 600 written before
// it stays, and the message says "Features not set" rather than "refused".
void CameraSettingsFilesTest::partlyFailingFileNamesTheFeatures()
{
    ViewerWindow* window = open(CameraAccess::Full);
    QVERIFY(window != nullptr);
    // Width can be checked only by writing it: its range follows OffsetX.
    const QString sPath =
        write("partly.xml", settingsFile("Model=\"Lyra G-507B\"", "<Feature Name=\"Width\" Type=\"Integer\">1001</Feature>"));

    QCOMPARE(run(*window, "ActionLoadCameraSettings", "partly.xml").messages,
             QStringList{"There have been errors during loading of feature values.\n[Error code: -11]\n[file: " + sPath
                         + "]\n\nFeatures not set:\nCamera/Width: (The value was not valid; either out of bounds or "
                           "not an increment of the minimum)"});
    QVERIFY(logText(*window).contains("ERROR: LoadCameraSettings returned: -11. For details activate LyrCore logging"));
    QVERIFY(logText(*window).contains("ERROR: Features not set from " + sPath + ": Camera/Width (-11 "));
    QCOMPARE(intValue(window->getCameraPtr(), "Height"), int64_t(600));
}

void CameraSettingsFilesTest::readOnlyWindowRefusesBoth()
{
    // Both actions refuse before any file dialog opens, so no settings.xml may appear in the
    // folder.
    ViewerWindow* window = open(CameraAccess::ReadOnly);
    QVERIFY(window != nullptr);
    const QStringList refusal{"Camera must be opened in FULL ACCESS mode to use this feature"};
    for (const char* sAction : {"ActionSaveCameraSettingsMenu", "ActionLoadCameraSettings"})
    {
        const Outcome outcome = run(*window, sAction, "settings.xml");
        QCOMPARE(outcome.messages, refusal);
        QCOMPARE(outcome.fileDialogs, 0);
    }
    QVERIFY(!QFile::exists(m_Dir->filePath("settings.xml")));
}

void CameraSettingsFilesTest::unreadableFeatureKeepsTheEarlierFile_data()
{
    // keep is the answer to the question about the incomplete save: Yes keeps the new file, No
    // leaves the earlier one.
    QTest::addColumn<bool>("keep");
    QTest::newRow("earlier file stays") << false;
    QTest::newRow("incomplete file kept") << true;
}

// A camera that stops answering for one feature mid-save: the save names it, says no success,
// and the earlier file stays unless the user keeps the incomplete one.
void CameraSettingsFilesTest::unreadableFeatureKeepsTheEarlierFile()
{
    QFETCH(bool, keep);
    ViewerWindow* window = open(CameraAccess::Full);
    QVERIFY(window != nullptr);
    const QString sPath = m_Dir->filePath("kept.xml");
    // A clean first save; its bytes are kept in earlier for comparison after the failing save.
    QCOMPARE(run(*window, "ActionSaveCameraSettings", "kept").messages,
             QStringList{"Successfully saved device settings to\n'" + sPath + "'"});
    QFile file(sPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();
    QVERIFY(earlier.contains("<Feature Name=\"ExposureTime\""));

    // ExposureTime's GetValue fails from here until cleanup clears the faults.
    QCOMPARE(LyrApi::Simulation::InjectFault("ExposureTime", "GetValue", LyrErrorTimeout), LyrErrorSuccess);
    // Typed without its suffix: the question about replacing names the real file.
    const Outcome outcome = run(*window, "ActionSaveCameraSettings", "kept", keep ? QMessageBox::Yes : QMessageBox::No);
    // The two questions come in order: replacing kept.xml, which run answers Yes, then keeping the
    // incomplete file, answered with keep.
    QCOMPARE(outcome.questions.size(), 2);
    QCOMPARE(outcome.questions.at(0), QString("kept.xml already exists.\nDo you want to replace it?"));
    QVERIFY2(outcome.questions.at(1).startsWith("These features could not be read from the camera:\nCamera/ExposureTime: "),
             qPrintable(outcome.questions.at(1)));
    QVERIFY(logText(*window).contains("ERROR: SaveCameraSettings could not read: Camera/ExposureTime (-12 "));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    if (keep)
    {
        QCOMPARE(outcome.messages,
                 QStringList{"Saved device settings to\n'" + sPath + "'\nwithout the features that could not be read."});
        QVERIFY(!now.contains("<Feature Name=\"ExposureTime\""));
        QVERIFY(now.contains("<Feature Name=\"Height\""));
    }
    else
    {
        QCOMPARE(outcome.messages, QStringList());
        QCOMPARE(now, earlier);
        QVERIFY(logText(*window).contains("Camera settings not saved; " + sPath + " is as it was"));
    }
    // Only kept.xml may remain, hidden files included, so neither outcome leaves a temporary or
    // backup file behind.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xml"});
}

QTEST_MAIN(CameraSettingsFilesTest)
#include "CameraSettingsFilesTest.moc"
