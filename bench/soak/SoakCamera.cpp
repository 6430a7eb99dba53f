/*
 * Tracks one simulated camera through the soak: its plug state and the time since that changed,
 * the viewer window showing it, and running totals of the stream's delivered, incomplete and
 * underrun frames and of the frames the viewer reports. poll() reads the window's frame label
 * first, then three counters of the first stream. To each total it adds only the rise since the
 * last reading of the same window. setViewer zeroes the last readings when the window changes, so
 * a new window's counters are not measured against the old one's.
 */
#include "SoakCamera.h"

#include "ViewerWindow.h"

#include <QAction>
#include <QLabel>

#include <utility>

// Both timers start here, so the plug and idle times count from construction until the first plug
// change or frame.
SoakCamera::SoakCamera(std::string sID, QString sExtendedID)
    : m_sID(std::move(sID))
    , m_sExtendedID(std::move(sExtendedID))
{
    m_SincePlugChange.start();
    m_SinceFrame.start();
}

const std::string& SoakCamera::id() const
{
    return m_sID;
}

const QString& SoakCamera::extendedID() const
{
    return m_sExtendedID;
}

bool SoakCamera::isPlugged() const
{
    return m_bPlugged;
}

qint64 SoakCamera::msSincePlugChange() const
{
    return m_SincePlugChange.elapsed();
}

void SoakCamera::setPlugged(bool bPlugged)
{
    m_bPlugged = bPlugged;
    m_SincePlugChange.restart();
}

ViewerWindow* SoakCamera::viewer() const
{
    // A closed window waits for its deletion hidden.
    return m_Viewer != nullptr && m_Viewer->isVisible() ? m_Viewer.data() : nullptr;
}

void SoakCamera::setViewer(ViewerWindow* viewer)
{
    // attachViewers passes the same window on every action and poll; zeroing the last readings
    // then would add each counter's whole value again.
    if (viewer == m_Viewer.data())
    {
        return;
    }
    m_Viewer = viewer;
    m_nLastDelivered = 0;
    m_nLastIncomplete = 0;
    m_nLastUnderrun = 0;
    m_nLastReceived = 0;
    m_bWasStreaming = false;
    if (viewer != nullptr)
    {
        // Only a change to a non-null window counts as an opening.
        ++m_nOpenings;
    }
}

bool SoakCamera::isStreaming() const
{
    const ViewerWindow* window = viewer();
    // The checked state of the Freerun action stands for streaming; with no visible window or no
    // such action the answer is false.
    const auto* freerun = window != nullptr ? window->findChild<QAction*>(QStringLiteral("ActionFreerun")) : nullptr;
    return freerun != nullptr && freerun->isChecked();
}

bool SoakCamera::poll(QString& sFailure)
{
    ViewerWindow* window = viewer();
    if (window == nullptr)
    {
        m_bWasStreaming = false;
        return true;
    }
    readViewerCounter();
    const bool bStreaming = isStreaming();
    // Restarting the idle timer on the change from stopped to streaming keeps the stopped time out
    // of msWithoutFrame.
    if (bStreaming && !m_bWasStreaming)
    {
        m_SinceFrame.restart();
    }
    m_bWasStreaming = bStreaming;

    LyrApi::StreamPtrVector streams;
    const LyrErrorType error = window->getCameraPtr()->GetStreams(streams);
    // An unplugged device's window is closing; its last figures were read before the unplug.
    if (error == LyrErrorDeviceNotOpen && !m_bPlugged)
    {
        return true;
    }
    if (error != LyrErrorSuccess || streams.empty())
    {
        sFailure = QStringLiteral("GetStreams of %1 gave %2").arg(QString::fromStdString(m_sID)).arg(error);
        return false;
    }
    // Only the first stream is read, and the && stops at the first refused counter, so later
    // totals miss this reading.
    return readStreamCounter(streams.front(), "StreamDeliveredFrameCount", m_nLastDelivered, m_nDelivered, sFailure)
           && readStreamCounter(streams.front(), "StreamIncompleteFrameCount", m_nLastIncomplete, m_nIncomplete, sFailure)
           && readStreamCounter(streams.front(), "StreamUnderrunCount", m_nLastUnderrun, m_nUnderrun, sFailure);
}

bool SoakCamera::readStreamCounter(const LyrApi::StreamPtr& stream, const char* sName, quint64& nLast, quint64& nTotal,
                                   QString& sFailure)
{
    LyrApi::FeaturePtr feature;
    int64_t nValue = 0;
    LyrErrorType error = stream->GetFeatureByName(sName, feature);
    if (error == LyrErrorSuccess)
    {
        error = feature->GetValue(nValue);
    }
    if (error == LyrErrorDeviceNotOpen && !m_bPlugged)
    {
        return true;
    }
    if (error != LyrErrorSuccess)
    {
        sFailure = QStringLiteral("%1 of %2 gave %3").arg(QLatin1String(sName), QString::fromStdString(m_sID)).arg(error);
        return false;
    }
    // For example, last 100 and now 130 adds 30; last 100 and now 20 adds 20, the frames since the
    // restart.
    const auto nNow = static_cast<quint64>(nValue);
    // A counter below its last reading has started again.
    nTotal += nNow >= nLast ? nNow - nLast : nNow;
    nLast = nNow;
    return true;
}

void SoakCamera::readViewerCounter()
{
    // The count is taken as the label's second space-separated word; a missing label leaves the
    // totals and idle timer untouched.
    const auto* label = m_Viewer->findChild<QLabel*>(QStringLiteral("m_FramesLabel"));
    if (label == nullptr)
    {
        return;
    }
    bool bOk = false;
    const quint64 nNow = label->text().section(QLatin1Char(' '), 1, 1).toULongLong(&bOk);
    // An unreadable or unchanged count leaves the idle timer running, so only a changed count
    // marks a frame.
    if (!bOk || nNow == m_nLastReceived)
    {
        return;
    }
    m_nReceived += nNow > m_nLastReceived ? nNow - m_nLastReceived : nNow;
    m_nLastReceived = nNow;
    m_SinceFrame.restart();
}

qint64 SoakCamera::msWithoutFrame() const
{
    // While not streaming the idle time reads 0, so the watchdog only trips on a streaming window.
    return m_bWasStreaming ? m_SinceFrame.elapsed() : 0;
}

quint64 SoakCamera::delivered() const
{
    return m_nDelivered;
}

quint64 SoakCamera::incomplete() const
{
    return m_nIncomplete;
}

quint64 SoakCamera::underrun() const
{
    return m_nUnderrun;
}

quint64 SoakCamera::receivedByViewer() const
{
    return m_nReceived;
}

int SoakCamera::openings() const
{
    return m_nOpenings;
}
