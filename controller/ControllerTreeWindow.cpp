/*
 * Tree view of one camera's features, doing every SDK call through the camera's device worker so
 * the GUI thread never blocks on the camera. The constructor wires the model, filter proxy,
 * delegate and completer, registers the camera module, creates the editor host and factory, and
 * posts FeatureTreeReader::read(). build() then fills the model, adds the remaining modules and
 * the permanent event observers, logs the reader's errors and applies the chunk state. Expanding
 * and collapsing rows subscribe and unsubscribe their features, and value changes return through
 * onSetChangedFeature(). The click counter m_nClick makes worker answers from an earlier click, or
 * from before hiding, be dropped.
 */
#include "ControllerTreeWindow.h"

#include "AcquisitionFeatures.h"
#include "ChunkSettings.h"
#include "DeviceWorker.h"
#include "EditorFactory.h"
#include "EditorHost.h"
#include "EditorSetup.h"
#include "FeatureDescription.h"
#include "FeatureItem.h"
#include "FeatureObserver.h"
#include "FeatureSubscriptions.h"
#include "FeatureTreeModel.h"
#include "FeatureTreeReader.h"
#include "Helper.h"
#include "ItemDelegate.h"
#include "MultiCompleter.h"
#include "SortFilterProxyModel.h"

#include <QHeaderView>

namespace
{
constexpr quint8 kRowHeight = 20;
} // namespace

ControllerTreeWindow::ControllerTreeWindow(QString sCameraName, LyrApi::CameraPtr pCam, DeviceWorker& worker,
                                           std::shared_ptr<EventBatch> events, QWidget* parent)
    : QTreeView(parent)
    , m_sCameraName(std::move(sCameraName))
    , m_pCam(std::move(pCam))
    , m_Worker(worker)
    , m_Model(new FeatureTreeModel(this))
    , m_ProxyModel(new SortFilterProxyModel(this))
    , m_Delegate(new ItemDelegate(this))
    , m_Completer(new MultiCompleter(QStringList(), this))
    , m_Chunks(new ChunkSettings(this))
    , m_Subscriptions(new FeatureSubscriptions(worker, std::move(events), m_Chunks->table(), this))
{
    setStyleSheet(QStringLiteral("QToolTip {}"));
    m_Completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The filter looks at names only, which never change: a new value must not make the proxy
    // test the row and, with recursive filtering, every row below its categories again.
    m_ProxyModel->setDynamicSortFilter(false);
    m_ProxyModel->setSourceModel(m_Model);
    setModel(m_ProxyModel);
    m_Delegate->setRowHeight(kRowHeight);
    setItemDelegate(m_Delegate);
    // Every row is as high as the delegate says; the view need not ask each row when values change.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);

    // The camera module is there from the start: the editors switch its event lines.
    m_Subscriptions->addModule({CameraModules::CAMERA_MODULE_NAME, m_pCam});
    // setupEditors() takes the camera module's observer, so the camera module must be added first.
    setupEditors(worker);
    connectSignals();

    // The busy cursor stays until build() runs.
    setCursor(Qt::BusyCursor);
    m_Worker.post(
        this, [camera = m_pCam, sName = m_sCameraName] { return FeatureTreeReader::read(camera, sName); },
        [this](const FeatureTreeContent& content) { build(content); });
}

ControllerTreeWindow::~ControllerTreeWindow()
{
    m_Editors.close();
}

void ControllerTreeWindow::build(const FeatureTreeContent& content)
{
    m_Model->build(content);
    m_Completer->setNames(content.completionNames);
    for (const CameraModule& module : content.modules)
    {
        // Modules that are already registered, such as the camera, are not added a second time.
        if (m_Subscriptions->observer(module.sName) == nullptr)
        {
            m_Subscriptions->addModule(module);
        }
    }
    for (const FeatureRecord& record : content.features)
    {
        // Event features stay observed for the window's life: their notifications are the events.
        if (record.bEvent)
        {
            m_Subscriptions->observeForever(record);
        }
    }
    for (const QString& sError : content.errors)
    {
        emit logging(sError);
    }
    if (content.nStatus != LyrErrorSuccess)
    {
        emit logging(QStringLiteral("ERROR: GetFeatures returned: ") + QString::number(content.nStatus) + QLatin1Char(' ')
                     + Helper::mapReturnCodeToString(content.nStatus));
    }
    m_Chunks->apply(content);
    resizeColumnToContents(0);
    unsetCursor();
    // If the tree is already shown, its expanded rows are subscribed now; otherwise showEvent()
    // does it.
    if (isVisible())
    {
        updateRegisterFeature();
    }
    emit built();
}

