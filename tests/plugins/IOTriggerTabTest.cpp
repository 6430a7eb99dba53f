/*
 * Exercises the I/O trigger tab plug-in against the LyrApi simulation with two camera models. One
 * has configurable lines selected by LineSelector, and the other has fixed SyncOut outputs
 * selected by SyncOutSelector. Each test opens a camera, has the plug-in build a tab into a shown
 * parent widget, drives the tab's widgets by object name and reads the camera's features back
 * through the anonymous-namespace helpers. The fixture keeps every opened camera and built tab.
 * cleanup destroys the tabs before closing the cameras, clears injected faults and reloads the
 * default scene. AcquisitionSender and SenderContext give each tab the acquisition state a viewer
 * window would.
 */
#include "TabExtensionInterface.h"

#include <LyrApi/LyrApi.h>
#include <LyrApi/Simulation.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

using LyrApi::CameraPtr;
using LyrApi::FeaturePtr;

namespace
{
// Returns the first camera whose model reads back equal to sModel, or nullptr when none matches.
CameraPtr cameraOfModel(const std::string& sModel)
{
    LyrApi::CameraPtrVector cameras;
    LyrApi::LyrSystem::GetInstance().GetCameras(cameras);
    for (const CameraPtr& camera : cameras)
    {
        std::string model;
        if (camera->GetModel(model) == LyrErrorSuccess && model == sModel)
        {
            return camera;
        }
    }
    return nullptr;
}

// The lookup's result is ignored and callers dereference the pointer, so they rely on the feature
// existing on that model.
FeaturePtr feature(const CameraPtr& camera, const char* sName)
{
    FeaturePtr result;
    camera->GetFeatureByName(sName, result);
    return result;
}

// Reads the feature through its std::string overload, which selectors and other enumerations
// answer with an entry name.
QString text(const CameraPtr& camera, const char* sName)
{
    std::string value;
    feature(camera, sName)->GetValue(value);
    return QString::fromStdString(value);
}

// Enumerations by entry name, integers in decimal.
QString shown(const CameraPtr& camera, const char* sName)
{
    // The string read is tried first, and the integer read is the fallback; AcquisitionFrameCount,
    // for example, is compared as "10" in the bulk rows.
    std::string value;
    if (feature(camera, sName)->GetValue(value) == LyrErrorSuccess)
    {
        return QString::fromStdString(value);
    }
    int64_t number = -1;
    feature(camera, sName)->GetValue(number);
    return QString::number(number);
}

// The value of a selected feature; the selector is put back, as the tab does.
QString textAt(const CameraPtr& camera, const char* sSelector, const QString& sEntry, const char* sName)
{
    // Selects sEntry, reads sName for it, then writes the old entry back. For example,
    // textAt(camera, "TriggerSelector", "ExposureStart", "TriggerMode") reads the mode of the
    // ExposureStart trigger and leaves TriggerSelector as it was.
    const QString sBefore = text(camera, sSelector);
    feature(camera, sSelector)->SetValue(sEntry.toUtf8().constData());
    const QString sValue = text(camera, sName);
    feature(camera, sSelector)->SetValue(sBefore.toUtf8().constData());
    return sValue;
}

// Counts delivered frames and queues each one again at once, so three buffers keep the stream
// going for any number of triggers.
class FrameCounter : public LyrApi::IFrameObserver
{
public:
    explicit FrameCounter(CameraPtr camera)
        : IFrameObserver(camera)
        , m_Camera(std::move(camera))
    {
    }
    void FrameReceived(const LyrApi::FramePtr frame) override
    {
        // The count is atomic so the test thread can read it while frames are being counted.
        ++m_nFrames;
        m_Camera->QueueFrame(frame);
    }
    int frames() const
    {
        return m_nFrames;
    }

private:
    CameraPtr m_Camera;
    // Starts at 0, which the pause before the first trigger expects.
    std::atomic<int> m_nFrames{0};
};

// Streams small frames (fast under the sanitizers) and checks that nothing arrives until "fire"
// and then exactly one frame per call; free run at 30 frames per second would deliver several
// frames in each pause.
void expectOneFramePerTrigger(const CameraPtr& camera, const std::function<void()>& fire)
{
    // The size is set before PayloadSize is read, so the buffers match 256 by 128 frames.
    QVERIFY(feature(camera, "Width")->SetValue(int64_t(256)) == LyrErrorSuccess);
    QVERIFY(feature(camera, "Height")->SetValue(int64_t(128)) == LyrErrorSuccess);
    int64_t payload = 0;
    feature(camera, "PayloadSize")->GetValue(payload);
    auto counter = std::make_shared<FrameCounter>(camera);
    std::vector<LyrApi::FramePtr> frames;
    // All three frames are registered, announced and queued before capture starts.
    for (int i = 0; i < 3; ++i)
    {
        frames.push_back(std::make_shared<LyrApi::Frame>(payload));
        QCOMPARE(frames.back()->RegisterObserver(counter), LyrErrorSuccess);
        QCOMPARE(camera->AnnounceFrame(frames.back()), LyrErrorSuccess);
        QCOMPARE(camera->QueueFrame(frames.back()), LyrErrorSuccess);
    }
    QCOMPARE(camera->StartCapture(), LyrErrorSuccess);
    QCOMPARE(feature(camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    // No frame in 300 ms shows the camera is waiting for a trigger and not running free.
    QTest::qWait(300);
    QCOMPARE(counter->frames(), 0);
    // Two rounds: after each fire the count must reach nExpected (1, then 2) and still equal it
    // 300 ms later, so one trigger gives exactly one frame.
    for (int nExpected = 1; nExpected <= 2; ++nExpected)
    {
        fire();
        QTRY_COMPARE(counter->frames(), nExpected);
        QTest::qWait(300);
        QCOMPARE(counter->frames(), nExpected);
    }
    // Acquisition stops before capture ends, and the queue is flushed before the frames are
    // revoked.
    feature(camera, "AcquisitionStop")->RunCommand();
    camera->EndCapture();
    camera->FlushQueue();
    camera->RevokeAllFrames();
}
} // namespace

// Stands in for a viewer window: the plug-in sees only the signal.
class AcquisitionSender : public QObject
{
    Q_OBJECT
signals:
    void acquisitionRunning(bool bValue);
};

// A window's context as the tab sees it: the acquisition state comes from the sender.
class SenderContext : public TabHostContext
{
public:
    // Without a sender nothing is connected, so the tab never hears of acquisition changes.
    explicit SenderContext(AcquisitionSender* sender = nullptr)
        : m_Sender(sender)
    {
    }
    void resetFrameRate() override {}
    void onAcquisitionChanged(QObject& receiver, std::function<void(bool)> handler) override
    {
        if (m_Sender != nullptr)
        {
            // receiver is the context object of the connection, so the connection ends when the
            // tab's receiver is destroyed.
            QObject::connect(m_Sender, &AcquisitionSender::acquisitionRunning, &receiver, std::move(handler));
        }
    }

private:
    AcquisitionSender* m_Sender;
};

class IOTriggerTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after every test function and data row, so each one starts from closed cameras and no
    // tabs.
    void cleanup();

    void tabShowsTheLinesTheCameraHas_data();
    void tabShowsTheLinesTheCameraHas();
    void cameraWithoutIoFeaturesGetsNoTab();
    void quickSettingLeavesTheTriggerSetUp_data();
    void quickSettingLeavesTheTriggerSetUp();
    void softwareTriggerInTriggerModeDeliversOneFrame();
    void edgeHoldsTheStreamUntilTheInputLineFalls();
    void outputControlsReachTheCameraAndComeBack_data();
    void outputControlsReachTheCameraAndComeBack();
    void levelsMaskFollowsTheStatusBoxes();
    void userValueDrivesTheLineItsOutputFeeds();
    void unreadableUserOutputSelectorIsLeftAlone();
    void refreshPicksUpAChangeMadeOutside();
    void refusedValueShowsTheCameraValueAgain();
    void refusedLineSelectionWritesToNoOtherLine();
    void switchingALineToOutputAddsItsRow();
    void eachTabHearsOnlyItsOwnWindow();
    void controlsLockedWhileStreamingStayLockedThroughRefreshes();

private:
    CameraPtr open(const std::string& sModel);
    QWidget* makeTab(const CameraPtr& camera, AcquisitionSender* sender = nullptr);
    template <typename T>
    T* child(const QString& sName) const
    {
        // Searches only the most recently built tab, and warns rather than fails when the name is
        // missing, leaving the caller to check for nullptr.
        T* widget = m_Tabs.back()->findChild<T*>(sName);
        if (widget == nullptr)
        {
            qWarning() << "no widget" << sName;
        }
        return widget;
    }
    static void choose(QComboBox* combo, const QString& sEntry);

    // QPluginLoader keeps the plug-in loaded after the loader object goes out of scope, so the
    // pointer stays valid for the whole run.
    TabExtensionInterface* m_Plugin = nullptr;
    // Every camera open has opened, closed in cleanup.
    std::vector<CameraPtr> m_Cameras;
    // Tabs built by makeTab; child searches the last one.
    std::vector<std::unique_ptr<QWidget>> m_Tabs;
};

void IOTriggerTabTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    QPluginLoader loader(LYR_IOTRIGGER_PLUGIN);
    m_Plugin = qobject_cast<TabExtensionInterface*>(loader.instance());
    QVERIFY2(m_Plugin != nullptr, qPrintable(loader.errorString()));
}

void IOTriggerTabTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void IOTriggerTabTest::cleanup()
{
    // Tabs go first, while their cameras are still open.
    m_Tabs.clear();
    for (const CameraPtr& camera : m_Cameras)
    {
        camera->Close();
    }
    m_Cameras.clear();
    // Drops faults left behind by a case that failed before it could clear them.
    LyrApi::Simulation::ClearFaults();
    // Each case starts from the camera's power-on state.
    LyrApi::Simulation::LoadDefaultScene();
}

CameraPtr IOTriggerTabTest::open(const std::string& sModel)
{
    CameraPtr camera = cameraOfModel(sModel);
    // A camera that fails to open is not kept, so cleanup closes only cameras that were opened.
    if (camera && camera->Open(LyrApi::LyrAccessModeFull) == LyrErrorSuccess)
    {
        m_Cameras.push_back(camera);
        return camera;
    }
    return nullptr;
}

QWidget* IOTriggerTabTest::makeTab(const CameraPtr& camera, AcquisitionSender* sender)
{
    LyrApi::FeaturePtrVector features;
    if (camera->GetFeatures(features) != LyrErrorSuccess)
    {
        return nullptr;
    }
    auto shared = QSharedPointer<QVector<FeaturePtr>>::create(QVector<FeaturePtr>(features.begin(), features.end()));
    auto parent = std::make_unique<QWidget>();
    // The context is a local that ends when makeTab returns; any connection it made is tied only
    // to the sender and the tab's receiver.
    SenderContext context(sender);
    if (m_Plugin->get(shared, *parent, context, nullptr) != 0)
    {
        return nullptr;
    }
    // The parent is shown so that isVisible on its children reflects whether the tab shows or
    // hides them.
    parent->resize(700, 900);
    parent->show();
    m_Tabs.push_back(std::move(parent));
    return m_Tabs.back().get();
}

