/*
 * Lets the user send a network action command through a chosen transport layer and GigE interface,
 * either at once or scheduled for a time. The form lives in m_Dialog, a child dialog, and
 * visibleDialog hands that out. RunDialog fills three lists in a chain: transport layers, then the
 * interfaces of the chosen layer, then that interface's cameras. The lists are indexed by
 * m_nTransportLayerIndex, m_nInterfaceIndex and the reference combo box. Sending reads the keys
 * and the optional destination and time through ActionCommandSender. Any failure records its text
 * in the shared message box through PrepareMsgBox, and ShowMsgBox later shows whatever text was
 * last stored there.
 */
#include "ActionCommandDialog.h"

#include "ActionCommandSender.h"
#include "GigEModuleReader.h"
#include "Helper.h"
#include "ui_ActionCommandDialog.h"

#include <QRegularExpressionValidator>
#include <QTime>

#include <stdexcept>

namespace
{
// Delays below this, in the delay mode, show the warning label.
constexpr int ACTION_SCHEDULED_DELAY_MINIMUM_MS = 20;
// Both a "nothing chosen" index and the combo-box index that clears a selection.
constexpr int INDEX_UNKNOWN = -1;
constexpr qint64 MS_PER_SEC = 1000;
constexpr qint64 MS_PER_MIN = 60000;
// Used as qint64, so hour values multiply without int overflow.
constexpr qint64 MS_PER_HOUR = 3600000;
// The time mode combo box's first entry; compared by position, since its text is translated.
constexpr int kDelayModeIndex = 0;

template <typename Pointer>
bool validIndex(int nIndex, const std::vector<Pointer>& list)
{
    // For example, INDEX_UNKNOWN (-1) or an index past the end of an empty list is rejected before
    // any element access.
    return nIndex >= 0 && nIndex < static_cast<int>(list.size());
}
} // namespace

ActionCommandDialog::ActionCommandDialog(LyrApi::LyrSystem& system, QWidget* parent)
    : QDialog(parent)
    , m_Ui(std::make_unique<Ui::ActionCommandDialog>())
    , m_Dialog(new QDialog(this))
    , m_System(system)
    , m_nInterfaceIndex(INDEX_UNKNOWN)
    , m_nTransportLayerIndex(INDEX_UNKNOWN)
    , m_bSingleDevice(false)
    , m_MsgBox(new QMessageBox(this))
{
    // The form is built on m_Dialog, not on this dialog. Its window flags come from this dialog's
    // flags, minus the help, minimize and maximize buttons.
    m_Ui->setupUi(m_Dialog);
    m_Dialog->setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint
                             & ~Qt::WindowMaximizeButtonHint);
    // Message boxes carry the title that setupUi gave the form.
    m_MsgBox->setWindowTitle(m_Dialog->windowTitle());

    connect(m_Ui->pushButton_send, &QPushButton::clicked, this, &ActionCommandDialog::OnSendButtonActionCommand);
    connect(m_Ui->comboBox_networkTL, QOverload<int>::of(&QComboBox::activated), this, &ActionCommandDialog::OnComboBoxNetworkTL);
    connect(m_Ui->comboBox_networkInterface, QOverload<int>::of(&QComboBox::activated), this,
            &ActionCommandDialog::OnComboBoxNetworkInterface);
    connect(m_Ui->comboBox_actionTimeMode, QOverload<int>::of(&QComboBox::activated), this,
            &ActionCommandDialog::OnComboBoxActionTimeMode);
    connect(m_Ui->groupBox_device, &QGroupBox::clicked, this, &ActionCommandDialog::OnCheckBoxSingleDevice);
    connect(m_Ui->groupBox_scheduledAction, &QGroupBox::clicked, this, &ActionCommandDialog::OnCheckBoxScheduledActionCommand);
    for (QSpinBox* spinBox : {m_Ui->spinBox_hours, m_Ui->spinBox_minutes, m_Ui->spinBox_seconds, m_Ui->spinBox_milliseconds})
    {
        connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &ActionCommandDialog::OnSpinBoxValueChanged);
    }

    m_Ui->spinBox_hours->setSuffix(QStringLiteral("h"));
    m_Ui->spinBox_minutes->setSuffix(QStringLiteral("m"));
    m_Ui->spinBox_seconds->setSuffix(QStringLiteral("s"));
    m_Ui->spinBox_milliseconds->setSuffix(QStringLiteral("ms"));
    // Only digits can be typed, so the absolute action time can never hold a sign or letters.
    m_Ui->lineEdit_actionTime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_Ui->lineEdit_actionTime));
    m_Ui->label_actionWarningTooShort->setText(
        tr("Warning: Delays smaller than %1ms are not recommended. For immediate triggers please use regular Action Commands.")
            .arg(ACTION_SCHEDULED_DELAY_MINIMUM_MS));
    // Hidden first; the setValue below then re-runs the check through valueChanged, and 20 is not
    // under 20, so it stays hidden.
    m_Ui->label_actionWarningTooShort->hide();
    m_Ui->spinBox_milliseconds->setValue(ACTION_SCHEDULED_DELAY_MINIMUM_MS);
    UpdateScheduledActionGui();
}

