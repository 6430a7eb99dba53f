// Which features of a GenICam description are read from a frame's chunk data: those whose value
// comes from chunk ports alone, each value once (the feature, not the register behind it), with
// the chunks it needs. The description below has one of each kind a camera uses, and the chunk
// controls and values that need a device register, which are no chunk features.
#include "aravis/ChunkFeatureFinder.h"

#include <arv.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using LyrApi::aravis::ChunkFeatureFinder;
using Type = LyrApi::detail::ChunkValue::Type;

namespace {

// Each chunk feature here reads from a Port whose ChunkID is given in hex with or without a 0x
// prefix, so "1001" and "0x1002" both end up as 0x1001 and 0x1002 in the expectations. Features
// outside the Root category, inside a Group, or built from StructEntry bits are still expected, so
// the finder must look beyond the category tree.
constexpr const char* kDescription = R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Chunky" VendorName="Test" StandardNameSpace="None" SchemaMajorVersion="1"
    SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ToolTip="t" ProductGuid="0" VersionGuid="0" xmlns="http://www.genicam.org/GenApi/Version_1_0">
  <Category Name="Root"><pFeature>ChunkDataControl</pFeature></Category>
  <Category Name="ChunkDataControl">
    <pFeature>ChunkModeActive</pFeature><pFeature>ChunkSelector</pFeature><pFeature>ChunkEnable</pFeature>
    <pFeature>ChunkWidth</pFeature><pFeature>ChunkExposureTime</pFeature><pFeature>ChunkPixelFormat</pFeature>
  </Category>

  <Boolean Name="ChunkModeActive"><pValue>ChunkModeActiveReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ChunkModeActiveReg"><Address>0x100</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <Enumeration Name="ChunkSelector">
    <EnumEntry Name="Width"><Value>0</Value></EnumEntry><EnumEntry Name="ExposureTime"><Value>1</Value></EnumEntry>
    <pValue>ChunkSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="ChunkSelectorReg"><Address>0x104</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <Boolean Name="ChunkEnable"><pValue>ChunkEnableReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ChunkEnableReg"><Address>0x108</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>

  <Integer Name="ChunkWidth"><pValue>ChunkWidthReg</pValue></Integer>
  <IntReg Name="ChunkWidthReg"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>ChunkPortWidth</pPort></IntReg>

  <Converter Name="ChunkExposureTime">
    <pVariable Name="RAW">ChunkExposureRaw</pVariable><FormulaTo>FROM*10</FormulaTo><FormulaFrom>TO/10</FormulaFrom>
    <pValue>ChunkExposureRaw</pValue>
  </Converter>
  <IntReg Name="ChunkExposureRaw"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>ChunkPortExposure</pPort></IntReg>

  <Enumeration Name="ChunkPixelFormat">
    <EnumEntry Name="Mono8"><Value>17301505</Value></EnumEntry><pValue>ChunkPixelFormatReg</pValue>
  </Enumeration>
  <IntReg Name="ChunkPixelFormatReg"><Address>4</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>ChunkPortWidth</pPort></IntReg>

  <Boolean Name="ChunkLineStatus"><pValue>ChunkLineStatusBit</pValue></Boolean>
  <MaskedIntReg Name="ChunkLineStatusBit"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>ChunkPortLines</pPort><Bit>2</Bit></MaskedIntReg>

  <StringReg Name="ChunkDeviceName"><Address>0</Address><Length>16</Length><AccessMode>RO</AccessMode><pPort>ChunkPortName</pPort></StringReg>

  <Group Comment="Counters">
    <FloatReg Name="ChunkGain"><Address>0</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>ChunkPortGain</pPort></FloatReg>
    <StructReg Comment="Counters">
      <Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>ChunkPortCounters</pPort>
      <StructEntry Name="ChunkCounterLow"><LSB>0</LSB><MSB>15</MSB></StructEntry>
      <StructEntry Name="ChunkCounterHigh"><LSB>16</LSB><MSB>31</MSB></StructEntry>
    </StructReg>
  </Group>

  <IntSwissKnife Name="ChunkExposureSum">
    <pVariable Name="A">ChunkWidthReg</pVariable><pVariable Name="B">ChunkExposureRaw</pVariable><Formula>A+B</Formula>
  </IntSwissKnife>

