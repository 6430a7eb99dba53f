#include "EnumerationEditor.h"

#include "AcquisitionFeatures.h"
#include "EditorHost.h"
#include "EditorWindow.h"
#include "Helper.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace
{
constexpr int kPixelsPerCharacter = 13;
}

std::unique_ptr<EnumerationEditor> EnumerationEditor::create(const LyrApi::FeaturePtr& feature, const QString& sName,
                                                             const QString& sDisplayName, EditorHost& host)
{
    LyrApi::StringVector entries;
    const LyrErrorType result = feature->GetValues(entries);
    if (result != LyrErrorSuccess)
    {
        host.logFailure(sDisplayName, QStringLiteral("GetEnumRange"), QString(), result);
        return nullptr;
    }
    return std::unique_ptr<EnumerationEditor>(new EnumerationEditor(feature, sName, sDisplayName, host, entries));
}

EnumerationEditor::EnumerationEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                     const QString& sDisplayName, EditorHost& host, const LyrApi::StringVector& entries)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_ComboBox = new QComboBox(editorWindow);
    m_ComboBox->setObjectName(QStringLiteral("value"));
    for (const std::string& sEntry : entries)
    {
        bool bAvailable = false;
        if (feature->IsValueAvailable(sEntry.c_str(), bAvailable) == LyrErrorSuccess && bAvailable)
        {
            m_ComboBox->addItem(QString::fromStdString(sEntry));
        }
    }
    std::string sCurrent;
    static_cast<void>(feature->GetValue(sCurrent));
    m_ComboBox->setCurrentIndex(m_ComboBox->findText(QString::fromStdString(sCurrent), Qt::MatchExactly | Qt::MatchCaseSensitive));
    editorWindow->controls()->addWidget(m_ComboBox);
    // Wide enough for the title and for the longest entry.
    editorWindow->setFixedSize(std::max(kPixelsPerCharacter * sDisplayName.size(), m_ComboBox->sizeHint().width() + 24),
                               EditorWindow::kDefaultHeight);
    show(EditorWindow::kDefaultHeight);
    connect(m_ComboBox, &QComboBox::textActivated, this,
            &EnumerationEditor::onEnumComboBoxClick);
}

void EnumerationEditor::onEnumComboBoxClick(const QString& sSelected)
{
    std::string sOld;
    int nOldIndex = 0;
    const LyrErrorType result = feature()->GetValue(sOld);
    if (result != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetEnumValue"), sSelected, result);
    }
    else
    {
        nOldIndex = std::max(0, m_ComboBox->findText(QString::fromStdString(sOld), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }

    if (AcquisitionFeatures::isStreamEnumeration(name()))
    {
        emit host().acquisitionRequest(AcquisitionRequest::StopForChange);
        writeAndReadBack(sSelected, nOldIndex);
        emit host().acquisitionRequest(AcquisitionRequest::Resume);
        return;
    }
    if (name() == QLatin1String("EventNotification"))
    {
        switchEventNotification(sSelected);
    }
    writeAndReadBack(sSelected, nOldIndex);
}

void EnumerationEditor::switchEventNotification(const QString& sSelected)
{
    LyrApi::FeaturePtr selector;
    QString sEvent;
    if (host().camera()->GetFeatureByName("EventSelector", selector) == LyrErrorSuccess)
    {
        sEvent = Helper::getFeatureValueAsString(selector);
    }
    const QString sEventFeature = QStringLiteral("Event%1").arg(sEvent);
    LyrApi::FeaturePtr eventFeature;
    const LyrErrorType result = host().camera()->GetFeatureByName(sEventFeature.toUtf8().constData(), eventFeature);
    if (result != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetFeatureByName"), sSelected, result);
        return;
    }
    emit host().enableEventFeature(sEventFeature, sSelected == QLatin1String("On"));
}

void EnumerationEditor::writeAndReadBack(const QString& sSelected, int nOldIndex)
{
    const LyrErrorType writeResult = feature()->SetValue(sSelected.toUtf8().constData());
    if (writeResult != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("SetEnumValue"), sSelected, writeResult);
    }
    std::string sRead;
    const LyrErrorType readResult = feature()->GetValue(sRead);
    const QSignalBlocker blocker(m_ComboBox);
    if (readResult != LyrErrorSuccess)
    {
        m_ComboBox->setCurrentIndex(nOldIndex);
        logFailure(QStringLiteral("GetEnumValue"), sSelected, readResult);
        return;
    }
    showValue(QString::fromStdString(sRead));
}

void EnumerationEditor::showValue(const QString& sValue)
{
    const QSignalBlocker blocker(m_ComboBox);
    m_ComboBox->setCurrentIndex(m_ComboBox->findText(sValue, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
