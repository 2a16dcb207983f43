#pragma once

#include <juce_core/juce_core.h>

/** What every fuzz target shares: the framework's start-up and the text form of outside bytes. */
struct FuzzEnvironment
{
    /** Starts the message manager and the GUI part of the framework once, on the calling thread,
        which becomes the message thread. */
    static void startGui();

    /** Bytes as text, decoded as the network layer decodes what it receives. */
    static juce::String textOf (const juce::uint8* data, size_t size);
};
