/*
 * Generates a GenICam register description in XML, together with the register values the test
 * camera must hold and the lists the tests check against. Those lists are the features expected to
 * be offered, with their category paths, and the chunk and event features that stay unreadable
 * until their data arrives. Make walks the standard categories, the user and unimplemented
 * sequencer categories that Shape sizes, and the nodes outside any category, writing each through
 * one Writer. Writer appends XML text and hands out register addresses. The text is wrapped in the
 * RegisterDescription element only at the end, with the Device port last.
 */
#include "RealisticDescription.h"

#include <cstdio>

namespace {

// Formats value as uppercase hex, zero-padded to at least digits characters: Hex(0x20008, 1) is
// "20008" and Hex(1000, 8) is "000003E8". 24 bytes hold the 16 digits of any 64-bit value and the
// terminator.
std::string Hex(uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// Writes the nodes of one description; registers get addresses of their own from 0x20000 on.
class Writer
{
public:
    // The node text appended so far, in call order.
    std::string xml;
    // Initial register values as "address=value" in hex, as Poke writes them.
    std::vector<std::string> pokes;

    // Writes an unsigned big-endian IntReg and returns its address. On the Device port the address
    // argument is ignored and the next slot is taken, 8 bytes past the last, so 8-byte registers
    // never overlap: the first three get 0x20000, 0x20008 and 0x20010. On any other port the given
    // address is kept as an offset within that port.
    uint32_t Register(const std::string& name, const char* access = "RW", int length = 4, const char* port = "Device",
                      uint32_t address = 0)
    {
        if (port == std::string("Device"))
        {
            address = m_Next;
            m_Next += 8;
        }
        xml += "<IntReg Name=\"" + name + "\"><Address>0x" + Hex(address, 1) + "</Address><Length>" + std::to_string(length)
               + "</Length><AccessMode>" + access + "</AccessMode><pPort>" + port
               + "</pPort><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></IntReg>\n";
        return address;
    }

    // Records an initial register value, so Poke(0x20008, 1000) adds "20008=000003E8".
    void Poke(uint32_t address, uint32_t value) { pokes.push_back(Hex(address, 1) + "=" + Hex(value, 8)); }

    // implemented, when given, names the node whose value decides whether the category is
    // implemented.
    void Category(const std::string& name, const std::vector<std::string>& features, const std::string& implemented = "")
    {
        xml += "<Category Name=\"" + name + "\">";
        if (!implemented.empty())
            xml += "<pIsImplemented>" + implemented + "</pIsImplemented>";
        for (const std::string& feature : features)
            xml += "<pFeature>" + feature + "</pFeature>";
        xml += "</Category>\n";
    }

    // A constant Integer node with a fixed value and no register behind it.
    void Constant(const std::string& name, int64_t value)
    {
        xml += "<Integer Name=\"" + name + "\"><Value>" + std::to_string(value) + "</Value></Integer>\n";
    }

    // The address of its register.
    uint32_t Enumeration(const std::string& name, const std::vector<std::pair<std::string, int64_t>>& entries,
                         const std::string& extra = "")
    {
        // The enumeration reads its value through a register named after it with _Int, and extra
        // is copied inside the element, as with pSelected. That register takes the next Device
        // address, which is returned so callers can poke the starting entry value.
        xml += "<Enumeration Name=\"" + name + "\">";
        for (const auto& [entry, value] : entries)
            xml += "<EnumEntry Name=\"" + entry + "\"><Value>" + std::to_string(value) + "</Value></EnumEntry>";
        xml += "<pValue>" + name + "_Int</pValue>" + extra + "</Enumeration>\n";
        return Register(name + "_Int");
    }

    // A control the way descriptions build them: a register behind it, a constant minimum, a
    // register maximum, and a default value nothing reads.
    void Control(const std::string& name, int kind)
    {
        // kind picks the node type by remainders, tested in this order: kind 4 gives an
        // enumeration, 6 a Boolean, 3 and 7 a Float, and 0, 1, 2 and 5 an Integer. Earlier tests
        // win, so kind 34 is an enumeration (34 % 5 == 4) even though 34 % 7 is 6.
        if (kind % 5 == 4)
            Enumeration(name, {{"Off", 0}, {"Once", 1}, {"Continuous", 2}});
        else if (kind % 7 == 6)
        {
            xml += "<Boolean Name=\"" + name + "\"><pValue>" + name + "_Int</pValue></Boolean>\n";
            Register(name + "_Int");
        }
        else if (kind % 4 == 3)
        {
            // The converter scales between the Float and its register by a factor of ten, in both
            // directions.
            xml += "<Float Name=\"" + name + "\"><pValue>" + name + "_Conv</pValue><Min>0</Min><Max>10000</Max><Unit>us</Unit></Float>\n"
                   "<Converter Name=\"" + name + "_Conv\"><pVariable Name=\"R\">" + name
                   + "_Int</pVariable><FormulaTo>FROM*10</FormulaTo><FormulaFrom>TO/10</FormulaFrom><pValue>" + name
                   + "_Int</pValue></Converter>\n";
            Register(name + "_Int");
        }
        else
        {
            xml += "<Integer Name=\"" + name + "\"><pValue>" + name + "_Int</pValue><pMin>" + name + "_Min</pMin><pMax>" + name
                   + "_Max</pMax><Inc>1</Inc></Integer>\n";
            Register(name + "_Int");
            // The maximum is a read-only register holding 1000, and the minimum is a constant 0.
            Poke(Register(name + "_Max", "RO"), 1000);
            Constant(name + "_Min", 0);
        }
        // Every control gets a _Default constant; it belongs to no category and so is not among
        // the offered features.
        Constant(name + "_Default", kind);
    }

private:
    // The next free Device address.
    uint32_t m_Next = 0x20000;
};

} // namespace

RealisticDescription RealisticDescription::Make(const Shape& shape)
{
    RealisticDescription made;
    Writer w;
    // Records each name with its category path, in the order the tests expect GetFeatures to list
    // them.
    auto offer = [&made](const std::string& category, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            made.offered.emplace_back(name, category);
    };

    // Root lists the fixed categories, then the user categories and then the sequencer categories;
    // FactoryControl is not among them.
    std::vector<std::string> root{"DeviceControl", "ImageFormatControl", "AcquisitionControl", "EventControl", "ChunkDataControl",
                                  "TransportLayerControl"};
    for (int k = 0; k < shape.userCategories; ++k)
        root.push_back("UserControl" + std::to_string(k));
    for (int k = 0; k < shape.unimplementedCategories; ++k)
        root.push_back("SequencerControl" + std::to_string(k));
    w.Category("Root", root);

    const std::vector<std::string> device{"DeviceVendorName", "DeviceModelName", "DeviceUserID", "DeviceReset"};
    w.Category("DeviceControl", device);
    offer("/DeviceControl", device);
    // These string registers use fixed addresses below 0x20000, where Writer never allocates.
    w.xml += R"(<StringReg Name="DeviceVendorName"><Address>0x48</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
<StringReg Name="DeviceModelName"><Address>0x68</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
<StringReg Name="DeviceUserID"><Address>0xE8</Address><Length>16</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></StringReg>
<Command Name="DeviceReset"><pValue>DeviceReset_Int</pValue><CommandValue>1</CommandValue></Command>
)";
    w.Register("DeviceReset_Int", "WO");

