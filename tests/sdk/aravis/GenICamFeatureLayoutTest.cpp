// Which nodes of a GenICam description become features, and where: Root's category tree as the
// camera gives it, and outside it only the real controls. The descriptions below are parsed by
// the camera library without a device, as the driver's path does with a device's own text.
#include "aravis/DescriptionIndex.h"
#include "aravis/GenICamFeatureLayout.h"

#include <arv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using LyrApi::aravis::DescriptionIndex;
using LyrApi::aravis::GenICamFeatureLayout;

namespace {

// Wraps the given nodes in a whole RegisterDescription and appends the Device port after them, so
// that every register built by Register can name Device as its pPort.
std::string Description(const std::string& nodes)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Layout" VendorName="Test" StandardNameSpace="None" SchemaMajorVersion="1"
    SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ToolTip="t" ProductGuid="0" VersionGuid="0" xmlns="http://www.genicam.org/GenApi/Version_1_1">
)" + nodes + R"(
  <Port Name="Device"/>
</RegisterDescription>
)";
}

// Builds a four-byte read-write register on the Device port. std::to_string writes decimal, so
// Register("WidthReg", 0x100) gives <Address>256</Address>.
std::string Register(const std::string& name, int address)
{
    return "<IntReg Name=\"" + name + "\"><Address>" + std::to_string(address)
           + "</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>\n";
}

// A placed feature as the tests compare it. In the expected values, "" is outside every category,
// "/" is directly under Root, and "/ImageFormatControl" is a category that Root lists.
struct Placed
{
    std::string name;
    std::string category;
};

bool operator==(const Placed& a, const Placed& b)
{
    return a.name == b.name && a.category == b.category;
}

// Lets gtest failure messages show a placement as, for example, Width in '/ImageFormatControl'.
std::ostream& operator<<(std::ostream& out, const Placed& placed)
{
    return out << placed.name << " in '" << placed.category << "'";
}

// Parses the same text twice, as an ArvGc node tree and as a DescriptionIndex, and hands both to
// the layout. If the description does not parse, this records a nonfatal failure and returns an
// empty list, so the caller's comparison fails as well. The ArvGc is released only after the
// entries have been moved out.
std::vector<Placed> Place(const std::string& xml, bool& truncated)
{
    ArvGc* genicam = arv_gc_new(nullptr, xml.data(), xml.size());
    if (genicam == nullptr)
    {
        ADD_FAILURE() << "the description does not parse";
        return {};
    }
    std::vector<Placed> placed;
    // Before C++23, the DescriptionIndex temporary ends with the range expression, before the loop
    // body runs. Only the moved-out strings are used afterwards.
    for (GenICamFeatureLayout::Placement& entry : GenICamFeatureLayout::Place(genicam, DescriptionIndex(xml.data(), xml.size()), truncated))
        placed.push_back({std::move(entry.name), std::move(entry.category)});
    g_object_unref(genicam);
    return placed;
}

// name becomes the gtest parameter name through the lambda below, so it must stay a valid
// identifier.
struct LayoutCase
{
    const char* name;
    std::string nodes;
    std::vector<Placed> expected;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c)
{
    return out << c.name;
}

class GenICamFeatureLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(GenICamFeatureLayoutTest, FeaturesAreTheTreeAndTheRealControls)
{
    // truncated starts true, so the test shows that Place clears it rather than leaving it as it
    // found it.
    bool truncated = true;
    EXPECT_EQ(Place(Description(GetParam().nodes), truncated), GetParam().expected);
    EXPECT_FALSE(truncated);
}

