/*
 * Exercises each kind of feature editor in the controller tree against a simulated camera:
 * integer, float, enumeration, boolean, string and command editors, plus the integer grid and spin
 * box underneath them. A test builds the tree with makeTree, opens an editor with openEditor and
 * drives its widget. It then calls settle so that the writes queued on m_Worker finish before it
 * compares the camera's value, the shown text, the log lines and the acquisition requests. Camera
 * values outlive a single test, so rows first set a known start value and some restore it
 * afterwards. cleanup clears injected faults, restores the packet-size time limit and destroys the
 * tree before the camera is closed.
 */
#include "ControllerTreeWindow.h"
#include "IntSpinBox.h"
#include "IntegerGrid.h"
#include "CommandCompletion.h"
#include "DeviceWorker.h"
#include "FeatureObserver.h"
#include "FeatureSubscriptions.h"
#include "TreeFixture.h"

#include <LyrApi/Simulation.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <qwt_slider.h>

#include <atomic>
#include <future>
#include <limits>
#include <memory>

using TreeFixture::featureRow;

namespace
{
// Looks a feature up by name on the camera; yields a null pointer when the lookup does not return
// success.
LyrApi::FeaturePtr sdkFeature(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr found;
    return camera->GetFeatureByName(sName, found) == LyrErrorSuccess ? found : nullptr;
}

// Reads the feature's current integer value straight from the camera, bypassing the tree, so the
// test sees what was really written; the value stays 0 if the read leaves it untouched.
qint64 intValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    int64_t nValue = 0;
    sdkFeature(camera, sName)->GetValue(nValue);
    return nValue;
}

// Same as intValue for float features; 0.0 when the read leaves the value untouched.
double floatValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    double dValue = 0.0;
    sdkFeature(camera, sName)->GetValue(dValue);
    return dValue;
}

// Same as intValue for string and enumeration features; enumerations come back as their entry's
// text.
QString textValue(const LyrApi::CameraPtr& camera, const char* sName)
{
    std::string sValue;
    sdkFeature(camera, sName)->GetValue(sValue);
    return QString::fromStdString(sValue);
}

// Typed key by key where the test's key map knows the characters, so that the validator and
// the length limit act as for a user.
void typeInto(QLineEdit* edit, const QString& sText)
{
    // Clearing first makes each call replace the text, so consecutive calls write whole values and
    // never append to the last one.
    edit->clear();
    bool bAscii = true;
    // One character at 0x80 or above sends the whole text through insert, bypassing key
    // simulation.
    for (const QChar character : sText)
    {
        bAscii = bAscii && character.unicode() < 0x80;
    }
    if (bAscii)
    {
        QTest::keyClicks(edit, sText);
    }
    else
    {
        edit->insert(sText);
    }
    // Return is what commits the edit and triggers the write.
    QTest::keyClick(edit, Qt::Key_Return);
}

// Collects the first argument of each recorded signal as text, in emission order; used for log
// lines and failure messages.
QStringList texts(const QSignalSpy& spy)
{
    QStringList lines;
    for (const QList<QVariant>& arguments : spy)
    {
        lines << arguments.at(0).toString();
    }
    return lines;
}
using Requests = QVector<AcquisitionRequest>;

// Collects the AcquisitionRequest each recorded signal carried, in order, so the whole sequence
// can be compared at once.
Requests requestsOf(const QSignalSpy& spy)
{
    Requests requests;
    for (const QList<QVariant>& arguments : spy)
    {
        requests << arguments.at(0).value<AcquisitionRequest>();
    }
    return requests;
}

// Records whether the camera module's observer took EventExposureEnd as an event when the
// camera told of EventNotification's new value.
class SwitchAtWrite : public LyrApi::IFeatureObserver
{
public:
    explicit SwitchAtWrite(const FeatureObserver& events)
        : m_Events(events)
    {
    }
    void FeatureChanged(const LyrApi::FeaturePtr&) override
    {
        // Samples the tree's observer at the moment the SDK reports the change, which shows
        // whether the switch happened before the write.
        m_bOn = m_Events.isEventFeature("EventExposureEnd");
        m_bHeard = true;
    }
    bool heard() const { return m_bHeard; }
    bool wasOnWhenHeard() const { return m_bOn; }

private:
    const FeatureObserver& m_Events;
    // Atomic because the flags are set in the SDK's callback and polled from the test through
    // QTRY_VERIFY.
    std::atomic<bool> m_bHeard{false};
    std::atomic<bool> m_bOn{false};
};

// Nothing logged when sExpected is empty, else one line that begins with it.
bool loggedAsExpected(const QSignalSpy& logging, const QString& sExpected)
{
    if (sExpected.isEmpty())
    {
        return logging.isEmpty();
    }
    return logging.size() == 1 && logging.first().at(0).toString().startsWith(sExpected);
}
} // namespace

class FeatureEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void integerGridSnapsFromTheMinimum_data();
    void integerGridSnapsFromTheMinimum();
    void integerGridScalesWideRangesOntoTheSlider();
    void spinBoxArrowsStayOnTheGrid();

    void integerEditors_data();
    void integerEditors();
    void integerSliderWritesOnReleaseAndOnEverySteps();
    void floatEditors_data();
    void floatEditors();
    void floatSliderTopWritesTheMaximum();
    void logarithmicEditorShowsRangeAndResetsFrameRate();
    void enumerationEditor_data();
    void enumerationEditor();
    void eventNotificationSwitchesTheSelectedEvent();
    void booleanEditor_data();
    void booleanEditor();
    void stringEditor_data();
    void stringEditor();
    void commandEditorDrivesFreerun_data();
    void commandEditorDrivesFreerun();
    void packetSizeCommandWaitsWithinTheLimit_data();
    void packetSizeCommandWaitsWithinTheLimit();
    void editorFollowsWritability();
    void oneEditorAtATime();
    void writesReachTheCameraInTheUsersOrder();

