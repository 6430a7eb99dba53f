#pragma once

#include <QLabel>

// The status bar's first field: whether acquisition is ready, running or failed to start.
class OperatingStatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit OperatingStatusLabel(QWidget* parent);

    void showReady();
    void showRunning();
    // sWhat names the failed step, e.g. " Failed to start! Error: ".
    void showFailure(const QString& sWhat, int nError);
};
