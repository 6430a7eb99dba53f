/*
 * Checks the device tree that MainWindow builds over the SDK's default simulated scene, with
 * MainWindowFixture handling startup and line look-ups. The tests compare transport layers,
 * interfaces and camera lines against what LyrSystem reports, and compare names against the model
 * plus a serial and ID suffix. The look of each line is checked too: a locked line has a black
 * background and white text, and icons are compared at 16 pixels. Simulation then unplugs, plugs,
 * holds elsewhere and readdresses cameras, and injects faults, and QTRY waits until the tree
 * follows. The last test drives DeviceTreePresenter directly through build and then catchUp, with
 * its own tree, registry, menu and logger.
 */
#include "CameraContextMenu.h"
#include "CameraRegistry.h"
#include "CameraTreeWindow.h"
#include "DeviceTreePresenter.h"
#include "LoggerWindow.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QtTest>

using namespace LyrApi;

namespace
{
// Builds "-serial", then appends "(ID)" only when the ID differs from the serial. For example,
// serial "S1" with ID "S1" gives "-S1"; with ID "X-S1" it gives "-S1(X-S1)".
QString expectedSuffix(const CameraPtr& camera)
{
    std::string sSerial;
    std::string sID;
    camera->GetSerialNumber(sSerial);
    camera->GetID(sID);
    QString sSuffix = QStringLiteral("-") + QString::fromStdString(sSerial);
    if (sID != sSerial)
    {
        sSuffix += QStringLiteral("(") + QString::fromStdString(sID) + QStringLiteral(")");
    }
    return sSuffix;
}

QString modelOf(const CameraPtr& camera)
{
    std::string sModel;
    camera->GetModel(sModel);
    return QString::fromStdString(sModel);
}

// Black background with white text in column 0 is what the tests treat as the locked look.
bool isLockedLook(QTreeWidgetItem* line)
{
    return line->background(0).color() == Qt::black && line->foreground(0).color() == Qt::white;
}

QStringList cameraLineTexts(const QTreeWidget& tree)
{
    QStringList texts;
    // QTreeWidgetItemIterator takes a non-const tree; it only reads here, visiting every line in
    // depth-first order.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it != nullptr; ++it)
    {
        if ((*it)->whatsThis(0) == QLatin1String("camera"))
        {
            texts << (*it)->text(0);
        }
    }
    return texts;
}

bool showsPicture(QTreeWidgetItem* line, const QString& sPicture)
{
    // QIcon has no equality, so the two pictures are compared as rendered 16-pixel images.
    return line->icon(0).pixmap(16).toImage() == QIcon(sPicture).pixmap(16).toImage();
}
} // namespace

// The device tree against the default simulated scene: what it shows and how it follows the
// cameras the simulation plugs, unplugs and changes.
class DeviceTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryTransportLayerInterfaceAndCamera();
    void displayNames();
    void gigeCameraWithoutFoundAddressIsNamedByModel();
    void cameraUnderTwoTransportLayers();
    void lineLooks_data();
    void lineLooks();
    void followsTheSimulation();
    void addressChangeRenamesTheLine();
    void reservedReasonChangesNothing();
    void catchUpRebuildsOnlyForAChangedList();
};

