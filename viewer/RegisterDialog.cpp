/*
 * Implements the register access dialog: an address field, hexadecimal and decimal value fields
 * kept in step, and a byte-order check box. The box's initial state comes from the camera's
 * interface type. READ and WRITE parse the fields with RegisterText, then post the memory access
 * to the device worker. The completion callback re-enables the buttons and shows the outcome. The
 * byte order is applied by endianessConvert both to the bytes read and to the value before it is
 * written. Signal blockers keep the two text-change slots from feeding each other when fields are
 * cleared.
 */
#include "RegisterDialog.h"

#include "DecimalRegisterValidator.h"
#include "DeviceWorker.h"
#include "Helper.h"
#include "RegisterText.h"
#include "ui_RegisterDialog.h"

#include <QRegExp>
#include <QtEndian>
#include <QRegExpValidator>
#include <QSignalBlocker>

namespace
{
// Red on black for errors; clearError restores the normal style.
const QString kNormalStyle = QStringLiteral("background-color: rgb(240,240,240); color: rgb(0,0,0)");
const QString kErrorStyle = QStringLiteral("background-color: rgb(0,0,0); color: rgb(255,0,0)");
// One to eight hex digits of either case; the validators refuse other characters and a ninth
// digit.
const QString kHexPattern = QStringLiteral("[0-9A-Fa-f]{1,8}");
} // namespace

namespace
{
// What the worker returns from a read: the error code and the register's bytes.
struct ReadResult
{
    LyrErrorType error = LyrErrorSuccess;
    std::vector<uint8_t> bytes;
};
} // namespace

RegisterDialog::RegisterDialog(LyrApi::CameraPtr camera, DeviceWorker& worker, Qt::WindowFlags flags, QWidget* parent)
    : QDialog(parent)
    , m_Ui(std::make_unique<Ui::DirectAccessDialog>())
    , m_pCam(std::move(camera))
    , m_Worker(worker)
{
    m_Ui->setupUi(this);
    setWindowFlags(flags);

    m_Ui->RegAdd_Edit->setMaxLength(RegisterText::kHexDigits);
    m_Ui->RegAdd_Edit->setText(QStringLiteral("FFFFFFFC"));
    m_Ui->RegAdd_Edit->setValidator(new QRegExpValidator(QRegExp(kHexPattern, Qt::CaseSensitive), this));
    m_Ui->RegData_Edit->setMaxLength(RegisterText::kHexDigits);
    m_Ui->RegData_Edit->setText(QStringLiteral("00000000"));
    m_Ui->RegData_Edit->setValidator(new QRegExpValidator(QRegExp(kHexPattern, Qt::CaseSensitive), this));
    m_Ui->RegDataDec_Edit->setText(QStringLiteral("0"));
    // The decimal field uses DecimalRegisterValidator instead of a pattern.
    m_Ui->RegDataDec_Edit->setValidator(new DecimalRegisterValidator(this));
    setUpByteOrder();

    connect(m_Ui->RegWrite_Button, &QPushButton::clicked, this, &RegisterDialog::writeRegisterData);
    connect(m_Ui->RegRead_Button, &QPushButton::clicked, this, &RegisterDialog::readRegisterData);
    connect(m_Ui->RegData_Edit, &QLineEdit::textChanged, this, &RegisterDialog::directAccessHexTextChanged);
    connect(m_Ui->RegDataDec_Edit, &QLineEdit::textChanged, this, &RegisterDialog::directAccessDecTextChanged);
    connect(m_Ui->CheckBoxEndianess, &QCheckBox::stateChanged, this, &RegisterDialog::endianessChanged);
}

RegisterDialog::~RegisterDialog() = default;

