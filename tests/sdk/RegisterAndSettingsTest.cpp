/*
 * Tests raw register access and settings files against the simulated cameras that SdkTest starts
 * for each test. The register tests set a feature and read its bytes back in the device's byte
 * order. They also check that register writes go through the same checks as feature writes. The
 * settings tests save a camera to XML, change it, load the file back, and feed hand-written or
 * damaged files to LoadSettings. Refusals come back as LyrSettingsFailure entries, which Names
 * flattens to "module/feature" strings so a whole list compares in one assertion.
 */
#include "SdkTest.h"

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace LyrApi;

// The parameter pairs a camera ID with whether that camera's registers are little-endian; the
// TEST_F below reuses the fixture without a parameter.
class RegisterMemoryTest : public SdkTest, public ::testing::WithParamInterface<std::pair<const char*, bool>>
{
};

// Width lives at 0x10000 in the device's byte order: big-endian on GigE, little-endian on USB3.
TEST_P(RegisterMemoryTest, RegistersUseTheDeviceByteOrderAndDriveFeatures)
{
    const bool littleEndian = GetParam().second;
    const CameraPtr camera = Open(GetParam().first);
    const FeaturePtr width = Feature(*camera, "Width");
    // 0x0140 is 320, so the register should read 40 01 00 00 on a little-endian device and 00 00
    // 01 40 on a big-endian one.
    ASSERT_EQ(width->SetValue(int64_t(0x0140)), LyrErrorSuccess);
    std::vector<uint8_t> bytes(4);
    uint32_t completed = 0;
    // completed reports how many bytes were actually transferred; a full read of one register
    // gives 4.
    ASSERT_EQ(camera->ReadMemory(0x10000, bytes, completed), LyrErrorSuccess);
    EXPECT_EQ(completed, 4u);
    const std::vector<uint8_t> expected = littleEndian ? std::vector<uint8_t>{0x40, 0x01, 0, 0} : std::vector<uint8_t>{0, 0, 0x01, 0x40};
    EXPECT_EQ(bytes, expected);

    // Writing 0x0200 (512) through memory must show up in the Width feature, which shows that the
    // register and the feature hold one value.
    const std::vector<uint8_t> write = littleEndian ? std::vector<uint8_t>{0x00, 0x02, 0, 0} : std::vector<uint8_t>{0, 0, 0x02, 0x00};
    ASSERT_EQ(camera->WriteMemory(0x10000, write, completed), LyrErrorSuccess);
    int64_t value = 0;
    width->GetValue(value);
    EXPECT_EQ(value, 0x200);

    // The feature's checks hold for register writes too; nothing is half-written.
    const std::vector<uint8_t> offGrid = littleEndian ? std::vector<uint8_t>{0x01, 0x02, 0, 0} : std::vector<uint8_t>{0, 0, 0x02, 0x01};
    // 0x0201 is 513. Width's own checks refuse it as a register write too, and completed stays 0
    // because nothing was stored.
    EXPECT_EQ(camera->WriteMemory(0x10000, offGrid, completed), LyrErrorInvalidValue);
    EXPECT_EQ(completed, 0u);
    // 0x10018 is mapped, to SensorWidth, so this write fails with InvalidAccess rather than
    // InvalidAddress.
    EXPECT_EQ(camera->WriteMemory(0x10018, write, completed), LyrErrorInvalidAccess) << "SensorWidth is read-only";

    // A two-register read stops at the first unmapped address.
    std::vector<uint8_t> two(8);
    // 0x10FFC is unmapped, so the first four bytes already fail and nothing is transferred.
    EXPECT_EQ(camera->ReadMemory(0x10FFC, two, completed), LyrErrorInvalidAddress);
    EXPECT_EQ(completed, 0u);
    // The register at 0x10028 is read, but the next one at 0x1002C is not mapped, so completed
    // counts only its 4 bytes.
    EXPECT_EQ(camera->ReadMemory(0x10028, two, completed), LyrErrorInvalidAddress);
    EXPECT_EQ(completed, 4u);
    // 0x10002 lies inside Width's four bytes rather than at a register start, and it is refused as
    // an address.
    EXPECT_EQ(camera->ReadMemory(0x10002, bytes, completed), LyrErrorInvalidAddress);

    // Plain user memory keeps what was written.
    const std::vector<uint8_t> pattern{1, 2, 3, 4, 5, 6, 7, 8};
    // 0x20010 is outside the register block and acts as plain storage, so eight bytes round-trip
    // unchanged.
    ASSERT_EQ(camera->WriteMemory(0x20010, pattern, completed), LyrErrorSuccess);
    std::vector<uint8_t> back(8);
    ASSERT_EQ(camera->ReadMemory(0x20010, back, completed), LyrErrorSuccess);
    EXPECT_EQ(back, pattern);
}

