/*
 * Checks the Presets and Sounds pages the editor builds from downloaded module state. Covered are
 * the grid geometry of their buttons, the scrolling viewports that hold them, what a click sends
 * to the module and which button is lit. EditorPageFixture supplies the editor, its access helper,
 * the simulator and helpers to click and collect sent messages. Tests change state through access
 * and then rebuild or update highlights, so the order of build and update calls matters. Each
 * sound button's engine picture is compared pixel by pixel against a SquareButton drawn with the
 * expected embedded image.
 */
#include "tests/EditorPageFixture.h"
#include "tests/support/MessageLoop.h"

namespace
{

//==============================================================================
class PresetsPage : public EditorPageFixture {};

TEST_F (PresetsPage, ShowsEveryPresetAsANumberedButtonWithItsDescriptionBelow)
{
    editor.buildPresetsPage();

    const auto& buttons = access.presetButtons();
    const auto& labels = access.presetDescriptionLabels();
    ASSERT_EQ (buttons.size(), 128);
    ASSERT_EQ (labels.size(), 128);

    const auto& module = sim.getState();
    EXPECT_EQ (buttons[0]->getButtonText(), "000: " + module.presets[0].name);
    EXPECT_EQ (buttons[7]->getButtonText(), "007: " + module.presets[7].name);
    EXPECT_EQ (buttons[127]->getButtonText(), "127: " + module.presets[127].name);
    EXPECT_EQ (buttons[5]->getButtonText(), "005: " + module.presets[5].name) << "wide characters kept";
    EXPECT_EQ (labels[5]->getText(), module.presets[5].description);
    EXPECT_EQ (labels[5]->getName(), module.presets[5].description);

    // Eight buttons fit across after 55 pixels are taken for margins and gaps. A panel 800 wide
    // gives (800 - 55) / 8 = 93 per button, and columns sit buttonWidth + 5 apart from x = 10.
    const auto buttonWidth = (panel ("Presets").getWidth() - 55) / 8;
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (10, 0, buttonWidth, 60));
    EXPECT_EQ (buttons[7]->getBounds(), juce::Rectangle<int> ((buttonWidth + 5) * 7 + 10, 0, buttonWidth, 60));
    // Rows are 120 pixels apart, holding a 60-pixel button with its 20-pixel description label 60
    // pixels below it.
    EXPECT_EQ (buttons[8]->getBounds(), juce::Rectangle<int> (10, 120, buttonWidth, 60)) << "eight to a row";
    EXPECT_EQ (labels[8]->getBounds(), juce::Rectangle<int> (10, 180, buttonWidth, 20));
    // Preset 127 is in row 127 / 8 = 15.
    EXPECT_EQ (buttons[127]->getY(), 15 * 120);

    for (auto* button : buttons)
        EXPECT_EQ (button->isOn, 0) << "nothing lit before the module's preset is shown";
}

TEST_F (PresetsPage, ScrollsByDraggingInAViewportUnderThePanelButtons)
{
    editor.buildPresetsPage();
    auto& presets = panel ("Presets");
    auto& viewport = access.presetsViewport();

    EXPECT_EQ (viewport.getParentComponent(), &presets);
    // The viewport starts 60 pixels down and stops 100 pixels short of the panel's bottom. Its
    // content holds 16 rows of 120, making 1920.
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (0, 60, presets.getWidth(), presets.getHeight() - 160));
    EXPECT_EQ (viewport.getViewedComponent(), &access.presetsContent());
    EXPECT_EQ (access.presetsContent().getBounds(), juce::Rectangle<int> (0, 0, presets.getWidth(), 1920));
    EXPECT_FALSE (viewport.isVerticalScrollBarShown());
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
}

