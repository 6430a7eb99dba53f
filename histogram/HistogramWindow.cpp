/*
 * Builds and drives the histogram panel: a grid that holds the print and export buttons on row 0,
 * the plot on row 2, and below it the auto-scale switch and an optional statistics table.
 * updateHistogram takes bin vectors and a title, and the format words in that title decide which
 * curves are cleared, shown and fed. Statistics are kept in m_LatestStatistic apart from the
 * table, so they outlive removing and re-adding the table. Printing and export render the plot
 * through QwtPlotRenderer. createGraphWidgets has to run before updating, printing, exporting or
 * filtering events, because those dereference m_Plot unchecked.
 */
#include "HistogramWindow.h"

#include "AtomicFile.h"
#include "Histogram.h"

#include <qwt_plot_renderer.h>

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QToolButton>

namespace
{
// The switch and the table are added at rowCount(), so they land below the plot whatever rows came
// before.
constexpr int kPlotRow = 2;
constexpr int kStatisticTableHeight = 160;
// With 85 dpi, picture formats come out at about 1004 × 669 pixels (300 mm / 25.4 × 85, 200 mm /
// 25.4 × 85).
const QSizeF kExportSizeMm(300.0, 200.0);
constexpr int kExportResolutionDpi = 85;

QToolButton* toolButton(const QString& sIcon, const QString& sToolTip, QWidget* parent)
{
    // The parent owns the button, so it goes with the window.
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(sIcon));
    button->setIconSize(QSize(32, 32));
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(sToolTip);
    return button;
}

// Qt 5 writes no PostScript, so the plot goes to PDF, SVG or a picture format.
QStringList writableSuffixes()
{
    QStringList suffixes{QStringLiteral("pdf"), QStringLiteral("svg")};
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
    {
        // Lower-cased because exportTo compares these against a lower-cased suffix.
        suffixes << QString::fromLatin1(format).toLower();
    }
    return suffixes;
}

// Puts a finished export in the target's place; whatever fails, the temporary file goes.
// Synced and renamed over the target in one step: there is no moment without a file of that name.
bool replaceWith(QTemporaryFile& rendered, const QString& sTarget, QString& sProblem)
{
    // Auto-removal is turned off before the hand-over so the temporary object's destructor leaves
    // the path alone. On failure the file is removed by hand below.
    rendered.setAutoRemove(false);
    const bool bReplaced = AtomicFile::replace(rendered.fileName(), sTarget, sProblem);
    if (!bReplaced)
    {
        QFile::remove(rendered.fileName());
    }
    return bReplaced;
}

// The channels whose curves a histogram title's format draws; none for a notice.
QStringList drawnChannels(const QString& sTitle)
{
    // Tests run in this order, so "Mono" wins over any later word, and "YUV" wins over "RGB8",
    // "BGR8" or "Bayer".
    if (sTitle.contains("Mono"))
    {
        return {QStringLiteral("M")};
    }
    if (sTitle.contains("YUV"))
    {
        return {QStringLiteral("Y"), QStringLiteral("U"), QStringLiteral("V")};
    }
    if (sTitle.contains("RGB8") || sTitle.contains("BGR8") || sTitle.contains("Bayer"))
    {
        return {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    }
    return {};
}

void setColours(QTableWidgetItem* item, const QColor& background, const QColor& text = QColor())
{
    item->setBackground(background);
    // The default, invalid colour keeps the item's text colour as it is.
    if (text.isValid())
    {
        item->setForeground(text);
    }
}
} // namespace

HistogramWindow::HistogramWindow(QWidget* parent)
    : QWidget(parent)
    , m_Layout(new QGridLayout(this))
{
    // m_Layout was created with this as parent and is therefore the widget's layout; the buttons
    // take its top row.
    auto* buttons = new QHBoxLayout;
    m_PrintButton = toolButton(QStringLiteral(":/LyrViewer/Images/print.png"), tr("Print the histogram"), this);
    m_PrintButton->setObjectName("m_PrintButton");
    m_ExportButton = toolButton(QStringLiteral(":/LyrViewer/Images/pdf.png"), tr("Export the histogram to PDF"), this);
    m_ExportButton->setObjectName("m_ExportButton");
    buttons->addWidget(m_PrintButton);
    buttons->addWidget(m_ExportButton);
    buttons->addStretch();
    m_Layout->addLayout(buttons, 0, 0);
    connect(m_PrintButton, &QToolButton::clicked, this, &HistogramWindow::onPrint);
    connect(m_ExportButton, &QToolButton::clicked, this, &HistogramWindow::onExport);
}

