/*
 * Drives a viewer window on a simulated colour camera whose frames are stepped by hand, and checks
 * the Record action, its options dialog, the status label and the file written. open() finds the
 * camera, opens its window and sets a small Bayer format before switching to manual frames.
 * setUpRecording() checks where Record sits, fills the dialog and waits until recording has begun,
 * and step() then sends frames one by one. recordedFile() locates the single clip for VideoReader
 * to decode. cleanup() deletes the window, turns manual frame mode off again and clears the
 * viewer's settings, so no test inherits another's state.
 */
#include "ModalDialogs.h"
#include "OpenViewerWindows.h"
#include "MinimumSplashTime.h"
#include "SimulatedCameras.h"
#include "VideoReader.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace
{
// Model looked up in the simulated scene; the same text must come back in the file's camera_model
// tag.
const char* const kColourCamera = "Lyra G-507C";

// Finds a window's action by object name; null when no action has that name.
QAction* action(const ViewerWindow& window, const char* sName)
{
    return window.findChild<QAction*>(sName);
}
} // namespace

// Recording from a viewer window: Record on the tool bar and in File, the options dialog, the red
// status line with elapsed time and counts while it runs, and a file that holds every frame the
// camera sent, also when the window closes during the recording.
class RecordingViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recordsTheStreamUntilStopped();
    void closingTheWindowClosesTheFile();

private:
    ViewerWindow* open();
    void setUpRecording(ViewerWindow& window);
    void step(ViewerWindow& window, unsigned int nFrames);
    QString recordedFile() const;

    const MinimumSplashTime m_NoSplashWait{0};
    // A fresh empty folder for each test function, made in init(); the clip is written here, so
    // recordedFile() sees only this test's output.
    std::unique_ptr<QTemporaryDir> m_Dir;
    // Guarded pointer: it becomes null when the window is deleted, so the delete in cleanup() does
    // nothing after closingTheWindowClosesTheFile has already deleted the window.
    QPointer<ViewerWindow> m_Window;
    // Set even when opening the window fails, so cleanup() can still turn manual frame mode off.
    LyrApi::CameraPtr m_pCamera;
};

