/*
 * Drives the raw data editor through a controller tree window. open() builds the tree for a
 * freshly opened simulated camera, clicks the value cell of UserDataBlock and returns the
 * HexMainWindow that the click opens. Camera bytes are read and written directly through the
 * feature, to check what Save, undo and closing did. init clears the viewer's stored settings so
 * every test starts from defaults. cleanup removes injected faults, destroys the tree, settles the
 * worker and closes the camera. Modal message boxes are answered by answerNextBox, which queues a
 * click that runs once the box's own event loop starts.
 */
#include "ControllerTreeWindow.h"
#include "DeviceWorker.h"
#include "HexEdit.h"
#include "HexMainWindow.h"
#include "TreeFixture.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace
{
// Reads UserDataBlock straight from the camera into a QByteArray, independent of the editor.
QByteArray cameraBytes(const LyrApi::CameraPtr& camera)
{
    LyrApi::FeaturePtr feature;
    std::vector<uint8_t> bytes;
    camera->GetFeatureByName("UserDataBlock", feature);
    feature->GetValue(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// Returns the lookup error if UserDataBlock cannot be found, else the result of writing the bytes.
LyrErrorType setCameraBytes(const LyrApi::CameraPtr& camera, const QByteArray& data)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = camera->GetFeatureByName("UserDataBlock", feature);
    return error != LyrErrorSuccess ? error : feature->SetValue(std::vector<uint8_t>(data.cbegin(), data.cend()));
}

// Finds an action of the editor window by its object name; null if there is none.
QAction* action(const HexMainWindow& window, const char* sName)
{
    return window.findChild<QAction*>(sName);
}

// Answers the next modal message box with the button; sText receives its title and text.
void answerNextBox(QMessageBox::StandardButton button, QString& sText)
{
    // A zero-delay timer fires only when an event loop runs, here the modal box's own, so the box
    // is active by then. If the active modal widget is no message box, nothing is clicked and
    // sText keeps its old value.
    QTimer::singleShot(0, [button, &sText] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            sText = box->windowTitle() + ": " + box->text();
            box->button(button)->click();
        }
    });
}
} // namespace

// The raw data editor a raw feature's value opens: the bytes in a HexEdit, Save to the camera,
// the options dialog and its settings.
class RawDataEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editsAndSavesTheCamerasBytes();
    void undoneEditsAreNotSaved();
    void editMenuUndoesAndRedoes();
    void refusedSaveSaysSoAndKeepsTheEdits();
    void closingWithUnsavedEditsAsks_data();
    void closingWithUnsavedEditsAsks();
    void readOnlyFeatureOpensWithSaveDisabled();
    void unreadableFeatureOpensNothing();
    void firstOpeningShowsDefaults();
    void optionsPersistAcrossWindows();

private:
    // Clicks UserDataBlock's value; the raw data window, or null.
    HexMainWindow* open(LyrApi::LyrAccessModeType access = LyrApi::LyrAccessModeFull);

    // Passed to every tree, and given to TreeFixture::settle after clicks and in cleanup.
    DeviceWorker m_Worker;
    LyrApi::CameraPtr m_pCamera;
    std::unique_ptr<ControllerTreeWindow> m_pTree;
};

void RawDataEditorTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void RawDataEditorTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void RawDataEditorTest::init()
{
    QSettings(QStringLiteral("Quorvane"), QStringLiteral(" Lyr Viewer")).clear();
}

void RawDataEditorTest::cleanup()
{
    LyrApi::Simulation::ClearFaults();
    // Destroys the tree and settles the worker while the camera is still open; the camera is
    // closed last.
    m_pTree.reset();
    TreeFixture::settle(m_Worker);
    if (m_pCamera)
    {
        m_pCamera->Close();
    }
    m_pCamera.reset();
}