ActionCommandDialog::~ActionCommandDialog() = default;

QDialog* ActionCommandDialog::visibleDialog() const
{
    return m_Dialog;
}

void ActionCommandDialog::RunDialog()
{
    ResetDialog();
    // Each step runs only if the one before succeeded. The first failure has already prepared the
    // message box.
    LyrErrorType error = CreateTransportLayerList();
    if (error == LyrErrorSuccess)
    {
        error = CreateInterfaceList();
    }
    if (error == LyrErrorSuccess)
    {
        error = CreateCameraList();
    }
    if (error != LyrErrorSuccess)
    {
        ShowMsgBox();
        return;
    }
    // The form is shown only when all three lists were read.
    m_Dialog->show();
    m_Dialog->raise();
    m_Dialog->activateWindow();
}

void ActionCommandDialog::ResetDialog()
{
    m_Ui->comboBox_networkInterface->clear();
    m_Ui->comboBox_networkTL->setEnabled(true);
    m_Ui->comboBox_networkInterface->setEnabled(false);
    m_nTransportLayerIndex = INDEX_UNKNOWN;
    m_nInterfaceIndex = INDEX_UNKNOWN;
    // An index of -1 clears the reference camera selection.
    m_Ui->comboBox_actionTimeReference->setCurrentIndex(INDEX_UNKNOWN);
    m_Ui->groupBox_device->setChecked(false);
    m_bSingleDevice = false;
    m_Ui->lineEdit_singleDevice->setEnabled(false);
    m_Ui->listWidget_commandLog->clear();
}

LyrErrorType ActionCommandDialog::CreateTransportLayerList()
{
    QStringList names;
    GigEModuleReader::Failure failure;
    // The reader fills m_TransportLayers and the names shown; on failure its own text and code
    // become the message.
    const bool bRead = GigEModuleReader(m_System).readTransportLayers(m_TransportLayers, names, failure);
    m_Ui->comboBox_networkTL->clear();
    m_Ui->comboBox_networkTL->addItems(names);
    m_nTransportLayerIndex = INDEX_UNKNOWN;
    if (!bRead)
    {
        PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
        return static_cast<LyrErrorType>(failure.nCode);
    }
    // The first layer is chosen by default, so CreateInterfaceList has something to read.
    m_nTransportLayerIndex = m_TransportLayers.empty() ? INDEX_UNKNOWN : 0;
    m_Ui->comboBox_networkTL->setCurrentIndex(m_nTransportLayerIndex);
    m_Ui->comboBox_networkInterface->setEnabled(true);
    return LyrErrorSuccess;
}