// Runs the test twice: kMono with big-endian bytes and kUsb with little-endian ones.
INSTANTIATE_TEST_SUITE_P(ByteOrders, RegisterMemoryTest,
                         ::testing::Values(std::make_pair(SdkTest::kMono, false), std::make_pair(SdkTest::kUsb, true)));

TEST_F(RegisterMemoryTest, ReadOnlyOpenReadsButDoesNotWrite)
{
    // Only kMono is used here, opened for reading only.
    const CameraPtr camera = Open(kMono, LyrAccessModeRead);
    std::vector<uint8_t> bytes(4);
    uint32_t completed = 0;
    EXPECT_EQ(camera->ReadMemory(0x10000, bytes, completed), LyrErrorSuccess);
    // A read-only open reads the register, but a write is refused with InvalidAccess.
    EXPECT_EQ(camera->WriteMemory(0x10000, bytes, completed), LyrErrorInvalidAccess);
    ASSERT_EQ(camera->Close(), LyrErrorSuccess);
    // After Close the CameraPtr is still held, but a read reports DeviceNotOpen.
    EXPECT_EQ(camera->ReadMemory(0x10000, bytes, completed), LyrErrorDeviceNotOpen);
}

class SettingsFileTest : public SdkTest
{
protected:
    // Files go in gtest's temporary directory; TempDir ends in a path separator, so the name is
    // appended directly.
    std::string Path(const char* name) const { return ::testing::TempDir() + name; }
};

TEST_F(SettingsFileTest, SavedSettingsReplayIncludingSelectedValues)
{
    // Width is narrowed to 800 before OffsetX moves to 1600, so the saved pair depends on being
    // replayed in a workable order.
    const CameraPtr camera = Open(kMono);
    ASSERT_EQ(Feature(*camera, "Width")->SetValue(int64_t(800)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "OffsetX")->SetValue(int64_t(1600)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "PixelFormat")->SetValue("Mono12p"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "DeviceUserID")->SetValue("bench left"), LyrErrorSuccess);
    // TriggerMode On is stored under FrameStart. The selector then moves to AcquisitionStart, so
    // the save must record a value that belongs to a selection other than the current one.
    ASSERT_EQ(Feature(*camera, "TriggerSelector")->SetValue("FrameStart"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "TriggerMode")->SetValue("On"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "TriggerSelector")->SetValue("AcquisitionStart"), LyrErrorSuccess);
    const std::string path = Path("settings.xml");
    // The same persist settings are passed to both SaveSettings and LoadSettings.
    const LyrFeaturePersistSettings settings{2, 28, 10, 4};
    ASSERT_EQ(camera->SaveSettings(path.c_str(), &settings), LyrErrorSuccess);

    std::ifstream file(path);
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The root element of the saved file names the camera model; on failure the first 200
    // characters are printed.
    EXPECT_NE(xml.find("<CameraInfo Model=\"Lyra G-507B\""), std::string::npos) << xml.substr(0, 200);

    // Width first grows back, so OffsetX can only be replayed after a further pass.
    ASSERT_EQ(Feature(*camera, "OffsetX")->SetValue(int64_t(0)), LyrErrorSuccess);
    // OffsetX goes to 0 first so that Width can grow to 2464. After these lines each saved value,
    // the selector included, differs from what the file holds.
    ASSERT_EQ(Feature(*camera, "Width")->SetValue(int64_t(2464)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "PixelFormat")->SetValue("Mono8"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "DeviceUserID")->SetValue("other"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "TriggerSelector")->SetValue("FrameStart"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "TriggerMode")->SetValue("Off"), LyrErrorSuccess);

    // A single LoadSettings call must bring back all of them from this changed state.
    ASSERT_EQ(camera->LoadSettings(path.c_str(), &settings), LyrErrorSuccess);
    int64_t value = 0;
    std::string text;
    Feature(*camera, "Width")->GetValue(value);
    EXPECT_EQ(value, 800);
    Feature(*camera, "OffsetX")->GetValue(value);
    EXPECT_EQ(value, 1600);
    Feature(*camera, "PixelFormat")->GetValue(text);
    EXPECT_EQ(text, "Mono12p");
    Feature(*camera, "DeviceUserID")->GetValue(text);
    EXPECT_EQ(text, "bench left");
    Feature(*camera, "TriggerSelector")->GetValue(text);
    EXPECT_EQ(text, "AcquisitionStart") << "selectors end where they were saved";
    // Moving the selector back to FrameStart shows the TriggerMode saved under it, which must read
    // On again.
    ASSERT_EQ(Feature(*camera, "TriggerSelector")->SetValue("FrameStart"), LyrErrorSuccess);
    Feature(*camera, "TriggerMode")->GetValue(text);
    EXPECT_EQ(text, "On");
}