void HistogramWindow::createGraphWidgets()
{
    // The title is a single space until the first result sets a real one.
    m_Plot = new Histogram(QStringLiteral(" "), this);
    m_Layout->addWidget(m_Plot, kPlotRow, 0);
    m_AutoScale = new QCheckBox(tr("Auto scale Y-AXIS ON"), this);
    // Starts checked. Unchecking happens on the user's click or on a wheel zoom, as handled in
    // eventFilter.
    m_AutoScale->setChecked(true);
    m_Layout->addWidget(m_AutoScale, m_Layout->rowCount(), 0);
    connect(m_AutoScale, &QCheckBox::clicked, this, &HistogramWindow::onAutoScaleYAxisClick);
    // Over the canvas the magnifier zooms; the axes belong to the plot itself.
    m_Plot->installEventFilter(this);
    // Wheel events over the drawing area go to the canvas, not to the plot, so both need the
    // filter.
    m_Plot->canvas()->installEventFilter(this);
}

void HistogramWindow::initializeStatistic()
{
    // Removing any earlier table first means a second call replaces it instead of adding another.
    deinitializeStatistic();
    m_StatisticTable = new QTableWidget(0, 4, this);
    m_StatisticTable->setHorizontalHeaderLabels({QString(), tr("Minimum"), tr("Maximum"), tr("Mean")});
    m_StatisticTable->setFixedHeight(kStatisticTableHeight);
    m_StatisticTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_StatisticTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_StatisticTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_StatisticTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_StatisticTable->verticalHeader()->hide();
    m_Layout->addWidget(m_StatisticTable, m_Layout->rowCount(), 0);
    // Shows the last statistics received, including ones that arrived while there was no table.
    fillStatisticTable();
}

void HistogramWindow::deinitializeStatistic()
{
    delete m_StatisticTable;
    m_StatisticTable = nullptr;
}

void HistogramWindow::setStatistic(const QStringList& labels, const QStringList& minimums, const QStringList& maximums,
                                   const QStringList& means, const QString& sKind)
{
    m_LatestStatistic = Statistic{labels, minimums, maximums, means, sKind};
    // Does nothing visible while there is no table, but the values are kept for the next one.
    fillStatisticTable();
}

void HistogramWindow::setStatisticRows(const QString& sHistogramTitle, const QVector<QStringList>& rows)
{
    QString sKind;
    int nChannels = 0;
    if (sHistogramTitle.contains("Mono"))
    {
        // Every Mono title without "Mono8" counts as "Mono12".
        sKind = sHistogramTitle.contains("Mono8") ? "Mono8" : "Mono12";
        nChannels = 1;
    }
    else if (sHistogramTitle.contains("RGB8") || sHistogramTitle.contains("BGR8") || sHistogramTitle.contains("YUV")
             || sHistogramTitle.contains("Bayer"))
    {
        // A later match wins.
        sKind = (sHistogramTitle.contains("RGB8") || sHistogramTitle.contains("BGR8")) ? "RGB" : sKind;
        // For example, "BayerRG8 YUV" first gives "RGB" (it contains "RGB8"), then "Bayer", and
        // ends as "YUV".
        sKind = sHistogramTitle.contains("Bayer") ? "Bayer" : sKind;
        sKind = sHistogramTitle.contains("YUV") ? "YUV" : sKind;
        nChannels = 3;
    }
    if (nChannels == 0)
    {
        return;
    }

    // Turns rows into columns. For example, {"R","0","255","127.5"} and {"G",…} put "R" and "G"
    // into columns[0] (labels) and "0" into columns[1] (minimums). Rows beyond the channel count
    // are ignored, and a short row leaves its later columns short.
    QStringList columns[4];
    for (int nChannel = 0; nChannel < nChannels && nChannel < rows.size(); ++nChannel)
    {
        for (int k = 0; k < 4 && k < rows[nChannel].size(); ++k)
        {
            columns[k] << rows[nChannel][k];
        }
    }
    setStatistic(columns[0], columns[1], columns[2], columns[3], sKind);
}

void HistogramWindow::fillStatisticTable()
{
    if (m_StatisticTable == nullptr)
    {
        return;
    }
    const Statistic& statistic = m_LatestStatistic;
    // clearContents deletes the old items, and the row count then follows the number of labels.
    m_StatisticTable->clearContents();
    const int nRows = statistic.labels.size();
    m_StatisticTable->setRowCount(nRows);
    for (int i = 0; i < nRows; ++i)
    {
        m_StatisticTable->setItem(i, 0, new QTableWidgetItem(statistic.labels[i]));
    }

    if (nRows == 1)
    {
        // A single row is drawn white on black whatever its kind.
        setColours(m_StatisticTable->item(0, 0), Qt::black, Qt::white);
    }
    else if (nRows == 3 && (statistic.sKind == "RGB" || statistic.sKind.contains("Bayer")))
    {
        setColours(m_StatisticTable->item(0, 0), Qt::red);
        setColours(m_StatisticTable->item(1, 0), Qt::green);
        setColours(m_StatisticTable->item(2, 0), Qt::blue, Qt::white);
    }
    else if (nRows == 3 && statistic.sKind == "YUV")
    {
        setColours(m_StatisticTable->item(0, 0), Qt::darkYellow);
        setColours(m_StatisticTable->item(1, 0), Qt::darkCyan);
        setColours(m_StatisticTable->item(2, 0), Qt::darkMagenta);
    }

    int nColumn = 1;
    for (const QStringList* values : {&statistic.minimums, &statistic.maximums, &statistic.means})
    {
        // A list shorter than the labels leaves cells empty. A longer list is cut at the row
        // count.
        for (int i = 0; i < values->size() && i < nRows; ++i)
        {
            m_StatisticTable->setItem(i, nColumn, new QTableWidgetItem(values->at(i)));
        }
        ++nColumn;
    }
}

