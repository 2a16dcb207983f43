// Filling the file explorer with a long list from the module's drive, as the tick does once the
// list is complete: the rows of the previous list go and one row per name comes.

#include <benchmark/benchmark.h>

#include "tests/support/MainComponentTestAccess.h"
#include "tools/sim/QuorixSimulator.h"

namespace
{
void BM_FillFileExplorer (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    QuorixSimulator sim;
    MainComponent editor (sim.createBackend(), MainComponent::Startup::manual);
    MainComponentTestAccess access (editor);

    // On screen as in the application, painted on the message thread.
    access.detachOpenGL();
    editor.addToDesktop (0);
    editor.setVisible (true);

    for (int i = 0; i < count; ++i)
        access.deviceFileList().add ("BANK " + juce::String (i).paddedLeft ('0', 6) + ".BNK");

    for (auto _ : state)
    {
        access.showDeviceFileList ("Select Bank file to import");

        if (access.getFileExplorer().items.size() != count)
        {
            state.SkipWithError ("the explorer does not hold one row per name");
            break;
        }
    }

    state.counters["names"] = count;
    editor.removeFromDesktop();
}

BENCHMARK (BM_FillFileExplorer)->Arg (1000)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
} // namespace
