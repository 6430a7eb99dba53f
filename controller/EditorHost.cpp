/*
 * Holds what the editors of one feature tree share: the window, the camera, its name, its device
 * worker and the event switch. It hands them back unchanged. The acquisition flag is only stored
 * and read back here. logFailure turns one failed SDK call into a single line and emits it through
 * logging.
 */
#include "EditorHost.h"

#include "Helper.h"

EditorHost::EditorHost(QWidget* window, LyrApi::CameraPtr camera, QString sCameraName, DeviceWorker& worker,
                       EventSwitch eventSwitch, QObject* parent)
    : QObject(parent)
    , m_Window(window)
    , m_pCam(std::move(camera))
    , m_sCameraName(std::move(sCameraName))
    , m_Worker(worker)
    , m_EventSwitch(std::move(eventSwitch))
{
}

QWidget* EditorHost::window() const
{
    return m_Window;
}

const LyrApi::CameraPtr& EditorHost::camera() const
{
    return m_pCam;
}

QString EditorHost::cameraName() const
{
    return m_sCameraName;
}

DeviceWorker& EditorHost::worker() const
{
    return m_Worker;
}

const EditorHost::EventSwitch& EditorHost::eventSwitch() const
{
    return m_EventSwitch;
}

void EditorHost::setAcquisitionRunning(bool bRunning)
{
    m_bAcquisitionRunning = bRunning;
}

bool EditorHost::isAcquisitionRunning() const
{
    return m_bAcquisitionRunning;
}

void EditorHost::logFailure(const QString& sName, const QString& sOperation, const QString& sDetail, int nCode)
{
    QString sLine = QStringLiteral("ERROR Feature: ") + sName;
    if (!sOperation.isEmpty())
    {
        sLine += QStringLiteral(" (") + sOperation + QLatin1Char(')');
    }
    if (!sDetail.isEmpty())
    {
        sLine += QLatin1Char(' ') + sDetail;
    }
    // The code's text comes from Helper::mapReturnCodeToString. For example, name Gain, operation
    // SetValue, an empty detail and code 5 give "ERROR Feature: Gain (SetValue) returned 5 "
    // followed by that text.
    emit logging(sLine + QStringLiteral(" returned ") + QString::number(nCode) + QLatin1Char(' ')
                 + Helper::mapReturnCodeToString(nCode));
}
