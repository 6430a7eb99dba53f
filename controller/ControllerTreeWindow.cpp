#include "ControllerTreeWindow.h"

#include "AcquisitionFeatures.h"
#include "ControllerLogCategory.h"
#include "EditorFactory.h"
#include "EditorHost.h"
#include "FeatureDescription.h"
#include "FeatureItem.h"
#include "FeatureObserver.h"
#include "FeaturePoller.h"
#include "FeatureTreeBuilder.h"
#include "Helper.h"
#include "ItemDelegate.h"
#include "MultiCompleter.h"
#include "PacketSizeAdjuster.h"
#include "SortFilterProxyModel.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <string>

namespace
{
const QColor kWritableColour(0, 128, 0);
const QColor kReadOnlyColour(135, 135, 135);
constexpr quint8 kRowHeight = 20;

QString errorText(int nCode)
{
    return QString::number(nCode) + QLatin1Char(' ') + Helper::mapReturnCodeToString(nCode);
}

QString text(const std::string& sText)
{
    return QString::fromStdString(sText);
}

void setTextIfChanged(QStandardItem* item, const QString& sText)
{
    if (item != nullptr && item->text() != sText)
    {
        item->setText(sText);
    }
}

void colourByWritability(QStandardItem* item, bool bWritable)
{
    const QBrush brush(bWritable ? kWritableColour : kReadOnlyColour);
    if (item->foreground() != brush)
    {
        item->setForeground(brush);
    }
}
} // namespace

ControllerTreeWindow::ControllerTreeWindow(QString sCameraName, QWidget* parent, bool bAutoAdjustPacketSize,
                                           LyrApi::CameraPtr pCam)
    : QTreeView(parent)
    , m_sCameraName(std::move(sCameraName))
    , m_pCam(std::move(pCam))
    , m_bAutoAdjustPacketSize(bAutoAdjustPacketSize)
{
    setupTree();

    QStringList errors;
    m_Modules = CameraModules::gather(m_pCam, m_sCameraName, errors);

    FeatureTreeBuilder builder(*m_Model);
    QStringList completionNames;
    for (const CameraModule& module : qAsConst(m_Modules))
    {
        buildModule(module, builder, completionNames);
    }
    m_Completer = new MultiCompleter(completionNames, this);
    m_Completer->setCaseSensitivity(Qt::CaseInsensitive);

    m_ProxyModel = new SortFilterProxyModel(this);
    m_ProxyModel->setDynamicSortFilter(true);
    m_ProxyModel->setSourceModel(m_Model);
    setModel(m_ProxyModel);
    resizeColumnToContents(0);
    m_Delegate = new ItemDelegate(this);
    m_Delegate->setRowHeight(kRowHeight);
    setItemDelegate(m_Delegate);
    // Every row is as high as the delegate says; the view need not ask each row when values change.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);

    m_Poller = new FeaturePoller(m_Index, m_Chunks, this);
    setupEditors();
    connectSignals();
    m_Poller->start();

    if (m_bHasGigECategory && m_bAutoAdjustPacketSize)
    {
        adjustPacketSize();
    }

    // Nobody can be connected to a window under construction: the lines go out once the
    // creator has had the chance to connect.
    QMetaObject::invokeMethod(
        this,
        [this, errors] {
            for (const QString& sError : errors)
            {
                emit logging(sError);
            }
        },
        Qt::QueuedConnection);
}

ControllerTreeWindow::~ControllerTreeWindow()
{
    m_Poller->stop();
    m_Poller->disconnect(this);
    m_Editors.close();
    for (const std::shared_ptr<FeatureObserver>& observer : qAsConst(m_Observers))
    {
        observer->disconnect(this);
        disconnect(observer.get());
        observer->forgetAll();
    }
}

void ControllerTreeWindow::setupTree()
{
    m_Model = new QStandardItemModel(this);
    m_Model->setColumnCount(2);
    m_Model->setHorizontalHeaderLabels({tr("Feature "), tr("Value ")});
    setStyleSheet(QStringLiteral("QToolTip {}"));
}

