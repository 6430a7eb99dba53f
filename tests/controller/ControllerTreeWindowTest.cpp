/*
 * Exercises the feature tree window against the simulated SDK: the modules, categories and
 * features it shows, how it colours and describes them, and filtering. It also checks how
 * expanding, collapsing, showing and hiding rows start and stop value observation and polling. The
 * SDK is started once for the run, each test opens a camera through TreeFixture and builds its
 * tree on the shared DeviceWorker, and cleanup clears faults, settles the worker and only then
 * closes the camera. Some tests step frames by hand to see events and chunk data reach the tree,
 * and the last one destroys a tree while another thread keeps writing a watched feature.
 */
#include "ControllerTreeWindow.h"
#include "DeviceWorker.h"
#include "EventBatch.h"
#include "FeatureItem.h"
#include "FeaturePoller.h"
#include "FilterExpression.h"
#include "FrameObserver.h"
#include "SimulatedStream.h"
#include "SortFilterProxyModel.h"
#include "TreeFixture.h"

#include <LyrApi/Simulation.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using TreeFixture::featureRow;
using TreeFixture::valueText;

namespace
{
// Foreground colours the tree gives writable and read-only rows, compared exactly.
const QColor kWritable(0, 128, 0);
const QColor kReadOnly(135, 135, 135);

// Looks a feature up by name; null when the SDK reports any error.
LyrApi::FeaturePtr feature(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr found;
    return camera->GetFeatureByName(sName, found) == LyrErrorSuccess ? found : nullptr;
}

// The camera ID that addresses the simulation's fault injection and frame stepping.
std::string idOf(const LyrApi::CameraPtr& camera)
{
    std::string sId;
    camera->GetID(sId);
    return sId;
}

// Text of each top-level row in order, that is, the module names.
QStringList topLevelRows(const ControllerTreeWindow& tree)
{
    QStringList rows;
    for (int nRow = 0; nRow < tree.model()->rowCount(); ++nRow)
    {
        rows << tree.model()->index(nRow, 0).data().toString();
    }
    return rows;
}
} // namespace

class ControllerTreeWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void showsModulesAndCategories_data();
    void showsModulesAndCategories();
    void showsOnlyVisibleFeatures_data();
    void showsOnlyVisibleFeatures();
    void coloursByWritability_data();
    void coloursByWritability();
    void missingModuleIsLoggedAndOthersShown();
    void describesFeatures_data();
    void describesFeatures();
    void clickShowsDescriptionAndToolTip();
    void filterKeepsCategoriesOfMatches_data();
    void filterKeepsCategoriesOfMatches();
    void expandRegistersAndCollapseUnregisters();
    void addressesShowInTheirNotation_data();
    void addressesShowInTheirNotation();
    void volatileFeaturesArePolledUntilHidden();
    void eventsAndChunksReachViewerAndTree();
    void destructionWaitsForPollingAndNotifications();

private:
    // Opens with full access unless told otherwise; coloursByWritability passes read-only.
    std::unique_ptr<ControllerTreeWindow> makeTree(const std::string& sModel,
                                                   LyrApi::LyrAccessModeType access = LyrApi::LyrAccessModeFull);

    // One worker for the whole run, shared by every tree built here.
    DeviceWorker m_Worker;
    // The current test's camera, kept so cleanup can close it even after a failed check.
    LyrApi::CameraPtr m_pCamera;
};

// The SDK is started once before all tests and shut down once after them.
void ControllerTreeWindowTest::initTestCase()
{
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void ControllerTreeWindowTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
}

void ControllerTreeWindowTest::cleanup()
{
    // Faults are cleared first and the worker settled while the camera is still open; only then is
    // the camera closed and released, so the next test opens it anew.
    LyrApi::Simulation::ClearFaults();
    TreeFixture::settle(m_Worker);
    if (m_pCamera)
    {
        m_pCamera->Close();
    }
    m_pCamera.reset();
}