LyrErrorType ActionCommandDialog::CreateInterfaceList()
{
    // With no layer there is nothing to list, and success is returned. RunDialog then reaches
    // CreateCameraList, which reports that no interface is selected, since ResetDialog left the
    // index at -1.
    if (!validIndex(m_nTransportLayerIndex, m_TransportLayers))
    {
        return LyrErrorSuccess;
    }
    const LyrApi::TransportLayerPtr& transportLayer = m_TransportLayers[static_cast<size_t>(m_nTransportLayerIndex)];
    if (!transportLayer)
    {
        PrepareMsgBox(QMessageBox::Critical, tr("Transport Layer pointer is invalid."), LyrErrorInternalFault);
        return LyrErrorInternalFault;
    }
    // The vector and the combo box are cleared and refilled together, so a combo index is also an
    // index into m_Interfaces.
    m_Interfaces.clear();
    m_Ui->comboBox_networkInterface->clear();
    m_nInterfaceIndex = INDEX_UNKNOWN;
    LyrApi::InterfacePtrVector interfaces;
    LyrErrorType error = transportLayer->GetInterfaces(interfaces);
    if (error != LyrErrorSuccess)
    {
        PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve interfaces"), error);
        return error;
    }
    for (const auto& iface : interfaces)
    {
        LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
        // Only GEV interfaces are kept. A failure mid-loop returns with the interfaces gathered so
        // far and the index still at -1.
        error = iface->GetType(type);
        if (error != LyrErrorSuccess)
        {
            PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve interfaces. Unable to determine interface type"), error);
            return error;
        }
        if (type != LyrApi::LyrTransportLayerTypeGEV)
        {
            continue;
        }
        std::string sID;
        error = iface->GetID(sID);
        if (error != LyrErrorSuccess)
        {
            PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve interfaces. GetID() failed"), error);
            return error;
        }
        m_Interfaces.push_back(iface);
        m_Ui->comboBox_networkInterface->addItem(QString::fromStdString(sID));
    }
    // The first GEV interface becomes the default, or none if there is none.
    m_nInterfaceIndex = m_Interfaces.empty() ? INDEX_UNKNOWN : 0;
    m_Ui->comboBox_networkInterface->setCurrentIndex(m_nInterfaceIndex);
    return LyrErrorSuccess;
}

LyrErrorType ActionCommandDialog::CreateCameraList()
{
    // Cleared before the check, so a failed call leaves no reference cameras from an earlier
    // interface.
    m_Cameras.clear();
    m_Ui->comboBox_actionTimeReference->clear();
    if (!validIndex(m_nInterfaceIndex, m_Interfaces))
    {
        PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve cameras, please select an interface first"), LyrErrorNotFound);
        return LyrErrorNotFound;
    }
    const LyrApi::InterfacePtr& iface = m_Interfaces[static_cast<size_t>(m_nInterfaceIndex)];
    if (!iface)
    {
        PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve cameras: selected interface invalid (NULL)."),
                      LyrErrorInternalFault);
        return LyrErrorInternalFault;
    }
    LyrApi::CameraPtrVector cameras;
    LyrErrorType error = iface->GetCameras(cameras);
    if (error != LyrErrorSuccess)
    {
        PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve cameras"), error);
        return error;
    }
    // Filtered like the interfaces, with m_Cameras and the combo box in step, so ReferenceCamera
    // can index one by the other.
    for (const auto& camera : cameras)
    {
        LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
        error = camera->GetInterfaceType(type);
        if (error != LyrErrorSuccess)
        {
            PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve cameras. Unable to determine interface type"), error);
            return error;
        }
        if (type != LyrApi::LyrTransportLayerTypeGEV)
        {
            continue;
        }
        std::string sID;
        error = camera->GetID(sID);
        if (error != LyrErrorSuccess)
        {
            PrepareMsgBox(QMessageBox::Critical, tr("Failed to retrieve cameras. GetID() failed"), error);
            return error;
        }
        m_Cameras.push_back(camera);
        m_Ui->comboBox_actionTimeReference->addItem(QString::fromStdString(sID));
    }
    m_Ui->comboBox_actionTimeReference->setCurrentIndex(m_Cameras.empty() ? INDEX_UNKNOWN : 0);
    return LyrErrorSuccess;
}

