/*
 * Turns scene JSON into SceneDescription values, checking every key, type and range and stopping
 * at the first problem. ParseText and ParseCamera both run the depth-bounded parser, then the
 * Scene or Camera builders, all inside Guard, which converts exceptions into an error code and
 * message. Scene reads the transport layers and their interfaces before the cameras, because every
 * camera must name interfaces that are already known. ParseCamera rebuilds that interface set from
 * a scene that has already been parsed. Values that are absent get defaults, and unknown keys are
 * rejected.
 */
#include "SceneParser.h"

#include "PixelFormatTable.h"

#include "core/AddressText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace LyrApi {
namespace sim {

using nlohmann::json;

namespace {

// A scene that is JSON but not a valid scene; the text names the place.
struct SceneError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A scene nests five levels; far deeper input is refused while it is read, since printing or
// copying a value walks it recursively and a few hundred thousand levels exhaust the stack.
constexpr int kMaxDepth = 64;
// Keeps an error message readable (and small) whatever the file holds where a name belongs.
constexpr size_t kMaxShownBytes = 80;

// The callback runs for every parse event with the current nesting depth, so an over-deep document
// is refused before its deeper levels are built.
json ParseBounded(const std::string& text)
{
    return json::parse(text, [](int depth, json::parse_event_t event, json&) {
        // Only opening a list or object can add a level, so only those events are tested.
        if (depth >= kMaxDepth && (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start))
            throw SceneError("the scene nests lists and objects deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    });
}

// At most limit bytes of text, cut at a character boundary.
std::string Excerpt(const std::string& text, size_t limit = kMaxShownBytes)
{
    // Short text is returned whole, without the "..." marker.
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut falls before the start of a
    // multi-byte character rather than inside it. With limit 80, if byte 80 is the second byte of
    // a two-byte character, the text is cut at 79.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "...";
}

// A value as an error message shows it: lists and objects by kind only, other values as JSON.
std::string Shown(const json& value)
{
    // Lists and objects are never dumped, so a huge or deeply nested value cannot swell the
    // message.
    if (value.is_array())
        return "a list";
    if (value.is_object())
        return "an object";
    return Excerpt(value.dump());
}

void CheckKeys(const json& object, const std::set<std::string>& allowed, const std::string& where)
{
    // Also serves as the type check for every object in the scene, since a non-object fails before
    // its keys are looked at.
    if (!object.is_object())
        throw SceneError(where + " must be an object");
    for (const auto& item : object.items())
        if (allowed.count(item.key()) == 0)
            throw SceneError(where + ": unknown key \"" + Excerpt(item.key()) + "\"");
}

std::string Text(const json& object, const char* key, const std::string& where, bool required,
                 const std::string& fallback = std::string())
{
    // An absent optional key returns the fallback; a key that is present but not a string is
    // always an error, even if it is optional.
    if (!object.contains(key))
    {
        if (required)
            throw SceneError(where + ": \"" + key + "\" is missing");
        return fallback;
    }
    if (!object[key].is_string())
        throw SceneError(where + ": \"" + key + "\" must be a text");
    return object[key].get<std::string>();
}

uint64_t Number(const json& object, const char* key, const std::string& where, uint64_t fallback, uint64_t minimum,
                uint64_t maximum)
{
    // Absent keys take the fallback, which is not checked against the range.
    if (!object.contains(key))
        return fallback;
    // Only non-negative integers count: -1, 1.5 and "3" are all refused.
    if (!object[key].is_number_unsigned())
        throw SceneError(where + ": \"" + key + "\" must be a whole number");
    const uint64_t value = object[key].get<uint64_t>();
    if (value < minimum || value > maximum)
        throw SceneError(where + ": \"" + key + "\" must lie in " + std::to_string(minimum) + ".." + std::to_string(maximum));
    return value;
}

bool Flag(const json& object, const char* key, const std::string& where)
{
    if (!object.contains(key))
        return false;
    if (!object[key].is_boolean())
        throw SceneError(where + ": \"" + key + "\" must be true or false");
    return object[key].get<bool>();
}

uint32_t IPv4(const json& object, const char* key, const std::string& where)
{
    const std::string text = Text(object, key, where, false, "0.0.0.0");
    uint32_t address = 0;
    if (!detail::AddressText::ParseIPv4(text, address))
        throw SceneError(where + ": \"" + key + "\" is not an IPv4 address: " + Excerpt(text));
    return address;
}

LyrTransportLayerType Type(const json& object, const std::string& where)
{
    // Camera type CSI2 is reported as the custom transport layer type.
    static const std::vector<std::pair<std::string, LyrTransportLayerType>> kNames{
        {"GigEVision", LyrTransportLayerTypeGEV}, {"USB3Vision", LyrTransportLayerTypeU3V},
        {"CSI2", LyrTransportLayerTypeCustom},    {"Mixed", LyrTransportLayerTypeMixed},
    };
    const std::string text = Text(object, "type", where, true);
    for (const auto& [name, type] : kNames)
        if (name == text)
            return type;
    throw SceneError(where + ": \"type\" must be GigEVision, USB3Vision, CSI2 or Mixed");
}

Simulation::StreamFaults StreamFaults(const json& object, const std::string& where)
{
    if (!object.is_object())
        throw SceneError(where + " must be an object");
    // The object check above gives the same message CheckKeys would give for a non-object.
    CheckKeys(object, {"incompleteEvery", "dropEvery"}, where);
    Simulation::StreamFaults faults;
    faults.incompleteEvery = static_cast<uint32_t>(Number(object, "incompleteEvery", where, 0, 0, 1000000));
    faults.dropEvery = static_cast<uint32_t>(Number(object, "dropEvery", where, 0, 0, 1000000));
    return faults;
}

// Builds one camera and checks that every interface it names is in interfaceIds. The camera's own
// id is only checked for being empty here; uniqueness across cameras is left to the caller.
CameraDescription Camera(const json& object, const std::string& where, const std::set<std::string>& interfaceIds)
{
    CheckKeys(object, {"id", "model", "vendor", "serialNumber", "userId", "firmwareVersion", "family", "interfaces",
                       "sensorWidth", "sensorHeight", "color", "pixelFormats", "mac", "ip", "subnetMask", "gateway",
                       "heldByAnotherApplication", "streams", "legacyNaming", "timestampTickFrequency",
                       "packetSizeAdjustMilliseconds", "extraFeatures", "streamFaults"},
              where);
    CameraDescription camera;
    camera.id = Text(object, "id", where, true);
    if (camera.id.empty())
        throw SceneError(where + ": \"id\" is empty");
    camera.model = Text(object, "model", where, true);
    camera.vendor = Text(object, "vendor", where, false, "Quorvane");
    // The serial number defaults to the camera id.
    camera.serialNumber = Text(object, "serialNumber", where, false, camera.id);
    camera.userId = Text(object, "userId", where, false);
    camera.firmwareVersion = Text(object, "firmwareVersion", where, false, "1.0.0");
    const std::string family = Text(object, "family", where, false, "GigEVision");
    if (family == "GigEVision")
        camera.family = CameraDescription::Family::GigEVision;
    else if (family == "USB3Vision")
        camera.family = CameraDescription::Family::USB3Vision;
    else if (family == "CSI2")
        camera.family = CameraDescription::Family::CSI2;
    else
        throw SceneError(where + ": \"family\" must be GigEVision, USB3Vision or CSI2");
    // The list must exist, be a list and have at least one entry.
    if (!object.contains("interfaces") || !object["interfaces"].is_array() || object["interfaces"].empty())
        throw SceneError(where + ": \"interfaces\" must list at least one interface ID");
    for (const json& id : object["interfaces"])
    {
        // Each entry must be a string naming a known interface. Anything else is shown through
        // Shown, so a nested value is only named by its kind.
        if (!id.is_string() || interfaceIds.count(id.get<std::string>()) == 0)
            throw SceneError(where + ": \"interfaces\" names an interface the scene does not have: " + Shown(id));
        camera.interfaces.push_back(id.get<std::string>());
    }
    // Rounded down to a multiple of 8, as PixelPacker needs: 1001 becomes 1000. The minimum of 64
    // keeps the result at least 64.
    camera.sensorWidth = static_cast<uint32_t>(Number(object, "sensorWidth", where, 1024, 64, 16384)) & ~7u;
    // Height is rounded down to an even number, so Bayer rows keep their two-row pattern: 769
    // becomes 768.
    camera.sensorHeight = static_cast<uint32_t>(Number(object, "sensorHeight", where, 768, 64, 16384)) & ~1u;
    camera.color = Flag(object, "color", where);
    if (object.contains("pixelFormats"))
    {
        if (!object["pixelFormats"].is_array() || object["pixelFormats"].empty())
            throw SceneError(where + ": \"pixelFormats\" must be a non-empty list");
        for (const json& name : object["pixelFormats"])
        {
            // A non-string entry skips the lookup and fails like an unknown name.
            const PixelFormatTable::Entry* entry = name.is_string() ? PixelFormatTable::Find(name.get<std::string>()) : nullptr;
            if (entry == nullptr)
                throw SceneError(where + ": unknown pixel format " + Shown(name));
            camera.pixelFormats.push_back(entry->code);
        }
    }
    else
        camera.pixelFormats = camera.color ? std::vector<LyrPixelFormatType>{LyrPixelFormatBayerRG8, LyrPixelFormatRgb8}
                                           : std::vector<LyrPixelFormatType>{LyrPixelFormatMono8};
    // MAC and IP settings are read only for GigE Vision cameras; other families ignore those keys
    // and keep them at 0, although the keys are still allowed.
    if (camera.family == CameraDescription::Family::GigEVision)
    {
        const std::string mac = Text(object, "mac", where, true);
        if (!detail::AddressText::ParseMac(mac, camera.mac))
            throw SceneError(where + ": \"mac\" is not a MAC address: " + Excerpt(mac));
        camera.ip = IPv4(object, "ip", where);
        camera.subnetMask = IPv4(object, "subnetMask", where);
        camera.gateway = IPv4(object, "gateway", where);
    }
    camera.heldByAnotherApplication = Flag(object, "heldByAnotherApplication", where);
    // Only 0 or 1 streams are accepted.
    camera.streams = static_cast<uint32_t>(Number(object, "streams", where, 1, 0, 1));
    camera.legacyNaming = Flag(object, "legacyNaming", where);
    camera.timestampTickFrequency = Number(object, "timestampTickFrequency", where, 1000000000, 1, 10000000000ull);
    camera.packetSizeAdjustMilliseconds = static_cast<uint32_t>(Number(object, "packetSizeAdjustMilliseconds", where, 300, 0, 600000));
    camera.extraFeatures = static_cast<uint32_t>(Number(object, "extraFeatures", where, 0, 0, 20000));
    if (object.contains("streamFaults"))
        camera.streamFaults = StreamFaults(object["streamFaults"], where + ".streamFaults");
    return camera;
}

// Transport layers are required, and cameras are optional. Transport-layer and interface ids share
// one set, so an interface may not reuse a transport layer's id. Camera ids are kept in a separate
// set.
SceneDescription Scene(const json& root)
{
    CheckKeys(root, {"transportLayers", "cameras"}, "scene");
    SceneDescription scene;
    std::set<std::string> ids;
    std::set<std::string> interfaceIds;
    // A missing list is an error, but an empty one is accepted.
    if (!root.contains("transportLayers") || !root["transportLayers"].is_array())
        throw SceneError("scene: \"transportLayers\" must be a list");
    for (size_t i = 0; i < root["transportLayers"].size(); ++i)
    {
        const json& object = root["transportLayers"][i];
        const std::string where = "transportLayers[" + std::to_string(i) + "]";
        CheckKeys(object, {"id", "name", "vendor", "model", "version", "type", "interfaces"}, where);
        TransportLayerDescription tl;
        tl.id = Text(object, "id", where, true);
        if (tl.id.empty() || !ids.insert(tl.id).second)
            throw SceneError(where + ": \"id\" is empty or not unique");
        tl.name = Text(object, "name", where, true);
        tl.vendor = Text(object, "vendor", where, false, "Quorvane");
        tl.model = Text(object, "model", where, false, tl.name);
        tl.version = Text(object, "version", where, false, "1.0.0");
        tl.type = Type(object, where);
        if (!object.contains("interfaces") || !object["interfaces"].is_array())
            throw SceneError(where + ": \"interfaces\" must be a list");
        for (size_t j = 0; j < object["interfaces"].size(); ++j)
        {
            const json& item = object["interfaces"][j];
            const std::string at = where + ".interfaces[" + std::to_string(j) + "]";
            CheckKeys(item, {"id", "name", "type", "subnet", "subnetMask"}, at);
            InterfaceDescription iface;
            iface.id = Text(item, "id", at, true);
            if (iface.id.empty() || !ids.insert(iface.id).second)
                throw SceneError(at + ": \"id\" is empty or not unique");
            iface.name = Text(item, "name", at, true);
            iface.type = Type(item, at);
            iface.subnet = IPv4(item, "subnet", at);
            iface.subnetMask = IPv4(item, "subnetMask", at);
            interfaceIds.insert(iface.id);
            tl.interfaces.push_back(iface);
        }
        scene.transportLayers.push_back(tl);
    }
    // Cameras are read only after all interfaces, so a camera may name an interface of any
    // transport layer.
    if (root.contains("cameras"))
    {
        if (!root["cameras"].is_array())
            throw SceneError("scene: \"cameras\" must be a list");
        std::set<std::string> cameraIds;
        for (size_t i = 0; i < root["cameras"].size(); ++i)
        {
            CameraDescription camera = Camera(root["cameras"][i], "cameras[" + std::to_string(i) + "]", interfaceIds);
            if (!cameraIds.insert(camera.id).second)
                throw SceneError("cameras[" + std::to_string(i) + "]: \"id\" is not unique");
            scene.cameras.push_back(std::move(camera));
        }
    }
    return scene;
}

// Runs fn and converts what it throws into an error code plus message. Any other exception type
// passes through to the caller.
template <typename Fn>
LyrErrorType Guard(std::string& message, Fn&& fn)
{
    try
    {
        fn();
        return LyrErrorSuccess;
    }
    catch (const json::parse_error& error)
    {
        // The parser quotes what it read last, which may be a whole oversized token.
        message = "not JSON: " + Excerpt(error.what(), 4 * kMaxShownBytes);
        return LyrErrorXml;
    }
    catch (const SceneError& error)
    {
        message = error.what();
        return LyrErrorBadParameter;
    }
    catch (const json::exception& error)
    {
        message = error.what();
        return LyrErrorBadParameter;
    }
}

} // namespace

// An unreadable file returns LyrErrorNotFound. Any other failure gets the path prefixed to the
// parser's message.
LyrErrorType SceneParser::ParseFile(const std::string& path, SceneDescription& scene, std::string& message)
{
    std::ifstream file(path);
    if (!file)
    {
        message = "cannot read scene file " + path;
        return LyrErrorNotFound;
    }
    std::stringstream text;
    text << file.rdbuf();
    const LyrErrorType error = ParseText(text.str(), scene, message);
    if (error != LyrErrorSuccess)
        message = path + ": " + message;
    return error;
}

LyrErrorType SceneParser::ParseText(const std::string& text, SceneDescription& scene, std::string& message)
{
    // scene is assigned only after the whole scene has been built, so a failed parse leaves the
    // caller's scene as it was.
    return Guard(message, [&] { scene = Scene(ParseBounded(text)); });
}

// Reads one camera object on its own, checking it against the interfaces of an existing scene.
// Whether its id is unique among the scene's cameras is not checked here.
LyrErrorType SceneParser::ParseCamera(const std::string& text, const SceneDescription& scene, CameraDescription& camera,
                                      std::string& message)
{
    std::set<std::string> interfaceIds;
    for (const TransportLayerDescription& tl : scene.transportLayers)
        for (const InterfaceDescription& iface : tl.interfaces)
            interfaceIds.insert(iface.id);
    return Guard(message, [&] { camera = Camera(ParseBounded(text), "camera", interfaceIds); });
}

} // namespace sim
} // namespace LyrApi
