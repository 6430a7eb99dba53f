/*
 * Shows the acquisition state in the status bar as one of three texts, each on its own background:
 * black for ready, green for running, red for a failure with its error number.
 */
#include "OperatingStatusLabel.h"

#include "ViewerText.h"

OperatingStatusLabel::OperatingStatusLabel(QWidget* parent)
    : QLabel(parent)
{
    // A new label starts in the ready state.
    showReady();
}

void OperatingStatusLabel::showReady()
{
    setText(tr(" Ready "));
    setStyleSheet("background-color: rgb(0,0, 0); color: rgb(255,255,255)");
}

void OperatingStatusLabel::showRunning()
{
    setText(tr(" Running... "));
    setStyleSheet("background-color: rgb(0,128, 0); color: rgb(255,255,255)");
}

void OperatingStatusLabel::showFailure(const QString& sWhat, int nError)
{
    setText(ViewerText::withError(sWhat, nError));
    setStyleSheet("background-color: rgb(196,0, 0); color: rgb(255,255,255)");
}