void ActionCommandDialog::OnComboBoxNetworkTL(int nIndex)
{
    // activated fires only on the user's choice, not on the setCurrentIndex calls made while
    // filling the lists.
    m_nTransportLayerIndex = nIndex;
    m_Ui->comboBox_networkInterface->setEnabled(true);
    // The reference cameras belong to the interface, so they follow the new first interface.
    if (CreateInterfaceList() == LyrErrorSuccess)
    {
        CreateCameraList();
    }
}

void ActionCommandDialog::OnComboBoxNetworkInterface(int nIndex)
{
    m_nInterfaceIndex = nIndex;
    CreateCameraList();
}

void ActionCommandDialog::OnComboBoxActionTimeMode(int)
{
    UpdateScheduledActionGui();
    OnSpinBoxValueChanged();
}

void ActionCommandDialog::OnCheckBoxSingleDevice()
{
    m_bSingleDevice = m_Ui->groupBox_device->isChecked();
    m_Ui->lineEdit_singleDevice->setEnabled(m_bSingleDevice);
}

void ActionCommandDialog::OnCheckBoxScheduledActionCommand()
{
    UpdateScheduledActionGui();
}

void ActionCommandDialog::OnSpinBoxValueChanged()
{
    // Shown only in the delay mode. For example, 0h 0m 0s 15ms gives 15 < 20, so the warning
    // appears.
    m_Ui->label_actionWarningTooShort->setVisible(IsDelayMode() && GetMsGuiDelay() < ACTION_SCHEDULED_DELAY_MINIMUM_MS);
}

void ActionCommandDialog::UpdateScheduledActionGui()
{
    const bool bScheduled = m_Ui->groupBox_scheduledAction->isChecked();
    // Absolute mode uses the typed time field; the delay mode uses the four spin boxes. Either
    // group is enabled only while scheduling is checked.
    const bool bDelay = IsDelayMode();
    m_Ui->comboBox_actionTimeReference->setEnabled(bScheduled);
    m_Ui->lineEdit_actionTime->setEnabled(bScheduled && !bDelay);
    for (QSpinBox* spinBox : {m_Ui->spinBox_hours, m_Ui->spinBox_minutes, m_Ui->spinBox_seconds, m_Ui->spinBox_milliseconds})
    {
        spinBox->setEnabled(bScheduled && bDelay);
    }
}

bool ActionCommandDialog::IsDelayMode() const
{
    return m_Ui->comboBox_actionTimeMode->currentIndex() == kDelayModeIndex;
}

qint64 ActionCommandDialog::GetMsGuiDelay() const
{
    // For example, 1h 2m 3s 4ms gives 3600000 + 120000 + 3000 + 4 = 3723004 ms.
    return m_Ui->spinBox_hours->value() * MS_PER_HOUR + m_Ui->spinBox_minutes->value() * MS_PER_MIN
           + m_Ui->spinBox_seconds->value() * MS_PER_SEC + m_Ui->spinBox_milliseconds->value();
}

void ActionCommandDialog::OnSendButtonActionCommand()
{
    // Each failure path inside has prepared the message box already.
    if (!SendActionCommand())
    {
        ShowMsgBox();
    }
}

