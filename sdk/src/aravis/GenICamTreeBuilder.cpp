/*
 * Builds the SDK's features for an open device from its GenICam description. GenICamFeatureLayout
 * decides which nodes become features and under which category. Make reads each node's metadata
 * into a FeatureInfo and picks the node class: ArrivedFeatureNode when ValueSources finds chunk or
 * event identifiers behind the node, GenICamFeatureNode otherwise. Build makes every node first
 * and adds them to the set only at the end.
 */
#include "GenICamTreeBuilder.h"

#include "AravisConnection.h"
#include "ArrivedFeatureNode.h"
#include "AravisError.h"
#include "GenICamFeatureLayout.h"
#include "GenICamFeatureNode.h"
#include "ValueSources.h"

#include "core/Diagnostics.h"

#include <arv.h>

#include <vector>

namespace LyrApi {
namespace aravis {

namespace {

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

LyrFeatureDataType DataType(ArvGcNode* node)
{
    // Order matters: an IntReg is an integer and a register, a StringReg a string and a
    // register.
    if (ARV_IS_GC_ENUMERATION(node))
        return LyrFeatureDataEnum;
    if (ARV_IS_GC_COMMAND(node))
        return LyrFeatureDataCommand;
    if (ARV_IS_GC_BOOLEAN(node))
        return LyrFeatureDataBool;
    if (ARV_IS_GC_FLOAT(node))
        return LyrFeatureDataFloat;
    if (ARV_IS_GC_INTEGER(node))
        return LyrFeatureDataInt;
    if (ARV_IS_GC_STRING(node))
        return LyrFeatureDataString;
    if (ARV_IS_GC_REGISTER(node))
        return LyrFeatureDataRaw;
    // Nodes of none of these kinds are Unknown, and Make drops them.
    return LyrFeatureDataUnknown;
}

LyrFeatureVisibilityType Visibility(ArvGcVisibility visibility)
{
    switch (visibility)
    {
    case ARV_GC_VISIBILITY_INVISIBLE: return LyrFeatureVisibilityInvisible;
    case ARV_GC_VISIBILITY_GURU: return LyrFeatureVisibilityGuru;
    case ARV_GC_VISIBILITY_EXPERT: return LyrFeatureVisibilityExpert;
    // Any other visibility value maps to Beginner.
    default: return LyrFeatureVisibilityBeginner;
    }
}

std::string Representation(ArvGcRepresentation representation)
{
    switch (representation)
    {
    case ARV_GC_REPRESENTATION_LINEAR: return "Linear";
    case ARV_GC_REPRESENTATION_LOGARITHMIC: return "Logarithmic";
    case ARV_GC_REPRESENTATION_BOOLEAN: return "Boolean";
    case ARV_GC_REPRESENTATION_PURE_NUMBER: return "PureNumber";
    case ARV_GC_REPRESENTATION_HEX_NUMBER: return "HexNumber";
    case ARV_GC_REPRESENTATION_IPV4_ADDRESS: return "IPV4Address";
    case ARV_GC_REPRESENTATION_MAC_ADDRESS: return "MACAddress";
    // A representation not listed here leaves the string empty.
    default: return "";
    }
}

// Polling time and caching come from the node's own properties.
void ReadVolatility(ArvGcNode* node, detail::FeatureInfo& info)
{
    for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(node)); child != nullptr;
         child = arv_dom_node_get_next_sibling(child))
    {
        if (!ARV_IS_GC_PROPERTY_NODE(child))
            continue;
        ArvGcPropertyNode* property = ARV_GC_PROPERTY_NODE(child);
        switch (arv_gc_property_node_get_node_type(property))
        {
        case ARV_GC_PROPERTY_NODE_TYPE_POLLING_TIME:
        {
            GError* error = nullptr;
            const int64_t milliseconds = arv_gc_property_node_get_int64(property, &error);
            // A polling time that fails to read or is negative leaves the info unchanged; any
            // other value, zero included, sets it and marks the feature volatile.
            if (TakeError(error) == LyrErrorSuccess && milliseconds >= 0)
            {
                info.pollingTime = static_cast<uint32_t>(milliseconds);
                info.isVolatile = true;
            }
            break;
        }
        case ARV_GC_PROPERTY_NODE_TYPE_CACHABLE:
            // Write-through is passed as the default, so only an explicit NoCache marks the
            // feature volatile.
            if (arv_gc_property_node_get_cachable(property, ARV_GC_CACHABLE_WRITE_THROUGH) == ARV_GC_CACHABLE_NO_CACHE)
                info.isVolatile = true;
            break;
        default:
            break;
        }
    }
}

} // namespace

GenICamTreeBuilder::GenICamTreeBuilder(std::shared_ptr<AravisConnection> connection, std::shared_ptr<detail::AccessContext> context,
                                       std::shared_ptr<ArrivedValues> arrived)
    : m_pConnection(std::move(connection))
    , m_pContext(std::move(context))
    , m_pArrived(std::move(arrived))
{
}

