/*
 * Builds the viewer window's status-bar labels, keeps pointers to them, and writes each value into
 * its label behind a translated prefix. The constructor adds six labels to the normal, left-hand
 * part of the bar through addLabel. Their left-to-right order follows the members' declaration
 * order, which the initializer list matches. The recording label goes in as a permanent widget at
 * the right and stays hidden until showRecording. Every label is created with the bar as parent. A
 * FrameStallWatch hears of each frame count, and when it reports a stall the frame-rate text
 * becomes a dash.
 */
#include "ViewerStatusBar.h"

#include "FrameStallWatch.h"
#include "OperatingStatusLabel.h"

#include <QCoreApplication>
#include <QStatusBar>

// The texts keep the window's translation context, where the translations have them.
namespace
{
// markConversionError switches the format label between this style and the error style below.
const QString kFormatLabelStyle = QStringLiteral("background-color: rgb(195,195,195); color: rgb(0,0,0)");
const QString kFormatLabelErrorStyle = QStringLiteral("background-color: rgb(196,0, 0); color: rgb(255,255,255)");
const QString kRecordingStyle = QStringLiteral("background-color: rgb(196,0,0); color: rgb(255,255,255)");
const QString kRecordingDroppingStyle =
    QStringLiteral("background-color: rgb(196,0,0); color: rgb(255,255,0); font-weight: bold");

// The object name lets the label be found by name; addWidget puts it after the labels already
// added.
QLabel* addLabel(QStatusBar& bar, QLabel* label, const char* sName)
{
    label->setObjectName(QLatin1String(sName));
    bar.addWidget(label);
    return label;
}
} // namespace

ViewerStatusBar::ViewerStatusBar(QStatusBar& bar, QObject* parent)
    : QObject(parent)
    , m_OperatingStatus(static_cast<OperatingStatusLabel*>(
          addLabel(bar, new OperatingStatusLabel(&bar), "m_OperatingStatusLabel")))
    , m_ImageSize(addLabel(bar, new QLabel(&bar), "m_ImageSizeLabel"))
    , m_Format(addLabel(bar, new QLabel(&bar), "m_FormatLabel"))
    , m_Frames(addLabel(bar, new QLabel(&bar), "m_FramesLabel"))
    , m_FrameRate(addLabel(bar, new QLabel(&bar), "m_FramerateLabel"))
    , m_Rgb(addLabel(bar, new QLabel(&bar), "m_RgbLabel"))
    , m_Recording(new QLabel(&bar))
    , m_StallWatch(new FrameStallWatch(this))
{
    // As a permanent widget it is not hidden by the bar's temporary messages; it stays hidden
    // until a recording is shown.
    m_Recording->setObjectName(QStringLiteral("m_RecordingLabel"));
    bar.addPermanentWidget(m_Recording);
    m_Recording->hide();
    // Only the rate text is replaced; the next rate the frame observer reports overwrites the
    // dash.
    connect(m_StallWatch, &FrameStallWatch::stalled, this, [this] { showFrameRate(QStringLiteral("–")); });
}

OperatingStatusLabel* ViewerStatusBar::operatingStatus() const
{
    return m_OperatingStatus;
}

void ViewerStatusBar::showFrameRate(const QString& sFPS)
{
    m_FrameRate->setText(QCoreApplication::translate("ViewerWindow", " Current FPS: ") + sFPS + " ");
}

void ViewerStatusBar::showFrameCount(unsigned int nFrames)
{
    m_Frames->setText(QCoreApplication::translate("ViewerWindow", "Frames: ") + QString::number(nFrames) + " ");
    // Each counted frame is reported to the stall watch, so it can judge when frames stop.
    m_StallWatch->frameArrived();
}

void ViewerStatusBar::showRgbValue(const QString& sValue)
{
    m_Rgb->setText(sValue);
}

void ViewerStatusBar::showImage(const QString& sFormat, const QString& sWidth, const QString& sHeight)
{
    m_Format->setText(QCoreApplication::translate("ViewerWindow", "Pixel Format: ") + sFormat + " ");
    // Height comes before width: sHeight "480" and sWidth "640" give "Size H: 480 ,W: 640 ".
    m_ImageSize->setText(QCoreApplication::translate("ViewerWindow", "Size H: ") + sHeight + QCoreApplication::translate("ViewerWindow", " ,W: ") + sWidth + " ");
}

void ViewerStatusBar::markConversionError(bool bFailed)
{
    m_Format->setStyleSheet(bFailed ? kFormatLabelErrorStyle : kFormatLabelStyle);
}

void ViewerStatusBar::showRecording(const QString& sText, bool bDropping)
{
    m_Recording->setStyleSheet(bDropping ? kRecordingDroppingStyle : kRecordingStyle);
    m_Recording->setText(sText);
    // The style is applied again on every call, so the stronger dropping style takes effect on the
    // first update after frames drop.
    m_Recording->show();
}

void ViewerStatusBar::clearRecording()
{
    m_Recording->hide();
    m_Recording->clear();
}