void RegisterDialog::setUpByteOrder()
{
    // If the interface type cannot be read, the box is hidden, but its state, as the form left it,
    // still steers every conversion.
    LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
    if (m_pCam->GetInterfaceType(type) != LyrErrorSuccess)
    {
        m_Ui->CheckBoxEndianess->setVisible(false);
        return;
    }
    // Only the U3V type starts as little endian; every other interface starts big endian.
    const bool bLittleEndian = type == LyrApi::LyrTransportLayerTypeU3V;
    m_Ui->CheckBoxEndianess->setChecked(bLittleEndian);
    m_Ui->CheckBoxEndianess->setToolTip(m_Ui->CheckBoxEndianess->toolTip() + tr(" (your device was detected to be ")
                                        + (bLittleEndian ? tr("little") : tr("big")) + tr(" endian)"));
}

void RegisterDialog::showDialog()
{
    clearError();
    m_Ui->RegAccessError_Label->setStyleSheet(QString());
    m_Ui->RegAdd_Edit->setFocus();
    m_Ui->RegAdd_Edit->selectAll();
    show();
}

// Passes the box's state as the flag; an unchecked or partially checked box counts as not checked.
quint32 RegisterDialog::endianessConvert(quint32 nValue) const
{
    return RegisterText::toDeviceOrder(nValue, m_Ui->CheckBoxEndianess->checkState() == Qt::Checked);
}

// Both fields show one number: the register's bytes read in the device's byte order. Each
// field is rewritten only when it denotes another number, so typing keeps its own digits.
void RegisterDialog::directAccessHexTextChanged(const QString& sText)
{
    quint32 nValue = 0;
    QString sProblem;
    // An empty field counts as 0, so clearing the hex field sets the decimal field to 0. Text that
    // does not parse clears the other field instead.
    if (!sText.isEmpty() && !RegisterText::parseHexValue(sText, nValue, sProblem))
    {
        refuseValue(sProblem, m_Ui->RegDataDec_Edit);
        return;
    }
    quint32 nShown = 0;
    QString sIgnored;
    // Example: typing 0A while 10 is shown leaves the decimal field alone. A rewrite would fire
    // directAccessDecTextChanged, which finds 0A equal to 10 and stops, so the pair never loops.
    if (!RegisterText::parseDecimalValue(m_Ui->RegDataDec_Edit->text(), nShown, sIgnored) || nShown != nValue)
    {
        m_Ui->RegDataDec_Edit->setText(QString::number(nValue));
    }
}

void RegisterDialog::directAccessDecTextChanged(const QString& sText)
{
    quint32 nValue = 0;
    QString sProblem;
    // The mirror of the hex slot: empty counts as 0, and an unparsable text clears the hex field.
    if (!sText.isEmpty() && !RegisterText::parseDecimalValue(sText, nValue, sProblem))
    {
        refuseValue(sProblem, m_Ui->RegData_Edit);
        return;
    }
    quint32 nShown = 0;
    QString sIgnored;
    if (!RegisterText::parseHexValue(m_Ui->RegData_Edit->text(), nShown, sIgnored) || nShown != nValue)
    {
        m_Ui->RegData_Edit->setText(RegisterText::shortHex(nValue));
    }
}

void RegisterDialog::endianessChanged(int)
{
    // The register's bytes stay what they are; read in the other order they make another number.
    quint32 nValue = 0;
    QString sIgnored;
    // Example: 12345678 becomes 78563412, and setText then runs the hex slot, which moves the
    // decimal field to the new number. Unparsable text is left as it is.
    if (RegisterText::parseHexValue(m_Ui->RegData_Edit->text(), nValue, sIgnored))
    {
        m_Ui->RegData_Edit->setText(RegisterText::paddedHex(qbswap(nValue)));
    }
}

void RegisterDialog::readRegisterData()
{
    clearError();
    quint64 nAddress = 0;
    QString sProblem;
    // A bad address never reaches the worker.
    if (!RegisterText::parseAddress(m_Ui->RegAdd_Edit->text(), nAddress, sProblem))
    {
        clearValue();
        showError(sProblem);
        return;
    }

    // Both buttons stay disabled until the callback, so only one access is pending at a time.
    setBusy(true);
    m_Worker.post(
        this,
        [camera = m_pCam, nAddress] {
            ReadResult result;
            result.bytes.resize(RegisterText::kRegisterSize);
            uint32_t nCompleted = 0;
            result.error = camera->ReadMemory(nAddress, result.bytes, nCompleted);
            return result;
        },
        [this](ReadResult result) {
            setBusy(false);
            showReadResult(result.error, result.bytes);
        });
}