private:
    // Opens the simulated camera of the given model and builds a shown tree on m_Worker; null if
    // either step fails, so callers wrap it in QVERIFY.
    ControllerTreeWindow* makeTree(const std::string& sModel = "Lyra G-507B");
    // Clicks the value of the feature; the open editor's window, or null.
    QWidget* openEditor(const QString& sModule, const QString& sFeature);
    // Until every read and write asked for is done and answered.
    void settle();

    // Every read and write the tree asks for runs on this worker; settle waits until its queue is
    // empty.
    DeviceWorker m_Worker;

    LyrApi::CameraPtr m_pCamera;
    std::unique_ptr<ControllerTreeWindow> m_pTree;
};

void FeatureEditorsTest::initTestCase()
{
    // QSignalSpy can store AcquisitionRequest arguments in QVariants only once the type is
    // registered, and the data-driven columns need it too.
    qRegisterMetaType<AcquisitionRequest>();
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void FeatureEditorsTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void FeatureEditorsTest::cleanup()
{
    // Runs after every test function, so a fault injected by one row never reaches the next.
    LyrApi::Simulation::ClearFaults();
    // Restores the limit that packetSizeCommandWaitsWithinTheLimit lowers for one row.
    CommandCompletion::setPacketSizeTimeLimit(7000);
    // Tree first, then the worker's queue is drained, and only then is the camera closed, so no
    // job left from the tree runs on a closed camera.
    m_pTree.reset();
    TreeFixture::settle(m_Worker);
    if (m_pCamera)
    {
        m_pCamera->Close();
    }
    m_pCamera.reset();
}

ControllerTreeWindow* FeatureEditorsTest::makeTree(const std::string& sModel)
{
    // Stored in the member so that cleanup closes the camera even if building the tree fails.
    m_pCamera = TreeFixture::openCamera(sModel);
    if (!m_pCamera)
    {
        return nullptr;
    }
    m_pTree = TreeFixture::buildTree(QString::fromStdString(sModel), m_pCamera, m_Worker);
    if (m_pTree)
    {
        m_pTree->show();
    }
    return m_pTree.get();
}

void FeatureEditorsTest::settle()
{
    TreeFixture::settle(m_Worker);
}

QWidget* FeatureEditorsTest::openEditor(const QString& sModule, const QString& sFeature)
{
    // An invalid index means the tree has no such row, and the caller sees null.
    const QModelIndex row = featureRow(*m_pTree, sModule, sFeature);
    if (!row.isValid())
    {
        return nullptr;
    }
    // Column 1 of the row is the value cell; clicking it is what opens or closes the editor.
    m_pTree->onClicked(row.sibling(row.row(), 1));
    settle();
    // The editor set keeps at most one window, so this is whatever the click left open, or null.
    return m_pTree->editors().window();
}

// Worked case for the first row: grid points are 3, 13, 23, …, so 15 snaps up to 23 and down to
// 13, and 103 = 3 + 10·10 is already on the grid.
void FeatureEditorsTest::integerGridSnapsFromTheMinimum_data()
{
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("increment");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("up");
    QTest::addColumn<qint64>("down");
    QTest::addColumn<qint64>("alignedMaximum");

    QTest::newRow("grid starts at the minimum") << 3ll << 103ll << 10ll << 15ll << 23ll << 13ll << 103ll;
    QTest::newRow("on the grid") << 3ll << 103ll << 10ll << 33ll << 33ll << 33ll << 103ll;
    // 4095 is not 0 plus a multiple of 4, so the usable maximum drops to 4·1023 = 4092, and 4094
    // snaps both ways to 4092.
    QTest::newRow("maximum off the grid") << 0ll << 4095ll << 4ll << 4094ll << 4092ll << 4092ll << 4092ll;
    QTest::newRow("typed 10, increment 4") << 0ll << 4095ll << 4ll << 10ll << 12ll << 8ll << 4092ll;
    // Values below the minimum snap to the minimum in both directions.
    QTest::newRow("below the minimum") << 64ll << 2464ll << 8ll << 13ll << 64ll << 64ll << 2464ll;
    // The grid runs -7, -2, 3, …, so 0 gives 3 up and -2 down; the maximum 20 aligns to -7 + 5·5 =
    // 18.
    QTest::newRow("negative minimum") << -7ll << 20ll << 5ll << 0ll << 3ll << -2ll << 18ll;
    // With increment 0 no snapping happens and the maximum is kept.
    QTest::newRow("no increment") << 1ll << 9ll << 0ll << 5ll << 5ll << 5ll << 9ll;
    // The minimum is even, so the grid points are the even numbers: 1 snaps to 2 and 0, and the
    // odd maximum drops by one. This also checks that the span does not overflow.
    QTest::newRow("full 64-bit range") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max()
                                       << 2ll << 1ll << 2ll << 0ll << std::numeric_limits<qint64>::max() - 1;
}

void FeatureEditorsTest::integerGridSnapsFromTheMinimum()
{
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(qint64, increment);
    QFETCH(qint64, value);
    QFETCH(qint64, up);
    QFETCH(qint64, down);
    QFETCH(qint64, alignedMaximum);

    const IntegerGrid grid(minimum, maximum, increment);
    QCOMPARE(grid.maximum(), alignedMaximum);
    QCOMPARE(grid.snapUp(value), up);
    QCOMPARE(grid.snapDown(value), down);
    // Every slider position is an accepted value.
    for (const int nPosition : {0, 1, grid.sliderMaximum() / 2, grid.sliderMaximum()})
    {
        const qint64 nAt = grid.valueAt(nPosition);
        QCOMPARE(grid.snapDown(nAt), nAt);
    }
}

void FeatureEditorsTest::integerGridScalesWideRangesOntoTheSlider()
{
    // A span of more than 2^31 values cannot get one slider position per value, so the grid caps
    // the positions at kMaxSliderPositions and maps the range onto them.
    const qint64 nMinimum = std::numeric_limits<int>::min();
    const IntegerGrid grid(nMinimum, 9999, 1);
    QCOMPARE(grid.sliderMaximum(), IntegerGrid::kMaxSliderPositions);
    QCOMPARE(grid.valueAt(0), nMinimum);
    QCOMPARE(grid.valueAt(grid.sliderMaximum()), 9999ll);
    QCOMPARE(grid.positionOf(9999), grid.sliderMaximum());
    QCOMPARE(grid.positionOf(nMinimum), 0);
    // Near the middle of the range, near the middle of the slider.
    QVERIFY(qAbs(grid.positionOf(nMinimum + (9999 - nMinimum) / 2) - grid.sliderMaximum() / 2) <= 1);
    const IntegerGrid small(3, 103, 10);
    // (103 − 3) / 10 = 10 positions, and position 2 is 3 + 2·10 = 23.
    QCOMPARE(small.sliderMaximum(), 10);
    QCOMPARE(small.valueAt(2), 23ll);
    QCOMPARE(small.positionOf(23), 2);
}

void FeatureEditorsTest::spinBoxArrowsStayOnTheGrid()
{
    IntSpinBox box;
    box.setGrid(IntegerGrid(3, 103, 10));
    // Each stepBy below is expected to emit editingFinished once: five calls, five signals.
    QSignalSpy finished(&box, &QSpinBox::editingFinished);
    box.setValue(15);
    // From 15, which is off the grid, one step up lands on the next grid point, 23, and one step
    // down from there gives 13.
    box.stepBy(1);
    QCOMPARE(box.value(), 23);
    box.stepBy(-1);
    QCOMPARE(box.value(), 13);
    box.setValue(15);
    box.stepBy(-1);
    QCOMPARE(box.value(), 13);
    box.setValue(103);
    // Steps are clamped at the grid's ends: 103 up stays 103, and 3 two steps down stays 3.
    box.stepBy(1);
    QCOMPARE(box.value(), 103);
    box.setValue(3);
    box.stepBy(-2);
    QCOMPARE(box.value(), 3);
    QCOMPARE(finished.size(), 5);
}

void FeatureEditorsTest::integerEditors_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("cameraValue");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("logged");

    // The spin box snaps up onto the grid from the minimum 64 with increment 8.
    QTest::newRow("slider: snapped up") << "Width" << "1001" << 1008ll << "1008" << "" << "";
    QTest::newRow("slider: below the minimum") << "Width" << "13" << 64ll << "64" << "" << "";
    QTest::newRow("line edit: in range") << "AcquisitionFrameCount" << "12345" << 12345ll << "12345" << "" << "";
    // The row's expectations place the maximum at 65535, so 70000 is written as 65535.
    QTest::newRow("line edit: clamped to the maximum") << "AcquisitionFrameCount" << "70000" << 65535ll << "65535"
                                                       << "" << "";
    // A number too large for 64 bits is expected to end as 1, the lowest value, in both the camera
    // and the field.
    QTest::newRow("line edit: beyond 64 bits, negative") << "AcquisitionFrameCount" << "-99999999999999999999"
                                                        << 1ll << "1" << "" << "";
    // Empty or lone-minus input writes nothing: the camera keeps the start value 10, and the field
    // keeps the unparsed text.
    QTest::newRow("line edit: empty writes nothing") << "AcquisitionFrameCount" << "" << 10ll << "" << "" << "";
    QTest::newRow("line edit: lone minus writes nothing") << "AcquisitionFrameCount" << "-" << 10ll << "-"
                                                          << "" << "";
    // The camera refuses the value, keeps 125000000, the field returns to it and the label shows
    // the error text; the log line carries the SDK's code -11.
    QTest::newRow("line edit: refused off the increment")
        << "DeviceLinkThroughputLimit" << "5000500" << 125000000ll << "125000000" << "WRITE ERROR!!!"
        << "ERROR Feature: Device Link Throughput Limit (SetValue) 5000500 returned -11 ";
    // Hexadecimal features show lower-case digits with the label " 0x".
    QTest::newRow("hexadecimal") << "DeviceUserFlags" << "1F" << 0x1Fll << "1f" << " 0x" << "";
    // The field takes at most 8 characters, so the ninth key of "123456789" is dropped and
    // 0x12345678 is written.
    QTest::newRow("hexadecimal: at most 8 digits") << "DeviceUserFlags" << "123456789" << 0x12345678ll
                                                   << "12345678" << " 0x" << "";
    QTest::newRow("IPv4") << "GevPersistentIPAddress" << "192.168.1.20" << 0xC0A80114ll << "192.168.1.20" << ""
                          << "";
}

