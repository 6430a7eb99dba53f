/*
 * Every call into the camera library's process-wide device list goes through one mutex, so
 * discovery, opening and shutdown never overlap. The library's interfaces and devices are filtered
 * down to GigE Vision and USB3 Vision. References that may block when released are dropped on
 * detached threads, and a shared counter lets WaitForReleases block until each one has finished.
 */
#include "AravisSystem.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace aravis {

namespace {

// A function-local static, so it exists on first use whatever the static initialization order;
// InterfaceIds, Discover, Open and Shutdown all take it.
std::mutex& LibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The library may return null for a field it lacks; this turns null into an empty string, since a
// std::string cannot be built from null.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

std::vector<std::string> AravisSystem::InterfaceIds()
{
    std::lock_guard<std::mutex> lock(LibraryMutex());
    std::vector<std::string> ids;
    for (unsigned int k = 0; k < arv_get_n_interfaces(); ++k)
    {
        const std::string id = Text(arv_get_interface_id(k));
        // The comparison is by content because id is a std::string; any other interface the
        // library lists is left out.
        if (id == kGigEVision || id == kUSB3Vision)
            ids.push_back(id);
    }
    return ids;
}

std::vector<DiscoveredDevice> AravisSystem::Discover()
{
    std::lock_guard<std::mutex> lock(LibraryMutex());
    // The list is refreshed and then read by index, all under the same lock, so no other call can
    // change the indexes in between.
    arv_update_device_list();
    std::vector<DiscoveredDevice> devices;
    for (unsigned int k = 0; k < arv_get_n_devices(); ++k)
    {
        DiscoveredDevice device;
        device.id = Text(arv_get_device_id(k));
        device.physicalId = Text(arv_get_device_physical_id(k));
        device.address = Text(arv_get_device_address(k));
        device.vendor = Text(arv_get_device_vendor(k));
        device.model = Text(arv_get_device_model(k));
        device.serialNumber = Text(arv_get_device_serial_nbr(k));
        device.protocol = Text(arv_get_device_protocol(k));
        // A device with an empty id, or with a protocol other than the two, is skipped.
        if (!device.id.empty() && (device.protocol == kGigEVision || device.protocol == kUSB3Vision))
            devices.push_back(device);
    }
    return devices;
}

ArvDevice* AravisSystem::Open(const std::string& deviceId, GError** error)
{
    std::lock_guard<std::mutex> lock(LibraryMutex());
    return arv_open_device(deviceId.c_str(), error);
}

namespace {

struct Releases
{
    std::mutex mutex;
    std::condition_variable done;
    // Releases started but not finished, read and written only under mutex.
    int pending = 0;
};

Releases& PendingReleases()
{
    static Releases releases;
    return releases;
}

} // namespace

void AravisSystem::ReleaseLater(gpointer object)
{
    // Null has nothing to release and is not counted, so it cannot hold up WaitForReleases.
    if (object == nullptr)
        return;
    Releases& releases = PendingReleases();
    {
        std::lock_guard<std::mutex> lock(releases.mutex);
        // Counted before the thread starts, so a WaitForReleases called right after this returns
        // already waits for this release.
        ++releases.pending;
    }
    // Detached so that nothing waits for it but WaitForReleases.
    std::thread([object, &releases] {
        g_object_unref(object);
        // The count drops under the lock and every waiter is woken, so the predicate in
        // WaitForReleases sees the new value.
        std::lock_guard<std::mutex> lock(releases.mutex);
        --releases.pending;
        releases.done.notify_all();
    }).detach();
}

void AravisSystem::WaitForReleases()
{
    Releases& releases = PendingReleases();
    std::unique_lock<std::mutex> lock(releases.mutex);
    // The predicate guards against spurious wakeups; with nothing pending this returns at once.
    releases.done.wait(lock, [&releases] { return releases.pending == 0; });
}

void AravisSystem::Shutdown()
{
    std::lock_guard<std::mutex> lock(LibraryMutex());
    arv_shutdown();
}

} // namespace aravis
} // namespace LyrApi