// Opens the named simulated model and builds its tree; null if the camera cannot be opened, which
// each caller turns into a failed QVERIFY.
std::unique_ptr<ControllerTreeWindow> ControllerTreeWindowTest::makeTree(const std::string& sModel,
                                                                         LyrApi::LyrAccessModeType access)
{
    m_pCamera = TreeFixture::openCamera(sModel, access);
    if (!m_pCamera)
    {
        return nullptr;
    }
    return TreeFixture::buildTree(QString::fromStdString(sModel), m_pCamera, m_Worker);
}

// Each row gives a module, a feature in it, and the row texts from the module down to the
// feature's parent; "/" is the row holding features without a category.
void ControllerTreeWindowTest::showsModulesAndCategories_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QStringList>("categories");

    QTest::newRow("camera feature") << "Camera" << "Width" << QStringList{"Camera", "ImageFormatControl"};
    QTest::newRow("without category") << "Camera" << "DeviceScanType" << QStringList{"Camera", "/"};
    QTest::newRow("five categories deep")
        << "Camera" << "DeviceTemperatureLimitHigh"
        << QStringList{"Camera", "DeviceControl", "DeviceDiagnostics", "SensorBoard", "Thermal", "Limits"};
    QTest::newRow("event data") << "Camera" << "EventExposureEndCounter"
                                << QStringList{"Camera", "EventControl", "EventExposureEndData"};
    QTest::newRow("transport layer") << "Transport Layer" << "TLVendorName"
                                     << QStringList{"Transport Layer", "SystemInformation"};
    QTest::newRow("local device") << "Local Device" << "DeviceID" << QStringList{"Local Device", "DeviceInformation"};
    QTest::newRow("stream") << "Stream 0" << "GVSPAdjustPacketSize" << QStringList{"Stream 0", "GigE", "GVSP"};
}

void ControllerTreeWindowTest::showsModulesAndCategories()
{
    QFETCH(QString, module);
    QFETCH(QString, feature);
    QFETCH(QStringList, categories);

    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    // Five modules in a fixed order, with module rows in bold.
    QCOMPARE(topLevelRows(*tree), QStringList({"Transport Layer", "Interface", "Local Device", "Camera", "Stream 0"}));
    QVERIFY(tree->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    const QModelIndex row = featureRow(*tree, module, feature);
    QVERIFY2(row.isValid(), qPrintable(feature));
    // pathOf gives every row text from the top down to the feature, whose own display name comes
    // last and must match the tree's lookup.
    QStringList path = TreeFixture::pathOf(row);
    const QString sDisplayName = path.takeLast();
    QCOMPARE(path, categories);
    QCOMPARE(sDisplayName, tree->getFeatureDisplayName(row));
    // The value column shows the value, the key leads back to the SDK feature.
    QVERIFY(tree->getFeaturePtr(feature, module) == tree->getFeaturePtr(row));
}

// Beginner, expert and guru features are shown; the rows named invisible and unknown expect the
// feature to be absent.
void ControllerTreeWindowTest::showsOnlyVisibleFeatures_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("shown");

    QTest::newRow("beginner") << "Width" << true;
    QTest::newRow("expert") << "DeviceUptime" << true;
    QTest::newRow("guru") << "DeviceLinkThroughputLimit" << true;
    QTest::newRow("invisible") << "DeviceDebugMode" << false;
    QTest::newRow("unknown") << "DeviceManifestVersion" << false;
}

void ControllerTreeWindowTest::showsOnlyVisibleFeatures()
{
    QFETCH(QString, feature);
    QFETCH(bool, shown);

    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    QCOMPARE(featureRow(*tree, "Camera", feature).isValid(), shown);
    // An absent feature also has no feature pointer, so it cannot be reached by name either.
    QCOMPARE(bool(tree->getFeaturePtr(feature, "Camera")), shown);
}

void ControllerTreeWindowTest::coloursByWritability_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QColor>("colour");

    // Writability follows both the feature's access and the camera's open mode: Width is green
    // with full access and grey on a read-only camera.
    QTest::newRow("writable") << int(LyrApi::LyrAccessModeFull) << "Width" << kWritable;
    QTest::newRow("read-only feature") << int(LyrApi::LyrAccessModeFull) << "DeviceModelName" << kReadOnly;
    QTest::newRow("read-only camera") << int(LyrApi::LyrAccessModeRead) << "Width" << kReadOnly;
}

