/*
 * Drives the Force IP tool. Choosing a transport layer reads its interfaces, choosing an interface
 * refreshes that interface's device list, and choosing a device fills the read-only information
 * fields and prefills the editable command fields. Three indexes record the current choice, and
 * SelectedInterface and SelectedDevice turn them into pointers, or null when an index is out of
 * range. Send accepts the child dialog only when CreateCommand succeeds. RunDialog then posts
 * sendForceIP to the worker, and the reply shows the outcome, emits the signals and clears the
 * busy state. A failure is first written into the message box by PrepareMsgBox and then shown by
 * ShowMsgBox.
 */
#include "ForceIPDialog.h"

#include "DeviceWorker.h"
#include "ForceIPSender.h"
#include "GigEModuleReader.h"
#include "Helper.h"
#include "ui_ForceIPDialog.h"

namespace
{
// Marks "nothing chosen" for all three indexes; as a QComboBox current index it leaves the box
// with no current item.
constexpr int kIndexNone = -1;
constexpr LyrErrorType kCodeNotSelected = LyrErrorNotFound;

// Worker thread. Writes the command's values into the module's Force IP features and sends it;
// the texts are those of the dialog's message box.
ForceIPDialog::Outcome sendForceIP(const LyrApi::FeatureContainerPtr& module, const ForceIPCommand& command,
                                   const QString& sDeviceID)
{
    // Every failure has bSent false; PrepareMsgBox appends the code to the text unless the code is
    // LyrErrorSuccess.
    const auto failure = [](const QString& sText, int nCode) {
        return ForceIPDialog::Outcome{QMessageBox::Critical, sText, nCode, false};
    };
    ForceIPSender::Failure problem;
    // The values are written before the DeviceID check below, so that check reads the module as
    // the write left it.
    if (!ForceIPSender::write(command, *module, problem))
    {
        return failure(problem.sText, problem.nCode);
    }
    // The selector value was read with the device list; a device that came or went since then
    // moves the others to new values, and the command would reach a device the user did not choose.
    if (!command.transportLayer)
    {
        // Only on the interface path, where the target is picked by selector value; the by-MAC
        // path has no selector to go stale.
        LyrApi::FeaturePtr id;
        std::string sID;
        // A failed lookup or read counts as a changed list too, so the command is never sent on an
        // unconfirmed selector.
        if (module->GetFeatureByName("DeviceID", id) != LyrErrorSuccess || id->GetValue(sID) != LyrErrorSuccess
            || QString::fromStdString(sID) != sDeviceID)
        {
            // LyrErrorSuccess keeps the "[error code]" suffix off, since no SDK call failed here.
            return failure(ForceIPDialog::tr("The device list of the interface has changed. Please choose the device again"),
                           LyrErrorSuccess);
        }
    }
    if (!ForceIPSender::send(command, *module, problem))
    {
        return failure(problem.sText, problem.nCode);
    }
    // The Information text comes from ForceIPSender, so the wording of a sent command is kept in
    // one place.
    return {QMessageBox::Information, ForceIPSender::sentText(), LyrErrorSuccess, true};
}
} // namespace

// The form is built on the child m_Dialog, which is what the user sees; m_Dialog and m_MsgBox have
// this object as parent, so Qt deletes them with it.
ForceIPDialog::ForceIPDialog(LyrApi::LyrSystem& system, DeviceWorker& worker, QWidget* parent)
    : QDialog(parent)
    , m_Ui(std::make_unique<Ui::ForceIPDialog>())
    , m_Dialog(new QDialog(this))
    , m_bInitialized(false)
    , m_MsgBox(new QMessageBox(this))
    , m_Reader(system)
    , m_nInterfaceIndex(kIndexNone)
    , m_nDeviceIndex(kIndexNone)
    , m_nTransportLayerIndex(kIndexNone)
    , m_Worker(worker)
{
    m_Ui->setupUi(m_Dialog);
    m_Dialog->setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinimizeButtonHint
                             & ~Qt::WindowMaximizeButtonHint);
    // Read after setupUi, so the box takes the form's title.
    m_MsgBox->setWindowTitle(m_Dialog->windowTitle());
    // Connected once here rather than at initialization, which runs again after it failed.
    connect(m_Ui->comboBox_networkTL, QOverload<int>::of(&QComboBox::activated), this, &ForceIPDialog::OnComboBoxNetworkTL);
    connect(m_Ui->comboBox_networkInterface, QOverload<int>::of(&QComboBox::activated), this,
            &ForceIPDialog::OnComboBoxNetworkInterface);
    connect(m_Ui->comboBox_deviceSelector, QOverload<int>::of(&QComboBox::activated), this,
            &ForceIPDialog::OnComboBoxDeviceSelector);
    // clicked is not emitted by setChecked, so ResetAllWidgets unchecking the box does not run
    // this slot.
    connect(m_Ui->checkBox_networkInterface, &QCheckBox::clicked, this, &ForceIPDialog::OnCheckBoxNetworkInterface);
    connect(m_Ui->pushButton_forceIPCommandSend, &QPushButton::clicked, this, &ForceIPDialog::OnSend);
}