void IOTriggerTabTest::choose(QComboBox* combo, const QString& sEntry)
{
    // A failing QVERIFY2 here returns from choose only, and the combo box keeps its index.
    QVERIFY2(combo->findText(sEntry) >= 0, qPrintable(sEntry + " not offered by " + combo->objectName()));
    combo->setCurrentIndex(combo->findText(sEntry));
}

void IOTriggerTabTest::tabShowsTheLinesTheCameraHas_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QStringList>("selectable");
    QTest::addColumn<QString>("firstSourceHeader");

    // Lyra rows: Line1 and Line3 are output rows and Line2 and Line3 have a mode selector. Orbit
    // rows: only fixed SyncOut outputs and no mode selectors.
    QTest::newRow("Lyra: line family") << "Lyra G-507B" << QStringList{"Line1", "Line3"} << QStringList{"Line2", "Line3"}
                                       << "LineSource:";
    QTest::newRow("Orbit: output family") << "Orbit GX-20" << QStringList{"SyncOut1", "SyncOut2"} << QStringList{}
                                          << "SyncOutSource:";
}

void IOTriggerTabTest::tabShowsTheLinesTheCameraHas()
{
    QFETCH(QString, model);
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, selectable);
    QFETCH(QString, firstSourceHeader);

    const CameraPtr camera = open(model.toStdString());
    QVERIFY(camera);
    QWidget* tab = makeTab(camera);
    QVERIFY(tab != nullptr);
    QCOMPARE(tab->accessibleName(), QString("Trigger IO"));

    QStringList shownOutputs;
    // Output rows are found by their cb_OutSource_ prefix, cut down to line names and sorted, so
    // the order in which they were made does not matter.
    for (QComboBox* combo : tab->findChildren<QComboBox*>(QRegularExpression("^cb_OutSource_")))
    {
        shownOutputs << combo->objectName().mid(QString("cb_OutSource_").size());
    }
    shownOutputs.sort();
    QCOMPARE(shownOutputs, outputs);
    QStringList shownSelectable;
    for (QComboBox* combo : tab->findChildren<QComboBox*>(QRegularExpression("^cb_LineMode_")))
    {
        shownSelectable << combo->objectName().mid(QString("cb_LineMode_").size());
    }
    shownSelectable.sort();
    QCOMPARE(shownSelectable, selectable);
    // The line-selection box is visible only for a camera with at least one line whose mode can be
    // chosen.
    QCOMPARE(child<QGroupBox>("gb_SelectOutput")->isVisible(), !selectable.isEmpty());

    QStringList headers;
    for (QLabel* label : child<QGroupBox>("gb_Output")->findChildren<QLabel*>())
    {
        headers << label->text();
    }
    // The source column's header names the camera's own feature, LineSource or SyncOutSource.
    QVERIFY2(headers.contains(firstSourceHeader), qPrintable(headers.join("|")));

    // Output lines never feed the trigger, so the line selector offers inputs only.
    if (QComboBox* lineSelector = child<QComboBox>("cb_LineSelector"))
    {
        for (const QString& sOutput : outputs)
        {
            QCOMPARE(lineSelector->findText(sOutput), -1);
        }
    }
}