void ControllerTreeWindowTest::coloursByWritability()
{
    QFETCH(int, access);
    QFETCH(QString, feature);
    QFETCH(QColor, colour);

    const auto tree = makeTree("Lyra G-507B", static_cast<LyrApi::LyrAccessModeType>(access));
    QVERIFY(tree);
    const QModelIndex row = featureRow(*tree, "Camera", feature);
    QCOMPARE(row.data(Qt::ForegroundRole).value<QBrush>().color(), colour);
}

void ControllerTreeWindowTest::missingModuleIsLoggedAndOthersShown()
{
    m_pCamera = TreeFixture::openCamera("Lyra G-507B");
    QVERIFY(m_pCamera);
    // The simulation fails GetTransportLayer for this camera with not-found, so only that module
    // is missing; cleanup clears the fault.
    QCOMPARE(LyrApi::Simulation::InjectFault(idOf(m_pCamera).c_str(), "GetTransportLayer", LyrErrorNotFound),
             LyrErrorSuccess);
    // Constructed here rather than by the fixture, so the spies are connected before the event
    // loop runs and the build finishes.
    ControllerTreeWindow tree("Lyra G-507B", m_pCamera, m_Worker, std::make_shared<EventBatch>(), nullptr);
    QSignalSpy logging(&tree, &ControllerTreeWindow::logging);
    QSignalSpy built(&tree, &ControllerTreeWindow::built);

    QTRY_COMPARE(built.size(), 1);
    QCOMPARE(logging.size(), 1);
    // The message names the model and the module and quotes the SDK's error text.
    QCOMPARE(logging.first().at(0).toString(),
             QString("Camera <Lyra G-507B>: cannot get TransportLayer, error '(The designated instance (camera, feature etc.) cannot be found)'"));
    // Transport Layer is gone and the other four keep their order.
    QCOMPARE(topLevelRows(tree), QStringList({"Interface", "Local Device", "Camera", "Stream 0"}));
}

// Rows starting with DESCRIPTION must equal the whole HTML; the others give a fragment that must
// appear in it.
void ControllerTreeWindowTest::describesFeatures_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer with interval")
        << "Stream 0" << "GVSPPacketSize"
        << "<b>VISIBILITY:</b> EXPERT<br/><b>TYPE:</b> Integer<br/><b>MINIMUM:</b> 576<br/><b>MAXIMUM:</b> 9000<br/>"
           "<b>INTERVAL:</b> 4<br/><b>CATEGORY:</b> /GigE/GVSP<br/>";
    // With increment 1 no INTERVAL line appears, so MAXIMUM runs straight into CATEGORY.
    QTest::newRow("integer with increment 1")
        << "Camera" << "DeviceUserFlags"
        << "<b>TYPE:</b> Integer<br/><b>MINIMUM:</b> 0<br/><b>MAXIMUM:</b> 4294967295<br/><b>CATEGORY:</b>";
    // The description's "<" must be escaped as &lt; and its UTF-8 degree sign kept.
    QTest::newRow("escaped UTF-8 description, float range")
        << "Camera" << "DeviceTemperatureLimitHigh"
        << "<b>DESCRIPTION:</b><br/>Alarm threshold of the sensor board.<br/> Keep it &lt; 85 \u00b0C and above the "
           "low limit.<br/><br/><b>FEATURE NAME:</b> DeviceTemperatureLimitHigh<br/><b>VISIBILITY:</b> GURU<br/>"
           "<b>TYPE:</b> Float<br/><b>MINIMUM:</b> 0<br/><b>MAXIMUM:</b> 85<br/><b>CATEGORY:</b> "
           "/DeviceControl/DeviceDiagnostics/SensorBoard/Thermal/Limits<br/>";
    QTest::newRow("enumeration") << "Camera" << "PixelFormat" << "<b>TYPE:</b> Enumeration<br/>";
    QTest::newRow("string") << "Camera" << "DeviceUserID" << "<b>TYPE:</b> String<br/>";
    QTest::newRow("boolean") << "Camera" << "ChunkModeActive" << "<b>TYPE:</b> Boolean<br/>";
    QTest::newRow("command") << "Camera" << "AcquisitionStart" << "<b>TYPE:</b> Command<br/>";
    QTest::newRow("raw") << "Camera" << "UserDataBlock" << "<b>TYPE:</b> Raw<br/>";
    // An uncategorised feature gets an empty CATEGORY entry.
    QTest::newRow("no category") << "Camera" << "DeviceScanType" << "<b>CATEGORY:</b> <br/>";
}

