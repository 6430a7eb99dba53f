/*
 * Appends one list line per message, prefixed with the local time and given its category's icon,
 * and scrolls so the newest line stays in view.
 */
#include "LoggerWindow.h"

#include <QTime>

LoggerWindow::LoggerWindow(QWidget* parent)
    : QListWidget(parent)
{
}

void LoggerWindow::logging(const QString& sText, const LyrViewerLogCategory& category)
{
    auto* item = new QListWidgetItem(lineText(QTime::currentTime(), sText));
    const QString sIcon = iconPath(category);
    if (!sIcon.isEmpty())
    {
        item->setIcon(QIcon(sIcon));
    }
    addItem(item);
    scrollToBottom();
}

QString LoggerWindow::lineText(const QTime& time, const QString& sText)
{
    // Example: "Startup failed" at 14:03:07.250 gives "14:03:07.250   Startup failed", with three
    // spaces between time and text.
    return time.toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral("   ") + sText;
}

QString LoggerWindow::iconPath(int nCategory)
{
    switch (nCategory)
    {
    case LogCategoryOk:
        return QStringLiteral(":/LyrViewer/Images/okay.png");
    case LogCategoryWarning:
        return QStringLiteral(":/LyrViewer/Images/warning.png");
    case LogCategoryError:
        return QStringLiteral(":/LyrViewer/Images/error.png");
    case LogCategoryInfo:
        return QStringLiteral(":/LyrViewer/Images/info.png");
    default:
        return QString();
    }
}