void ControllerTreeWindow::buildModule(const CameraModule& module, FeatureTreeBuilder& builder,
                                       QStringList& completionNames)
{
    builder.beginModule();
    auto observer = std::make_shared<FeatureObserver>(module.container, module.sName);
    m_Observers.insert(module.sName, observer);
    if (module.sName == CameraModules::CAMERA_MODULE_NAME)
    {
        connect(observer.get(), &FeatureObserver::setEventMessage, this, &ControllerTreeWindow::onSetEventMsg);
        connect(this, &ControllerTreeWindow::enableEventFeature, observer.get(), &FeatureObserver::enableEventFeature);
    }

    LyrApi::FeaturePtrVector features;
    m_nTreeStatus = module.container->GetFeatures(features);
    if (m_nTreeStatus != LyrErrorSuccess)
    {
        return;
    }
    for (const LyrApi::FeaturePtr& feature : features)
    {
        LyrApi::LyrFeatureVisibilityType visibility = LyrApi::LyrFeatureVisibilityUnknown;
        const LyrErrorType visibilityResult = feature->GetVisibility(visibility);
        std::string sDisplayName;
        if (feature->GetDisplayName(sDisplayName) == LyrErrorSuccess)
        {
            completionNames.append(text(sDisplayName));
        }
        if (visibilityResult == LyrErrorSuccess && visibility >= LyrApi::LyrFeatureVisibilityBeginner
            && visibility <= LyrApi::LyrFeatureVisibilityGuru)
        {
            addFeature(module, feature, builder);
        }
    }
}

void ControllerTreeWindow::addFeature(const CameraModule& module, const LyrApi::FeaturePtr& feature,
                                      FeatureTreeBuilder& builder)
{
    std::string sName;
    std::string sDisplayName;
    std::string sCategory;
    if (feature->GetName(sName) != LyrErrorSuccess || feature->GetDisplayName(sDisplayName) != LyrErrorSuccess
        || feature->GetCategory(sCategory) != LyrErrorSuccess)
    {
        return;
    }
    const QString sFeatureName = text(sName);
    QString sValue = Helper::getFeatureValueAsString(feature);
    bool bWritable = false;
    static_cast<void>(feature->IsWritable(bWritable));
    std::string sRepresentation;
    static_cast<void>(feature->GetRepresentation(sRepresentation));
    if (Helper::needsIPv4Format(sFeatureName, sRepresentation))
    {
        sValue = Helper::displayValueToIPv4(sValue);
    }
    if (sCategory.rfind("/GigE", 0) == 0)
    {
        m_bHasGigECategory = true;
    }

    FeatureItem* nameItem = builder.addFeature(module.sName, text(sCategory), sFeatureName, text(sDisplayName), sValue);
    colourByWritability(nameItem, bWritable);
    m_Index.add(module.sName, sFeatureName, text(sDisplayName), feature, nameItem);

    if (module.sName == CameraModules::CAMERA_MODULE_NAME)
    {
        handleChunkFeature(sFeatureName, feature);
    }
    // Event features stay observed for the window's life: their notifications are the events.
    if (isEventFeature(feature))
    {
        static_cast<void>(m_Observers.value(module.sName)->observe(feature));
    }
}

void ControllerTreeWindow::handleChunkFeature(const QString& sName, const LyrApi::FeaturePtr& feature)
{
    if (sName == QLatin1String("ChunkModeActive"))
    {
        bool bActive = false;
        if (feature->GetValue(bActive) == LyrErrorSuccess)
        {
            m_Chunks.setModeActive(bActive);
            emit activateChunkMode(bActive);
        }
        return;
    }
    if (sName != QLatin1String("ChunkSelector"))
    {
        return;
    }
    LyrApi::StringVector entries;
    LyrApi::FeaturePtr chunkEnable;
    if (feature->GetValues(entries) != LyrErrorSuccess
        || m_pCam->GetFeatureByName("ChunkEnable", chunkEnable) != LyrErrorSuccess)
    {
        return;
    }
    for (const std::string& sEntry : entries)
    {
        bool bEnabled = false;
        if (feature->SetValue(sEntry.c_str()) == LyrErrorSuccess && chunkEnable->GetValue(bEnabled) == LyrErrorSuccess)
        {
            enableChunkSelectorValue(text(sEntry), bEnabled);
        }
    }
}

void ControllerTreeWindow::connectSignals()
{
    connect(this, &QTreeView::expanded, this, &ControllerTreeWindow::onExpanded);
    connect(this, &QTreeView::expanded, this, &ControllerTreeWindow::updateColWidth);
    connect(this, &QTreeView::collapsed, this, &ControllerTreeWindow::onCollapsed);
    for (const std::shared_ptr<FeatureObserver>& observer : qAsConst(m_Observers))
    {
        connect(observer.get(), &FeatureObserver::setChangedFeature, this, &ControllerTreeWindow::onSetChangedFeature);
    }
    connect(this, &QTreeView::clicked, this, &ControllerTreeWindow::onClicked);
    connect(m_Poller, &FeaturePoller::featureHasChanged, this, &ControllerTreeWindow::onSetChangedFeature);
}

