#pragma once

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixFixture.h"

namespace testing_support
{
/** Fills a MainComponent's device model as a finished download of that module leaves it:
    every list, the engine range of the current sound's engine, the effect range, the globals and
    the current DSP, preset and sound. */
inline void loadDownloadedModel (MainComponentTestAccess& access, const QuorixFixture& module)
{
    access.presetNames().clear();
    access.presetDescriptions().clear();
    access.soundList().clear();
    access.parameters().clear();
    access.globalValues().clear();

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

    for (int index = 0; index < 5; ++index)
        access.globalValues().add ({ index, module.globals[index] });

    const auto* sound = module.findSound (module.currentSound);
    const auto engineRange = module.engineRanges[sound != nullptr ? sound->engineIndex : 0];
    access.setEngineParameterRange (engineRange.first, engineRange.last);
    access.setEffectParameterRange (module.effectRange.first, module.effectRange.last);
    access.setCurrentDsp (module.currentDsp);
    access.setCurrentPreset (module.currentPreset);
    access.setCurrentSound (module.currentSound);
}
} // namespace testing_support