void DeviceTreeTest::showsEveryTransportLayerInterfaceAndCamera()
{
    MainWindowFixture f;
    QVERIFY(f.start());

    TransportLayerPtrVector transportLayers;
    QCOMPARE(LyrSystem::GetInstance().GetTransportLayers(transportLayers), LyrErrorSuccess);
    // One top-level line per transport layer, in the SDK's order. Each has the layer's path as
    // tooltip and one expanded child per interface.
    QCOMPARE(f.tree()->topLevelItemCount(), int(transportLayers.size()));
    for (size_t i = 0; i < transportLayers.size(); ++i)
    {
        std::string sName;
        std::string sPath;
        InterfacePtrVector interfaces;
        transportLayers[i]->GetName(sName);
        transportLayers[i]->GetPath(sPath);
        transportLayers[i]->GetInterfaces(interfaces);
        QTreeWidgetItem* line = f.tree()->topLevelItem(int(i));
        QCOMPARE(line->text(0), QString::fromStdString(sName));
        QCOMPARE(line->toolTip(0), QString::fromStdString(sPath));
        QCOMPARE(line->childCount(), int(interfaces.size()));
        for (size_t j = 0; j < interfaces.size(); ++j)
        {
            interfaces[j]->GetName(sName);
            QCOMPARE(line->child(int(j))->text(0), QString::fromStdString(sName));
            QVERIFY(line->child(int(j))->isExpanded());
        }
    }

    CameraPtrVector cameras;
    QCOMPARE(LyrSystem::GetInstance().GetCameras(cameras), LyrErrorSuccess);
    // Camera lines are counted across the whole tree and must match the SDK's camera count.
    QCOMPARE(f.cameraLines().size(), int(cameras.size()));
    QVERIFY(f.action("ActionStartOptions")->isEnabled());
    QCOMPARE(f.logLines(), QStringList());
}

void DeviceTreeTest::displayNames()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    CameraPtrVector cameras;
    LyrSystem::GetInstance().GetCameras(cameras);
    for (const CameraPtr& camera : cameras)
    {
        QTreeWidgetItem* line = f.lineOf(camera);
        QVERIFY2(line != nullptr, qPrintable(modelOf(camera)));
        LyrInterfaceType type = LyrTransportLayerTypeUnknown;
        camera->GetInterfaceType(type);
        // Cameras other than GigE Vision are named model plus suffix exactly.
        if (type != LyrTransportLayerTypeGEV)
        {
            QCOMPARE(line->text(0), modelOf(camera) + expectedSuffix(camera));
            continue;
        }
        // A GigE Vision name has a dotted four-part address in parentheses between the model and
        // the suffix.
        const QRegularExpression named(QRegularExpression::escape(modelOf(camera))
                                       + QStringLiteral("\\(\\d+\\.\\d+\\.\\d+\\.\\d+\\)")
                                       + QRegularExpression::escape(expectedSuffix(camera)));
        QVERIFY2(named.match(line->text(0)).hasMatch(), qPrintable(line->text(0)));
        // The match must be as long as the whole text, which rules out extra characters before or
        // after it.
        QVERIFY2(named.match(line->text(0)).capturedLength() == line->text(0).size(), qPrintable(line->text(0)));
    }
}

void DeviceTreeTest::gigeCameraWithoutFoundAddressIsNamedByModel()
{
    MainWindowFixture f;
    QCOMPARE(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    // Injected after Startup but before the window starts, so reading the address fails with an
    // I/O error. The line then reads the model alone, with no suffix and no log line.
    Simulation::InjectFault("GevDeviceIPAddress", "GetValue", LyrErrorIO);
    QVERIFY(f.start());

    const CameraPtr colour = MainWindowFixture::camera("Lyra G-507C");
    QVERIFY(f.lineOf(colour) != nullptr);
    QCOMPARE(f.lineOf(colour)->text(0), QStringLiteral("Lyra G-507C"));
    QCOMPARE(f.logLines(), QStringList());
}

void DeviceTreeTest::cameraUnderTwoTransportLayers()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    // The same model reached through two transport layers gets two separate lines with identical
    // text.
    const CameraPtr viaGigE = MainWindowFixture::camera("Lyra G-507B", "Lyr GigE Vision TL");
    const CameraPtr viaMixed = MainWindowFixture::camera("Lyra G-507B", "Lyr Mixed TL");
    QVERIFY(viaGigE != nullptr && viaMixed != nullptr);
    QVERIFY(f.lineOf(viaGigE) != nullptr && f.lineOf(viaMixed) != nullptr);
    QVERIFY(f.lineOf(viaGigE) != f.lineOf(viaMixed));
    QCOMPARE(f.lineOf(viaMixed)->text(0), f.lineOf(viaGigE)->text(0));
}

