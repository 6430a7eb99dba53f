/*
 * Exercises the feature editors that open from a viewer window's controller tree on a simulated
 * camera, and checks that the stream follows each write. open() finds the camera and shows its
 * window, and startFreerun() waits until frames are arriving. openEditor() waits for the tree to
 * be built, clicks a feature's value and returns the editor that opens. The helpers read results
 * from the window: status labels, the shown pixmap, MDI child text, and Width's writability as the
 * sign of acquisition. Tests that switch a feature on or change the format set it back at their
 * end.
 */
#include "ControllerTreeWindow.h"
#include "MdiChild.h"
#include "MinimumSplashTime.h"
#include "OpenViewerWindows.h"
#include "SimulatedCameras.h"
#include "TreeFixture.h"
#include "Viewer.h"
#include "ViewerWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

namespace
{
QAction* freerun(const ViewerWindow& window)
{
    return window.findChild<QAction*>("ActionFreerun");
}

QString labelText(const ViewerWindow& window, const char* sName)
{
    return window.findChild<QLabel*>(sName)->text();
}

// Width of the first pixmap item in the viewer's scene; 0 when the scene holds none yet.
int imageWidth(const ViewerWindow& window)
{
    for (QGraphicsItem* item : window.findChild<Viewer*>()->scene()->items())
    {
        if (auto* pixmapItem = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
        {
            return pixmapItem->pixmap().width();
        }
    }
    return 0;
}

// Parses the frames label: "Frames: 42" gives 42 (the text after the eighth character); any other
// text gives 0.
unsigned framesShown(const ViewerWindow& window)
{
    const QString sText = labelText(window, "m_FramesLabel");
    return sText.startsWith("Frames: ") ? sText.mid(8).trimmed().toUInt() : 0;
}

// The camera locks Width while acquiring, so a Width that cannot be written means acquisition
// runs.
bool isAcquiring(const LyrApi::CameraPtr& camera)
{
    LyrApi::FeaturePtr width;
    bool bWritable = true;
    camera->GetFeatureByName("Width", width);
    width->IsWritable(bWritable);
    return !bWritable;
}

// Writes a text value: the lookup's error, or else the write's result.
LyrErrorType setText(const LyrApi::CameraPtr& camera, const char* sName, const char* sValue)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = camera->GetFeatureByName(sName, feature);
    return error != LyrErrorSuccess ? error : feature->SetValue(sValue);
}

// Plain text of the MDI child with that name, such as Logging or Event Viewer; empty when no child
// has it.
QString mdiText(const ViewerWindow& window, const QString& sName)
{
    for (MdiChild* child : window.findChildren<MdiChild*>())
    {
        if (child->getName() == sName)
        {
            return child->findChild<QTextEdit*>()->toPlainText();
        }
    }
    return QString();
}
} // namespace

// The feature editors of a viewer's tree and the viewer's stream: writes that the stream must
// follow, acquisition commands, events and chunk data.
class ViewerEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void imageSizeChangeRestartsTheStream();
    void pixelFormatChangeShowsFramesInTheNewFormat();
    void acquisitionCommandsDriveFreerun_data();
    void acquisitionCommandsDriveFreerun();
    void exposureWriteResetsTheFrameRate();
    void eventNotificationBringsEventLines();
    void chunkSwitchReachesTheFrameObserver();

private:
    ViewerWindow* open(const std::string& sModel);
    void startFreerun();
    // Clicks the value of a camera feature in the window's tree; the editor window, or null.
    QWidget* openEditor(const QString& sFeature);

    const MinimumSplashTime m_NoSplashWait{0};
    QPointer<ViewerWindow> m_Window;
    LyrApi::CameraPtr m_Camera;
};

