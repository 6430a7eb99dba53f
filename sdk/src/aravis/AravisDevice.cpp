/*
 * Adapts one camera discovered through the camera library (GigE Vision or USB3 Vision) to the
 * SDK's device model. Construction fills the identity, and Build creates the local information
 * features and the stream statistics. The remote features come from the device's GenICam
 * description on its first successful open and are kept for later opens. For a network device, an
 * open also starts a watchdog and, with control, a message channel whose events fill features.
 * Lost sets m_Gone once and retires the shared access context, so later device calls fail at once,
 * and close or destruction then abandons the connection instead of waiting on it. All device
 * access, stream attachment and watching are serialised on the access context's mutex.
 */
#include "AravisDevice.h"

#include "AravisConnection.h"
#include "AravisError.h"
#include "ArrivedValues.h"
#include "AravisStream.h"
#include "DeviceWatchdog.h"
#include "EventDecoder.h"
#include "EventPortFinder.h"
#include "GvcpSender.h"
#include "GenICamFeatureNode.h"
#include "GenICamTreeBuilder.h"
#include "MessageChannel.h"

#include "core/AccessContext.h"
#include "core/AddressText.h"
#include "core/ApiAccess.h"
#include "core/Diagnostics.h"
#include "core/Driver.h"
#include "core/FeatureSet.h"
#include "core/ModuleFeatureBuilder.h"
#include "core/StreamEngine.h"
#include "core/StreamStatisticFeatures.h"

#include <exception>
#include <functional>
#include <new>
#include <utility>

namespace LyrApi {
namespace aravis {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

// Bootstrap registers of the message channel.
constexpr uint32_t kMessageChannelPort = 0x0B00;
constexpr uint32_t kMessageChannelAddress = 0x0B10;

// Stored in the atomic m_LastAnswerMs; LastAnswer takes zero to mean that no answer has been
// recorded.
int64_t MillisecondsSinceEpoch(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

} // namespace

// Every feature set shares the one access context, so all of them serialise on its mutex and are
// retired together with the device.
AravisDevice::AravisDevice(const DiscoveredDevice& found, LyrTransportLayerType type, detail::DriverHost* host,
                           std::function<void()> lost)
    : m_Found(found)
    , m_Type(type)
    , m_pHost(host)
    , m_OnLost(std::move(lost))
    , m_pContext(std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Device, found.id))
    , m_pConnection(std::make_shared<AravisConnection>(found.id))
    , m_pStore(std::make_shared<ParameterStore>())
    , m_pArrived(std::make_shared<ArrivedValues>())
    , m_pRemoteFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
    , m_pLocalFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
    , m_pStreamFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
    , m_pEvents(std::make_unique<EventDecoder>())
{
    // The library's heartbeat runs on its own thread; Lost only hands the news on.
    m_pConnection->OnControlLost([this] { Lost(); });
    // The identity's name is the model; the discovery data offers no separate name.
    m_Identity.id = found.id;
    m_Identity.name = found.model;
    m_Identity.model = found.model;
    m_Identity.vendor = found.vendor;
    m_Identity.serialNumber = found.serialNumber;
}

// Retire first so that feature accesses fail from here on. AttachStream(nullptr) locks the context
// mutex itself and joins the delivery thread, so it must run before the lock below is taken.
AravisDevice::~AravisDevice()
{
    Retire();
    AttachStream(nullptr);
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    StopWatching();
    if (m_Gone)
        m_pConnection->Abandon();
    else
        m_pConnection->Close();
}

// Only the features that need no open device; the remote ones wait for OpenDevice.
void AravisDevice::Build()
{
    BuildLocalFeatures();
    BuildStreamFeatures();
}

void AravisDevice::Retire()
{
    m_pContext->Retire();
}

// Written only by RefreshAccess; it starts as whatever the header initialises it to.
LyrAccessModeType AravisDevice::DevicePermittedAccess() const
{
    return static_cast<LyrAccessModeType>(m_PermittedAccess.load());
}

// Returns true only when the permitted access changed. Non-network devices, a device this process
// has open, and a failed read other than LyrErrorInvalidAccess all return false and leave the
// value as it was.
bool AravisDevice::RefreshAccess()
{
    uint32_t ip = 0;
    uint64_t mac = 0;
    if (!NetworkAddress(ip, mac))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        if (m_pConnection->IsOpen())
            return false;
    }
    // The control channel privilege register: bit 0 exclusive, bit 1 control. A device held
    // exclusively does not even answer another application's reads.
    constexpr uint32_t kPrivilegeRegister = 0x0A00;
    GvcpSender::Target target;
    target.destination = ip;
    uint32_t privilege = 0;
    const LyrErrorType error = GvcpSender(std::chrono::milliseconds(200), 2).ReadRegister(target, kPrivilegeRegister, privilege);
    // Example: privilege 0x2 gives read-only; 0x3 gives none, because bit 0 is tested first; 0
    // gives full and read; an InvalidAccess answer gives none, since an exclusive holder refuses
    // the read.
    int access = LyrAccessModeFull | LyrAccessModeRead;
    if (error == LyrErrorInvalidAccess || (error == LyrErrorSuccess && (privilege & 0x1) != 0))
        access = LyrAccessModeNone;
    else if (error == LyrErrorSuccess && (privilege & 0x2) != 0)
        access = LyrAccessModeRead;
    else if (error != LyrErrorSuccess)
        return false;
    // exchange hands back the old value, so an unchanged access reports false.
    return m_PermittedAccess.exchange(access) != access;
}

