#pragma once

#include <juce_core/juce_core.h>

/** Decides whether the framework's PropertiesFile may read a settings file.

    The framework reads the file three times over: as its binary form when the file starts with one
    of its magic numbers, then the first 8192 bytes to see the root element's name, then the whole
    file; its XML reader and its binary reader both trust their input. A file passes only when all
    of these reads are safe and give the settings: plain XML (OutsideXml's check) whose root is
    PROPERTIES and whose root start tag ends within those first 8192 bytes. The binary forms are
    refused: the editor writes XML only, and a binary count is read unchecked. So are PROPERTIES
    and VALUE tags in other letter case, on which the framework asserts. */
class SettingsFileCheck
{
public:
    /** How many bytes the framework reads first to find the root element's name. */
    static constexpr size_t frameworkPeekBytes = 8192;

    /** Why the framework must not read a settings file holding these bytes; empty when it may. */
    static juce::String findFault (const char* data, size_t size);
};
