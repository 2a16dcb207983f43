#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
/** Records what is written through the framework's logger while it exists, from any thread. */
class LogRecorder final : public juce::Logger
{
public:
    LogRecorder() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
    ~LogRecorder() override { juce::Logger::setCurrentLogger (previous); }

    juce::String getText() const
    {
        const juce::ScopedLock sl (lock);
        return text;
    }

private:
    void logMessage (const juce::String& message) override
    {
        const juce::ScopedLock sl (lock);
        text << message << "\n";
    }

    juce::Logger* previous;
    juce::CriticalSection lock;
    juce::String text;
};
} // namespace testing_support