// Defined here, where Ui::ForceIPDialog is a complete type, as the unique_ptr's deleter needs.
ForceIPDialog::~ForceIPDialog() = default;

QDialog* ForceIPDialog::visibleDialog() const
{
    return m_Dialog;
}

bool ForceIPDialog::GetInitializedFlag() const
{
    return m_bInitialized;
}

// Only the transport layer combo is usable at first; the other groups are enabled as each level of
// choice succeeds. On failure m_bInitialized stays false, so the caller can try again.
bool ForceIPDialog::InitializeDialog()
{
    ResetAllWidgets();
    m_Ui->groupBox_networkInterface->setEnabled(true);
    m_Ui->comboBox_networkInterface->setEnabled(false);
    m_Ui->checkBox_networkInterface->setEnabled(false);
    m_Ui->groupBox_forceIPCommand->setEnabled(false);
    m_Ui->groupBox_deviceSelector->setEnabled(false);
    m_Ui->groupBox_deviceInformation->setEnabled(false);
    if (!GetTransportLayers())
    {
        ShowMsgBox();
        return false;
    }
    m_bInitialized = true;
    return true;
}

// Reuses m_TransportLayers instead of reading them again. ResetAllWidgets unchecks the check box,
// so the MAC field ends up disabled.
void ForceIPDialog::ResetDialog()
{
    ResetAllWidgets();
    m_Interfaces.clear();
    m_Ui->groupBox_networkInterface->setEnabled(true);
    // Also when no interface could be read last time: the command needs a transport layer.
    PreSelectFirstTl();
    SetMACEnabled(m_Ui->checkBox_networkInterface->isChecked());
}

// The combo gets whatever names the reader returned, also on failure, before the outcome is
// checked.
bool ForceIPDialog::GetTransportLayers()
{
    QStringList names;
    GigEModuleReader::Failure failure;
    const bool bRead = m_Reader.readTransportLayers(m_TransportLayers, names, failure);
    m_Ui->comboBox_networkTL->clear();
    m_Ui->comboBox_networkTL->addItems(names);
    if (!bRead)
    {
        PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
        return false;
    }
    PreSelectFirstTl();
    return true;
}

// With no transport layer the index stays -1, which later makes GetInterfaces and CreateCommand
// refuse.
void ForceIPDialog::PreSelectFirstTl()
{
    m_Ui->comboBox_networkTL->setEnabled(true);
    if (m_TransportLayers.empty())
    {
        m_Ui->comboBox_networkTL->setCurrentIndex(kIndexNone);
        m_nTransportLayerIndex = kIndexNone;
        return;
    }
    m_Ui->comboBox_networkTL->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated.
    OnComboBoxNetworkTL(0);
}

void ForceIPDialog::OnComboBoxNetworkTL(int nIndex)
{
    m_nTransportLayerIndex = nIndex;
    m_Ui->comboBox_networkInterface->setEnabled(true);
    // The box shown is the one GetInterfaces prepared; the groups keep their earlier enabled
    // state.
    if (!GetInterfaces() || m_Interfaces.empty())
    {
        ShowMsgBox();
        return;
    }
    m_Ui->groupBox_networkInterface->setEnabled(true);
    m_Ui->checkBox_networkInterface->setEnabled(true);
    // Unchecked: the interface combo is rebuilt and its first entry chosen, which in turn reads
    // that interface's devices.
    if (!m_Ui->checkBox_networkInterface->isChecked())
    {
        UpdateInterfaceComboBox();
    }
    m_Ui->groupBox_forceIPCommand->setEnabled(true);
    SetMACEnabled(m_Ui->checkBox_networkInterface->isChecked());
}