TEST_F (PresetsPage, FadesThePanelIn)
{
    auto& presets = panel ("Presets");
    editor.buildPresetsPage();
    EXPECT_TRUE (presets.isVisible());
    // The panel starts partly transparent and must reach full opacity within 3000 ms of pumped
    // messages.
    EXPECT_LT (presets.getAlpha(), 1.0f);

    EXPECT_TRUE (testing_support::pumpUntil ([&] { return presets.getAlpha() == 1.0f; }, 3000));
}

TEST_F (PresetsPage, ARebuildReplacesTheButtonsAndShorterListsGiveFewer)
{
    editor.buildPresetsPage();
    // Removing past the end only trims, leaving 10 names and 12 descriptions. Buttons follow the
    // names and labels follow the descriptions, while the content keeps its full 1920 height.
    access.presetNames().removeRange (10, 200);
    access.presetDescriptions().removeRange (12, 200);
    editor.buildPresetsPage();

    EXPECT_EQ (access.presetButtons().size(), 10);
    EXPECT_EQ (access.presetDescriptionLabels().size(), 12);
    EXPECT_EQ (access.presetsContent().getNumChildComponents(), 22);
    EXPECT_EQ (access.presetsContent().getHeight(), 1920);
}

TEST_F (PresetsPage, AClickRecallsThePresetOnTheCurrentDspWithoutLightingIt)
{
    editor.buildPresetsPage();
    access.setCurrentDsp (1);

    // The payload carries the current DSP, 1, and the clicked preset, 9.
    click (*access.presetButtons()[9]);

    EXPECT_EQ (sent(), (std::vector<Bytes> { message ({ 0x06, 0x01, 0x09 }) }));
    EXPECT_EQ (access.presetButtons()[9]->isOn, 0) << "the module's answer lights it";
}

TEST_F (PresetsPage, AClickDoesNothingBeforeTheModuleReportedItsDspOrWhileDisconnected)
{
    editor.buildPresetsPage();
    // -1 stands for no DSP reported yet. Neither this case nor the disconnected one may send.
    access.setCurrentDsp (-1);
    click (*access.presetButtons()[3]);

    access.setCurrentDsp (0);
    access.setConnected (false);
    click (*access.presetButtons()[3]);

    EXPECT_TRUE (sent().empty());
}