TEST_F(SettingsFileTest, BrokenFilesReportTheFirstError)
{
    const CameraPtr camera = Open(kMono);
    // A file that does not exist gives NotFound, and text that is not XML gives Xml.
    EXPECT_EQ(camera->LoadSettings(Path("missing.xml").c_str()), LyrErrorNotFound);
    const std::string garbage = Path("garbage.xml");
    std::ofstream(garbage) << "this is not <xml";
    EXPECT_EQ(camera->LoadSettings(garbage.c_str()), LyrErrorXml);

    // A read-only open may save its settings but not load them; the load is refused with
    // InvalidAccess.
    const CameraPtr readOnly = Open(kUsb, LyrAccessModeRead);
    const std::string saved = Path("readonly.xml");
    ASSERT_EQ(readOnly->SaveSettings(saved.c_str()), LyrErrorSuccess);
    EXPECT_EQ(readOnly->LoadSettings(saved.c_str()), LyrErrorInvalidAccess);
}

namespace {

// Keeps the order and any duplicates, so the expected lists below must match entry for entry; no
// failures give an empty vector.
std::vector<std::string> Names(const std::vector<LyrSettingsFailure>& failures)
{
    std::vector<std::string> names;
    for (const LyrSettingsFailure& failure : failures)
        names.push_back(failure.module + "/" + failure.feature);
    return names;
}

} // namespace

// Reads the whole file into a string so a file can be compared byte for byte before and after a
// save.
std::string Contents(const std::string& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Every camera of the scene saves whole: a value that cannot be read is a failure, so none may
// be unreadable by design.
TEST_F(SettingsFileTest, EveryCameraSavesWithoutFailures)
{
    // Each camera overwrites the same whole.xml; only the returned code and the failure list are
    // checked.
    for (const char* id : {kMono, kColor, kLegacy, kUsb, kCsi, kNoStream})
    {
        const CameraPtr camera = Open(id);
        std::vector<LyrSettingsFailure> failures;
        EXPECT_EQ(camera->SaveSettings(Path("whole.xml").c_str(), nullptr, failures), LyrErrorSuccess) << id;
        EXPECT_EQ(Names(failures), std::vector<std::string>()) << id;
        // The camera is closed before the next one is opened, so only one is open at a time.
        camera->Close();
    }
}

// The parameter for UnreadableFeatureTest names the feature whose reads are made to fail.
struct UnreadableFeature
{
    const char* name;
    // Further values that go missing with it: a selector's entries.
    const char* alsoMissing;
};

// Makes gtest print the parameter by its feature name.
void PrintTo(const UnreadableFeature& feature, std::ostream* out)
{
    *out << feature.name;
}

class UnreadableFeatureTest : public SettingsFileTest, public ::testing::WithParamInterface<UnreadableFeature>
{
};

// A value that cannot be read (a camera that stops answering mid-save) is named; the earlier file
// stays unless the caller asks for the incomplete one.
TEST_P(UnreadableFeatureTest, IsNamedAndTheEarlierFileStays)
{
    const CameraPtr camera = Open(kMono);
    const std::string path = Path("kept.xml");
    // A first, complete save gives the file that the later failing saves must leave untouched.
    ASSERT_EQ(camera->SaveSettings(path.c_str()), LyrErrorSuccess);
    const std::string earlier = Contents(path);
    const std::string element = std::string("<Feature Name=\"") + GetParam().name + "\"";
    // Confirms that the element exists, so its absence from the partial file later is meaningful.
    ASSERT_NE(earlier.find(element), std::string::npos);

    // Makes GetValue on this feature return Timeout, standing for a camera that stops answering
    // mid-save.
    ASSERT_EQ(Simulation::InjectFault(GetParam().name, "GetValue", LyrErrorTimeout), LyrErrorSuccess);
    std::vector<LyrSettingsFailure> failures;
    EXPECT_EQ(camera->SaveSettings(path.c_str(), nullptr, failures), LyrErrorTimeout);
    // Exactly one failure is recorded, under the Camera module, carrying the injected error.
    EXPECT_EQ(Names(failures), std::vector<std::string>{std::string("Camera/") + GetParam().name});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, LyrErrorTimeout);
    EXPECT_EQ(Contents(path), earlier);
    EXPECT_EQ(camera->SaveSettings(path.c_str()), LyrErrorTimeout) << "the plain call keeps the earlier file too";
    EXPECT_EQ(Contents(path), earlier);

    // The trailing true asks for the incomplete file: it is written without the failed element but
    // still holds Height.
    EXPECT_EQ(camera->SaveSettings(path.c_str(), nullptr, failures, true), LyrErrorTimeout);
    EXPECT_EQ(failures.size(), 1u);
    const std::string partial = Contents(path);
    EXPECT_EQ(partial.find(element), std::string::npos);
    EXPECT_NE(partial.find("<Feature Name=\"Height\""), std::string::npos);
    // For TriggerSelector, the TriggerMode entries stored under its selections are expected to be
    // missing too.
    if (GetParam().alsoMissing != nullptr)
    {
        EXPECT_EQ(partial.find(GetParam().alsoMissing), std::string::npos);
    }
    // Clears the injected fault so later saves read normally.
    ASSERT_EQ(Simulation::ClearFaults(), LyrErrorSuccess);
}