void ViewerEditorsTest::initTestCase()
{
    QSettings("Quorvane", "Lyr Viewer").clear();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void ViewerEditorsTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ViewerEditorsTest::cleanup()
{
    // Null when no window was opened, so the delete does nothing then.
    delete m_Window;
    m_Camera.reset();
    // Drops the camera handle and any simulated faults, so the next test starts fresh.
    LyrApi::Simulation::ClearFaults();
}

ViewerWindow* ViewerEditorsTest::open(const std::string& sModel)
{
    m_Camera = SimulatedCameras::byModel(sModel);
    if (!m_Camera)
    {
        return nullptr;
    }
    m_Window = openViewerWindow(m_Camera, QString::fromStdString(sModel));
    m_Window->show();
    return m_Window;
}

void ViewerEditorsTest::startFreerun()
{
    freerun(*m_Window)->trigger();
    QVERIFY(freerun(*m_Window)->isChecked());
    // At least three frames shown proves that the stream runs, not only that the action is
    // checked.
    QTRY_VERIFY(framesShown(*m_Window) >= 3);
}

QWidget* ViewerEditorsTest::openEditor(const QString& sFeature)
{
    auto* tree = m_Window->findChild<ControllerTreeWindow*>();
    // The camera's worker fills the tree; the window may show before.
    static_cast<void>(QTest::qWaitFor([tree] { return tree->isBuilt(); }, 10000));
    const QModelIndex row = TreeFixture::featureRow(*tree, "Camera", sFeature);
    if (!row.isValid())
    {
        return nullptr;
    }
    // Column 1 of the feature's row holds its value.
    tree->onClicked(row.sibling(row.row(), 1));
    // The editor opens once the camera's worker has read what it shows.
    static_cast<void>(QTest::qWaitFor([tree] { return tree->editors().window() != nullptr; }, 5000));
    return tree->editors().window();
}

void ViewerEditorsTest::imageSizeChangeRestartsTheStream()
{
    QVERIFY(open("Lyra G-507B"));
    QVERIFY(m_Window->getCamOpenStatus());
    startFreerun();
    QVERIFY(isAcquiring(m_Camera));

    // Locked by the acquiring camera, yet editable: the write goes between a stop and a restart.
    QWidget* editor = openEditor("Width");
    QVERIFY(editor);
    QVERIFY(editor->isEnabled());
    auto* spinBox = editor->findChild<QSpinBox*>("value");
    QVERIFY(spinBox);
    // setValue alone does not commit, so editingFinished is emitted as if the user had left the
    // field.
    spinBox->setValue(320);
    emit spinBox->editingFinished();

    // The spin box must keep 320 once the write is done, and freerun, acquisition and the shown
    // image width must all come back.
    QTRY_COMPARE(spinBox->value(), 320);
    QTRY_VERIFY(freerun(*m_Window)->isChecked());
    QTRY_VERIFY(isAcquiring(m_Camera));
    QTRY_COMPARE(imageWidth(*m_Window), 320);
    // No ERROR line may appear in the Logging window during the stop, write and restart.
    QVERIFY(!mdiText(*m_Window, "Logging").contains("ERROR"));
}

void ViewerEditorsTest::pixelFormatChangeShowsFramesInTheNewFormat()
{
    QVERIFY(open("Lyra G-507B"));
    // Mono8 is set directly first, so switching to Mono12 is a real change.
    QCOMPARE(setText(m_Camera, "PixelFormat", "Mono8"), LyrErrorSuccess);
    startFreerun();
    QTRY_VERIFY(labelText(*m_Window, "m_FormatLabel").contains("Mono8"));

    QWidget* editor = openEditor("PixelFormat");
    QVERIFY(editor);
    auto* box = editor->findChild<QComboBox*>("value");
    QVERIFY(box);
    QVERIFY(box->findText("Mono12") >= 0);
    box->setCurrentIndex(box->findText("Mono12"));
    // Qt emits textActivated only on a user's choice, not on setCurrentIndex, so it is emitted by
    // hand to make the editor write.
    emit box->textActivated("Mono12");

    QTRY_VERIFY(freerun(*m_Window)->isChecked());
    QTRY_VERIFY2(labelText(*m_Window, "m_FormatLabel").contains("Mono12"), qPrintable(labelText(*m_Window, "m_FormatLabel")));
    // Frames must keep coming after the switch, not only the label changing.
    const unsigned nFrames = framesShown(*m_Window);
    QTRY_VERIFY(framesShown(*m_Window) > nFrames);
    // Freerun stops first; then Mono8 is restored while the camera no longer acquires.
    freerun(*m_Window)->trigger();
    QCOMPARE(setText(m_Camera, "PixelFormat", "Mono8"), LyrErrorSuccess);
}

void ViewerEditorsTest::acquisitionCommandsDriveFreerun_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("streamingBefore");
    QTest::addColumn<bool>("streamingAfter");

    // streamingBefore decides whether freerun runs before the click; stop and abort must both end
    // it.
    QTest::newRow("start") << "AcquisitionStart" << false << true;
    QTest::newRow("stop") << "AcquisitionStop" << true << false;
    QTest::newRow("abort") << "AcquisitionAbort" << true << false;
}

void ViewerEditorsTest::acquisitionCommandsDriveFreerun()
{
    QFETCH(QString, command);
    QFETCH(bool, streamingBefore);
    QFETCH(bool, streamingAfter);

    QVERIFY(open("Lyra G-507B"));
    if (streamingBefore)
    {
        startFreerun();
    }
    QWidget* editor = openEditor(command);
    QVERIFY(editor);
    QTest::mouseClick(editor->findChild<QPushButton*>("value"), Qt::LeftButton);
    QTRY_COMPARE(isAcquiring(m_Camera), streamingAfter);
    QTRY_COMPARE(freerun(*m_Window)->isChecked(), streamingAfter);
    QTRY_COMPARE(labelText(*m_Window, "m_OperatingStatusLabel"),
                 streamingAfter ? QString(" Running... ") : QString(" Ready "));
    if (streamingAfter)
    {
        const unsigned nFrames = framesShown(*m_Window);
        // After a start, more than two further frames show that the stream delivers.
        QTRY_VERIFY(framesShown(*m_Window) > nFrames + 2);
    }
}

