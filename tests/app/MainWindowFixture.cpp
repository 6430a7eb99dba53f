/*
 * Builds a real MainWindow for the tests and hands them the parts they drive: the tree, the
 * logger, actions by object name and the tree's camera lines. The constructor can load the default
 * simulated scene before the window exists. start() shows the window and waits for its SDK start
 * to finish, and the destructor clears injected faults before the window goes. Camera lookups ask
 * the SDK by model and transport-layer name, while line lookups walk the tree and match items by
 * their whatsThis role and text. The two meet in the transport layer's path, which each top-level
 * item holds in its whatsThis.
 */
#include "MainWindowFixture.h"

#include "CameraObserverRegistration.h"
#include "CameraTreeWindow.h"
#include "LoggerWindow.h"
#include "MainWindow.h"

#include <LyrApi/Simulation.h>

#include <QAction>
#include <QtTest>

MainWindowFixture::MainWindowFixture(bool bChooseScene)
{
    // The scene has to be chosen before the window is built, because the window starts the SDK;
    // with false the SDK's own choice stands.
    if (bChooseScene)
    {
        LyrApi::Simulation::LoadDefaultScene();
    }
    m_Window = std::make_unique<MainWindow>();
}

MainWindowFixture::~MainWindowFixture()
{
    // Cleared first, so the window's SDK shutdown and the next test run without the faults this
    // test injected.
    LyrApi::Simulation::ClearFaults();
    m_Window.reset();
}

bool MainWindowFixture::start()
{
    m_Window->show();
    // Returns false when the window is never exposed within qWaitForWindowExposed's default
    // timeout.
    if (!QTest::qWaitForWindowExposed(m_Window.get()))
    {
        return false;
    }
    // The start runs 50 ms after the show and leaves the tree enabled, or a log line. The
    // camera-list observer is registered on a thread of its own after that; the tests begin only
    // once it is, so that every change they make is reported rather than caught up.
    return QTest::qWaitFor(
        [this] {
            const auto* registration = m_Window->findChild<CameraObserverRegistration*>();
            // Any log line ends the wait, so a start that failed also returns true and callers
            // check the log themselves; otherwise the wait gives up after 10 s.
            return logger()->count() > 0 || (tree()->isEnabled() && registration != nullptr && registration->isFinished());
        },
        10000);
}

MainWindow& MainWindowFixture::window() const
{
    return *m_Window;
}

CameraTreeWindow* MainWindowFixture::tree() const
{
    // Looked up on every call rather than stored; returns null if the window has no such child.
    return m_Window->findChild<CameraTreeWindow*>();
}

LoggerWindow* MainWindowFixture::logger() const
{
    return m_Window->findChild<LoggerWindow*>();
}

QAction* MainWindowFixture::action(const char* sObjectName) const
{
    return m_Window->findChild<QAction*>(QString::fromLatin1(sObjectName));
}

QStringList MainWindowFixture::logLines() const
{
    QStringList lines;
    for (int i = 0; i < logger()->count(); ++i)
    {
        // Drops a prefix as long as the time-stamp pattern: 12 characters for hh:mm:ss.zzz plus
        // three spaces is 15. A line shorter than that becomes empty.
        lines << logger()->item(i)->text().mid(QStringLiteral("hh:mm:ss.zzz   ").size());
    }
    return lines;
}

int MainWindowFixture::logLinesContaining(const QString& sText) const
{
    // filter() is case-sensitive here and counts a line once, however often the text occurs in it.
    return logLines().filter(sText).size();
}

LyrApi::CameraPtr MainWindowFixture::camera(const std::string& sModel, const std::string& sTransportLayerName)
{
    LyrApi::CameraPtrVector cameras;
    // Cameras are walked in the SDK's order, so with several matches the first reported wins; null
    // when none matches.
    LyrApi::LyrSystem::GetInstance().GetCameras(cameras);
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        std::string sCameraModel;
        LyrApi::TransportLayerPtr transportLayer;
        std::string sName;
        camera->GetModel(sCameraModel);
        camera->GetTransportLayer(transportLayer);
        transportLayer->GetName(sName);
        // An empty transport-layer name accepts a camera under any layer.
        if (sCameraModel == sModel && (sTransportLayerName.empty() || sName == sTransportLayerName))
        {
            return camera;
        }
    }
    return nullptr;
}

std::string MainWindowFixture::cameraID(const LyrApi::CameraPtr& camera)
{
    std::string sID;
    camera->GetID(sID);
    return sID;
}

QString MainWindowFixture::transportLayerPath(const LyrApi::CameraPtr& camera)
{
    LyrApi::TransportLayerPtr transportLayer;
    std::string sPath;
    camera->GetTransportLayer(transportLayer);
    transportLayer->GetPath(sPath);
    return QString::fromStdString(sPath);
}

QList<QTreeWidgetItem*> MainWindowFixture::cameraLines(const QString& sTransportLayerPath) const
{
    QList<QTreeWidgetItem*> lines;
    // The iterator visits every item depth first, so camera lines at any depth are found, in tree
    // order.
    for (QTreeWidgetItemIterator it(tree()); *it != nullptr; ++it)
    {
        QTreeWidgetItem* top = *it;
        // Climbs to the top-level item, whose whatsThis holds the transport layer's path.
        while (top->parent() != nullptr)
        {
            top = top->parent();
        }
        // Camera lines are the items marked "camera" in column 0; an empty path accepts every
        // top-level item.
        if ((*it)->whatsThis(0) == QLatin1String("camera")
            && (sTransportLayerPath.isEmpty() || top->whatsThis(0) == sTransportLayerPath))
        {
            lines << *it;
        }
    }
    return lines;
}

QTreeWidgetItem* MainWindowFixture::lineOf(const LyrApi::CameraPtr& camera) const
{
    std::string sModel;
    camera->GetModel(sModel);
    // Limiting the search to the camera's own layer keeps apart one model seen under several
    // layers, such as Lyra G-507B under the GigE and the Mixed TL. Within that layer, the first
    // line whose text starts with the model is returned.
    for (QTreeWidgetItem* line : cameraLines(transportLayerPath(camera)))
    {
        if (line->text(0).startsWith(QString::fromStdString(sModel)))
        {
            return line;
        }
    }
    return nullptr;
}

QTreeWidgetItem* MainWindowFixture::lineNamed(const QString& sText) const
{
    for (QTreeWidgetItem* line : cameraLines())
    {
        if (line->text(0) == sText)
        {
            return line;
        }
    }
    return nullptr;
}

void MainWindowFixture::clickName(QTreeWidgetItem* line, Qt::MouseButton button) const
{
    // Lines can be wider than the view.
    tree()->scrollToItem(line);
    // The click lands 50 pixels in from the item's left edge, at its vertical centre.
    const QRect rect = tree()->visualItemRect(line);
    QTest::mouseClick(tree()->viewport(), button, Qt::NoModifier, QPoint(rect.left() + 50, rect.center().y()));
}