void FeatureEditorsTest::integerEditors()
{
    QFETCH(QString, feature);
    QFETCH(QString, input);
    QFETCH(qint64, cameraValue);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    QFETCH(QString, logged);

    QVERIFY(makeTree());
    const QByteArray name = feature.toUtf8();
    // Camera values outlive a test: each row starts from the camera's defaults.
    static const QHash<QString, qint64> kDefaults{{"Width", 2464},
                                                  {"AcquisitionFrameCount", 10},
                                                  {"DeviceLinkThroughputLimit", 125000000},
                                                  {"DeviceUserFlags", 0},
                                                  {"GevPersistentIPAddress", 0xA9FE0A01}};
    // Resets the row's feature to its default so earlier rows' writes do not change the start
    // value.
    QCOMPARE(sdkFeature(m_pCamera, name.constData())->SetValue(int64_t(kDefaults.value(feature))), LyrErrorSuccess);
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    QWidget* window = openEditor("Camera", feature);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Editors open as tool windows.
    QCOMPARE(window->windowFlags() & Qt::Tool, Qt::Tool);

    // Features shown with a slider get an IntSpinBox named "value"; any other integer feature gets
    // a QLineEdit of the same name.
    if (auto* spinBox = window->findChild<IntSpinBox*>("value"))
    {
        // setValue does not emit editingFinished, so the signal is raised by hand as a user's
        // confirmation would.
        spinBox->setValue(input.toInt());
        emit spinBox->editingFinished();
        settle();
        QCOMPARE(spinBox->text(), shown);
        // The slider moves one position per increment from the minimum 64: 1008 is position (1008
        // − 64) / 8 = 118.
        QCOMPARE(window->findChild<QSlider*>("slider")->value(), int((cameraValue - 64) / 8));
    }
    else
    {
        auto* edit = window->findChild<QLineEdit*>("value");
        QVERIFY(edit);
        typeInto(edit, input);
        settle();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(window->findChild<QLabel*>("label")->text(), label);
    }
    QCOMPARE(intValue(m_pCamera, name.constData()), cameraValue);
    QVERIFY2(loggedAsExpected(logging, logged), qPrintable(texts(logging).join('\n')));
}