// Only a GigE Vision device whose discovered address and physical ID both parse has a network
// address; local features and watching depend on it.
bool AravisDevice::NetworkAddress(uint32_t& ipv4, uint64_t& mac) const
{
    if (m_Type != LyrTransportLayerTypeGEV)
        return false;
    return detail::AddressText::ParseIPv4(m_Found.address, ipv4) && detail::AddressText::ParseMac(m_Found.physicalId, mac);
}

// A read-only mode opens the device as a monitor; every other mode asks for control. m_Gone is
// checked under the mutex so that an open cannot race a Lost that already retired the device.
LyrErrorType AravisDevice::OpenDevice(LyrAccessModeType mode)
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    if (m_Gone)
        return LyrErrorNotFound;
    if (const LyrErrorType error = m_pConnection->Open(mode != LyrAccessModeRead))
        return error;
    // Built once; a later open reuses the feature set, even when the device's description could
    // have changed in between.
    if (!m_RemoteFeaturesBuilt)
    {
        // A description can ask for more than there is; the device must not stay open behind a
        // failed open.
        try
        {
            BuildRemoteFeatures();
        }
        catch (const std::bad_alloc&)
        {
            detail::Diagnostics::Report("%s: not enough memory for the features of its GenICam description", m_Found.id.c_str());
            m_pConnection->Close();
            return LyrErrorResources;
        }
        catch (const std::exception& exception)
        {
            detail::Diagnostics::Report("%s: the features of its GenICam description cannot be built: %s", m_Found.id.c_str(),
                                        exception.what());
            m_pConnection->Close();
            return LyrErrorInternalFault;
        }
    }
    // Watching starts only after the open and the feature build have both succeeded.
    StartWatching(mode != LyrAccessModeRead);
    return LyrErrorSuccess;
}

void AravisDevice::BuildRemoteFeatures()
{
    // Nobody reads the feature set before the device counts as open, which happens after the
    // open returns.
    GenICamTreeBuilder(m_pConnection, m_pContext, m_pArrived).Build(*m_pRemoteFeatures);
    m_RemoteFeaturesBuilt = true;
    // The format cannot change while the device acquires.
    if (auto start = std::dynamic_pointer_cast<GenICamFeatureNode>(m_pRemoteFeatures->Node("AcquisitionStart")))
        start->SetBeforeExecute([this] { TakeFormatLayout(); });
    // The events the message channel receives, and the features they fill.
    std::vector<std::string> names;
    // Every remote feature's name goes to EventPortFinder, which picks out the events and the
    // features they fill for the decoder.
    for (const FeaturePtr& feature : m_pRemoteFeatures->Features())
        names.push_back(detail::ApiAccess::Node(*feature)->Info().name);
    if (ArvGc* genicam = arv_device_get_genicam(m_pConnection->Device()))
        m_pEvents->Define(EventPortFinder::Find(genicam, names));
}

