#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui
{
class SavingOptionsDialog;
}

// "Saving Options": where an image series goes, its base name, its format and its length. The
// values take effect when the dialog is accepted; a cancelled dialog leaves the series as it was
// set up last.
class SavingOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // bOfferTiff adds ".tif" where Qt has no TIFF plug-in, for series of 16-bit TIFF files.
    SavingOptionsDialog(QWidget* parent, Qt::WindowFlags flags, const QString& sDestination, const QString& sName,
                        bool bOfferTiff);
    ~SavingOptionsDialog() override;

    // The formats Qt writes as ".png", ".bmp", ..., with ".tif" when asked, followed by the raw
    // frame format ".bin".
    static QStringList seriesFormats(bool bWithTiff);

    // The accepted values.
    QString destination() const { return m_sDestination; }
    QString baseName() const { return m_sBaseName; }
    QString format() const { return m_sFormat; }
    unsigned int numberOfImages() const { return m_nNumberOfImages; }

    // Fills the format list anew and shows the dialog without blocking.
    void open() override;

    // Refuses an empty destination or name with a message and stays open; otherwise renames the
    // series so that it overwrites no earlier one, takes the values and closes.
    void accept() override;

private slots:
    void chooseDestination();

private:
    std::unique_ptr<Ui::SavingOptionsDialog> m_Ui;
    QString m_sDestination;
    QString m_sBaseName;
    QString m_sFormat;
    unsigned int m_nNumberOfImages = 0;
    const bool m_bOfferTiff;
};
