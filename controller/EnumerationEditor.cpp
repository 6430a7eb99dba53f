/*
 * Opens a combo box of a feature's available enumeration entries. The user's choice is written on
 * the device worker through request(), and the box then shows what the camera reports back. For
 * stream enumerations the host is asked to stop acquisition before the write and to resume once
 * the result arrives. For EventNotification the observer's event switch is set before the write.
 * Every failing SDK step is logged, and the box is reset with its signals blocked.
 */
#include "EnumerationEditor.h"

#include "AcquisitionFeatures.h"
#include "EditorSetup.h"
#include "EditorWindow.h"
#include "Helper.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace
{
// Width allowed per character of the title, so the window is wide enough for the feature's name.
// For example, 10 characters give 130 pixels.
constexpr int kPixelsPerCharacter = 13;

// Result of one write, carried from the device worker back to the GUI thread. Each code defaults
// to success, so a step that is skipped logs nothing.
struct EnumerationWrite
{
    LyrErrorType oldResult = LyrErrorSuccess;
    QString sOld;
    // EventNotification only: the event feature switched, or the code of its lookup.
    LyrErrorType eventResult = LyrErrorSuccess;
    QString sEventFeature;
    LyrErrorType writeResult = LyrErrorSuccess;
    LyrErrorType readResult = LyrErrorSuccess;
    QString sRead;
};

// The event feature EventSelector chooses, switched on or off before the write, so that its first
// notifications are already taken as events.
void switchEvent(const LyrApi::CameraPtr& camera, const EditorHost::EventSwitch& eventSwitch, const QString& sSelected,
                 EnumerationWrite& write)
{
    LyrApi::FeaturePtr selector;
    QString sEvent;
    if (camera->GetFeatureByName("EventSelector", selector) == LyrErrorSuccess)
    {
        sEvent = Helper::getFeatureValueAsString(selector);
    }
    // If EventSelector cannot be read, sEvent stays empty and the name "Event" is looked up as it
    // is. A failed lookup skips the switch, and the reply handler logs it.
    write.sEventFeature = QStringLiteral("Event%1").arg(sEvent);
    LyrApi::FeaturePtr eventFeature;
    write.eventResult = camera->GetFeatureByName(write.sEventFeature.toUtf8().constData(), eventFeature);
    if (write.eventResult == LyrErrorSuccess)
    {
        // Any entry other than "On" switches the event off.
        eventSwitch(write.sEventFeature, sSelected == QLatin1String("On"));
    }
}
} // namespace

std::unique_ptr<EnumerationEditor> EnumerationEditor::create(const LyrApi::FeaturePtr& feature, const QString& sName,
                                                             const QString& sDisplayName, EditorHost& host,
                                                             const EditorSetup& setup)
{
    if (setup.entriesResult != LyrErrorSuccess)
    {
        host.logFailure(sDisplayName, QStringLiteral("GetEnumRange"), QString(), setup.entriesResult);
        return nullptr;
    }
    return std::unique_ptr<EnumerationEditor>(new EnumerationEditor(feature, sName, sDisplayName, host, setup));
}

EnumerationEditor::EnumerationEditor(const LyrApi::FeaturePtr& feature, const QString& sName,
                                     const QString& sDisplayName, EditorHost& host, const EditorSetup& setup)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_ComboBox = new QComboBox(editorWindow);
    m_ComboBox->setObjectName(QStringLiteral("value"));
    m_ComboBox->addItems(setup.entries);
    // findText gives -1 for a value that is not among the available entries, which leaves the box
    // with no selection.
    m_ComboBox->setCurrentIndex(
        m_ComboBox->findText(QString::fromStdString(setup.sText), Qt::MatchExactly | Qt::MatchCaseSensitive));
    editorWindow->controls()->addWidget(m_ComboBox);
    // Wide enough for the title and for the longest entry.
    editorWindow->setFixedSize(std::max(kPixelsPerCharacter * sDisplayName.size(), m_ComboBox->sizeHint().width() + 24),
                               EditorWindow::kDefaultHeight);
    show(EditorWindow::kDefaultHeight);
    // textActivated fires only on a user's choice, not on setCurrentIndex, so the updates made by
    // code below never write back.
    connect(m_ComboBox, &QComboBox::textActivated, this, &EnumerationEditor::onEnumComboBoxClick);
}

void EnumerationEditor::onEnumComboBoxClick(const QString& sSelected)
{
    const bool bRestart = AcquisitionFeatures::isStreamEnumeration(name());
    const bool bEventNotification = name() == QLatin1String("EventNotification");
    if (bRestart)
    {
        // Asked before the write is queued. The reply handler asks for Resume whatever the write's
        // outcome.
        emit host().acquisitionRequest(AcquisitionRequest::StopForChange);
    }
    request(
        [feature = feature(), camera = host().camera(), eventSwitch = host().eventSwitch(), sSelected,
         bEventNotification] {
            EnumerationWrite write;
            std::string sText;
            // The old value is read first so that the box can fall back to it when the read-back
            // fails.
            write.oldResult = feature->GetValue(sText);
            write.sOld = QString::fromStdString(sText);
            if (bEventNotification)
            {
                // Switched before SetValue, so notifications that follow the change are already
                // handled as events.
                switchEvent(camera, eventSwitch, sSelected, write);
            }
            write.writeResult = feature->SetValue(sSelected.toUtf8().constData());
            write.readResult = feature->GetValue(sText);
            write.sRead = QString::fromStdString(sText);
            return write;
        },
        [this, log = failureLog(), &host = host(), sSelected, bRestart](bool bOpen, const EnumerationWrite& write) {
            if (write.oldResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetEnumValue"), sSelected, write.oldResult);
            }
            if (write.eventResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetFeatureByName"), sSelected, write.eventResult);
            }
            if (write.writeResult != LyrErrorSuccess)
            {
                log(QStringLiteral("SetEnumValue"), sSelected, write.writeResult);
            }
            if (write.readResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetEnumValue"), sSelected, write.readResult);
            }
            if (bOpen)
            {
                // Shows the read-back value, or the old one if it could not be read. A value
                // missing from the box selects the first entry through max(0, -1).
                const QString sShown = write.readResult == LyrErrorSuccess ? write.sRead : write.sOld;
                const QSignalBlocker blocker(m_ComboBox);
                m_ComboBox->setCurrentIndex(
                    std::max(0, m_ComboBox->findText(sShown, Qt::MatchExactly | Qt::MatchCaseSensitive)));
            }
            // Pairs with the StopForChange above, so a stopped stream is always asked to resume.
            if (bRestart)
            {
                emit host.acquisitionRequest(AcquisitionRequest::Resume);
            }
        });
}

void EnumerationEditor::showValue(const QString& sValue)
{
    // A value that is no entry (an unreadable value's error text) leaves the selection alone.
    const int nIndex = m_ComboBox->findText(sValue, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nIndex >= 0)
    {
        const QSignalBlocker blocker(m_ComboBox);
        m_ComboBox->setCurrentIndex(nIndex);
    }
}