// Root lists one category and one command. Width_Max is named only by Width's pMax, and each
// register is named only by a pValue or pMax, so none of them becomes a feature; the result is
// kImageTree.
const std::string kRootWithImage = R"(
  <Category Name="Root"><pFeature>ImageFormatControl</pFeature><pFeature>DeviceReset</pFeature></Category>
  <Category Name="ImageFormatControl"><pFeature>Width</pFeature><pFeature>Height</pFeature></Category>
  <Integer Name="Width"><pValue>WidthReg</pValue><pMax>Width_Max</pMax></Integer>
  <Integer Name="Height"><pValue>HeightReg</pValue></Integer>
  <Command Name="DeviceReset"><pValue>ResetReg</pValue><CommandValue>1</CommandValue></Command>
)" + Register("WidthReg", 0x100) + Register("HeightReg", 0x104) + Register("Width_Max", 0x108) + Register("ResetReg", 0x10C);

// Order follows Root's tree depth first: Width and Height inside ImageFormatControl come before
// DeviceReset, which Root lists second.
const std::vector<Placed> kImageTree{{"Width", "/ImageFormatControl"}, {"Height", "/ImageFormatControl"}, {"DeviceReset", "/"}};

// Takes the base list by value and appends more, so kImageTree itself is not changed.
std::vector<Placed> With(std::vector<Placed> placed, const std::vector<Placed>& more)
{
    placed.insert(placed.end(), more.begin(), more.end());
    return placed;
}

