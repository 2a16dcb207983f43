/*
 * Builds the effects and engine pages from parameter lists and checks the layout, colours and
 * names, and what slider actions send to the module. loadGroups replaces the list and sets both
 * parameter ranges over it before a page is built. Drags, typed values confirmed in the value
 * overlay, and module reports passed to showParameterValue are checked against sent(). The later
 * tests delete sliders while the overlay is open, checking that a confirm then sends nothing.
 */
#include "tests/EditorPageFixture.h"

namespace
{
using WidgetTestSupport::clickAt;
using WidgetTestSupport::mouseEvent;
using WidgetTestSupport::pumpMessages;

class ParameterPages : public EditorPageFixture
{
protected:
    /** Replaces the parameter list by groups of the given sizes; each group has its own category
        (effect groups: one effect each; engine groups: one group code each). Parameter numbers are
        position + 130, so a message shows which of the two it carries. */
    void loadGroups (const juce::StringArray& categories, const std::vector<int>& sizes, const juce::String& namePrefix)
    {
        // Parameters are appended group by group. A name takes characters 4 to 7 of the category,
        // so "syn os2" gives "os2_p0", unless a prefix is given. Every parameter starts at 64 with
        // the text "64".
        auto& list = access.parameters();
        list.clearQuick();

        for (size_t g = 0; g < sizes.size(); ++g)
            for (int i = 0; i < sizes[g]; ++i)
            {
                const auto category = categories[(int) g];
                // The size is read before add, so the parameter at position 1 gets number 131.
                list.add ({ list.size() + 130, category,
                            (namePrefix.isEmpty() ? category.substring (4, 7) : namePrefix) + "_p" + juce::String (i),
                            "Label " + juce::String (list.size()), 127, 64, "64", 0 });
            }

        // Both ranges cover the whole list, so either page takes every parameter.
        access.setEngineParameterRange (0, list.size() - 1);
        access.setEffectParameterRange (0, list.size() - 1);
    }

    /** A horizontal drag on a slider from the middle of its bar by dx pixels. */
    static void drag (ZelQuorixParamSlider& slider, float dx)
    {
        // The press is at mid-width and y 40. The first 5-pixel move makes the drag horizontal,
        // and the second moves by dx.
        const juce::Point<float> press { (float) slider.getWidth() / 2, 40 };
        slider.mouseDown (clickAt (slider, press));
        slider.mouseDrag (mouseEvent (slider, { press + juce::Point<float> (5, 0), press, 1, true }));
        slider.mouseDrag (mouseEvent (slider, { press + juce::Point<float> (dx, 0), press, 1, true }));
        slider.mouseUp (mouseEvent (slider, { press + juce::Point<float> (dx, 0), press, 1, true }));
    }

    void openValueEntry (ZelQuorixParamSlider& slider)
    {
        // A click count of 2 on mouseUp opens the value overlay.
        slider.mouseUp (clickAt (slider, { 10, 10 }, 2));
        ASSERT_TRUE (access.getValueEditor()->isVisible());
    }

    /** Types a text into the open overlay and presses Return. */
    void typeAndConfirm (const juce::String& text)
    {
        auto* entry = WidgetTestSupport::findChild<MobileStyleTextEditor::TextEditorWithClearButton> (*access.getValueEditor());
        ASSERT_NE (entry, nullptr);
        entry->setText (text, false);
        entry->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages (10); // the editor reports Return asynchronously
    }

    static std::vector<int> headerRows (const juce::OwnedArray<juce::Label>& headers)
    {
        std::vector<int> rows;

        for (auto* header : headers)
            rows.push_back (header->getY() / 65);

        return rows;
    }