    const std::vector<std::string> image{"SensorWidth", "Width", "Height", "OffsetX", "OffsetY", "PixelFormat"};
    w.Category("ImageFormatControl", image);
    offer("/ImageFormatControl", image);
    // SensorWidth holds 4096 and serves as the maximum of all four size and offset features.
    w.Poke(w.Register("SensorWidth", "RO"), 4096);
    for (const char* name : {"Width", "Height", "OffsetX", "OffsetY"})
    {
        w.xml += std::string("<Integer Name=\"") + name + "\"><pValue>" + name + "_Int</pValue><pMin>" + name + "_Min</pMin><pMax>"
                 + "SensorWidth</pMax></Integer>\n";
        const uint32_t address = w.Register(std::string(name) + "_Int");
        w.Constant(std::string(name) + "_Min", 0);
        // Only Width and Height get starting values, 64 and 48; the offsets get no poke.
        if (name == std::string("Width") || name == std::string("Height"))
            w.Poke(address, name == std::string("Width") ? 64 : 48);
    }
    // PixelFormat starts at the Mono8 entry.
    w.Poke(w.Enumeration("PixelFormat", {{"Mono8", 0x01080001}, {"Mono16", 0x01100007}}), 0x01080001);

    const std::vector<std::string> acquisition{"AcquisitionMode", "AcquisitionStart", "AcquisitionStop", "ExposureTime"};
    w.Category("AcquisitionControl", acquisition);
    offer("/AcquisitionControl", acquisition);
    w.Enumeration("AcquisitionMode", {{"Continuous", 0}, {"SingleFrame", 1}});
    for (const char* command : {"AcquisitionStart", "AcquisitionStop"})
    {
        w.xml += std::string("<Command Name=\"") + command + "\"><pValue>" + command + "_Int</pValue><CommandValue>1</CommandValue></Command>\n";
        w.Register(std::string(command) + "_Int", "WO");
    }
    // kind 3 makes ExposureTime a Float in microseconds.
    w.Control("ExposureTime", 3);

