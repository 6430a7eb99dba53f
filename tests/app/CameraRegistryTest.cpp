/*
 * Tests CameraRegistry, which keeps the main window's camera records, against the simulated scene.
 * One camera model is reached through two transport layers: its two records must stay distinct,
 * linked only while they share a display name, and adding a camera again must update its record in
 * place. Injected failures on the identity reads must leave the registry empty with a readable
 * failure text, and cameras missing from a given list must be reported and then dropped.
 */
#include "CameraRegistry.h"

#include <LyrApi/Simulation.h>

#include <QtTest>

using namespace LyrApi;

namespace
{
// Matches the model and checks that the extended ID starts with the transport layer ID and "::";
// rfind with position 0 is a prefix test. Returns nullptr when no camera matches.
CameraPtr cameraOf(const std::string& sModel, const std::string& sTransportLayerID)
{
    CameraPtrVector cameras;
    LyrSystem::GetInstance().GetCameras(cameras);
    for (const CameraPtr& camera : cameras)
    {
        std::string sCameraModel;
        std::string sExtendedID;
        camera->GetModel(sCameraModel);
        camera->GetExtendedID(sExtendedID);
        if (sCameraModel == sModel && sExtendedID.rfind(sTransportLayerID + "::", 0) == 0)
        {
            return camera;
        }
    }
    return nullptr;
}

std::string extendedIDOf(const CameraPtr& camera)
{
    std::string sID;
    camera->GetExtendedID(sID);
    return sID;
}

// The path is read from the camera's transport layer, the same object the registry stores the path
// from.
std::string pathOf(const CameraPtr& camera)
{
    TransportLayerPtr transportLayer;
    std::string sPath;
    camera->GetTransportLayer(transportLayer);
    transportLayer->GetPath(sPath);
    return sPath;
}

std::string deviceIDOf(const CameraPtr& camera)
{
    std::string sID;
    camera->GetID(sID);
    return sID;
}

// Returns the record on success and nullptr on any error; the failure text is discarded.
CameraInfo* added(CameraRegistry& registry, const CameraPtr& camera, const QString& sName)
{
    CameraInfo* info = nullptr;
    QString sFailure;
    return registry.add(camera, sName, QStringLiteral("Quorvane"), info, sFailure) == LyrErrorSuccess ? info : nullptr;
}
} // namespace

// The main window's camera records against the simulated scene.
class CameraRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneDisplayNameTwoCameras();
    void unreadableIdentityAddsNothing_data();
    void unreadableIdentityAddsNothing();
    void camerasThatLeaveAreDropped();
};

