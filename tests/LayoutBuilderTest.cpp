/*
 * Tests of PluginUI::loadLayout, which builds a tabbed editor from layout XML. A Product root in
 * any letter case supplies the product code and size, each named Panel under MainWindow becomes a
 * tab, and each Parameter becomes a control. The control is chosen by the Parameter's Type and
 * configured from a child element of that name. The tests also cover work deferred per panel
 * through whenPanelFirstShown, refusals that loadLayout returns as messages instead of building,
 * and a tooltip window made only when needed. Layouts come from makePluginUI, productWith and
 * panelWith, and controls are found through PluginUI's typed arrays.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/MessageLoop.h"

namespace
{
using namespace layouttest;

// Only the root's letter case is free; lowercase product and mainwindow still build. A wrong root
// name, empty text or text that is not XML leaves the earlier bounds, code and tabs unchanged.
TEST (LayoutBuilder, RootMustBeProductInAnyLetterCase)
{
    auto lower = makePluginUI ("<product Code=\"X\" Width=\"300\" Height=\"200\"><mainwindow>"
                               "<Panel ID=\"p\" Name=\"Page\"/></mainwindow></product>");
    EXPECT_EQ (lower->productCode, "X");
    EXPECT_EQ (lower->getBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    EXPECT_EQ (lower->tabs->getNumTabs(), 1);

    for (auto* text : { "<Layout Code=\"X\" Width=\"300\" Height=\"200\"><MainWindow><Panel Name=\"Page\"/></MainWindow></Layout>",
                        "", "not xml at all" })
    {
        SCOPED_TRACE (text);
        PluginUI ui;
        ui.setVisible (true);
        // Bounds set before the load are the evidence that a failed load did not resize the
        // editor.
        ui.setBounds (5, 6, 70, 80);
        ui.loadLayout (text);
        EXPECT_EQ (ui.getBounds(), juce::Rectangle<int> (5, 6, 70, 80));
        EXPECT_TRUE (ui.productCode.isEmpty());
        EXPECT_EQ (ui.tabs->getNumTabs(), 0);
    }
}

// Work for the tab on show runs at once. Work for other tabs waits until that tab is first
// selected, then runs in the order asked before onTabChanged fires, and never runs again.
TEST (PluginUI, WorkForAPanelRunsOnceWhenItsTabIsFirstShown)
{
    auto ui = makePluginUI (productWith ("<Panel ID=\"a\" Name=\"A\"/><Panel ID=\"b\" Name=\"B\"/>"
                                         "<Panel ID=\"c\" Name=\"C\"/>"));
    juce::StringArray done;
    juce::StringArray tabsReported;
    // The report captures what has run so far, which proves the work ran before the tab change was
    // reported.
    ui->onTabChanged = [&] (int, const juce::String& name) { tabsReported.add (name + " shown, done: " + done.joinIntoString (",")); };

    ui->whenPanelFirstShown (*ui->panels[0], [&] { done.add ("a"); });
    EXPECT_EQ (done, juce::StringArray ("a")) << "the page shown does it at once";

    ui->whenPanelFirstShown (*ui->panels[1], [&] { done.add ("b1"); });
    ui->whenPanelFirstShown (*ui->panels[2], [&] { done.add ("c"); });
    ui->whenPanelFirstShown (*ui->panels[1], [&] { done.add ("b2"); });
    EXPECT_EQ (done, juce::StringArray ("a"));

    ui->tabs->setCurrentTabIndex (1);
    EXPECT_EQ (done, juce::StringArray ("a", "b1", "b2")) << "in the order asked, before the tab is reported";
    EXPECT_EQ (tabsReported, juce::StringArray ("B shown, done: a,b1,b2"));

    ui->tabs->setCurrentTabIndex (0);
    ui->tabs->setCurrentTabIndex (1);
    ui->tabs->setCurrentTabIndex (2);
    EXPECT_EQ (done, juce::StringArray ("a", "b1", "b2", "c")) << "each once";
}

// Work for panels off screen waits for the first painted frame plus idleWorkDelayMs. It then runs
// one panel per message-loop turn, in tab order.
TEST (PluginUI, WorkForHiddenPanelsRunsAfterTheFirstFrameOnePanelATurn)
{
    auto ui = makePluginUI (productWith ("<Panel ID=\"a\" Name=\"A\"/><Panel ID=\"b\" Name=\"B\"/>"
                                         "<Panel ID=\"c\" Name=\"C\"/>"));
    ui->setSize (200, 100);
    juce::StringArray done;
    // Posts a marker to the message queue. Seeing it between b2 and c shows that c ran on a later
    // turn.
    const auto noteNextTurn = [&] { juce::MessageManager::callAsync ([&] { done.add ("turn"); }); };
    ui->whenPanelFirstShown (*ui->panels[2], [&] { done.add ("c"); });
    ui->whenPanelFirstShown (*ui->panels[1], [&] { done.add ("b1"); });
    ui->whenPanelFirstShown (*ui->panels[1], [&] { done.add ("b2"); noteNextTurn(); });

    // Pumps for longer than the idle delay without painting, and nothing may run. The wait is
    // therefore counted from a paint, not from registration.
    testing_support::pumpMessages (PluginUI::idleWorkDelayMs + 100);
    EXPECT_TRUE (done.isEmpty()) << "nothing before a frame";

    const auto paintedAt = juce::Time::getMillisecondCounterHiRes();
    // Taking a snapshot paints the component, which counts as the first frame.
    ui->createComponentSnapshot (ui->getLocalBounds());
    EXPECT_TRUE (done.isEmpty()) << "nor while it is drawn";

    // Waits up to 30 seconds for c, then checks that at least the idle delay passed since the
    // paint.
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return done.contains ("c"); }, 30000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - paintedAt, (double) PluginUI::idleWorkDelayMs)
        << "nor while start-up may still be drawing";
    EXPECT_EQ (done, juce::StringArray ("b1", "b2", "turn", "c")) << "a panel a turn, in the order of the tabs";

    // Selecting tabs whose work already ran in the background must not run it again.
    ui->tabs->setCurrentTabIndex (1);
    ui->tabs->setCurrentTabIndex (2);
    testing_support::pumpMessages (20);
    EXPECT_EQ (done, juce::StringArray ("b1", "b2", "turn", "c")) << "nothing runs twice";
}

// Panels placed directly under Product are ignored; only Code, Width and Height apply.
TEST (LayoutBuilder, WithoutMainWindowOnlyCodeAndSizeApply)
{
    auto ui = makePluginUI ("<Product Code=\"Kqrv\" Width=\"640\" Height=\"480\"><Panel Name=\"Stray\"/></Product>");
    EXPECT_EQ (ui->productCode, "Kqrv");
    EXPECT_EQ (ui->getBounds(), juce::Rectangle<int> (0, 0, 640, 480));
    EXPECT_EQ (ui->tabs->getNumTabs(), 0);
}

// Loading changes only the size and keeps the top-left position set before it.
TEST (LayoutBuilder, SizeKeepsPositionAndPanelsFillTheContentArea)
{
    PluginUI ui;
    ui.setVisible (true);
    ui.setTopLeftPosition (30, 40);
    ui.tabs->setTabBarDepth (50);
    ui.loadLayout (productWith ("<Panel Name=\"A\"/><Panel Name=\"B\"/>"));

    EXPECT_EQ (ui.getBounds(), juce::Rectangle<int> (30, 40, 800, 600));
    // The panel starts below the 50-pixel tab bar: width 800 - 2 = 798, height 600 - 50 - 1 = 549.
    EXPECT_EQ (ui.tabs->findPanel ("A")->getBounds(), juce::Rectangle<int> (1, 50, 798, 549)); // inside the 1 pixel outline
}

// deleteByTabComp_ is the property juce::TabbedComponent checks to delete a tab's content itself.
// The tab component therefore owns each panel, while ui->panels still points to it.
TEST (LayoutBuilder, EachPanelIsItsTabsContentMarkedForTheTabComponentToDelete)
{
    auto ui = makePluginUI (productWith ("<Panel ID=\"a\" Name=\"A\"/><Panel ID=\"b\" Name=\"B\"/>"));
    ASSERT_EQ (ui->panels.size(), 2);

    for (int tab = 0; tab < 2; ++tab)
    {
        auto* panel = ui->tabs->getTabContentComponent (tab);
        EXPECT_EQ (panel, ui->panels[tab]);
        EXPECT_TRUE ((bool) panel->getProperties()["deleteByTabComp_"]) << tab;
    }
}

// A single panel hides the tab bar with depth 0; two panels, or none, keep the 50-pixel depth.
TEST (LayoutBuilder, SinglePanelHidesTheTabBar)
{
    EXPECT_EQ (makePluginUI (productWith ("<Panel Name=\"Only\"/>"))->tabs->getTabBarDepth(), 0);
    EXPECT_EQ (makePluginUI (productWith ("<Panel Name=\"A\"/><Panel Name=\"B\"/>"))->tabs->getTabBarDepth(), 50);
    EXPECT_EQ (makePluginUI (productWith (""))->tabs->getTabBarDepth(), 50);
}

// Lowercase panel and parameter elements are skipped, as is a Type in the wrong case or an unknown
// one. The type child is matched in any case, as SLIDER shows, and a Slider with no type child
// gets defaults.
TEST (LayoutBuilder, PanelElementNamesAndTypesAreExactCase)
{
    auto ui = makePluginUI (productWith (
        "<panel Name=\"Ignored\"/>"
        "<Panel Name=\"Page\" SpecialFunction=\"AudioMidiSettings\">"
        "  <Parameter ID=\"wrongCase\" Type=\"slider\"><Slider/></Parameter>"
        "  <parameter ID=\"wrongElement\" Type=\"Slider\"><Slider/></parameter>"
        "  <Parameter ID=\"unknown\" Type=\"Dial\"/>"
        "  <Parameter ID=\"childCase\" Type=\"Slider\" Min=\"0\" Max=\"1\"><SLIDER Orientation=\"Vertical\"/></Parameter>"
        "  <Parameter ID=\"noChild\" Type=\"Slider\" Min=\"0\" Max=\"1\"/>"
        "</Panel>"));

    ASSERT_EQ (ui->tabs->getNumTabs(), 1);
    ASSERT_EQ (ui->sliders.size(), 2);
    EXPECT_EQ (ui->sliders[0]->getComponentID(), "childCase");
    EXPECT_EQ (ui->sliders[0]->getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (ui->sliders[0]->getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (ui->sliders[1]->getComponentID(), "noChild"); // type attributes at their defaults
    EXPECT_EQ (ui->sliders[1]->getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (ui->panels[0]->getNumChildComponents(), 2 + 2); // two sliders, two attached labels
}

// Step 0 shows two decimals and step 1 shows none. Default sets the starting value.
TEST (LayoutBuilder, SliderDecimalsFollowTheStep)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"free\" Type=\"Slider\" Min=\"0\" Max=\"1\" Step=\"0\" Default=\"0.25\"/>"
        "<Parameter ID=\"whole\" Type=\"Slider\" Min=\"0\" Max=\"10\" Step=\"1\" Default=\"3\"/>"));

    EXPECT_EQ (ui->findSlider ("free")->getTextFromValue (0.5), "0.50");
    EXPECT_EQ (ui->findSlider ("free")->getValue(), 0.25);
    EXPECT_EQ (ui->findSlider ("whole")->getTextFromValue (3.0), "3");
}

// A horizontal slider gives up LabelWidth from its left: x 200 + 100 = 300, width 300 - 100 = 200.
// The label ends at x 300, and the text box is as tall as the slider. A vertical slider keeps its
// bounds, has no text box, and its label is not on the left despite ShowLabel Left.
TEST (LayoutBuilder, SliderTextBoxAndLabelFollowOrientationAndLabelWidth)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"h\" Label=\"Left\" Type=\"Slider\" Min=\"0\" Max=\"1\" PosX=\"200\" PosY=\"50\" Width=\"300\" Height=\"24\">"
        "  <Slider LabelWidth=\"100\"/></Parameter>"
        "<Parameter ID=\"v\" Label=\"Up\" Type=\"Slider\" Min=\"0\" Max=\"1\" PosX=\"600\" PosY=\"100\" Width=\"40\" Height=\"200\">"
        "  <Slider Orientation=\"Vertical\" ShowLabel=\"Left\" LabelWidth=\"100\"/></Parameter>"));

    auto* h = ui->findSlider ("h");
    EXPECT_EQ (h->getBounds(), juce::Rectangle<int> (300, 50, 200, 24));
    EXPECT_EQ (h->getTextBoxHeight(), 24);
    EXPECT_EQ (h->getName(), "Left");
    EXPECT_TRUE (attachedLabel (*ui, h)->isAttachedOnLeft());
    EXPECT_EQ (attachedLabel (*ui, h)->getRight(), 300);

    auto* v = ui->findSlider ("v");
    EXPECT_EQ (v->getBounds(), juce::Rectangle<int> (600, 100, 40, 200)); // label width ignored
    EXPECT_EQ (v->getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (attachedLabel (*ui, v)->isAttachedOnLeft());
}

// Items with ID 0 or empty text are skipped, so only One and Three remain. Default 3.9 selects id
// 3. Editable is read as a flag, so "TRUE please" counts as true.
TEST (LayoutBuilder, ComboBoxItemsDefaultAndLabel)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"cb\" Label=\"Mode\" Type=\"ComboBox\" Default=\"3.9\" PosX=\"100\" PosY=\"100\" Width=\"200\" Height=\"25\">"
        "  <ComboBox Editable=\"TRUE please\">"
        "    <Item ID=\"1\" Text=\"One\"/><Item ID=\"0\" Text=\"Zero\"/><Item ID=\"2\" Text=\"\"/><Item ID=\"3\" Text=\"Three\"/>"
        "  </ComboBox></Parameter>"
        "<Parameter ID=\"left\" Label=\"Side\" Type=\"ComboBox\" PosX=\"400\" PosY=\"100\" Width=\"200\" Height=\"25\">"
        "  <ComboBox LabelPosition=\"Left\"/></Parameter>"));

    auto* cb = findById (ui->comboBoxes, "cb");
    ASSERT_NE (cb, nullptr);
    EXPECT_EQ (cb->getNumItems(), 2);
    EXPECT_EQ (cb->getItemText (1), "Three");
    EXPECT_EQ (cb->getSelectedId(), 3);
    EXPECT_TRUE (cb->isTextEditable());
    EXPECT_EQ (cb->getName(), "Mode");
    EXPECT_FALSE (attachedLabel (*ui, cb)->isAttachedOnLeft()); // above unless told otherwise

    auto* left = findById (ui->comboBoxes, "left");
    // With no Editable and no Default the box is not editable and selects nothing (id 0).
    EXPECT_FALSE (left->isTextEditable());
    EXPECT_EQ (left->getSelectedId(), 0);
    EXPECT_TRUE (attachedLabel (*ui, left)->isAttachedOnLeft());
}

// "inf" and "nan" are numbers to the reader, but no item id: converting them to int is undefined.
TEST (LayoutBuilder, AComboBoxDefaultThatIsNotAnItemIdSelectsNothing)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"cb\" Type=\"ComboBox\" Default=\"-inf\" Width=\"200\" Height=\"25\">"
        "  <ComboBox><Item ID=\"1\" Text=\"One\"/></ComboBox></Parameter>"
        "<Parameter ID=\"ccb\" Type=\"CustomComboBox\" Default=\"NaN\" Width=\"200\" Height=\"25\">"
        "  <CustomComboBox><Item ID=\"1\" Text=\"One\"/></CustomComboBox></Parameter>"));

    ASSERT_NE (findById (ui->comboBoxes, "cb"), nullptr);
    // Both the plain and the custom combo box are still built, each with no selection.
    EXPECT_EQ (findById (ui->comboBoxes, "cb")->getSelectedId(), 0);
    ASSERT_EQ (ui->customComboBoxes.size(), 1);
    EXPECT_EQ (ui->customComboBoxes[0]->getSelectedId(), 0);
}

// Without colour attributes the colours are fully transparent, not the framework's defaults.
TEST (LayoutBuilder, MissingColoursAreTransparent)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"l\" Type=\"Label\" Height=\"20\"><Label>Text</Label></Parameter>"
        "<Parameter ID=\"b\" Label=\"B\" Type=\"TextButton\"><TextButton/></Parameter>"));

    EXPECT_EQ (ui->findLabel ("l")->findColour (juce::Label::textColourId), juce::Colour (0x00000000));
    EXPECT_EQ (findById (ui->textButtons, "b")->findColour (juce::TextButton::buttonColourId), juce::Colour (0x00000000));
}

// Empty IDs become _unnamed_label_N, where N is the label's index in ui->labels. Text loses its
// tabs and end blanks. Font height is the parameter height minus 4, never below 8: 10 gives 8 and
// 30 gives 26.
TEST (LayoutBuilder, LabelTextFontJustificationAndGeneratedIds)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"\" Type=\"Label\" Height=\"10\"><Label>\n\t  first\tline\n  second line  \n</Label></Parameter>"
        "<Parameter ID=\"s\" Label=\"Attached\" Type=\"Slider\" Min=\"0\" Max=\"1\"/>"
        "<Parameter ID=\"\" Type=\"Label\" Height=\"30\"><Label Justify=\"centered text\" Style=\"bold\"/></Parameter>"
        "<Parameter ID=\"named\" Type=\"Label\" Height=\"30\"><Label Style=\"Normal\" FontFace=\"missing.ttf\"/></Parameter>"));

    ASSERT_EQ (ui->labels.size(), 4);
    auto* first = ui->labels[0];
    EXPECT_EQ (first->getComponentID(), "_unnamed_label_0");
    EXPECT_EQ (first->getName(), "_unnamed_label_0");
    EXPECT_EQ (first->getText(), "firstline\n  second line");
    EXPECT_EQ (first->getFont().getHeight(), 8.0f); // never below 8
    EXPECT_EQ (first->getJustificationType(), juce::Justification::centredLeft);

    auto* second = ui->labels[2]; // the slider's attached label counts
    EXPECT_EQ (second->getComponentID(), "_unnamed_label_2");
    EXPECT_EQ (second->getFont().getHeight(), 26.0f);
    EXPECT_TRUE (second->getFont().isBold());
    // Justify "centered text" gives centred. Without Justify the text is centred left.
    EXPECT_EQ (second->getJustificationType(), juce::Justification::centred);

    auto* named = ui->labels[3];
    EXPECT_EQ (named->getComponentID(), "named");
    // Style Normal with an unknown FontFace leaves a plain font, neither bold nor italic.
    EXPECT_FALSE (named->getFont().isBold());
    EXPECT_FALSE (named->getFont().isItalic());
}

TEST (LayoutBuilder, FontFaceThatIsNoFontKeepsTheDefaultFont)
{
    // Embedded, but a picture: handing it to the font engine as a typeface would bring the program down.
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"l\" Type=\"Label\" Width=\"100\" Height=\"24\"><Label FontFace=\"bkg.png\" Style=\"Bold\">Text</Label></Parameter>"));

    auto* label = ui->findLabel ("l");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getFont().getTypefaceName(), juce::Font().getTypefaceName());
    EXPECT_EQ (label->getFont().getHeight(), 20.0f);
    EXPECT_TRUE (label->getFont().isBold());
    // The label still paints with the default typeface, and the bold style is kept.
    EXPECT_TRUE (label->createComponentSnapshot (label->getLocalBounds()).isValid());
}

// A group takes its name from ID and its text from Label, with no component ID. A text editor
// takes its name from ID, ignores Label and gets its background from Color. A read-only editor is
// multi-line but Return adds no line; a plain one is editable and Return does add a line.
TEST (LayoutBuilder, GroupsAndTextEditors)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"grp\" Type=\"Group\" Label=\"Title\" PosX=\"1\" PosY=\"2\" Width=\"300\" Height=\"100\"/>"
        "<Parameter ID=\"ed\" Type=\"TextEditor\" Label=\"Ignored\" PosX=\"5\" PosY=\"6\" Width=\"100\" Height=\"50\">"
        "  <TextEditor Color=\"0xFF102030\" ReadOnly=\"true\"/></Parameter>"
        "<Parameter ID=\"notes\" Type=\"TextEditor\"><TextEditor/></Parameter>"));

    ASSERT_EQ (ui->groups.size(), 1);
    EXPECT_EQ (ui->groups[0]->getName(), "grp");
    EXPECT_EQ (ui->groups[0]->getText(), "Title");
    EXPECT_TRUE (ui->groups[0]->getComponentID().isEmpty());
    EXPECT_EQ (ui->groups[0]->getBounds(), juce::Rectangle<int> (1, 2, 300, 100));

    auto* ed = findById (ui->textEditors, "ed");
    ASSERT_NE (ed, nullptr);
    EXPECT_EQ (ed->getName(), "ed");
    EXPECT_EQ (ed->getBounds(), juce::Rectangle<int> (5, 6, 100, 50));
    EXPECT_TRUE (ed->isReadOnly());
    EXPECT_TRUE (ed->isMultiLine());
    EXPECT_FALSE (ed->getReturnKeyStartsNewLine());
    EXPECT_EQ (ed->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF102030));

    auto* notes = findById (ui->textEditors, "notes");
    EXPECT_FALSE (notes->isReadOnly());
    EXPECT_TRUE (notes->getReturnKeyStartsNewLine());
}

// When its picture is missing, empty or not a picture, the control is dropped completely: no child
// on the panel and nothing in any picture-control array. Embedded file names are matched in exact
// case.
TEST (LayoutBuilder, PictureControlsWithoutTheirPictureLeaveNoTrace)
{
    struct Case { const char* type; const char* child; };
    const Case cases[] {
        { "ImgKnob", "<ImgKnob KnobImage=\"missing.png\" Frames=\"5\"/>" },
        { "ImgButton", "<ImgButton ButtonImage=\"missing.png\" ButtonType=\"Latch\"/>" },
        { "SingleImgButton", "<SingleImgButton ButtonImage=\"\"/>" },
        { "ImgSlider", "<ImgSlider/>" },
        { "NeedleVuMeter", "<NeedleVuMeter BackgroundImage=\"QuorixEditor.xml\" NeedleImage=\"missing.png\"/>" },
        { "ImgAnimation", "<ImgAnimation AnimationImage=\"QUORIXEDITOR.XML\"/>" }, // names keep their case
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto ui = makePluginUI (panelWith (juce::String ("<Parameter ID=\"ctl\" Type=\"") + c.type
                                           + "\" Min=\"0\" Max=\"1\">" + c.child + "</Parameter>"));
        EXPECT_EQ (ui->panels[0]->getNumChildComponents(), 0);
        EXPECT_TRUE (ui->imgKnobs.isEmpty() && ui->imgButtons.isEmpty() && ui->singleImgButtons.isEmpty()
                     && ui->imgSliders.isEmpty() && ui->needleVuMeters.isEmpty() && ui->imgAnimations.isEmpty());
    }
}

// An embedded 80 x 80 picture; and an embedded file that is no picture, which still counts as found.
constexpr auto picture = "dsp1_80.png";
constexpr auto embeddedFile = "QuorixEditor.xml";

TEST (LayoutBuilder, PictureControlsTakeTheirSettings)
{
    auto ui = makePluginUI (panelWith (juce::String (
        "<Parameter ID=\"knob\" Label=\"Cutoff\" Type=\"ImgKnob\" Min=\"-1\" Max=\"1\" Step=\"0.5\" Default=\"0.5\""
        "  PosX=\"10\" PosY=\"20\" Width=\"200\" Height=\"64\"><ImgKnob KnobImage=\"@\" Frames=\"5\" Disabled=\"yes\"/></Parameter>"
        "<Parameter ID=\"small\" Type=\"ImgKnob\" Min=\"0\" Max=\"1\" Width=\"40\" Height=\"40\"><ImgKnob KnobImage=\"#\"/></Parameter>"
        "<Parameter ID=\"latch\" Label=\"On\" Type=\"ImgButton\" PosX=\"5\" PosY=\"6\" Width=\"30\" Height=\"20\">"
        "  <ImgButton ButtonImage=\"@\" ButtonType=\"Latch\" Frames=\"3.9\" Action=\"Reversed\"/></Parameter>"
        "<Parameter ID=\"push\" Type=\"ImgButton\"><ImgButton ButtonImage=\"@\" ButtonType=\"latch\" Frames=\"5\" Action=\"reversed\"/></Parameter>"
        "<Parameter ID=\"single\" Label=\"Go\" Type=\"SingleImgButton\" Width=\"40\" Height=\"40\">"
        "  <SingleImgButton ButtonImage=\"@\" Opacity=\"0.25\" Mouse=\"false\"/></Parameter>"
        "<Parameter ID=\"fader\" Type=\"ImgSlider\" Min=\"0\" Max=\"10\" Step=\"1\" Default=\"4\" Width=\"30\" Height=\"300\">"
        "  <ImgSlider SliderImage=\"@\"/></Parameter>"
        "<Parameter ID=\"meter\" Type=\"NeedleVuMeter\" Width=\"100\" Height=\"50\">"
        "  <NeedleVuMeter NeedleImage=\"@\" BackgroundImage=\"missing.png\" Frames=\"9\"/></Parameter>"
        "<Parameter ID=\"anim\" Type=\"ImgAnimation\" Width=\"10\" Height=\"10\"><ImgAnimation AnimationImage=\"#\" Frames=\"4\"/></Parameter>")
        .replace ("@", picture).replace ("#", embeddedFile)));

    auto* knob = findById (ui->imgKnobs, "knob");
    ASSERT_NE (knob, nullptr);
    EXPECT_EQ (knob->getName(), "Cutoff");
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (10, 20, 200, 64));
    EXPECT_EQ (knob->getRange(), juce::Range<double> (-1.0, 1.0));
    EXPECT_EQ (knob->getInterval(), 0.5);
    EXPECT_EQ (knob->getValue(), 0.5);
    EXPECT_EQ (knob->getDoubleClickReturnValue(), 0.5);
    // The 200 by 64 knob gets sensitivity 200, while the 40 by 40 knob and the 30 by 300 fader
    // both get 128.
    EXPECT_EQ (knob->getMouseDragSensitivity(), 200);
    EXPECT_FALSE (knob->isEnabled());
    EXPECT_EQ (knob->getStrip().getNumFrames(), 5);
    // The 80-pixel picture split into 5 frames gives 16-pixel frames; split into 3 it gives 80 / 3
    // = 26.
    EXPECT_EQ (knob->getStrip().getFrameHeight(), 16);
    // An image knob is also found by findSlider, unlike the image slider below.
    EXPECT_EQ (ui->findSlider ("knob"), knob);
    EXPECT_EQ (findById (ui->imgKnobs, "small")->getMouseDragSensitivity(), 128);
    EXPECT_TRUE (findById (ui->imgKnobs, "small")->isEnabled());
    // An embedded file that is not a picture still builds the knob, but with no drawable frames.
    EXPECT_FALSE (findById (ui->imgKnobs, "small")->getStrip().hasDrawableFrames());

    auto* latch = findById (ui->imgButtons, "latch");
    ASSERT_NE (latch, nullptr);
    EXPECT_TRUE (latch->isLatching());
    EXPECT_TRUE (latch->isReversed());
    EXPECT_EQ (latch->getStrip().getNumFrames(), 3); // "3.9" reads 3
    EXPECT_EQ (latch->getStrip().getFrameHeight(), 26);
    EXPECT_EQ (latch->getBounds(), juce::Rectangle<int> (5, 6, 30, 20));
    EXPECT_EQ (latch->getName(), "On");

    auto* push = findById (ui->imgButtons, "push"); // type and action texts are exact case
    EXPECT_FALSE (push->isLatching());
    EXPECT_FALSE (push->isReversed());
    // A button that is not latching keeps two frames whatever Frames says.
    EXPECT_EQ (push->getStrip().getNumFrames(), 2);

    auto* single = findById (ui->singleImgButtons, "single");
    ASSERT_NE (single, nullptr);
    EXPECT_EQ (single->getOpacity(), 0.25f);
    EXPECT_EQ (single->getName(), "Go");
    // Mouse="false" stops the button from taking clicks.
    EXPECT_FALSE (takesMouseClicks (*single));

    auto* fader = findById (ui->imgSliders, "fader");
    ASSERT_NE (fader, nullptr);
    // Travel is the control height minus the 80-pixel picture.
    EXPECT_EQ (fader->getThumbTravel(), 300 - 80);
    EXPECT_EQ (fader->getValue(), 4.0);
    EXPECT_EQ (fader->getMouseDragSensitivity(), 128);
    EXPECT_EQ (ui->findSlider ("fader"), nullptr) << "image sliders are not searched";

    auto* meter = findById (ui->needleVuMeters, "meter");
    ASSERT_NE (meter, nullptr);
    // The meter is built even though its background is missing, unlike the missing-needle case
    // above. Nine frames from 80 pixels truncate to 8 each.
    EXPECT_EQ (meter->getCurrentFrame(), std::optional<int> (0));
    EXPECT_EQ (meter->getNeedleStrip().getFrameHeight(), 80 / 9);

    auto* animation = findById (ui->imgAnimations, "anim");
    ASSERT_NE (animation, nullptr);
    EXPECT_EQ (animation->getPosition(), 0.0f);
    EXPECT_EQ (animation->getStrip().getNumFrames(), 4);
}

// Lowercase column elements are skipped, and column ids follow the built columns, so Value is id 2
// with Width 2.5 read as 2. Only the Sortable column sorts when its header is clicked.
TEST (LayoutBuilder, TableListsTakeColumnsColoursAndSelection)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"none\" Type=\"TableList\" PosX=\"0\" PosY=\"0\" Width=\"300\" Height=\"200\">"
        "  <TableList HeaderHeight=\"20\" RowHeight=\"25\" AllowSelection=\"false\" BackgroundColor=\"0xFF203040\">"
        "    <Column Title=\"Name\" Width=\"150\" Sortable=\"true\" ToolTip=\"The name\"/><column Title=\"Ignored\"/>"
        "    <Column Title=\"Value\" Width=\"2.5\"/></TableList></Parameter>"
        "<Parameter ID=\"single\" Type=\"TableList\" PosX=\"0\" PosY=\"0\" Width=\"300\" Height=\"200\">"
        "  <TableList RowHeight=\"25\" AllowSelection=\"SINGLE\" ReadOnly=\"yes\"/></Parameter>"
        "<Parameter ID=\"bare\" Type=\"TableList\"/>"));

    ASSERT_EQ (ui->tableLists.size(), 3);
    auto* none = findById (ui->tableLists, "none");
    EXPECT_TRUE (none->getName().isEmpty());
    EXPECT_EQ (none->table.getHeaderHeight(), 20);
    EXPECT_EQ (none->table.findColour (juce::ListBox::backgroundColourId), juce::Colour (0xFF203040));
    EXPECT_EQ (none->getMobileEditor(), nullptr);

    auto& header = none->table.getHeader();
    ASSERT_EQ (header.getNumColumns (true), 2);
    EXPECT_EQ (header.getColumnIdOfIndex (1, true), 2);
    EXPECT_EQ (header.getColumnName (2), "Value");
    EXPECT_EQ (header.getColumnWidth (2), 2);
    EXPECT_FALSE (clickSortsColumn (*none, 2));
    EXPECT_TRUE (clickSortsColumn (*none, 1));

    auto* bare = findById (ui->tableLists, "bare"); // no type child: every attribute at its default
    // A table with no type child gets an opaque black background and no columns.
    EXPECT_EQ (bare->table.findColour (juce::ListBox::backgroundColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (bare->table.getHeader().getNumColumns (true), 0);
}

// The tooltip window is made only when some column has a non-empty ToolTip. It has no parent, and
// showTooltips reuses the same window.
TEST (LayoutBuilder, TheTooltipWindowIsMadeOnlyForALayoutWithTooltips)
{
    const auto tableWith = [] (const char* column)
    {
        return panelWith (juce::String ("<Parameter ID=\"t\" Type=\"TableList\" Width=\"300\" Height=\"200\"><TableList>")
                          + column + "</TableList></Parameter>");
    };

    struct Case
    {
        const char* name;
        juce::String layout;
        bool tooltips;
    };

    for (const auto& c : { Case { "column tooltip", tableWith ("<Column Title=\"A\" Width=\"50\" ToolTip=\"Tip\"/>"), true },
                           Case { "empty tooltip", tableWith ("<Column Title=\"A\" Width=\"50\" ToolTip=\"\"/>"), false },
                           Case { "no tooltip", tableWith ("<Column Title=\"A\" Width=\"50\"/>"), false },
                           Case { "shipped layout", shippedLayoutText(), false } })
    {
        SCOPED_TRACE (c.name);
        auto ui = makePluginUI (c.layout);
        ASSERT_EQ (ui->tooltipWindow != nullptr, c.tooltips);

        if (c.tooltips)
        {
            const auto* made = ui->tooltipWindow.get();
            EXPECT_EQ (made->getParentComponent(), nullptr);
            EXPECT_EQ (made->findColour (juce::TooltipWindow::backgroundColourId), juce::Colour (0xffe2dd20));
            ui->showTooltips();
            EXPECT_EQ (ui->tooltipWindow.get(), made) << "made once";
        }
    }
}

// An Oscilloscope parameter builds nothing, and building carries on with the next parameter.
TEST (LayoutBuilder, TypesWithoutTheirControlBuildNothing)
{
    auto ui = makePluginUI (panelWith (
        "<Parameter ID=\"k\" Type=\"Oscilloscope\"><Oscilloscope StartNote=\"36\" EndNote=\"96\"/></Parameter>"
        "<Parameter ID=\"after\" Type=\"ToggleButton\"/>"));

    EXPECT_EQ (ui->panels[0]->getNumChildComponents(), 1);
    EXPECT_EQ (ui->toggleButtons[0]->getComponentID(), "after");
}

// Each case gives the exact refusal loadLayout returns and what was still built. A refused
// parameter, panel, column or item is skipped while the rest builds, but an out-of-range product
// size refuses the whole layout.
TEST (LayoutBuilder, RefusesWhatTheFrameworkCannotTakeWithAMessage)
{
    struct Case
    {
        const char* name;
        juce::String layout;
        juce::String refusal;
        std::function<void (PluginUI&)> checkWhatWasBuilt;
    };

    // Shared check for cases whose first slider is refused while the second, named good, is still
    // built.
    const auto onlyTheSecondSlider = [] (PluginUI& ui)
    {
        ASSERT_EQ (ui.sliders.size(), 1);
        EXPECT_EQ (ui.sliders[0]->getComponentID(), "good");
    };

    const Case cases[] {
        { "SliderWithMinEqualToMax",
          panelWith ("<Parameter ID=\"flat\" Type=\"Slider\" Min=\"5\" Max=\"5\"/>"
                     "<Parameter ID=\"good\" Type=\"Slider\" Min=\"0\" Max=\"1\"/>"),
          "Parameter \"flat\" (Slider) not built: Max (5) must be greater than Min (5)", onlyTheSecondSlider },
        { "SliderUpsideDown",
          panelWith ("<Parameter ID=\"down\" Type=\"Slider\" Min=\"2\" Max=\"-2\" Step=\"1\"/>"
                     "<Parameter ID=\"good\" Type=\"Slider\" Min=\"0\" Max=\"1\"/>"),
          "Parameter \"down\" (Slider) not built: Max (-2) must be greater than Min (2)", onlyTheSecondSlider },
        { "KnobWithoutRange",
          panelWith ("<Parameter ID=\"k\" Type=\"ImgKnob\" Width=\"40\" Height=\"40\"><ImgKnob KnobImage=\"#\"/></Parameter>"),
          "Parameter \"k\" (ImgKnob) not built: Max (0) must be greater than Min (0)",
          [] (PluginUI& ui) { EXPECT_TRUE (ui.imgKnobs.isEmpty()); } },
        { "SliderWithNegativeStep",
          panelWith ("<Parameter ID=\"s\" Type=\"ImgSlider\" Min=\"0\" Max=\"1\" Step=\"-1\"><ImgSlider SliderImage=\"#\"/></Parameter>"),
          "Parameter \"s\" (ImgSlider) not built: Step (-1) must not be negative",
          [] (PluginUI& ui) { EXPECT_TRUE (ui.imgSliders.isEmpty()); } },
        { "SliderWithNotANumber",
          panelWith ("<Parameter ID=\"s\" Type=\"Slider\" Min=\"nan\" Max=\"1\"/>"),
          "Parameter \"s\" (Slider) not built: Min, Max, Step and Default must be numbers",
          [] (PluginUI& ui) { EXPECT_TRUE (ui.sliders.isEmpty()); } },
        { "PanelWithoutName",
          productWith ("<Panel ID=\"nameless\"><Parameter ID=\"b\" Type=\"TextButton\"/></Panel><Panel Name=\"B\"/>"),
          "Panel \"nameless\" not built: it has no Name",
          [] (PluginUI& ui)
          {
              EXPECT_EQ (ui.tabs->getTabNames(), juce::StringArray ({ "B" }));
              EXPECT_TRUE (ui.textButtons.isEmpty());
          } },
        { "TableColumnWithoutWidth",
          panelWith ("<Parameter ID=\"t\" Type=\"TableList\"><TableList>"
                     "<Column Title=\"A\" Width=\"50\"/><Column Title=\"B\"/><Column Title=\"C\" Width=\"20\"/></TableList></Parameter>"),
          "Column \"B\" of t not built: its Width must be at least 1",
          [] (PluginUI& ui)
          {
              auto& header = ui.tableLists[0]->table.getHeader();
              ASSERT_EQ (header.getNumColumns (true), 2);
              // The second built column is C, so the refused B leaves no gap.
              EXPECT_EQ (header.getColumnName (header.getColumnIdOfIndex (1, true)), "C");
          } },
        { "ExponentTooLongInAParameter",
          panelWith ("<Parameter ID=\"huge\" Type=\"Slider\" Min=\"0\" Max=\"6E6222222222\"/>"
                     "<Parameter ID=\"good\" Type=\"Slider\" Min=\"0\" Max=\"1\"/>"),
          "Parameter \"huge\" (Slider) not built: Max \"6E6222222222\" is out of range", onlyTheSecondSlider },
        { "PositionTooLargeInAParameter",
          panelWith ("<Parameter ID=\"far\" Type=\"TextButton\" PosX=\"2147483647\" Width=\"10\"/>"),
          "Parameter \"far\" (TextButton) not built: PosX \"2147483647\" is out of range",
          [] (PluginUI& ui) { EXPECT_TRUE (ui.textButtons.isEmpty()); } },
        { "NumberTooLargeInATypeChild",
          panelWith ("<Parameter ID=\"m\" Type=\"vuMeter\"><vuMeter HoldTime=\"1e12\"/></Parameter>"),
          "Parameter \"m\" (vuMeter) not built: HoldTime \"1e12\" is out of range",
          [] (PluginUI& ui) { EXPECT_TRUE (ui.vuMeters.isEmpty()); } },
        { "ItemIdTooLarge",
          panelWith ("<Parameter ID=\"cb\" Type=\"ComboBox\"><ComboBox><Item ID=\"99999999999\" Text=\"Big\"/></ComboBox></Parameter>"),
          "Parameter \"cb\" (ComboBox) not built: ID \"99999999999\" is out of range",
          [] (PluginUI& ui) { EXPECT_TRUE (ui.comboBoxes.isEmpty()); } },
        { "ComboBoxItemIdTakenTwice",
          panelWith ("<Parameter ID=\"cb\" Type=\"ComboBox\"><ComboBox>"
                     "<Item ID=\"1\" Text=\"One\"/><Item ID=\"2\" Text=\"Two\"/><Item ID=\"1\" Text=\"Again\"/></ComboBox></Parameter>"),
          "Item \"Again\" of cb not built: its ID 1 is taken by an earlier item",
          [] (PluginUI& ui)
          {
              ASSERT_EQ (ui.comboBoxes.size(), 1);
              auto& box = *ui.comboBoxes[0];
              ASSERT_EQ (box.getNumItems(), 2);
              EXPECT_EQ (box.getItemText (0), "One");
              EXPECT_EQ (box.getItemText (1), "Two");
              // The duplicate id 1 is refused, and the earlier items keep their ids.
              EXPECT_EQ (box.getItemId (1), 2);
          } },
        { "SizeTooLargeInTheProduct",
          "<Product Code=\"X\" Width=\"6E6222222222\" Height=\"10\"><MainWindow><Panel Name=\"A\"/></MainWindow></Product>",
          "Layout not built: Width \"6E6222222222\" is out of range",
          [] (PluginUI& ui)
          {
              // Nothing from the refused layout applies: no tabs and no product code.
              EXPECT_EQ (ui.tabs->getNumTabs(), 0);
              EXPECT_TRUE (ui.productCode.isEmpty());
          } },
    };

    // The refusals are only returned: the program writes no log of its own.
    testing_support::LogRecorder log;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PluginUI ui;
        // Each case expects exactly one message in the returned list.
        EXPECT_EQ (ui.loadLayout (c.layout), juce::StringArray (c.refusal));
        c.checkWhatWasBuilt (ui);
    }

    EXPECT_EQ (log.getText(), juce::String());
}

// Values are range-checked only where an attribute is read as a number. IDs, names, labels, item
// texts, a Group's Max, LabelPosition, ToggleButton Frames and an unknown Note child all pass here
// without refusal, however large they look.
TEST (LayoutBuilder, AttributesNotReadAsNumbersBuildHoweverLargeTheyLook)
{
    PluginUI ui;
    const auto refusals = ui.loadLayout (
        "<Product Name=\"1e400\" Code=\"99999999999\" Width=\"800\" Height=\"600\"><MainWindow>"
        "<Panel ID=\"99999999999\" Name=\"2147483648\" Color=\"12345678901\">"
        "<Parameter ID=\"12345678901\" Label=\"12345678901\" Type=\"TextButton\" Width=\"100\" Height=\"20\">"
        "  <TextButton Color=\"12345678901\"/></Parameter>"
        "<Parameter ID=\"g\" Label=\"1e99\" Type=\"Group\" Max=\"1e12\" Width=\"100\" Height=\"20\"/>"
        "<Parameter ID=\"cb\" Type=\"ComboBox\" Label=\"5e10\">"
        "  <ComboBox LabelPosition=\"7e10\"><Item ID=\"1\" Text=\"99999999999\"/></ComboBox></Parameter>"
        "<Parameter ID=\"t\" Type=\"ToggleButton\"><ToggleButton Frames=\"1e12\"/><Note Value=\"1e99\"/></Parameter>"
        "</Panel></MainWindow></Product>");

    EXPECT_EQ (refusals, juce::StringArray());
    EXPECT_EQ (ui.productCode, "99999999999");
    EXPECT_EQ (ui.tabs->getTabNames(), juce::StringArray ({ "2147483648" }));
    ASSERT_EQ (ui.textButtons.size(), 1);
    EXPECT_EQ (ui.textButtons[0]->getComponentID(), "12345678901");
    EXPECT_EQ (ui.textButtons[0]->getButtonText(), "12345678901");
    ASSERT_EQ (ui.groups.size(), 1);
    EXPECT_EQ (ui.groups[0]->getText(), "1e99");
    ASSERT_EQ (ui.comboBoxes.size(), 1);
    EXPECT_EQ (ui.comboBoxes[0]->getItemText (0), "99999999999");
    EXPECT_EQ (ui.toggleButtons.size(), 1);
}

// A second load appends its panels as new tabs after the existing ones instead of replacing them.
TEST (LayoutBuilder, SecondLoadAddsToWhatIsThere)
{
    auto ui = makePluginUI (productWith ("<Panel Name=\"A\"/><Panel Name=\"B\"/>"));
    ui->loadLayout (productWith ("<Panel Name=\"C\"/>"));
    EXPECT_EQ (ui->tabs->getTabNames(), juce::StringArray ({ "A", "B", "C" }));
    EXPECT_EQ (ui->panels.size(), 3);
}
} // namespace