void RecordingViewerTest::initTestCase()
{
    // Starts from empty viewer settings, so no stored settings reach the windows opened here.
    QSettings("Quorvane", "Lyr Viewer").clear();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void RecordingViewerTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void RecordingViewerTest::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void RecordingViewerTest::cleanup()
{
    delete m_Window;
    // m_pCamera is null when the model was not found, and idOf() needs a camera.
    if (m_pCamera)
    {
        LyrApi::Simulation::SetManualFrameMode(SimulatedCameras::idOf(m_pCamera).c_str(), false);
    }
    QSettings("Quorvane", "Lyr Viewer").clear();
}

ViewerWindow* RecordingViewerTest::open()
{
    m_pCamera = SimulatedCameras::byModel(kColourCamera);
    if (!m_pCamera)
    {
        return nullptr;
    }
    m_Window = openViewerWindow(m_pCamera, kColourCamera);
    // Any failure returns null, which the caller's QVERIFY reports. Format and size are written
    // before manual mode is switched on, so every stepped frame is a 64 x 64 BayerRG8 frame.
    if (!m_Window->getCamOpenStatus()
        || SimulatedCameras::setFeature(m_pCamera, "PixelFormat", "BayerRG8") != LyrErrorSuccess
        || SimulatedCameras::setFeature(m_pCamera, "Width", 64) != LyrErrorSuccess
        || SimulatedCameras::setFeature(m_pCamera, "Height", 64) != LyrErrorSuccess
        || LyrApi::Simulation::SetManualFrameMode(SimulatedCameras::idOf(m_pCamera).c_str(), true) != LyrErrorSuccess)
    {
        return nullptr;
    }
    return m_Window;
}

void RecordingViewerTest::setUpRecording(ViewerWindow& window)
{
    QAction* record = action(window, "ActionRecord");
    QVERIFY(record != nullptr);
    // Record must sit on the window's tool bar; the loop below looks for it in any menu of the
    // menu bar.
    QVERIFY(window.findChild<QToolBar*>()->actions().contains(record));
    bool bInFileMenu = false;
    for (QAction* menu : window.menuBar()->actions())
    {
        bInFileMenu = bInFileMenu || (menu->menu() != nullptr && menu->menu()->actions().contains(record));
    }
    QVERIFY(bInFileMenu);
    QCOMPARE(record->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+R")));

    // The first trigger must show the options dialog, and OK must close it again.
    record->trigger();
    auto* dialog = window.findChild<QDialog*>("RecordingOptionsDialog");
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // Folder, name, MKV container and an FFV1 codec (matched by prefix) decide the file that
    // recordedFile() and VideoReader expect: clip_*.mkv in the test's folder.
    dialog->findChild<QLineEdit*>("folder")->setText(m_Dir->path());
    dialog->findChild<QLineEdit*>("name")->setText("clip");
    auto* container = dialog->findChild<QComboBox*>("container");
    container->setCurrentIndex(container->findText("MKV"));
    auto* codec = dialog->findChild<QComboBox*>("codec");
    codec->setCurrentIndex(codec->findText("FFV1", Qt::MatchStartsWith));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    // The camera's facts are read on its worker first.
    QTRY_VERIFY(record->isChecked());
}

// One frame at a time, each waited for until the recording counted it, so that none is dropped
// on the way (the pipeline drops a frame that arrives while both copy threads are busy).
void RecordingViewerTest::step(ViewerWindow& window, unsigned int nFrames)
{
    const std::string sCameraId = SimulatedCameras::idOf(window.getCameraPtr());
    auto* indicator = window.findChild<QLabel*>("m_RecordingLabel");
    // i starts at 1, so after the i-th step the label must read, for i = 3, "| 3 frames |"; QTRY
    // waits for that before the next frame is sent.
    for (unsigned int i = 1; i <= nFrames; ++i)
    {
        QCOMPARE(LyrApi::Simulation::StepFrames(sCameraId.c_str(), 1), LyrErrorSuccess);
        QTRY_VERIFY2(indicator->text().contains(QStringLiteral("| %1 frames |").arg(i)), qPrintable(indicator->text()));
    }
}

QString RecordingViewerTest::recordedFile() const
{
    const QStringList files = QDir(m_Dir->path()).entryList(QStringList() << "clip_*.mkv", QDir::Files);
    // Empty unless exactly one clip matches, so both a missing file and a second clip fail the
    // caller's check.
    return files.size() == 1 ? m_Dir->filePath(files.first()) : QString();
}

void RecordingViewerTest::recordsTheStreamUntilStopped()
{
    ViewerWindow* window = open();
    QVERIFY(window != nullptr);
    setUpRecording(*window);
    // A QVERIFY inside setUpRecording() returns only from that helper, so its failure is checked
    // here before the test goes on.
    QVERIFY(!QTest::currentTestFailed());
    auto* indicator = window->findChild<QLabel*>("m_RecordingLabel");
    QVERIFY(indicator != nullptr);
    QTRY_VERIFY(indicator->isVisible());
    // Elapsed time is still under ten seconds right after the start.
    QVERIFY2(indicator->text().contains("REC 00:00:0"), qPrintable(indicator->text()));

    // Freerun starts streaming; in manual frame mode no frame arrives until step() sends one.
    action(*window, "ActionFreerun")->trigger();
    step(*window, 10);
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY2(indicator->text().contains("| 10 frames | 0 dropped |"), qPrintable(indicator->text()));

    // Collects the messages shown while it exists; stopping must show exactly one summary.
    ModalDialogs dialogs;
    action(*window, "ActionRecord")->trigger();
    QTRY_COMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages().first().contains("10 frames written, 0 dropped"), qPrintable(dialogs.messages().first()));
    QVERIFY(!indicator->isVisible());
    QVERIFY(!action(*window, "ActionRecord")->isChecked());
    // Streaming stops again before the file is read.
    action(*window, "ActionFreerun")->trigger();

    const QString sFile = recordedFile();
    QVERIFY2(!sFile.isEmpty(), qPrintable(QDir(m_Dir->path()).entryList().join(' ')));
    VideoReader file;
    // Decoded as 8-bit grey. Ten pictures match the ten stepped frames, and the 64 x 64 size and
    // the pixel format tag come from what open() set.
    QVERIFY2(file.read(sFile, AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    QCOMPARE(file.pictures.size(), size_t(10));
    QCOMPARE(file.nWidth, 64);
    QCOMPARE(file.nHeight, 64);
    QCOMPARE(file.tags.value("camera_model"), QString(kColourCamera));
    QCOMPARE(file.tags.value("pixel_format"), QString("BayerRG8"));
    QVERIFY(!file.tags.value("camera_serial_number").isEmpty());
    QVERIFY(!file.tags.value("exposure_time_us").isEmpty());
}

void RecordingViewerTest::closingTheWindowClosesTheFile()
{
    ViewerWindow* window = open();
    QVERIFY(window != nullptr);
    setUpRecording(*window);
    QVERIFY(!QTest::currentTestFailed());
    action(*window, "ActionFreerun")->trigger();
    step(*window, 4);
    QVERIFY(!QTest::currentTestFailed());
    // The window closes while recording, with no stop. The file must still hold all four frames,
    // which it can only do if closing finishes the file.
    window->close();
    // Deleting through the QPointer also nulls it, so cleanup() finds nothing left to delete.
    delete m_Window;

    VideoReader file;
    QVERIFY2(file.read(recordedFile(), AV_PIX_FMT_GRAY8), qPrintable(file.sError));
    QCOMPARE(file.pictures.size(), size_t(4));
}

QTEST_MAIN(RecordingViewerTest)
#include "RecordingViewerTest.moc"
