/*
 * Simulates one camera: its description, a parameter store holding every live value, and remote,
 * local and stream feature sets that DeviceFeatureFactory fills in during Build. Build must run
 * after construction and before use. Register reads and writes are routed through RegisterMap to
 * the remote features, and the last full close saves the store through m_State. Acquisition,
 * triggers and frame events run through m_Acquisition and TriggerRules, and delayed work goes to
 * the host scheduler holding only a weak_ptr. The store is shared with the feature nodes and
 * guarded by the context mutex, and host notifications are sent after that lock is released.
 */
#include "SimDevice.h"

#include "DeviceFeatureFactory.h"
#include "FeatureVocabulary.h"
#include "FrameSource.h"

#include "core/AccessContext.h"
#include "core/ChunkLayout.h"
#include "core/DeviceDelays.h"
#include "core/FeatureNode.h"
#include "core/FeatureSet.h"
#include "core/StreamEngine.h"

#include <LyrApi/Feature.h>

#include <cmath>
#include <thread>

namespace LyrApi {
namespace sim {

using detail::ParameterStore;

using V = FeatureVocabulary;

namespace {

// The display name is the user id, or the model when no user id is set.
detail::DeviceIdentity IdentityOf(const CameraDescription& description)
{
    return {description.id, description.userId.empty() ? description.model : description.userId, description.model, description.vendor, description.serialNumber,
            description.firmwareVersion};
}

} // namespace

// Registers are little-endian only for USB3 Vision. m_PowerOn is the zero point for device
// timestamps.
SimDevice::SimDevice(CameraDescription description, uint32_t subnet, uint32_t subnetMask, detail::DriverHost& host)
    : m_Description(std::move(description))
    , m_Identity(IdentityOf(m_Description))
    , m_Subnet(subnet)
    , m_SubnetMask(subnetMask)
    , m_PowerOn(std::chrono::steady_clock::now())
    , m_pContext(std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Device, m_Description.id))
    , m_pStore(std::make_shared<ParameterStore>())
    , m_pRemote(std::make_shared<detail::FeatureSet>(m_pContext))
    , m_pLocal(std::make_shared<detail::FeatureSet>(m_pContext))
    , m_Registers(m_Description.family == CameraDescription::Family::USB3Vision)
    , m_State(m_Description.id, m_Description.model)
    , m_Acquisition(*this)
    , m_Host(host)
    , m_HeldByAnotherApplication(m_Description.heldByAnotherApplication)
{
    m_Acquisition.SetFaults(m_Description.streamFaults);
}

SimDevice::~SimDevice()
{
    // Detaches the stream engine and retires the access context before the members are destroyed.
    Retire();
}

// Stream feature sets are created first so the factory can fill them. Defaults are then written
// and the saved state is loaded over them under the mutex, so saved values win.
void SimDevice::Build()
{
    for (uint32_t k = 0; k < m_Description.streams; ++k)
        m_Streams.push_back(std::make_shared<detail::FeatureSet>(m_pContext));
    DeviceFeatureFactory::Build(*this, m_pRemote, m_pLocal, m_Streams, m_Registers);
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_State.SetDefaults(*m_pStore);
    m_State.Load(*m_pStore);
}

LyrErrorType SimDevice::OpenDevice(LyrAccessModeType mode)
{
    // Saved state is reloaded only when the device is not already open, so a second opener does
    // not overwrite the live values.
    if (!m_pContext->IsOpen())
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        m_State.Load(*m_pStore);
    }
    // Any mode other than read-only marks a full open, which CloseDevice later saves.
    if (mode != LyrAccessModeRead)
        m_FullOpen = true;
    return LyrErrorSuccess;
}

void SimDevice::CloseDevice()
{
    // Nothing is saved while the context still reports a full opener. exchange(false) clears the
    // flag, so only the first close after a full open saves.
    if (m_pContext->HasFullOpener() || !m_FullOpen.exchange(false))
        return;
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_State.Save(*m_pStore);
}

void SimDevice::Retire()
{
    m_Acquisition.Attach(nullptr);
    m_pContext->Retire();
}

