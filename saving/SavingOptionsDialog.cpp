/*
 * A modal options dialog for an image series. The constructor fills the destination and name
 * fields. open() rebuilds the format list from the writers Qt has and reselects the last accepted
 * format. accept() checks the fields, picks a base name that collides with no existing file
 * through SeriesNaming, and stores the values that the getters return. The folder button opens a
 * directory picker that only writes the destination field; nothing is taken until accept().
 */
#include "SavingOptionsDialog.h"

#include "SeriesNaming.h"
#include "ui_SavingOptionsDialog.h"

#include <QFileInfo>
#include <QFileDialog>
#include <QImageWriter>
#include <QMessageBox>

namespace
{
const QString kMessageTitle = QStringLiteral(" Lyr Viewer");
const QString kMessagePrefix = QStringLiteral("<Save Image Options> ");
} // namespace

SavingOptionsDialog::SavingOptionsDialog(QWidget* parent, Qt::WindowFlags flags, const QString& sDestination,
                                         const QString& sName, bool bOfferTiff)
    : QDialog(parent, flags)
    , m_Ui(std::make_unique<Ui::SavingOptionsDialog>())
    , m_sDestination(sDestination)
    , m_sBaseName(sName)
    , m_bOfferTiff(bOfferTiff)
{
    // setupUi must run before any m_Ui widget is touched, because it creates them.
    m_Ui->setupUi(this);
    m_Ui->ImageDestination_Edit->setText(sDestination);
    m_Ui->ImageName_Edit->setText(sName);
    connect(m_Ui->ImageDestinationButton, &QPushButton::clicked, this, &SavingOptionsDialog::chooseDestination);
}

SavingOptionsDialog::~SavingOptionsDialog() = default;

QStringList SavingOptionsDialog::seriesFormats(bool bWithTiff)
{
    QStringList formats;
    // Only what Qt can write: a format it only reads would fail at every file of the series.
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
    {
        // Qt reports plug-in names such as "png"; each becomes a lower-case extension with its
        // dot, ".png".
        formats.append(QLatin1Char('.') + QString::fromLatin1(format).toLower());
    }
    if (bWithTiff)
    {
        formats.append(QStringLiteral(".tif"));
    }
    // Drops the ".tif" added above when Qt's own TIFF plug-in already listed it; the first
    // occurrence stays. This runs before ".bin" is appended, so the raw format is always last.
    formats.removeDuplicates();
    formats.append(SeriesNaming::kRawFormat);
    return formats;
}

void SavingOptionsDialog::open()
{
    m_Ui->ImageFormat_ComboBox->clear();
    m_Ui->ImageFormat_ComboBox->addItems(seriesFormats(m_bOfferTiff));
    // Before the first accepted dialog, or when the remembered format is no longer offered, the
    // combo keeps its first entry, which addItems made current.
    const int nRemembered = m_Ui->ImageFormat_ComboBox->findText(m_sFormat, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nRemembered >= 0)
    {
        m_Ui->ImageFormat_ComboBox->setCurrentIndex(nRemembered);
    }
    // Window-modal blocks only the parent's window chain; QDialog::open() returns at once and the
    // result arrives through the dialog's signals.
    setWindowModality(Qt::WindowModal);
    QDialog::open();
}

void SavingOptionsDialog::accept()
{
    const QString sDestination = m_Ui->ImageDestination_Edit->text();
    const QString sName = m_Ui->ImageName_Edit->text();
    // The two checks are separate so that both warnings appear when both fields are empty.
    if (sDestination.isEmpty())
    {
        QMessageBox::warning(this, kMessageTitle, kMessagePrefix + tr("Please choose your destination path!"));
    }
    if (sName.isEmpty())
    {
        QMessageBox::warning(this, kMessageTitle, kMessagePrefix + tr("Please give a name!"));
    }
    if (sDestination.isEmpty() || sName.isEmpty())
    {
        // Returning without QDialog::accept() keeps the dialog open, and no member has been
        // assigned yet, so the previously accepted values stay.
        return;
    }

    m_sFormat = m_Ui->ImageFormat_ComboBox->currentText();
    m_sDestination = sDestination;
    m_nNumberOfImages = static_cast<unsigned int>(m_Ui->NumberOfFrames_SpinBox->value());
    // The base name may grow: "shot" becomes "shot_New" when, for example, shot_1.png already
    // exists. It is written back to the field so the user sees the name actually used.
    m_sBaseName = SeriesNaming::freeBaseName(sDestination, sName, m_sFormat, m_nNumberOfImages);
    m_Ui->ImageName_Edit->setText(m_sBaseName);
    QDialog::accept();
}

void SavingOptionsDialog::chooseDestination()
{
    QFileDialog dialog(this, tr("Destination"), m_Ui->ImageDestination_Edit->text());
    // The picker gets this dialog's window flags, so it looks and behaves like its parent.
    dialog.setWindowFlags(windowFlags());
    // Qt's own dialog, directories only; symlinks are kept as typed rather than replaced by their
    // targets.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, tr("Destination Path"));
    dialog.setLabelText(QFileDialog::FileType, tr("Type"));
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted)
    {
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    // A cancelled or empty choice leaves the field alone; absoluteFilePath turns a relative pick
    // into a full path.
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
    {
        m_Ui->ImageDestination_Edit->setText(QFileInfo(chosen.first()).absoluteFilePath());
    }
}