void FeatureEditorsTest::integerSliderWritesOnReleaseAndOnEverySteps()
{
    QVERIFY(makeTree());
    QWidget* window = openEditor("Camera", "Height");
    QVERIFY(window);
    auto* slider = window->findChild<QSlider*>("slider");
    QVERIFY(slider);
    // Height's grid, shown by the checks below, starts at 64 with increment 2.
    const qint64 nBefore = intValue(m_pCamera, "Height");

    // A drag writes nothing until the button is released.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
    // With the button held the value change only moves the slider; the camera must still hold
    // nBefore.
    slider->setValue(100);
    QCOMPARE(intValue(m_pCamera, "Height"), nBefore);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
    settle();
    // After the release the slider's position is written, position p being 64 + 2·p.
    QCOMPARE(intValue(m_pCamera, "Height"), 64 + 2 * qint64(slider->value()));

    // A key step with the focus writes at once.
    slider->setFocus();
    // Key events only step the slider once it has focus, and focus can arrive later than setFocus
    // returns.
    QTRY_VERIFY(slider->hasFocus());
    const qint64 nStepped = intValue(m_pCamera, "Height");
    QTest::keyClick(slider, Qt::Key_Right);
    settle();
    // One Right key is one increment, 2, written without waiting for a release.
    QCOMPARE(intValue(m_pCamera, "Height"), nStepped + 2);
}

void FeatureEditorsTest::floatEditors_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("cameraValue");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");

    QTest::newRow("on the increment") << "Gain" << "3.5" << 3.5 << "3.5" << "";
    // Above the maximum the value is clamped to 24 and written.
    QTest::newRow("clamped to the maximum") << "Gain" << "99" << 24.0 << "24" << "";
    // 3.14 is refused by the camera, which keeps 0 from the test's setup; the field and slider
    // return to 0.
    QTest::newRow("refused off the increment: the camera's value returns")
        << "Gain" << "3.14" << 0.0 << "0" << "ERROR Feature: Gain (SetValue) 3.14 returned -11 ";
    // Text that is no number writes nothing and produces no log line.
    QTest::newRow("no number: the camera's value returns") << "Gain" << "abc" << 0.0 << "0" << "";
    QTest::newRow("without increment") << "AcquisitionFrameRate" << "12.75" << 12.75 << "12.75" << "";
    QTest::newRow("logarithmic") << "ExposureTime" << "2500" << 2500.0 << "2500" << "";
    // The logarithmic ExposureTime editor clamps 1 up to its minimum 10.
    QTest::newRow("logarithmic, clamped to the minimum") << "ExposureTime" << "1" << 10.0 << "10" << "";
}

void FeatureEditorsTest::floatEditors()
{
    QFETCH(QString, feature);
    QFETCH(QString, input);
    QFETCH(double, cameraValue);
    QFETCH(QString, shown);
    QFETCH(QString, logged);

    QVERIFY(makeTree());
    const QByteArray name = feature.toUtf8();
    // Gain is reset for every row, whatever the row's feature, so the refused rows fall back to a
    // known 0.
    QCOMPARE(sdkFeature(m_pCamera, "Gain")->SetValue(0.0), LyrErrorSuccess);
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    QWidget* window = openEditor("Camera", feature);
    QVERIFY(window);
    auto* edit = window->findChild<QLineEdit*>("value");
    QVERIFY(edit);
    auto* slider = window->findChild<QwtSlider*>("slider");
    QVERIFY(slider);

    typeInto(edit, input);
    settle();
    QCOMPARE(floatValue(m_pCamera, name.constData()), cameraValue);
    QCOMPARE(edit->text(), shown);
    // The slider follows the value the camera ended with, not the typed text.
    QCOMPARE(slider->value(), cameraValue);
    QVERIFY2(loggedAsExpected(logging, logged), qPrintable(texts(logging).join('\n')));
}

