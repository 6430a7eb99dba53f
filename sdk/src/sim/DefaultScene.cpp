/*
 * Supplies the built-in scene as JSON text: four transport layers, each offering one interface,
 * and eight cameras. Each camera names the interface ids it can be found on. The first camera
 * lists interfaces on two transport layers, so it appears on both, while every other camera lists
 * one. Cameras differ in sensor size and pixel format list, and in optional fields such as color,
 * heldByAnotherApplication, legacyNaming, a custom timestamp tick frequency and a stream count of
 * zero.
 */
#include "DefaultScene.h"

namespace LyrApi {
namespace sim {

// The pointer refers to a string literal with static storage, so it stays valid for the whole
// program and must not be freed; every call returns the same text.
const char* DefaultScene::Json()
{
    // The raw string lets the text hold double quotes and line breaks without escape sequences; it
    // ends only at the closing JSON delimiter. Cameras refer to interfaces by id, so renaming an
    // interface id here means changing every camera's interfaces list that names it. Only the GigE
    // Vision cameras carry mac, ip and subnetMask fields; the USB3 Vision and CSI-2 cameras carry
    // none. Just one camera sets timestampTickFrequency and packetSizeAdjustMilliseconds.
    return R"JSON({
  "transportLayers": [
    { "id": "LyrGigETL", "name": "Lyr GigE Vision TL", "vendor": "Quorvane", "model": "Lyr GigE Vision TL",
      "version": "1.0.0", "type": "GigEVision",
      "interfaces": [ { "id": "GigE_Eth0", "name": "Simulated Ethernet 0", "type": "GigEVision",
                        "subnet": "169.254.0.0", "subnetMask": "255.255.0.0" } ] },
    { "id": "LyrU3VTL", "name": "Lyr USB3 Vision TL", "vendor": "Quorvane", "model": "Lyr USB3 Vision TL",
      "version": "1.0.0", "type": "USB3Vision",
      "interfaces": [ { "id": "U3V_Host0", "name": "USB3 Host Controller 0", "type": "USB3Vision" } ] },
    { "id": "LyrCSI2TL", "name": "Lyr CSI-2 TL", "vendor": "Quorvane", "model": "Lyr CSI-2 TL",
      "version": "1.0.0", "type": "CSI2",
      "interfaces": [ { "id": "CSI2_Port0", "name": "CSI-2 Port 0", "type": "CSI2" } ] },
    { "id": "LyrMixedTL", "name": "Lyr Mixed TL", "vendor": "Quorvane", "model": "Lyr Mixed TL",
      "version": "1.0.0", "type": "Mixed",
      "interfaces": [ { "id": "Mixed_Eth0", "name": "Simulated Ethernet 0", "type": "GigEVision",
                        "subnet": "169.254.0.0", "subnetMask": "255.255.0.0" } ] }
  ],
  "cameras": [
    { "id": "DEV_02005E10A001", "model": "Lyra G-507B", "vendor": "Quorvane", "serialNumber": "50710001",
      "family": "GigEVision", "interfaces": ["GigE_Eth0", "Mixed_Eth0"],
      "sensorWidth": 2464, "sensorHeight": 2056,
      "pixelFormats": ["Mono8", "Mono10", "Mono10p", "Mono12", "Mono12Packed", "Mono12p", "Mono14", "Mono16"],
      "mac": "02:00:5e:10:a0:01", "ip": "169.254.10.1", "subnetMask": "255.255.0.0" },
    { "id": "DEV_02005E10A002", "model": "Lyra G-507C", "vendor": "Quorvane", "serialNumber": "50720002",
      "family": "GigEVision", "interfaces": ["GigE_Eth0"], "sensorWidth": 2464, "sensorHeight": 2056, "color": true,
      "pixelFormats": ["BayerRG8", "BayerGR8", "BayerGB8", "BayerBG8",
                       "BayerRG10", "BayerGR10", "BayerGB10", "BayerBG10",
                       "BayerRG10p", "BayerGR10p", "BayerGB10p", "BayerBG10p",
                       "BayerRG12", "BayerGR12", "BayerGB12", "BayerBG12",
                       "BayerRG12p", "BayerGR12p", "BayerGB12p", "BayerBG12p",
                       "BayerRG12Packed", "BayerGR12Packed", "BayerGB12Packed", "BayerBG12Packed",
                       "BayerRG16", "BayerGR16", "BayerGB16", "BayerBG16",
                       "RGB8", "BGR8", "YUV411", "YUV422", "YUV444",
                       "YCbCr411_8_CbYYCrYY", "YCbCr422_8_CbYCrY", "YCbCr8_CbYCr", "ARGB8", "BGRA8", "RGB16"],
      "mac": "02:00:5e:10:a0:02", "ip": "169.254.10.2", "subnetMask": "255.255.0.0" },
    { "id": "DEV_02005E10A003", "model": "Lyra G-1240B", "vendor": "Quorvane", "serialNumber": "124010003",
      "family": "GigEVision", "interfaces": ["GigE_Eth0"], "sensorWidth": 4112, "sensorHeight": 3008,
      "pixelFormats": ["Mono8", "Mono12"], "mac": "02:00:5e:10:a0:03", "ip": "169.254.10.3",
      "subnetMask": "255.255.0.0", "heldByAnotherApplication": true },
    { "id": "DEV_02005E10A004", "model": "Lyra G-319B", "vendor": "Quorvane", "serialNumber": "31910004",
      "family": "GigEVision", "interfaces": ["GigE_Eth0"], "sensorWidth": 2064, "sensorHeight": 1544,
      "pixelFormats": ["Mono8", "Mono12p"], "mac": "02:00:5e:10:a0:04", "ip": "10.0.0.5", "subnetMask": "255.0.0.0" },
    { "id": "DEV_0A1B2C3D4E5F", "model": "Orbit GX-20", "vendor": "Tessaly Optics", "serialNumber": "GX20-7781",
      "family": "GigEVision", "interfaces": ["GigE_Eth0"], "sensorWidth": 1936, "sensorHeight": 1216,
      "pixelFormats": ["Mono8", "Mono12Packed"], "mac": "0a:1b:2c:3d:4e:5f", "ip": "169.254.20.7",
      "subnetMask": "255.255.0.0", "legacyNaming": true, "timestampTickFrequency": 125000000,
      "packetSizeAdjustMilliseconds": 9000 },
    { "id": "DEV_1800U240C0042", "model": "Vela 1800 U-240c", "vendor": "Quorvane", "serialNumber": "18002400042",
      "family": "USB3Vision", "interfaces": ["U3V_Host0"], "sensorWidth": 1936, "sensorHeight": 1216, "color": true,
      "pixelFormats": ["BayerRG8", "BayerRG12", "RGB8", "BGR8", "YCbCr422_8_CbYCrY"] },
    { "id": "DEV_1800C500M0007", "model": "Vela 1800 C-500m", "vendor": "Quorvane", "serialNumber": "18005000007",
      "family": "CSI2", "interfaces": ["CSI2_Port0"], "sensorWidth": 2592, "sensorHeight": 1944,
      "pixelFormats": ["Mono8", "Mono10", "Mono12"] },
    { "id": "DEV_02005E10A005", "model": "Lyra G-Config", "vendor": "Quorvane", "serialNumber": "CFG10005",
      "family": "GigEVision", "interfaces": ["GigE_Eth0"], "sensorWidth": 640, "sensorHeight": 480,
      "pixelFormats": ["Mono8"], "mac": "02:00:5e:10:a0:05", "ip": "169.254.10.5", "subnetMask": "255.255.0.0",
      "streams": 0 }
  ]
})JSON";
}

} // namespace sim
} // namespace LyrApi
