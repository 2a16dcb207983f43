#include "fuzz/support/FuzzEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

void FuzzEnvironment::startGui()
{
    // Without an application instance factory the framework installs no X error handler, and the
    // first harmless X error under a bare display server would end the process.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

    // Never deleted: the runs end with exit(), while the framework's singletons may still be in use.
    static const auto* const framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    quorixFuzzDisarmAssertionsAtExit();
}

juce::String FuzzEnvironment::textOf (const juce::uint8* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    return stream.readEntireStreamAsString();
}