void ControllerTreeWindow::setupEditors()
{
    m_EditorHost = new EditorHost(this, m_pCam, m_sCameraName, this);
    m_EditorFactory = std::make_unique<EditorFactory>(*m_EditorHost, [this](const QString& sKey) {
        return m_Index.displayName(sKey);
    });
    m_EditorFactory->install(m_Editors);
    connect(m_EditorHost, &EditorHost::logging, this, &ControllerTreeWindow::logging);
    connect(m_EditorHost, &EditorHost::acquisitionRequest, this, &ControllerTreeWindow::acquisitionRequest);
    connect(m_EditorHost, &EditorHost::resetFPS, this, &ControllerTreeWindow::resetFPS);
    connect(m_EditorHost, &EditorHost::enableViewerMenu, this, &ControllerTreeWindow::enableViewerMenu);
    connect(m_EditorHost, &EditorHost::enableEventFeature, this, &ControllerTreeWindow::enableEventFeature);
    connect(m_EditorHost, &EditorHost::chunkModeConfirmed, this, [this](bool bIsActive) {
        m_Chunks.setModeActive(bIsActive);
        emit activateChunkMode(bIsActive);
    });
    connect(m_EditorHost, &EditorHost::chunkEnableConfirmed, this, &ControllerTreeWindow::enableChunkSelectorValue);
}

void ControllerTreeWindow::setAcquisitionRunning(bool bRunning)
{
    m_EditorHost->setAcquisitionRunning(bRunning);
}

bool ControllerTreeWindow::isEditable(const LyrApi::FeaturePtr& feature, const QString& sFeatureName,
                                      bool bIsWritable) const
{
    if (bIsWritable)
    {
        return true;
    }
    LyrApi::LyrFeatureFlagsType flags = LyrApi::LyrFeatureFlagsNone;
    return m_EditorHost->isAcquisitionRunning() && AcquisitionFeatures::isRestartable(sFeatureName) && feature
        && feature->GetFlags(flags) == LyrErrorSuccess && (flags & LyrApi::LyrFeatureFlagsWrite) != 0;
}

bool ControllerTreeWindow::isRawData(const LyrApi::FeaturePtr& feature)
{
    LyrApi::LyrFeatureDataType dataType = LyrApi::LyrFeatureDataUnknown;
    return feature->GetDataType(dataType) == LyrErrorSuccess && dataType == LyrApi::LyrFeatureDataRaw;
}

void ControllerTreeWindow::adjustPacketSize()
{
    int nResult = m_nTreeStatus;
    m_bPacketSizeAdjusted = PacketSizeAdjuster::adjust(m_Modules, nResult);
    if (m_bPacketSizeAdjusted)
    {
        m_nPacketSizeResult = nResult;
        m_nTreeStatus = nResult;
    }
}

int ControllerTreeWindow::getTreeStatus() const
{
    return m_nTreeStatus;
}

bool ControllerTreeWindow::isGigE() const
{
    return m_bHasGigECategory && m_bAutoAdjustPacketSize;
}

bool ControllerTreeWindow::getPacketSizeAdjustment(int& nResult) const
{
    nResult = m_nPacketSizeResult;
    return m_bPacketSizeAdjusted;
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
    return *m_Poller;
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
    return dynamic_cast<const FeatureItem*>(m_Model->itemFromIndex(source.sibling(source.row(), 0)));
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
    return m_Index.feature(FeatureIndex::key(sModuleName, sFeatureName));
}

LyrApi::FeaturePtr ControllerTreeWindow::getFeaturePtr(const QModelIndex& index) const
{
    return getFeaturePtr(getFeatureName(index), getModuleName(index));
}

bool ControllerTreeWindow::isFeatureWritable(const QModelIndex& index) const
{
    const LyrApi::FeaturePtr feature = getFeaturePtr(index);
    bool bWritable = false;
    return feature && feature->IsWritable(bWritable) == LyrErrorSuccess && bWritable;
}

bool ControllerTreeWindow::isEventFeature(const LyrApi::FeaturePtr& feature)
{
    std::string sCategory;
    return feature && feature->GetCategory(sCategory) == LyrErrorSuccess && sCategory.rfind("/EventControl", 0) == 0;
}

