#pragma once

#include "ForceIPCommand.h"
#include "GigEModuleReader.h"
#include "InterfaceInfo.h"

#include <LyrApi/LyrApi.h>

#include <QDialog>
#include <QMessageBox>

#include <memory>
#include <vector>

class DeviceWorker;

namespace Ui
{
class ForceIPDialog;
}

// Gives a GigE Vision camera a temporary IP configuration, also one whose address is
// unreachable: by MAC address through a transport layer ("All Interfaces"), or as a device chosen
// from one interface's device list. This object is never shown; the user sees its child dialog,
// built from the form. The command itself is written and sent on the network tools' worker, as it
// may wait on the network for seconds; meanwhile the dialog is busy. Every failure goes to the
// dialog's message box. GUI thread only.
class ForceIPDialog : public QDialog
{
    Q_OBJECT

public:
    // The outcome of one command, as the message box shows it.
    struct Outcome
    {
        QMessageBox::Icon icon;
        QString sText;
        int nCode;
        bool bSent;
    };

    ForceIPDialog(LyrApi::LyrSystem& system, DeviceWorker& worker, QWidget* parent = nullptr);
    ~ForceIPDialog() override;

    // Reads the transport layers; the first time the tool is opened.
    bool InitializeDialog();
    // Every later time: the widgets are cleared and the first transport layer chosen again.
    void ResetDialog();
    // Runs the dialog modally; true when a command went to the worker, whose outcome then comes
    // with finished(). False when the user cancelled, the input was refused or a command is
    // still on its way.
    bool RunDialog();
    bool isBusy() const;
    bool GetInitializedFlag() const;

    QDialog* visibleDialog() const;

signals:
    void commandIsSent();
    // After the outcome was shown; bSent when the command was sent and acknowledged.
    void finished(bool bSent);
    void busyChanged(bool bBusy);

private slots:
    void OnComboBoxNetworkTL(int nIndex);
    void OnComboBoxNetworkInterface(int nIndex);
    void OnComboBoxDeviceSelector(int nIndex);
    void OnCheckBoxNetworkInterface();
    // Send: input that cannot be sent is reported over the dialog, which stays open as typed.
    void OnSend();

private:
    bool GetTransportLayers();
    void PreSelectFirstTl();
    bool GetInterfaces();
    void UpdateInterfaceComboBox();
    bool GetDevices();
    void UpdateDeviceComboBox();
    void ResetAllWidgets();
    void ClearDeviceWidgets();
    void SetMACEnabled(bool bEnabled);
    const DeviceInfo* SelectedDevice() const;
    InterfaceInfo* SelectedInterface() const;

    bool CreateCommand(ForceIPCommand& command);
    void setBusy(bool bBusy);

    void PrepareMsgBox(QMessageBox::Icon icon, const QString& sText, int nCode);
    void ShowMsgBox();

    std::unique_ptr<Ui::ForceIPDialog> m_Ui;
    QDialog* m_Dialog;
    bool m_bInitialized;
    QMessageBox* m_MsgBox;
    GigEModuleReader m_Reader;
    std::vector<std::unique_ptr<InterfaceInfo>> m_Interfaces;
    LyrApi::TransportLayerPtrVector m_TransportLayers;
    int m_nInterfaceIndex;
    int m_nDeviceIndex;
    int m_nTransportLayerIndex;
    DeviceWorker& m_Worker;
    bool m_bBusy = false;
};