// Selections are dropped before the read, so a failed read leaves nothing selected; on success the
// first interface is preselected.
bool ForceIPDialog::GetInterfaces()
{
    m_Interfaces.clear();
    m_nInterfaceIndex = kIndexNone;
    m_nDeviceIndex = kIndexNone;
    if (m_nTransportLayerIndex < 0 || m_nTransportLayerIndex >= static_cast<int>(m_TransportLayers.size()))
    {
        PrepareMsgBox(QMessageBox::Critical, tr("Failed to get interfaces, please select transport layer first."),
                      kCodeNotSelected);
        return false;
    }
    GigEModuleReader::Failure failure;
    if (!m_Reader.readInterfaces(m_TransportLayers[static_cast<size_t>(m_nTransportLayerIndex)], m_Interfaces, failure))
    {
        PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
        return false;
    }
    m_nInterfaceIndex = 0;
    return true;
}

void ForceIPDialog::UpdateInterfaceComboBox()
{
    {
        // Blocks the combo's signals while it is cleared and refilled; the first item is then
        // chosen and its handler called once, directly.
        const QSignalBlocker blocker(m_Ui->comboBox_networkInterface);
        m_Ui->comboBox_networkInterface->clear();
        for (const auto& info : m_Interfaces)
        {
            if (!info->sID.isEmpty())
            {
                m_Ui->comboBox_networkInterface->addItem(info->sID);
            }
        }
    }
    if (m_Ui->comboBox_networkInterface->count() > 0)
    {
        m_Ui->comboBox_networkInterface->setCurrentIndex(0);
        OnComboBoxNetworkInterface(0);
    }
}

// The device list is read again every time an interface is chosen. With devices,
// UpdateDeviceComboBox has already selected and shown the first one, so only the group needs
// enabling.
void ForceIPDialog::OnComboBoxNetworkInterface(int nIndex)
{
    m_nInterfaceIndex = nIndex;
    m_nDeviceIndex = kIndexNone;
    const bool bRead = GetDevices();
    UpdateDeviceComboBox();
    const InterfaceInfo* info = SelectedInterface();
    if (bRead && info != nullptr && info->devices && !info->devices->empty())
    {
        m_Ui->groupBox_deviceSelector->setEnabled(true);
        return;
    }
    ClearDeviceWidgets();
    if (bRead)
    {
        // A successful read that found no devices clears the MAC prefilled from an earlier device;
        // after a failed read the field keeps its text.
        m_Ui->lineEdit_forceIPCommandMAC->clear();
    }
    m_Ui->groupBox_deviceSelector->setEnabled(false);
    m_Ui->groupBox_deviceInformation->setEnabled(false);
    if (!bRead)
    {
        ShowMsgBox();
    }
}

// No selected interface counts as success with nothing read. readDevices replaces the interface's
// list, even when it fails.
bool ForceIPDialog::GetDevices()
{
    InterfaceInfo* info = SelectedInterface();
    GigEModuleReader::Failure failure;
    if (info != nullptr && !m_Reader.readDevices(*info, failure))
    {
        PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
        return false;
    }
    return true;
}

void ForceIPDialog::UpdateDeviceComboBox()
{
    const InterfaceInfo* info = SelectedInterface();
    {
        // Same pattern as the interface combo: filled silently, then the first device is chosen
        // with a direct handler call.
        const QSignalBlocker blocker(m_Ui->comboBox_deviceSelector);
        m_Ui->comboBox_deviceSelector->clear();
        if (info != nullptr && info->devices)
        {
            for (const auto& device : *info->devices)
            {
                if (!device->sID.isEmpty())
                {
                    m_Ui->comboBox_deviceSelector->addItem(device->sID);
                }
            }
        }
    }
    if (m_Ui->comboBox_deviceSelector->count() > 0)
    {
        m_Ui->comboBox_deviceSelector->setCurrentIndex(0);
        OnComboBoxDeviceSelector(0);
    }
}

