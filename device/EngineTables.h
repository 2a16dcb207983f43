#pragma once

#include <juce_graphics/juce_graphics.h>

/** The fixed tables that turn the module's codes into what the pages show.

    The module reports a sound's engine as an index 0-15 and a parameter's kind as a category text
    ("kr4 drb ...": engine or effect code in characters 0-2, group code in characters 4-6), but no
    display names. Filled once on construction and never changed; keys are exact-case, lower case.
*/
class EngineTables
{
public:
    EngineTables();

    /** Picture file of each engine, by engine index ("kr4.png" ... "smp.png"). */
    juce::StringArray enginePictures;
    /** Display name of each engine, by engine index. */
    juce::StringArray engineNames;
    /** Colour of each effect's parameters on the Edit Effects page, by effect code. */
    juce::HashMap<juce::String, juce::Colour> effectColours;
    /** Display name of each engine and effect code. */
    juce::HashMap<juce::String, juce::String> codeNames;
    /** Display name of each parameter group code. */
    juce::HashMap<juce::String, juce::String> groupNames;

    /** The lookups the pages make; a missing index or key gives an empty text or 0x00000000. */
    juce::String pictureOfEngine (int engineIndex) const;
    juce::String nameOfEngine (int engineIndex) const;
    juce::String codeNameOfCategory (const juce::String& category) const;
    juce::String groupNameOfCategory (const juce::String& category) const;
    juce::Colour effectColourOfParameter (const juce::String& parameterName) const;

    JUCE_DECLARE_NON_COPYABLE (EngineTables)
};
