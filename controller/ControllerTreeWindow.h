#pragma once

#include "AcquisitionRequest.h"
#include "EditorDispatcher.h"

#include <LyrApi/LyrApi.h>

#include <QTreeView>

#include <memory>

class ChunkSettings;
class DeviceWorker;
class EditorFactory;
class EditorHost;
class EventBatch;
class FeatureItem;
class FeaturePoller;
class FeatureSubscriptions;
class FeatureTreeModel;
class ItemDelegate;
class MultiCompleter;
class SortFilterProxyModel;
struct FeatureRecord;
struct FeatureTreeContent;

// The feature browser of one open camera: every visible feature of the camera and of its
// transport layer, interface, local device and streams, by category, with live values. A click
// shows the feature's description and, on the value of a writable feature, opens its editor.
//
// The view of three parts: the FeatureTreeModel (rows), the FeatureSubscriptions (observers and
// polling of the rows that show) and the ChunkSettings. Every read and write of the camera goes to
// the camera's device worker; the tree is filled when the worker has read it (built()), a row
// whose value is on its way shows it in italics, and the GUI thread never waits for the camera.
// Everything here runs on the GUI thread.
class ControllerTreeWindow : public QTreeView
{
    Q_OBJECT

public:
    // The worker outlives every call but the destructor; the event batch is shared by the trees
    // of all cameras.
    ControllerTreeWindow(QString sCameraName, LyrApi::CameraPtr pCam, DeviceWorker& worker,
                         std::shared_ptr<EventBatch> events, QWidget* parent);
    // Nothing that observers, polling, the worker or timers send arrives after this.
    ~ControllerTreeWindow() override;

    bool isBuilt() const;
    MultiCompleter* getListCompleter() const;
    SortFilterProxyModel* proxyModel() const;
    EditorDispatcher& editors();
    FeaturePoller& poller() const;
    FeatureSubscriptions& subscriptions() const;

    void showTooltip(bool bShow);

    // Indexes of the view.
    QString getFeatureName(const QModelIndex& index) const;
    QString getFeatureDisplayName(const QModelIndex& index) const;
    QString getModuleName(const QModelIndex& index) const;
    LyrApi::FeaturePtr getFeaturePtr(const QString& sFeatureName, const QString& sModuleName) const;
    LyrApi::FeaturePtr getFeaturePtr(const QModelIndex& index) const;

    // Registers the features of every expanded row (after show or a filter change), or withdraws
    // every registration (before hide or a filter change).
    void updateRegisterFeature();
    void updateUnRegisterFeature();

    // Acquisition stopped: pending event lines go out 500 ms later.
    void synchronizeEventFeatures();
    // Tells the frame observer the chunk state, once it is connected.
    void updateChunkActivation();

    void closeControls();
    void showControl(bool bShow);

signals:
    // The worker has read the camera and the rows are there.
    void built();
    void setDescription(const QString& sDesc);
    void setEventMessage(const QStringList& sMsg);
    void logging(const QString& sMessage);
    void activateChunkMode(bool bIsChunkEnabled);
    void enableChunkFeature(const QString& sFeatureName, bool isEnabled);
    // From the editors, for the viewer: stop and restart requests around acquisition-relevant
    // writes, a frame rate reset after an exposure change, and the menu during long commands.
    void acquisitionRequest(AcquisitionRequest request);
    void resetFPS();
    void enableViewerMenu(bool bIsEnabled);

public slots:
    void updateColWidth();
    void onClicked(const QModelIndex& index);
    void onExpanded(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);
    // The single entry of every value update. sFeature is the SDK name or the display name.
    void onSetChangedFeature(const QString& sModulename, const QString& sFeature, const QString& sValue,
                             bool bIsWritable);
    void onChunkFeatureChanged(const QString& sFeatureName, const QString& sValue);
    // Switches an event feature's lines in the camera module's observer.
    void enableEventFeature(const QString& sFeatureName, bool bEnabled);
    // The viewer's stream runs: the image size and format stay editable through a restart.
    void setAcquisitionRunning(bool bRunning);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build(const FeatureTreeContent& content);
    void setupEditors(DeviceWorker& worker);
    void connectSignals();

    // The record of a view index's feature row; null for other rows.
    const FeatureRecord* recordAt(const QModelIndex& index) const;
    // The column-0 item of the index's row; null for an invalid index.
    const FeatureItem* nameItemAt(const QModelIndex& index) const;
    void showDescription(const QModelIndex& index);
    void openEditor(const FeatureRecord& record);
    // Writable now, or locked only by the running stream that its editor restarts.
    bool isEditable(const FeatureRecord& record, bool bIsWritable) const;

    QString m_sCameraName;
    LyrApi::CameraPtr m_pCam;
    DeviceWorker& m_Worker;
    FeatureTreeModel* m_Model;
    SortFilterProxyModel* m_ProxyModel;
    ItemDelegate* m_Delegate;
    MultiCompleter* m_Completer;
    ChunkSettings* m_Chunks;
    FeatureSubscriptions* m_Subscriptions;
    EditorDispatcher m_Editors;
    EditorHost* m_EditorHost = nullptr;
    std::unique_ptr<EditorFactory> m_EditorFactory;

    bool m_bShowTooltip = true;
    QString m_sLastDescription;
    // Counts clicks, so that only the last one's description and editor show.
    int m_nClick = 0;
};
