#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class Histogram;
class QCheckBox;
class QGridLayout;
class QPrinter;
class QTableWidget;
class QToolButton;

// The histogram dock's content: print and export buttons, the plot, the auto-scale switch and,
// while the histogram is shown, the statistics table (minimum, maximum, mean per channel).
// Lives on the GUI thread; results reach it from the histogram thread through queued signals.
class HistogramWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HistogramWindow(QWidget* parent = nullptr);

    // Adds the plot and the auto-scale switch; called once after construction.
    void createGraphWidgets();
    // Adds the statistics table, filled with the latest statistics if any have arrived.
    void initializeStatistic();
    // Removes the statistics table, if there is one.
    void deinitializeStatistic();
    // One entry per channel in each list; sKind is "Mono8", "RGB", "Bayer" or "YUV" and decides
    // the label colours. Safe at any time: without a table the values wait for the next one.
    void setStatistic(const QStringList& labels, const QStringList& minimums, const QStringList& maximums,
                      const QStringList& means, const QString& sKind);

    // The statistics rows of a result (label, minimum, maximum, mean per channel) as the table's
    // columns. The kind follows the title; a title of no known format sets no statistics.
    void setStatisticRows(const QString& sHistogramTitle, const QVector<QStringList>& rows);

    // Renders the plot onto a printer the user (or a caller) has set up.
    void print(QPrinter& printer);
    // Writes the plot to a file whose type follows the name's extension (pdf, svg or an image
    // format Qt writes). False, after telling the user, when the file could not be written.
    bool exportTo(const QString& sFileName);
    // The save dialog's filters, joined with ";;".
    static QString exportFilters();

    Histogram* plot() const;

    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    void onPrint();
    void onExport();
    // The Y maximum is not used: the Y axis scales itself while auto scale is on, and otherwise
    // follows the user's zooming and panning.
    void updateHistogram(const QVector<QVector<quint32> >& histogramData, const QString& sNewHistogramTitle,
                         const double& nMaxHeight_YAxis, const double& nMaxWidth_XAxis);
    void onAutoScaleYAxisClick(bool bValue);

private:
    struct Statistic
    {
        QStringList labels;
        QStringList minimums;
        QStringList maximums;
        QStringList means;
        QString sKind;
    };

    void resetCurvesFor(const QString& sTitle);
    void fillStatisticTable();

    QGridLayout* m_Layout = nullptr;
    QToolButton* m_PrintButton = nullptr;
    QToolButton* m_ExportButton = nullptr;
    Histogram* m_Plot = nullptr;
    QCheckBox* m_AutoScale = nullptr;
    QTableWidget* m_StatisticTable = nullptr;
    Statistic m_LatestStatistic;
    QString m_sCurrentTitle;
    int m_nCurrentXMaximum = 0;
};
