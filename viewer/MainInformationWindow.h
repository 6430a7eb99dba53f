#pragma once

#include "LyrViewerLogCategory.h"

#include <LyrApi/LyrApi.h>

#include <QList>
#include <QMainWindow>

class MdiChild;
class QAction;
class QMdiArea;
class QMenu;

// The content of the viewer window's "Information" dock: a document area in which the log
// window "Logging" and the "Event Viewer" are toggled on and off.
class MainInformationWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainInformationWindow(QWidget* parent, Qt::WindowFlags flags, LyrApi::CameraPtr camera);
    ~MainInformationWindow() override;

    void openLoggingWindow();
    // Lines for a child that is not open are dropped.
    void feedLogger(const QString& sName, const QString& sText, const LyrViewerLogCategory& category);
    // One batch of the camera's event lines; every 100th batch empties the box first.
    void setEventMessage(const QStringList& messages);

    MdiChild* activeMdiChild() const;
    void createMdiChild(const QString& sName);
    void updateEventViewerPosition();

public slots:
    void openLogger();
    void openEventViewer();
    void updateMenus();
    void onDestroyed(QObject* object);

private:
    QAction* createAction(const QString& sText, const QString& sIcon);
    void closeMdiChild(MdiChild* child);
    void writeCameraIdentity();

    QAction* m_OpenLoggingAct;
    QAction* m_OpenEventViewerAct;
    QAction* m_CloseAllAct;
    QAction* m_TileAct;
    QAction* m_CascadeAct;
    QMenu* m_WindowMenu;
    QMdiArea* m_MdiArea;
    QList<MdiChild*> m_MdiChildren;
    LyrApi::CameraPtr m_pCam;
    int m_nEventViewerPosition = -1;
    bool m_bIsEventViewerActive = false;
    bool m_bIsEventViewerPresent = false;
    int m_nEventMessageCount = 0;
};