INSTANTIATE_TEST_SUITE_P(Features, UnreadableFeatureTest,
                         ::testing::Values(UnreadableFeature{"ExposureTime", nullptr},
                                           UnreadableFeature{"TriggerSelector", "<Feature Name=\"TriggerMode\""}));

// A value the camera refuses only when it is written (Width's range follows OffsetX, so it cannot
// be judged beforehand) fails the file part-way: it is named, the good values around it are
// applied.
TEST_F(SettingsFileTest, ValuesRefusedDuringTheReplayAreNamed)
{
    const CameraPtr camera = Open(kMono);
    const std::string partial = Path("partial.xml");
    // Width appears twice. The single recorded failure shows that a Width value was refused, while
    // Height and Gain after it are still applied.
    std::ofstream(partial) << R"(<CameraInfo Model="Lyra G-507B"><Module Name="Camera">
        <Feature Name="Width" Type="Integer">1000</Feature>
        <Feature Name="Width" Type="Integer">1001</Feature>
        <Feature Name="Height" Type="Integer">600</Feature>
        <Feature Name="Gain" Type="Float">2.5</Feature></Module></CameraInfo>)";
    std::vector<LyrSettingsFailure> failures;
    EXPECT_EQ(camera->LoadSettings(partial.c_str(), nullptr, failures), LyrErrorInvalidValue);
    EXPECT_EQ(Names(failures), std::vector<std::string>{"Camera/Width"});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, LyrErrorInvalidValue);
    // false marks a refusal that came from the write itself, not from checking the file
    // beforehand.
    EXPECT_FALSE(failures[0].refusedBeforeWriting);
    int64_t value = 0;
    Feature(*camera, "Height")->GetValue(value);
    EXPECT_EQ(value, 600);
    double gain = 0.0;
    Feature(*camera, "Gain")->GetValue(gain);
    EXPECT_DOUBLE_EQ(gain, 2.5);
}

// name becomes the test-name suffix, content the file text, error the expected return, and failed
// the expected failure names in order.
struct RefusedFile
{
    const char* name;
    std::string content;
    LyrErrorType error;
    std::vector<std::string> failed;
};

void PrintTo(const RefusedFile& file, std::ostream* out)
{
    *out << file.name;
}

class RefusedSettingsFileTest : public SettingsFileTest, public ::testing::WithParamInterface<RefusedFile>
{
};

// Each file starts with a good Height and a good Gain: a refused file must not have written them.
TEST_P(RefusedSettingsFileTest, NothingIsWritten)
{
    const CameraPtr camera = Open(kMono);
    int64_t height = 0;
    double gain = 0.0;
    ASSERT_EQ(Feature(*camera, "Height")->GetValue(height), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "Gain")->GetValue(gain), LyrErrorSuccess);
    // Height must not already be 600; otherwise a wrongly applied Height from the file would go
    // unnoticed.
    ASSERT_NE(height, 600);
    const std::string path = Path("refused.xml");
    std::ofstream(path) << GetParam().content;

    std::vector<LyrSettingsFailure> failures;
    EXPECT_EQ(camera->LoadSettings(path.c_str(), nullptr, failures), GetParam().error);
    EXPECT_EQ(Names(failures), GetParam().failed);
    // Each reported refusal must have been found before any value was written.
    for (const LyrSettingsFailure& failure : failures)
        EXPECT_TRUE(failure.refusedBeforeWriting) << failure.feature;
    int64_t heightAfter = 0;
    double gainAfter = 0.0;
    Feature(*camera, "Height")->GetValue(heightAfter);
    Feature(*camera, "Gain")->GetValue(gainAfter);
    // Height and Gain are unchanged, so the good values at the front of the file were not applied.
    EXPECT_EQ(heightAfter, height);
    EXPECT_EQ(gainAfter, gain);
}