void HistogramWindow::updateHistogram(const QVector<QVector<quint32> >& histogramData,
                                      const QString& sNewHistogramTitle, const double& /*nMaxHeight_YAxis*/,
                                      const double& nMaxWidth_XAxis)
{
    // Curves are reset and the X range is set only when the title changes. The same title just
    // refills the bins.
    if (sNewHistogramTitle != m_sCurrentTitle)
    {
        m_Plot->setHistogramTitle(sNewHistogramTitle);
        resetCurvesFor(sNewHistogramTitle);
        // A notice of an unsupported format changes the title alone.
        const QStringList channels = drawnChannels(sNewHistogramTitle);
        if (!channels.isEmpty())
        {
            m_Plot->showCurves(channels);
        }
        m_Plot->setBottomAxisX(nMaxWidth_XAxis);
        // Kept as a whole number for onAutoScaleYAxisClick, so 4095.9 becomes 4095.
        m_nCurrentXMaximum = static_cast<int>(nMaxWidth_XAxis);
        m_sCurrentTitle = sNewHistogramTitle;
    }

    // Data is drawn only if the vector count fits the title: one vector for Mono, three for the
    // colour or YUV formats. The tests are independent, so a title that matches both three-channel
    // groups feeds both sets of curves.
    if (histogramData.size() == 1 && m_sCurrentTitle.contains("Mono"))
    {
        m_Plot->populate(histogramData[0], QStringLiteral("M"));
    }
    const bool bThreeChannels = histogramData.size() == 3;
    if (bThreeChannels
        && (m_sCurrentTitle.contains("RGB8") || m_sCurrentTitle.contains("BGR8") || m_sCurrentTitle.contains("Bayer")))
    {
        m_Plot->populate(histogramData[0], QStringLiteral("R"));
        m_Plot->populate(histogramData[1], QStringLiteral("G"));
        m_Plot->populate(histogramData[2], QStringLiteral("B"));
    }
    if (bThreeChannels && m_sCurrentTitle.contains("YUV"))
    {
        m_Plot->populate(histogramData[0], QStringLiteral("Y"));
        m_Plot->populate(histogramData[1], QStringLiteral("U"));
        m_Plot->populate(histogramData[2], QStringLiteral("V"));
    }
}

// A new format clears the curves it will draw. The tests run on the whole title, frame size
// included, so an "8" in the size clears the colour curves too; curves that the new format
// does not draw otherwise keep their last data.
void HistogramWindow::resetCurvesFor(const QString& sTitle)
{
    // Zero curves are 256 bins for 8-bit formats and 4096 for BayerRG12.
    const QVector<quint32> zeros8Bit(256, 0);
    const QVector<quint32> zeros12Bit(4096, 0);
    if (sTitle.contains("Mono"))
    {
        m_Plot->populate(zeros8Bit, QStringLiteral("M"));
    }
    const QStringList rgb{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    if (sTitle.contains("8"))
    {
        for (const QString& sKey : rgb)
        {
            m_Plot->populate(zeros8Bit, sKey);
        }
    }
    if (sTitle.contains("BayerRG12"))
    {
        for (const QString& sKey : rgb)
        {
            m_Plot->populate(zeros12Bit, sKey);
        }
    }
    if (sTitle.contains("YUV"))
    {
        for (const QString& sKey : {QStringLiteral("Y"), QStringLiteral("U"), QStringLiteral("V")})
        {
            m_Plot->populate(zeros8Bit, sKey);
        }
    }
}

void HistogramWindow::onAutoScaleYAxisClick(bool bValue)
{
    if (bValue)
    {
        // X is set to automatic only so the next line can pin it to 0..m_nCurrentXMaximum.
        m_Plot->setAxisAutoScale(QwtPlot::yLeft, true);
        m_Plot->setAxisAutoScale(QwtPlot::xBottom, true);
        // A fixed X scale ends automatic scaling of X again, so only Y stays automatic.
        m_Plot->setAxisScale(QwtPlot::xBottom, 0.0, m_nCurrentXMaximum);
    }
    else
    {
        m_Plot->setAxisAutoScale(QwtPlot::yLeft, false);
        m_Plot->setAxisAutoScale(QwtPlot::xBottom, false);
    }
}

bool HistogramWindow::eventFilter(QObject* object, QEvent* event)
{
    // Zooming with the wheel takes over the Y axis; the switch shows that and, clicked again,
    // hands the axis back to automatic scaling.
    if ((object == m_Plot || object == m_Plot->canvas()) && event->type() == QEvent::Wheel)
    {
        // setChecked does not emit clicked, so onAutoScaleYAxisClick does not run here; the axis
        // stays as the zoom left it. Returning false lets the wheel event still reach the plot.
        m_AutoScale->setChecked(false);
    }
    return false;
}

void HistogramWindow::onPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    QString sDocumentName = m_Plot->title().text();
    if (!sDocumentName.isEmpty())
    {
        // A two-line title such as "RGB8\n640x480" becomes the document name "RGB8 -- 640x480".
        sDocumentName.replace("\n", " -- ");
        printer.setDocName(sDocumentName);
    }
    printer.setCreator(QStringLiteral("Histogram"));
    printer.setPageOrientation(QPageLayout::Landscape);

    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
    {
        print(printer);
    }
}