QString ControllerTreeWindow::keyOf(const QModelIndex& index) const
{
    return FeatureIndex::key(getModuleName(index), getFeatureName(index));
}

void ControllerTreeWindow::updateRegisterFeature()
{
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
        if (!child.data().isValid())
        {
            break;
        }
        if (isExpanded(child))
        {
            onExpanded(child);
        }
        const LyrApi::FeaturePtr feature = getFeaturePtr(child);
        if (!feature || isEventFeature(feature))
        {
            continue;
        }
        LyrApi::LyrFeatureFlagsType flags = LyrApi::LyrFeatureFlagsNone;
        uint32_t nPollingTime = 0;
        if (feature->GetFlags(flags) == LyrErrorSuccess && (flags & LyrApi::LyrFeatureFlagsVolatile) != 0
            && feature->GetPollingTime(nPollingTime) == LyrErrorSuccess && nPollingTime == 0)
        {
            m_Poller->add(keyOf(child));
        }
        else
        {
            registerFeatureObserver(child);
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
        if (!isEventFeature(getFeaturePtr(child)))
        {
            unregisterFeatureObserver(child);
            m_Poller->remove(keyOf(child));
        }
        onCollapsed(child);
    }
}

bool ControllerTreeWindow::registerFeatureObserver(const QModelIndex& index)
{
    const QString sKey = keyOf(index);
    const LyrApi::FeaturePtr feature = m_Index.feature(sKey);
    const std::shared_ptr<FeatureObserver> observer = m_Observers.value(getModuleName(index));
    if (!feature || !observer)
    {
        return false;
    }
    const LyrErrorType result = observer->observe(feature);
    if (result != LyrErrorSuccess && result != LyrErrorAlready)
    {
        emit logging(QStringLiteral("ERROR Register Observer - Feature: ") + sKey + QStringLiteral(" returned ")
                     + errorText(result));
    }
    updateExpandedTreeValue(feature, sKey);
    return true;
}

void ControllerTreeWindow::unregisterFeatureObserver(const QModelIndex& index)
{
    const QString sKey = keyOf(index);
    const LyrApi::FeaturePtr feature = m_Index.feature(sKey);
    const std::shared_ptr<FeatureObserver> observer = m_Observers.value(getModuleName(index));
    if (!feature || !observer)
    {
        return;
    }
    const LyrErrorType result = observer->forget(feature);
    if (result != LyrErrorSuccess && result != LyrErrorNotFound)
    {
        emit logging(QStringLiteral("ERROR Unregister Observer - Feature: ") + sKey + QStringLiteral(" returned ")
                     + errorText(result));
    }
}

void ControllerTreeWindow::updateExpandedTreeValue(const LyrApi::FeaturePtr& feature, const QString& sKey)
{
    const QString sValue = Helper::getFeatureValueAsString(feature);
    bool bWritable = false;
    if (feature->IsWritable(bWritable) != LyrErrorSuccess)
    {
        return;
    }
    QString sModule;
    QString sName;
    FeatureIndex::splitKey(sKey, sModule, sName);
    onSetChangedFeature(sModule, sName, sValue, bWritable);
}

void ControllerTreeWindow::onSetChangedFeature(const QString& sModulename, const QString& sFeature,
                                               const QString& sValue, bool bIsWritable)
{
    const QString sKey = FeatureIndex::key(sModulename, sFeature);
    FeatureItem* nameItem = m_Index.row(sKey);
    if (nameItem == nullptr)
    {
        return;
    }
    const QString sDisplayName = nameItem->text();
    LyrApi::FeaturePtr feature = m_Index.feature(sKey);
    if (!feature)
    {
        feature = m_Index.featureByDisplayName(sKey);
    }
    std::string sRepresentation;
    if (feature)
    {
        static_cast<void>(feature->GetRepresentation(sRepresentation));
    }

    QString sShown = sValue;
    if (Helper::needsIPv4Format(sDisplayName, sRepresentation))
    {
        sShown = Helper::displayValueToIPv4(sValue);
    }
    else if (sDisplayName.contains(QLatin1String("MAC Address")))
    {
        sShown = Helper::displayValueToMAC(sValue);
    }

    QStandardItem* parent = nameItem->parent() != nullptr ? nameItem->parent() : m_Model->invisibleRootItem();
    // Green for what a click can edit: also the image size and format a running stream locks.
    const bool bEditable = isEditable(feature, nameItem->getFeatureName(), bIsWritable);
    setTextIfChanged(parent->child(nameItem->row(), 1), sShown);
    colourByWritability(nameItem, bEditable);

    if (m_Editors.openKey() == FeatureIndex::key(sModulename, nameItem->getFeatureName()))
    {
        m_Editors.update(bEditable, sValue);
    }
}