void ControllerTreeWindowTest::describesFeatures()
{
    QFETCH(QString, module);
    QFETCH(QString, feature);
    QFETCH(QString, expected);

    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    QSignalSpy descriptions(tree.get(), &ControllerTreeWindow::setDescription);
    const QModelIndex row = featureRow(*tree, module, feature);
    QVERIFY(row.isValid());
    // One click emits exactly one description, possibly only once the event loop runs, hence QTRY.
    tree->onClicked(row);
    QTRY_COMPARE(descriptions.size(), 1);
    const QString sHtml = descriptions.first().at(0).toString();
    if (expected.startsWith("<b>DESCRIPTION:</b>"))
    {
        QCOMPARE(sHtml, expected);
    }
    else
    {
        QVERIFY2(sHtml.contains(expected), qPrintable(sHtml));
    }
}

void ControllerTreeWindowTest::clickShowsDescriptionAndToolTip()
{
    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    QSignalSpy descriptions(tree.get(), &ControllerTreeWindow::setDescription);
    const QModelIndex width = featureRow(*tree, "Camera", "Width");

    // Writable value cell: described, and its editor opens.
    tree->onClicked(width.sibling(width.row(), 1));
    // Column 1 is the value cell; while tooltips are on, the tooltip equals the description.
    QTRY_COMPARE(descriptions.size(), 1);
    const QString sWidthHtml = descriptions.last().at(0).toString();
    QVERIFY(sWidthHtml.contains("<b>FEATURE NAME:</b> Width<br/>"));
    QCOMPARE(tree->toolTip(), sWidthHtml);
    // The open editor is keyed "module/feature".
    QTRY_COMPARE(tree->editors().openKey(), QString("Camera/Width"));

    // With tooltips off, descriptions still arrive but the tooltip stays empty; turning them on
    // shows the latest one again.
    tree->showTooltip(false);
    QVERIFY(tree->toolTip().isEmpty());
    tree->onClicked(featureRow(*tree, "Camera", "Height"));
    QTRY_VERIFY(descriptions.last().at(0).toString().contains("<b>FEATURE NAME:</b> Height<br/>"));
    QVERIFY(tree->toolTip().isEmpty());
    tree->showTooltip(true);
    QCOMPARE(tree->toolTip(), descriptions.last().at(0).toString());

    // A category row has no description.
    tree->onClicked(width.parent());
    // Had nothing been emitted, the last description would still be Height's; an empty string
    // shows the category click cleared it.
    QCOMPARE(descriptions.last().at(0).toString(), QString());
}

// Each row gives features that must stay under the Camera module and features that must vanish.
void ControllerTreeWindowTest::filterKeepsCategoriesOfMatches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("feature name") << "ExposureTime" << QStringList{"ExposureTime"} << QStringList{"Width", "Gain"};
    // "|" separates alternatives, and names containing a match stay too, such as SensorWidth for
    // Width.
    QTest::newRow("alternatives") << "Width|Gain" << QStringList{"Width", "Gain", "SensorWidth"}
                                  << QStringList{"ExposureTime", "Height"};
    // The features of a matching category show even when their own names do not match.
    QTest::newRow("category") << "Limits"
                              << QStringList{"DeviceTemperatureLimitHigh", "DeviceTemperatureLimitLow"}
                              << QStringList{"DeviceTemperature"};
}