HexMainWindow* RawDataEditorTest::open(LyrApi::LyrAccessModeType access)
{
    // Starts from a clean state each call, so a test may open twice. Bytes written through a
    // camera the test opened earlier stay on the simulated camera after it is closed.
    cleanup();
    m_pCamera = TreeFixture::openCamera("Lyra G-507B", access);
    if (!m_pCamera)
    {
        return nullptr;
    }
    m_pTree = TreeFixture::buildTree("Lyra G-507B", m_pCamera, m_Worker);
    if (!m_pTree)
    {
        return nullptr;
    }
    m_pTree->show();
    const QModelIndex row = TreeFixture::featureRow(*m_pTree, "Camera", "UserDataBlock");
    // Clicks column 1 of the feature's row, the value cell, which opens the editor.
    m_pTree->onClicked(row.sibling(row.row(), 1));
    TreeFixture::settle(m_Worker);
    // Null when no editor window is open or it is not a HexMainWindow.
    return qobject_cast<HexMainWindow*>(m_pTree->editors().window());
}

void RawDataEditorTest::editsAndSavesTheCamerasBytes()
{
    const QByteArray original = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    m_pCamera = TreeFixture::openCamera("Lyra G-507B");
    QVERIFY(m_pCamera);
    // Writes 16 known bytes before opening, so the editor must show exactly these.
    QCOMPARE(setCameraBytes(m_pCamera, original), LyrErrorSuccess);
    HexMainWindow* window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Raw Data Editor <User Data Block>"));
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    HexEdit* edit = window->hexEdit();
    QCOMPARE(edit->data(), original);
    QVERIFY(!edit->isReadOnly());
    QVERIFY(action(*window, "saveAction")->isEnabled());

    // Two hex digits per byte: cursor 30 sits on byte 15, shown as address "f".
    edit->setCursorPosition(2 * 15);
    QCOMPARE(window->findChild<QLabel*>("addressLabel")->text(), QString("f"));
    QCOMPARE(window->findChild<QLabel*>("modeLabel")->text(), QString("Overwrite"));
    // Cursor 2 is byte 1. In overwrite mode "dead" turns 00 11 22 33 into 00 de ad 33.
    edit->setCursorPosition(2);
    QTest::keyClicks(edit, "dead");
    // Byte 1 stays marked as changed until it is saved.
    QVERIFY(edit->isChanged(1));
    action(*window, "saveAction")->trigger();
    QCOMPARE(cameraBytes(m_pCamera).toHex(), QByteArray("00dead33445566778899aabbccddeeff"));
    // Saved bytes are the camera's: no longer marked.
    QVERIFY(!edit->isChanged(1));
    QCOMPARE(edit->data(), cameraBytes(m_pCamera));
    window->close();
}

void RawDataEditorTest::undoneEditsAreNotSaved()
{
    HexMainWindow* window = open();
    QVERIFY(window);
    const QByteArray before = cameraBytes(m_pCamera);
    HexEdit* edit = window->hexEdit();
    // Four digits from the start overwrite bytes 0 and 1. The two undos take back "4" and "3", so
    // only byte 0 = 0x12 is saved.
    QTest::keyClicks(edit, "12");
    QTest::keyClicks(edit, "34");
    // Every typed digit is one step back.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    action(*window, "saveAction")->trigger();
    QByteArray expected = before;
    expected[0] = char(0x12);
    QCOMPARE(cameraBytes(m_pCamera).toHex(), expected.toHex());
    window->close();
}

void RawDataEditorTest::editMenuUndoesAndRedoes()
{
    HexMainWindow* window = open();
    QVERIFY(window);
    HexEdit* edit = window->hexEdit();
    const QByteArray before = edit->data();
    QAction* undo = action(*window, "undoAction");
    QAction* redo = action(*window, "redoAction");
    // A freshly opened window has nothing to undo or redo.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());

    // Types the two hex digits of byte 0's complement, so the byte surely differs. Two undos
    // restore it, one per digit.
    QTest::keyClicks(edit, QByteArray(1, char(~before.at(0))).toHex());
    QVERIFY(undo->isEnabled());
    undo->trigger();
    undo->trigger();
    QCOMPARE(edit->data().toHex(), before.toHex());
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    redo->trigger();
    redo->trigger();
    QCOMPARE(edit->data().at(0), char(~before.at(0)));
    QVERIFY(!redo->isEnabled());
    // Back to the camera's bytes, so that closing has nothing to ask.
    undo->trigger();
    undo->trigger();
    window->close();
}