LyrAccessModeType SimDevice::DevicePermittedAccess() const
{
    // An unreachable device allows no access, and a device held by another application allows read
    // access only.
    if (!IsReachable())
        return LyrAccessModeNone;
    if (m_HeldByAnotherApplication.load())
        return LyrAccessModeRead;
    return static_cast<LyrAccessModeType>(LyrAccessModeFull | LyrAccessModeRead);
}

uint32_t SimDevice::StreamBufferAlignment() const
{
    // Buffer alignment by family: CSI-2 256 bytes, USB3 Vision 64, GigE Vision 1.
    switch (m_Description.family)
    {
    case CameraDescription::Family::CSI2: return 256;
    case CameraDescription::Family::USB3Vision: return 64;
    case CameraDescription::Family::GigEVision: break;
    }
    return 1;
}

bool SimDevice::NetworkAddress(uint32_t& ipv4, uint64_t& mac) const
{
    if (m_Description.family != CameraDescription::Family::GigEVision)
        return false;
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    // The address is read from the store rather than the description, so changes made by
    // SetIPConfiguration and ForceIP show up here.
    ipv4 = static_cast<uint32_t>(m_pStore->Int("GevCurrentIPAddress"));
    mac = m_Description.mac;
    return true;
}

bool SimDevice::IsReachable() const
{
    if (m_Description.family != CameraDescription::Family::GigEVision)
        return true;
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    const uint32_t ip = static_cast<uint32_t>(m_pStore->Int("GevCurrentIPAddress"));
    return (ip & m_SubnetMask) == (m_Subnet & m_SubnetMask);
}

// Reads 4-byte words from an aligned address. completed counts the bytes read before the first
// failure. User memory is copied as raw bytes; mapped registers are read from their feature and
// encoded in the device's byte order.
LyrErrorType SimDevice::ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed)
{
    completed = 0;
    if (bytes.empty())
        return LyrErrorBadParameter;
    for (size_t offset = 0; offset < bytes.size(); offset += 4)
    {
        const uint64_t at = address + offset;
        // Checked per word, so a misaligned start fails at once, while a length that is not a
        // multiple of 4 fails only at the last partial word, after the earlier words are done.
        if (at % 4 != 0 || bytes.size() - offset < 4)
            return LyrErrorInvalidAddress;
        uint32_t value = 0;
        if (m_Registers.InUserMemory(at))
        {
            std::lock_guard<std::mutex> lock(m_pContext->Mutex());
            const std::vector<uint8_t>& memory = m_pStore->Bytes("UserMemory");
            std::copy_n(memory.begin() + static_cast<std::ptrdiff_t>(m_Registers.UserMemoryOffset(at)), 4, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
            completed += 4;
            continue;
        }
        const RegisterMap::Register* reg = m_Registers.Find(at);
        const std::shared_ptr<detail::FeatureNode> node = reg ? m_pRemote->Node(reg->feature) : nullptr;
        if (!node)
            return LyrErrorInvalidAddress;
        LyrErrorType error = LyrErrorSuccess;
        if (node->Info().dataType == LyrFeatureDataFloat)
        {
            double real = 0.0;
            error = node->GetFloat(real);
            // Float features are stored scaled and rounded: with scale 1000, 12.5 reads as 12500.
            value = static_cast<uint32_t>(std::llround(real * reg->scale));
        }
        else
        {
            int64_t integer = 0;
            error = node->GetInt(integer);
            value = static_cast<uint32_t>(integer);
        }
        if (error != LyrErrorSuccess)
            return error;
        m_Registers.Encode(value, &bytes[offset]);
        completed += 4;
    }
    return LyrErrorSuccess;
}

// Mirrors ReadMemory. User memory takes the raw bytes, and a mapped register goes through the
// feature's setter, so its checks apply. Words written before a failure stay written and are
// counted in completed.
LyrErrorType SimDevice::WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed)
{
    completed = 0;
    if (bytes.empty())
        return LyrErrorBadParameter;
    for (size_t offset = 0; offset < bytes.size(); offset += 4)
    {
        const uint64_t at = address + offset;
        if (at % 4 != 0 || bytes.size() - offset < 4)
            return LyrErrorInvalidAddress;
        if (m_Registers.InUserMemory(at))
        {
            std::lock_guard<std::mutex> lock(m_pContext->Mutex());
            std::vector<uint8_t>& memory = m_pStore->Bytes("UserMemory");
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 4, memory.begin() + static_cast<std::ptrdiff_t>(m_Registers.UserMemoryOffset(at)));
            completed += 4;
            continue;
        }
        const RegisterMap::Register* reg = m_Registers.Find(at);
        const std::shared_ptr<detail::FeatureNode> node = reg ? m_pRemote->Node(reg->feature) : nullptr;
        if (!node)
            return LyrErrorInvalidAddress;
        const uint32_t value = m_Registers.Decode(&bytes[offset]);
        // A float register is divided by its scale: 12500 with scale 1000 sets 12.5.
        const LyrErrorType error = node->Info().dataType == LyrFeatureDataFloat ? node->SetFloat(value / reg->scale)
                                                                                : node->SetInt(value);
        if (error != LyrErrorSuccess)
            return error;
        completed += 4;
    }
    return LyrErrorSuccess;
}