namespace {

// A camera section with a good Height and Gain before the given values.
std::string CameraFile(const std::string& features)
{
    // Height 600 and Gain 3.5 come first, so a loader that wrote as it read would change them
    // before it reached the bad value.
    return R"(<CameraInfo Model="Lyra G-507B"><Module Name="Camera">)"
           R"(<Feature Name="Height" Type="Integer">600</Feature><Feature Name="Gain" Type="Float">3.5</Feature>)"
           + features + "</Module></CameraInfo>";
}

} // namespace

// truncated keeps the first 150 characters; unclosed drops the last 22, exactly the closing
// </Module></CameraInfo>. The last case names Zoom once though it appears twice and returns the
// first error, NotFound. Each parameter's name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSettingsFileTest,
    ::testing::Values(
        RefusedFile{"not_xml", "Width=640\nHeight=480\n", LyrErrorXml, {}},
        RefusedFile{"empty", "", LyrErrorXml, {}},
        RefusedFile{"truncated", CameraFile(R"(<Feature Name="Width" Type="Integer">64</Feature>)").substr(0, 150),
                    LyrErrorXml, {}},
        RefusedFile{"unclosed", CameraFile("").substr(0, CameraFile("").size() - 22), LyrErrorXml, {}},
        RefusedFile{"other_root", R"(<Settings><Module Name="Camera"/></Settings>)", LyrErrorXml, {}},
        RefusedFile{"unknown_feature", CameraFile(R"(<Feature Name="Zoom" Type="Integer">2</Feature>)"),
                    LyrErrorNotFound, {"Camera/Zoom"}},
        RefusedFile{"wrong_type", CameraFile(R"(<Feature Name="Width" Type="Float">640</Feature>)"),
                    LyrErrorWrongType, {"Camera/Width"}},
        RefusedFile{"no_type", CameraFile(R"(<Feature Name="Width">640</Feature>)"), LyrErrorWrongType,
                    {"Camera/Width"}},
        RefusedFile{"command", CameraFile(R"(<Feature Name="AcquisitionStart" Type="">1</Feature>)"),
                    LyrErrorWrongType, {"Camera/AcquisitionStart"}},
        RefusedFile{"read_only", CameraFile(R"(<Feature Name="SensorWidth" Type="Integer">64</Feature>)"),
                    LyrErrorInvalidAccess, {"Camera/SensorWidth"}},
        RefusedFile{"not_a_number", CameraFile(R"(<Feature Name="Width" Type="Integer">6x4</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/Width"}},
        RefusedFile{"integer_overflow",
                    CameraFile(R"(<Feature Name="Width" Type="Integer">99999999999999999999</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/Width"}},
        RefusedFile{"float_nan", CameraFile(R"(<Feature Name="ExposureTime" Type="Float">nan</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/ExposureTime"}},
        RefusedFile{"below_fixed_range", CameraFile(R"(<Feature Name="ExposureTime" Type="Float">1</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/ExposureTime"}},
        RefusedFile{"unknown_entry",
                    CameraFile(R"(<Feature Name="PixelFormat" Type="Enumeration">Mono99</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/PixelFormat"}},
        RefusedFile{"string_too_long",
                    CameraFile(R"(<Feature Name="DeviceUserID" Type="String">seventeen letters</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/DeviceUserID"}},
        RefusedFile{"bad_boolean", CameraFile(R"(<Feature Name="ChunkModeActive" Type="Boolean">yes</Feature>)"),
                    LyrErrorInvalidValue, {"Camera/ChunkModeActive"}},
        RefusedFile{"every_refusal_named_once",
                    CameraFile(R"(<Feature Name="Zoom" Type="Integer">2</Feature>)"
                               R"(<Feature Name="PixelFormat" Type="Enumeration">Mono99</Feature>)"
                               R"(<Feature Name="Zoom" Type="Integer">3</Feature>)"),
                    LyrErrorNotFound, {"Camera/Zoom", "Camera/PixelFormat"}}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });
