/*
 * Drives one window's recording from the Record action. A first trigger opens the options dialog.
 * Acceptance reads the camera's metadata on the device worker, and begin then creates the Recorder
 * and gives the frame observer a RecordingSink over it. While recording, a timer refreshes the
 * status-bar line from the recorder's statistics. A second trigger detaches the sink and asks the
 * recorder to stop; its queued finished signal then clears the recorder, resets the action and
 * tells the user. m_bStarting covers the gap between acceptance and begin.
 */
#include "RecordingControl.h"

#include "DeviceWorker.h"
#include "FrameObserver.h"
#include "RecordingOptionsDialog.h"
#include "RecordingSink.h"
#include "ViewerStatusBar.h"

#include <QAction>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <utility>

namespace
{
// Four refreshes a second, so the elapsed seconds on the status bar lag by at most a quarter
// second.
constexpr int kProgressIntervalMs = 250;

// A 22-pixel red disc with a dark red rim, centred in a transparent 32-pixel square (5 + 22 + 5).
QIcon recordIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 0, 0), 2));
    painter.setBrush(QColor(210, 0, 0));
    painter.drawEllipse(QRectF(5, 5, 22, 22));
    return QIcon(pixmap);
}

// Milliseconds are truncated and hours never wrap: 3725400 ms is 3725 s, shown as 01:02:05, and
// 100 hours show as 100:00:00.
QString elapsedText(qint64 nMs)
{
    const qint64 nSeconds = nMs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(nSeconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(nSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(nSeconds % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

// The QObject has no parent, but the action and dialog are parented to window, so Qt deletes them
// with the window.
RecordingControl::RecordingControl(LyrApi::CameraPtr camera, FrameObserver& observer, DeviceWorker& worker,
                                   ViewerStatusBar& statusBar, QWidget* window)
    : QObject(nullptr)
    , m_pCamera(std::move(camera))
    , m_Observer(observer)
    , m_Worker(worker)
    , m_StatusBar(statusBar)
    , m_pWindow(window)
    , m_pAction(new QAction(recordIcon(), tr("Record"), window))
    , m_pDialog(new RecordingOptionsDialog(window))
{
    m_pAction->setObjectName(QStringLiteral("ActionRecord"));
    m_pAction->setCheckable(true);
    m_pAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_pAction->setToolTip(tr("Record a video of the camera's frames (Ctrl+Shift+R)"));
    // A checkable action toggles its own check before triggered, so onTriggered sets the check
    // state itself.
    connect(m_pAction, &QAction::triggered, this, &RecordingControl::onTriggered);
    connect(m_pDialog, &QDialog::accepted, this, &RecordingControl::onOptionsAccepted);
    // Cancelling resets the action, whose check onTriggered already cleared.
    connect(m_pDialog, &QDialog::rejected, this, &RecordingControl::setIdle);
    m_ProgressTimer.setInterval(kProgressIntervalMs);
    connect(&m_ProgressTimer, &QTimer::timeout, this, &RecordingControl::showProgress);
}

RecordingControl::~RecordingControl()
{
    // The sink goes first, so no frame reaches the recorder while it is stopped and destroyed.
    endForClosing();
    // The recorder's destructor closes the file.
    m_pRecorder.reset();
}

// m_pRecorder stays set here, so isRecording remains true until onFinished or the destructor.
void RecordingControl::endForClosing()
{
    m_Observer.setFrameSink(nullptr);
    if (m_pRecorder)
    {
        m_pRecorder->stop();
    }
}

void RecordingControl::onTriggered()
{
    if (m_pRecorder)
    {
        stop();
        return;
    }
    // Checked only once the recording runs.
    m_pAction->setChecked(false);
    // While the metadata is being read, the dialog stays closed, so at most one start is pending.
    if (!m_bStarting)
    {
        m_pDialog->open();
    }
}

void RecordingControl::onOptionsAccepted()
{
    // Cleared again by begin or setIdle.
    m_bStarting = true;
    m_pAction->setEnabled(false);
    // The worker lambda gets a copy of the camera pointer, not this.
    const LyrApi::CameraPtr camera = m_pCamera;
    m_Worker.post(
        this,
        [camera] {
            QString sProblems;
            // Problems are gathered as text and do not prevent the recording; begin only logs
            // them.
            RecordingMetadata metadata = RecordingMetadata::read(camera, sProblems);
            return std::make_pair(metadata, sProblems);
        },
        [this](std::pair<RecordingMetadata, QString> read) { begin(read.first, read.second); });
}

void RecordingControl::begin(const RecordingMetadata& metadata, const QString& sProblems)
{
    m_bStarting = false;
    // One log line per problem; empty lines from doubled or trailing newlines are dropped.
    for (const QString& sLine : sProblems.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        emit logging(tr("Recording: not in the file's metadata: ") + sLine);
    }
    RecordingOptions options = m_pDialog->options();
    // The dialog has no rate field; the nominal rate is the camera's frame rate just read.
    options.dNominalRate = metadata.dFrameRate;
    auto recorder = std::make_shared<Recorder>(options, metadata);
    // Queued, so onFinished runs from the event loop and never inside the Recorder call that
    // emitted finished.
    connect(recorder.get(), &Recorder::finished, this, &RecordingControl::onFinished, Qt::QueuedConnection);
    QString sProblem;
    // On failure, neither m_pRecorder nor the sink is set, and setIdle re-enables the action that
    // onOptionsAccepted disabled.
    if (!recorder->start(sProblem))
    {
        setIdle();
        emit logging(tr("Recording could not start: ") + sProblem);
        tell(tr("Recording"), tr("The recording could not start: %1").arg(sProblem));
        return;
    }
    m_pRecorder = recorder;
    m_Observer.setFrameSink(std::make_shared<RecordingSink>(recorder));
    m_Elapsed.start();
    m_ProgressTimer.start();
    // Shows the line at once instead of after the first tick.
    showProgress();
    m_pAction->setEnabled(true);
    m_pAction->setChecked(true);
    m_pAction->setText(tr("Stop Recording"));
    emit logging(tr("Recording to %1").arg(options.sFileName));
}

// Called only with a running recorder. The action stays disabled, and m_pRecorder set, until
// onFinished.
void RecordingControl::stop()
{
    m_Observer.setFrameSink(nullptr);
    m_pRecorder->stop();
    // Until the file is closed.
    m_pAction->setEnabled(false);
}

void RecordingControl::showProgress()
{
    if (!m_pRecorder)
    {
        return;
    }
    // The line is flagged as soon as one frame has been dropped.
    const Recorder::Statistics counts = m_pRecorder->statistics();
    m_StatusBar.showRecording(tr(" \u25CF REC %1 | %2 frames | %3 dropped | %4 ")
                                  .arg(elapsedText(m_Elapsed.elapsed()))
                                  .arg(counts.nWritten)
                                  .arg(counts.nDropped)
                                  .arg(QLocale().formattedDataSize(static_cast<qint64>(counts.nBytes))),
                              counts.nDropped != 0);
}

void RecordingControl::onFinished(const Recorder::Result& result)
{
    // Ignored when no recorder is held, so each recording is ended here at most once.
    if (!m_pRecorder)
    {
        return;
    }
    // Detaches again in case the end was not started by stop.
    m_Observer.setFrameSink(nullptr);
    m_pRecorder.reset();
    setIdle();
    emit logging(result.sMessage);
    tell(tr("Recording ended"), result.sMessage);
    // Emitted last, once the controls are idle again.
    emit ended(result);
}

// Shared by cancel, a failed start and the end of a recording.
void RecordingControl::setIdle()
{
    m_bStarting = false;
    m_ProgressTimer.stop();
    m_StatusBar.clearRecording();
    m_pAction->setEnabled(true);
    m_pAction->setChecked(false);
    m_pAction->setText(tr("Record"));
}

void RecordingControl::tell(const QString& sTitle, const QString& sText)
{
    // Non-modal and self-deleting: open returns at once and WA_DeleteOnClose frees the box when it
    // closes, so queued slots are never blocked.
    auto* pBox = new QMessageBox(QMessageBox::Information, sTitle, sText, QMessageBox::Ok, m_pWindow);
    pBox->setObjectName(QStringLiteral("RecordingMessage"));
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->open();
}
