/*
 * Backs the viewer options dialog. The check boxes write their flags straight into members. The
 * frame-count text is checked on every change to enable or disable OK, and it is parsed into
 * m_nFrameBufferCount only when the dialog is accepted. run refills the edit from the stored count
 * before exec, so text left over from a cancelled run is discarded.
 */
#include "DisplayOptionsDialog.h"

#include "ui_DisplayOptionsDialog.h"

#include <QPushButton>

namespace
{
// Only the plain decimal form counts: leading zeros, signs and blanks are refused.
bool parseFrameCount(const QString& sText, quint32& nCount)
{
    bool bOk = false;
    const uint nValue = sText.toUInt(&bOk);
    if (!bOk || nValue == 0 || nValue > DisplayOptionsDialog::kMaxFrameBufferCount
        || QString::number(nValue) != sText)
    {
        return false;
    }
    // On failure nCount is left untouched, so the caller's stored count keeps its earlier value.
    nCount = nValue;
    return true;
}
} // namespace

DisplayOptionsDialog::DisplayOptionsDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_Ui(std::make_unique<Ui::DisplayOptionsDialog>())
{
    m_Ui->setupUi(this);
    m_Ui->lineEdit_FramesCount->setText(QString::number(m_nFrameBufferCount));

    connect(m_Ui->DisplayInterval_CheckBox, &QCheckBox::clicked, this,
            &DisplayOptionsDialog::displayEveryFrameClick);
    connect(m_Ui->AllocAndAnnounce_CheckBox, &QCheckBox::clicked, this,
            &DisplayOptionsDialog::useAllocAndAnnounceClick);
    connect(m_Ui->lineEdit_FramesCount, &QLineEdit::textChanged, this,
            &DisplayOptionsDialog::optionsFrameCountChanged);
    connect(this, &QDialog::accepted, this, &DisplayOptionsDialog::optionsAccepted);
}

DisplayOptionsDialog::~DisplayOptionsDialog() = default;

quint32 DisplayOptionsDialog::frameBufferCount() const
{
    return m_nFrameBufferCount;
}

bool DisplayOptionsDialog::displayEveryFrame() const
{
    return m_bDisplayEveryFrame;
}

bool DisplayOptionsDialog::useAllocAndAnnounce() const
{
    return m_bUseAllocAndAnnounce;
}

void DisplayOptionsDialog::activateAllocAndAnnounceForCsiDevice()
{
    m_bUseAllocAndAnnounce = true;
    // setChecked does not emit clicked, so the member is set directly as well.
    m_Ui->AllocAndAnnounce_CheckBox->setChecked(true);
    m_Ui->AllocAndAnnounce_CheckBox->setToolTip(m_Ui->AllocAndAnnounce_CheckBox->toolTip()
                                                + tr(" (device of type 'CSI' detected -> activate AllocAndAnnounce mode)"));
}

int DisplayOptionsDialog::run()
{
    m_Ui->lineEdit_FramesCount->setText(QString::number(m_nFrameBufferCount));
    return exec();
}

void DisplayOptionsDialog::displayEveryFrameClick(bool bIsChecked)
{
    m_Ui->Note_Label->setEnabled(bIsChecked);
    m_bDisplayEveryFrame = bIsChecked;
}

void DisplayOptionsDialog::useAllocAndAnnounceClick(bool bIsChecked)
{
    m_bUseAllocAndAnnounce = bIsChecked;
}

void DisplayOptionsDialog::optionsFrameCountChanged(const QString& sText)
{
    quint32 nCount = 0;
    // OK stays disabled while the text does not parse.
    m_Ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(parseFrameCount(sText, nCount));
}

void DisplayOptionsDialog::optionsAccepted()
{
    parseFrameCount(m_Ui->lineEdit_FramesCount->text(), m_nFrameBufferCount);
}
