/*
 * Gives plug-in tabs a refresh cycle tied to visibility. Showing the tab refreshes it at once and
 * starts a one-second timer, and hiding it stops the timer. Change notifications from the SDK are
 * collected by name in a list guarded by the refresh mutex. Each timed refresh hands that list to
 * the subclass's updateInit() and then empties it. The observer is registered only for the names
 * given to setObservedFeatures.
 */
#include "BaseTabPluginWidget.h"

#include "PluginFeatureObserver.h"
#include "PluginLogCategory.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QMutexLocker>
#include <QTimer>
#include <QTranslator>

namespace
{
constexpr int kRefreshMilliseconds = 1000;
} // namespace

BaseTabPluginWidget::BaseTabPluginWidget(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget* parent)
    : QWidget(parent)
    , m_Features(features)
    , m_FeatureManager(features)
    , m_pObserver(std::make_shared<PluginFeatureObserver>())
    , m_UpdateTimer(new QTimer(this))
{
    // The observer reports from the SDK's thread; the automatic connection queues into this one.
    connect(m_pObserver.get(), &PluginFeatureObserver::setChangedFeature, this, &BaseTabPluginWidget::OnFeatureChanged);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet("QPushButton:disabled, QLineEdit:disabled, QComboBox:disabled, QDoubleSpinBox:disabled, "
                  "QSpinBox:disabled, QGroupBox:disabled, QLabel:disabled { color: gray }");
    connect(m_UpdateTimer, &QTimer::timeout, this, &BaseTabPluginWidget::updateTimer);
}

BaseTabPluginWidget::~BaseTabPluginWidget()
{
    // Returns only when no notification is running any more, so the observer may go with us.
    UnRegisterFeatureObserver(true);
}

int BaseTabPluginWidget::RegisterFeatureObserver(bool bRemember)
{
    // An empty feature list registers nothing and reports LyrErrorNotFound.
    if (m_Features->isEmpty())
    {
        qCDebug(lcIoTrigger) << "Could not get features. Error code:" << LyrErrorNotFound;
        return LyrErrorNotFound;
    }
    int nResult = LyrErrorSuccess;
    for (const LyrApi::FeaturePtr& feature : *m_Features)
    {
        std::string name;
        if (!feature || feature->GetName(name) != LyrErrorSuccess
            || !m_ObservedFeatures.contains(QString::fromStdString(name)))
        {
            continue;
        }
        // Each registration overwrites nResult, so the value returned is that of the last observed
        // feature handled.
        nResult = feature->RegisterObserver(m_pObserver);
        // LyrErrorAlready, an observer already in place, is not logged.
        if (nResult != LyrErrorSuccess && nResult != LyrErrorAlready)
        {
            qCDebug(lcIoTrigger) << "Could not register feature observer. Error code:" << nResult;
        }
        // Each name is added once, however often this runs.
        if (bRemember && !m_ChangedFeatures.contains(QString::fromStdString(name)))
        {
            m_ChangedFeatures.append(QString::fromStdString(name));
        }
    }
    return nResult;
}

int BaseTabPluginWidget::UnRegisterFeatureObserver(bool bQuiet)
{
    int nResult = LyrErrorSuccess;
    for (const LyrApi::FeaturePtr& feature : *m_Features)
    {
        std::string name;
        if (!feature || feature->GetName(name) != LyrErrorSuccess
            || !m_ObservedFeatures.contains(QString::fromStdString(name)))
        {
            continue;
        }
        // As in registration, the returned code is that of the last observed feature handled.
        nResult = feature->UnregisterObserver(m_pObserver);
        if (nResult != LyrErrorSuccess && !(bQuiet && nResult == LyrErrorNotFound))
        {
            qCDebug(lcIoTrigger) << "Could not unregister feature observer. Error code:" << nResult;
        }
    }
    return nResult;
}

