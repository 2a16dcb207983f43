// Building the editor pages from a full device model, and showing one value report in its slider.

#include <benchmark/benchmark.h>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
constexpr int soundCount = 200;
constexpr int effectParameterCount = 86;
constexpr int engineParameterCount = 342;

const char* const effectCodes[] { "veq", "wha", "pha", "cho", "trm", "spr", "amp", "dly", "rot", "lim", "rev" };
const char* const synthGroups[] { "os1", "os2", "fl1", "fl2", "f2e", "aen", "vca", "ev3",
                                  "lf1", "lf2", "md1", "md2", "md3", "md4", "mwl" };

/** A MainComponent holding the model a full download leaves: 128 presets, 200 sounds, 86 effect
    parameters in 11 effects and one engine of 342 parameters in 15 groups. Made by each benchmark,
    so that it goes while the framework still runs. */
struct FullModel
{
    FullModel()
    {
        QuorixSimulator::Options options;
        options.delivery = QuorixSimulator::Delivery::stepped;
        sim = std::make_unique<QuorixSimulator> (options);
        editor = std::make_unique<MainComponent> (sim->createBackend(), MainComponent::Startup::manual);
        MainComponentTestAccess access (*editor);

        for (int i = 0; i < 128; ++i)
        {
            access.presetNames().add ("Preset name " + juce::String (i));
            access.presetDescriptions().add ("A longer description of preset " + juce::String (i));
        }

        for (int i = 0; i < soundCount; ++i)
            access.soundList().add ({ i, i % 16, "Sound " + juce::String (i) });

        auto& parameters = access.parameters();

        for (int i = 0; i < effectParameterCount; ++i)
        {
            const juce::String code (effectCodes[i * 11 / effectParameterCount]);
            parameters.add ({ parameters.size(), "efx " + code, code + "_p" + juce::String (i), "Effect " + juce::String (i),
                              127, i % 128, juce::String (i % 128), i % 120 });
        }

        for (int i = 0; i < engineParameterCount; ++i)
        {
            const juce::String group (synthGroups[i * 15 / engineParameterCount]);
            parameters.add ({ parameters.size(), "syn " + group, "syn_p" + juce::String (i), "Engine " + juce::String (i),
                              i % 9 == 0 ? 1 : 127, i % 2, juce::String (i % 2), 0 });
        }

        for (int i = 0; i < 5; ++i)
            access.globalValues().add ({ i, i });

        access.setEffectParameterRange (0, effectParameterCount - 1);
        access.setEngineParameterRange (effectParameterCount, effectParameterCount + engineParameterCount - 1);
        access.setCurrentSound (14);
    }

    std::unique_ptr<QuorixSimulator> sim;
    std::unique_ptr<MainComponent> editor;
};

/** One page builder, called again and again on the same full model. */
template <void (MainComponent::*buildPage)()>
void BM_BuildPage (benchmark::State& state)
{
    FullModel model;
    auto& editor = *model.editor;

    for (auto _ : state)
        (editor.*buildPage)();
}

void BM_BindMidiMapTableAndGlobals (benchmark::State& state)
{
    FullModel model;
    auto& editor = *model.editor;

    for (auto _ : state)
    {
        editor.bindMidiMapTable();
        editor.applyGlobalsToControls();
    }
}

/** Everything a finished download builds, and the engine page its tab builds. */
void BM_BuildEveryPage (benchmark::State& state)
{
    FullModel model;
    auto& editor = *model.editor;

    for (auto _ : state)
    {
        editor.buildPresetsPage();
        editor.buildSoundsPage();
        editor.bindMidiMapTable();
        editor.buildEffectsPage();
        editor.applyGlobalsToControls();
        editor.buildEnginePage();
    }
}

/** A value report for the last engine parameter (the longest search) until its slider holds it. */
void BM_ValueReportToSlider (benchmark::State& state)
{
    FullModel model;
    auto& editor = *model.editor;
    editor.buildEffectsPage();
    editor.buildEnginePage();
    MainComponentTestAccess access (editor);
    const auto number = effectParameterCount + engineParameterCount - 1;
    int value = 0;

    for (auto _ : state)
    {
        value = (value + 1) % 128;
        access.showParameterValue (number, value, juce::String (value));
        benchmark::DoNotOptimize (access.engineSliders().getLast()->getIntValue());
    }
}

/** A value report from the module's input until its slider holds the value: the MIDI thread's part
    (framing and handing over) and the message thread's (the reply handler writing the slider),
    without the wait for the message loop in between. */
void BM_ValueReportFromInputToSlider (benchmark::State& state)
{
    FullModel model;
    auto& editor = *model.editor;
    MainComponentTestAccess access (editor);
    editor.buildEffectsPage();
    editor.buildEnginePage();

    if (! editor.openDevicePorts())
    {
        state.SkipWithError ("the simulated module's ports did not open");
        return;
    }

    access.setConnected (true);
    const auto backend = model.sim->createBackend();
    const auto input = backend->openInput (QuorixSimulator::moduleInput.identifier, editor);
    const auto position = effectParameterCount + engineParameterCount - 1;
    auto* slider = access.engineSliders().getLast();
    int value = 0;

    for (auto _ : state)
    {
        value = (value + 1) % 128;
        const juce::uint8 bytes[] { 0xf0, 0x75, 0x26, 0x10, 0x47, (juce::uint8) value, (juce::uint8) (position >> 7),
                                    (juce::uint8) (position & 0x7f), 0x00, '4', '2', 0x00, 0xf7 };
        editor.handleIncomingMidiMessage (*input, juce::MidiMessage (bytes, (int) sizeof (bytes)));
        access.applyPendingReplies();

        if (slider->getIntValue() != value)
        {
            state.SkipWithError ("the slider did not take the reported value");
            break;
        }
    }
}

BENCHMARK_TEMPLATE (BM_BuildPage, &MainComponent::buildPresetsPage)->Name ("BM_BuildPresetsPage")->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (BM_BuildPage, &MainComponent::buildSoundsPage)->Name ("BM_BuildSoundsPage")->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (BM_BuildPage, &MainComponent::buildEnginePage)->Name ("BM_BuildEnginePage")->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (BM_BuildPage, &MainComponent::buildEffectsPage)->Name ("BM_BuildEffectsPage")->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BindMidiMapTableAndGlobals)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BuildEveryPage)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ValueReportToSlider)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ValueReportFromInputToSlider)->Unit (benchmark::kMicrosecond);
} // namespace