    const juce::StringArray effectCategories { "efx veq", "efx wha", "efx pha", "efx cho", "efx trm", "efx spr",
                                               "efx amp", "efx dly", "efx rot", "efx lim", "efx rev" };
    const juce::StringArray engineCategories { "syn os1", "syn os2", "syn fl1", "syn fl2", "syn f2e", "syn aen",
                                               "syn vca", "syn ev3", "syn lf1", "syn lf2", "syn md1" };
    const std::vector<int> elevenGroups { 7, 5, 7, 4, 4, 5, 6, 27, 8, 4, 9 };
};

//==============================================================================
TEST_F (ParameterPages, EngineGroupsWrapBelowEverythingAbove)
{
    loadGroups (engineCategories, elevenGroups, {});
    // Sound 0 gets the second field 14 and the name Pelta. The engine name label below is expected
    // to read "Virtual Analog Synth Pelta-1".
    access.soundList().set (0, { 0, 14, "Pelta" });
    access.setCurrentSound (0);
    editor.buildEnginePage();

    auto& enginePanel = panel ("Edit Engine");
    // The panel width less 60 is split into five columns. Slider 0 at x 10 and header 1 at
    // columnWidth + 20 show a 10-pixel margin and a 10-pixel gap.
    const auto columnWidth = (enginePanel.getWidth() - 60) / 5;
    const auto& headers = access.engineGroupLabels();
    const auto& sliders = access.engineSliders();

    EXPECT_EQ (access.getEngineNameLabel()->getText(), "Virtual Analog Synth Pelta-1");
    ASSERT_EQ (headers.size(), 11);
    // 86 is the sum of the eleven group sizes.
    ASSERT_EQ (sliders.size(), 86);
    // The header rows match the belowEverything layout: five groups in row 0, five in row 8, and
    // group 10 in row 36.
    EXPECT_EQ (headerRows (headers), (std::vector<int> { 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 36 }));
    EXPECT_EQ (headers[1]->getBounds(), juce::Rectangle<int> (columnWidth + 20, 0, columnWidth, 55));
    EXPECT_EQ (headers[1]->getText(), "Oscillator 2");
    EXPECT_EQ (headers[0]->findColour (juce::Label::textColourId), juce::Colour (0xfffbd67d));
    EXPECT_EQ (headers[0]->findColour (juce::Label::backgroundColourId), juce::Colour (0xff555555));
    EXPECT_EQ (headers[0]->getFont().getHeight(), 22.0f);
    EXPECT_EQ (sliders[0]->getBounds(), juce::Rectangle<int> (10, 65, columnWidth, 55)) << "under its header";
    EXPECT_EQ (sliders[7]->getPosition(), juce::Point<int> (columnWidth + 20, 65)) << "the second group's first";
    EXPECT_EQ (sliders[0]->barColour, juce::Colour (0xffa0a0a0));
    // The content height is the grid's bottom row of 46 times 65 pixels.
    EXPECT_EQ (access.engineContent().getHeight(), 46 * 65);
    // The viewport starts at y 60 and is 160 pixels shorter than the panel.
    EXPECT_EQ (access.engineViewport().getBounds(), juce::Rectangle<int> (0, 60, enginePanel.getWidth(), enginePanel.getHeight() - 160));
    EXPECT_EQ (access.engineViewport().getViewedComponent(), &access.engineContent());
}

TEST_F (ParameterPages, EffectGroupsWrapBelowTheFirstColumnInTheirEffectsColours)
{
    loadGroups (effectCategories, elevenGroups, {});
    editor.buildEffectsPage();

    auto& effectsPanel = panel ("Edit Effects");
    const auto& headers = access.effectGroupLabels();
    const auto& sliders = access.effectSliders();

    ASSERT_EQ (headers.size(), 11);
    EXPECT_EQ (headerRows (headers), (std::vector<int> { 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 14 }));
    // 2340 is 36 rows of 65 pixels, the bottom row for belowFirstColumn.
    EXPECT_EQ (access.effectsContent().getHeight(), 2340);
    EXPECT_EQ (headers[1]->getText(), "Wha Wha");
    EXPECT_EQ (headers[1]->findColour (juce::Label::backgroundColourId), juce::Colour (0xfff3c27b));
    EXPECT_EQ (headers[1]->findColour (juce::Label::textColourId), juce::Colour (0xff000000));
    EXPECT_EQ (sliders[7]->barColour, juce::Colour (0xfff3c27b)) << "a Wha Wha parameter";
    // The effects viewport starts at y 10 and is 120 pixels shorter than its panel.
    EXPECT_EQ (access.effectsViewport().getBounds(), juce::Rectangle<int> (0, 10, effectsPanel.getWidth(), effectsPanel.getHeight() - 120));
}

TEST_F (ParameterPages, AnEffectWithoutColourIsTransparentAndAGroupWithoutNameHasNoText)
{
    // "efx xyz" has a code with no name or colour. "abc veq" shares the code of the first effect
    // category and is named "Volume and EQ". The prefix "zzz" names the parameters.
    loadGroups ({ "efx xyz", "abc veq" }, { 2, 2 }, "zzz");
    editor.buildEffectsPage();
    const auto& headers = access.effectGroupLabels();
    ASSERT_EQ (headers.size(), 2) << "a change of the code alone starts a group";

    EXPECT_EQ (headers[0]->getText(), "");
    EXPECT_EQ (headers[1]->getText(), "Volume and EQ");
    EXPECT_EQ (headers[0]->findColour (juce::Label::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (headers[0]->findColour (juce::Label::textColourId), juce::Colour (0x00000000));
    EXPECT_EQ (access.effectSliders()[0]->barColour, juce::Colour (0x00000000));
}

TEST_F (ParameterPages, SlidersShowTheDownloadedDescriptors)
{
    // The default fixture list is used, as downloaded from the simulator.
    editor.buildEffectsPage();
    const auto& module = sim.getState();
    const auto& sliders = access.effectSliders();
    ASSERT_EQ (sliders.size(), module.effectRange.last - module.effectRange.first + 1);

    for (int i = 0; i < sliders.size(); ++i)
    {
        const auto& p = module.parameters.getReference (module.effectRange.first + i);
        EXPECT_EQ (sliders[i]->parameterId, p.number);
        EXPECT_EQ (sliders[i]->getComponentID(), p.name);
        EXPECT_EQ (sliders[i]->getLabel(), p.label);
        EXPECT_EQ (sliders[i]->getMaxValue(), p.maxValue);
        EXPECT_EQ (sliders[i]->getIntValue(), p.value);
        EXPECT_EQ ((int) sliders[i]->getValue(), p.value);
        EXPECT_EQ (sliders[i]->getValueText(), QuorixFixture::valueText (p));
    }

    EXPECT_TRUE (sent().empty()) << "building sends nothing";
}

TEST_F (ParameterPages, WithoutParametersThePagesAreEmptyButPlaced)
{
    editor.buildEffectsPage();
    // The page is built once, then the list is cleared and the page rebuilt, so the rebuild must
    // also remove the earlier sliders.
    access.parameters().clear();
    editor.buildEffectsPage();
    editor.buildEnginePage();

    EXPECT_TRUE (access.effectSliders().isEmpty());
    EXPECT_TRUE (access.effectGroupLabels().isEmpty());
    EXPECT_EQ (access.effectsContent().getNumChildComponents(), 0);
    EXPECT_EQ (access.effectsContent().getHeight(), 0);
    EXPECT_EQ (access.effectsViewport().getParentComponent(), &panel ("Edit Effects"));
    EXPECT_EQ (access.engineViewport().getParentComponent(), &panel ("Edit Engine"));
}

TEST_F (ParameterPages, AnEmptyRangeOrOneBeyondTheListBuildsNothing)
{
    const auto count = access.parameters().size();

    // Three ranges: a reversed one, one starting past the end, and a negative one. None of them
    // may build anything.
    for (auto [first, last] : { std::pair (5, 3), std::pair (count, count + 4), std::pair (-3, -1) })
    {
        access.setEngineParameterRange (first, last);
        editor.buildEnginePage();
        EXPECT_TRUE (access.engineSliders().isEmpty()) << first << ".." << last;
        EXPECT_TRUE (access.engineGroupLabels().isEmpty());
        EXPECT_EQ (access.engineContent().getHeight(), 0);
    }

    // A range running past the end is cut at the end of the list, so only the last two parameters
    // get sliders.
    access.setEngineParameterRange (count - 2, count + 4); // runs past the end of the list
    editor.buildEnginePage();
    EXPECT_EQ (access.engineSliders().size(), 2);
}

TEST_F (ParameterPages, ACurrentSoundOutsideTheListNamesEngineZero)
{
    // A current sound outside the list falls back to engine zero's name. The sound entry with 99
    // below gets no name.
    access.setCurrentSound (5000);
    editor.buildEnginePage();
    EXPECT_EQ (access.getEngineNameLabel()->getText(), "KR4-II");

    access.soundList().set (0, { 0, 99, "Odd" });
    access.setCurrentSound (0);
    editor.buildEnginePage();
    EXPECT_EQ (access.getEngineNameLabel()->getText(), "");
}

//==============================================================================
TEST_F (ParameterPages, ADragSendsTheParameterNumberAndTheNewValue)
{
    loadGroups (effectCategories, { 3 }, {});
    editor.buildEffectsPage();
    auto& slider = *access.effectSliders()[1]; // position 1, number 131

    // A 1000-pixel drag drives the slider to its maximum of 127.
    drag (slider, 1000);

    ASSERT_EQ (slider.getIntValue(), 127);
    const auto messages = sent();
    ASSERT_FALSE (messages.empty());
    // Number 131 is sent as 0x01, 0x03 (1 * 128 + 3) and the value 127 as 0x7f.
    EXPECT_EQ (messages.back(), message ({ 0x46, 0x01, 0x01, 0x03, 0x00, 0x7f }));

    const Bytes setNumber131 { 0xf0, 0x75, 0x26, 0x10, 0x46, 0x01, 0x01, 0x03 };

    // Only the first 8 bytes of each message are compared, so intermediate drag values may differ
    // while the parameter stays the same.
    for (const auto& m : messages)
        EXPECT_EQ (Bytes (m.begin(), m.begin() + 8), setNumber131) << "only this parameter is set";
}

TEST_F (ParameterPages, AVerticalDragScrollsThePageAndSendsNothing)
{
    loadGroups (effectCategories, { 3 }, {});
    editor.buildEffectsPage();
    auto& slider = *access.effectSliders()[0];
    const juce::Point<float> press { 50, 40 };

    slider.mouseDown (clickAt (slider, press));
    // The first move is 10 pixels down, so the gesture becomes a scroll. The later horizontal 200
    // pixels leave the value at 64.
    slider.mouseDrag (mouseEvent (slider, { press + juce::Point<float> (0, 10), press, 1, true }));
    slider.mouseDrag (mouseEvent (slider, { press + juce::Point<float> (200, 10), press, 1, true }));
    slider.mouseUp (mouseEvent (slider, { press + juce::Point<float> (200, 10), press, 1, true }));

    EXPECT_EQ (slider.getIntValue(), 64);
    EXPECT_TRUE (sent().empty());
}

TEST_F (ParameterPages, SlidersSendNothingWhileDisconnected)
{
    editor.buildEffectsPage();
    // While disconnected, even a full drag sends nothing.
    access.setConnected (false);
    drag (*access.effectSliders()[0], 1000);
    EXPECT_TRUE (sent().empty());
}

struct TypedCase
{
    const char* name;
    const char* typed;
    int maxValue;
    int expected;  // the value shown and sent
    bool sends;    // false: the slider already held it
};

class ParameterPagesTyped : public ParameterPages,
                            public ::testing::WithParamInterface<TypedCase> {};

TEST_P (ParameterPagesTyped, ATypedValueIsClampedShownAndSent)
{
    const auto& c = GetParam();
    loadGroups (engineCategories, { 2 }, {});
    // The maximum of parameter 1 is changed before the build, so its slider takes the new range.
    access.parameters().getReference (1).maxValue = c.maxValue;
    editor.buildEnginePage();
    auto& slider = *access.engineSliders()[1];
    auto& overlay = *access.getValueEditor();

    // Only a 0..127 slider opens the overlay; others take the typed value through the same path.
    if (c.maxValue == 127)
    {
        openValueEntry (slider);
        // The overlay is placed on the editor and shows the parameter's label "Label 1" and the
        // current value "64".
        EXPECT_EQ (overlay.getParentComponent(), &editor);
        EXPECT_EQ (WidgetTestSupport::findChild<juce::Label> (overlay)->getText(), "Label 1");
        EXPECT_EQ (WidgetTestSupport::findChild<MobileStyleTextEditor::TextEditorWithClearButton> (overlay)->getText(), "64");
        typeAndConfirm (c.typed);
    }
    else
    {
        slider.applyTypedValue (c.typed);
    }

    EXPECT_EQ (slider.getIntValue(), c.expected);
    EXPECT_EQ (slider.getValueText(), juce::String (c.expected));

    // A case expects either exactly one set message carrying the clamped value, or none at all.
    const auto expectedSends = c.sends ? std::vector<Bytes> { message ({ 0x46, 0x01, 0x01, 0x03, 0x00, (juce::uint8) c.expected }) }
                                       : std::vector<Bytes>();
    EXPECT_EQ (sent(), expectedSends);
}

INSTANTIATE_TEST_SUITE_P (Texts, ParameterPagesTyped, ::testing::Values (
    TypedCase { "inRange", "100", 127, 100, true },
    TypedCase { "aboveTheMaximum", "200", 127, 127, true },
    TypedCase { "negative", "-5", 127, 0, true },
    TypedCase { "leadingBlanksAndTrailingText", "  42 Hz", 127, 42, true },
    TypedCase { "noDigits", "abc", 127, 0, true },
    TypedCase { "theValueItAlreadyHas", "64", 127, 64, false },
    TypedCase { "smallRange", "7", 10, 7, true },
    TypedCase { "aboveASmallRangeWhoseSliderStandsAtItsTop", "50", 10, 10, false }, // 64 was shown as 10
    TypedCase { "hugeNumber", "99999999999", 127, 127, true }),
    CaseName());

TEST_F (ParameterPages, TheOverlayDropsAnEntryForASliderThatARebuildDeleted)
{
    editor.buildEffectsPage();
    openValueEntry (*access.effectSliders()[0]);

    // The rebuild deletes the slider that opened the overlay, so the confirm is dropped and the
    // new slider keeps the module's value.
    editor.buildEffectsPage();
    typeAndConfirm ("3");

    EXPECT_EQ (access.effectSliders()[0]->getIntValue(), sim.getState().parameters[0].value);
    EXPECT_TRUE (sent().empty());
}

TEST_F (ParameterPages, TheOverlayDropsAnEntryForASliderThatADisconnectDeleted)
{
    editor.buildEnginePage();
    openValueEntry (*access.engineSliders()[0]);

    // Deleting the page controls also removes the slider the overlay was opened from.
    access.deletePageControls();
    typeAndConfirm ("3");

    EXPECT_TRUE (sent().empty());
}

TEST_F (ParameterPages, TheOverlayWritesIntoTheSliderThatOpenedItLast)
{
    loadGroups (effectCategories, { 3 }, {});
    editor.buildEffectsPage();
    openValueEntry (*access.effectSliders()[0]);
    // The overlay is hidden and then reopened from slider 2, so the typed 7 goes to slider 2,
    // number 132 (0x01, 0x04).
    access.getValueEditor()->setVisible (false);
    openValueEntry (*access.effectSliders()[2]);

    typeAndConfirm ("7");

    EXPECT_EQ (access.effectSliders()[0]->getIntValue(), 64);
    EXPECT_EQ (access.effectSliders()[2]->getIntValue(), 7);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message ({ 0x46, 0x01, 0x01, 0x04, 0x00, 0x07 }) }));
}

//==============================================================================
TEST_F (ParameterPages, AModuleReportIsShownInBothPagesWithoutEchoingIt)
{
    loadGroups (effectCategories, { 3 }, {});
    editor.buildEffectsPage();
    editor.buildEnginePage();
    ASSERT_EQ (access.engineSliders().size(), 3);

    // The report for number 131 reaches slider 1 on both pages. Switching to tab 3 and repainting
    // the visible sliders does not echo the value back.
    access.showParameterValue (131, 99, "99 ms");
    access.setCurrentTab (3);
    access.repaintVisibleSliders();

    for (auto* sliders : { &access.effectSliders(), &access.engineSliders() })
    {
        EXPECT_EQ ((*sliders)[1]->getIntValue(), 99);
        EXPECT_EQ ((int) (*sliders)[1]->getValue(), 99);
        EXPECT_EQ ((*sliders)[1]->getValueText(), "99 ms");
        EXPECT_EQ ((*sliders)[0]->getIntValue(), 64) << "only the reported parameter";
    }

    // A report for a number that has no slider is ignored.
    access.showParameterValue (9999, 1, "x"); // no such slider
    EXPECT_TRUE (sent().empty());
}

TEST_F (ParameterPages, ADescriptorWithoutARangeGivesAFixedSlider)
{
    loadGroups (effectCategories, { 3 }, {});
    // A maximum of 0 or less gives a slider fixed at 0, even when the value is 200. Drags, double
    // clicks and reports leave it at 0, the overlay stays closed, and nothing is sent.
    access.parameters().getReference (0).maxValue = 0;
    access.parameters().getReference (1).maxValue = -3;
    access.parameters().getReference (1).value = 200;
    editor.buildEffectsPage();

    for (int i : { 0, 1 })
    {
        auto& slider = *access.effectSliders()[i];
        EXPECT_EQ (slider.getIntValue(), 0);
        drag (slider, 1000);
        slider.mouseUp (clickAt (slider, { 10, 10 }, 2));
        access.showParameterValue (130 + i, 50, "50");
        EXPECT_EQ (slider.getIntValue(), 0);
        EXPECT_FALSE (access.getValueEditor()->isVisible());
    }

    // Renders the effects content to an image to check that fixed sliders can be painted.
    const auto shot = WidgetTestSupport::snapshot (access.effectsContent(), "pages-fixed-sliders");
    EXPECT_TRUE (shot.isValid());
    EXPECT_TRUE (sent().empty());
}
} // namespace