LyrErrorType SimDevice::AttachStream(const std::shared_ptr<detail::StreamEngine>& engine)
{
    // Detaching (a null engine) also clears the Acquiring flag in the store.
    if (!engine)
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        m_pStore->Int("Acquiring") = 0;
    }
    // The acquisition engine is switched before m_pStream, which is guarded by its own mutex for
    // StreamStatistics.
    m_Acquisition.Attach(engine);
    std::lock_guard<std::mutex> lock(m_StreamMutex);
    m_pStream = engine;
    return LyrErrorSuccess;
}

LyrErrorType SimDevice::SetHeldByAnotherApplication(bool held)
{
    // Holding is refused while a full opener exists; releasing is always allowed.
    if (held && m_pContext->HasFullOpener())
        return LyrErrorInvalidAccess;
    m_HeldByAnotherApplication = held;
    NotifyState();
    return LyrErrorSuccess;
}

// The three addresses are changed together under the mutex, and the host is notified after the
// lock is released.
void SimDevice::SetIPConfiguration(uint32_t ip, uint32_t subnetMask, uint32_t gateway)
{
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        m_pStore->Int("GevCurrentIPAddress") = ip;
        m_pStore->Int("GevCurrentSubnetMask") = subnetMask;
        m_pStore->Int("GevCurrentDefaultGateway") = gateway;
    }
    NotifyDeviceChanged();
    NotifyState();
}

LyrErrorType SimDevice::ForceIP(uint32_t ip, uint32_t subnetMask, uint32_t gateway)
{
    // A silent device never acknowledges: the sender waits out its timeout like for any device.
    if (!m_Host.Delays().Answering(m_Description.id))
    {
        std::this_thread::sleep_for(detail::DeviceDelays::DeviceTimeout);
        return LyrErrorTimeout;
    }
    // Refused while the device is open.
    if (m_pContext->IsOpen())
        return LyrErrorInvalidAccess;
    SetIPConfiguration(ip, subnetMask, gateway);
    // A forced address stays until the camera restarts, also for the next process.
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_State.Save(*m_pStore);
    return LyrErrorSuccess;
}

uint32_t SimDevice::CurrentSubnetMask() const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    return static_cast<uint32_t>(m_pStore->Int("GevCurrentSubnetMask"));
}

// Checked in order: reachability first, then a full opener, then a hold by another application,
// then any open.
std::string SimDevice::AccessStatus() const
{
    if (!IsReachable())
        return "NoAccess";
    if (m_pContext->HasFullOpener())
        return "OpenReadWrite";
    if (m_HeldByAnotherApplication.load())
        return "ReadOnly";
    return m_pContext->IsOpen() ? "OpenReadOnly" : "ReadWrite";
}