void GenICamTreeBuilder::Build(detail::FeatureSet& features) const
{
    ArvDevice* device = m_pConnection->Device();
    ArvGc* genicam = device != nullptr ? arv_device_get_genicam(device) : nullptr;
    // Without a device or a built description, the set is left untouched.
    if (genicam == nullptr)
        return;
    size_t size = 0;
    const char* xml = arv_device_get_genicam_xml(device, &size);
    Build(genicam, xml, size, features);
}

void GenICamTreeBuilder::Build(ArvGc* genicam, const char* xml, size_t size, detail::FeatureSet& features) const
{
    // The index is built from the same XML the node tree came from, as Place requires.
    const DescriptionIndex description(xml, size);
    bool truncated = false;
    const std::vector<GenICamFeatureLayout::Placement> placements = GenICamFeatureLayout::Place(genicam, description, truncated);
    // Depth truncation is only reported; the features that were placed are still built.
    if (truncated)
        detail::Diagnostics::Report("the GenICam description of %s nests categories deeper than %zu levels; the deeper ones "
                                    "are left out",
                                    m_pConnection->DeviceId().c_str(), GenICamFeatureLayout::kMaxDepth);
    // Every node is made before the first is added: a failure on the way leaves the set as it
    // was.
    std::vector<std::shared_ptr<GenICamFeatureNode>> made;
    // One ValueSources serves every Make call of this build.
    ValueSources sources;
    for (const GenICamFeatureLayout::Placement& entry : placements)
        if (std::shared_ptr<GenICamFeatureNode> node = Make(genicam, entry, sources))
            made.push_back(std::move(node));
    for (const std::shared_ptr<GenICamFeatureNode>& node : made)
        features.Add(node);
}

std::shared_ptr<GenICamFeatureNode> GenICamTreeBuilder::Make(ArvGc* genicam, const GenICamFeatureLayout::Placement& entry,
                                                             ValueSources& sources) const
{
    ArvGcNode* node = arv_gc_get_node(genicam, entry.name.c_str());
    if (!ARV_IS_GC_FEATURE_NODE(node))
        return nullptr;
    ArvGcFeatureNode* feature = ARV_GC_FEATURE_NODE(node);
    GError* error = nullptr;
    const bool implemented = arv_gc_feature_node_is_implemented(feature, &error);
    // Names that are not feature nodes, that are not implemented or whose query fails are skipped,
    // as are nodes whose type cannot be classified.
    if (TakeError(error) != LyrErrorSuccess || !implemented)
        return nullptr;
    detail::FeatureInfo info;
    info.dataType = DataType(node);
    if (info.dataType == LyrFeatureDataUnknown)
        return nullptr;
    info.name = entry.name;
    info.displayName = Text(arv_gc_feature_node_get_display_name(feature));
    info.description = Text(arv_gc_feature_node_get_description(feature));
    info.toolTip = Text(arv_gc_feature_node_get_tooltip(feature));
    info.category = entry.category;
    info.visibility = Visibility(arv_gc_feature_node_get_visibility(feature));
    // Any name space other than Custom counts as Standard.
    info.sfncNamespace = arv_gc_feature_node_get_name_space(feature) == ARV_GC_NAME_SPACE_CUSTOM ? "Custom" : "Standard";
    if (info.dataType == LyrFeatureDataInt)
    {
        info.representation = Representation(arv_gc_integer_get_representation(ARV_GC_INTEGER(node)));
        info.unit = Text(arv_gc_integer_get_unit(ARV_GC_INTEGER(node)));
    }
    else if (info.dataType == LyrFeatureDataFloat)
    {
        info.representation = Representation(arv_gc_float_get_representation(ARV_GC_FLOAT(node)));
        info.unit = Text(arv_gc_float_get_unit(ARV_GC_FLOAT(node)));
    }
    ReadVolatility(node, info);
    const ArvGcAccessMode mode = arv_gc_feature_node_get_actual_access_mode(feature);
    // Commands are writable by description whatever their access mode; other features need RW or
    // WO, as the device reports it while the tree is built.
    const bool writable = info.dataType == LyrFeatureDataCommand || mode == ARV_GC_ACCESS_MODE_RW || mode == ARV_GC_ACCESS_MODE_WO;
    const ValueSources::Sources& from = sources.Of(node);
    std::shared_ptr<GenICamFeatureNode> made;
    // A node fed by chunk or event data becomes an ArrivedFeatureNode, which gets the
    // arrived-values store instead of the writable flag.
    if (from.chunkIds.empty() && from.eventIds.empty())
        made = std::make_shared<GenICamFeatureNode>(info, m_pContext, m_pConnection, writable);
    else
        made = std::make_shared<ArrivedFeatureNode>(info, m_pContext, m_pConnection, m_pArrived);
    // Only nodes that really select other features record names, and selected entries that are not
    // feature nodes are skipped.
    if (ARV_IS_GC_SELECTOR(node) && arv_gc_selector_is_selector(ARV_GC_SELECTOR(node)))
    {
        std::vector<std::string> selected;
        for (const GSList* item = arv_gc_selector_get_selected_features(ARV_GC_SELECTOR(node)); item != nullptr; item = item->next)
            if (ARV_IS_GC_FEATURE_NODE(item->data))
                selected.push_back(Text(arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(item->data))));
        made->SetSelectedNames(selected);
    }
    return made;
}

} // namespace aravis
} // namespace LyrApi
