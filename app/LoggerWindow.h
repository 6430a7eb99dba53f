#pragma once

#include "LyrViewerLogCategory.h"

#include <QListWidget>

class QTime;

// The main window's log: one list line per message, newest at the bottom. GUI thread only.
class LoggerWindow : public QListWidget
{
    Q_OBJECT

public:
    explicit LoggerWindow(QWidget* parent = nullptr);

    void logging(const QString& sText, const LyrViewerLogCategory& category);

    static QString lineText(const QTime& time, const QString& sText);
    // Empty for a value outside the enumeration: such a line is shown without icon.
    static QString iconPath(int nCategory);
};
