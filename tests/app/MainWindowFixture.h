#pragma once

#include <LyrApi/LyrApi.h>

#include <QStringList>
#include <Qt>

#include <memory>
#include <string>

class CameraTreeWindow;
class LoggerWindow;
class MainWindow;
class QAction;
class QTreeWidgetItem;

// A real main window against the simulated scene: the scene is reset before the window starts
// the SDK, and the window shuts the SDK down again when the fixture ends.
class MainWindowFixture
{
public:
    // bChooseScene false leaves the scene to the SDK's start (LYR_SIM_SCENE or the built-in one);
    // the SDK honours that only until a test has chosen a scene once in the process.
    explicit MainWindowFixture(bool bChooseScene = true);
    ~MainWindowFixture();

    // Shows the window and waits until its SDK start has run (successfully or not).
    bool start();

    MainWindow& window() const;
    CameraTreeWindow* tree() const;
    LoggerWindow* logger() const;
    QAction* action(const char* sObjectName) const;

    // The log's texts without their time stamps.
    QStringList logLines() const;
    int logLinesContaining(const QString& sText) const;

    // The first camera the SDK reports with this model, with its transport layer's path.
    static LyrApi::CameraPtr camera(const std::string& sModel, const std::string& sTransportLayerName = std::string());
    static std::string cameraID(const LyrApi::CameraPtr& camera);
    static QString transportLayerPath(const LyrApi::CameraPtr& camera);

    // The camera lines under the transport layer with this path (all of them when empty).
    QList<QTreeWidgetItem*> cameraLines(const QString& sTransportLayerPath = QString()) const;
    // The line of the camera under its own transport layer whose text starts with the model.
    QTreeWidgetItem* lineOf(const LyrApi::CameraPtr& camera) const;
    // The first camera line with exactly this text; asks the SDK nothing.
    QTreeWidgetItem* lineNamed(const QString& sText) const;

    // Clicks the line's text (past the check box and the picture) with the given button.
    void clickName(QTreeWidgetItem* line, Qt::MouseButton button = Qt::LeftButton) const;

private:
    std::unique_ptr<MainWindow> m_Window;
};
