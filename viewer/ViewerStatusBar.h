#pragma once

#include <QObject>
#include <QString>

class FrameStallWatch;
class OperatingStatusLabel;
class QLabel;
class QStatusBar;

// The fields of a viewer window's status bar: acquisition state, image size, pixel format,
// frame count, frame rate and the RGB value under the mouse. The labels belong to the status bar.
// The frame rate shows "–" once frames stop coming for two frame periods, instead of the last rate.
class ViewerStatusBar : public QObject
{
    Q_OBJECT

public:
    ViewerStatusBar(QStatusBar& bar, QObject* parent);

    OperatingStatusLabel* operatingStatus() const;

    void showFrameRate(const QString& sFPS);
    // One per frame received whole.
    void showFrameCount(unsigned int nFrames);
    void showRgbValue(const QString& sValue);
    // A format that could not be converted for display is marked.
    void showImage(const QString& sFormat, const QString& sWidth, const QString& sHeight);
    void markConversionError(bool bFailed);
    // The red indicator of a running recording; marked harder once frames were dropped.
    void showRecording(const QString& sText, bool bDropping);
    void clearRecording();

private:
    OperatingStatusLabel* m_OperatingStatus;
    QLabel* m_ImageSize;
    QLabel* m_Format;
    QLabel* m_Frames;
    QLabel* m_FrameRate;
    QLabel* m_Rgb;
    QLabel* m_Recording;
    FrameStallWatch* m_StallWatch;
};
