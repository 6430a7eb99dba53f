#pragma once

// The SDK hands out its objects only through these shared pointers. An object stays valid as long
// as a pointer to it is held, even after Shutdown; its operations then fail cleanly.

#include <memory>
#include <string>
#include <vector>

namespace LyrApi {

class Camera;
class EnumEntry;
class Feature;
class FeatureContainer;
class Frame;
class ICameraListObserver;
class IFeatureObserver;
class IFrameObserver;
class Interface;
class LocalDevice;
class Stream;
class TransportLayer;

using CameraPtr = std::shared_ptr<Camera>;
using FeaturePtr = std::shared_ptr<Feature>;
using FeatureContainerPtr = std::shared_ptr<FeatureContainer>;
using FramePtr = std::shared_ptr<Frame>;
using ICameraListObserverPtr = std::shared_ptr<ICameraListObserver>;
using IFeatureObserverPtr = std::shared_ptr<IFeatureObserver>;
using IFrameObserverPtr = std::shared_ptr<IFrameObserver>;
using InterfacePtr = std::shared_ptr<Interface>;
using LocalDevicePtr = std::shared_ptr<LocalDevice>;
using StreamPtr = std::shared_ptr<Stream>;
using TransportLayerPtr = std::shared_ptr<TransportLayer>;

using CameraPtrVector = std::vector<CameraPtr>;
using EnumEntryVector = std::vector<EnumEntry>;
using FeaturePtrVector = std::vector<FeaturePtr>;
using FramePtrVector = std::vector<FramePtr>;
using InterfacePtrVector = std::vector<InterfacePtr>;
using StreamPtrVector = std::vector<StreamPtr>;
using TransportLayerPtrVector = std::vector<TransportLayerPtr>;
using StringVector = std::vector<std::string>;
using Int64Vector = std::vector<int64_t>;
using UcharVector = std::vector<uint8_t>;

namespace detail {
class ApiAccess;
class CameraCore;
class FeatureNode;
class FeatureSet;
class FrameCore;
class ModuleCore;
class SystemCore;
} // namespace detail

} // namespace LyrApi