// Fires a frame trigger only if both keys match exactly, the group masks share at least one bit
// (for example store mask 0x3 and request 0x1), acquisition is running, and FrameStart triggering
// is on with source Action0. Returns whether the action was accepted, including scheduled ones.
bool SimDevice::Action(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, bool scheduled, uint64_t scheduledTime)
{
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        ParameterStore& store = *m_pStore;
        const std::string frameStart = "[FrameStart]";
        const bool matches = store.Int("ActionDeviceKey") == deviceKey && store.Int("ActionGroupKey") == groupKey
                             && (store.Int("ActionGroupMask") & groupMask) != 0 && store.Int("Acquiring") != 0
                             && store.Int("TriggerMode" + frameStart) == 1
                             && store.Int("TriggerSource" + frameStart) == V::IndexOf(V::TriggerSources(), "Action0");
        if (!matches)
            return false;
    }
    const uint64_t now = TimestampNow();
    // Unscheduled actions, and scheduled times that are already past, trigger at once.
    if (!scheduled || scheduledTime <= now)
    {
        m_Acquisition.Trigger();
        return true;
    }
    // Rounded up: a tick period that is no whole number of nanoseconds must not let the action
    // fire a fraction of a tick before its time.
    const auto delay = std::chrono::nanoseconds(
        static_cast<int64_t>(std::ceil(double(scheduledTime - now) * 1e9 / double(m_Description.timestampTickFrequency))));
    // The scheduled task holds only a weak_ptr, so it does not keep the device alive and does
    // nothing if the device is gone. shared_from_this requires the device to be owned by a
    // shared_ptr.
    std::weak_ptr<SimDevice> weak = shared_from_this();
    m_Host.Schedule(detail::DriverHost::Clock::now() + delay, [weak] {
        if (const auto device = weak.lock())
            device->m_Acquisition.Trigger();
    });
    return true;
}

bool SimDevice::Acquiring() const
{
    return m_pStore->Int("Acquiring") != 0;
}

LyrErrorType SimDevice::StartAcquisition()
{
    ParameterStore& store = *m_pStore;
    // Starting again while already acquiring changes nothing.
    if (store.Int("Acquiring") != 0)
        return LyrErrorSuccess;
    store.Int("Acquiring") = 1;
    const std::string mode = V::AcquisitionModes()[static_cast<size_t>(store.Int("AcquisitionMode"))];
    // Frame limit: 1 for SingleFrame, AcquisitionFrameCount for MultiFrame, 0 for any other mode.
    const uint64_t limit = mode == "SingleFrame" ? 1 : mode == "MultiFrame" ? static_cast<uint64_t>(store.Int("AcquisitionFrameCount")) : 0;
    // A rate of 0 is passed when the frame-rate control is disabled.
    const double rate = store.Int("AcquisitionFrameRateEnable") != 0 ? store.Float("AcquisitionFrameRate") : 0.0;
    const TriggerRules triggers = Triggers();
    m_Acquisition.Start(rate, triggers.FramesTriggered(), limit, triggers.AcquisitionHeld());
    return LyrErrorSuccess;
}

LyrErrorType SimDevice::StopAcquisition()
{
    m_pStore->Int("Acquiring") = 0;
    m_Acquisition.Stop();
    return LyrErrorSuccess;
}

LyrErrorType SimDevice::SoftwareTrigger()
{
    Fire(Triggers().Software());
    return LyrErrorSuccess;
}

LyrErrorType SimDevice::SetInputLineLevel(const std::string& line, bool high)
{
    // Unknown line names are refused before the store is touched.
    if (V::IndexOf(V::Lines(), line) < 0)
        return LyrErrorBadParameter;
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    ParameterStore& store = *m_pStore;
    // Only the Lyra family can make a line an output; the other family's lines are all inputs.
    if (store.Int(V::KeyFor("LineMode", line)) == 1)
        return LyrErrorInvalidAccess;
    // The raw level is stored, and the effective level is the raw level flipped by the inverter.
    // With the inverter on, raw 0 reads as high, so setting the raw level high is a falling edge
    // for the trigger rules.
    int64_t& level = store.Int(V::KeyFor("LineLevel", line));
    const bool inverted = store.Int(V::KeyFor("LineInverter", line)) != 0;
    const bool before = (level != 0) != inverted;
    level = high ? 1 : 0;
    // Trigger rules see line changes only while acquiring.
    if (Acquiring())
        Fire(Triggers().LineChanged(line, before, high != inverted));
    return LyrErrorSuccess;
}