void ControllerTreeWindowTest::filterKeepsCategoriesOfMatches()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);

    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    // FilterExpression turns the text into the regular expression the proxy filters by.
    tree->proxyModel()->setFilterRegExp(FilterExpression::fromText(filter));
    for (const QString& sFeature : shown)
    {
        const QModelIndex row = featureRow(*tree, "Camera", sFeature);
        QVERIFY2(row.isValid(), qPrintable(sFeature));
        // A kept feature still sits under Camera, so the categories above it survive the filter.
        QCOMPARE(TreeFixture::pathOf(row).first(), QString("Camera"));
    }
    for (const QString& sFeature : hidden)
    {
        QVERIFY2(!featureRow(*tree, "Camera", sFeature).isValid(), qPrintable(sFeature));
    }
}

void ControllerTreeWindowTest::expandRegistersAndCollapseUnregisters()
{
    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    tree->show();
    const LyrApi::FeaturePtr width = feature(m_pCamera, "Width");
    // The value is set before expanding, so the first read after expanding must show 1024.
    QCOMPARE(width->SetValue(int64_t(1024)), LyrErrorSuccess);
    const QModelIndex imageFormat = TreeFixture::row(*tree, {"Camera", "ImageFormatControl"});
    QVERIFY(imageFormat.isValid());

    // Expanding a category reads and observes its rows' values.
    tree->expand(imageFormat);
    QTRY_COMPARE(valueText(*tree, "Camera", "Width"), QString("1024"));
    // Written by someone else, heard through the observer.
    QCOMPARE(width->SetValue(int64_t(800)), LyrErrorSuccess);
    // The row follows a write made outside the tree.
    QTRY_COMPARE(valueText(*tree, "Camera", "Width"), QString("800"));

    // Camera text is UTF-8.
    tree->expand(TreeFixture::row(*tree, {"Camera", "DeviceControl"}));
    // The value is UTF-8 bytes written through the SDK, and the row must decode them as UTF-8.
    QCOMPARE(feature(m_pCamera, "DeviceUserID")->SetValue("Pr\xc3\xbc""fstand \xc2\xb5"), LyrErrorSuccess);
    QTRY_COMPARE(valueText(*tree, "Camera", "DeviceUserID"), QString::fromUtf8("Pr\xc3\xbc""fstand \xc2\xb5"));

    // Timestamp, under DeviceControl, is polled while that category is open.
    QVERIFY(tree->poller().keys().contains("Camera/Timestamp"));

    tree->collapse(imageFormat);
    tree->collapse(TreeFixture::row(*tree, {"Camera", "DeviceControl"}));
    // The observers are unregistered by the worker.
    QTRY_COMPARE(m_Worker.pending(), 0);
    QCOMPARE(width->SetValue(int64_t(640)), LyrErrorSuccess);
    QTest::qWait(300);
    // After 300 ms the row must still read 800, and nothing is polled any more.
    QCOMPARE(valueText(*tree, "Camera", "Width"), QString("800"));
    QVERIFY(tree->poller().keys().isEmpty());
}

// How an integer is rendered: as dotted IPv4, as a colon-separated MAC, or as a plain number,
// chosen by its representation, its name or its display name.
void ControllerTreeWindowTest::addressesShowInTheirNotation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("IPv4 representation") << "GevCurrentIPAddress" << "169.254.10.1";
    QTest::newRow("IPv4 by name") << "GevCurrentSubnetMask" << "255.255.0.0";
    QTest::newRow("display name with MAC Address") << "GevDeviceMACAddress" << "02:00:5e:10:a0:01";
    QTest::newRow("plain integer") << "GevSCPSPacketSize" << "1500";
}