// In NodesOthersReferToAreNoControls, Gain, GainSelector and Trigger land with category "" because
// no category lists them. Every node that they point to through pValue, pMin, pSelected, pAlias,
// pError or pIsAvailable drops out.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, GenICamFeatureLayoutTest,
    ::testing::Values(
        LayoutCase{"TreeAlone", kRootWithImage, kImageTree},
        // Constant helpers, as descriptions carry them by the hundred, hidden or not.
        LayoutCase{"ConstantsAreNoControls",
                   kRootWithImage + R"(
  <Integer Name="SensorBits"><Value>12</Value></Integer>
  <Integer Name="LutEntries"><Visibility>Expert</Visibility><Value>4096</Value><Min>0</Min><Max>4096</Max></Integer>
  <Float Name="PixelPitch"><Value>3.45</Value><Unit>um</Unit></Float>)",
                   kImageTree},
        // Registers and helpers other nodes are built from, through any pointer element, the
        // ones the camera library does not know included.
        LayoutCase{"NodesOthersReferToAreNoControls",
                   kRootWithImage + R"(
  <Integer Name="Gain"><pValue>Gain_Int</pValue><pMin>Gain_Min</pMin><pIsAvailable>GainAvailable</pIsAvailable></Integer>
  <IntSwissKnife Name="Gain_Min"><pVariable Name="B">BlackLevel_Int</pVariable><Formula>B*2</Formula></IntSwissKnife>
  <Integer Name="GainSelector"><pValue>GainSelectorReg</pValue><pSelected>GainSelected</pSelected></Integer>
  <Integer Name="GainSelected"><pValue>GainSelectedReg</pValue></Integer>
  <Integer Name="Trigger"><pValue>TriggerReg</pValue><pAlias>TriggerAlias</pAlias><pError>TriggerError</pError></Integer>
  <Integer Name="TriggerAlias"><pValue>TriggerAliasReg</pValue></Integer>
  <Integer Name="TriggerError"><pValue>TriggerErrorReg</pValue></Integer>
)" + Register("Gain_Int", 0x200) + Register("BlackLevel_Int", 0x204) + Register("GainAvailable", 0x208)
                       + Register("GainSelectorReg", 0x20C) + Register("GainSelectedReg", 0x210) + Register("TriggerReg", 0x214)
                       + Register("TriggerAliasReg", 0x218) + Register("TriggerErrorReg", 0x21C),
                   With(kImageTree, {{"Gain", ""}, {"GainSelector", ""}, {"Trigger", ""}})},
        LayoutCase{"InvisibleNodesStayHidden",
                   kRootWithImage + R"(
  <Integer Name="FactoryOffset"><Visibility>Invisible</Visibility><pValue>FactoryOffsetReg</pValue></Integer>
  <Category Name="Factory"><Visibility>Invisible</Visibility><pFeature>FactoryMode</pFeature></Category>
  <Boolean Name="FactoryMode"><pValue>FactoryModeReg</pValue></Boolean>
  <Boolean Name="TestPattern"><Visibility>Guru</Visibility><pValue>TestPatternReg</pValue></Boolean>
)" + Register("FactoryOffsetReg", 0x300) + Register("FactoryModeReg", 0x304) + Register("TestPatternReg", 0x308),
                   With(kImageTree, {{"TestPattern", ""}})},
        // A category nothing lists keeps its tree, after Root's; one that a hidden category
        // lists goes with it.
        LayoutCase{"CategoriesOutsideRoot",
                   kRootWithImage + R"(
  <Category Name="AnalogControl"><pFeature>GainRaw</pFeature><pFeature>AnalogDetails</pFeature></Category>
  <Category Name="AnalogDetails"><pFeature>BlackLevel</pFeature></Category>
  <Integer Name="GainRaw"><pValue>GainRawReg</pValue></Integer>
  <Integer Name="BlackLevel"><pValue>BlackLevelReg</pValue></Integer>
)" + Register("GainRawReg", 0x400) + Register("BlackLevelReg", 0x404),
                   With(kImageTree, {{"GainRaw", "/AnalogControl"}, {"BlackLevel", "/AnalogControl/AnalogDetails"}})},
        // A category that is not implemented hides everything under it, in Root's tree and
        // outside it; a feature listed elsewhere as well stays there.
        LayoutCase{"UnimplementedCategoriesHideTheirTrees",
                   R"(
  <Category Name="Root"><pFeature>ImageFormatControl</pFeature><pFeature>ColorControl</pFeature><pFeature>LutControl</pFeature></Category>
  <Category Name="ImageFormatControl"><pFeature>Width</pFeature></Category>
  <Category Name="ColorControl"><pIsImplemented>NoColor</pIsImplemented><pFeature>BalanceRatio</pFeature><pFeature>Width</pFeature>
    <pFeature>ColorDetails</pFeature></Category>
  <Category Name="ColorDetails"><pFeature>Hue</pFeature></Category>
  <Category Name="LutControl"><pFeature>LutEnable</pFeature></Category>
  <Category Name="Sequencer"><pIsImplemented>NoColor</pIsImplemented><pFeature>SequencerMode</pFeature></Category>
  <Integer Name="NoColor"><Value>0</Value></Integer>
  <Integer Name="Width"><pValue>WidthReg</pValue></Integer>
  <Integer Name="BalanceRatio"><pValue>BalanceRatioReg</pValue></Integer>
  <Integer Name="Hue"><pValue>HueReg</pValue></Integer>
  <Boolean Name="LutEnable"><pValue>LutEnableReg</pValue></Boolean>
  <Boolean Name="SequencerMode"><pValue>SequencerModeReg</pValue></Boolean>
)" + Register("WidthReg", 0x100) + Register("BalanceRatioReg", 0x104)
                       + Register("HueReg", 0x108) + Register("LutEnableReg", 0x10C) + Register("SequencerModeReg", 0x110),
                   {{"Width", "/ImageFormatControl"}, {"LutEnable", "/LutControl"}}},
        // Formulas, converters, entries and ports are parts of other nodes, never features.
        LayoutCase{"PartsAreNoFeatures",
                   kRootWithImage + R"(
  <IntSwissKnife Name="UnusedFormula"><pVariable Name="W">WidthReg</pVariable><Formula>W+1</Formula></IntSwissKnife>
  <Converter Name="UnusedConverter"><pVariable Name="W">WidthReg</pVariable><FormulaTo>FROM</FormulaTo>
    <FormulaFrom>TO</FormulaFrom><pValue>HeightReg</pValue></Converter>
  <Port Name="SparePort"/>)",
                   kImageTree}),
    [](const auto& info) { return std::string(info.param.name); });