bool ActionCommandDialog::SendActionCommand()
{
    if (!validIndex(m_nTransportLayerIndex, m_TransportLayers))
    {
        PrepareMsgBox(QMessageBox::Critical, tr("No Transport Layer selected"), LyrErrorBadParameter);
        return false;
    }
    if (!validIndex(m_nInterfaceIndex, m_Interfaces))
    {
        PrepareMsgBox(QMessageBox::Critical, tr("No Interface selected"), LyrErrorBadParameter);
        return false;
    }
    const LyrApi::InterfacePtr iface = m_Interfaces[static_cast<size_t>(m_nInterfaceIndex)];
    ActionCommandValues values;
    ActionCommandSender::Failure failure;
    values.bScheduled = m_Ui->groupBox_scheduledAction->isChecked();
    // The keys are read first. The scheduled time is read only when they are valid, so a bad key
    // is reported before a time error.
    const bool bRead = ActionCommandSender::readKeys(m_Ui->lineEdit_deviceKey->text(), m_Ui->lineEdit_groupKey->text(),
                                                     m_Ui->lineEdit_groupMask->text(), values, failure);
    if (bRead && values.bScheduled && !GetScheduledActionTime(values.nScheduledTime))
    {
        // GetScheduledActionTime has already prepared its own message.
        return false;
    }
    // Short-circuit order: after a key failure the later steps do not run, so failure holds the
    // text of the step that failed. The destination is read only for the single-device choice.
    if (!bRead || (m_bSingleDevice && !ActionCommandSender::readDestination(m_Ui->lineEdit_singleDevice->text(), values, failure))
        || !ActionCommandSender::send(iface, values, failure))
    {
        PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
        return false;
    }
    LogActionCommand(ActionCommandSender::sentText(values.bScheduled));
    return true;
}

bool ActionCommandDialog::GetScheduledActionTime(qint64& nTime)
{
    if (!IsDelayMode())
    {
        ActionCommandSender::Failure failure;
        if (!ActionCommandSender::readActionTime(m_Ui->lineEdit_actionTime->text(), nTime, failure))
        {
            PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
            return false;
        }
        return true;
    }
    ReferenceTimestamp::Latched latched;
    try
    {
        // Catches both a missing reference camera thrown by ReferenceCamera and runtime errors
        // from latching. The user sees a general message, while the log keeps the exact reason.
        latched = ReferenceTimestamp::Latch(ReferenceCamera());
    }
    catch (const std::runtime_error& error)
    {
        PrepareMsgBox(QMessageBox::Critical, ActionCommandSender::referenceFailed(), LyrErrorInternalFault);
        LogActionCommand(QString::fromStdString(error.what()));
        return false;
    }
    // The computed absolute time is written back into the time field, so the user sees which time
    // was sent.
    nTime = ActionCommandSender::scheduledTime(latched, GetMsGuiDelay());
    m_Ui->lineEdit_actionTime->setText(QString::number(nTime));
    return true;
}

LyrApi::CameraPtr ActionCommandDialog::ReferenceCamera() const
{
    const int nIndex = m_Ui->comboBox_actionTimeReference->currentIndex();
    if (!validIndex(nIndex, m_Cameras))
    {
        // Thrown rather than returned, so GetScheduledActionTime handles every missing-reference
        // case in one catch.
        throw std::runtime_error("No reference camera selected");
    }
    const LyrApi::CameraPtr& camera = m_Cameras[static_cast<size_t>(nIndex)];
    if (!camera)
    {
        throw std::runtime_error(QStringLiteral("Cannot get selected camera (%1): CameraPtr is NULL").arg(nIndex).toStdString());
    }
    return camera;
}

void ActionCommandDialog::LogActionCommand(const QString& sText)
{
    // Inserted at row 0, so the newest entry stands on top, as "hh:mm:ss..." followed by the text.
    m_Ui->listWidget_commandLog->insertItem(0, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("...")
                                                   + sText);
}

void ActionCommandDialog::PrepareMsgBox(QMessageBox::Icon icon, const QString& sText, int nCode)
{
    // Empty text with a success code leaves the earlier message in place.
    if (sText.isEmpty() && nCode == LyrErrorSuccess)
    {
        return;
    }
    m_MsgBox->setIcon(icon);
    // A non-success code adds its mapped text: for example, "No Interface selected" followed by
    // ".\n" and the text for LyrErrorBadParameter.
    m_MsgBox->setText(nCode == LyrErrorSuccess ? sText : sText + QStringLiteral(".\n") + Helper::mapReturnCodeToString(nCode));
}

void ActionCommandDialog::ShowMsgBox()
{
    // Stays silent until some message has been prepared.
    if (!m_MsgBox->text().isEmpty())
    {
        m_MsgBox->exec();
    }
}