// The same values go into the read-only fields and the editable command fields, so the user edits
// from the device's current configuration; the MAC is shown in upper case.
void ForceIPDialog::OnComboBoxDeviceSelector(int nIndex)
{
    m_nDeviceIndex = nIndex;
    const DeviceInfo* device = SelectedDevice();
    if (device == nullptr)
    {
        // An index outside the list resets the choice and leaves all fields as they were.
        m_nDeviceIndex = kIndexNone;
        return;
    }
    m_Ui->groupBox_deviceInformation->setEnabled(true);
    const QString sMAC = Helper::MACToString(device->nMACAddress).toUpper();
    const QString sIP = Helper::IPv4ToString(device->nIPAddress);
    const QString sMask = Helper::IPv4ToString(device->nSubnetMask);
    const QString sGateway = Helper::IPv4ToString(device->nGateway);
    m_Ui->lineEdit_deviceID->setText(device->sID);
    m_Ui->lineEdit_deviceModel->setText(device->sModelName);
    m_Ui->lineEdit_deviceAccess->setText(device->sAccessStatus);
    m_Ui->lineEdit_deviceMAC->setText(sMAC);
    m_Ui->lineEdit_deviceIP->setText(sIP);
    m_Ui->lineEdit_deviceSubnet->setText(sMask);
    m_Ui->lineEdit_deviceGateway->setText(sGateway);
    m_Ui->lineEdit_forceIPCommandMAC->setText(sMAC);
    m_Ui->lineEdit_forceIPCommandIP->setText(sIP);
    m_Ui->lineEdit_forceIPCommandSubnet->setText(sMask);
    m_Ui->lineEdit_forceIPCommandGateway->setText(sGateway);
}

void ForceIPDialog::OnCheckBoxNetworkInterface()
{
    // Checked: interface and device choices are dropped, so SelectedInterface returns null and
    // CreateCommand addresses the command by MAC, typed into the now enabled field.
    if (m_Ui->checkBox_networkInterface->isChecked())
    {
        m_Ui->comboBox_networkInterface->clear();
        m_Ui->comboBox_networkInterface->setEnabled(false);
        m_nInterfaceIndex = kIndexNone;
        m_nDeviceIndex = kIndexNone;
        SetMACEnabled(true);
        ClearDeviceWidgets();
        m_Ui->groupBox_deviceSelector->setEnabled(false);
        m_Ui->groupBox_deviceInformation->setEnabled(false);
        return;
    }
    m_Ui->comboBox_networkTL->setEnabled(true);
    m_Ui->comboBox_networkInterface->setEnabled(true);
    SetMACEnabled(false);
    // Unchecked: rebuilt from m_Interfaces without reading them again; choosing the first
    // interface still re-reads its devices.
    UpdateInterfaceComboBox();
}

// The transport layer combo keeps its items and only loses its current item; enabled states are
// left to the callers.
void ForceIPDialog::ResetAllWidgets()
{
    m_nTransportLayerIndex = kIndexNone;
    m_nInterfaceIndex = kIndexNone;
    m_nDeviceIndex = kIndexNone;
    m_Ui->comboBox_networkTL->setCurrentIndex(kIndexNone);
    m_Ui->comboBox_networkInterface->clear();
    m_Ui->checkBox_networkInterface->setChecked(false);
    ClearDeviceWidgets();
    m_Ui->lineEdit_forceIPCommandMAC->clear();
    m_Ui->lineEdit_forceIPCommandIP->clear();
    m_Ui->lineEdit_forceIPCommandSubnet->clear();
    m_Ui->lineEdit_forceIPCommandGateway->clear();
}

void ForceIPDialog::ClearDeviceWidgets()
{
    m_Ui->comboBox_deviceSelector->clear();
    for (QLineEdit* field : {m_Ui->lineEdit_deviceID, m_Ui->lineEdit_deviceMAC, m_Ui->lineEdit_deviceModel, m_Ui->lineEdit_deviceIP,
                             m_Ui->lineEdit_deviceAccess, m_Ui->lineEdit_deviceSubnet, m_Ui->lineEdit_deviceGateway})
    {
        field->clear();
    }
}

void ForceIPDialog::SetMACEnabled(bool bEnabled)
{
    m_Ui->label_forceIPCommandMAC->setEnabled(bEnabled);
    m_Ui->lineEdit_forceIPCommandMAC->setEnabled(bEnabled);
}

// The pointer is owned by m_Interfaces and stays valid only until the next GetInterfaces clears
// that vector.
InterfaceInfo* ForceIPDialog::SelectedInterface() const
{
    return m_nInterfaceIndex >= 0 && m_nInterfaceIndex < static_cast<int>(m_Interfaces.size())
               ? m_Interfaces[static_cast<size_t>(m_nInterfaceIndex)].get()
               : nullptr;
}

// Null unless an interface is chosen, its device list has been read and the index lies within that
// list.
const DeviceInfo* ForceIPDialog::SelectedDevice() const
{
    const InterfaceInfo* info = SelectedInterface();
    if (info == nullptr || !info->devices || m_nDeviceIndex < 0 || m_nDeviceIndex >= static_cast<int>(info->devices->size()))
    {
        return nullptr;
    }
    return (*info->devices)[static_cast<size_t>(m_nDeviceIndex)].get();
}

