#pragma once

#include "LyrViewerLogCategory.h"

#include <QWidget>

class QPushButton;
class QTextEdit;

// A text window of the information window's document area: the log ("Logging") or the camera's
// event messages ("Event Viewer", which alone has Pause and Clear). Deletes itself when closed.
class MdiChild : public QWidget
{
    Q_OBJECT

public:
    explicit MdiChild(const QString& sName);

    // Information lines are plain text; the other categories show only the first line, coloured.
    void setLogger(const QStringList& lines, const LyrViewerLogCategory& category);
    QString getName() const;
    bool getPauseState() const;
    // Pauses without touching the button, for a window that is being taken down.
    void stopLogger();
    void clearLogger();

public slots:
    void onClearLogger();
    void onPauseLogger();

private:
    void appendPlainText(const QString& sText);
    void appendColouredLine(const QString& sLine, const LyrViewerLogCategory& category);

    QString m_sName;
    QTextEdit* m_Logger;
    QPushButton* m_StartStopButton = nullptr;
    bool m_bIsPaused = false;
};