void RawDataEditorTest::refusedSaveSaysSoAndKeepsTheEdits()
{
    HexMainWindow* window = open();
    QVERIFY(window);
    const QByteArray before = cameraBytes(m_pCamera);
    QTest::keyClicks(window->hexEdit(), "77");
    const QByteArray edited = window->hexEdit()->data();
    // Makes writing UserDataBlock fail with an access error until cleanup clears the faults.
    QCOMPARE(LyrApi::Simulation::InjectFault("UserDataBlock", "SetValue", LyrErrorInvalidAccess), LyrErrorSuccess);
    QString sMessage;
    // Queued before save, whose failure message is modal; Ok dismisses it.
    answerNextBox(QMessageBox::Ok, sMessage);
    QVERIFY(!window->save());
    QCOMPARE(sMessage, QString("LyrViewer: writing data to camera FAILED"));
    QCOMPARE(window->hexEdit()->data(), edited);
    QCOMPARE(cameraBytes(m_pCamera), before);
    // The edits are still unsaved, so closing asks; Discard lets the window close.
    answerNextBox(QMessageBox::Discard, sMessage);
    QVERIFY(window->close());
}

void RawDataEditorTest::closingWithUnsavedEditsAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    // Each row gives the button pressed, whether close succeeds, and whether the edits reach the
    // camera.
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("go on editing") << int(QMessageBox::Cancel) << false << false;
}

void RawDataEditorTest::closingWithUnsavedEditsAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);

    // Held in a QPointer because closing may delete the window.
    QPointer<HexMainWindow> window = open();
    QVERIFY(window);
    const QByteArray before = cameraBytes(m_pCamera);
    // Another first byte than the camera's, whatever an earlier row left there.
    QTest::keyClicks(window->hexEdit(), QByteArray(1, char(~before.at(0))).toHex());
    const QByteArray edited = window->hexEdit()->data();
    QVERIFY(edited != before);

    QString sQuestion;
    answerNextBox(QMessageBox::StandardButton(answer), sQuestion);
    // Only Cancel makes close return false. The captured question is the window title followed by
    // the message.
    QCOMPARE(window->close(), closes);
    QCOMPARE(sQuestion, QString("Raw Data Editor <User Data Block>: The data has been changed but not written to "
                                "the camera.\nDo you want to save your changes?"));
    QCOMPARE(cameraBytes(m_pCamera), written ? edited : before);
    if (!closes)
    {
        QCOMPARE(window->hexEdit()->data(), edited);
        // Typed back to the camera's bytes, the window closes without asking.
        QTest::keyClick(window->hexEdit(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window->hexEdit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->hexEdit()->data(), before);
        QVERIFY(window->close());
    }
}

void RawDataEditorTest::readOnlyFeatureOpensWithSaveDisabled()
{
    // Opens the camera with read access only.
    HexMainWindow* window = open(LyrApi::LyrAccessModeRead);
    QVERIFY(window);
    const QByteArray before = cameraBytes(m_pCamera);
    QCOMPARE(window->hexEdit()->data(), before);
    QVERIFY(!action(*window, "saveAction")->isEnabled());
    QVERIFY(window->hexEdit()->isReadOnly());
    // Typing into the read-only edit changes nothing.
    QTest::keyClicks(window->hexEdit(), "ab");
    QCOMPARE(window->hexEdit()->data(), before);

    // Options that say writable do not make the feature writable.
    auto* dialog = window->findChild<QDialog*>("OptionDialog");
    QVERIFY(dialog);
    // The dialog exists before it is shown, with its read-only box unchecked.
    QVERIFY(!dialog->findChild<QCheckBox*>("cbReadOnly")->isChecked());
    window->showOptionsDialog();
    // Accepting applies the options, yet the edit stays read-only.
    dialog->accept();
    QVERIFY(window->hexEdit()->isReadOnly());
    window->close();
}