void ViewerEditorsTest::exposureWriteResetsTheFrameRate()
{
    QVERIFY(open("Lyra G-507B"));
    startFreerun();
    QTRY_VERIFY(labelText(*m_Window, "m_FramerateLabel").startsWith(" Current FPS: Rcv:"));
    QWidget* editor = openEditor("ExposureTime");
    QVERIFY(editor);
    // The reset shows until the next frame's rate replaces it, often sooner than a poll of the
    // label; so the label is read in the same turn of the event loop, after the window's reset.
    auto* tree = m_Window->findChild<ControllerTreeWindow*>();
    QVERIFY(tree);
    QStringList shownOnReset;
    // Context object for the connection: it disconnects when this function returns, before the
    // captured locals go away.
    const QObject listening;
    connect(tree, &ControllerTreeWindow::resetFPS, &listening,
            [this, &shownOnReset] { shownOnReset.append(labelText(*m_Window, "m_FramerateLabel")); });
    auto* edit = editor->findChild<QLineEdit*>("value");
    edit->setText("5000");
    emit edit->editingFinished();
    // Exactly one reset, and the label showed the hyphen text at that moment.
    QTRY_COMPARE(shownOnReset, QStringList{" Current FPS: - "});
    QVERIFY(freerun(*m_Window)->isChecked());
}

void ViewerEditorsTest::eventNotificationBringsEventLines()
{
    QVERIFY(open("Lyra G-507B"));
    // Notification starts Off, so choosing On in the editor is a change.
    QCOMPARE(setText(m_Camera, "EventSelector", "ExposureEnd"), LyrErrorSuccess);
    QCOMPARE(setText(m_Camera, "EventNotification", "Off"), LyrErrorSuccess);
    // The event viewer is opened through its action, found by its text.
    for (QAction* candidate : m_Window->findChildren<QAction*>())
    {
        if (candidate->text() == "&Open event viewer")
        {
            candidate->trigger();
        }
    }
    QWidget* editor = openEditor("EventNotification");
    QVERIFY(editor);
    emit editor->findChild<QComboBox*>("value")->textActivated("On");
    startFreerun();
    // Waits up to 10 s for an ExposureEnd event line.
    QTRY_VERIFY_WITH_TIMEOUT(mdiText(*m_Window, "Event Viewer").contains("EventExposureEnd"), 10000);

    // Notification goes back Off and freerun stops.
    emit editor->findChild<QComboBox*>("value")->textActivated("Off");
    freerun(*m_Window)->trigger();
}

void ViewerEditorsTest::chunkSwitchReachesTheFrameObserver()
{
    QVERIFY(open("Lyra G-507B"));
    // With Width selected, ChunkEnable applies to the Width chunk.
    QCOMPARE(setText(m_Camera, "ChunkSelector", "Width"), LyrErrorSuccess);
    auto* tree = m_Window->findChild<ControllerTreeWindow*>();
    QTRY_VERIFY(tree->isBuilt());
    // Records each enableChunkFeature emission with its arguments.
    QSignalSpy chunkSwitches(tree, &ControllerTreeWindow::enableChunkFeature);
    for (const char* sSwitch : {"ChunkModeActive", "ChunkEnable"})
    {
        QWidget* editor = openEditor(sSwitch);
        QVERIFY2(editor, sSwitch);
        auto* box = editor->findChild<QCheckBox*>("value");
        // A click toggles, so the box is clicked only when unchecked, near its left edge at
        // mid-height.
        if (!box->isChecked())
        {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        }
        QTRY_VERIFY(box->isChecked());
    }
    // The tree must report ChunkWidth as switched on.
    QTRY_VERIFY(chunkSwitches.contains({QString("ChunkWidth"), true}));
    // Chunk values reach the rows with a polling pass, which needs something to poll.
    tree->expand(TreeFixture::row(*tree, {"Camera", "DeviceControl"}));
    tree->expand(TreeFixture::row(*tree, {"Camera", "ChunkDataControl"}));
    startFreerun();
    LyrApi::FeaturePtr width;
    int64_t nWidth = 0;
    QCOMPARE(m_Camera->GetFeatureByName("Width", width), LyrErrorSuccess);
    QCOMPARE(width->GetValue(nWidth), LyrErrorSuccess);
    // Once polled, the chunk row must show the camera's Width value.
    QTRY_COMPARE_WITH_TIMEOUT(TreeFixture::valueText(*tree, "Camera", "ChunkWidth"), QString::number(nWidth), 10000);
    // Freerun stops, then chunk mode is switched off directly on the camera.
    freerun(*m_Window)->trigger();
    LyrApi::FeaturePtr chunkMode;
    QCOMPARE(m_Camera->GetFeatureByName("ChunkModeActive", chunkMode), LyrErrorSuccess);
    QCOMPARE(chunkMode->SetValue(false), LyrErrorSuccess);
}

QTEST_MAIN(ViewerEditorsTest)
#include "ViewerEditorsTest.moc"
