/*
 * Implements the shared editor base. It owns the tool window through a guarded pointer: the window
 * is made on first request, parented to the host's window, and deleted in the destructor. It
 * counts worker results still to come, and turns the window's cursor busy while any are pending.
 * updateValue and isEditing work together so that a camera value never overwrites text the user is
 * typing. Failures are logged through a small copyable FailureLog that holds only the host and the
 * display name, so logging needs no live editor.
 */
#include "EditorBase.h"

#include "EditorHost.h"
#include "EditorWindow.h"

#include <QApplication>

EditorBase::EditorBase(LyrApi::FeaturePtr feature, QString sName, QString sDisplayName, EditorHost& host)
    : m_pFeature(std::move(feature))
    , m_sName(std::move(sName))
    , m_sDisplayName(std::move(sDisplayName))
    , m_Host(host)
{
}

EditorBase::~EditorBase()
{
    // The guarded pointer is null when no window was ever requested or the window was already
    // destroyed, so there is nothing to cut off or delete.
    if (!m_Window)
    {
        return;
    }
    // The derived editor is gone by now: a control that loses the focus as its window goes must
    // not reach a slot of it.
    for (QObject* control : m_Window->findChildren<QObject*>())
    {
        // findChildren searches the whole subtree, so controls nested in layouts or group boxes
        // are cut off too.
        QObject::disconnect(control, nullptr, this, nullptr);
    }
    delete m_Window.data();
}

QWidget* EditorBase::widget()
{
    return m_Window.data();
}

void EditorBase::updateValue(bool bIsWritable, const QString& sValue)
{
    if (m_Window)
    {
        m_Window->setEnabled(bIsWritable);
    }
    if (!isEditing())
    {
        showValue(sValue);
    }
}

EditorWindow* EditorBase::window(const QString& sTitle)
{
    if (!m_Window)
    {
        // Made only once: later calls return the same window and ignore sTitle.
        m_Window = new EditorWindow(m_Host.window(), sTitle);
    }
    return m_Window.data();
}

void EditorBase::show(int nHeight)
{
    // window() must have run before this, or m_Window is null here.
    m_Window->showAtPointer(nHeight);
    // Until the next click on the tree, which sets the arrow again.
    m_Host.window()->setCursor(Qt::PointingHandCursor);
}

bool EditorBase::isEditing() const
{
    const QWidget* focus = QApplication::focusWidget();
    // A spin box types into a line edit of its own.
    return m_Window && focus != nullptr && m_Window->isAncestorOf(focus) && focus->inherits("QLineEdit");
}

EditorBase::FailureLog::FailureLog(EditorHost& host, QString sName)
    : m_Host(&host)
    , m_sName(std::move(sName))
{
}

void EditorBase::FailureLog::operator()(const QString& sOperation, const QString& sDetail, int nCode) const
{
    m_Host->logFailure(m_sName, sOperation, sDetail, nCode);
}

EditorBase::FailureLog EditorBase::failureLog() const
{
    // The returned object copies the host pointer and display name, so a done callback can keep it
    // and log after the editor is deleted.
    return FailureLog(m_Host, m_sDisplayName);
}

void EditorBase::logFailure(const QString& sOperation, const QString& sDetail, int nCode)
{
    failureLog()(sOperation, sDetail, nCode);
}

int EditorBase::pending() const
{
    return m_nPending;
}

void EditorBase::changePending(int nDelta)
{
    const bool bWasPending = m_nPending > 0;
    m_nPending += nDelta;
    // The cursor changes only when the count crosses zero: pending 0 to 1 sets the busy cursor, 1
    // to 2 and 2 to 1 leave it, and 1 to 0 restores it.
    if (m_Window && bWasPending != (m_nPending > 0))
    {
        if (m_nPending > 0)
        {
            m_Window->setCursor(Qt::BusyCursor);
        }
        else
        {
            m_Window->unsetCursor();
        }
    }
}

const LyrApi::FeaturePtr& EditorBase::feature() const
{
    return m_pFeature;
}

const QString& EditorBase::name() const
{
    return m_sName;
}

const QString& EditorBase::displayName() const
{
    return m_sDisplayName;
}

EditorHost& EditorBase::host() const
{
    return m_Host;
}