void IOTriggerTabTest::cameraWithoutIoFeaturesGetsNoTab()
{
    QWidget parent;
    const auto none = QSharedPointer<QVector<FeaturePtr>>::create();
    SenderContext context;
    // An empty feature list makes get return 4 and build nothing, not even a name for the parent.
    QCOMPARE(m_Plugin->get(none, parent, context, nullptr), 4);
    QVERIFY(parent.findChildren<QWidget*>().isEmpty());
    QVERIFY(parent.accessibleName().isEmpty());
}

void IOTriggerTabTest::quickSettingLeavesTheTriggerSetUp_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("button");
    // Per trigger selector entry: the expected "TriggerMode/TriggerSource/TriggerActivation".
    QTest::addColumn<QMap<QString, QString>>("triggers");
    // Unselected features and their expected values.
    QTest::addColumn<QMap<QString, QString>>("values");

    using Map = QMap<QString, QString>;
    // In the Lyra bulk row, the ExposureStart trigger is off, AcquisitionStart waits for a rising
    // edge on Line0, and acquisition is MultiFrame with 10 frames.
    QTest::newRow("Lyra edge") << "Lyra G-507B" << "pb_Edge"
                               << Map{{"ExposureStart", "On/InputLines/FallingEdge"}}
                               << Map{{"ExposureMode", "Timed"}, {"AcquisitionMode", "Continuous"}, {"LineSelector", "Line0"}};
    QTest::newRow("Lyra level") << "Lyra G-507B" << "pb_Level"
                                << Map{{"ExposureActive", "On/InputLines/LevelLow"}}
                                << Map{{"ExposureMode", "TriggerWidth"}, {"AcquisitionMode", "Continuous"}};
    QTest::newRow("Lyra bulk") << "Lyra G-507B" << "pb_Bulk"
                               << Map{{"ExposureStart", "Off/InputLines/FallingEdge"}, {"AcquisitionStart", "On/Line0/RisingEdge"}}
                               << Map{{"ExposureMode", "Timed"}, {"AcquisitionMode", "MultiFrame"}, {"AcquisitionFrameCount", "10"}};
    QTest::newRow("Orbit edge") << "Orbit GX-20" << "pb_Edge"
                                << Map{{"FrameStart", "On/Line1/FallingEdge"}, {"AcquisitionStart", "Off/Line0/RisingEdge"}}
                                << Map{{"ExposureAuto", "Off"}, {"AcquisitionMode", "Continuous"}};
    QTest::newRow("Orbit level") << "Orbit GX-20" << "pb_Level"
                                 << Map{{"FrameStart", "On/Line1/RisingEdge"}, {"AcquisitionStart", "Off/Line0/RisingEdge"}}
                                 << Map{{"ExposureAuto", "other"}, {"AcquisitionMode", "Continuous"}};
    QTest::newRow("Orbit bulk") << "Orbit GX-20" << "pb_Bulk" << Map{{"AcquisitionStart", "On/Line1/FallingEdge"}}
                                << Map{{"ExposureAuto", "Off"}, {"AcquisitionMode", "MultiFrame"}, {"AcquisitionFrameCount", "10"}};
}