void FeatureEditorsTest::floatSliderTopWritesTheMaximum()
{
    QVERIFY(makeTree());
    QCOMPARE(sdkFeature(m_pCamera, "AcquisitionFrameRate")->SetValue(30.0), LyrErrorSuccess);
    QWidget* window = openEditor("Camera", "AcquisitionFrameRate");
    QVERIFY(window);
    auto* slider = window->findChild<QwtSlider*>("slider");
    QVERIFY(slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
    // 996 lies near the slider's top; the release is expected to write the maximum, 1000, not 996.
    slider->setValue(996.0);
    // Nothing is written while the button is held.
    QCOMPARE(floatValue(m_pCamera, "AcquisitionFrameRate"), 30.0);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
    settle();
    QCOMPARE(floatValue(m_pCamera, "AcquisitionFrameRate"), 1000.0);
    QCOMPARE(window->findChild<QLineEdit*>("value")->text(), QString("1000"));
}

void FeatureEditorsTest::logarithmicEditorShowsRangeAndResetsFrameRate()
{
    QVERIFY(makeTree());
    QSignalSpy resets(m_pTree.get(), &ControllerTreeWindow::resetFPS);
    QWidget* window = openEditor("Camera", "ExposureTime");
    QVERIFY(window);
    // Logarithmic editors show the range and the model in the title and have a fixed height of 80.
    QCOMPARE(window->windowTitle(), QString("Exposure Time (Min: 10, Max: 10000000) Lyra G-507B"));
    QCOMPARE(window->height(), 80);
    typeInto(window->findChild<QLineEdit*>("value"), "20000");
    settle();
    QCOMPARE(floatValue(m_pCamera, "ExposureTime"), 20000.0);
    // One write to the exposure yields one resetFPS.
    QCOMPARE(resets.size(), 1);

    // Gain is no exposure: no reset.
    QWidget* gainWindow = openEditor("Camera", "Gain");
    QVERIFY(gainWindow);
    // Gain's title has no range or model, and its write leaves the reset count at 1.
    QCOMPARE(gainWindow->windowTitle(), QString("Gain"));
    typeInto(gainWindow->findChild<QLineEdit*>("value"), "2");
    settle();
    QCOMPARE(resets.size(), 1);
}

void FeatureEditorsTest::enumerationEditor_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cameraValue");
    QTest::addColumn<Requests>("requests");
    QTest::addColumn<QString>("logged");

    // Stream-format features ask the viewer to stop before the write and resume after it.
    const Requests restart{AcquisitionRequest::StopForChange, AcquisitionRequest::Resume};
    QTest::newRow("stream format: stopped and restarted")
        << "PixelFormat" << "Mono12" << "" << "Mono12" << restart << "";
    // The write fails, the camera keeps Mono8, and the resume is still sent.
    QTest::newRow("stream format refused: restarted all the same")
        << "PixelFormat" << "Mono12" << "SetValue" << "Mono8" << restart
        << "ERROR Feature: Pixel Format (SetEnumValue) Mono12 returned -11 ";
    QTest::newRow("acquisition mode") << "AcquisitionMode" << "SingleFrame" << "" << "SingleFrame" << restart << "";
    QTest::newRow("other enumeration: no requests") << "ExposureMode" << "TriggerWidth" << "" << "TriggerWidth"
                                                    << Requests{} << "";
    // The write succeeds, so the camera holds TriggerWidth, but the failed read-back makes the box
    // show the previous selection.
    QTest::newRow("read-back fails: previous selection")
        << "ExposureMode" << "TriggerWidth" << "GetValue" << "TriggerWidth" << Requests{}
        << "ERROR Feature: Exposure Mode (GetEnumValue) TriggerWidth returned -11 ";
}

void FeatureEditorsTest::enumerationEditor()
{
    QFETCH(QString, feature);
    QFETCH(QString, selected);
    QFETCH(QString, fault);
    QFETCH(QString, cameraValue);
    QFETCH(Requests, requests);
    QFETCH(QString, logged);

    QVERIFY(makeTree());
    const QByteArray name = feature.toUtf8();
    static const QHash<QString, QString> kDefaults{
        {"PixelFormat", "Mono8"}, {"AcquisitionMode", "Continuous"}, {"ExposureMode", "Timed"}};
    QCOMPARE(sdkFeature(m_pCamera, name.constData())->SetValue(kDefaults.value(feature).toUtf8().constData()),
             LyrErrorSuccess);
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    QSignalSpy acquisition(m_pTree.get(), &ControllerTreeWindow::acquisitionRequest);
    QWidget* window = openEditor("Camera", feature);
    QVERIFY(window);
    auto* box = window->findChild<QComboBox*>("value");
    QVERIFY(box);
    const QString sBefore = box->currentText();
    // The box opens on the camera's current value.
    QCOMPARE(sBefore, textValue(m_pCamera, name.constData()));
    const int nIndex = box->findText(selected);
    QVERIFY(nIndex >= 0);
    // An empty fault column means the row runs without an injected failure.
    if (!fault.isEmpty())
    {
        QCOMPARE(LyrApi::Simulation::InjectFault(name.constData(), fault.toUtf8().constData(), LyrErrorInvalidValue),
                 LyrErrorSuccess);
    }
    box->setCurrentIndex(nIndex);
    // setCurrentIndex does not emit textActivated, which is only sent on user interaction, so the
    // signal is raised by hand.
    emit box->textActivated(selected);
    settle();
    // Cleared before the test's own reads so that they do not hit the injected failure.
    LyrApi::Simulation::ClearFaults();
    QCOMPARE(textValue(m_pCamera, name.constData()), cameraValue);
    QCOMPARE(requestsOf(acquisition), requests);
    if (logged.isEmpty())
    {
        QVERIFY2(logging.isEmpty(), qPrintable(texts(logging).join('\n')));
        QCOMPARE(box->currentText(), cameraValue);
    }
    else
    {
        QVERIFY2(texts(logging).last().startsWith(logged), qPrintable(texts(logging).join('\n')));
        // A failed write shows the camera's kept value; a failed read-back shows sBefore.
        QCOMPARE(box->currentText(), fault == "GetValue" ? sBefore : cameraValue);
    }
    // Puts the default back, since the camera's values outlive the test.
    QCOMPARE(sdkFeature(m_pCamera, name.constData())->SetValue(kDefaults.value(feature).toUtf8().constData()),
             LyrErrorSuccess);
}

