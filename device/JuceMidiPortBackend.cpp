/*
 * Adapts the framework's MidiInput and MidiOutput to the MidiInputPort and MidiOutputPort
 * interfaces. Listing the available devices passes straight through. Opening wraps a framework
 * device in an Input or Output that owns it. A device that cannot be opened gives a null port
 * rather than a wrapper around nothing, so every wrapper returned holds a device and its methods
 * use it without a check.
 */
#include "device/JuceMidiPortBackend.h"

/** Hands the framework's callbacks on with this port as their source. */
class JuceMidiPortBackend::Input final : public MidiInputPort,
                                         private juce::MidiInputCallback
{
public:
    explicit Input (MidiInputPort::Callback& callbackToUse) : callback (callbackToUse) {}

    bool open (const juce::String& identifier)
    {
        device = juce::MidiInput::openDevice (identifier, this);
        return device != nullptr;
    }

    void start() override               { device->start(); }
    void stop() override                { device->stop(); }
    juce::String getIdentifier() const override { return device->getIdentifier(); }

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        // The wrapper, not the framework device, is reported as the source, so the receiver can
        // compare it with the ports it was given.
        callback.handleIncomingMidiMessage (*this, message);
    }

    MidiInputPort::Callback& callback;
    std::unique_ptr<juce::MidiInput> device; // last: closed before the callback it calls goes
};

class JuceMidiPortBackend::Output final : public MidiOutputPort
{
public:
    explicit Output (std::unique_ptr<juce::MidiOutput> deviceToUse) : device (std::move (deviceToUse)) {}

    void sendMessageNow (const juce::MidiMessage& message) override { device->sendMessageNow (message); }
    void clearAllPendingMessages() override                         { device->clearAllPendingMessages(); }

    // Stops the background sending thread only when one runs, so this may be called on an output
    // that never started one.
    void stopBackgroundThread() override
    {
        if (device->isBackgroundThreadRunning())
            device->stopBackgroundThread();
    }

    juce::String getIdentifier() const override { return device->getIdentifier(); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

juce::Array<juce::MidiDeviceInfo> JuceMidiPortBackend::getAvailableInputs()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPortBackend::getAvailableOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiInputPort> JuceMidiPortBackend::openInput (const juce::String& identifier,
                                                               MidiInputPort::Callback& callback)
{
    // The wrapper is made before the device, because openDevice needs the callback object it will
    // call.
    auto port = std::make_unique<Input> (callback);
    return port->open (identifier) ? std::move (port) : nullptr;
}

std::unique_ptr<MidiOutputPort> JuceMidiPortBackend::openOutput (const juce::String& identifier)
{
    // An output needs no callback, so the device is opened first and wrapped only when opening
    // succeeds.
    if (auto device = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<Output> (std::move (device));

    return nullptr;
}