void IOTriggerTabTest::quickSettingLeavesTheTriggerSetUp()
{
    QFETCH(QString, model);
    QFETCH(QString, button);
    using Map = QMap<QString, QString>;
    QFETCH(Map, triggers);
    QFETCH(Map, values);

    const CameraPtr camera = open(model.toStdString());
    QVERIFY(camera && makeTab(camera));
    QPushButton* quick = child<QPushButton>(button);
    // The button must be enabled both before and after the click, so a quick setting does not lock
    // itself out.
    QVERIFY(quick->isEnabled());
    QTest::mouseClick(quick, Qt::LeftButton);
    QVERIFY(quick->isEnabled());

    for (auto it = values.cbegin(); it != values.cend(); ++it)
    {
        QCOMPARE(shown(camera, it.key().toUtf8().constData()), it.value());
    }
    for (auto it = triggers.cbegin(); it != triggers.cend(); ++it)
    {
        // Each trigger's three settings are read through TriggerSelector, which textAt restores
        // after each read. This gives strings such as "On/InputLines/FallingEdge".
        const QString sActual = textAt(camera, "TriggerSelector", it.key(), "TriggerMode") + "/"
                                + textAt(camera, "TriggerSelector", it.key(), "TriggerSource") + "/"
                                + textAt(camera, "TriggerSelector", it.key(), "TriggerActivation");
        QCOMPARE(sActual, it.value());
    }
}

void IOTriggerTabTest::softwareTriggerInTriggerModeDeliversOneFrame()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    // The trigger is set up only through the tab's own controls: FrameStart, on, from Software.
    choose(child<QComboBox>("cb_TriggerSelector"), "FrameStart");
    choose(child<QComboBox>("cb_TriggerMode"), "On");
    choose(child<QComboBox>("cb_TriggerSource"), "Software");
    QPushButton* softwareTrigger = child<QPushButton>("pb_SWTrigger");
    // QTRY_VERIFY polls, so the tab may enable the button after its own update and not at once.
    QTRY_VERIFY(softwareTrigger->isEnabled());

    expectOneFramePerTrigger(camera, [softwareTrigger] { QTest::mouseClick(softwareTrigger, Qt::LeftButton); });
}

void IOTriggerTabTest::edgeHoldsTheStreamUntilTheInputLineFalls()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    std::string sId;
    QCOMPARE(camera->GetID(sId), LyrErrorSuccess);
    // Line0 starts high, so each fire below gives a falling edge before a rising one.
    QCOMPARE(LyrApi::Simulation::SetInputLineLevel(sId.c_str(), "Line0", true), LyrErrorSuccess);
    QTest::mouseClick(child<QPushButton>("pb_Edge"), Qt::LeftButton);

    // Line0 feeds the trigger inputs, which wait for its falling edge: the rising one does nothing.
    expectOneFramePerTrigger(camera, [&sId] {
        // Low then high again: one falling edge, so one frame, per fire.
        QCOMPARE(LyrApi::Simulation::SetInputLineLevel(sId.c_str(), "Line0", false), LyrErrorSuccess);
        QCOMPARE(LyrApi::Simulation::SetInputLineLevel(sId.c_str(), "Line0", true), LyrErrorSuccess);
    });
}

void IOTriggerTabTest::outputControlsReachTheCameraAndComeBack_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sourceEntry");
    QTest::addColumn<QString>("sourceFeature");
    QTest::addColumn<QString>("invertFeature");
    QTest::addColumn<QString>("invertedValue");

    // The Lyra inverter is a boolean, compared as "1". The Orbit polarity is an enumeration,
    // compared as "Invert".
    QTest::newRow("Lyra Line1") << "Lyra G-507B" << "LineSelector" << "Line1" << "AcquisitionActive" << "LineSource"
                                << "LineInverter" << "1";
    QTest::newRow("Orbit SyncOut2") << "Orbit GX-20" << "SyncOutSelector" << "SyncOut2" << "Exposing" << "SyncOutSource"
                                    << "SyncOutPolarity" << "Invert";
}