  <IntSwissKnife Name="ChunkTimestampSeconds">
    <pVariable Name="T">ChunkTimestampReg</pVariable><pVariable Name="F">TickFrequencyReg</pVariable><Formula>T/F</Formula>
  </IntSwissKnife>
  <IntReg Name="ChunkTimestampReg"><Address>0</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>ChunkPortTimestamp</pPort></IntReg>
  <IntReg Name="TickFrequencyReg"><Address>0x200</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></IntReg>

  <Integer Name="ChunkBroken"><pValue>ChunkBrokenReg</pValue></Integer>
  <IntReg Name="ChunkBrokenReg"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>ChunkPortBroken</pPort></IntReg>

  <Integer Name="Constant"><Value>5</Value></Integer>

  <Port Name="Device"/>
  <Port Name="ChunkPortWidth"><ChunkID>1001</ChunkID></Port>
  <Port Name="ChunkPortExposure"><ChunkID>0x1002</ChunkID></Port>
  <Port Name="ChunkPortLines"><ChunkID>A0</ChunkID></Port>
  <Port Name="ChunkPortName"><ChunkID>A1</ChunkID></Port>
  <Port Name="ChunkPortGain"><ChunkID>A2</ChunkID></Port>
  <Port Name="ChunkPortCounters"><ChunkID>A3</ChunkID></Port>
  <Port Name="ChunkPortTimestamp"><ChunkID>A4</ChunkID></Port>
  <Port Name="ChunkPortBroken"><ChunkID>not hex</ChunkID></Port>
</RegisterDescription>
)";

// A found feature, as the test compares and prints it.
struct Found
{
    // The feature name as the description gives it, such as a StructEntry name rather than its
    // StructReg.
    std::string name;
    // The value type the feature reads as, which for a Converter over an integer register is
    // Float.
    Type type;
    // The chunk IDs the value depends on, in the order the test lists them; a formula over two
    // chunks carries both.
    std::vector<uint64_t> chunkIds;
};

// All three fields must match; comparing chunkIds as vectors makes their order matter as well.
bool operator==(const Found& a, const Found& b)
{
    return a.name == b.name && a.type == b.type && a.chunkIds == b.chunkIds;
}

std::ostream& operator<<(std::ostream& out, const Found& found)
{
    // The type is printed as its number so gtest can show a mismatch without an output operator
    // for the enum.
    out << found.name << " type " << static_cast<int>(found.type) << " chunks";
    // std::dec is restored after each id so later output in the same stream is not left in hex.
    for (const uint64_t id : found.chunkIds)
        out << " 0x" << std::hex << id << std::dec;
    return out;
}

// Parses the description with Aravis and copies what ChunkFeatureFinder reports into comparable
// Found values, so the tests check the finder's output alone.
std::vector<Found> Find(const char* description)
{
    // No device is attached, so the finder can only look at the parsed description and never read
    // a register.
    ArvGc* genicam = arv_gc_new(nullptr, description, std::strlen(description));
    if (genicam == nullptr)
    {
        ADD_FAILURE() << "the description does not parse";
        // An empty result also makes the caller's comparison fail, so a bad description shows up
        // twice rather than passing.
        return {};
    }
    std::vector<Found> found;
    // The names and id lists are moved out of the finder's result, which is discarded after this
    // loop.
    for (ChunkFeatureFinder::Feature& feature : ChunkFeatureFinder::Find(genicam))
        found.push_back({std::move(feature.name), feature.type, std::move(feature.chunkIds)});
    // The parsed description is released only after every feature has been copied out, so nothing
    // in found refers to it.
    g_object_unref(genicam);
    return found;
}