void CameraRegistryTest::init()
{
    QCOMPARE(Simulation::LoadDefaultScene(), LyrErrorSuccess);
    QCOMPARE(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void CameraRegistryTest::cleanup()
{
    // Clears injected faults, so a fault from one data row cannot reach the next test.
    Simulation::ClearFaults();
    LyrSystem::GetInstance().Shutdown();
}

void CameraRegistryTest::oneDisplayNameTwoCameras()
{
    // The same camera model, reached once through each of two transport layers.
    const CameraPtr viaGigE = cameraOf("Lyra G-507B", "LyrGigETL");
    const CameraPtr viaMixed = cameraOf("Lyra G-507B", "LyrMixedTL");
    QVERIFY(viaGigE != nullptr && viaMixed != nullptr);
    const QString sName = QStringLiteral("Lyra G-507B(169.254.10.1)-50710001");
    CameraRegistry registry;
    CameraInfo* gige = added(registry, viaGigE, sName);
    CameraInfo* mixed = added(registry, viaMixed, sName);
    // The two share a display name but must get separate records.
    QVERIFY(gige != nullptr && mixed != nullptr && gige != mixed);

    QCOMPARE(registry.find(extendedIDOf(viaGigE)), gige);
    QCOMPARE(registry.find(extendedIDOf(viaMixed)), mixed);
    QCOMPARE(registry.find(viaMixed), mixed);
    QCOMPARE(gige->Cam(), viaGigE);
    QCOMPARE(gige->TransportLayerPath(), pathOf(viaGigE));
    QCOMPARE(mixed->TransportLayerPath(), pathOf(viaMixed));
    // Each record lists the other as elsewhere; after the rename below, that link goes, so it
    // follows the display name.
    QCOMPARE(registry.elsewhere(*gige), std::vector<CameraInfo*>{mixed});
    QCOMPARE(registry.elsewhere(*mixed), std::vector<CameraInfo*>{gige});

    // A camera added again takes over its record, in place: what was found before stays valid.
    gige->SetOpen(true);
    // The same pointer comes back; the record's open state is reset and it takes the new name.
    QCOMPARE(added(registry, viaGigE, QStringLiteral("renamed")), gige);
    QVERIFY(!gige->IsOpen());
    QCOMPARE(gige->DisplayName(), QStringLiteral("renamed"));
    QCOMPARE(registry.find(extendedIDOf(viaMixed)), mixed);
    QCOMPARE(registry.elsewhere(*mixed), std::vector<CameraInfo*>());
}

void CameraRegistryTest::unreadableIdentityAddsNothing_data()
{
    QTest::addColumn<QString>("object"); // "camera" stands for the camera's device ID
    QTest::addColumn<QString>("operation");
    QTest::newRow("extended ID") << "camera" << "GetExtendedID";
    QTest::newRow("transport layer") << "camera" << "GetTransportLayer";
    // Here the fault sits on the transport layer object itself, so the camera reads succeed and
    // reading the path fails.
    QTest::newRow("transport layer path") << "LyrGigETL" << "GetPath";
}

void CameraRegistryTest::unreadableIdentityAddsNothing()
{
    QFETCH(QString, object);
    QFETCH(QString, operation);
    const CameraPtr camera = cameraOf("Lyra G-507C", "LyrGigETL");
    // Faults on camera operations are keyed by the camera's device ID.
    const std::string sObject = object == QLatin1String("camera") ? deviceIDOf(camera) : object.toStdString();
    QCOMPARE(Simulation::InjectFault(sObject.c_str(), operation.toStdString().c_str(), LyrErrorIO), LyrErrorSuccess);

    CameraRegistry registry;
    CameraInfo* info = nullptr;
    QString sFailure;
    // add must return the injected error code unchanged.
    QCOMPARE(registry.add(camera, QStringLiteral("Lyra G-507C"), QString(), info, sFailure), LyrErrorIO);

    // The text names the failing operation, then the display name in angle brackets, then the
    // error's code and description.
    QCOMPARE(sFailure, operation + QStringLiteral(" <Lyra G-507C> Failed, Error: -20 (Low level IO error in transport "
                                                  "layer)"));
    QCOMPARE(info, nullptr);
    QCOMPARE(registry.find(camera), nullptr);
}

void CameraRegistryTest::camerasThatLeaveAreDropped()
{
    const CameraPtr first = cameraOf("Lyra G-507C", "LyrGigETL");
    const CameraPtr second = cameraOf("Orbit GX-20", "LyrGigETL");
    const CameraPtr third = cameraOf("Vela 1800 U-240c", "LyrU3VTL");
    CameraRegistry registry;
    CameraInfo* kept = added(registry, first, QStringLiteral("first"));
    QVERIFY(added(registry, second, QStringLiteral("second")) != nullptr);
    QVERIFY(added(registry, third, QStringLiteral("third")) != nullptr);

    // Only the record whose camera is absent from the list is reported, and keepOnly then drops
    // it.
    QCOMPARE(registry.missingFrom({third, first}), std::vector<CameraPtr>{second});
    registry.keepOnly({third, first});

    QCOMPARE(registry.find(second), nullptr);
    // The record that stays is still the same object after the others are dropped.
    QCOMPARE(registry.find(first), kept);
    // Discovery order, not the order of the list.
    QCOMPARE(registry.missingFrom({}), (std::vector<CameraPtr>{first, third}));
}

// No widgets are built here, so no GUI application object is needed.
QTEST_GUILESS_MAIN(CameraRegistryTest)
#include "CameraRegistryTest.moc"