TriggerRules SimDevice::Triggers()
{
    return TriggerRules(*m_pStore, m_Description.legacyNaming);
}

// The acquisition trigger is fired before the frame trigger when one change does both.
void SimDevice::Fire(const TriggerRules::Firing& firing)
{
    if (firing.acquisition)
        m_Acquisition.AcquisitionTrigger();
    if (firing.frame)
        m_Acquisition.Trigger();
}

// Ticks since power-on: 2 s at 1 MHz gives 2,000,000.
uint64_t SimDevice::TimestampNow() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_PowerOn);
    return static_cast<uint64_t>(double(elapsed.count()) * double(m_Description.timestampTickFrequency) / 1e9);
}

int64_t SimDevice::ImageSize() const
{
    ParameterStore& store = *m_pStore;
    return FrameSource::ImageSize(static_cast<LyrPixelFormatType>(store.Int("PixelFormat")),
                                  static_cast<uint32_t>(store.Int("Width")), static_cast<uint32_t>(store.Int("Height")));
}

int64_t SimDevice::PayloadSize() const
{
    const bool chunks = m_pStore->Int("ChunkModeActive") != 0;
    // Chunk space is sized for every chunk definition, whichever ones are enabled.
    return ImageSize() + (chunks ? detail::ChunkLayout::Size(detail::ChunkLayout::Definitions().size()) : 0);
}

detail::StreamEngine::Counters SimDevice::StreamStatistics() const
{
    std::lock_guard<std::mutex> lock(m_StreamMutex);
    // Counters are zero while no stream engine is attached.
    return m_pStream ? m_pStream->Statistics() : detail::StreamEngine::Counters{};
}

// After 400 ms, an auto setting still at 1 (Once) takes settledValue and drops back to 0.
// Listeners are notified outside the lock.
void SimDevice::ScheduleAutoSettle(const std::string& autoKey, const std::string& valueKey, double settledValue)
{
    std::weak_ptr<SimDevice> weak = shared_from_this();
    m_Host.Schedule(detail::DriverHost::Clock::now() + std::chrono::milliseconds(400), [weak, autoKey, valueKey, settledValue] {
        const auto device = weak.lock();
        if (!device)
            return;
        {
            std::lock_guard<std::mutex> lock(device->m_pContext->Mutex());
            // Only a "Once" still running settles; the user may have switched it meanwhile.
            if (device->m_pStore->Int(autoKey) != 1)
                return;
            device->m_pStore->Float(valueKey) = settledValue;
            device->m_pStore->Int(autoKey) = 0;
        }
        device->NotifyDeviceChanged();
    });
}

// The busy flag is set at once and cleared after duration, followed by a feature-change
// notification.
void SimDevice::ScheduleCommandDone(const std::string& busyKey, std::chrono::milliseconds duration)
{
    m_pStore->Int(busyKey) = 1;
    std::weak_ptr<SimDevice> weak = shared_from_this();
    m_Host.Schedule(detail::DriverHost::Clock::now() + duration, [weak, busyKey] {
        const auto device = weak.lock();
        if (!device)
            return;
        {
            std::lock_guard<std::mutex> lock(device->m_pContext->Mutex());
            device->m_pStore->Int(busyKey) = 0;
        }
        device->NotifyDeviceChanged();
    });
}