QTranslator* BaseTabPluginWidget::GetTranslator(const QString& sBaseName, QObject* parent)
{
    auto* translator = new QTranslator(parent);
    const QString sLocale = QLocale::system().name();
    // The host program's plug-in folder in the build tree, its translation folder when installed;
    // found from the program's executable, never from the working directory.
    const QString sProgram = QCoreApplication::applicationDirPath();
    const QStringList folders{sProgram + QStringLiteral("/plugins"), sProgram + QStringLiteral("/" LYR_TRANSLATION_DIR_FROM_BINDIR)};
    for (const QString& sFolder : folders)
    {
        // Tries the full locale name first, then its first two letters. With system locale de_DE
        // it looks for <base>_de_DE, then <base>_de, in the plug-in folder before the translation
        // folder, and stops at the first that loads.
        if (translator->load(sBaseName + "_" + sLocale, sFolder) || translator->load(sBaseName + "_" + sLocale.left(2), sFolder))
        {
            break;
        }
    }
    // The translator is returned even when nothing loaded; parent owns it.
    return translator;
}

bool BaseTabPluginWidget::updateComboBox(const QString& sFeature, QComboBox* comboBox, bool bToolTips)
{
    if (comboBox == nullptr)
    {
        return false;
    }
    // Clearing first makes entries that are no longer available disappear from the combo.
    comboBox->clear();
    comboBox->addItems(m_FeatureManager.GetAvailableEnumEntries({sFeature}));
    if (bToolTips)
    {
        for (int i = 0; i < comboBox->count(); ++i)
        {
            comboBox->setItemData(i, comboBox->itemText(i), Qt::ToolTipRole);
        }
    }
    // findText gives -1 when the current value is not among the available entries, which leaves
    // the combo without a selection.
    comboBox->setCurrentIndex(comboBox->findText(m_FeatureManager.GetStringValue({sFeature})));
    const bool bWritable = m_FeatureManager.GetIsWritable({sFeature});
    comboBox->setEnabled(bWritable);
    return bWritable;
}

void BaseTabPluginWidget::pauseUpdateTimer()
{
    m_UpdateTimer->stop();
    // Unregisters without bQuiet, so an observer that was not registered shows up in the
    // diagnostics.
    UnRegisterFeatureObserver(false);
}

void BaseTabPluginWidget::continueUpdateTimer()
{
    m_UpdateTimer->start(kRefreshMilliseconds);
    // Registering with bRemember marks every observed name as changed, so the first refresh after
    // a pause reads them all.
    RegisterFeatureObserver(true);
}

void BaseTabPluginWidget::updateTimer()
{
    // The refresh writes selectors; those changes are its own and must not come back as news.
    UnRegisterFeatureObserver(false);
    QMutexLocker lock(&m_RefreshMutex);
    updateInit();
    RegisterFeatureObserver(false);
    // The list is emptied only after updateInit() has read it; names reported later start the next
    // refresh's list.
    m_ChangedFeatures.clear();
}

void BaseTabPluginWidget::OnFeatureChanged(const QString& sName, const QString&)
{
    QMutexLocker lock(&m_RefreshMutex);
    // Duplicates are kept out, so each name appears once however many notifications arrive.
    if (!m_ChangedFeatures.contains(sName))
    {
        m_ChangedFeatures.append(sName);
    }
}

void BaseTabPluginWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The refresh runs at once instead of after the first timer tick.
    m_UpdateTimer->start(kRefreshMilliseconds);
    QMutexLocker lock(&m_RefreshMutex);
    updateInit();
}

void BaseTabPluginWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_UpdateTimer->stop();
    // The observer stays registered while the tab is hidden. Emptying the list here means the
    // refresh on the next show sees only names reported after hiding.
    m_ChangedFeatures.clear();
}

const FeatureManager& BaseTabPluginWidget::features() const
{
    return m_FeatureManager;
}

const QStringList& BaseTabPluginWidget::changedFeatures() const
{
    return m_ChangedFeatures;
}

void BaseTabPluginWidget::setObservedFeatures(const QStringList& names)
{
    m_ObservedFeatures = names;
}
