/*
 * Registers the simulated camera's acquisition, trigger, analog and colour features with a
 * ModuleFeatureBuilder. Every lambda is bound to one SimDevice and its ParameterStore. Add
 * declares the three groups in a fixed order. A value put into the store before a feature is
 * declared becomes that feature's starting value. Features with Fixed or Selected keys map
 * straight onto store entries. Features given lambdas also run device actions, such as starting
 * acquisition or scheduling an auto settle. Many writes are gated by a predicate passed to
 * SetWritableWhen, most often that the device is not acquiring.
 */
#include "AcquisitionControlFeatures.h"

#include "FeatureVocabulary.h"
#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

using V = FeatureVocabulary;

namespace {

void AddAcquisition(ModuleFeatureBuilder& builder, SimDevice& device)
{
    ParameterStore& store = device.Store();
    // Every lambda captures this raw pointer, so the registered features must not be used after
    // the device is gone.
    SimDevice* const d = &device;
    const auto notAcquiring = [d] { return !d->Acquiring(); };
    builder.SetCategory("/AcquisitionControl");

    builder.EnumValue(builder.Info("AcquisitionMode", "How many frames one AcquisitionStart produces."),
                      ModuleFeatureBuilder::Fixed("AcquisitionMode"), V::AcquisitionModes())
        ->SetWritableWhen(notAcquiring);
    // The device starts acquiring before the AcquisitionStart event is raised, and the command
    // then reports success.
    builder.Command(builder.Info("AcquisitionStart", "Starts the acquisition of frames."),
                    {[d] {
                         d->StartAcquisition();
                         d->RaiseEvent("AcquisitionStart");
                         return LyrErrorSuccess;
                     },
                     {}});
    builder.Command(builder.Info("AcquisitionStop", "Stops the acquisition at the end of the current frame."),
                    {[d] {
                         // AcquisitionEnd is raised only if an acquisition was running, and it
                         // comes before the stop. The command returns the stop's own result.
                         if (d->Acquiring())
                             d->RaiseEvent("AcquisitionEnd");
                         return d->StopAcquisition();
                     },
                     {}});
    builder.Command(builder.Info("AcquisitionAbort", "Stops the acquisition at once.", LyrFeatureVisibilityExpert),
                    {[d] { return d->StopAcquisition(); }, {}});
    // MultiFrame runs produce 10 frames unless this is changed; the accepted range is 1 to 65535.
    store.Int("AcquisitionFrameCount") = 10;
    builder.IntValue(builder.Info("AcquisitionFrameCount", "Frames one AcquisitionStart produces in MultiFrame mode."),
                     ModuleFeatureBuilder::Fixed("AcquisitionFrameCount"), 1, 65535)
        ->SetWritableWhen(notAcquiring);
    store.Int("AcquisitionFrameRateEnable") = 1;
    builder.BoolValue(builder.Info("AcquisitionFrameRateEnable",
                                   "Whether AcquisitionFrameRate paces the frames; off, the device sends as fast as "
                                   "frames are queued."),
                      ModuleFeatureBuilder::Fixed("AcquisitionFrameRateEnable"))
        ->SetWritableWhen(notAcquiring);
    // Free run starts at 30 Hz; the feature accepts 0.5 to 1000 Hz.
    store.Float("AcquisitionFrameRate") = 30.0;
    auto rateInfo = builder.Info("AcquisitionFrameRate", "Frames per second in free run.");
    rateInfo.unit = "Hz";
    builder.FloatValue(rateInfo, ModuleFeatureBuilder::Fixed("AcquisitionFrameRate"), 0.5, 1000.0)->SetWritableWhen(notAcquiring);

    store.Float("ExposureTime") = 10000.0;
    store.Float("Default.ExposureTime") = 10000.0;
    auto exposureInfo = builder.Info("ExposureTime", "Exposure time of a frame in microseconds.");
    exposureInfo.representation = "Logarithmic";
    exposureInfo.unit = "us";
    // ExposureTime can be written unless the ExposureAuto entry holds index 2.
    builder.FloatValue(exposureInfo, ModuleFeatureBuilder::Fixed("ExposureTime"), 10.0, 10000000.0)
        ->SetWritableWhen([d] { return d->Store().Int("ExposureAuto") != 2; });
    std::vector<std::string> autoEntries = V::AutoModes();
    // For legacy-named devices, "other" is appended after the standard auto modes, so its index
    // follows all of theirs.
    if (device.Description().legacyNaming)
        autoEntries.push_back("other");
    builder.Enumeration(builder.Info("ExposureAuto", "Automatic exposure: Once settles and turns itself Off."),
                        ModuleFeatureBuilder::Entries(autoEntries),
                        {[d] { return d->Store().Int("ExposureAuto"); },
                         [d](int64_t mode) {
                             // Every mode is stored. Only index 1 also asks the device to schedule
                             // a settle, passing ExposureAuto, ExposureTime and 8000.0.
                             d->Store().Int("ExposureAuto") = mode;
                             if (mode == 1)
                                 d->ScheduleAutoSettle("ExposureAuto", "ExposureTime", 8000.0);
                             return LyrErrorSuccess;
                         },
                         {}});
    builder.EnumValue(builder.Info("ExposureMode", "How the exposure time is set: by ExposureTime or by the trigger signal's width."),
                      ModuleFeatureBuilder::Fixed("ExposureMode"), {"Timed", "TriggerWidth", "TriggerControlled"})
        ->SetWritableWhen(notAcquiring);
}

void AddAnalog(ModuleFeatureBuilder& builder, SimDevice& device)
{
    SimDevice* const d = &device;
    builder.SetCategory("/AnalogControl");
    auto gainInfo = builder.Info("Gain", "Amplification of the sensor signal in dB.");
    gainInfo.unit = "dB";
    // Gain is read and written straight in the store; the three constant lambdas supply 0, 24 and
    // 0.1.
    builder.Float(gainInfo, {[d] { return d->Store().Float("Gain"); },
                             [d](double value) {
                                 d->Store().Float("Gain") = value;
                                 return LyrErrorSuccess;
                             },
                             [] { return 0.0; }, [] { return 24.0; }, [] { return 0.1; }})
        ->SetWritableWhen([d] { return d->Store().Int("GainAuto") != 2; });
    builder.Enumeration(builder.Info("GainAuto", "Automatic gain: Once settles and turns itself Off."),
                        ModuleFeatureBuilder::Entries(V::AutoModes()),
                        {[d] { return d->Store().Int("GainAuto"); },
                         [d](int64_t mode) {
                             d->Store().Int("GainAuto") = mode;
                             // Same pattern as ExposureAuto: index 1 schedules a settle of Gain
                             // with 6.0.
                             if (mode == 1)
                                 d->ScheduleAutoSettle("GainAuto", "Gain", 6.0);
                             return LyrErrorSuccess;
                         },
                         {}});
    // Devices whose description is not colour stop here, so they have no white balance or colour
    // matrix features.
    if (!device.Description().color)
        return;
    builder.EnumValue(builder.Info("BalanceWhiteAuto", "Automatic white balance."), ModuleFeatureBuilder::Fixed("BalanceWhiteAuto"),
                      V::AutoModes());
    builder.SetCategory("/ColorTransformationControl");
    const std::vector<std::string> gains{"Gain00", "Gain01", "Gain02", "Gain10", "Gain11", "Gain12", "Gain20", "Gain21", "Gain22"};
    // Only the three diagonal elements are seeded to 1.0; the other six are not set here.
    for (const char* gain : {"Gain00", "Gain11", "Gain22"})
        device.Store().Float(V::KeyFor("ColorTransformationValue", gain)) = 1.0;
    // The selector names ColorTransformationValue as the feature it selects among the nine
    // elements.
    builder.EnumValue(builder.Info("ColorTransformationValueSelector", "Element of the colour matrix ColorTransformationValue shows.",
                                   LyrFeatureVisibilityExpert),
                      ModuleFeatureBuilder::Fixed("ColorTransformationValueSelector"), gains)
        ->SetSelectedNames({"ColorTransformationValue"});
    // Selected derives the store key from the selector's current entry, so each matrix element
    // keeps its own value in the range -4 to 4.
    builder.FloatValue(builder.Info("ColorTransformationValue", "Value of the selected element of the colour matrix.",
                                    LyrFeatureVisibilityExpert),
                       builder.Selected("ColorTransformationValueSelector", gains, "ColorTransformationValue"), -4.0, 4.0);
}

void AddTrigger(ModuleFeatureBuilder& builder, SimDevice& device)
{
    SimDevice* const d = &device;
    const auto notAcquiring = [d] { return !d->Acquiring(); };
    builder.SetCategory("/AcquisitionControl");
    const auto& selectors = V::TriggerSelectors();
    // Every trigger selector's TriggerSource starts at the index of Line0 in the source list.
    for (const std::string& selector : selectors)
        device.Store().Int(V::KeyFor("TriggerSource", selector)) = V::IndexOf(V::TriggerSources(), "Line0");
    // TriggerMode, TriggerSource and TriggerActivation use Selected keys, so each trigger selector
    // keeps its own values.
    builder.EnumValue(builder.Info("TriggerSelector", "Trigger that the Trigger features configure."),
                      ModuleFeatureBuilder::Fixed("TriggerSelector"), selectors)
        ->SetSelectedNames({"TriggerMode", "TriggerSource", "TriggerActivation", "TriggerSoftware"});
    builder.EnumValue(builder.Info("TriggerMode", "Whether the selected trigger is active."),
                      builder.Selected("TriggerSelector", selectors, "TriggerMode"), V::OffOn())
        ->SetWritableWhen(notAcquiring);
    builder.EnumValue(builder.Info("TriggerSource", "Signal that fires the selected trigger."),
                      builder.Selected("TriggerSelector", selectors, "TriggerSource"), V::TriggerSources())
        ->SetWritableWhen(notAcquiring);
    // Levels make sense only for the trigger that spans the exposure; edges for the others.
    const ModuleFeatureBuilder::Key activationKey = builder.Selected("TriggerSelector", selectors, "TriggerActivation");
    builder.Enumeration(builder.Info("TriggerActivation", "Edge or level of the signal that fires the selected trigger."),
                        ModuleFeatureBuilder::Entries(V::TriggerActivations()),
                        {[d, activationKey] { return d->Store().Int(activationKey()); },
                         [d, activationKey](int64_t value) {
                             d->Store().Int(activationKey()) = value;
                             return LyrErrorSuccess;
                         },
                         [d](const EnumEntry& entry) {
                             // Accepts an entry when "starts with Level" equals "TriggerSelector
                             // holds index 3"; RisingEdge is always accepted. For example, with
                             // selector 0 a Level entry fails (true against false) and any Edge
                             // entry passes. With selector 3 only Level entries and RisingEdge
                             // pass.
                             std::string name;
                             entry.GetName(name);
                             const bool level = name.rfind("Level", 0) == 0;
                             const bool spansExposure = d->Store().Int("TriggerSelector") == 3;
                             return level == spansExposure || name == "RisingEdge";
                         }})
        ->SetWritableWhen(notAcquiring);
    // The command returns whatever SoftwareTrigger reports.
    builder.Command(builder.Info("TriggerSoftware", "Fires the selected trigger once when its source is Software."),
                    {[d] { return d->SoftwareTrigger(); }, {}});
}

} // namespace

// Each group sets its own category before declaring features, so none relies on the category left
// by the group before it.
void AcquisitionControlFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    AddAcquisition(builder, device);
    AddTrigger(builder, device);
    AddAnalog(builder, device);
}

} // namespace sim
} // namespace LyrApi
