/*
 * Exercises MidiKeyboardWithOverlays, a framework MIDI keyboard that adds right-click reporting,
 * tinted per-key overlays, note numbers and a velocity bubble, first as a bare keyboard on the
 * desktop and then as PluginUI builds it from a layout's Keyboard element. Pointer tests call
 * mouseDown, mouseDrag and mouseUp directly with synthetic events and then read the shared
 * MidiKeyboardState. Drawing tests compare snapshots taken before and after a feature is switched
 * on, or against a plain juce::MidiKeyboardComponent. The layout tests check how the attributes
 * become range, key width, channel and colours, and how played notes reach PluginUI's
 * onMidiMessage hook.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/WidgetTestSupport.h"
#include "ui/widgets/MidiKeyboardWithOverlays.h"

namespace
{
using namespace WidgetTestSupport;

// The held button decides the outcome: the left button plays a note and the right button only
// reports one.
const auto rightButton = juce::ModifierKeys::rightButtonModifier;
const auto leftButton = juce::ModifierKeys::leftButtonModifier;

/** A keyboard of C4..C5 with room to the right of its last key, in a window of its own.

    The framework finds a key only where the keyboard really is on screen, and on Windows that asks
    the system which window is at the point: a window of another test process there hides the keys
    from the synthetic pointer (never from a real one, which only reaches the window on top). So the
    suite runs alone. */
class KeyboardOnScreen : public ::testing::Test
{
protected:
    KeyboardOnScreen()
    {
        // Notes 60..72 hold eight white keys, which at 20 px each fill 160 of the 400 px and leave
        // the rest empty for off-key points such as x = 390.
        keyboard.setAvailableRange (60, 72);
        keyboard.setKeyWidth (20.0f);
        keyboard.setScrollButtonsVisible (false);
        keyboard.setSize (400, 80);
        keyboard.setLowestVisibleKey (60);
        // Being on the desktop lets the framework find a key under a point, as the class comment
        // explains; the destructor takes the keyboard off again.
        keyboard.addToDesktop (0);
        keyboard.setVisible (true);
    }

    ~KeyboardOnScreen() override { keyboard.removeFromDesktop(); }

    /** A point low on the white key of note (below the black keys). */
    juce::Point<float> onWhiteKey (int note) const
    {
        // y = 70 on an 80 px keyboard lies below the black keys, so the point hits the white key
        // even next to a black one.
        return keyboard.getRectangleForKey (note).getCentre().withY (70.0f);
    }

    juce::Point<float> onBlackKey (int note) const
    {
        // The centre of a black key's rectangle lies on the black key itself.
        return keyboard.getRectangleForKey (note).getCentre();
    }

    void press (juce::Point<float> at, juce::ModifierKeys mods) { keyboard.mouseDown (clickAt (keyboard, at, 1, mods)); }
    void release (juce::Point<float> at, juce::ModifierKeys mods) { keyboard.mouseUp (clickAt (keyboard, at, 1, mods)); }

    bool anyNoteOn() const
    {
        // Mask 0xffff covers all sixteen channels, so a note left on anywhere in 0..127 is found.
        for (int note = 0; note < 128; ++note)
            if (state.isNoteOnForChannels (0xffff, note))
                return true;
        return false;
    }

    juce::MidiKeyboardState state;
    // Declared after state so that the keyboard, which holds state by reference, is built after it
    // and destroyed before it.
    MidiKeyboardWithOverlays keyboard { state };
};

TEST_F (KeyboardOnScreen, LeftButtonPlaysAndReleasesTheKeyUnderThePointer)
{
    press (onWhiteKey (64), leftButton);
    EXPECT_TRUE (state.isNoteOn (1, 64));

    // Dragging from 64 onto 65 with the left button must move the held note: 64 stops and 65
    // starts.
    keyboard.mouseDrag (mouseEvent (keyboard, { onWhiteKey (65), onWhiteKey (64), 1, true, leftButton }));
    EXPECT_FALSE (state.isNoteOn (1, 64));
    EXPECT_TRUE (state.isNoteOn (1, 65));

    release (onWhiteKey (65), leftButton);
    EXPECT_FALSE (anyNoteOn());
}

TEST_F (KeyboardOnScreen, RightButtonPlaysNothingAndReportsTheKeyOnRelease)
{
    std::vector<int> reported;
    keyboard.onNoteRightClicked = [&reported] (int note) { reported.push_back (note); };

    // Each case gives where to click and the note the callback should get; -1 stands for a click
    // on no key.
    const struct { juce::Point<float> at; int note; } cases[] {
        { onWhiteKey (62), 62 },
        { onBlackKey (61), 61 },
        { { 390.0f, 70.0f }, -1 }, // right of the last key
    };

    for (const auto& c : cases)
    {
        press (c.at, rightButton);
        // A right-button drag must not start a note either, although a left drag would.
        keyboard.mouseDrag (mouseEvent (keyboard, { c.at, c.at, 1, true, rightButton }));
        EXPECT_FALSE (anyNoteOn()) << c.note;
        release (c.at, rightButton);
        EXPECT_FALSE (anyNoteOn()) << c.note;
    }

    // One report for each release, in order, including -1 for the point past key 72.
    EXPECT_EQ (reported, (std::vector<int> { 62, 61, -1 }));

    keyboard.onNoteRightClicked = nullptr;
    // With the callback cleared, a right release must neither call anything nor start a note.
    release (onWhiteKey (62), rightButton); // nobody listening: nothing happens
    EXPECT_FALSE (anyNoteOn());
}

TEST_F (KeyboardOnScreen, RightReleaseDoesNotCutANoteHeldByTheLeftButton)
{
    press (onWhiteKey (60), leftButton);
    // The right release lands on the note that the left press started, and that note must keep
    // sounding.
    release (onWhiteKey (60), rightButton);
    EXPECT_TRUE (state.isNoteOn (1, 60));
}

TEST_F (KeyboardOnScreen, WithoutAdditionsItDrawsExactlyAsTheFrameworkKeyboard)
{
    // Set up like the fixture's keyboard so that both lay out the same keys.
    juce::MidiKeyboardComponent plain { state, juce::KeyboardComponentBase::horizontalKeyboard };
    plain.setAvailableRange (60, 72);
    plain.setKeyWidth (20.0f);
    plain.setScrollButtonsVisible (false);
    plain.setSize (400, 80);
    plain.setLowestVisibleKey (60);
    state.noteOn (1, 64, 1.0f);
    // Each keyboard picks up the note-on in state from its timer, so both callbacks run before
    // drawing in order to show key 64 pressed.
    plain.timerCallback();
    keyboard.timerCallback();

    const auto ours = snapshot (keyboard, "keyboard-plain");
    const auto theirs = plain.createComponentSnapshot (plain.getLocalBounds());

    // With no overlays, note numbers or bubble switched on, not one pixel may differ.
    for (int y = 0; y < ours.getHeight(); ++y)
        for (int x = 0; x < ours.getWidth(); ++x)
            ASSERT_EQ (ours.getPixelAt (x, y), theirs.getPixelAt (x, y)) << x << "," << y;
}

/** The colour a translucent tint gives over an opaque pixel. */
juce::Colour tinted (juce::Colour base, juce::Colour tint)
{
    // Gives the expected colour of a pixel under a translucent overlay.
    return base.overlaidWith (tint);
}

bool closeTo (juce::Colour a, juce::Colour b)
{
    // Allows 2 levels per channel for rounding in blending; alpha is not compared.
    const auto near = [] (int p, int q) { return std::abs (p - q) <= 2; };
    return near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) && near (a.getBlue(), b.getBlue());
}

TEST_F (KeyboardOnScreen, OverlaysTintTheirAreaInTheKeyKindsDefaultOrTheirOwnColour)
{
    const auto before = keyboard.createComponentSnapshot (keyboard.getLocalBounds());

    // Four areas: a strip of black key 61, the lower parts of white keys 64 and 67, and a band on
    // 64 above those for the second entry for 64.
    const auto black = keyboard.getRectangleForKey (61).reduced (2.0f).withHeight (10.0f);
    const auto white = keyboard.getRectangleForKey (64).withTrimmedTop (60.0f).reduced (3.0f, 2.0f);
    const auto own = keyboard.getRectangleForKey (67).withTrimmedTop (60.0f).reduced (3.0f, 2.0f);
    const auto shadowed = keyboard.getRectangleForKey (64).withTrimmedTop (50.0f).withHeight (6.0f).reduced (3.0f, 0.0f);
    // An empty colour takes the default for the key's kind, checked below as 0x80ffff00 on a black
    // key and 0x80ff0000 on a white one; an opaque colour of the overlay's own replaces the pixel
    // outright.
    keyboard.keyOverlays = { { 61, black, {} },
                             { 64, white, {} },
                             { 67, own, juce::Colour (0xff0000ff) },
                             { 64, shadowed, juce::Colour (0xff00ff00) } }; // a second entry for 64: not painted

    const auto after = snapshot (keyboard, "keyboard-overlays");
    const auto pixel = [] (const juce::Image& image, juce::Rectangle<float> area)
    {
        // Samples the centre of each area, away from its anti-aliased edges.
        const auto p = area.getCentre().toInt();
        return image.getPixelAt (p.x, p.y);
    };

    EXPECT_TRUE (closeTo (pixel (after, black), tinted (pixel (before, black), juce::Colour (0x80ffff00))));
    EXPECT_TRUE (closeTo (pixel (after, white), tinted (pixel (before, white), juce::Colour (0x80ff0000))));
    EXPECT_EQ (pixel (after, own), juce::Colour (0xff0000ff));
    // The second overlay for note 64 leaves its band untouched, so only the first entry for a note
    // is drawn.
    EXPECT_EQ (pixel (after, shadowed), pixel (before, shadowed));
}