// ChunkModeActive, ChunkSelector and ChunkEnable are absent from the expectations because they sit
// on the Device port. ChunkTimestampSeconds is absent because it divides by a Device register,
// ChunkBroken because its ChunkID does not parse, and Constant because it has no port at all.
TEST(ChunkFeatureFinderTest, FindsTheFeaturesReadFromChunksAlone)
{
    // The expected order follows the order the features appear in the description. The registers
    // behind ChunkWidth, ChunkExposureTime, ChunkPixelFormat and ChunkLineStatus are not listed,
    // since each value is reported once as its feature.
    const std::vector<Found> expected{
        {"ChunkWidth", Type::Integer, {0x1001}},
        {"ChunkExposureTime", Type::Float, {0x1002}},
        {"ChunkPixelFormat", Type::Enumeration, {0x1001}},
        {"ChunkLineStatus", Type::Boolean, {0xA0}},
        {"ChunkDeviceName", Type::String, {0xA1}},
        {"ChunkGain", Type::Float, {0xA2}},
        {"ChunkCounterLow", Type::Integer, {0xA3}},
        {"ChunkCounterHigh", Type::Integer, {0xA3}},
        {"ChunkExposureSum", Type::Integer, {0x1001, 0x1002}},
        // Its feature needs a device register too; the chunk's own value stays readable.
        {"ChunkTimestampReg", Type::Integer, {0xA4}},
    };
    // EXPECT_EQ on the vectors checks the count, the order and every field at once.
    EXPECT_EQ(Find(kDescription), expected);
}

} // namespace

// Values computed through long chains of formulas, and loops, which a description may hold: each
// node is looked at once, so the chain costs linear time, and a loop reads from no chunk.
TEST(ChunkFeatureFinderTest, ChainsAndLoopsOfFormulas)
{
    // With 20000 steps, a walk that revisited every earlier step for each one would make about 200
    // million visits, so this size shows whether the work stays linear.
    constexpr int kLength = 20000;
    // Mixed also reads an Event port, so it is not read from chunks alone. LoopA and LoopB refer
    // to each other, and LoopA also reads ChunkBase.
    std::string nodes = R"(<IntReg Name="ChunkBase"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode>
        <pPort>ChunkPortBase</pPort></IntReg><Port Name="ChunkPortBase"><ChunkID>B0</ChunkID></Port>
        <Port Name="EventPort"><EventID>9001</EventID></Port>
        <IntReg Name="EventValue"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>EventPort</pPort></IntReg>
        <IntSwissKnife Name="Mixed"><pVariable Name="A">ChunkBase</pVariable><pVariable Name="B">EventValue</pVariable>
          <Formula>A+B</Formula></IntSwissKnife>
        <IntSwissKnife Name="LoopA"><pVariable Name="A">LoopB</pVariable><pVariable Name="C">ChunkBase</pVariable>
          <Formula>A+C</Formula></IntSwissKnife>
        <IntSwissKnife Name="LoopB"><pVariable Name="A">LoopA</pVariable><Formula>A</Formula></IntSwissKnife>
)";
    // Step1 reads ChunkBase, and Step k reads Step k-1, so Step20000 reaches the chunk only
    // through 20000 links.
    for (int k = 1; k <= kLength; ++k)
        nodes += "<IntSwissKnife Name=\"Step" + std::to_string(k) + "\"><pVariable Name=\"P\">"
                 + (k == 1 ? std::string("ChunkBase") : "Step" + std::to_string(k - 1)) + "</pVariable><Formula>P+1</Formula></IntSwissKnife>\n";
    // Only Step1 is under Root, so the other steps and ChunkBase can only be found by scanning
    // every node.
    const std::string description = std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Chains" VendorName="Test" StandardNameSpace="None" SchemaMajorVersion="1"
    SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ToolTip="t" ProductGuid="0" VersionGuid="0" xmlns="http://www.genicam.org/GenApi/Version_1_1">
<Category Name="Root"><pFeature>Step1</pFeature></Category>
)") + nodes + "</RegisterDescription>\n";
    // The string stays alive through the call, so the pointer from c_str remains valid while Find
    // parses it.
    const std::vector<Found> found = Find(description.c_str());
    // kLength + 1 is ChunkBase plus the 20000 steps, which leaves out Mixed, LoopA, LoopB and
    // EventValue.
    ASSERT_EQ(found.size(), size_t(kLength + 1));
    // ChunkBase is reported under its own name because formulas read it only through pVariable.
    EXPECT_EQ(found.front(), (Found{"ChunkBase", Type::Integer, {0xB0}}));
    // The last step still carries 0xB0, so the chunk ID is passed all the way along the chain.
    EXPECT_EQ(found.back(), (Found{"Step" + std::to_string(kLength), Type::Integer, {0xB0}}));
}
