#include "device/MainComponent.h"

#include "device/protocol/SysExBuilder.h"

namespace
{
enum MidiMapColumn
{
    parameterColumn = 1,
    ccColumn = 2
};
} // namespace

void MainComponent::applyGlobalsToControls()
{
    // Volume mode 0 means "take the volume from the presets", which is the toggle's on state.
    const auto volumeToggle = [] (int value) { return value <= 0 ? 1.0 : 0.0; };

    for (const auto& global : globalValues)
    {
        switch (global.index)
        {
            case 0: pluginUI->setParameterValue ("sld_Tuning", global.value + 430); break;
            case 1: pluginUI->setParameterValue ("sld_DSP1_Channel", global.value); break;
            case 2: pluginUI->setParameterValue ("sld_DSP2_Channel", global.value); break;
            case 3: pluginUI->setParameterValue ("toggle_DSP1_Volume", volumeToggle (global.value)); break;
            case 4: pluginUI->setParameterValue ("toggle_DSP2_Volume", volumeToggle (global.value)); break;
            default: break;
        }
    }
}

void MainComponent::bindMidiMapTable()
{
    if (midiMapTable == nullptr)
        return;

    midiMapTable->getCellText = [this] (int columnId, int row) { return getMidiMapCellText (columnId, row); };
    midiMapTable->onCellEdited = [this] (int columnId, int row, juce::String newText) { midiMapCellEdited (columnId, row, newText); };
    midiMapTable->setNumRows (parameters.size());
}

juce::String MainComponent::getMidiMapCellText (int columnId, int row) const
{
    if (! juce::isPositiveAndBelow (row, parameters.size()))
        return {};

    const auto& parameter = parameters.getReference (row);

    if (columnId == parameterColumn)
        return engineTables.codeNameOfCategory (parameter.category) + ", "
             + engineTables.groupNameOfCategory (parameter.category) + ": " + parameter.label;

    if (columnId == ccColumn)
        return parameter.midiCc == 0 ? juce::String ("OFF") : juce::String (parameter.midiCc);

    return {};
}

void MainComponent::midiMapCellEdited (int columnId, int row, const juce::String& newText)
{
    // A row the list no longer has (the table outlived a disconnect or a shorter download) has nothing to edit.
    if (! juce::isPositiveAndBelow (row, parameters.size()))
        return;

    auto& parameter = parameters.getReference (row);

    if (columnId == ccColumn)
        parameter.midiCc = MobileStyleTextEditor::parseTypedInteger (newText, 0, 127);

    if (midiMapTable != nullptr)
        midiMapTable->table.updateContent();

    // The table's rows are positions in the downloaded list, which is what the module expects here.
    sendModuleMessage (SysExBuilder::setMidiCc (parameter.midiCc, row));
}
