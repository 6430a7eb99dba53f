/*
 * Fills a simulated camera's remote, local device and stream feature sets, and maps register
 * addresses onto store keys. All the feature sets share one ParameterStore. The remote categories
 * are added in a fixed order, ending with the description's extra synthetic features.
 */
#include "DeviceFeatureFactory.h"

#include "AcquisitionControlFeatures.h"
#include "ChunkDataFeatures.h"
#include "DeviceControlFeatures.h"
#include "DiagnosticFeatures.h"
#include "DigitalIoFeatures.h"
#include "EventFeatures.h"
#include "ImageFormatFeatures.h"
#include "ModuleFeatures.h"
#include "SimDevice.h"
#include "SyntheticFeatures.h"
#include "TransportControlFeatures.h"

#include "core/ModuleFeatureBuilder.h"

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;

void DeviceFeatureFactory::Build(SimDevice& device, const std::shared_ptr<detail::FeatureSet>& remote,
                                 const std::shared_ptr<detail::FeatureSet>& local,
                                 const std::vector<std::shared_ptr<detail::FeatureSet>>& streams, RegisterMap& registers)
{
    // Every builder here receives the same device.StorePtr(), so they all read and write one
    // store.
    ModuleFeatureBuilder camera(remote, device.StorePtr());
    DeviceControlFeatures::Add(camera, device);
    ImageFormatFeatures::Add(camera, device);
    AcquisitionControlFeatures::Add(camera, device);
    DigitalIoFeatures::Add(camera, device);
    EventFeatures::Add(camera, device);
    ChunkDataFeatures::Add(camera, device);
    TransportControlFeatures::Add(camera, device);
    DiagnosticFeatures::Add(camera, device);
    SyntheticFeatures::Add(camera, device, device.Description().extraFeatures);

    // Registers lie 4 bytes apart from 0x10000 to 0x10028; Gain alone is mapped with an extra
    // argument of 100.0.
    registers.Map(0x10000, "Width");
    registers.Map(0x10004, "Height");
    registers.Map(0x10008, "OffsetX");
    registers.Map(0x1000C, "OffsetY");
    registers.Map(0x10010, "PixelFormat");
    registers.Map(0x10014, "PayloadSize");
    registers.Map(0x10018, "SensorWidth");
    registers.Map(0x1001C, "SensorHeight");
    registers.Map(0x10020, "ExposureTime");
    registers.Map(0x10024, "Gain", 100.0);
    registers.Map(0x10028, "AcquisitionFrameCount");
    // The user memory window spans 256 bytes from 0x20000, and the store's UserMemory bytes are
    // sized to the same 256.
    registers.SetUserMemory(0x20000, 256);
    device.Store().Bytes("UserMemory").assign(256, 0);

    ModuleFeatureBuilder localDevice(local, device.StorePtr());
    ModuleFeatures::AddLocalDevice(localDevice, device);
    // Each stream feature set gets its index k, in the order the vector holds them.
    for (size_t k = 0; k < streams.size(); ++k)
    {
        ModuleFeatureBuilder stream(streams[k], device.StorePtr());
        ModuleFeatures::AddStream(stream, device, k);
    }
}

} // namespace sim
} // namespace LyrApi