void HistogramWindow::print(QPrinter& printer)
{
    QwtPlotRenderer renderer;
    if (printer.colorMode() == QPrinter::GrayScale)
    {
        // In gray scale, the canvas background is dropped and the scales are framed, so the curves
        // stand on white paper.
        renderer.setDiscardFlag(QwtPlotRenderer::DiscardCanvasBackground);
        renderer.setLayoutFlag(QwtPlotRenderer::FrameWithScales);
    }
    renderer.renderTo(m_Plot, printer);
}

void HistogramWindow::onExport()
{
    // The dialog does not warn about overwriting. An existing file is replaced only once a new one
    // has been rendered, in exportTo.
    const QString sFileName = QFileDialog::getSaveFileName(this, tr("Export File Name"), QStringLiteral("Histogram.pdf"),
                                                           exportFilters(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!sFileName.isEmpty())
    {
        exportTo(sFileName);
    }
}

bool HistogramWindow::exportTo(const QString& sFileName)
{
    // For example, "Plot.PNG" gives "png", which matches the lower-cased list.
    const QString sSuffix = QFileInfo(sFileName).suffix().toLower();
    // The renderer writes nothing, and says nothing, for a type it does not know or a file it
    // cannot create. It renders into a new file beside the target, so an older file of that name
    // neither passes for the export nor is lost when the export fails.
    QString sProblem;
    if (writableSuffixes().contains(sSuffix))
    {
        // Created in the target's own directory, with the target's suffix, so the renderer picks
        // the same format and the final rename stays within one directory.
        QTemporaryFile rendered(QFileInfo(sFileName).absolutePath() + QStringLiteral("/.histogram-XXXXXX.") + sSuffix);
        if (rendered.open())
        {
            // open() has only created the file. It is closed so the renderer can write to it by
            // name.
            rendered.close();
            QwtPlotRenderer renderer;
            renderer.renderDocument(m_Plot, rendered.fileName(), sSuffix, kExportSizeMm, kExportResolutionDpi);
            // An empty file counts as failure, since the renderer reports none. In that case
            // sProblem stays empty and the warning carries no detail.
            if (QFileInfo(rendered.fileName()).size() > 0 && replaceWith(rendered, sFileName, sProblem))
            {
                return true;
            }
        }
        else
        {
            sProblem = sFileName + QStringLiteral(": ") + rendered.errorString();
        }
    }
    // Also reached at once for a suffix that cannot be written, without creating any file.
    QMessageBox::warning(this, tr("Export"),
                         tr("The histogram could not be written to %1.").arg(sFileName)
                             + (sProblem.isEmpty() ? QString() : QStringLiteral("\n") + sProblem));
    return false;
}

QString HistogramWindow::exportFilters()
{
    QStringList filters{tr("PDF Documents (*.pdf)"), tr("SVG Documents (*.svg)")};
    const QList<QByteArray> imageFormats = QImageWriter::supportedImageFormats();
    if (!imageFormats.isEmpty())
    {
        QStringList patterns;
        for (const QByteArray& format : imageFormats)
        {
            // Format names are used as Qt reports them, for example "*.png *.jpg".
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
        }
        filters << tr("Images (") + patterns.join(' ') + ")";
    }
    // ";;" is the separator QFileDialog expects between filters.
    return filters.join(";;");
}

Histogram* HistogramWindow::plot() const
{
    // Null until createGraphWidgets has run.
    return m_Plot;
}
