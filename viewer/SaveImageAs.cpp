#include "SaveImageAs.h"

#include "GreyImage.h"
#include "TiffSavingChoice.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>

namespace
{
const QString kMessageTitle = QStringLiteral("Lyr Viewer");
const QString kTiffFilter = QStringLiteral("*.tif");

// "*.png" → ".png"
QString suffixOf(const QString& sFilter)
{
    return sFilter.mid(1);
}
} // namespace

SaveImageAs::SaveImageAs(LyrApi::CameraPtr camera, QAction* allow16BitTiff, QWidget* window,
                         const ImageWriter& writer)
    : m_pCam(std::move(camera))
    , m_Allow16BitTiff(allow16BitTiff)
    , m_Window(window)
    , m_Writer(writer)
{
}

SaveImageAs::~SaveImageAs()
{
    delete m_Dialog;
}

void SaveImageAs::onImageShown(const QImage& image)
{
    m_DisplayedImage = image;
}

void SaveImageAs::onFullBitDepthFrame(const tFrameInfo& frame)
{
    m_LastFrame = frame;
}

QStringList SaveImageAs::fileFilters() const
{
    QStringList filters;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
    {
        filters.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    }
    // 16-bit TIFF is ours, whether or not Qt has a TIFF plug-in.
    if (m_Writer.IsAvailable() && !filters.contains(kTiffFilter))
    {
        filters.append(kTiffFilter);
    }
    filters.removeDuplicates();
    return filters;
}

bool SaveImageAs::savesSixteenBitTiff(const QString& sFilter) const
{
    return m_Writer.IsAvailable() && m_Allow16BitTiff->isChecked() && sFilter.contains(QStringLiteral(".tif"))
           && TiffSavingChoice::isDeepFormat(m_pCam);
}

void SaveImageAs::run()
{
    const QImage image = m_DisplayedImage;
    const tFrameInfo frame = m_LastFrame;
    if (image.isNull())
    {
        QMessageBox::warning(m_Window, kMessageTitle, tr("No image to save"));
        return;
    }

    delete m_Dialog;
    m_Dialog = new QFileDialog(m_Window, tr("Save Image"), m_sLastDirectory);
    m_Dialog->setWindowFlags(m_Window->windowFlags()
                             & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint
                                 | Qt::WindowMaximizeButtonHint));
    m_Dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_Dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_Dialog->setNameFilters(fileFilters());
    m_Dialog->selectNameFilter(m_sLastFilter);
    // The dialog adds the suffix before it asks about replacing a file, so that the question
    // names the file that will be written.
    m_Dialog->setDefaultSuffix(suffixOf(m_sLastFilter).mid(1));
    connect(m_Dialog, &QFileDialog::filterSelected, m_Dialog,
            [dialog = m_Dialog.data()](const QString& sFilter) { dialog->setDefaultSuffix(suffixOf(sFilter).mid(1)); });
    if (m_Dialog->exec() != QDialog::Accepted || m_Dialog.isNull())
    {
        return;
    }
    m_sLastFilter = m_Dialog->selectedNameFilter();
    m_sLastDirectory = m_Dialog->directory().absolutePath();
    const QStringList files = m_Dialog->selectedFiles();
    if (files.isEmpty())
    {
        return;
    }
    QString sFileName = files.first();
    // A suffix typed that names a type the program writes wins over the type list: "img.tif"
    // under "*.png" is a TIFF, not an 8-bit PNG called "img.tif.png".
    const QString sTypedFilter = QStringLiteral("*.") + QFileInfo(sFileName).suffix().toLower();
    const QString sFilter = fileFilters().contains(sTypedFilter) ? sTypedFilter : m_sLastFilter;
    if (!sFileName.endsWith(suffixOf(sFilter), Qt::CaseInsensitive))
    {
        // A name with a suffix the program cannot write keeps it and gets the filter's as well;
        // the dialog asked about the name without it.
        sFileName += suffixOf(sFilter);
        if (QFileInfo::exists(sFileName)
            && QMessageBox::question(m_Window, kMessageTitle,
                                     tr("%1 already exists.\nDo you want to replace it?").arg(sFileName),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes)
        {
            return;
        }
    }

    QString sProblem;
    if (save(image, frame, sFilter, sFileName, sProblem))
    {
        QMessageBox::information(m_Window, kMessageTitle, tr("Image: ") + sFileName + tr(" saved successfully"));
    }
    else if (!sProblem.isEmpty())
    {
        emit logging(sProblem);
        QMessageBox::warning(m_Window, kMessageTitle, tr("Error saving image") + QStringLiteral("\n") + sProblem);
    }
}

bool SaveImageAs::save(const QImage& image, const tFrameInfo& frame, const QString& sFilter,
                       const QString& sFileName, QString& sProblem)
{
    if (savesSixteenBitTiff(sFilter))
    {
        if (frame.Data() == nullptr)
        {
            // An empty file would pass for an image; the user learns what to do instead.
            QMessageBox::warning(m_Window, kMessageTitle,
                                 tr("No full-bit-depth frame has arrived yet, so there is nothing to save as "
                                    "16-bit TIFF. Start acquisition with \"Allow 16-Bit Tiff Saving\" checked, "
                                    "then save again."));
            return false;
        }
        if (m_Writer.WriteTiff(frame, sFileName, sProblem, AtomicFile::Target::Replace))
        {
            return true;
        }
        sProblem = QStringLiteral("error could not write TIFF file ") + sProblem;
        return false;
    }
    const QImage saved = TiffSavingChoice::isGreyFormat(m_pCam) ? GreyImage::reduce(image) : image;
    if (ImageWriter::WriteImage(saved, sFileName, sProblem))
    {
        return true;
    }
    sProblem = QStringLiteral("error could not write image ") + sProblem;
    return false;
}