// StopWatching runs before the connection ends because it writes the message-channel port register
// through that connection.
void AravisDevice::CloseDevice()
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    StopWatching();
    // The library's release of a device gives up control, which waits through its retries on
    // a device that is gone.
    if (m_Gone)
        m_pConnection->Abandon();
    else
        m_pConnection->Close();
    // Chunks and events that arrive after the device opens again are new.
    m_pArrived->Clear();
}

// Non-network devices, and devices the library did not open as GigE Vision devices, get no
// watchdog and no message channel. m_LastAnswerMs is set to now so that LastAnswer measures from
// this open and not from an earlier one.
void AravisDevice::StartWatching(bool control)
{
    uint32_t ip = 0;
    uint64_t mac = 0;
    ArvDevice* device = m_pConnection->Device();
    if (!NetworkAddress(ip, mac) || device == nullptr || !ARV_IS_GV_DEVICE(device))
        return;
    m_LastAnswerMs = MillisecondsSinceEpoch(std::chrono::system_clock::now());
    m_pWatchdog = std::make_unique<DeviceWatchdog>(
        ip, [this](DeviceWatchdog::Clock::time_point answered) { m_LastAnswerMs = MillisecondsSinceEpoch(answered); },
        [this] { Lost(); });
    // Only the controlling application may point the device's message channel at itself.
    if (control)
        StartMessageChannel(device, ip);
}

// Reads the local interface address the device is reached through and turns its bytes into a
// host-order value: 192, 168, 0, 10 gives 0xC0A8000A. Each failure is reported and leaves
// m_pChannel empty, and the device then sends no events.
void AravisDevice::StartMessageChannel(ArvDevice* device, uint32_t deviceAddress)
{
    GSocketAddress* local = arv_gv_device_get_interface_address(ARV_GV_DEVICE(device));
    GInetAddress* address = G_IS_INET_SOCKET_ADDRESS(local) ? g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(local)) : nullptr;
    if (address == nullptr || g_inet_address_get_family(address) != G_SOCKET_FAMILY_IPV4)
    {
        detail::Diagnostics::Report("%s sends no events: the host address it is reached from is unknown", m_Found.id.c_str());
        return;
    }
    const guint8* bytes = g_inet_address_to_bytes(address);
    const uint32_t host = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    auto channel = std::make_unique<MessageChannel>([this](const GvcpEventMessage::Event& event) { RaiseEvent(event); });
    std::string reason;
    if (!channel->Start(host, deviceAddress, reason))
    {
        detail::Diagnostics::Report("%s sends no events: %s", m_Found.id.c_str(), reason.c_str());
        return;
    }
    GError* error = nullptr;
    // The port is written only when the address write succeeded; a failure of either leaves error
    // set for the report below.
    if (arv_device_write_register(device, kMessageChannelAddress, host, &error))
        arv_device_write_register(device, kMessageChannelPort, channel->Port(), &error);
    if (error != nullptr)
    {
        detail::Diagnostics::Report("%s sends no events: its message channel cannot be set (%s)", m_Found.id.c_str(), error->message);
        g_clear_error(&error);
        return;
    }
    // Kept only once both registers are set, so StopWatching writes the port back to zero only for
    // a channel that was really pointed here.
    m_pChannel = std::move(channel);
}

