/*
 * Once the user has confirmed, sends the factory MIDI map to the module row by row, showing
 * progress. Each row's CC number is also copied into every parameter whose name matches, so the
 * editor's table agrees with the module.
 */
#include "device/MainComponent.h"

#include "device/protocol/FactoryMidiMap.h"
#include "device/protocol/SysExBuilder.h"

void MainComponent::resetMidiMapToFactory (bool confirmed)
{
    if (! confirmed)
        return;

    launchProgress ("Setting Midi Map...");

    for (int row = 0; row < FactoryMidiMap::rowCount; ++row)
    {
        const auto& entry = FactoryMidiMap::getRow (row);

        // The module numbers its map rows by this table's order, whatever the editor's list holds.
        sendModuleMessage (SysExBuilder::setMidiCc (entry.cc, row));
        // Progress is row / rowCount before each row, so it never reaches 1.0 inside the loop; the
        // call after the loop sets it.
        setProgress (row / (double) FactoryMidiMap::rowCount);

        for (auto& parameter : parameters)
            if (parameter.name == entry.name)
                parameter.midiCc = entry.cc;
    }

    setProgress (1.0);

    // Setting the row count again makes the table show the CC numbers that were just copied.
    if (midiMapTable != nullptr)
        midiMapTable->setNumRows (parameters.size());
}