// A chain of categories each listing the next: the walk stops at its depth limit, in time and
// memory linear in the description, instead of running out of either.
TEST(GenICamFeatureLayoutDepthTest, DeepCategoryChainsStopAtTheLimit)
{
    // Both depths lie far past the limit and must give the same count, which shows that the result
    // does not grow with the chain.
    for (const int depth : {20000, 40000})
    {
        // Root lists C0, and each Ck lists Fk and then C(k+1), so Fk sits under the path
        // /C0/C1/.../Ck.
        std::string nodes = "<Category Name=\"Root\"><pFeature>C0</pFeature></Category>\n";
        for (int k = 0; k < depth; ++k)
            nodes += "<Category Name=\"C" + std::to_string(k) + "\"><pFeature>F" + std::to_string(k) + "</pFeature><pFeature>C"
                     + std::to_string(k + 1) + "</pFeature></Category><Integer Name=\"F" + std::to_string(k)
                     + "\"><pValue>Reg</pValue></Integer>\n";
        // Every Fk shares one register, so Reg is referenced and never placed.
        nodes += Register("Reg", 0x100);
        // truncated starts false, so the test shows that Place sets it.
        bool truncated = false;
        const std::vector<Placed> placed = Place(Description(nodes), truncated);
        EXPECT_TRUE(truncated);
        // The walk keeps exactly kMaxDepth features, F0 to F(kMaxDepth-1). For a limit of 3, the
        // last would be F2 in "/C0/C1/C2", with 3 slashes, which is what the count below checks.
        ASSERT_EQ(placed.size(), GenICamFeatureLayout::kMaxDepth) << depth;
        EXPECT_EQ(placed.back().name, "F" + std::to_string(GenICamFeatureLayout::kMaxDepth - 1));
        EXPECT_EQ(std::count(placed.back().category.begin(), placed.back().category.end(), '/'),
                  static_cast<long>(GenICamFeatureLayout::kMaxDepth));
    }
}

TEST(DescriptionIndexTest, ReadsNodesConstantsAndReferences)
{
    const std::string xml = Description(R"(
  <Group Comment="g"><Integer Name="Inner"><pValue>Target</pValue><pValue>Inner</pValue></Integer></Group>
  <Integer Name="Target"><Value>1</Value></Integer>
  <Integer Name="Copy"><Value>1</Value><pValueCopy>Target</pValueCopy></Integer>
  <IntSwissKnife Name="Knife"><pVariable Name="X">  Spaced
  </pVariable><Formula>X</Formula></IntSwissKnife>
  <StructReg Comment="s"><pPort>Device</pPort><StructEntry Name="Entry"><Bit>0</Bit></StructEntry></StructReg>)");
    const DescriptionIndex index(xml.data(), xml.size());
    // Names come in document order. Group and StructReg carry no Name and are absent, while the
    // Entry inside StructReg and the Device port appended by Description are present.
    EXPECT_EQ(index.Nodes(), (std::vector<std::string>{"Inner", "Target", "Copy", "Knife", "Entry", "Device"}));
    // Target holds only a Value. Copy also points elsewhere through pValueCopy and Inner has a
    // pValue, so neither counts as constant.
    EXPECT_TRUE(index.IsConstant("Target"));
    EXPECT_FALSE(index.IsConstant("Copy"));
    EXPECT_FALSE(index.IsConstant("Inner"));
    EXPECT_TRUE(index.IsReferenced("Target"));
    // The space and line break around the pVariable text are trimmed, so "  Spaced\n  " counts as
    // a reference to Spaced.
    EXPECT_TRUE(index.IsReferenced("Spaced"));
    EXPECT_TRUE(index.IsReferenced("Device"));
    // A node that names itself is not used by another.
    EXPECT_FALSE(index.IsReferenced("Inner"));
    EXPECT_FALSE(index.IsReferenced("Knife"));

    const std::string broken = "<RegisterDescription><Integer Name=\"A\">";
    // A cut-off document gives an empty index rather than a partial one. Null data with a nonzero
    // length does the same.
    EXPECT_TRUE(DescriptionIndex(broken.data(), broken.size()).IsEmpty());
    EXPECT_TRUE(DescriptionIndex(nullptr, 10).IsEmpty());
}

} // namespace