void FeatureEditorsTest::eventNotificationSwitchesTheSelectedEvent()
{
    QVERIFY(makeTree());
    QCOMPARE(sdkFeature(m_pCamera, "EventSelector")->SetValue("ExposureEnd"), LyrErrorSuccess);
    // The Camera module's observer; the test asks it directly whether a feature counts as an
    // event.
    const FeatureObserver* events = m_pTree->subscriptions().observer("Camera");
    QWidget* window = openEditor("Camera", "EventNotification");
    QVERIFY(window);
    auto* box = window->findChild<QComboBox*>("value");
    QVERIFY(box);
    // The switch comes before the write: when the camera tells of the new value, the event's
    // notifications already count as events.
    const auto switchAtWrite = std::make_shared<SwitchAtWrite>(*events);
    const LyrApi::FeaturePtr notification = sdkFeature(m_pCamera, "EventNotification");
    QCOMPARE(notification->RegisterObserver(switchAtWrite), LyrErrorSuccess);
    emit box->textActivated("On");
    settle();
    QCOMPARE(textValue(m_pCamera, "EventNotification"), QString("On"));
    // Turning notification on for the selected ExposureEnd makes EventExposureEnd count as an
    // event.
    QVERIFY(events->isEventFeature("EventExposureEnd"));
    QTRY_VERIFY(switchAtWrite->heard());
    QVERIFY(switchAtWrite->wasOnWhenHeard());
    QCOMPARE(notification->UnregisterObserver(switchAtWrite), LyrErrorSuccess);
    emit box->textActivated("Off");
    settle();
    // Turning it off removes the event again.
    QVERIFY(!events->isEventFeature("EventExposureEnd"));
}

void FeatureEditorsTest::booleanEditor_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("chunkModeSignals");

    // A confirmed ChunkModeActive write emits activateChunkMode once with the new state; a refused
    // one emits nothing.
    QTest::newRow("chunk mode confirmed") << "ChunkModeActive" << false << 1;
    QTest::newRow("chunk mode refused") << "ChunkModeActive" << true << 0;
    QTest::newRow("plain boolean") << "AcquisitionFrameRateEnable" << false << 0;
}

void FeatureEditorsTest::booleanEditor()
{
    QFETCH(QString, feature);
    QFETCH(bool, refused);
    QFETCH(int, chunkModeSignals);

    QVERIFY(makeTree());
    const QByteArray name = feature.toUtf8();
    bool bBefore = false;
    QCOMPARE(sdkFeature(m_pCamera, name.constData())->GetValue(bBefore), LyrErrorSuccess);
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    QSignalSpy chunkMode(m_pTree.get(), &ControllerTreeWindow::activateChunkMode);
    QWidget* window = openEditor("Camera", feature);
    QVERIFY(window);
    auto* box = window->findChild<QCheckBox*>("value");
    QVERIFY(box);
    QCOMPARE(box->isChecked(), bBefore);
    if (refused)
    {
        // Makes the next SetValue fail with an access error, which shows up in the log as -6.
        LyrApi::Simulation::InjectFault(name.constData(), "SetValue", LyrErrorInvalidAccess, 1);
    }
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    settle();
    bool bAfter = false;
    sdkFeature(m_pCamera, name.constData())->GetValue(bAfter);
    // A refused click leaves the camera's value, and the box follows the camera rather than the
    // click.
    QCOMPARE(bAfter, refused ? bBefore : !bBefore);
    QCOMPARE(box->isChecked(), bAfter);
    QCOMPARE(chunkMode.size(), chunkModeSignals);
    if (chunkModeSignals > 0)
    {
        QCOMPARE(chunkMode.last().at(0).toBool(), bAfter);
    }
    QCOMPARE(logging.size(), refused ? 1 : 0);
    if (refused)
    {
        // The log line shows the attempted value as 0 or 1.
        QVERIFY2(logging.first().at(0).toString().startsWith(
                     QString("ERROR Feature: Chunk Mode Active (SetValue) %1 returned -6 ").arg(int(!bBefore))),
                 qPrintable(logging.first().at(0).toString()));
    }
    // Restores the value read at the start.
    sdkFeature(m_pCamera, name.constData())->SetValue(bBefore);
}