void DeviceTreeTest::lineLooks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    // The maker picture is the expected status tip in every row except the other-vendor row.
    const QString maker = QStringLiteral(":/LyrViewer/Images/stripes_256.png");
    QTest::newRow("full access") << "Lyra G-507C" << false << true << maker;
    // Locked but still enabled: the camera can be opened read-only.
    QTest::newRow("held elsewhere: read-only") << "Lyra G-1240B" << true << true << maker;
    // Locked and disabled: the camera cannot be opened at all.
    QTest::newRow("unreachable: no access") << "Lyra G-319B" << true << false << maker;
    QTest::newRow("maker, USB3") << "Vela 1800 U-240c" << false << true << maker;
    // A logo needs the vendor's key in the transport layer's vendor too; the maker's transport
    // layer shows another vendor's camera with the generic picture.
    QTest::newRow("other vendor") << "Orbit GX-20" << false << true << ":/LyrViewer/Images/camera.png";
}

void DeviceTreeTest::lineLooks()
{
    QFETCH(QString, model);
    QFETCH(bool, locked);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    MainWindowFixture f;
    QVERIFY(f.start());
    QTreeWidgetItem* line = f.lineOf(MainWindowFixture::camera(model.toStdString()));
    QVERIFY(line != nullptr);
    QCOMPARE(isLockedLook(line), locked);
    // A locked line shows the lock icon in place of its picture, while the status tip keeps the
    // picture path.
    QVERIFY(showsPicture(line, locked ? QStringLiteral(":/LyrViewer/Images/lock.png") : picture));
    QCOMPARE(line->statusTip(0), picture);
    QCOMPARE(line->isDisabled(), !enabled);
    // Only the line that cannot be opened at all explains itself, and points to Force IP.
    QCOMPARE(line->toolTip(0).contains(QStringLiteral("Force IP")), !enabled);
    QCOMPARE(line->checkState(0), Qt::Unchecked);
    QVERIFY(line->flags() & Qt::ItemIsUserCheckable);
}

void DeviceTreeTest::followsTheSimulation()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr colour = MainWindowFixture::camera("Lyra G-507C");
    const std::string sID = MainWindowFixture::cameraID(colour);
    const QString sName = f.lineOf(colour)->text(0);
    // The camera-line count is taken before unplugging, so the unplug and the replug can each be
    // measured against it.
    const int nLines = f.cameraLines().size();

    QCOMPARE(Simulation::UnplugCamera(sID.c_str()), LyrErrorSuccess);
    // The tree changes through notifications handled in the event loop, so QTRY keeps processing
    // events until the count drops.
    QTRY_COMPARE(f.cameraLines().size(), nLines - 1);
    QVERIFY(f.lineOf(colour) == nullptr);

    QCOMPARE(Simulation::PlugCamera(sID.c_str()), LyrErrorSuccess);
    QTRY_COMPARE(f.cameraLines().size(), nLines);
    // The replugged camera is looked up again, and its line must carry the same name as before
    // unplugging.
    const CameraPtr replugged = MainWindowFixture::camera("Lyra G-507C");
    QTRY_VERIFY(f.lineOf(replugged) != nullptr);
    QCOMPARE(f.lineOf(replugged)->text(0), sName);

    // Held by another application gives the locked look but keeps the line enabled, as in the
    // "held elsewhere" row of lineLooks.
    QCOMPARE(Simulation::SetHeldByAnotherApplication(sID.c_str(), true), LyrErrorSuccess);
    QTRY_VERIFY(isLockedLook(f.lineOf(replugged)));
    QVERIFY(!f.lineOf(replugged)->isDisabled());

    QCOMPARE(Simulation::SetHeldByAnotherApplication(sID.c_str(), false), LyrErrorSuccess);
    QTRY_VERIFY(!isLockedLook(f.lineOf(replugged)));
    QCOMPARE(f.logLines(), QStringList());
}

