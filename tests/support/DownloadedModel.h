/*
 * Puts a simulated module's downloaded state straight into a MainComponent and checks it back.
 * loadDownloadedModel clears the preset, sound, parameter and global lists, then refills them from
 * the QuorixFixture in the fixture's order. It then sets the engine and effect ranges and the
 * current DSP, preset and sound. modelMatchesModule compares the lists, the five globals and the
 * effect range with the same fixture and returns at the first difference. Both derive a
 * parameter's text through QuorixFixture::valueText, so loading and checking the same fixture
 * agree on it.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixFixture.h"

namespace testing_support
{
/** Fills a MainComponent's device model as a finished download of that module leaves it:
    every list, the engine range of the current sound's engine, the effect range, the globals and
    the current DSP, preset and sound. */
inline void loadDownloadedModel (MainComponentTestAccess& access, const QuorixFixture& module)
{
    // Every list is emptied first, so a second load replaces the model instead of appending to it.
    access.presetNames().clear();
    access.presetDescriptions().clear();
    access.soundList().clear();
    access.parameters().clear();
    access.globalValues().clear();

    // Names and descriptions are added in one pass, so index p of each list belongs to the same
    // preset.
    for (const auto& preset : module.presets)
    {
        access.presetNames().add (preset.name);
        access.presetDescriptions().add (preset.description);
    }

    for (const auto& sound : module.sounds)
        access.soundList().add ({ sound.number, sound.engineIndex, sound.name });

    for (const auto& p : module.parameters)
        access.parameters().add ({ p.number, p.category, p.name, p.label, p.maxValue, p.value,
                                   QuorixFixture::valueText (p), p.midiCc });

    // Exactly five globals are stored, each tagged with its position as its index, which
    // modelMatchesModule checks.
    for (int index = 0; index < 5; ++index)
        access.globalValues().add ({ index, module.globals[index] });

    // The engine range follows the current sound's engine. For example, a current sound whose
    // engineIndex is 2 selects engineRanges[2]; when findSound returns nullptr, engine 0's range
    // is used.
    const auto* sound = module.findSound (module.currentSound);
    const auto engineRange = module.engineRanges[sound != nullptr ? sound->engineIndex : 0];
    access.setEngineParameterRange (engineRange.first, engineRange.last);
    access.setEffectParameterRange (module.effectRange.first, module.effectRange.last);
    access.setCurrentDsp (module.currentDsp);
    access.setCurrentPreset (module.currentPreset);
    access.setCurrentSound (module.currentSound);
}

/** Whether the editor's model holds exactly what the module reports: every list entry, the
    globals and the effect range. */
inline ::testing::AssertionResult modelMatchesModule (MainComponentTestAccess& access, const QuorixFixture& module)
{
    // Builds a failure message naming the list and the first index that differs, such as "sound
    // 3".
    auto differs = [] (const juce::String& what, int index) { return ::testing::AssertionFailure() << what << " " << index; };

    // Sizes are compared before any element, so the loops below never index past either list.
    if (access.presetNames().size() != module.presets.size() || access.presetDescriptions().size() != module.presets.size())
        return ::testing::AssertionFailure() << access.presetNames().size() << " names, "
                                             << access.presetDescriptions().size() << " descriptions";

    for (int p = 0; p < module.presets.size(); ++p)
        if (access.presetNames()[p] != module.presets[p].name || access.presetDescriptions()[p] != module.presets[p].description)
            return differs ("preset", p);

    if (access.soundList().size() != module.sounds.size())
        return ::testing::AssertionFailure() << access.soundList().size() << " sounds";

    for (int i = 0; i < module.sounds.size(); ++i)
    {
        const auto& sound = access.soundList().getReference (i);
        const auto& expected = module.sounds.getReference (i);

        if (sound.number != expected.number || sound.engineIndex != expected.engineIndex || sound.name != expected.name)
            return differs ("sound", i);
    }

    if (access.parameters().size() != module.parameters.size())
        return ::testing::AssertionFailure() << access.parameters().size() << " parameters";

    for (int i = 0; i < module.parameters.size(); ++i)
    {
        const auto& p = access.parameters().getReference (i);
        const auto& expected = module.parameters.getReference (i);

        // Every field is compared, valueText included, so a parameter added with other text fails
        // here.
        if (p.number != expected.number || p.category != expected.category || p.name != expected.name
            || p.label != expected.label || p.maxValue != expected.maxValue || p.value != expected.value
            || p.valueText != QuorixFixture::valueText (expected) || p.midiCc != expected.midiCc)
            return differs ("parameter", i);
    }

    // The global count is checked separately because the loop below reads a fixed five entries.
    if (access.globalValues().size() != 5)
        return ::testing::AssertionFailure() << access.globalValues().size() << " globals";

    for (int n = 0; n < 5; ++n)
        if (access.globalValues()[n].index != n || access.globalValues()[n].value != module.globals[n])
            return differs ("global", n);

    // The engine range, current DSP, preset and sound are set by the loader but not compared.
    if (access.getEffectRange().first != module.effectRange.first || access.getEffectRange().last != module.effectRange.last)
        return ::testing::AssertionFailure() << "effect range";

    return ::testing::AssertionSuccess();
}
} // namespace testing_support