void RawDataEditorTest::unreadableFeatureOpensNothing()
{
    // Injected before the camera opens, so the first read of UserDataBlock already fails.
    QCOMPARE(LyrApi::Simulation::InjectFault("UserDataBlock", "GetValue", LyrErrorInvalidAccess), LyrErrorSuccess);
    m_pCamera = TreeFixture::openCamera("Lyra G-507B");
    QVERIFY(m_pCamera);
    m_pTree = TreeFixture::buildTree("Lyra G-507B", m_pCamera, m_Worker);
    QVERIFY(m_pTree);
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    const QModelIndex row = TreeFixture::featureRow(*m_pTree, "Camera", "UserDataBlock");
    m_pTree->onClicked(row.sibling(row.row(), 1));
    TreeFixture::settle(m_Worker);
    QVERIFY(!m_pTree->editors().isOpen());
    QVERIFY(m_pTree->findChildren<HexMainWindow*>().isEmpty());
    // The failure opens nothing and logs nothing.
    QVERIFY(logging.isEmpty());
}

void RawDataEditorTest::firstOpeningShowsDefaults()
{
    HexMainWindow* window = open();
    QVERIFY(window);
    const HexEdit* edit = window->hexEdit();
    QVERIFY(edit->addressArea());
    QVERIFY(edit->asciiArea());
    QVERIFY(edit->highlighting());
    QVERIFY(edit->overwriteMode());
    QCOMPARE(edit->addressWidth(), 4);
    QCOMPARE(edit->font().family(), QString("Courier"));
    QCOMPARE(edit->font().pointSize(), 10);
    QCOMPARE(edit->highlightingColor(), QColor(255, 255, 153));
    QCOMPARE(window->size(), QSize(610, 460));
    // The dialog stored every key before the window read them.
    const QSettings settings(QStringLiteral("Quorvane"), QStringLiteral(" Lyr Viewer"));
    QCOMPARE(settings.value("AddressAreaWidth").toInt(), 4);
    QCOMPARE(settings.value("SelectionColor").value<QColor>(), QColor(109, 158, 255));
    window->close();
}

void RawDataEditorTest::optionsPersistAcrossWindows()
{
    QPointer<HexMainWindow> window = open();
    QVERIFY(window);
    auto* dialog = window->findChild<QDialog*>("OptionDialog");
    window->showOptionsDialog();
    QVERIFY(dialog->isVisible());
    // Options are changed on the dialog's own widgets and applied by its Ok button.
    dialog->findChild<QCheckBox*>("cbAddressArea")->setChecked(false);
    dialog->findChild<QCheckBox*>("cbOverwriteMode")->setChecked(false);
    dialog->findChild<QSpinBox*>("sbAddressAreaWidth")->setValue(2);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!window->hexEdit()->addressArea());
    QVERIFY(!window->hexEdit()->overwriteMode());
    // Leaving overwrite mode switches the mode label to Insert.
    QCOMPARE(window->findChild<QLabel*>("modeLabel")->text(), QString("Insert"));
    // This size must come back with the next window.
    window->resize(500, 300);
    window->close();
    // Waits until the closed window is deleted, so the next open builds a new one that reads the
    // stored settings.
    QTRY_VERIFY(!window);

    // Cancel changes nothing.
    window = open();
    QVERIFY(window);
    QVERIFY(!window->hexEdit()->addressArea());
    QVERIFY(!window->hexEdit()->overwriteMode());
    // Width 2 and the 500 by 300 size come from the settings the first window stored.
    QCOMPARE(window->hexEdit()->addressWidth(), 2);
    QCOMPARE(window->size(), QSize(500, 300));
    dialog = window->findChild<QDialog*>("OptionDialog");
    window->showOptionsDialog();
    dialog->findChild<QCheckBox*>("cbAsciiArea")->setChecked(false);
    // Cancel throws away the unchecked ascii box, so the ascii area stays shown.
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(window->hexEdit()->asciiArea());
    window->close();
}

QTEST_MAIN(RawDataEditorTest)
#include "RawDataEditorTest.moc"
