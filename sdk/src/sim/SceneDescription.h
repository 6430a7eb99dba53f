#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/Simulation.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace sim {

struct InterfaceDescription
{
    std::string id;
    std::string name;
    LyrTransportLayerType type = LyrTransportLayerTypeGEV;
    uint32_t subnet = 0;
    uint32_t subnetMask = 0;
};

struct TransportLayerDescription
{
    std::string id;
    std::string name;
    std::string vendor;
    std::string model;
    std::string version;
    LyrTransportLayerType type = LyrTransportLayerTypeGEV;
    std::vector<InterfaceDescription> interfaces;
};

struct CameraDescription
{
    // Decides byte order, timestamp features, local device features and stream alignment.
    enum class Family { GigEVision, USB3Vision, CSI2 };

    std::string id;
    std::string model;
    std::string vendor;
    std::string serialNumber;
    std::string userId;
    std::string firmwareVersion = "1.0.0";
    Family family = Family::GigEVision;
    std::vector<std::string> interfaces;
    uint32_t sensorWidth = 1024;
    uint32_t sensorHeight = 768;
    bool color = false;
    std::vector<LyrPixelFormatType> pixelFormats;
    uint64_t mac = 0;
    uint32_t ip = 0;
    uint32_t subnetMask = 0;
    uint32_t gateway = 0;
    bool heldByAnotherApplication = false;
    uint32_t streams = 1;
    // Older output naming (SyncOut...) instead of LineSelector, and an extra ExposureAuto entry.
    bool legacyNaming = false;
    uint64_t timestampTickFrequency = 1000000000;
    // How long GVSPAdjustPacketSize takes until it reports done.
    uint32_t packetSizeAdjustMilliseconds = 300;
    // Extra features in nested categories, so that a camera has as many features as real ones do.
    uint32_t extraFeatures = 0;
    // Faults of the stream from the start, for processes that tests cannot reach through the
    // control API (the command-line tool).
    Simulation::StreamFaults streamFaults;
};

struct SceneDescription
{
    std::vector<TransportLayerDescription> transportLayers;
    std::vector<CameraDescription> cameras;
};

} // namespace sim
} // namespace LyrApi
