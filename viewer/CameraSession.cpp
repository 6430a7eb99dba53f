#include "CameraSession.h"

#include "CameraModules.h"
#include "DeviceWorker.h"
#include "PacketSizeAdjustment.h"
#include "ViewerLogCategory.h"
#include "ViewerText.h"

#include <utility>

namespace
{
int g_nMinimumSplashTime = 2500;

// Worker thread. Opens the camera and reads every module's feature list, which is where a camera
// hands over its description; the window's tree then finds the lists ready. A camera whose own
// features cannot be listed is of no use: it is closed again and the open fails.
LyrErrorType openCamera(const LyrApi::CameraPtr& camera, CameraAccess access)
{
    const LyrErrorType openError = camera->Open(accessModeOf(access));
    if (openError != LyrErrorSuccess)
    {
        return openError;
    }
    LyrApi::FeaturePtrVector features;
    const LyrErrorType error = camera->GetFeatures(features);
    if (error != LyrErrorSuccess)
    {
        const LyrErrorType closeError = camera->Close();
        if (closeError != LyrErrorSuccess)
        {
            qCWarning(lcViewer) << "Closing the camera after a failed open failed:"
                                << ViewerText::withError(QString(), closeError);
        }
        return error;
    }
    // The other modules' lists are the tree's business: it reports what it cannot read.
    QStringList moduleErrors;
    for (const CameraModule& module : CameraModules::gather(camera, QString(), moduleErrors))
    {
        if (module.sName != CameraModules::CAMERA_MODULE_NAME)
        {
            static_cast<void>(module.container->GetFeatures(features));
        }
    }
    return LyrErrorSuccess;
}
} // namespace

CameraSession::CameraSession(LyrApi::CameraPtr camera, CameraAccess access, bool bAutoAdjustPacketSize,
                             std::shared_ptr<DeviceWorker> worker, QObject* parent)
    : QObject(parent)
    , m_pCamera(std::move(camera))
    , m_Access(access)
    // Only a camera opened with full access may have its stream reconfigured.
    , m_bAutoAdjustPacketSize(bAutoAdjustPacketSize && access == CameraAccess::Full)
    , m_pWorker(worker ? std::move(worker) : std::make_shared<DeviceWorker>())
{
    m_SplashTimer.setSingleShot(true);
    connect(&m_SplashTimer, &QTimer::timeout, this, [this] {
        if (m_State == State::Splash)
        {
            enter(State::Open);
            emit ready();
        }
    });
}

CameraSession::~CameraSession()
{
    close();
}

void CameraSession::setMinimumSplashTime(int nMilliseconds)
{
    g_nMinimumSplashTime = nMilliseconds;
}

int CameraSession::minimumSplashTime()
{
    return g_nMinimumSplashTime;
}

void CameraSession::enter(State state)
{
    m_State = state;
}

void CameraSession::start()
{
    if (m_State != State::Idle)
    {
        return;
    }
    m_SinceStart.start();
    enter(State::Opening);
    if (!m_pCamera)
    {
        // Reported later, like any result, so that whoever started the session hears it.
        QMetaObject::invokeMethod(this, [this] { onOpenResult(LyrErrorBadParameter); }, Qt::QueuedConnection);
        return;
    }
    m_pWorker->post(
        this, [camera = m_pCamera, access = m_Access] { return openCamera(camera, access); },
        [this](LyrErrorType error) { onOpenResult(error); });
}

void CameraSession::onOpenResult(LyrErrorType error)
{
    if (m_State != State::Opening)
    {
        return;
    }
    if (error != LyrErrorSuccess)
    {
        m_Error = error;
        enter(State::Failed);
        emit failed(error);
        return;
    }
    enter(State::Building);
    emit opened();
}

void CameraSession::buildFinished()
{
    if (m_State != State::Building)
    {
        return;
    }
    if (!m_bAutoAdjustPacketSize)
    {
        waitForSplash();
        return;
    }
    enter(State::AdjustingPacketSize);
    m_PacketSize = new PacketSizeAdjustment(m_pCamera, *m_pWorker, this);
    connect(m_PacketSize, &PacketSizeAdjustment::finished, this, &CameraSession::onPacketSizeAdjusted);
    m_PacketSize->start();
}

void CameraSession::onPacketSizeAdjusted(bool bAttempted, int nResult)
{
    m_PacketSize->deleteLater();
    m_PacketSize = nullptr;
    if (m_State != State::AdjustingPacketSize)
    {
        return;
    }
    m_bPacketSizeAdjusted = bAttempted;
    m_nPacketSizeResult = nResult;
    waitForSplash();
}

void CameraSession::waitForSplash()
{
    enter(State::Splash);
    m_SplashTimer.start(static_cast<int>(qMax<qint64>(0, g_nMinimumSplashTime - m_SinceStart.elapsed())));
}

void CameraSession::fail(LyrErrorType error)
{
    if (m_State == State::Failed || m_State == State::Closed)
    {
        return;
    }
    m_Error = error;
    close();
    enter(State::Failed);
    emit failed(error);
}

void CameraSession::close()
{
    const bool bOpenAsked = m_State != State::Idle && m_State != State::Failed && m_State != State::Closed;
    m_SplashTimer.stop();
    delete m_PacketSize;
    m_PacketSize = nullptr;
    enter(State::Closed);
    if (!bOpenAsked)
    {
        return;
    }
    // Behind the open, if that still runs; kept when the worker goes with this session.
    m_pWorker->postAlways([camera = m_pCamera] {
        const LyrErrorType error = camera->Close();
        // An unplugged camera has been closed by the SDK already; anything else is worth a note.
        if (error != LyrErrorSuccess && error != LyrErrorDeviceNotOpen)
        {
            qCWarning(lcViewer) << "Closing the camera failed:" << ViewerText::withError(QString(), error);
        }
    });
}

CameraSession::State CameraSession::state() const
{
    return m_State;
}

bool CameraSession::isCameraOpen() const
{
    return m_State == State::Building || m_State == State::AdjustingPacketSize || m_State == State::Splash
           || m_State == State::Open;
}

LyrErrorType CameraSession::error() const
{
    return m_Error;
}

CameraAccess CameraSession::access() const
{
    return m_Access;
}

const LyrApi::CameraPtr& CameraSession::camera() const
{
    return m_pCamera;
}

DeviceWorker& CameraSession::worker() const
{
    return *m_pWorker;
}

bool CameraSession::packetSizeAdjustment(int& nResult) const
{
    nResult = m_nPacketSizeResult;
    return m_bPacketSizeAdjusted;
}