void RegisterDialog::showReadResult(LyrErrorType error, const std::vector<uint8_t>& bytes)
{
    if (error != LyrErrorSuccess)
    {
        clearValue();
        showError(QStringLiteral(" ") + tr("Read Memory Failed!") + QStringLiteral(" <") + tr("Error:")
                  + QStringLiteral(" ") + QString::number(error) + QStringLiteral("> ")
                  + Helper::mapReturnCodeToString(error));
        return;
    }
    // The bytes become a number in the chosen order, and the padded hex text then updates the
    // decimal field through the hex slot.
    m_Ui->RegData_Edit->setText(RegisterText::paddedHex(endianessConvert(RegisterText::fromBytes(bytes))));
}

void RegisterDialog::writeRegisterData()
{
    clearError();
    quint64 nAddress = 0;
    quint32 nValue = 0;
    QString sProblem;
    // Both the address and the hex value must parse; || stops at the first failure, so sProblem
    // holds only that one.
    if (!RegisterText::parseAddress(m_Ui->RegAdd_Edit->text(), nAddress, sProblem)
        || !RegisterText::parseHexValue(m_Ui->RegData_Edit->text(), nValue, sProblem))
    {
        showError(sProblem);
        return;
    }
    // The decimal field gets the focus with its text selected, ready for the next value.
    m_Ui->RegDataDec_Edit->setFocus();
    m_Ui->RegDataDec_Edit->selectAll();

    setBusy(true);
    m_Worker.post(
        this,
        [camera = m_pCam, nAddress, bytes = RegisterText::toBytes(endianessConvert(nValue))] {
            uint32_t nCompleted = 0;
            return camera->WriteMemory(nAddress, bytes, nCompleted);
        },
        [this](LyrErrorType error) {
            setBusy(false);
            // A successful write shows nothing; the error label was already cleared.
            if (error != LyrErrorSuccess)
            {
                showError(QStringLiteral(" ") + tr("Write Memory Failed!") + QStringLiteral(" <") + tr("Error")
                          + QStringLiteral(": ") + QString::number(error) + QStringLiteral("> ")
                          + Helper::mapReturnCodeToString(error));
            }
        });
}

void RegisterDialog::setBusy(bool bBusy)
{
    m_Ui->RegRead_Button->setEnabled(!bBusy);
    m_Ui->RegWrite_Button->setEnabled(!bBusy);
    if (bBusy)
    {
        setCursor(Qt::BusyCursor);
    }
    else
    {
        unsetCursor();
    }
}

void RegisterDialog::clearError()
{
    m_Ui->RegAccessError_Label->clear();
    m_Ui->RegAccessError_Label->setStyleSheet(kNormalStyle);
}

void RegisterDialog::showError(const QString& sText)
{
    m_Ui->RegAccessError_Label->setStyleSheet(kErrorStyle);
    m_Ui->RegAccessError_Label->setText(sText);
}

void RegisterDialog::refuseValue(const QString& sProblem, QLineEdit* otherField)
{
    showError(sProblem);
    // Blocked, because clearing the other field would otherwise run its own slot, which takes the
    // empty text as 0 and overwrites the refused text.
    const QSignalBlocker blocker(otherField);
    otherField->clear();
}

void RegisterDialog::clearValue()
{
    // Both blocked, or clearing one field would set the other to 0.
    const QSignalBlocker hexBlocker(m_Ui->RegData_Edit);
    const QSignalBlocker decimalBlocker(m_Ui->RegDataDec_Edit);
    m_Ui->RegData_Edit->clear();
    m_Ui->RegDataDec_Edit->clear();
}
