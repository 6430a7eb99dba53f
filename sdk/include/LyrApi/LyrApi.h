#pragma once

// The camera SDK's object interface. Include this one header.

#include <LyrCommon/LyrCommonTypes.h>

#include <LyrApi/Camera.h>
#include <LyrApi/EnumEntry.h>
#include <LyrApi/Feature.h>
#include <LyrApi/FeatureContainer.h>
#include <LyrApi/Frame.h>
#include <LyrApi/ICameraListObserver.h>
#include <LyrApi/IFeatureObserver.h>
#include <LyrApi/IFrameObserver.h>
#include <LyrApi/Interface.h>
#include <LyrApi/LocalDevice.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/LyrSystem.h>
#include <LyrApi/PersistableFeatureContainer.h>
#include <LyrApi/SharedPointerDefines.h>
#include <LyrApi/Stream.h>
#include <LyrApi/TransportLayer.h>
