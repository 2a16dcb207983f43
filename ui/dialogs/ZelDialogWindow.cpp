/*
 * Shows one reused dialog panel as a plain, timed or error message, an OK/Cancel question or a
 * busy animation. show() and close() go through onMessageThread, so showNow() and closeNow() run
 * on the message thread. showNow() resets the state, lays out the buttons for the type, starts a
 * tick where the type animates, then fades the panel in and makes it modal. answer() closes the
 * panel and then hands the result to the stored callback. A timed message that runs out closes
 * through closeNow() alone, so its callback is not called.
 */
#include "ui/dialogs/ZelDialogWindow.h"

namespace
{
constexpr juce::uint32 textColour = 0xfffafafa;
constexpr juce::uint32 titleBarColour = 0xffa0a0a0;
constexpr juce::uint32 countdownBarColour = 0x80ffffff;
constexpr int buttonWidth = 120;
constexpr int buttonHeight = 30;
} // namespace

ZelDialogWindow::ZelDialogWindow()
{
    // The size must be set first: the Cancel position and the countdown step below are both read
    // from it.
    setSize (400, 200);
    addKeyListener (this);
    setWantsKeyboardFocus (true);

    okButton = std::make_unique<SquareButton> ("OK");
    okButton->onMouseClick = [this] (const juce::MouseEvent&) { answer (true); };
    addAndMakeVisible (*okButton);

    cancelButton = std::make_unique<SquareButton> ("Cancel");
    // Cancel is placed once, at x 240 for the 400-pixel width; only OK moves between types.
    cancelButton->setBounds (getWidth() - 160, getHeight() - 40, buttonWidth, buttonHeight);
    cancelButton->onMouseClick = [this] (const juce::MouseEvent&) { answer (false); };
    addChildComponent (*cancelButton);

    // This is integer division: 400 / 150 gives a step of 2 pixels, so the countdown bar needs 200
    // ticks of 33 ms, about 6.6 seconds, to empty.
    countdownStep = (float) (getWidth() / 150);
    setVisible (false);
}

ZelDialogWindow::~ZelDialogWindow()
{
    onClose = nullptr;
    stopTimer();
}

void ZelDialogWindow::show (int type, juce::String newTitle, juce::String newMessage, std::function<void (bool)> callback)
{
    onMessageThread ([type, newTitle, newMessage, callback = std::move (callback)] (ZelDialogWindow& dialog) mutable
    {
        dialog.showNow (type, newTitle, newMessage, std::move (callback));
    });
}

void ZelDialogWindow::close()
{
    onMessageThread ([] (ZelDialogWindow& dialog) { dialog.closeNow(); });
}

void ZelDialogWindow::onMessageThread (std::function<void (ZelDialogWindow&)> action)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        action (*this);
        return;
    }

    // Taking the message-manager lock here could deadlock a thread that the message thread is
    // waiting for (closing the MIDI ports), and modal exits taken off the message thread are
    // deferred anyway; so the work is queued, which keeps the callers' order.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<ZelDialogWindow> (this),
                                      action = std::move (action)]
    {
        if (auto* dialog = safeThis.getComponent())
            action (*dialog);
    });
}

void ZelDialogWindow::showNow (int type, juce::String newTitle, juce::String newMessage, std::function<void (bool)> callback)
{
    dialogType = type;
    title = std::move (newTitle);
    message = std::move (newMessage);
    onClose = std::move (callback);
    animationPosition = 0.0f;
    backgroundColour = findColour (juce::AlertWindow::backgroundColourId, false);

    setDescription ("Alert window: " + title + "Text: " + message);
    okButton->setVisible (true);

    // Leaving an earlier modal state and stopping an earlier tick lets a second show() take over a
    // dialog that is still up, with its countdown starting again from zero.
    if (isCurrentlyModal (false))
        exitModalState (0);

    if (isTimerRunning())
        stopTimer();

    switch (type)
    {
        case messageType:
        case timedMessageType:
        case errorType:
            placeCentredOk();
            cancelButton->setVisible (false);

            if (type == errorType)
                backgroundColour = juce::Colour (errorColour);
            else if (type == timedMessageType)
                startTimer (timedMessageTickMs);
            break;

        case questionType:
            // A question puts OK at x 40, beside Cancel at its fixed x 240.
            okButton->setBounds (40, getHeight() - 40, buttonWidth, buttonHeight);
            cancelButton->setVisible (true);
            break;

        case busyType:
            // A busy dialog shows no buttons, but Return and Escape still answer it through
            // keyPressed().
            okButton->setVisible (false);
            cancelButton->setVisible (false);
            startTimer (busyTickMs);
            break;

        default:
            break;
    }

    repaint();
    centreWithSize (getWidth(), getHeight());

    juce::Desktop::getInstance().getAnimator().fadeIn (this, fadeMs);
    toFront (true);

    // The panel takes keyboard focus, gets no callback and is not deleted on dismissal; the check
    // keeps it from entering twice.
    if (! isCurrentlyModal (false))
        enterModalState (true, nullptr, false);
}