    const std::vector<std::string> events{"EventSelector", "EventNotification", "EventExposureEndTimestamp", "EventExposureEndFrameID"};
    w.Category("EventControl", events);
    offer("/EventControl", events);
    // pSelected ties EventNotification to the selected event, and the single entry takes
    // kExposureEndEventId as its value.
    w.Enumeration("EventSelector", {{"ExposureEnd", kExposureEndEventId}}, "<pSelected>EventNotification</pSelected>");
    w.Enumeration("EventNotification", {{"Off", 0}, {"On", 1}});
    w.xml += "<Port Name=\"EventExposureEndPort\"><EventID>" + Hex(kExposureEndEventId, 4) + "</EventID></Port>\n";
    // Both event registers live on the event port at offsets 0 and 8, so Register keeps these
    // addresses instead of allocating. Their values come only with event data, which is why both
    // are listed in eventFeatures.
    w.Register("EventExposureEndTimestamp", "RO", 8, "EventExposureEndPort", 0);
    w.xml += "<Integer Name=\"EventExposureEndFrameID\"><pValue>EventExposureEndFrameID_Int</pValue></Integer>\n";
    w.Register("EventExposureEndFrameID_Int", "RO", 8, "EventExposureEndPort", 8);
    made.eventFeatures = {"EventExposureEndTimestamp", "EventExposureEndFrameID"};

    std::vector<std::string> chunks{"ChunkModeActive", "ChunkSelector", "ChunkEnable"};
    // Without chunkImageLayout, the five image-layout chunk features are neither written nor
    // offered; the timestamp and exposure chunks always are.
    if (shape.chunkImageLayout)
        made.chunkFeatures = {"ChunkWidth", "ChunkHeight", "ChunkPixelFormat", "ChunkOffsetX", "ChunkOffsetY"};
    made.chunkFeatures.insert(made.chunkFeatures.end(), {"ChunkTimestamp", "ChunkExposureTime"});
    chunks.insert(chunks.end(), made.chunkFeatures.begin(), made.chunkFeatures.end());
    w.Category("ChunkDataControl", chunks);
    offer("/ChunkDataControl", chunks);
    for (const char* name : {"ChunkModeActive", "ChunkEnable"})
    {
        w.xml += std::string("<Boolean Name=\"") + name + "\"><pValue>" + name + "_Int</pValue></Boolean>\n";
        w.Register(std::string(name) + "_Int");
    }
    w.Enumeration("ChunkSelector", {{"Image", 0}, {"Timestamp", 1}, {"ExposureTime", 2}}, "<pSelected>ChunkEnable</pSelected>");
    // Each chunk port is matched to its data by a chunk ID, written as eight hex digits.
    w.xml += "<Port Name=\"ChunkImagePort\"><ChunkID>" + Hex(kChunkImageId, 8) + "</ChunkID></Port>\n"
             "<Port Name=\"ChunkTimestampPort\"><ChunkID>" + Hex(kChunkTimestampId, 8) + "</ChunkID></Port>\n"
             "<Port Name=\"ChunkExposurePort\"><ChunkID>" + Hex(kChunkExposureId, 8) + "</ChunkID></Port>\n";
    if (shape.chunkImageLayout)
    {
        // The layout registers sit 4 bytes apart on the image chunk port: width at 0, height at 4,
        // pixel format at 8 and the offsets at 12 and 16.
        uint32_t offset = 0;
        for (const char* name : {"ChunkWidth", "ChunkHeight", "ChunkPixelFormat", "ChunkOffsetX", "ChunkOffsetY"})
        {
            // The entry values 17301505 and 17825799 are 0x01080001 and 0x01100007 in decimal, the
            // same values PixelFormat uses.
            if (name == std::string("ChunkPixelFormat"))
                w.xml += "<Enumeration Name=\"ChunkPixelFormat\"><EnumEntry Name=\"Mono8\"><Value>17301505</Value></EnumEntry>"
                         "<EnumEntry Name=\"Mono16\"><Value>17825799</Value></EnumEntry><pValue>ChunkPixelFormat_Int</pValue></Enumeration>\n";
            else
                w.xml += std::string("<Integer Name=\"") + name + "\"><pValue>" + name + "_Int</pValue></Integer>\n";
            w.Register(std::string(name) + "_Int", "RO", 4, "ChunkImagePort", offset);
            offset += 4;
        }
    }
    w.Register("ChunkTimestamp", "RO", 8, "ChunkTimestampPort", 0);
    w.xml += R"(<Float Name="ChunkExposureTime"><pValue>ChunkExposureTime_Reg</pValue></Float>
<FloatReg Name="ChunkExposureTime_Reg"><Address>0</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>ChunkExposurePort</pPort><Endianess>BigEndian</Endianess></FloatReg>
)";

    const std::vector<std::string> transport{"PayloadSize", "GevSCPSPacketSize", "TLParamsLocked"};
    w.Category("TransportLayerControl", transport);
    offer("/TransportLayerControl", transport);
    // 3072 bytes, the 64 by 48 Mono8 image at one byte per pixel.
    w.Poke(w.Register("PayloadSize", "RO"), 64 * 48);
    // This register sits at a fixed address below 0x20000, and the Integer limits it to 576
    // through 9000 in steps of 4.
    w.xml += R"(<Integer Name="GevSCPSPacketSize"><pValue>GevSCPSPacketSize_Reg</pValue><Min>576</Min><Max>9000</Max><Inc>4</Inc></Integer>
