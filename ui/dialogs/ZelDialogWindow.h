#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/widgets/SquareButton.h"

/** The program's one in-window dialog: a 400 x 200 panel, re-used for every message.

    show() reconfigures it as one of the Type codes and hands it the callback that receives the
    answer (true for OK/Return, false for Cancel/Escape). show() and close() may be called from any
    thread: off the message thread they are queued to it in call order; on it they act at once.
*/
class ZelDialogWindow : public juce::Component,
                        public juce::KeyListener,
                        public juce::Timer
{
public:
    enum Type
    {
        messageType = 0,
        timedMessageType = 1,
        errorType = 2,
        questionType = 3,
        busyType = 4
    };

    ZelDialogWindow();
    ~ZelDialogWindow() override;

    void show (int type, juce::String title, juce::String message, std::function<void (bool)> onClose);
    void close();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void timerCallback() override;

    int getDialogType() const noexcept { return dialogType; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }
    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }
    float getAnimationPosition() const noexcept { return animationPosition; }
    SquareButton& getOkButton() noexcept { return *okButton; }
    SquareButton& getCancelButton() noexcept { return *cancelButton; }

    static constexpr juce::uint32 errorColour = 0xfac02020;
    static constexpr int timedMessageTickMs = 33;
    static constexpr int busyTickMs = 40;
    static constexpr int fadeMs = 150;

private:
    void showNow (int type, juce::String newTitle, juce::String newMessage, std::function<void (bool)> callback);
    void closeNow();
    void answer (bool result);
    void placeCentredOk();
    void onMessageThread (std::function<void (ZelDialogWindow&)> action);

    std::unique_ptr<SquareButton> okButton, cancelButton;
    int dialogType = -1;
    juce::String title, message;
    juce::Colour backgroundColour { 0x00000000 };
    float animationPosition = 0.0f;
    float countdownStep = 0.0f;
    std::function<void (bool)> onClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelDialogWindow)
};