// Takes one consistent snapshot of the frame settings under the mutex. The list of enabled chunks
// is filled only when chunk mode is active.
FrameSettings SimDevice::ReadFrameSettings()
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    ParameterStore& store = *m_pStore;
    FrameSettings settings;
    settings.pixelFormat = static_cast<LyrPixelFormatType>(store.Int("PixelFormat"));
    settings.width = static_cast<uint32_t>(store.Int("Width"));
    settings.height = static_cast<uint32_t>(store.Int("Height"));
    settings.offsetX = static_cast<uint32_t>(store.Int("OffsetX"));
    settings.offsetY = static_cast<uint32_t>(store.Int("OffsetY"));
    settings.exposureTime = store.Float("ExposureTime");
    settings.gain = store.Float("Gain");
    settings.chunkModeActive = store.Int("ChunkModeActive") != 0;
    if (settings.chunkModeActive)
        for (const auto& definition : detail::ChunkLayout::Definitions())
            if (store.Int(V::KeyFor("ChunkEnable", definition.selector)) != 0)
                settings.enabledChunks.push_back(definition.selector);
    return settings;
}

// Records the frame's values for the chunk features and raises the enabled events. FrameTrigger is
// raised only when frames are triggered. On the last frame of a run, acquisition stops and
// AcquisitionEnd is raised. Events and the change notification go to the host after the lock is
// released.
void SimDevice::FrameExposed(const FrameSettings& settings, uint64_t frameId, uint64_t timestamp, bool lastOfRun)
{
    std::vector<std::shared_ptr<detail::FeatureNode>> events;
    {
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        ParameterStore& store = *m_pStore;
        store.Int("ChunkValue[Width]") = settings.width;
        store.Int("ChunkValue[Height]") = settings.height;
        store.Int("ChunkValue[OffsetX]") = settings.offsetX;
        store.Int("ChunkValue[OffsetY]") = settings.offsetY;
        store.Int("ChunkValue[PixelFormat]") = settings.pixelFormat;
        store.Int("ChunkValue[Timestamp]") = static_cast<int64_t>(timestamp);
        store.Int("ChunkValue[FrameID]") = static_cast<int64_t>(frameId);
        store.Float("ChunkValue[ExposureTime]") = settings.exposureTime;
        store.Float("ChunkValue[Gain]") = settings.gain;
        const bool triggered = Triggers().FramesTriggered();
        for (const char* name : {"FrameTrigger", "ExposureStart", "ExposureEnd"})
        {
            if (std::string(name) == "FrameTrigger" && !triggered)
                continue;
            if (auto event = RaiseEventLocked(name, frameId, timestamp))
                events.push_back(std::move(event));
        }
        if (lastOfRun)
        {
            StopAcquisition();
            if (auto event = RaiseEventLocked("AcquisitionEnd", frameId, timestamp))
                events.push_back(std::move(event));
        }
    }
    ReportEvents(events);
    if (lastOfRun)
        NotifyDeviceChanged();
}

// Must run with the context mutex held. Returns null unless the event's notification is set to 1.
// Otherwise it updates the event's timestamp, frame ID and counter and returns the node named
// Event plus the event name, to be reported later.
std::shared_ptr<detail::FeatureNode> SimDevice::RaiseEventLocked(const std::string& name, uint64_t frameId, uint64_t timestamp)
{
    ParameterStore& store = *m_pStore;
    if (store.Int(V::KeyFor("EventNotification", name)) != 1)
        return nullptr;
    const std::string prefix = "Event" + name;
    store.Int(prefix + "Timestamp") = static_cast<int64_t>(timestamp);
    store.Int(prefix + "FrameID") = static_cast<int64_t>(frameId);
    ++store.Int(prefix + "Counter");
    return m_pRemote->Node(prefix);
}

void SimDevice::RaiseEvent(const std::string& name)
{
    // Events raised outside a frame carry frame ID 0 and the current timestamp.
    if (auto event = RaiseEventLocked(name, 0, TimestampNow()))
        ReportEvents({event});
}

void SimDevice::ReportEvents(const std::vector<std::shared_ptr<detail::FeatureNode>>& events)
{
    for (const auto& event : events)
        m_Host.FeatureRaised(*event);
}

void SimDevice::NotifyState()
{
    // Tells the host the device's state changed (used for access and holding changes), identified
    // by its id.
    m_Host.DeviceChanged(m_Description.id);
}

void SimDevice::NotifyDeviceChanged()
{
    // Tells the host that feature values changed, without naming the device.
    m_Host.FeaturesChanged();
}

} // namespace sim
} // namespace LyrApi