void ControllerTreeWindow::onClicked(const QModelIndex& index)
{
    setCursor(Qt::ArrowCursor);
    scrollTo(index);
    if (m_bClickBusy)
    {
        return;
    }
    m_bClickBusy = true;
    if (!index.isValid())
    {
        m_bClickBusy = false;
        return;
    }
    const LyrApi::FeaturePtr feature = getFeaturePtr(index);
    showDescription(index);
    bool bWritable = false;
    if (!feature || feature->IsWritable(bWritable) != LyrErrorSuccess || index.column() == 0
        || !(isEditable(feature, getFeatureName(index), bWritable) || isRawData(feature)))
    {
        m_Editors.close();
    }
    else
    {
        m_Editors.open(feature, keyOf(index));
    }
    m_bClickBusy = false;
}

void ControllerTreeWindow::showDescription(const QModelIndex& index)
{
    const LyrApi::FeaturePtr feature = getFeaturePtr(index);
    if (!feature)
    {
        setToolTip(QString());
        emit setDescription(QString());
        return;
    }
    m_sLastDescription = FeatureDescription::html(feature);
    setToolTip(m_bShowTooltip ? m_sLastDescription : QString());
    emit setDescription(m_sLastDescription);
}

void ControllerTreeWindow::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    updateRegisterFeature();
    if (!getFeatureDisplayName(currentIndex()).isEmpty())
    {
        showDescription(currentIndex());
    }
}

void ControllerTreeWindow::hideEvent(QHideEvent* event)
{
    updateUnRegisterFeature();
    setToolTip(QString());
    emit setDescription(QString());
    QTreeView::hideEvent(event);
}

void ControllerTreeWindow::onSetEventMsg(const QStringList& sMsg)
{
    emit setEventMessage(sMsg);
}

void ControllerTreeWindow::synchronizeEventFeatures()
{
    LyrApi::FeaturePtr notification;
    if (m_pCam->GetFeatureByName("EventNotification", notification) != LyrErrorSuccess)
    {
        return;
    }
    for (auto it = m_Observers.cbegin(); it != m_Observers.cend(); ++it)
    {
        if ((it.key().startsWith(CameraModules::CAMERA_MODULE_NAME)
             || it.key().startsWith(CameraModules::STREAM_MODULE_NAME_PREFIX))
            && it.value()->isEventRunning())
        {
            it.value()->startObserverTimer();
        }
    }
}

void ControllerTreeWindow::updateChunkActivation()
{
    emit activateChunkMode(m_Chunks.isModeActive());
    const QMap<QString, QString> chunks = m_Chunks.snapshot();
    for (auto it = chunks.cbegin(); it != chunks.cend(); ++it)
    {
        emit enableChunkFeature(it.key(), true);
    }
}

void ControllerTreeWindow::enableChunkSelectorValue(const QString& sSelectorValue, bool bEnable)
{
    const QString sName = QStringLiteral("Chunk%1").arg(sSelectorValue);
    LyrApi::FeaturePtr chunkFeature;
    const LyrErrorType result = m_pCam->GetFeatureByName(sName.toUtf8().constData(), chunkFeature);
    if (result != LyrErrorSuccess)
    {
        emit logging(QStringLiteral("ERROR Feature: ") + sName + QStringLiteral(" (GetFeatureByName) ")
                     + QStringLiteral(" returned ") + errorText(result));
        return;
    }
    m_Chunks.enable(sName, bEnable);
    emit enableChunkFeature(sName, bEnable);
}

void ControllerTreeWindow::onChunkFeatureChanged(const QString& sFeatureName, const QString& sValue)
{
    if (!m_Chunks.store(sFeatureName, sValue))
    {
        qCDebug(lcController) << "onChunkFeatureChanged" << "Map m_ChunkFeatures has no key" << sFeatureName;
    }
}

void ControllerTreeWindow::closeControls()
{
    m_Editors.close();
}

void ControllerTreeWindow::showControl(bool bShow)
{
    m_Editors.show(bShow);
}