TEST_F (PresetsPage, TheCurrentPresetIsLitAndLitAgainAfterARebuild)
{
    editor.buildPresetsPage();
    access.setCurrentPreset (5);
    access.updatePresetHighlight();

    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (access.presetButtons()[i]->isOn, i == 5 ? 1 : 0) << i;

    access.setCurrentPreset (6);
    access.updatePresetHighlight();
    EXPECT_EQ (access.presetButtons()[5]->isOn, 0);
    EXPECT_EQ (access.presetButtons()[6]->isOn, 1);

    // A reconnect downloads the same current preset again: the new buttons must still be lit.
    editor.buildPresetsPage();
    access.updatePresetHighlight();
    EXPECT_EQ (access.presetButtons()[6]->isOn, 1);
    // Lighting buttons never sends anything to the module.
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
class SoundsPage : public EditorPageFixture {};

TEST_F (SoundsPage, ShowsEverySoundWithThePictureOfItsEngine)
{
    editor.buildSoundsPage();
    const auto& module = sim.getState();
    const auto& buttons = access.soundButtons();
    ASSERT_EQ (buttons.size(), module.sounds.size());

    // Six buttons fit across after 45 pixels are taken for margins and gaps. Rows sit 65 pixels
    // apart.
    const auto buttonWidth = (panel ("Sounds").getWidth() - 45) / 6;

    for (int i = 0; i < buttons.size(); ++i)
    {
        const auto& sound = module.sounds.getReference (i);
        EXPECT_EQ (buttons[i]->getButtonText(), sound.name);
        // Sound 7, for example, lands in column 1 of row 1, at x = buttonWidth + 15 and y = 65.
        EXPECT_EQ (buttons[i]->getBounds(), juce::Rectangle<int> ((buttonWidth + 5) * (i % 6) + 10, i / 6 * 65, buttonWidth, 60));
        EXPECT_EQ (buttons[i]->isOn, 0);
    }
}

// Pairs an engine index with the embedded picture a sound of that engine should show.
struct PictureCase
{
    const char* name;
    int engineIndex;
    const char* picture; // nullptr: no picture
};

class SoundsPagePictures : public EditorPageFixture,
                           public ::testing::WithParamInterface<PictureCase> {};

TEST_P (SoundsPagePictures, ComeFromTheEngineTable)
{
    access.soundList().clearQuick();
    // A single sound with the case's engine index isolates the picture lookup.
    access.soundList().add ({ 3, GetParam().engineIndex, "Probe" });
    editor.buildSoundsPage();
    ASSERT_EQ (access.soundButtons().size(), 1);

    // The picture is drawn in the button's top-left square; compare with the embedded picture drawn there.
    auto& button = *access.soundButtons()[0];
    const auto shot = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
    const auto expected = GetParam().picture != nullptr ? MainComponent::getResourceImage (GetParam().picture) : juce::Image();

    EXPECT_EQ (expected.isValid(), GetParam().picture != nullptr);

    juce::Image reference (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    {
        SquareButton plain ("Probe");
        plain.setBounds (button.getLocalBounds());
        plain.setImage (expected);
        juce::Graphics g (reference);
        plain.paintEntireComponent (g, true);
    }

    // Every seventh pixel is sampled. Both loops are bounded by the height, keeping to the
    // top-left square where the picture is drawn.
    for (int y = 0; y < button.getHeight(); y += 7)
        for (int x = 0; x < button.getHeight(); x += 7)
            ASSERT_EQ (shot.getPixelAt (x, y), reference.getPixelAt (x, y)) << x << "," << y;
}

// Engine 13 has no picture, and 16 and -1 fall outside the engine table.
INSTANTIATE_TEST_SUITE_P (Engines, SoundsPagePictures, ::testing::Values (
    PictureCase { "organ", 0, "kr4.png" },
    PictureCase { "clavi", 9, "clv.png" },
    PictureCase { "sampler", 15, "smp.png" },
    PictureCase { "grandHasNoPicture", 13, nullptr },
    PictureCase { "outsideTheTable", 16, nullptr },
    PictureCase { "negative", -1, nullptr }),
    CaseName());

TEST_F (SoundsPage, ContentHasOneRowMoreThanTheFullRows)
{
    // Height is 65 times the full rows plus one. 12 sounds give (2 + 1) x 65 = 195, 13 also give
    // 195 because the partial row is not counted, 0 give 65, and 200 give (33 + 1) x 65 = 2210.
    for (auto [count, height] : { std::pair (12, 195), std::pair (13, 195), std::pair (0, 65), std::pair (200, 2210) })
    {
        access.soundList().clearQuick();

        for (int i = 0; i < count; ++i)
            access.soundList().add ({ i, i % 16, "Sound " + juce::String (i) });

        editor.buildSoundsPage();
        EXPECT_EQ (access.soundsContent().getHeight(), height) << count << " sounds";
        EXPECT_EQ (access.soundsContent().getNumChildComponents(), count);
    }

    auto& sounds = panel ("Sounds");
    // The sounds viewport starts 10 pixels down and is 120 pixels shorter than the panel.
    EXPECT_EQ (access.soundsViewport().getBounds(), juce::Rectangle<int> (0, 10, sounds.getWidth(), sounds.getHeight() - 120));
    EXPECT_EQ (access.soundsViewport().getViewedComponent(), &access.soundsContent());
    EXPECT_EQ (access.soundsViewport().getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
}

TEST_F (SoundsPage, AClickSelectsTheSoundByItsNumber)
{
    editor.buildSoundsPage();
    const auto& module = sim.getState();
    const auto userSound = module.sounds.size() - 1; // user sounds are numbered from 512 on
    ASSERT_GE (module.sounds[userSound].number, 512);

    click (*access.soundButtons()[2]);
    click (*access.soundButtons()[userSound]);

    // Sound numbers go out as two 7-bit bytes. 512 gives 4 and 0, and sound 2 gives 0 and 2.
    const auto n = module.sounds[userSound].number;
    EXPECT_EQ (sent(), (std::vector<Bytes> { message ({ 0x36, 0x00, 0x02 }),
                                             message ({ 0x36, (juce::uint8) (n >> 7), (juce::uint8) (n & 0x7f) }) }));
    // A click alone does not light the button.
    EXPECT_EQ (access.soundButtons()[2]->isOn, 0);
}

TEST_F (SoundsPage, AClickWhileDisconnectedSendsNothing)
{
    editor.buildSoundsPage();
    access.setConnected (false);
    click (*access.soundButtons()[2]);
    EXPECT_TRUE (sent().empty());
}

TEST_F (SoundsPage, TheCurrentSoundIsLitByItsPositionInTheList)
{
    editor.buildSoundsPage();
    access.setCurrentSound (4);
    access.updateSoundHighlight();

    for (int i = 0; i < access.soundButtons().size(); ++i)
        EXPECT_EQ (access.soundButtons()[i]->isOn, i == 4 ? 1 : 0) << i;

    EXPECT_TRUE (sent().empty()) << "off the Edit Engine tab nothing is asked";
}

TEST_F (SoundsPage, AUserSoundIsLitAndNamedByItsNumberNotByItsPosition)
{
    // Sounds numbered apart from their positions, as the module numbers its user sounds.
    access.soundList().clearQuick();
    access.soundList().add ({ 0, 0, "Factory" });
    access.soundList().add ({ 512, 14, "User 1" });
    access.soundList().add ({ 1, 9, "Factory 2" });
    editor.buildSoundsPage();

    // Lighting finds the sound by its number in the list, not its position. A number the list
    // lacks lights nothing.
    for (auto [number, position, engineName] : { std::tuple (512, 1, "Virtual Analog Synth Pelta-1"),
                                                 std::tuple (1, 2, "Physical Modeling Clavi"), // position 1 holds 512
                                                 std::tuple (2, -1, "KR4-II") })  // no such sound: engine 0
    {
        access.setCurrentSound (number);
        access.updateSoundHighlight();
        // Rebuilding the engine page takes its name from the current sound's engine.
        editor.buildEnginePage();

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (access.soundButtons()[i]->isOn, i == position ? 1 : 0) << number;

        EXPECT_EQ (access.getEngineNameLabel()->getText(), engineName) << number;
    }
}

TEST_F (SoundsPage, OnTheEngineTabANewSoundRebuildsTheEnginePageAndRefreshesItsValues)
{
    editor.buildSoundsPage();
    const auto range = sim.getState().engineRanges[4];
    // Being on tab 2 with the engine-changed flag set makes the next highlight update rebuild the
    // engine page and request its values.
    access.setEngineParameterRange (range.first, range.last);
    access.setCurrentTab (2);
    access.setCurrentSound (4);
    access.setEngineChanged (true);

    access.updateSoundHighlight();

    EXPECT_FALSE (access.getEngineChanged());
    EXPECT_EQ (access.engineSliders().size(), range.last - range.first + 1);
    EXPECT_EQ (access.getEngineNameLabel()->getText(), "Pipe Organ");
    EXPECT_EQ (access.getValueRefresh(), std::make_pair (range.first, range.last));
    // One request names the range's first parameter, split into two 7-bit bytes.
    EXPECT_EQ (sent(), (std::vector<Bytes> { message ({ 0x46, 0x00, (juce::uint8) (range.first >> 7),
                                                        (juce::uint8) (range.first & 0x7f), 0x00, 0x00 }) }));

    access.updateSoundHighlight();
    EXPECT_EQ (sent().size(), 1u) << "nothing more until the sound changes again";
}
} // namespace
