/*
 * Checks that the I/O trigger tab plug-in builds a German tab under a German locale. initTestCase
 * copies the compiled German translation to the install-relative path the tab searches and starts
 * the LyrApi system. It removes any old copy first because QFile::copy does not overwrite.
 * cleanupTestCase shuts the system down and deletes the copied file. Each data row names a group
 * box and its expected German title. The test opens the first matching camera, has the plug-in
 * build its tab into a bare parent widget, and compares the tab's accessible name and the box's
 * title.
 */
#include "TabExtensionInterface.h"

#include <LyrApi/LyrApi.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPluginLoader>
#include <QTest>

#include <memory>

// Runs under a German locale (set by the test's environment), with the plug-in's compiled
// translation where an installed program keeps it: share/lyrviewer/translations beside the
// executable's folder (the tab never looks in the working directory).
class IOTriggerGermanTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabSpeaksGerman_data();
    void tabSpeaksGerman();
};

namespace
{
QString installedTranslation()
{
    // Built from applicationDirPath, the executable's folder, so the path is the same whatever the
    // working directory is.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lyrviewer/translations/tabextensioniotrigger_de.qm");
}
} // namespace

void IOTriggerGermanTest::initTestCase()
{
    QVERIFY(QDir().mkpath(QFileInfo(installedTranslation()).absolutePath()));
    QFile::remove(installedTranslation());
    QVERIFY(QFile::copy(QStringLiteral(LYR_IOTRIGGER_GERMAN_QM), installedTranslation()));
    QCOMPARE(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
}

void IOTriggerGermanTest::cleanupTestCase()
{
    LyrApi::LyrSystem::GetInstance().Shutdown();
    QFile::remove(installedTranslation());
}

void IOTriggerGermanTest::tabSpeaksGerman_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::newRow("trigger input") << "gb_TriggerInput" << "Trigger - Eingang";
    QTest::newRow("outputs") << "gb_Output" << "Ausgang";
}

void IOTriggerGermanTest::tabSpeaksGerman()
{
    QFETCH(QString, box);
    QFETCH(QString, title);
    QPluginLoader loader(LYR_IOTRIGGER_PLUGIN);
    auto* plugin = qobject_cast<TabExtensionInterface*>(loader.instance());
    QVERIFY2(plugin != nullptr, qPrintable(loader.errorString()));

    LyrApi::CameraPtrVector cameras;
    QCOMPARE(LyrApi::LyrSystem::GetInstance().GetCameras(cameras), LyrErrorSuccess);
    LyrApi::CameraPtr camera;
    // The loop does not break, so if several cameras have this model the last one listed is used.
    for (const LyrApi::CameraPtr& candidate : cameras)
    {
        std::string sModel;
        if (candidate->GetModel(sModel) == LyrErrorSuccess && sModel == "Lyra G-507B")
        {
            camera = candidate;
        }
    }
    QVERIFY(camera);
    QCOMPARE(camera->Open(LyrApi::LyrAccessModeFull), LyrErrorSuccess);
    LyrApi::FeaturePtrVector features;
    QCOMPARE(camera->GetFeatures(features), LyrErrorSuccess);
    {
        // The tab asks nothing of its window here.
        class NoWindow : public TabHostContext
        {
            // Both hooks do nothing, so the tab gets no frame-rate resets and no acquisition
            // notices.
            void resetFrameRate() override {}
            void onAcquisitionChanged(QObject&, std::function<void(bool)>) override {}
        } context;
        // parent lives in the inner block, so the tab is destroyed before the camera is closed.
        QWidget parent;
        // The feature vector is copied into the shared vector the plug-in takes, and a return of 0
        // means the tab was built.
        QCOMPARE(plugin->get(QSharedPointer<QVector<LyrApi::FeaturePtr>>::create(features.begin(), features.end()), parent,
                             context, nullptr),
                 0);
        // The tab's own name also goes through the translation, so this fails when the .qm file
        // was not found.
        QCOMPARE(parent.accessibleName(), QStringLiteral("Trigger-E/A"));
        auto* group = parent.findChild<QGroupBox*>(box);
        QVERIFY(group != nullptr);
        QCOMPARE(group->title(), title);
    }
    QCOMPARE(camera->Close(), LyrErrorSuccess);
}

QTEST_MAIN(IOTriggerGermanTest)
#include "IOTriggerGermanTest.moc"