void FeatureEditorsTest::stringEditor_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cameraValue");
    QTest::addColumn<QString>("logged");

    QTest::newRow("UTF-8") << QString::fromUtf8("Pr\xc3\xbc""fstand") << QString::fromUtf8("Pr\xc3\xbc""fstand") << "";
    // A 26-letter ID is refused, the camera keeps the empty start value and the field returns to
    // it; only the start of the log line is compared.
    QTest::newRow("too long: the camera's value returns")
        << "abcdefghijklmnopqrstuvwxyz" << "" << "ERROR Feature: Device User ID (SetStringValue) abcdefghijklmnopqrstuvwxyz returned ";
}

void FeatureEditorsTest::stringEditor()
{
    QFETCH(QString, input);
    QFETCH(QString, cameraValue);
    QFETCH(QString, logged);

    QVERIFY(makeTree());
    // Starts each row from an empty ID.
    QCOMPARE(sdkFeature(m_pCamera, "DeviceUserID")->SetValue(""), LyrErrorSuccess);
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    QWidget* window = openEditor("Camera", "DeviceUserID");
    QVERIFY(window);
    auto* edit = window->findChild<QLineEdit*>("value");
    QVERIFY(edit);
    typeInto(edit, input);
    settle();
    QCOMPARE(textValue(m_pCamera, "DeviceUserID"), cameraValue);
    QCOMPARE(edit->text(), cameraValue);
    QVERIFY2(loggedAsExpected(logging, logged), qPrintable(texts(logging).join('\n')));
}

void FeatureEditorsTest::commandEditorDrivesFreerun_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("acquiringBefore");
    QTest::addColumn<AcquisitionRequest>("request");
    QTest::addColumn<bool>("acquiringAtRequest");
    QTest::addColumn<bool>("acquiringAfter");

    // Start: the viewer hears before the camera starts. Stop: after it stopped.
    QTest::newRow("start") << "AcquisitionStart" << false << AcquisitionRequest::StartFreerun << false << true;
    QTest::newRow("stop") << "AcquisitionStop" << true << AcquisitionRequest::StopFreerun << false << false;
    QTest::newRow("abort") << "AcquisitionAbort" << true << AcquisitionRequest::StopFreerun << false << false;
}