void ControllerTreeWindowTest::addressesShowInTheirNotation()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);

    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    // Earlier tests may have let the packet size be adjusted.
    QCOMPARE(feature(m_pCamera, "GevSCPSPacketSize")->SetValue(int64_t(1500)), LyrErrorSuccess);
    tree->show();
    // Expanding GigEVision reads the values of its rows.
    tree->expand(TreeFixture::row(*tree, {"Camera", "TransportLayerControl", "GigEVision"}));
    QTRY_COMPARE(valueText(*tree, "Camera", name), shown);
}

void ControllerTreeWindowTest::volatileFeaturesArePolledUntilHidden()
{
    const auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    tree->show();
    tree->expand(TreeFixture::row(*tree, {"Camera"}));
    tree->expand(TreeFixture::row(*tree, {"Camera", "DeviceControl"}));

    // Volatile and not polled by the SDK: polled here. Polled by the SDK: observed.
    const QStringList polled = tree->poller().keys();
    QVERIFY(polled.contains("Camera/Timestamp"));
    QVERIFY(polled.contains("Camera/DeviceTemperature"));
    QVERIFY(!polled.contains("Camera/DeviceUptime"));
    QVERIFY(!polled.contains("Camera/DeviceUserID"));

    // Timestamp must change within 3 s through polling, and DeviceUptime must get a value without
    // being polled.
    const QString sFirst = valueText(*tree, "Camera", "Timestamp");
    QTRY_VERIFY_WITH_TIMEOUT(valueText(*tree, "Camera", "Timestamp") != sFirst, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!valueText(*tree, "Camera", "DeviceUptime").isEmpty(), 3000);

    // Hiding empties the polled keys at once.
    tree->hide();
    QVERIFY(tree->poller().keys().isEmpty());
    // Three intervals let any poll already under way land; the value must then hold for two more.
    QTest::qWait(FeaturePoller::kIntervalMilliseconds * 3);
    const QString sHidden = valueText(*tree, "Camera", "Timestamp");
    QTest::qWait(FeaturePoller::kIntervalMilliseconds * 2);
    QCOMPARE(valueText(*tree, "Camera", "Timestamp"), sHidden);

    // Showing again restores exactly the same polled keys.
    tree->show();
    QCOMPARE(tree->poller().keys(), polled);
}