void ZelDialogWindow::closeNow()
{
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeMs);

    setVisible (false);

    if (isCurrentlyModal (false))
        exitModalState (0);

    if (isTimerRunning())
        stopTimer();
}

void ZelDialogWindow::answer (bool result)
{
    // Closing comes before the callback, so a callback that shows the dialog again is not undone
    // by this close.
    closeNow();

    // Called through a copy: the callback may show the dialog again, which replaces onClose
    // while it is still running.
    if (auto callback = onClose)
        callback (result);
}

void ZelDialogWindow::placeCentredOk()
{
    // With the 120-pixel button on the 400-pixel panel this gives x 140, 40 pixels above the
    // bottom edge.
    okButton->setBounds ((getWidth() - buttonWidth) / 2, getHeight() - 40, buttonWidth, buttonHeight);
}

void ZelDialogWindow::mouseDown (const juce::MouseEvent&)
{
    // A click anywhere brings the panel forward with keyboard focus, so Return and Escape reach
    // keyPressed().
    toFront (true);
}

bool ZelDialogWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto modifiers = key.getModifiers();
    // Only a key pressed without Shift, Ctrl or Alt counts: Return answers true and Escape answers
    // false. Returning false leaves every key unconsumed, whether it answered or not.
    const bool plain = ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown());

    if (plain && (key.isKeyCode (juce::KeyPress::escapeKey) || key.isKeyCode (juce::KeyPress::returnKey)))
        answer (key.isKeyCode (juce::KeyPress::returnKey));

    return false;
}

void ZelDialogWindow::timerCallback()
{
    if (dialogType == timedMessageType)
    {
        animationPosition += countdownStep;

        if (animationPosition >= (float) getWidth())
        {
            stopTimer();
            closeNow();
        }

        repaint();
    }
    else if (dialogType == busyType)
    {
        // The angle grows by 0.2 every 40 ms and is pulled back by two pi once it passes pi.
        animationPosition += 0.2f;

        if (animationPosition > juce::MathConstants<float>::pi)
            animationPosition -= juce::MathConstants<float>::twoPi;

        repaint();
    }
}

void ZelDialogWindow::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);

    g.setColour (juce::Colour (titleBarColour));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) (w - 4), 30.0f, 5.0f);

    g.setColour (juce::Colour (textColour));
    g.setFont (22.0f);
    g.drawText (title, 6, 4, w - 12, 30, juce::Justification::centredLeft, true);

    if (dialogType == busyType)
    {
        // For a 400 x 200 panel the bob hangs from (200, 100). Its x runs from 160 to 240 as sin
        // goes from -1 to 1, and its y rises from 180 to 170 at either end of the swing.
        const auto s = std::sin ((double) animationPosition);
        const auto bob = juce::Point<float> ((float) ((1.0 + 0.2 * s) * w / 2.0), (float) ((h - 20) - 10.0 * s * s));
        g.drawLine ((float) (w / 2), 100.0f, bob.x, bob.y, 5.0f);
        g.fillEllipse (bob.x - 20.0f, bob.y - 20.0f, 40.0f, 40.0f);
    }
    else if (dialogType == timedMessageType && (float) w - animationPosition > 0.0f)
    {
        g.setColour (juce::Colour (countdownBarColour));
        g.fillRoundedRectangle (2.0f, 2.0f, (float) w - animationPosition, 30.0f, 5.0f);
    }

    g.setColour (juce::Colour (textColour));
    g.setFont (16.0f);
    g.drawMultiLineText (message, 10, 60, w - 20, juce::Justification::topLeft, 0.0f);
}