<MaskedIntReg Name="GevSCPSPacketSize_Reg"><Address>0x0D04</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><LSB>31</LSB><MSB>16</MSB><Sign>Unsigned</Sign><Endianess>BigEndian</Endianess></MaskedIntReg>
)";
    w.Constant("TLParamsLocked", 0);

    // kind runs on across all user and sequencer controls, so the node types keep rotating from
    // one category to the next instead of restarting at 0.
    int kind = 0;
    for (int k = 0; k < shape.userCategories; ++k)
    {
        std::vector<std::string> controls;
        for (int j = 0; j < shape.controlsPerCategory; ++j)
            controls.push_back("User" + std::to_string(k) + "Control" + std::to_string(j));
        w.Category("UserControl" + std::to_string(k), controls);
        offer("/UserControl" + std::to_string(k), controls);
        for (const std::string& control : controls)
            w.Control(control, kind++);
    }
    // Every sequencer category and FactoryControl is implemented only through this register, which
    // gets no poke; none of their controls are passed to offer.
    w.Register("SequencerImplemented", "RO");
    for (int k = 0; k < shape.unimplementedCategories; ++k)
    {
        std::vector<std::string> controls;
        for (int j = 0; j < shape.controlsPerCategory; ++j)
            controls.push_back("Sequencer" + std::to_string(k) + "Control" + std::to_string(j));
        w.Category("SequencerControl" + std::to_string(k), controls, "SequencerImplemented");
        for (const std::string& control : controls)
            w.Control(control, kind++);
    }
    // FactoryControl appears in no other category's list.
    w.Category("FactoryControl", {"FactoryGain"}, "SequencerImplemented");
    w.Control("FactoryGain", 0);

    // Outside every category: two controls of their own, an invisible one and the constants.
    w.Enumeration("TestPatternGenerator", {{"Off", 0}, {"GreyRamp", 1}});
    w.Register("DebugRegister");
    // Of the nodes outside every category, only these two are expected among the offered features,
    // each with an empty category.
    offer("", {"TestPatternGenerator", "DebugRegister"});
    // Invisible, and like the loose constants below it, not passed to offer.
    w.xml += "<Integer Name=\"FactoryCalibration\"><Visibility>Invisible</Visibility><pValue>FactoryCalibration_Int</pValue></Integer>\n";
    w.Register("FactoryCalibration_Int");
    for (int k = 0; k < shape.looseConstants; ++k)
        w.Constant("Limit" + std::to_string(k), k);

    // The node text goes between the RegisterDescription opening and the Device port that every
    // Device register points to.
    made.xml = R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Realistic" VendorName="LyrTest" StandardNameSpace="GEV" SchemaMajorVersion="1"
    SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ToolTip="A description written like the ones cameras serve" ProductGuid="6A0B3F36-1A50-4C48-9D38-0D2A6C1B0001"
    VersionGuid="6A0B3F36-1A50-4C48-9D38-0D2A6C1B0002" xmlns="http://www.genicam.org/GenApi/Version_1_1"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
)" + w.xml + R"(<Port Name="Device"/>
</RegisterDescription>
)";
    made.pokes = std::move(w.pokes);
    return made;
}
