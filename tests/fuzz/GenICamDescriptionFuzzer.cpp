// GenICam descriptions as a camera serves them, through the driver's own path: the camera
// library's parser, the index of the text, the layout of categories and real controls, the chunk
// feature finder and the tree builder. Inputs run to a few megabytes, as real descriptions do.
// Every feature offered must be a node of the description, offered once, under a category path
// no deeper than the walk allows.

#include "aravis/AravisConnection.h"
#include "aravis/ArrivedValues.h"
#include "aravis/ChunkFeatureFinder.h"
#include "aravis/GenICamTreeBuilder.h"

#include "core/AccessContext.h"
#include "core/ApiAccess.h"
#include "core/FeatureNode.h"
#include "core/FeatureSet.h"

#include <LyrApi/Feature.h>

#include <arv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

using namespace LyrApi;

namespace
{

void check(bool condition, const std::string& what)
{
    if (!condition)
    {
        std::fprintf(stderr, "GenICamDescriptionFuzzer: %s\n", what.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The camera library reports what it does not understand in a description on standard error.
    arv_debug_enable("none");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* xml = reinterpret_cast<const char*>(data);
    ArvGc* genicam = arv_gc_new(nullptr, xml, size);
    if (genicam == nullptr)
    {
        return 0;
    }
    aravis::ChunkFeatureFinder::Find(genicam);

    auto context = std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Device, "fuzzed");
    auto features = std::make_shared<detail::FeatureSet>(context);
    {
        std::lock_guard<std::mutex> lock(context->Mutex());
        aravis::GenICamTreeBuilder(std::make_shared<aravis::AravisConnection>("fuzzed"), context,
                                   std::make_shared<aravis::ArrivedValues>())
            .Build(genicam, xml, size, *features);
    }
    std::set<std::string> names;
    for (const FeaturePtr& feature : features->Features())
    {
        const detail::FeatureInfo& info = detail::ApiAccess::Node(*feature)->Info();
        const std::string& name = info.name;
        const std::string& category = info.category;
        check(names.insert(name).second, name + " offered twice");
        check(ARV_IS_GC_FEATURE_NODE(arv_gc_get_node(genicam, name.c_str())), name + " is no node of the description");
        check(static_cast<size_t>(std::count(category.begin(), category.end(), '/')) <= 16, name + " is too deep in " + category);
    }
    g_object_unref(genicam);
    return 0;
}