void IOTriggerTabTest::outputControlsReachTheCameraAndComeBack()
{
    QFETCH(QString, model);
    QFETCH(QString, selector);
    QFETCH(QString, line);
    QFETCH(QString, sourceEntry);
    QFETCH(QString, sourceFeature);
    QFETCH(QString, invertFeature);
    QFETCH(QString, invertedValue);

    const CameraPtr camera = open(model.toStdString());
    QVERIFY(camera && makeTab(camera));
    // Kept so the selector can be put back after the test's own walk to the line.
    const QString sSelectorBefore = text(camera, selector.toUtf8().constData());
    choose(child<QComboBox>("cb_OutSource_" + line), sourceEntry);
    child<QCheckBox>("chk_OutInvert_" + line)->click();

    const QByteArray sel = selector.toUtf8();
    QCOMPARE(textAt(camera, sel.constData(), line, sourceFeature.toUtf8().constData()), sourceEntry);
    const FeaturePtr invert = feature(camera, invertFeature.toUtf8().constData());
    feature(camera, sel.constData())->SetValue(line.toUtf8().constData());
    std::string sInverted;
    bool bInverted = false;
    // The string read covers an enumeration polarity, and otherwise the boolean is shown as 0 or
    // 1.
    const QString sActual = invert->GetValue(sInverted) == LyrErrorSuccess
                                ? QString::fromStdString(sInverted)
                                : QString::number(invert->GetValue(bInverted) == LyrErrorSuccess && bInverted);
    // The selector is put back before the compare, so a failing compare does not leave the camera
    // on another line.
    feature(camera, sel.constData())->SetValue(sSelectorBefore.toUtf8().constData());
    QCOMPARE(sActual, invertedValue);
    QCOMPARE(text(camera, sel.constData()), sSelectorBefore);

    // The refresh reads the same back into the controls.
    QTest::qWait(1200);
    QCOMPARE(child<QComboBox>("cb_OutSource_" + line)->currentText(), sourceEntry);
    QVERIFY(child<QCheckBox>("chk_OutInvert_" + line)->isChecked());
}

void IOTriggerTabTest::levelsMaskFollowsTheStatusBoxes()
{
    const CameraPtr camera = open("Orbit GX-20");
    QVERIFY(camera && makeTab(camera));
    // Both outputs are switched to GPO so that their status boxes drive the SyncOutLevels mask.
    for (const char* sLine : {"SyncOut1", "SyncOut2"})
    {
        choose(child<QComboBox>(QString("cb_OutSource_") + sLine), "GPO");
    }
    QCheckBox* second = child<QCheckBox>("chk_OutStatus_SyncOut2");
    QVERIFY(second->isEnabled());
    // Checking only SyncOut2's box sets bit 1, so the mask reads 2 (binary 10), and le_OutLevels
    // shows the same.
    second->click();
    int64_t levels = -1;
    feature(camera, "SyncOutLevels")->GetValue(levels);
    QCOMPARE(levels, int64_t(2));
    QCOMPARE(child<QLineEdit>("le_OutLevels")->text(), QString("2"));

    // A source other than GPO does not drive the level: its box is locked.
    choose(child<QComboBox>("cb_OutSource_SyncOut1"), "Exposing");
    QVERIFY(!child<QCheckBox>("chk_OutStatus_SyncOut1")->isEnabled());
}

void IOTriggerTabTest::userValueDrivesTheLineItsOutputFeeds()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    // With UserOutput1 as Line3's source, the tab shows that user output and enables its value
    // box. Line1, which has another source, keeps its box disabled.
    choose(child<QComboBox>("cb_OutSource_Line3"), "UserOutput1");
    QCOMPARE(child<QComboBox>("cb_UserOutput_Line3")->currentText(), QString("UserOutput1"));
    QCheckBox* value = child<QCheckBox>("chk_UserValue_Line3");
    QVERIFY(value->isEnabled());
    QVERIFY(!child<QCheckBox>("chk_UserValue_Line1")->isEnabled());
    value->click();
    bool bValue = false;
    // UserOutputValue depends on the selector, so UserOutput1 is selected before the value is
    // read.
    feature(camera, "UserOutputSelector")->SetValue("UserOutput1");
    feature(camera, "UserOutputValue")->GetValue(bValue);
    QVERIFY(bValue);
    // The line carries the user output's level, and the tab reads it back.
    QTRY_VERIFY_WITH_TIMEOUT(child<QCheckBox>("chk_OutStatus_Line3")->isChecked(), 3000);
}

