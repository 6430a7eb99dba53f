/*
 * Builds the /DigitalIOControl features of a simulated device in one of two naming schemes, chosen
 * by the description. The line scheme keeps per-line values in the parameter store under keys such
 * as "LineMode[Line1]". LineSelector picks the line that LineMode, LineInverter, LineStatus,
 * LineSource and LineRouting act on. LineStatus is computed on each read from the mode, source,
 * user output levels, input levels and the inverter. The legacy scheme registers SyncOut features
 * that only store values, with no behaviour attached.
 */
#include "DigitalIoFeatures.h"

#include "FeatureVocabulary.h"
#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

using V = FeatureVocabulary;

namespace {

// Positions in this list are the stored LineSource values. LineStatus builds the UserOutputValue
// key from a "UserOutput" name itself.
const std::vector<std::string>& LineSources()
{
    static const std::vector<std::string> entries{"Off", "ExposureActive", "FrameTriggerWait", "AcquisitionActive",
                                                  "UserOutput0", "UserOutput1", "UserOutput2"};
    return entries;
}

// Line0 is a fixed input, Line1 a fixed output; Line2 and Line3 switch direction.
bool Switchable(int64_t line)
{
    return line >= 2;
}

void AddLines(ModuleFeatureBuilder& builder, SimDevice& device)
{
    ParameterStore& store = device.Store();
    SimDevice* const d = &device;
    const auto& lines = V::Lines();
    // Mode 1 is Output, the second LineMode entry, so Line1 and Line3 start as outputs. The modes
    // of Line0 and Line2 are not written here.
    store.Int("LineMode[Line1]") = 1;
    store.Int("LineMode[Line3]") = 1;
    store.Int("LineSource[Line1]") = V::IndexOf(LineSources(), "ExposureActive");
    store.Int("LineSource[Line3]") = V::IndexOf(LineSources(), "UserOutput0");

    builder.EnumValue(builder.Info("LineSelector", "Physical line that the Line features configure."),
                      ModuleFeatureBuilder::Fixed("LineSelector"), lines)
        ->SetSelectedNames({"LineMode", "LineInverter", "LineStatus", "LineSource", "LineRouting"});
    const ModuleFeatureBuilder::Key modeKey = builder.Selected("LineSelector", lines, "LineMode");
    // Shared by LineStatus, LineSource and LineRouting. It follows whichever line the selector
    // names when it is called, not the one named at registration.
    const auto isOutput = [d, modeKey] { return d->Store().Int(modeKey()) == 1; };
    builder.Enumeration(builder.Info("LineMode", "Direction of the selected line."), ModuleFeatureBuilder::Entries({"Input", "Output"}),
                        {[d, modeKey] { return d->Store().Int(modeKey()); },
                         [d, modeKey](int64_t mode) {
                             d->Store().Int(modeKey()) = mode;
                             return LyrErrorSuccess;
                         },
                         [d](const EnumEntry& entry) {
                             int64_t value = 0;
                             entry.GetValue(value);
                             const int64_t line = d->Store().Int("LineSelector");
                             return Switchable(line) || value == (line == 1 ? 1 : 0);
                         }})
        ->SetWritableWhen([d] { return Switchable(d->Store().Int("LineSelector")) && !d->Acquiring(); });
    builder.BoolValue(builder.Info("LineInverter", "Inverts the signal of the selected line."),
                      builder.Selected("LineSelector", lines, "LineInverter"));
    const ModuleFeatureBuilder::Key sourceKey = builder.Selected("LineSelector", lines, "LineSource");
    const ModuleFeatureBuilder::Key inverterKey = builder.Selected("LineSelector", lines, "LineInverter");
    auto statusInfo = builder.Info("LineStatus", "Current level of the selected line.");
    statusInfo.isVolatile = true;
    // Example: Line3 as an output with source UserOutput0 reads the store at
    // "UserOutputValue[UserOutput0]", and a level of 1 with LineInverter 1 gives false. A source
    // other than a user output or Off follows Acquiring(). An input line reads "LineLevel[LineN]".
    builder.Boolean(statusInfo, {[d, isOutput, sourceKey, inverterKey] {
                                     ParameterStore& s = d->Store();
                                     bool level = false;
                                     if (isOutput())
                                     {
                                         const std::string& source = LineSources()[static_cast<size_t>(s.Int(sourceKey()))];
                                         // rfind with position 0 matches only at the start, so
                                         // this tests for the "UserOutput" prefix.
                                         if (source.rfind("UserOutput", 0) == 0)
                                             level = s.Int(V::KeyFor("UserOutputValue", source)) != 0;
                                         else if (source != "Off")
                                             level = d->Acquiring();
                                     }
                                     else
                                     {
                                         const std::string& line = V::Lines()[static_cast<size_t>(s.Int("LineSelector"))];
                                         level = s.Int(V::KeyFor("LineLevel", line)) != 0;
                                     }
                                     // Comparing the two booleans for inequality acts as exclusive
                                     // or, so a nonzero inverter flips the level.
                                     return level != (s.Int(inverterKey()) != 0);
                                 },
                                 {}});
    builder.EnumValue(builder.Info("LineSource", "Signal the selected output line carries."), sourceKey, LineSources())
        ->SetWritableWhen(isOutput);
    auto routingInfo = builder.Info("LineRouting", "Whether the selected input line feeds the trigger.");
    routingInfo.sfncNamespace = "Custom";
    // Routing applies to inputs only, so this is writable exactly when LineSource is not.
    builder.EnumValue(routingInfo, builder.Selected("LineSelector", lines, "LineRouting"), {"Off", "Trigger"})
        ->SetWritableWhen([isOutput] { return !isOutput(); });

    const auto& outputs = V::UserOutputs();
    builder.EnumValue(builder.Info("UserOutputSelector", "User output that UserOutputValue sets."),
                      ModuleFeatureBuilder::Fixed("UserOutputSelector"), outputs)
        ->SetSelectedNames({"UserOutputValue"});
    builder.BoolValue(builder.Info("UserOutputValue", "Level of the selected user output."),
                      builder.Selected("UserOutputSelector", outputs, "UserOutputValue"));
}

void AddSyncOutputs(ModuleFeatureBuilder& builder)
{
    const std::vector<std::string> outputs{"SyncOut1", "SyncOut2"};
    builder.EnumValue(builder.Info("SyncOutSelector", "Output that the SyncOut features configure."),
                      ModuleFeatureBuilder::Fixed("SyncOutSelector"), outputs)
        ->SetSelectedNames({"SyncOutSource", "SyncOutPolarity"});
    builder.EnumValue(builder.Info("SyncOutSource", "Signal the selected output carries."),
                      builder.Selected("SyncOutSelector", outputs, "SyncOutSource"),
                      {"GPO", "AcquisitionTriggerReady", "FrameTriggerReady", "Exposing", "FrameReadout", "Acquiring"});
    builder.EnumValue(builder.Info("SyncOutPolarity", "Polarity of the selected output."),
                      builder.Selected("SyncOutSelector", outputs, "SyncOutPolarity"), {"Normal", "Invert"});
    // Two outputs give two bits, so 0 to 3 covers every combination of levels.
    builder.IntValue(builder.Info("SyncOutLevels", "Levels of the outputs whose source is GPO, one bit per output."),
                     ModuleFeatureBuilder::Fixed("SyncOutLevels"), 0, 3);
}

} // namespace

void DigitalIoFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    builder.SetCategory("/DigitalIOControl");
    // Only one of the two families is registered for a device.
    if (device.Description().legacyNaming)
        AddSyncOutputs(builder);
    else
        AddLines(builder, device);
}

} // namespace sim
} // namespace LyrApi