void ControllerTreeWindowTest::eventsAndChunksReachViewerAndTree()
{
    SimulatedStream stream("Lyra G-507B");
    QVERIFY(stream.isOpen());
    m_pCamera = stream.camera();
    // Small frames, chunk mode with the Width chunk, and ExposureEnd events.
    QVERIFY(stream.set("Width", int64_t(320)) && stream.set("Height", int64_t(240)));
    QVERIFY(stream.set("ChunkModeActive", true) && stream.set("ChunkSelector", "Width") && stream.set("ChunkEnable", true));
    QVERIFY(stream.set("EventSelector", "ExposureEnd") && stream.set("EventNotification", "On"));
    // The loop below steps frames one at a time and expects exactly one counter update per step.
    QCOMPARE(LyrApi::Simulation::SetManualFrameMode(stream.cameraId().c_str(), true), LyrErrorSuccess);

    const auto built = TreeFixture::buildTree("Lyra G-507B", m_pCamera, m_Worker);
    QVERIFY(built);
    ControllerTreeWindow& tree = *built;
    tree.show();
    auto observer = std::make_unique<FrameObserver>(m_pCamera);
    connect(&tree, &ControllerTreeWindow::activateChunkMode, observer.get(), &FrameObserver::activateChunkMode);
    connect(&tree, &ControllerTreeWindow::enableChunkFeature, observer.get(), &FrameObserver::enableChunkFeature);
    connect(observer.get(), &FrameObserver::chunkFeatureChanged, &tree, &ControllerTreeWindow::onChunkFeatureChanged);
    QSignalSpy chunkSwitches(&tree, &ControllerTreeWindow::enableChunkFeature);
    // For the chunk already on in the camera it emits ("ChunkWidth", true).
    tree.updateChunkActivation();
    QVERIFY(chunkSwitches.contains({QString("ChunkWidth"), true}));

    QSignalSpy events(&tree, &ControllerTreeWindow::setEventMessage);
    QSignalSpy frames(observer.get(), &FrameObserver::setFrameCounter);
    QSignalSpy chunkValues(observer.get(), &FrameObserver::chunkFeatureChanged);
    // Turns on ExposureEnd notification in the tree, which gathers the event messages.
    tree.enableEventFeature("EventExposureEnd", true);
    // Chunk values reach the rows with a polling pass, which needs something to poll.
    tree.expand(TreeFixture::row(tree, {"Camera", "DeviceControl"}));
    QVERIFY(stream.start(observer->sdkObserver(), 3));

    // 13 frames are stepped one at a time, each waited for, and then one batch of 13 event lines
    // is expected.
    for (int i = 1; i <= 13; ++i)
    {
        QCOMPARE(LyrApi::Simulation::StepFrames(stream.cameraId().c_str(), 1), LyrErrorSuccess);
        QTRY_COMPARE(frames.size(), i);
    }
    QTRY_COMPARE(events.size(), 1);
    const QStringList lines = events.first().at(0).toStringList();
    QCOMPARE(lines.size(), 13);
    // Each line holds the event name, a number in parentheses, padding, a tab and the counter.
    QVERIFY2(lines.last().startsWith("EventExposureEnd(40004)     \tCounter: "), qPrintable(lines.last()));

    // The frame observer reads chunk data once it has a receive rate, a second or so.
    for (int i = 0; i < 50 && chunkValues.isEmpty(); ++i)
    {
        // Up to 50 more frames 100 ms apart, about 5 s, stopping as soon as a chunk value arrives.
        QCOMPARE(LyrApi::Simulation::StepFrames(stream.cameraId().c_str(), 1), LyrErrorSuccess);
        QTest::qWait(100);
    }
    // The chunk value arrives as text; its row shows it in grey, as read-only.
    QVERIFY(chunkValues.contains({QString("ChunkWidth"), QString("320")}));
    QTRY_COMPARE(valueText(tree, "Camera", "ChunkWidth"), QString("320"));
    QCOMPARE(featureRow(tree, "Camera", "ChunkWidth").data(Qt::ForegroundRole).value<QBrush>().color(), kReadOnly);

    // The observer stops before the stream; chunk mode, events and frame mode are then undone for
    // later tests, and the camera is released here.
    observer->Stopping();
    stream.stop();
    QVERIFY(stream.set("ChunkModeActive", false) && stream.set("EventNotification", "Off"));
    LyrApi::Simulation::SetManualFrameMode(stream.cameraId().c_str(), false);
    m_pCamera.reset();
}

void ControllerTreeWindowTest::destructionWaitsForPollingAndNotifications()
{
    auto tree = makeTree("Lyra G-507B");
    QVERIFY(tree);
    tree->show();
    tree->expand(TreeFixture::row(*tree, {"Camera", "DeviceControl"}));
    tree->expand(TreeFixture::row(*tree, {"Camera", "ImageFormatControl"}));
    const LyrApi::FeaturePtr width = feature(m_pCamera, "Width");

    std::atomic<bool> bWriting{true};
    // Writes Width without pause, cycling 640 to 760 in steps of 8, so change notifications keep
    // arriving.
    std::thread writer([&] {
        for (int64_t n = 0; bWriting; ++n)
        {
            width->SetValue(int64_t(640 + 8 * (n % 16)));
        }
    });
    // Twenty polling passes about 10 ms apart while notifications are in flight.
    for (int i = 0; i < 20; ++i)
    {
        tree->poller().runPollingFeaturesValue();
        QTest::qWait(10);
    }
    // A last pass just before destruction, so reset must cope with polling and notifications still
    // under way.
    tree->poller().runPollingFeaturesValue();
    tree.reset();
    // The event loop runs for 100 ms with the writer still going, so late notifications are
    // handled with no tree left.
    QTest::qWait(100);
    bWriting = false;
    writer.join();
}

// A full application, since the tree is shown and hidden as a widget.
QTEST_MAIN(ControllerTreeWindowTest)
#include "ControllerTreeWindowTest.moc"