TEST_F (KeyboardOnScreen, NoteNumbersStandAboveTheBottomOfEveryWhiteKey)
{
    const auto before = keyboard.createComponentSnapshot (keyboard.getLocalBounds());
    keyboard.showNoteNumbers = true;
    const auto after = snapshot (keyboard, "keyboard-note-numbers");

    // Returns the span of rows whose pixels changed inside the key, skipping its outermost column
    // on each side so that changes on neighbouring keys are not counted.
    const auto changedRows = [&] (int note)
    {
        juce::Range<int> rows;
        const auto key = keyboard.getRectangleForKey (note).toNearestInt();
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = key.getX() + 1; x < key.getRight() - 1; ++x)
                if (after.getPixelAt (x, y) != before.getPixelAt (x, y))
                    rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith ({ y, y + 1 });
        return rows;
    };

    // Includes 72, the last key, so a number must appear at both ends of the range.
    for (int note : { 60, 62, 65, 72 })
    {
        const auto rows = changedRows (note);
        EXPECT_FALSE (rows.isEmpty()) << note;
        // getEnd is exclusive, so an end of at most 65 leaves rows 65..79, the bottom 15 px,
        // unchanged.
        EXPECT_LE (rows.getEnd(), 80 - 16 + 1) << note;
        // Rows at 40 or above would fall among the black keys.
        EXPECT_GT (rows.getStart(), 40) << note; // below the black keys
    }
}

TEST_F (KeyboardOnScreen, VelocityBubbleFollowsThePointerOnlyWhenAskedFor)
{
    EXPECT_FALSE (keyboard.bubble.isVisible());
    EXPECT_EQ (keyboard.bubble.getParentComponent(), &keyboard);
    // The bubble is a hidden child of the keyboard with a white background.
    EXPECT_EQ (keyboard.bubble.findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xffffffff));

    // Without showVelocityBubble, hovering over a key shows nothing.
    keyboard.mouseMove (clickAt (keyboard, onWhiteKey (62), 1, {}));
    EXPECT_FALSE (keyboard.bubble.isVisible());

    keyboard.showVelocityBubble = true;
    keyboard.mouseMove (clickAt (keyboard, { 390.0f, 40.0f }, 1, {})); // off the keys: nothing to show
    EXPECT_FALSE (keyboard.bubble.isVisible());

    keyboard.mouseMove (clickAt (keyboard, onWhiteKey (62), 1, {}));
    // Shown once the pointer is on a key; key 62 sits near the left end, so the side with more
    // room is the right, past the key's right edge.
    EXPECT_TRUE (keyboard.bubble.isVisible());
    // Beside the key, on the side with more room.
    EXPECT_GT (keyboard.bubble.getBounds().getCentreX(), (int) keyboard.getRectangleForKey (62).getRight());
    // Hovering only shows the bubble and starts no note.
    EXPECT_FALSE (anyNoteOn());
    snapshot (keyboard, "keyboard-velocity-bubble");
}

TEST_F (KeyboardOnScreen, VelocityBubbleOnAKeyOnePixelHighDoesNotDivideByZero)
{
    // Every key is then one pixel high; hovering at y = 0 must still show the bubble.
    keyboard.setSize (400, 1);
    keyboard.showVelocityBubble = true;
    keyboard.mouseMove (clickAt (keyboard, { 5.0f, 0.0f }, 1, {}));
    EXPECT_TRUE (keyboard.bubble.isVisible());
}