void FeatureEditorsTest::commandEditorDrivesFreerun()
{
    QFETCH(QString, command);
    QFETCH(bool, acquiringBefore);
    QFETCH(AcquisitionRequest, request);
    QFETCH(bool, acquiringAtRequest);
    QFETCH(bool, acquiringAfter);

    QVERIFY(makeTree());
    QCOMPARE(sdkFeature(m_pCamera, "AcquisitionMode")->SetValue("Continuous"), LyrErrorSuccess);
    // Width is locked while the camera acquires, so its writability tells whether acquisition
    // runs.
    const auto isAcquiring = [this] {
        bool bWritable = true;
        sdkFeature(m_pCamera, "Width")->IsWritable(bWritable);
        return !bWritable;
    };
    if (acquiringBefore)
    {
        QCOMPARE(sdkFeature(m_pCamera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    }
    QCOMPARE(isAcquiring(), acquiringBefore);
    Requests requests;
    // Starts at the opposite of the expected value, so the check fails if no request arrives at
    // all.
    bool bAcquiringAtRequest = !acquiringAtRequest;
    connect(m_pTree.get(), &ControllerTreeWindow::acquisitionRequest, this, [&](AcquisitionRequest sent) {
        requests << sent;
        bAcquiringAtRequest = isAcquiring();
    });
    QWidget* window = openEditor("Camera", command);
    QVERIFY(window);
    auto* button = window->findChild<QPushButton*>("value");
    QVERIFY(button);
    // Command editors show an "Execute..." button.
    QCOMPARE(button->text(), QString("Execute..."));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    QCOMPARE(requests, Requests{request});
    QCOMPARE(bAcquiringAtRequest, acquiringAtRequest);
    QCOMPARE(isAcquiring(), acquiringAfter);
    // Leaves the camera stopped for the next row.
    sdkFeature(m_pCamera, "AcquisitionStop")->RunCommand();
}

void FeatureEditorsTest::packetSizeCommandWaitsWithinTheLimit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("logged");

    QTest::newRow("done in time") << "Lyra G-507B" << 7000 << "";
    // A 300 ms limit is shorter than this model's adjustment, so the wait ends with a timeout log
    // line; the message reports 7000.
    QTest::newRow("slower than the limit") << "Orbit GX-20" << 300
                                           << "ERROR Feature: GVSPAdjust Packet Size returned 7000 <Viewer Timeout>";
}

void FeatureEditorsTest::packetSizeCommandWaitsWithinTheLimit()
{
    QFETCH(QString, model);
    QFETCH(int, limit);
    QFETCH(QString, logged);

    // Set before the tree is built; cleanup restores 7000.
    CommandCompletion::setPacketSizeTimeLimit(limit);
    QVERIFY(makeTree(model.toStdString()));
    QSignalSpy logging(m_pTree.get(), &ControllerTreeWindow::logging);
    QSignalSpy menu(m_pTree.get(), &ControllerTreeWindow::enableViewerMenu);
    bool bTreeEnabledDuringWait = true;
    // Records whether the tree was disabled at the moment the viewer's menu was turned off.
    connect(m_pTree.get(), &ControllerTreeWindow::enableViewerMenu, this, [&](bool bEnabled) {
        if (!bEnabled)
        {
            bTreeEnabledDuringWait = m_pTree->isEnabled();
        }
    });
    QWidget* window = openEditor("Stream 0", "GVSPAdjustPacketSize");
    QVERIFY(window);
    QTest::mouseClick(window->findChild<QPushButton*>("value"), Qt::LeftButton);
    // 8000 ms exceeds the 7000 ms limit, so both menu signals have arrived by then, even in the
    // slower row.
    QTRY_COMPARE_WITH_TIMEOUT(menu.size(), 2, 8000);
    // The menu is disabled for the wait and enabled again afterwards, in that order.
    QCOMPARE(menu.at(0).at(0).toBool(), false);
    QCOMPARE(menu.at(1).at(0).toBool(), true);
    QVERIFY(m_pTree->isEnabled());
    QVERIFY(!bTreeEnabledDuringWait);
    QCOMPARE(texts(logging), logged.isEmpty() ? QStringList() : QStringList{logged});
}

void FeatureEditorsTest::editorFollowsWritability()
{
    QVERIFY(makeTree());
    QCOMPARE(sdkFeature(m_pCamera, "AcquisitionMode")->SetValue("Continuous"), LyrErrorSuccess);
    m_pTree->expand(TreeFixture::row(*m_pTree, {"Camera", "AcquisitionControl"}));
    m_pTree->expand(TreeFixture::row(*m_pTree, {"Camera", "ImageFormatControl"}));
    QWidget* window = openEditor("Camera", "ExposureTime");
    QVERIFY(window);
    QVERIFY(window->isEnabled());
    // Continuous automatic exposure makes the exposure time read-only.
    QCOMPARE(sdkFeature(m_pCamera, "ExposureAuto")->SetValue("Continuous"), LyrErrorSuccess);
    // Writability changes reach the open window without any action by the user.
    QTRY_VERIFY(!window->isEnabled());
    QCOMPARE(sdkFeature(m_pCamera, "ExposureAuto")->SetValue("Off"), LyrErrorSuccess);
    QTRY_VERIFY(window->isEnabled());

    // Width is locked while the camera acquires; the viewer's stream restarts around its write.
    QWidget* widthWindow = openEditor("Camera", "Width");
    QVERIFY(widthWindow);
    QCOMPARE(sdkFeature(m_pCamera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    // Starting acquisition locks Width, which disables its open window.
    QTRY_VERIFY(!widthWindow->isEnabled());
    // Once the viewer reports acquisition running, Width and PixelFormat still open editors, while
    // the locked AcquisitionFrameCount opens none.
    m_pTree->setAcquisitionRunning(true);
    QVERIFY(openEditor("Camera", "Width"));
    QVERIFY(openEditor("Camera", "PixelFormat"));
    QVERIFY(!openEditor("Camera", "AcquisitionFrameCount"));
    // Leaves the camera stopped.
    sdkFeature(m_pCamera, "AcquisitionStop")->RunCommand();
}

void FeatureEditorsTest::oneEditorAtATime()
{
    QVERIFY(makeTree());
    // QPointer becomes null when its window is deleted, which is how a closed editor is detected.
    QPointer<QWidget> width = openEditor("Camera", "Width");
    QVERIFY(width);
    QPointer<QWidget> height = openEditor("Camera", "Height");
    QVERIFY(height);
    // Opening Height deleted the Width window.
    QVERIFY(!width);
    // The open editor is keyed by module and feature name.
    QCOMPARE(m_pTree->editors().openKey(), QString("Camera/Height"));

    // A read-only feature opens nothing and closes the open editor.
    QVERIFY(!openEditor("Camera", "DeviceModelName"));
    QVERIFY(!height);

    // Hidden with the viewer and back; a window the user closed stays closed.
    QPointer<QWidget> gain = openEditor("Camera", "Gain");
    QVERIFY(gain && gain->isVisible());
    m_pTree->showControl(false);
    QVERIFY(!gain->isVisible());
    m_pTree->showControl(true);
    QVERIFY(gain->isVisible());
    // A window the user closed is not shown again by showControl(true).
    gain->close();
    m_pTree->showControl(false);
    m_pTree->showControl(true);
    QVERIFY(!gain->isVisible());
    m_pTree->closeControls();
    // closeControls deletes the window.
    QVERIFY(!gain);
}

void FeatureEditorsTest::writesReachTheCameraInTheUsersOrder()
{
    QVERIFY(makeTree());
    QCOMPARE(sdkFeature(m_pCamera, "DeviceUserID")->SetValue(""), LyrErrorSuccess);
    QWidget* window = openEditor("Camera", "DeviceUserID");
    QVERIFY(window);
    auto* edit = window->findChild<QLineEdit*>("value");
    QVERIFY(edit);

    // The worker is held up by an earlier job: every write waits in its queue.
    std::promise<void> release;
    // shared_future can be copied, so the lambda holding it stays copyable; the job blocks the
    // worker until release is set.
    m_Worker.post([held = release.get_future().share()] { held.wait(); });
    for (const char* sText : {"first", "second", "third"})
    {
        typeInto(edit, sText);
    }
    // The three writes wait behind the held job, so the camera still holds the empty ID.
    QCOMPARE(textValue(m_pCamera, "DeviceUserID"), QString());
    // The editor shows a busy cursor while its writes are pending.
    QCOMPARE(window->cursor().shape(), Qt::BusyCursor);

    release.set_value();
    settle();
    // The writes ran in the order typed, so the last one, "third", is what the camera keeps and
    // the field shows.
    QCOMPARE(textValue(m_pCamera, "DeviceUserID"), QString("third"));
    QCOMPARE(edit->text(), QString("third"));
    // The cursor returns to the arrow once the queue is empty.
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(FeatureEditorsTest)
#include "FeatureEditorsTest.moc"