void ControllerTreeWindow::connectSignals()
{
    connect(this, &QTreeView::expanded, this, &ControllerTreeWindow::onExpanded);
    connect(this, &QTreeView::expanded, this, &ControllerTreeWindow::updateColWidth);
    connect(this, &QTreeView::collapsed, this, &ControllerTreeWindow::onCollapsed);
    connect(this, &QTreeView::clicked, this, &ControllerTreeWindow::onClicked);
    connect(m_Subscriptions, &FeatureSubscriptions::featureChanged, this, &ControllerTreeWindow::onSetChangedFeature);
    connect(m_Subscriptions, &FeatureSubscriptions::eventMessage, this, &ControllerTreeWindow::setEventMessage);
    connect(m_Subscriptions, &FeatureSubscriptions::logging, this, &ControllerTreeWindow::logging);
    connect(m_Subscriptions, &FeatureSubscriptions::pendingChanged, m_Model, &FeatureTreeModel::setPending);
    connect(m_Chunks, &ChunkSettings::activateChunkMode, this, &ControllerTreeWindow::activateChunkMode);
    connect(m_Chunks, &ChunkSettings::enableChunkFeature, this, &ControllerTreeWindow::enableChunkFeature);
}

void ControllerTreeWindow::setupEditors(DeviceWorker& worker)
{
    const FeatureObserver* cameraObserver = m_Subscriptions->observer(CameraModules::CAMERA_MODULE_NAME);
    m_EditorHost = new EditorHost(this, m_pCam, m_sCameraName, worker, cameraObserver->eventSwitch(), this);
    // The display name is looked up in the model at call time, so names from the finished build
    // are found.
    m_EditorFactory = std::make_unique<EditorFactory>(*m_EditorHost, [this](const QString& sKey) {
        return m_Model->index().displayName(sKey);
    });
    m_EditorFactory->install(m_Editors);
    connect(m_EditorHost, &EditorHost::logging, this, &ControllerTreeWindow::logging);
    connect(m_EditorHost, &EditorHost::acquisitionRequest, this, &ControllerTreeWindow::acquisitionRequest);
    connect(m_EditorHost, &EditorHost::resetFPS, this, &ControllerTreeWindow::resetFPS);
    connect(m_EditorHost, &EditorHost::enableViewerMenu, this, &ControllerTreeWindow::enableViewerMenu);
    // Only confirmed chunk writes reach the chunk settings, through these two connections.
    connect(m_EditorHost, &EditorHost::chunkModeConfirmed, m_Chunks, &ChunkSettings::setModeActive);
    connect(m_EditorHost, &EditorHost::chunkEnableConfirmed, m_Chunks, &ChunkSettings::enableSelectorValue);
}

void ControllerTreeWindow::setAcquisitionRunning(bool bRunning)
{
    m_EditorHost->setAcquisitionRunning(bRunning);
}

bool ControllerTreeWindow::isEditable(const FeatureRecord& record, bool bIsWritable) const
{
    // A feature the camera reports read-only still counts as editable during acquisition when it
    // is restartable and its write flag is set: Width is then changed through a stop and a
    // restart.
    return bIsWritable
        || (m_EditorHost->isAcquisitionRunning() && AcquisitionFeatures::isRestartable(record.sName) && record.bWriteFlag);
}

bool ControllerTreeWindow::isBuilt() const
{
    return m_Model->isBuilt();
}

MultiCompleter* ControllerTreeWindow::getListCompleter() const
{
    return m_Completer;
}

SortFilterProxyModel* ControllerTreeWindow::proxyModel() const
{
    return m_ProxyModel;
}

EditorDispatcher& ControllerTreeWindow::editors()
{
    return m_Editors;
}

FeaturePoller& ControllerTreeWindow::poller() const
{
    return m_Subscriptions->poller();
}

FeatureSubscriptions& ControllerTreeWindow::subscriptions() const
{
    return *m_Subscriptions;
}