// ---- built from the layout ----

using namespace layouttest;

/** A PluginUI in a window of its own, so that its keyboards find the keys under the mouse; the
    suites that point at its keys run alone, as KeyboardOnScreen does. */
struct PluginUIOnDesktop
{
    // The window is removed in the destructor body, before ui destroys the PluginUI.
    explicit PluginUIOnDesktop (const juce::String& layoutText) : ui (makePluginUI (layoutText)) { ui->addToDesktop (0); }
    ~PluginUIOnDesktop() { ui->removeFromDesktop(); }

    // The arrow and star operators forward to the owned PluginUI so tests can use this like a
    // pointer.
    PluginUI* operator->() const { return ui.get(); }
    PluginUI& operator*() const { return *ui; }

    std::unique_ptr<PluginUI> ui;
};

juce::String keyboardLayout (const juce::String& attributes)
{
    // Places the Keyboard element in a Parameter with ID kbd, 300 x 90 at (10, 20); attributes is
    // spliced in raw, so it may be empty or carry anything.
    return panelWith ("<Parameter ID=\"kbd\" Label=\"Keys\" Type=\"Keyboard\" PosX=\"10\" PosY=\"20\" Width=\"300\" Height=\"90\">"
                      "<Keyboard " + attributes + "/></Parameter>");
}

TEST (KeyboardLayout, BuildsTheKeyboardFromItsAttributes)
{
    auto ui = makePluginUI (keyboardLayout ("StartNote=\"36\" EndNote=\"96\" Channel=\"2\" Scroll=\"true\" "
                                            "WhiteColor=\"0xFFE0E0D0\" VisibleNotes=\"20\""));
    ASSERT_EQ (ui->keyboards.size(), 1);
    auto& keyboard = *ui->keyboards[0];

    EXPECT_EQ (keyboard.getComponentID(), "kbd");
    EXPECT_TRUE (keyboard.getName().isEmpty());
    EXPECT_EQ (keyboard.getBounds(), juce::Rectangle<int> (10, 20, 300, 90));
    EXPECT_EQ (keyboard.getParentComponent(), ui->tabs->findPanel ("Page"));
    EXPECT_TRUE (keyboard.isHorizontal());
    EXPECT_EQ (keyboard.getRangeStart(), 36);
    EXPECT_EQ (keyboard.getRangeEnd(), 96);
    EXPECT_EQ (keyboard.getLowestVisibleKey(), 60);
    // The key width is the parameter's width divided by VisibleNotes: 300 / 20 = 15.
    EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), 15.0f);
    EXPECT_EQ (keyboard.getScrollButtonWidth(), 7);
    EXPECT_FLOAT_EQ (keyboard.getBlackNoteLengthProportion(), 0.61f);
    EXPECT_EQ (keyboard.getMidiChannel(), 2);

    const juce::Colour white (0xFFE0E0D0);
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::whiteNoteColourId), white);
    // The hover overlay is fully transparent; the pressed-key overlay and the scroll buttons'
    // background both come from WhiteColor darkened by 0.4, the latter at 0.75 alpha.
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId), juce::Colour (0x00ffffff));
    EXPECT_EQ (keyboard.findColour (juce::MidiKeyboardComponent::keyDownOverlayColourId), white.darker (0.4f));
    EXPECT_EQ (keyboard.findColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId),
               white.darker (0.4f).withAlpha (0.75f));

    snapshot (keyboard, "keyboard-layout");
}

TEST (KeyboardLayout, TakesItsChannelNumberAsTheMaskOfTheChannelsShown)
{
    // The number itself is the mask: channel 3 shows the keys of channels 1 and 2.
    const struct { int channel, mask; } cases[] { { 1, 0x1 }, { 2, 0x2 }, { 3, 0x3 }, { 16, 0x10 } };

    for (const auto& c : cases)
    {
        auto ui = makePluginUI (keyboardLayout ("StartNote=\"48\" EndNote=\"84\" Channel=\"" + juce::String (c.channel) + "\""));
        EXPECT_EQ (ui->keyboards[0]->getMidiChannel(), c.channel);
        EXPECT_EQ (ui->keyboards[0]->getMidiChannelsToDisplay(), c.mask) << c.channel;
    }
}

TEST (KeyboardLayout, OutOfRangeAttributesStillBuildAUsableKeyboard)
{
    // Each case gives the range, key width and channel expected once the attributes are brought
    // into range.
    const struct { const char* attributes; int start, end; float keyWidth; int channel; } cases[] {
        { "", 0, 0, 20.0f, 1 },                                            // everything missing: 15 visible notes
        { "StartNote=\"100\" EndNote=\"40\" VisibleNotes=\"0\"", 40, 100, 300.0f, 1 }, // reversed range, no visible notes
        { "StartNote=\"-5\" EndNote=\"200\" Channel=\"40\" VisibleNotes=\"1000\"", 0, 127, 1.0f, 16 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto ui = makePluginUI (keyboardLayout (c.attributes));
        ASSERT_EQ (ui->keyboards.size(), 1);
        auto& keyboard = *ui->keyboards[0];
        EXPECT_EQ (keyboard.getRangeStart(), c.start);
        EXPECT_EQ (keyboard.getRangeEnd(), c.end);
        // The key width follows 300 / VisibleNotes: the default 15 notes give 20, zero visible
        // notes give the whole 300, and 1000 would give 0.3 but is expected as 1.
        EXPECT_FLOAT_EQ (keyboard.getKeyWidth(), c.keyWidth);
        EXPECT_GE (keyboard.getScrollButtonWidth(), 1);
        // A channel of 40 is expected as 16, the top channel.
        EXPECT_EQ (keyboard.getMidiChannel(), c.channel);
        snapshot (keyboard, "keyboard-odd");
    }
}

TEST (KeyboardLayoutOnScreen, NotesGoToTheMidiHookAndNothingToTheParameterReport)
{
    // A second Keyboard parameter, kbd2, is spliced in after the first with the same range and
    // channel, so two keyboards share PluginUI's keyboard state.
    PluginUIOnDesktop ui (keyboardLayout ("StartNote=\"48\" EndNote=\"84\" Channel=\"3\" VisibleNotes=\"15\"")
                                .replace ("</Parameter>", "</Parameter>" "<Parameter ID=\"kbd2\" Type=\"Keyboard\" PosY=\"200\" Width=\"300\" Height=\"90\">"
                                                                          "<Keyboard StartNote=\"48\" EndNote=\"84\" Channel=\"3\"/></Parameter>"));
    ReportLog log { *ui };
    std::vector<juce::MidiMessage> sent;
    ui->onMidiMessage = [&sent] (const juce::MidiMessage& m) { sent.push_back (m); };

    ASSERT_EQ (ui->keyboards.size(), 2);
    auto& keyboard = *ui->keyboards[0];
    // y = 80 on the 90 px keyboard is low on white key 60.
    const auto key = keyboard.getRectangleForKey (60).getCentre().withY (80.0f);
    keyboard.mouseDown (clickAt (keyboard, key));
    keyboard.mouseUp (clickAt (keyboard, key));

    // One message each way although two keyboards share the state: PluginUI listens once.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_TRUE (sent[0].isNoteOn());
    // 0x92 and 0x82 are note-on and note-off on channel 3, whose number minus one sits in the low
    // nibble.
    EXPECT_EQ (sent[0].getRawData()[0], 0x92);
    EXPECT_EQ (sent[0].getNoteNumber(), 60);
    EXPECT_GT (sent[0].getVelocity(), 0);
    EXPECT_EQ (sent[1].getRawData()[0], 0x82);
    EXPECT_EQ (sent[1].getNoteNumber(), 60);
    EXPECT_EQ (sent[0].getTimeStamp(), 0.0);

    // Setting a value on the keyboard's parameter ID produces no report and no MIDI.
    ui->setParameterValue ("kbd", 1.0);
    EXPECT_TRUE (log.reports.empty());
    EXPECT_EQ (sent.size(), 2u);
}

TEST (KeyboardLayoutOnScreen, NotesWithoutAMidiHookGoNowhere)
{
    PluginUIOnDesktop ui (keyboardLayout ("StartNote=\"48\" EndNote=\"84\" Channel=\"1\""));
    auto& keyboard = *ui->keyboards[0];
    const auto key = keyboard.getRectangleForKey (62).getCentre().withY (80.0f);
    keyboard.mouseDown (clickAt (keyboard, key));
    // No onMidiMessage is set, yet the shared keyboardState still tracks the note on channel 1.
    EXPECT_TRUE (ui->keyboardState.isNoteOn (1, 62));
    keyboard.mouseUp (clickAt (keyboard, key));
    EXPECT_FALSE (ui->keyboardState.isNoteOn (1, 62));
}
} // namespace
