#pragma once

#include <LyrApi/LyrApi.h>

#include <QDialog>
#include <QString>

#include <memory>

class DeviceWorker;
class QLineEdit;

namespace Ui
{
class DirectAccessDialog;
}

// "Direct Access": reads and writes one 32-bit register of the camera at a hexadecimal address
// and shows the value in hexadecimal (the bytes as they travel, least significant first) and in
// decimal (in the device's byte order). Texts that are no valid address or value are refused
// here and never reach the camera. The access itself runs on the camera's worker; until its
// result is shown READ and WRITE are disabled. Not modal; the fields keep their contents between
// uses.
class RegisterDialog : public QDialog
{
    Q_OBJECT

public:
    RegisterDialog(LyrApi::CameraPtr camera, DeviceWorker& worker, Qt::WindowFlags flags, QWidget* parent);
    ~RegisterDialog() override;

    // Clears the last error, puts the focus on the selected address and shows the dialog.
    void showDialog();

public slots:
    void readRegisterData();
    void writeRegisterData();
    void directAccessHexTextChanged(const QString& sText);
    void directAccessDecTextChanged(const QString& sText);
    void endianessChanged(int);

private:
    void setUpByteOrder();
    quint32 endianessConvert(quint32 nValue) const;
    void clearError();
    void showError(const QString& sText);
    // A value text that is no number: nothing is made up from it, and the other field, which
    // WRITE may send, must not keep a value this text no longer says.
    void refuseValue(const QString& sProblem, QLineEdit* otherField);
    // After a read that brought no value nothing in the fields may pass for the register's.
    void clearValue();
    void setBusy(bool bBusy);
    void showReadResult(LyrErrorType error, const std::vector<uint8_t>& bytes);

    std::unique_ptr<Ui::DirectAccessDialog> m_Ui;
    LyrApi::CameraPtr m_pCam;
    DeviceWorker& m_Worker;
};