void ControllerTreeWindow::showTooltip(bool bShow)
{
    m_bShowTooltip = bShow;
    setToolTip(bShow ? m_sLastDescription : QString());
}

void ControllerTreeWindow::updateColWidth()
{
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

const FeatureItem* ControllerTreeWindow::nameItemAt(const QModelIndex& index) const
{
    const QModelIndex source = m_ProxyModel->mapToSource(index);
    // Any column maps to column 0 of the same source row; a row whose item is not a FeatureItem
    // gives null.
    return dynamic_cast<const FeatureItem*>(m_Model->itemFromIndex(source.sibling(source.row(), 0)));
}

const FeatureRecord* ControllerTreeWindow::recordAt(const QModelIndex& index) const
{
    const FeatureItem* item = nameItemAt(index);
    return item != nullptr ? m_Model->record(FeatureIndex::key(item->getModuleName(), item->getFeatureName())) : nullptr;
}

QString ControllerTreeWindow::getFeatureName(const QModelIndex& index) const
{
    const FeatureItem* item = nameItemAt(index);
    return item != nullptr ? item->getFeatureName() : QString();
}

QString ControllerTreeWindow::getFeatureDisplayName(const QModelIndex& index) const
{
    const FeatureItem* item = nameItemAt(index);
    return item != nullptr ? item->getFeatureDisplayName() : QString();
}

QString ControllerTreeWindow::getModuleName(const QModelIndex& index) const
{
    const FeatureItem* item = nameItemAt(index);
    return item != nullptr ? item->getModuleName() : QString();
}

LyrApi::FeaturePtr ControllerTreeWindow::getFeaturePtr(const QString& sFeatureName, const QString& sModuleName) const
{
    return m_Model->index().feature(FeatureIndex::key(sModuleName, sFeatureName));
}

LyrApi::FeaturePtr ControllerTreeWindow::getFeaturePtr(const QModelIndex& index) const
{
    const FeatureRecord* record = recordAt(index);
    return record != nullptr ? record->feature : nullptr;
}

void ControllerTreeWindow::updateRegisterFeature()
{
    // Only expanded top-level rows are walked, and onExpanded() descends further into expanded
    // children only.
    for (int nRow = 0; nRow < m_ProxyModel->rowCount(); ++nRow)
    {
        const QModelIndex index = m_ProxyModel->index(nRow, 0);
        if (isExpanded(index))
        {
            onExpanded(index);
        }
    }
    updateColWidth();
}

void ControllerTreeWindow::updateUnRegisterFeature()
{
    // Every top-level row is handed over regardless of expansion, and onCollapsed() descends into
    // every child, so the whole tree is unsubscribed.
    for (int nRow = 0; nRow < m_ProxyModel->rowCount(); ++nRow)
    {
        onCollapsed(m_ProxyModel->index(nRow, 0));
    }
}

void ControllerTreeWindow::onExpanded(const QModelIndex& index)
{
    for (int nRow = 0; nRow < m_ProxyModel->rowCount(index); ++nRow)
    {
        const QModelIndex child = m_ProxyModel->index(nRow, 0, index);
        // The first child without display data ends the walk of this level.
        if (!child.data().isValid())
        {
            break;
        }
        // Expanded children are handled first, so every visible level gets subscribed.
        if (isExpanded(child))
        {
            onExpanded(child);
        }
        if (const FeatureRecord* record = recordAt(child))
        {
            m_Subscriptions->subscribe(*record);
        }
    }
}

void ControllerTreeWindow::onCollapsed(const QModelIndex& index)
{
    for (int nRow = 0; nRow < m_ProxyModel->rowCount(index); ++nRow)
    {
        const QModelIndex child = m_ProxyModel->index(nRow, 0, index);
        if (!child.data().isValid())
        {
            break;
        }
        if (const FeatureRecord* record = recordAt(child))
        {
            m_Subscriptions->unsubscribe(*record);
        }
        // Collapsed children are recursed into as well, so nothing below stays subscribed.
        onCollapsed(child);
    }
}

void ControllerTreeWindow::onSetChangedFeature(const QString& sModulename, const QString& sFeature,
                                               const QString& sValue, bool bIsWritable)
{
    const FeatureRecord* record = m_Model->find(FeatureIndex::key(sModulename, sFeature));
    // Notifications for features the model does not hold are ignored.
    if (record == nullptr)
    {
        return;
    }
    // Green for what a click can edit: also the image size and format a running stream locks.
    const bool bEditable = isEditable(*record, bIsWritable);
    m_Model->showValue(*record, sValue, bEditable);
    // An open editor of the same feature follows the new value and editability.
    if (m_Editors.openKey() == FeatureIndex::key(record->sModule, record->sName))
    {
        m_Editors.update(bEditable, sValue);
    }
}

void ControllerTreeWindow::onClicked(const QModelIndex& index)
{
    setCursor(Qt::ArrowCursor);
    if (!index.isValid())
    {
        return;
    }
    scrollTo(index);
    // Each click invalidates the setup and description answers still pending for earlier clicks.
    ++m_nClick;
    showDescription(index);
    const FeatureRecord* record = recordAt(index);
    // Any valid click closes the current editor; a new one opens only for a feature row clicked
    // outside the name column.
    m_Editors.close();
    if (record != nullptr && index.column() != 0)
    {
        openEditor(*record);
    }
}

void ControllerTreeWindow::openEditor(const FeatureRecord& record)
{
    const QString sKey = FeatureIndex::key(record.sModule, record.sName);
    const int nClick = m_nClick;
    // The row shows as pending until the setup read returns, whether or not an editor then opens.
    m_Model->setPending(sKey, true);
    m_Worker.post(
        this, [feature = record.feature] { return EditorSetup::read(feature); },
        [this, sKey, nClick](const EditorSetup& setup) {
            m_Model->setPending(sKey, false);
            const FeatureRecord* opened = m_Model->record(sKey);
            // Raw data opens also when it cannot be written: its bytes can be looked at.
            if (nClick != m_nClick || opened == nullptr || setup.writableResult != LyrErrorSuccess
                || !(isEditable(*opened, setup.bWritable) || setup.dataType == LyrApi::LyrFeatureDataRaw))
            {
                return;
            }
            m_Editors.open(opened->feature, sKey, setup);
        });
}

void ControllerTreeWindow::showDescription(const QModelIndex& index)
{
    const FeatureRecord* record = recordAt(index);
    if (record == nullptr)
    {
        m_sLastDescription.clear();
        setToolTip(QString());
        emit setDescription(QString());
        return;
    }
    const int nClick = m_nClick;
    m_Worker.post(
        this, [feature = record->feature] { return FeatureDescription::html(feature); },
        [this, nClick](const QString& sHtml) {
            // A description that arrives after another click or after hiding is dropped.
            if (nClick != m_nClick)
            {
                return;
            }
            m_sLastDescription = sHtml;
            setToolTip(m_bShowTooltip ? m_sLastDescription : QString());
            emit setDescription(m_sLastDescription);
        });
}

void ControllerTreeWindow::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    // Subscriptions are restored here and dropped in hideEvent(), so only a visible tree keeps its
    // row subscriptions.
    updateRegisterFeature();
    if (!getFeatureDisplayName(currentIndex()).isEmpty())
    {
        showDescription(currentIndex());
    }
}

void ControllerTreeWindow::hideEvent(QHideEvent* event)
{
    updateUnRegisterFeature();
    // Bumping the counter drops pending descriptions and editor setups.
    ++m_nClick;
    setToolTip(QString());
    emit setDescription(QString());
    QTreeView::hideEvent(event);
}

void ControllerTreeWindow::synchronizeEventFeatures()
{
    m_Subscriptions->flushEventsSoon();
}

void ControllerTreeWindow::updateChunkActivation()
{
    m_Chunks->announce();
}

void ControllerTreeWindow::enableEventFeature(const QString& sFeatureName, bool bEnabled)
{
    // The camera observer exists from construction, so this works even before the build.
    m_Subscriptions->observer(CameraModules::CAMERA_MODULE_NAME)->enableEventFeature(sFeatureName, bEnabled);
}

void ControllerTreeWindow::onChunkFeatureChanged(const QString& sFeatureName, const QString& sValue)
{
    m_Chunks->store(sFeatureName, sValue);
}

void ControllerTreeWindow::closeControls()
{
    m_Editors.close();
}

void ControllerTreeWindow::showControl(bool bShow)
{
    m_Editors.show(bShow);
}