void IOTriggerTabTest::unreadableUserOutputSelectorIsLeftAlone()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera);
    // The camera is left on UserOutput2 before the tab is built, yet the tab shows UserOutput0 for
    // Line3.
    QCOMPARE(feature(camera, "UserOutputSelector")->SetValue("UserOutput2"), LyrErrorSuccess);
    QVERIFY(makeTab(camera));
    QCheckBox* value = child<QCheckBox>("chk_UserValue_Line3");
    QCOMPARE(child<QComboBox>("cb_UserOutput_Line3")->currentText(), QString("UserOutput0"));
    QVERIFY(value->isEnabled() && !value->isChecked());

    // The selector's value cannot be read, so it could not be put back after a walk.
    QCOMPARE(LyrApi::Simulation::InjectFault("UserOutputSelector", "GetValue", LyrErrorIO), LyrErrorSuccess);
    // The checks below require that the click leaves the selector on UserOutput2 and UserOutput0's
    // value off.
    value->click();
    // Cleared before reading back, because the injected fault would also fail the test's own read
    // of the selector.
    QCOMPARE(LyrApi::Simulation::ClearFaults(), LyrErrorSuccess);

    QCOMPARE(text(camera, "UserOutputSelector"), QString("UserOutput2"));
    QCOMPARE(feature(camera, "UserOutputSelector")->SetValue("UserOutput0"), LyrErrorSuccess);
    bool bValue = true;
    QCOMPARE(feature(camera, "UserOutputValue")->GetValue(bValue), LyrErrorSuccess);
    QVERIFY(!bValue);
}

void IOTriggerTabTest::refreshPicksUpAChangeMadeOutside()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    QCheckBox* invert = child<QCheckBox>("chk_OutInvert_Line3");
    QVERIFY(!invert->isChecked());
    const QString sBefore = text(camera, "LineSelector");
    // Line3 is inverted and AcquisitionMode is changed on the camera directly, not through the
    // tab, and then the selector is restored.
    feature(camera, "LineSelector")->SetValue("Line3");
    feature(camera, "LineInverter")->SetValue(true);
    feature(camera, "LineSelector")->SetValue(sBefore.toUtf8().constData());
    feature(camera, "AcquisitionMode")->SetValue("SingleFrame");
    // Only the tab's periodic refresh can bring these changes into the controls, and 3000 ms
    // bounds the wait.
    QTRY_VERIFY_WITH_TIMEOUT(invert->isChecked(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(child<QComboBox>("cb_AcquisitionMode")->currentText(), QString("SingleFrame"), 3000);
}

void IOTriggerTabTest::refusedValueShowsTheCameraValueAgain()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    QComboBox* source = child<QComboBox>("cb_OutSource_Line1");
    const QString sBefore = source->currentText();
    QComboBox* mode = child<QComboBox>("cb_AcquisitionMode");
    const QString sModeBefore = mode->currentText();
    // Both writes are refused, so each control must fall back to the camera's unchanged value.
    QCOMPARE(LyrApi::Simulation::InjectFault("LineSource", "SetValue", LyrErrorInvalidAccess), LyrErrorSuccess);
    QCOMPARE(LyrApi::Simulation::InjectFault("AcquisitionMode", "SetValue", LyrErrorInvalidAccess), LyrErrorSuccess);
    // The target is whichever entry differs from the current one; with the source at Off,
    // AcquisitionActive is chosen.
    choose(source, sBefore == "Off" ? "AcquisitionActive" : "Off");
    choose(mode, sModeBefore == "MultiFrame" ? "Continuous" : "MultiFrame");
    // Compared at once without QTRY, so the control must be reverted during the selection itself.
    QCOMPARE(source->currentText(), sBefore);
    QCOMPARE(mode->currentText(), sModeBefore);
}

void IOTriggerTabTest::refusedLineSelectionWritesToNoOtherLine()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    QCheckBox* invert = child<QCheckBox>("chk_OutInvert_Line1");
    QVERIFY(invert != nullptr && invert->isEnabled());
    // Selects sLine and reads LineInverter, and gives false when either call fails.
    const auto inverted = [&camera](const char* sLine) {
        bool bInverted = false;
        return feature(camera, "LineSelector")->SetValue(sLine) == LyrErrorSuccess
               && feature(camera, "LineInverter")->GetValue(bInverted) == LyrErrorSuccess && bInverted;
    };
    const bool bLine1Before = inverted("Line1");
    // Line0 selected, inverted as Line1 is now: the click asks for the opposite.
    QCOMPARE(feature(camera, "LineSelector")->SetValue("Line0"), LyrErrorSuccess);
    QCOMPARE(feature(camera, "LineInverter")->SetValue(bLine1Before), LyrErrorSuccess);

    QCOMPARE(LyrApi::Simulation::InjectFault("LineSelector", "SetValue", LyrErrorInvalidAccess), LyrErrorSuccess);
    // With LineSelector writes refused the tab cannot reach Line1, and an inverter write now would
    // land on Line0.
    invert->click();
    QCOMPARE(LyrApi::Simulation::ClearFaults(), LyrErrorSuccess);

    // Line0 stayed selected: its inverter must not get Line1's click.
    QCOMPARE(text(camera, "LineSelector"), QString("Line0"));
    // Both lines keep their starting state. Line0 was set equal to Line1, so a stray write would
    // show up as a difference here.
    QCOMPARE(inverted("Line0"), bLine1Before);
    QCOMPARE(inverted("Line1"), bLine1Before);
}

