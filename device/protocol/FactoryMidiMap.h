#pragma once

#include <cstdint>
#include <juce_core/juce_core.h>

/** One row of the factory MIDI map: a parameter name as the module reports it and its controller. */
struct DefaultMidiMapEntry
{
    char name[16];  // at most 15 characters, zero-padded
    std::int32_t cc; // 0..127; 0 means no controller
};

/** The module's factory MIDI controller assignments, one row per sound and effect parameter.

    The module addresses MIDI map rows by position, so a row's index in this table is the position
    sent with its controller; the editor's own parameter list is matched by name instead. Rows 0-85
    are the effect chain, the others the engines.
*/
class FactoryMidiMap
{
public:
    FactoryMidiMap() = delete;

    static constexpr int rowCount = 428;

    /** Row 0 .. rowCount - 1, in the module's order. */
    static const DefaultMidiMapEntry& getRow (int row);
};
