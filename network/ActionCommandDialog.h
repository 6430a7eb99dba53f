#pragma once

#include <LyrApi/LyrApi.h>

#include <QDialog>
#include <QMessageBox>

#include <memory>

namespace Ui
{
class ActionCommandDialog;
}

// Sends GigE Vision action commands ("Trigger over Ethernet") through one network interface: to
// the whole subnet or one address, at once or scheduled on the cameras' clock (an absolute time, or
// a reference camera's latched time plus a delay). Sent commands are listed in the dialog's log,
// newest first; failures go to its message box. This object is never shown; the user sees its
// child dialog, which stays open beside the main window. GUI thread only.
class ActionCommandDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ActionCommandDialog(LyrApi::LyrSystem& system, QWidget* parent = nullptr);
    ~ActionCommandDialog() override;

    // Rebuilds the lists and shows the dialog without blocking; a failed list shows the box instead.
    void RunDialog();

    QDialog* visibleDialog() const;

private slots:
    void OnSendButtonActionCommand();
    void OnComboBoxNetworkTL(int nIndex);
    void OnComboBoxNetworkInterface(int nIndex);
    void OnComboBoxActionTimeMode(int nIndex);
    void OnCheckBoxSingleDevice();
    void OnCheckBoxScheduledActionCommand();
    void OnSpinBoxValueChanged();

private:
    void ResetDialog();
    LyrErrorType CreateTransportLayerList();
    LyrErrorType CreateInterfaceList();
    LyrErrorType CreateCameraList();
    void UpdateScheduledActionGui();
    bool IsDelayMode() const;
    qint64 GetMsGuiDelay() const;

    bool SendActionCommand();
    bool GetScheduledActionTime(qint64& nTime);
    LyrApi::CameraPtr ReferenceCamera() const;
    void LogActionCommand(const QString& sText);

    void PrepareMsgBox(QMessageBox::Icon icon, const QString& sText, int nCode);
    void ShowMsgBox();

    std::unique_ptr<Ui::ActionCommandDialog> m_Ui;
    QDialog* m_Dialog;
    LyrApi::LyrSystem& m_System;
    LyrApi::TransportLayerPtrVector m_TransportLayers;
    LyrApi::InterfacePtrVector m_Interfaces;
    LyrApi::CameraPtrVector m_Cameras;
    int m_nInterfaceIndex;
    int m_nTransportLayerIndex;
    bool m_bSingleDevice;
    QMessageBox* m_MsgBox;
};
