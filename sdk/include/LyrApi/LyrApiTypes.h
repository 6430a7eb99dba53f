#pragma once

// Plain value types of the camera SDK. Every enumeration has the fixed numbers the viewer relies
// on and converts to and from its number by a plain cast.

#include <LyrCommon/LyrCommonTypes.h>

#include <cstdint>

namespace LyrApi {

struct LyrVersionInfo
{
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t patch = 0;
};

// Bits of an access mode. A camera's permitted access is a combination of them.
enum LyrAccessModeType : int32_t
{
    LyrAccessModeNone      = 0,
    LyrAccessModeFull      = 1,
    LyrAccessModeRead      = 2,
    LyrAccessModeExclusive = 4, // counts as full access
};

// The technology of a transport layer or interface. 7 (USB3 Vision) devices have little-endian
// registers; every other type is big-endian.
enum LyrTransportLayerType : int32_t
{
    LyrTransportLayerTypeUnknown   = 0,
    LyrTransportLayerTypeGEV       = 1,
    LyrTransportLayerTypeCL        = 2,
    LyrTransportLayerTypeIIDC      = 3,
    LyrTransportLayerTypeUVC       = 4,
    LyrTransportLayerTypeCXP       = 5,
    LyrTransportLayerTypeCLHS      = 6,
    LyrTransportLayerTypeU3V       = 7,
    LyrTransportLayerTypeEthernet  = 8,
    LyrTransportLayerTypePCI       = 9,
    LyrTransportLayerTypeCustom    = 10, // CSI-2 devices
    LyrTransportLayerTypeMixed     = 11,
};

// Interfaces use the same technology numbers as transport layers.
using LyrInterfaceType = LyrTransportLayerType;

enum LyrFeatureDataType : int32_t
{
    LyrFeatureDataUnknown = 0,
    LyrFeatureDataInt     = 1,
    LyrFeatureDataFloat   = 2,
    LyrFeatureDataEnum    = 3,
    LyrFeatureDataString  = 4,
    LyrFeatureDataBool    = 5,
    LyrFeatureDataCommand = 6,
    LyrFeatureDataRaw     = 7,
    LyrFeatureDataNone    = 8,
};

// Static access flags of a feature. Whether it can be read or written right now is asked with
// Feature::IsReadable / IsWritable, which also follow the device state.
enum LyrFeatureFlagsType : int32_t
{
    LyrFeatureFlagsNone        = 0x00,
    LyrFeatureFlagsRead        = 0x01,
    LyrFeatureFlagsWrite       = 0x02,
    LyrFeatureFlagsVolatile    = 0x08,
    LyrFeatureFlagsModifyWrite = 0x10,
};

enum LyrFeatureVisibilityType : int32_t
{
    LyrFeatureVisibilityUnknown   = 0,
    LyrFeatureVisibilityBeginner  = 1,
    LyrFeatureVisibilityExpert    = 2,
    LyrFeatureVisibilityGuru      = 3,
    LyrFeatureVisibilityInvisible = 4,
};

// Why ICameraListObserver::CameraListChanged was called.
enum UpdateTriggerType : int32_t
{
    UpdateTriggerPluggedIn        = 0,
    UpdateTriggerPluggedOut       = 1,
    UpdateTriggerReserved         = 2,
    UpdateTriggerOpenStateChanged = 3, // access, address or another state of the camera changed
};

enum LyrFrameStatusType : int32_t
{
    LyrFrameStatusComplete   = 0,
    LyrFrameStatusIncomplete = -1, // data was lost on the way; the buffer holds what arrived
    LyrFrameStatusTooSmall   = -2, // the buffer is smaller than the payload; it holds the start
    LyrFrameStatusInvalid    = -3, // never filled
};

enum FrameAllocationMode : int32_t
{
    FrameAllocationAnnounceFrame         = 0, // the frame owns its buffer from construction
    FrameAllocationAllocAndAnnounceFrame = 1, // the SDK allocates the buffer when announced
};

// What SaveSettings / LoadSettings include. A null pointer means the defaults below.
struct LyrFeaturePersistSettings
{
    // 0 every writable feature, 1 only features that can be stored and replayed, 2 as 1 but
    // without look-up tables.
    uint32_t persistType = 2;
    // Bit set of modules saved besides the one the call is made on: 0x01 transport layer,
    // 0x02 interface, 0x04 camera (remote device), 0x08 local device, 0x10 streams.
    uint32_t modulePersistFlags = 0x1C;
    // How many passes LoadSettings makes over features whose write failed, since a value may
    // become valid only after a later feature is written.
    uint32_t maxIterations = 10;
    // 0 silent .. 4 trace; messages go to standard error.
    uint32_t loggingLevel = 0;
};

} // namespace LyrApi