// Called with the context mutex held. The port register is cleared only on a device that still
// answers; on a gone one the write would just wait.
void AravisDevice::StopWatching()
{
    if (m_pChannel && !m_Gone)
    {
        // A closed device sends its events nowhere.
        GError* error = nullptr;
        arv_device_write_register(m_pConnection->Device(), kMessageChannelPort, 0, &error);
        g_clear_error(&error);
    }
    m_pChannel.reset();
    m_pWatchdog.reset();
}

// Runs on the message channel's thread. Any event counts as an answer for the watchdog, even one
// the decoder rejects.
void AravisDevice::RaiseEvent(const GvcpEventMessage::Event& event)
{
    if (m_pWatchdog)
        m_pWatchdog->Answered();
    std::vector<std::string> raised;
    std::vector<detail::ChunkValue> values;
    if (!m_pEvents->Decode(event, raised, values))
        return;
    // The values are kept before the features are raised, so an observer that reads the event's
    // data features finds the new values.
    m_pArrived->Keep(values);
    // The event feature first, as the simulation raises it; then its data, which holds new
    // values even when they equal the last ones.
    for (const std::string& name : raised)
        if (const auto node = m_pRemoteFeatures->Node(name))
            m_pHost->FeatureRaised(*node);
}

// Can be called from the library's control-lost thread and from the watchdog; exchange lets only
// the first caller continue, so m_OnLost runs at most once.
void AravisDevice::Lost()
{
    if (m_Gone.exchange(true))
        return;
    // Retired at once, without waiting for a call that waits on the device: every later access
    // fails instead of waiting too.
    m_pContext->MarkRetired();
    m_OnLost();
}

// False until StartWatching has run on this object.
bool AravisDevice::LastAnswer(std::chrono::system_clock::time_point& answered) const
{
    const int64_t milliseconds = m_LastAnswerMs.load();
    if (milliseconds == 0)
        return false;
    answered = std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
    return true;
}

LyrErrorType AravisDevice::ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed)
{
    return Transfer(address, bytes, false, completed);
}

// Transfer takes a writable buffer for both directions, so the caller's bytes are copied.
LyrErrorType AravisDevice::WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed)
{
    std::vector<uint8_t> copy(bytes);
    return Transfer(address, copy, true, completed);
}

// completed is the whole size on success and zero otherwise; a library failure that gave no error
// becomes LyrErrorIO.
LyrErrorType AravisDevice::Transfer(uint64_t address, std::vector<uint8_t>& bytes, bool write, uint32_t& completed)
{
    completed = 0;
    if (bytes.empty())
        return LyrErrorBadParameter;
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    if (!m_pConnection->IsOpen() || m_Gone)
        return LyrErrorDeviceNotOpen;
    GError* error = nullptr;
    const auto size = static_cast<guint32>(bytes.size());
    const bool done = write ? arv_device_write_memory(m_pConnection->Device(), address, size, bytes.data(), &error)
                            : arv_device_read_memory(m_pConnection->Device(), address, size, bytes.data(), &error);
    const LyrErrorType code = TakeError(error);
    if (!done)
        return code != LyrErrorSuccess ? code : LyrErrorIO;
    completed = size;
    return LyrErrorSuccess;
}

// A non-null engine attaches a new stream to the open device; null detaches the current one. The
// stream takes its resend setting from the store and its layout from the device as it attaches.
LyrErrorType AravisDevice::AttachStream(const std::shared_ptr<detail::StreamEngine>& engine)
{
    std::unique_ptr<AravisStream> detached;
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        if (engine)
        {
            if (!m_pConnection->IsOpen())
                return LyrErrorDeviceNotOpen;
            LyrErrorType error = LyrErrorSuccess;
            m_pStream = AravisStream::Create(m_pConnection->Device(), engine, m_pArrived, error);
            if (!m_pStream)
                return error;
            m_pStream->SetPacketResend(m_pStore->Int("GVSPPacketResend") != 0);
            TakeFormatLayout();
            m_pEngine = engine;
            return LyrErrorSuccess;
        }
        // A device that stopped answering would only make the stop wait through the library's
        // retries.
        if (m_pStream && m_pConnection->IsOpen() && !m_Gone)
        {
            GError* error = nullptr;
            // Stopping acquisition before the stream ends keeps the device from streaming to a
            // receiver that is gone.
            arv_device_execute_command(m_pConnection->Device(), "AcquisitionStop", &error);
            // A device that is gone cannot stop; its stream ends all the same.
            g_clear_error(&error);
        }
        if (m_pStream && m_Gone)
            m_pStream->Abandon();
        detached = std::move(m_pStream);
        m_pEngine.reset();
    }
    // Joins the delivery thread, whose observer may be waiting for this very lock.
    detached.reset();
    return LyrErrorSuccess;
}

