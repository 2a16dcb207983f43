#include "device/MainComponent.h"
#include "device/protocol/SysExBuilder.h"

const juce::StringArray MainComponent::modulePortNames { "Zel QUORIX", "Trellink II", "WIDI Bud Pro" };
const juce::String MainComponent::keyboardMidiInputKey { "KeyboardMidiInput" };

namespace
{
/** Index of the first device whose name holds one of the module's port names (any case), or -1. */
int findModulePort (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    for (int i = 0; i < devices.size(); ++i)
        for (const auto& portName : MainComponent::modulePortNames)
            if (devices.getReference (i).name.containsIgnoreCase (portName))
                return i;

    return -1;
}

int findPortNamed (const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& name)
{
    for (int i = 0; i < devices.size(); ++i)
        if (devices.getReference (i).name == name)
            return i;

    return -1;
}

template <typename Port>
void replacePort (juce::CriticalSection& lock, std::unique_ptr<Port>& member, std::unique_ptr<Port> newPort)
{
    {
        const juce::ScopedLock sl (lock);
        std::swap (member, newPort);
    }
    // newPort now holds the old port: closed here, outside the lock, as it may wait for the MIDI thread.
}
} // namespace

bool MainComponent::openDevicePorts()
{
    const auto inputs = midiBackend->getAvailableInputs();

    if (const auto index = findModulePort (inputs); index >= 0)
    {
        // The keyboard gives way to the module: one port open twice would deliver every reply twice.
        if (isOpenAsKeyboardInput (inputs.getReference (index).identifier))
        {
            closeKeyboardInput();

            if (keyboardInputBox != nullptr)
                keyboardInputBox->setSelectedId (1, juce::dontSendNotification);
        }

        replacePort (portLock, deviceInput, midiBackend->openInput (inputs.getReference (index).identifier, *this));

        if (deviceInput != nullptr)
            deviceInput->start();
    }

    const auto outputs = midiBackend->getAvailableOutputs();

    if (const auto index = findModulePort (outputs); index >= 0)
        replacePort (portLock, deviceOutput, midiBackend->openOutput (outputs.getReference (index).identifier));

    return deviceInput != nullptr && deviceOutput != nullptr;
}

void MainComponent::closeDevicePorts()
{
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;

    {
        const juce::ScopedLock sl (portLock);
        input = std::move (deviceInput);
        output = std::move (deviceOutput);
    }

    if (input != nullptr)
    {
        input->stop();
        input.reset();
    }

    if (output != nullptr)
    {
        output->clearAllPendingMessages();
        output->stopBackgroundThread();
    }
}

void MainComponent::closeKeyboardInput()
{
    replacePort (portLock, keyboardInput, {});
}

void MainComponent::sendCommand (juce::uint8 command, juce::uint8 p1, juce::uint8 p2)
{
    sendModuleMessage (SysExBuilder::command (static_cast<SysExCommand> (command), p1, p2));
}

void MainComponent::sendSysEx (const juce::Array<juce::uint8>& bytes)
{
    if (! bytes.isEmpty())
        sendModuleMessage (juce::MidiMessage (bytes.getRawDataPointer(), bytes.size()));
}

void MainComponent::sendModuleMessage (const juce::MidiMessage& message)
{
    if (connected)
        sendToDevice (message);
}

void MainComponent::sendToDevice (const juce::MidiMessage& message)
{
    // The message thread and the MIDI thread both send; the framework's immediate send is not
    // safe to enter from two threads at once.
    const juce::ScopedLock sl (portLock);

    if (deviceOutput != nullptr)
        deviceOutput->sendMessageNow (message);
}

bool MainComponent::isKeyboardInput (const MidiInputPort& port) const
{
    const juce::ScopedLock sl (portLock);
    return &port == keyboardInput.get();
}

bool MainComponent::isOpenAsKeyboardInput (const juce::String& identifier) const
{
    return keyboardInput != nullptr && keyboardInput->getIdentifier() == identifier;
}

bool MainComponent::isOpenAsDeviceInput (const juce::String& identifier) const
{
    return deviceInput != nullptr && deviceInput->getIdentifier() == identifier;
}

juce::String MainComponent::findInputNamed (const juce::String& deviceName) const
{
    if (deviceName.isEmpty())
        return {};

    const auto inputs = midiBackend->getAvailableInputs();
    const auto index = findPortNamed (inputs, deviceName);
    return index >= 0 ? inputs.getReference (index).identifier : juce::String();
}

void MainComponent::openKeyboardInput (const juce::String& deviceName, bool save)
{
    const auto identifier = findInputNamed (deviceName);

    // The module's own input is never opened a second time: every reply would arrive twice.
    if (identifier.isEmpty() || isOpenAsDeviceInput (identifier))
        return;

    replacePort (portLock, keyboardInput, midiBackend->openInput (identifier, *this));

    if (keyboardInput != nullptr)
        keyboardInput->start();

    if (save)
        applySetting (keyboardMidiInputKey, deviceName);
}

void MainComponent::keyboardInputChanged()
{
    if (keyboardInput != nullptr)
        keyboardInput->stop();

    // Notes held on the keyboard that was just left would hang on the module.
    for (int channel = 1; channel <= 16; ++channel)
        sendToDevice (juce::MidiMessage::allNotesOff (channel));

    const bool portChosen = keyboardInputBox != nullptr && keyboardInputBox->getSelectedId() > 1;

    if (portChosen && ! isOpenAsDeviceInput (findInputNamed (keyboardInputBox->getText())))
    {
        openKeyboardInput (keyboardInputBox->getText(), true);
        return;
    }

    // The module's own input cannot be the keyboard as well: the chooser shows what is in effect.
    if (portChosen)
        keyboardInputBox->setSelectedId (1, juce::dontSendNotification);

    applySetting (keyboardMidiInputKey, {});
}

void MainComponent::handleIncomingMidiMessage (MidiInputPort& source, const juce::MidiMessage& message)
{
    // MIDI thread: nothing here touches the device model, the controls or the dialogs.
    if (message.getRawDataSize() == 0)
        return;

    const auto firstByte = message.getRawData()[0];

    if (firstByte == 0xfe)
    {
        activeSensingTicks = 0;
        return;
    }

    // Channel messages from the keyboard go on to the module; the module's own are dropped.
    if (firstByte != 0xf0)
    {
        if (isKeyboardInput (source))
            sendToDevice (message);

        return;
    }

    // The module's header from either input: a reply, applied on the message thread.
    if (auto reply = SysExReply::fromMessage (message))
        replyHandOver.post (std::move (*reply));
}