bool ForceIPDialog::RunDialog()
{
    // A command still on the worker refuses a new run. exec blocks until OnSend accepts or the
    // user cancels.
    if (m_bBusy || m_Dialog->exec() != QDialog::Accepted)
    {
        return false;
    }
    ForceIPCommand command;
    // The command is built again from the fields that OnSend just accepted.
    if (!CreateCommand(command))
    {
        ShowMsgBox();
        return false;
    }
    const LyrApi::FeatureContainerPtr module =
        command.transportLayer ? LyrApi::FeatureContainerPtr(command.transportLayer) : SelectedInterface()->iface;
    const DeviceInfo* device = SelectedDevice();
    // The lambda captures module, command and ID by value, so the worker never touches
    // m_Interfaces, which later reads on this dialog replace.
    const QString sDeviceID = device != nullptr ? device->sID : QString();
    setBusy(true);
    // Writing the values and sending may wait on the network for seconds (no answer: three tries
    // of 500 ms per network), so they run on the worker.
    m_Worker.post(
        this, [module, command, sDeviceID] { return sendForceIP(module, command, sDeviceID); },
        [this](const Outcome& outcome) {
            // commandIsSent comes before the blocking message box; finished comes after it has
            // been closed and the busy state has been cleared.
            PrepareMsgBox(outcome.icon, outcome.sText, outcome.nCode);
            if (outcome.bSent)
            {
                emit commandIsSent();
            }
            ShowMsgBox();
            setBusy(false);
            emit finished(outcome.bSent);
        });
    return true;
}

// Input that cannot become a command leaves the dialog open; the command built here is discarded.
void ForceIPDialog::OnSend()
{
    ForceIPCommand command;
    if (!CreateCommand(command))
    {
        ShowMsgBox();
        return;
    }
    m_Dialog->accept();
}

void ForceIPDialog::setBusy(bool bBusy)
{
    m_bBusy = bBusy;
    emit busyChanged(bBusy);
}

bool ForceIPDialog::isBusy() const
{
    return m_bBusy;
}

bool ForceIPDialog::CreateCommand(ForceIPCommand& command)
{
    // No selected interface means the by-MAC path; readAddresses receives the four field texts and
    // this flag.
    const bool bByMAC = SelectedInterface() == nullptr;
    const DeviceInfo* device = SelectedDevice();
    ForceIPSender::Failure failure;
    if (!ForceIPSender::readAddresses(m_Ui->lineEdit_forceIPCommandMAC->text(), m_Ui->lineEdit_forceIPCommandIP->text(),
                                      m_Ui->lineEdit_forceIPCommandSubnet->text(), m_Ui->lineEdit_forceIPCommandGateway->text(),
                                      bByMAC, command, failure))
    {
        PrepareMsgBox(QMessageBox::Critical, failure.sText, failure.nCode);
        return false;
    }
    if (!bByMAC)
    {
        // Without a chosen device the command would go to whichever device the selector points at.
        if (device == nullptr)
        {
            PrepareMsgBox(QMessageBox::Critical, tr("No device selected"), LyrErrorBadParameter);
            return false;
        }
        // On the interface path the MAC and selector come from the device list entry, not from the
        // MAC field.
        command.nMACAddress = device->nMACAddress;
        command.nDeviceSelector = device->nDeviceSelector;
        return true;
    }
    if (m_nTransportLayerIndex < 0 || m_nTransportLayerIndex >= static_cast<int>(m_TransportLayers.size()))
    {
        PrepareMsgBox(QMessageBox::Critical, tr("No Transport Layer selected"), LyrErrorBadParameter);
        return false;
    }
    // transportLayer is set only on the by-MAC path; RunDialog and sendForceIP use its presence to
    // tell the two paths apart.
    command.transportLayer = m_TransportLayers[static_cast<size_t>(m_nTransportLayerIndex)];
    return true;
}

void ForceIPDialog::PrepareMsgBox(QMessageBox::Icon icon, const QString& sText, int nCode)
{
    m_MsgBox->setIcon(icon);
    // For example, text "Failed to get available Interfaces" with code 5 becomes "Failed to get
    // available Interfaces.\n[error code: 5]".
    m_MsgBox->setText(nCode == LyrErrorSuccess ? sText : sText + QStringLiteral(".\n[error code: %1]").arg(nCode));
}

void ForceIPDialog::ShowMsgBox()
{
    m_MsgBox->exec();
}