// Reads Width, Height, PixelFormat, OffsetX and OffsetY from the device. A value that fails or
// falls outside 0 to UINT32_MAX marks the layout unknown, except for the offsets: a device without
// OffsetX keeps the layout known, with that offset left at its default.
void AravisDevice::TakeFormatLayout()
{
    if (!m_pStream || !m_pConnection->IsOpen())
        return;
    ArvDevice* device = m_pConnection->Device();
    ReceivedFrame::Layout layout;
    layout.known = true;
    const std::pair<const char*, uint32_t*> fields[] = {{"Width", &layout.width},
                                                        {"Height", &layout.height},
                                                        {"PixelFormat", &layout.pixelFormat},
                                                        {"OffsetX", &layout.offsetX},
                                                        {"OffsetY", &layout.offsetY}};
    for (const auto& [name, field] : fields)
    {
        GError* error = nullptr;
        const int64_t value = arv_device_get_integer_feature_value(device, name, &error);
        const bool read = TakeError(error) == LyrErrorSuccess && value >= 0 && value <= int64_t(UINT32_MAX);
        // A device without offsets has its image at the sensor's origin.
        if (read)
            *field = static_cast<uint32_t>(value);
        else if (field != &layout.offsetX && field != &layout.offsetY)
            layout.known = false;
    }
    m_pStream->SetFormatLayout(layout);
}

// Constant features capture their text by value when built, with at most 128 characters. Every
// device gets the device information; only one with a network address also gets the GigE Vision
// address features.
void AravisDevice::BuildLocalFeatures()
{
    ModuleFeatureBuilder builder(m_pLocalFeatures, m_pStore);
    const auto constant = [&builder](const std::string& name, const std::string& text, const std::string& description) {
        builder.String(builder.Info(name, description), {[text] { return text; }, {}, 128});
    };
    builder.SetCategory("/DeviceInformation");
    constant("DeviceID", m_Found.id, "Identifier of the device.");
    constant("DeviceVendorName", m_Found.vendor, "Name of the manufacturer of the device.");
    constant("DeviceModelName", m_Found.model, "Model of the device.");
    constant("DeviceSerialNumber", m_Found.serialNumber, "Serial number of the device.");
    constant("DeviceType", m_Type == LyrTransportLayerTypeGEV ? "GEV" : "U3V", "Transport technology of the device.");
    uint32_t ip = 0;
    uint64_t mac = 0;
    if (!NetworkAddress(ip, mac))
        return;
    builder.SetCategory("/GigEVision");
    auto ipInfo = builder.Info("GevDeviceIPAddress", "Current IP address of the device.");
    ipInfo.representation = "IPV4Address";
    // The address and MAC address are those of discovery, captured at build time; they do not
    // follow a later change of the device's configuration. The MAC range spans 48 bits.
    builder.Integer(ipInfo, {[ip] { return int64_t(ip); }, {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFF); }, {}});
    auto macInfo = builder.Info("GevDeviceMACAddress", "MAC address of the device.");
    macInfo.representation = "MACAddress";
    builder.Integer(macInfo, {[mac] { return int64_t(mac); }, {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFFFFFFll); }, {}});
}

