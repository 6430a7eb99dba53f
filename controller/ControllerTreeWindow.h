#pragma once

#include "AcquisitionRequest.h"
#include "CameraModules.h"
#include "ChunkFeatureTable.h"
#include "EditorDispatcher.h"
#include "FeatureIndex.h"

#include <LyrApi/LyrApi.h>

#include <QHash>
#include <QMap>
#include <QTreeView>

#include <memory>

class EditorFactory;
class EditorHost;
class FeatureItem;
class FeatureObserver;
class FeaturePoller;
class FeatureTreeBuilder;
class ItemDelegate;
class MultiCompleter;
class QStandardItemModel;
class SortFilterProxyModel;

// The feature browser of one open camera: every visible feature of the camera and of its
// transport layer, interface, local device and streams, by category, with live values. Features
// in expanded rows are kept current: through the module's FeatureObserver, or, for volatile
// features the SDK does not poll, by a polling pass every 500 ms. A click shows the feature's
// description and, on the value of a writable feature, opens its editor. For a GigE camera opened
// with full access the construction also adjusts the stream packet size.
//
// Everything here runs on the GUI thread; observers and polling reach it by queued signals.
class ControllerTreeWindow : public QTreeView
{
    Q_OBJECT

public:
    ControllerTreeWindow(QString sCameraName, QWidget* parent, bool bAutoAdjustPacketSize, LyrApi::CameraPtr pCam);
    // Nothing that observers, polling or timers send arrives after this.
    ~ControllerTreeWindow() override;

    // -13 while building, then the last module's feature list result, then the packet size
    // adjustment's result when one ran.
    int getTreeStatus() const;
    bool isGigE() const;
    // True when the packet size adjustment ran; nResult is 0, an SDK code or 7000 (timeout).
    bool getPacketSizeAdjustment(int& nResult) const;
    MultiCompleter* getListCompleter() const;
    SortFilterProxyModel* proxyModel() const;
    EditorDispatcher& editors();
    FeaturePoller& poller() const;

    void showTooltip(bool bShow);

    // Indexes of the view.
    QString getFeatureName(const QModelIndex& index) const;
    QString getFeatureDisplayName(const QModelIndex& index) const;
    QString getModuleName(const QModelIndex& index) const;
    LyrApi::FeaturePtr getFeaturePtr(const QString& sFeatureName, const QString& sModuleName) const;
    LyrApi::FeaturePtr getFeaturePtr(const QModelIndex& index) const;
    bool isFeatureWritable(const QModelIndex& index) const;
    static bool isEventFeature(const LyrApi::FeaturePtr& feature);

    // Registers the features of every expanded row (after show or a filter change), or withdraws
    // every registration (before hide or a filter change).
    void updateRegisterFeature();
    void updateUnRegisterFeature();

    // Acquisition stopped: pending event lines go out 500 ms later.
    void synchronizeEventFeatures();
    // Tells the frame observer the chunk state, once it is connected.
    void updateChunkActivation();
    void enableChunkSelectorValue(const QString& sSelectorValue, bool bEnable);

    void closeControls();
    void showControl(bool bShow);

signals:
    void setDescription(const QString& sDesc);
    void setEventMessage(const QStringList& sMsg);
    void logging(const QString& sMessage);
    void activateChunkMode(bool bIsChunkEnabled);
    void enableChunkFeature(const QString& sFeatureName, bool isEnabled);
    void enableEventFeature(const QString& sFeatureName, bool isEnabled);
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
    void onSetEventMsg(const QStringList& sMsg);
    void onChunkFeatureChanged(const QString& sFeatureName, const QString& sValue);
    // The viewer's stream runs: the image size and format stay editable through a restart.
    void setAcquisitionRunning(bool bRunning);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupTree();
    void buildModule(const CameraModule& module, FeatureTreeBuilder& builder, QStringList& completionNames);
    void addFeature(const CameraModule& module, const LyrApi::FeaturePtr& feature, FeatureTreeBuilder& builder);
    void handleChunkFeature(const QString& sName, const LyrApi::FeaturePtr& feature);
    void connectSignals();
    void adjustPacketSize();

    bool registerFeatureObserver(const QModelIndex& index);
    void unregisterFeatureObserver(const QModelIndex& index);
    void updateExpandedTreeValue(const LyrApi::FeaturePtr& feature, const QString& sKey);
    QString keyOf(const QModelIndex& index) const;
    // The column-0 item of the index's row; null for an invalid index.
    const FeatureItem* nameItemAt(const QModelIndex& index) const;
    void showDescription(const QModelIndex& index);
    void setupEditors();
    // Writable now, or locked only by the running stream that its editor restarts.
    bool isEditable(const LyrApi::FeaturePtr& feature, const QString& sFeatureName, bool bIsWritable) const;
    // Raw data opens also when it cannot be written: its bytes can be looked at.
    static bool isRawData(const LyrApi::FeaturePtr& feature);

    QString m_sCameraName;
    LyrApi::CameraPtr m_pCam;
    QVector<CameraModule> m_Modules;
    QStandardItemModel* m_Model = nullptr;
    SortFilterProxyModel* m_ProxyModel = nullptr;
    ItemDelegate* m_Delegate = nullptr;
    MultiCompleter* m_Completer = nullptr;
    QMap<QString, std::shared_ptr<FeatureObserver>> m_Observers;
    FeatureIndex m_Index;
    ChunkFeatureTable m_Chunks;
    FeaturePoller* m_Poller = nullptr;
    EditorDispatcher m_Editors;
    EditorHost* m_EditorHost = nullptr;
    std::unique_ptr<EditorFactory> m_EditorFactory;

    int m_nTreeStatus = LyrErrorOther;
    bool m_bHasGigECategory = false;
    bool m_bAutoAdjustPacketSize;
    bool m_bPacketSizeAdjusted = false;
    int m_nPacketSizeResult = LyrErrorSuccess;
    bool m_bShowTooltip = true;
    QString m_sLastDescription;
    bool m_bClickBusy = false;
};
