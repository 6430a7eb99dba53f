/*
 * Shows one text window of the information area: a read-only, unwrapped black QTextEdit with white
 * text. Information lines are inserted as plain text; other categories become escaped HTML inside
 * a colour tag. Only a window named Event Viewer gets a Pause/Resume and a Clear button. The pause
 * flag is shared by setLogger, stopLogger and onPauseLogger, and while it is set incoming lines
 * are dropped, not buffered.
 */
#include "MdiChild.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
const QString kEventViewerName = QStringLiteral("Event Viewer");

// Returns only the opening font tag; appendColouredLine closes it. Information and any unlisted
// category fall back to white.
QString colourTag(const LyrViewerLogCategory& category)
{
    switch (category)
    {
    case LogCategoryOk:
        return QStringLiteral("<font color=\"lime\">");
    case LogCategoryWarning:
        return QStringLiteral("<font color=\"Yellow\">");
    case LogCategoryError:
        return QStringLiteral("<font color=\"Red\">");
    default:
        return QStringLiteral("<font color=\"White\">");
    }
}
} // namespace

MdiChild::MdiChild(const QString& sName)
    : m_sName(sName)
    , m_Logger(new QTextEdit(this))
{
    // Closing deletes the widget, and the destroyed signal that follows is what the information
    // window uses to take it off its list.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(sName);

    m_Logger->setObjectName("m_Logger");
    m_Logger->setReadOnly(true);
    m_Logger->setLineWrapMode(QTextEdit::NoWrap);
    m_Logger->setStyleSheet("background-color: rgb(0, 0, 0);\ncolor: rgb(255, 255, 255);");

    auto* parentLayout = new QVBoxLayout(this);
    parentLayout->setObjectName("verticalLayout_Parent");
    auto* childLayout = new QVBoxLayout;
    childLayout->setObjectName("verticalLayout_Child");
    parentLayout->addLayout(childLayout);
    childLayout->addWidget(m_Logger);

    if (sName != kEventViewerName)
    {
        // Windows other than the event viewer stop here, so their m_StartStopButton stays null.
        return;
    }

    auto* buttonLayout = new QHBoxLayout;
    buttonLayout->setObjectName("horizontalLayout");
    m_StartStopButton = new QPushButton(tr("Pause"), this);
    m_StartStopButton->setObjectName("m_StartStopBtn");
    auto* clearButton = new QPushButton(tr("Clear"), this);
    clearButton->setObjectName("m_ClearBtn");
    buttonLayout->addWidget(m_StartStopButton);
    buttonLayout->addWidget(clearButton);
    buttonLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    childLayout->addLayout(buttonLayout);

    connect(m_StartStopButton, &QPushButton::clicked, this, &MdiChild::onPauseLogger);
    connect(clearButton, &QPushButton::clicked, this, &MdiChild::onClearLogger);
}

void MdiChild::setLogger(const QStringList& lines, const LyrViewerLogCategory& category)
{
    if (m_bIsPaused || lines.isEmpty())
    {
        return;
    }

    if (category == LogCategoryInfo)
    {
        // All lines are written together, for example {"a", "b"} becomes two lines in the box.
        appendPlainText(lines.join("\n"));
    }
    else
    {
        // Only the first line is shown for a coloured category; any further lines are dropped.
        appendColouredLine(lines.first(), category);
    }
    // Moving the cursor to the end keeps the newest line in view.
    m_Logger->moveCursor(QTextCursor::End);
}

void MdiChild::appendPlainText(const QString& sText)
{
    // Inserted as text, not through append(), which would take camera text that looks like
    // markup for markup. The empty character format keeps the window's white text.
    QTextCursor cursor(m_Logger->document());
    cursor.movePosition(QTextCursor::End);
    // The first text goes into the document's existing empty block, so the box does not start with
    // a blank line.
    if (!m_Logger->document()->isEmpty())
    {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    cursor.insertText(sText, QTextCharFormat());
}

void MdiChild::appendColouredLine(const QString& sLine, const LyrViewerLogCategory& category)
{
    // Lines carry camera-supplied names such as "<Viewer Timeout>": they are data, not markup.
    m_Logger->moveCursor(QTextCursor::End);
    // Rich text would fold the tab after the time stamp into a blank.
    m_Logger->insertHtml(colourTag(category) + "<br><span style=\"white-space:pre\">" + sLine.toHtmlEscaped()
                         + "</span></font>");
}

QString MdiChild::getName() const
{
    return m_sName;
}

bool MdiChild::getPauseState() const
{
    return m_bIsPaused;
}

void MdiChild::stopLogger()
{
    m_bIsPaused = true;
}

void MdiChild::clearLogger()
{
    m_Logger->clear();
}

void MdiChild::onClearLogger()
{
    clearLogger();
}

void MdiChild::onPauseLogger()
{
    m_bIsPaused = !m_bIsPaused;
    // The button exists only in the event viewer, so other windows only flip the flag.
    if (m_StartStopButton != nullptr)
    {
        m_StartStopButton->setText(m_bIsPaused ? tr("Resume") : tr("Pause"));
    }
}