// The getters capture this and read m_pEngine and m_pStream each time they run, so without an
// attached stream they return empty counters or zero.
void AravisDevice::BuildStreamFeatures()
{
    ModuleFeatureBuilder builder(m_pStreamFeatures, m_pStore);
    AravisDevice* const self = this;
    builder.SetCategory("/StreamInformation");
    builder.String(builder.Info("StreamID", "Identifier of the stream."), {[] { return std::string("Stream0"); }, {}, 64});
    builder.Integer(builder.Info("StreamBufferAlignment", "Alignment in bytes every frame buffer of the stream must have."),
                    {[] { return int64_t(kBufferAlignment); }, {}, [] { return int64_t(kBufferAlignment); },
                     [] { return int64_t(kBufferAlignment); }, {}});
    // A network stream counts the bytes of every packet that came in, whole frames or not.
    detail::StreamStatisticFeatures::Add(builder, [self] {
        // The engine's frame counters are kept, but bytes is replaced by the stream's packet byte
        // count whenever the stream reports one.
        detail::StreamEngine::Counters counters = self->m_pEngine ? self->m_pEngine->Statistics() : detail::StreamEngine::Counters{};
        AravisStream::PacketCounters packets;
        if (self->m_pStream && self->m_pStream->Packets(packets))
            counters.bytes = packets.bytes;
        return counters;
    });
    if (m_Type == LyrTransportLayerTypeGEV)
    {
        // The library asks for lost packets again and counts what came of it.
        const auto packets = [self](uint64_t AravisStream::PacketCounters::*counter) {
            return [self, counter] {
                AravisStream::PacketCounters counters;
                return self->m_pStream && self->m_pStream->Packets(counters) ? int64_t(counters.*counter) : int64_t(0);
            };
        };
        detail::StreamStatisticFeatures::AddCounter(builder, "StreamPacketResendRequestCount",
                                                    packets(&AravisStream::PacketCounters::resendRequests),
                                                    "Requests to send lost packets again.");
        detail::StreamStatisticFeatures::AddCounter(builder, "StreamResentPacketCount", packets(&AravisStream::PacketCounters::resent),
                                                    "Packets that arrived after a resend request.");
        detail::StreamStatisticFeatures::AddCounter(builder, "StreamMissingPacketCount",
                                                    packets(&AravisStream::PacketCounters::missing),
                                                    "Packets that never arrived.");
    }
    // The packet size and resend features exist only for network streams.
    if (m_Type != LyrTransportLayerTypeGEV)
        return;
    // Features under "/GigE" mark a GigE Vision stream for the viewer.
    builder.SetCategory("/GigE/GVSP");
    builder.Integer(builder.Info("GVSPPacketSize", "Packet size the stream uses, in bytes.", LyrFeatureVisibilityExpert),
                    {[self] {
                         GError* error = nullptr;
                         ArvDevice* device = self->m_pConnection->Device();
                         // Zero while the device is closed; a failed read also gives zero, as the
                         // error is cleared.
                         const guint size = device != nullptr ? arv_gv_device_get_packet_size(ARV_GV_DEVICE(device), &error) : 0;
                         g_clear_error(&error);
                         return int64_t(size);
                     },
                     {}, [] { return int64_t(0); }, [] { return int64_t(65535); }, {}});
    // Resend defaults to on. The value lives in the store, so AttachStream passes it to each new
    // stream, and the setter also applies it to a stream already running.
    m_pStore->Int("GVSPPacketResend") = 1;
    builder.Boolean(builder.Info("GVSPPacketResend", "Whether lost packets are asked for again.", LyrFeatureVisibilityExpert),
                    {[self] { return self->m_pStore->Int("GVSPPacketResend") != 0; },
                     [self](bool resend) {
                         self->m_pStore->Int("GVSPPacketResend") = resend ? 1 : 0;
                         if (self->m_pStream)
                             self->m_pStream->SetPacketResend(resend);
                         return LyrErrorSuccess;
                     }});
}

} // namespace aravis
} // namespace LyrApi