void DeviceTreeTest::addressChangeRenamesTheLine()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr colour = MainWindowFixture::camera("Lyra G-507C");
    // The expected text below carries the address set here, and QTRY waits for the rename to
    // arrive.
    QCOMPARE(Simulation::SetCameraIPConfiguration(MainWindowFixture::cameraID(colour).c_str(), 0xA9FE0707, 0xFFFF0000, 0),
             LyrErrorSuccess);
    const QString sExpected = QStringLiteral("Lyra G-507C(169.254.7.7)") + expectedSuffix(colour);
    QTRY_VERIFY(f.lineOf(colour) != nullptr && f.lineOf(colour)->text(0) == sExpected);
}

void DeviceTreeTest::reservedReasonChangesNothing()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    const CameraPtr colour = MainWindowFixture::camera("Lyra G-507C");
    std::string sExtendedID;
    colour->GetExtendedID(sExtendedID);
    // A rebuilt or updated tree would lose the mark.
    f.lineOf(colour)->setText(0, QStringLiteral("marker"));

    // Calls the update handler directly, with the reserved trigger.
    f.window().onUpdateDeviceList(QString::fromStdString(sExtendedID), UpdateTriggerReserved);

    // The camera's line is no longer found, and exactly one line still reads "marker", so the call
    // neither rebuilt the tree nor renamed the line.
    QCOMPARE(f.lineOf(colour), nullptr);
    int nMarked = 0;
    for (QTreeWidgetItem* line : f.cameraLines())
    {
        nMarked += line->text(0) == QLatin1String("marker") ? 1 : 0;
    }
    QCOMPARE(nMarked, 1);
    QCOMPARE(f.logLines(), QStringList());
}

// The presenter alone, without a list observer: what catchUp finds is all it can know.
void DeviceTreeTest::catchUpRebuildsOnlyForAChangedList()
{
    // With no fixture, the test loads the scene and starts the system itself, and shuts it down at
    // the end.
    QCOMPARE(Simulation::LoadDefaultScene(), LyrErrorSuccess);
    LyrSystem& system = LyrSystem::GetInstance();
    QCOMPARE(system.Startup(), LyrErrorSuccess);
    CameraTreeWindow tree;
    CameraRegistry registry;
    LoggerWindow logger;
    // The menu takes the tree, registry and logger; the presenter takes those plus the menu and
    // the system.
    CameraContextMenu menu(tree, registry, logger);
    DeviceTreePresenter presenter(tree, registry, menu, logger, system);
    CameraPtrVector cameras;
    QCOMPARE(system.GetCameras(cameras), LyrErrorSuccess);
    presenter.build(cameras);
    const QStringList before = cameraLineTexts(tree);
    const CameraPtr colour = MainWindowFixture::camera("Lyra G-507C");
    const std::string sID = MainWindowFixture::cameraID(colour);

    // A rebuild would replace the marked line.
    QTreeWidgetItem* marked = tree.topLevelItem(0);
    // A private role value on the first top-level line. It can only still be there after catchUp
    // if that line object was kept.
    marked->setData(0, Qt::UserRole + 100, true);
    // The camera list is unchanged, so the lines and their texts must stay as they are.
    presenter.catchUp();
    QVERIFY(tree.topLevelItem(0)->data(0, Qt::UserRole + 100).toBool());
    QCOMPARE(cameraLineTexts(tree), before);

    QCOMPARE(Simulation::UnplugCamera(sID.c_str()), LyrErrorSuccess);
    // After an unplug, catchUp drops the camera's line and its registry entry.
    presenter.catchUp();
    QCOMPARE(cameraLineTexts(tree).size(), before.size() - 1);
    QVERIFY(registry.find(colour) == nullptr);

    QCOMPARE(Simulation::PlugCamera(sID.c_str()), LyrErrorSuccess);
    presenter.catchUp();
    // A plugged camera is listed last.
    QStringList after = cameraLineTexts(tree);
    // Both lists are sorted, since the replugged camera's line is not back in its old place.
    after.sort();
    QStringList sorted = before;
    sorted.sort();
    QCOMPARE(after, sorted);
    QCOMPARE(logger.count(), 0);
    // The test started the system itself, so it shuts it down too.
    QCOMPARE(system.Shutdown(), LyrErrorSuccess);
}

QTEST_MAIN(DeviceTreeTest)
#include "DeviceTreeTest.moc"