void IOTriggerTabTest::switchingALineToOutputAddsItsRow()
{
    const CameraPtr camera = open("Lyra G-507B");
    QVERIFY(camera && makeTab(camera));
    // Line2 starts as an input, so it has no output row.
    QVERIFY(child<QComboBox>("cb_OutSource_Line2") == nullptr);
    choose(child<QComboBox>("cb_LineMode_Line2"), "Output");
    // findChild is used and not child, since child would warn on every retry while the row is
    // missing.
    QTRY_VERIFY_WITH_TIMEOUT(m_Tabs.back()->findChild<QComboBox*>("cb_OutSource_Line2") != nullptr, 3000);
    QCOMPARE(textAt(camera, "LineSelector", "Line2", "LineMode"), QString("Output"));
    // As an output, Line2 also leaves the trigger line selector.
    QCOMPARE(child<QComboBox>("cb_LineSelector")->findText("Line2"), -1);

    choose(child<QComboBox>("cb_LineMode_Line2"), "Input");
    QTRY_VERIFY_WITH_TIMEOUT(m_Tabs.back()->findChild<QComboBox*>("cb_OutSource_Line2") == nullptr, 3000);
}

void IOTriggerTabTest::eachTabHearsOnlyItsOwnWindow()
{
    // One plug-in object serves both windows, as in the viewer.
    const CameraPtr camera = open("Orbit GX-20");
    QVERIFY(camera);
    AcquisitionSender first;
    AcquisitionSender second;
    // Two tabs over the same camera, each with its own sender.
    QWidget* firstTab = makeTab(camera, &first);
    QWidget* secondTab = makeTab(camera, &second);
    QVERIFY(firstTab && secondTab);
    auto hint = [](QWidget* tab) { return tab->findChild<QLabel*>("l_notAcquireHint"); };
    auto triggerMode = [](QWidget* tab) { return tab->findChild<QComboBox*>("cb_TriggerMode"); };

    // Only the first tab reacts: its hint shows and its trigger mode is locked.
    emit first.acquisitionRunning(true);
    QVERIFY(hint(firstTab)->isVisible());
    QVERIFY(!triggerMode(firstTab)->isEnabled());
    QVERIFY(!hint(secondTab)->isVisible());
    QVERIFY(triggerMode(secondTab)->isEnabled());

    // Sent in this order, the checks show that each tab follows its own sender and not the latest
    // signal.
    emit second.acquisitionRunning(true);
    emit first.acquisitionRunning(false);
    QVERIFY(!hint(firstTab)->isVisible());
    QVERIFY(hint(secondTab)->isVisible());
}

void IOTriggerTabTest::controlsLockedWhileStreamingStayLockedThroughRefreshes()
{
    // A camera of the output family: it takes no trigger changes while it streams.
    const CameraPtr camera = open("Orbit GX-20");
    QVERIFY(camera);
    AcquisitionSender sender;
    QWidget* tab = makeTab(camera, &sender);
    QVERIFY(tab != nullptr);
    // The streaming state comes only from the signal; no frames are captured here.
    emit sender.acquisitionRunning(true);
    auto* triggerMode = tab->findChild<QComboBox*>("cb_TriggerMode");
    QVERIFY(!triggerMode->isEnabled());

    // A change made elsewhere brings the periodic refresh to the trigger controls.
    const QString sMode = text(camera, "TriggerMode");
    // TriggerMode is flipped on the camera, so the refresh has a new value to write into the
    // locked control.
    QCOMPARE(feature(camera, "TriggerMode")->SetValue(sMode == "On" ? "Off" : "On"), LyrErrorSuccess);
    QTRY_VERIFY_WITH_TIMEOUT(triggerMode->currentText() != sMode, 3000);
    // Once the refresh has written the new value, all three trigger controls must still be
    // disabled.
    for (QComboBox* box : {triggerMode, tab->findChild<QComboBox*>("cb_TriggerSource"),
                           tab->findChild<QComboBox*>("cb_TriggerActivation")})
    {
        // The message names the box that failed, or is empty when the box was not found.
        QVERIFY2(box != nullptr && !box->isEnabled(), qPrintable(box != nullptr ? box->objectName() : QString()));
    }
}

QTEST_MAIN(IOTriggerTabTest)
#include "IOTriggerTabTest.moc"
