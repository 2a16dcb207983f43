#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "cloud/HttpTextRequest.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Without an application instance factory JUCE installs no X error handler, and the first
    // harmless X error under a bare Xvfb would end the process.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;

    const auto result = RUN_ALL_TESTS();

    // Cancelled HTTP requests' workers end by themselves; as the editor's, this exit does not wait
    // for them and does not tear the network library down under them.
    HttpTextRequest::keepWhatWorkersTouchAtExit (result);
    return result;
}
