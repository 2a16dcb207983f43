#pragma once

#include <functional>
#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/widgets/SingleFrameImgButton.h"

/** A full-panel list of the files on the module's USB drive: a title, a column of names that
    scrolls with a mouse drag, and a close button.

    A click on a name hands it once to onItemChosen and fades the list out; the close button and a
    click on the strip beside the list fade it out without a choice. Message thread only.
*/
class ZelQuorixFileExplorer : public juce::Component
{
public:
    ZelQuorixFileExplorer();
    ~ZelQuorixFileExplorer() override;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Deletes every name and shrinks the list to nothing. */
    void clearItems();
    /** Appends a row for fileName under the others and scrolls back to the top. */
    void addItem (const juce::String& fileName);
    /** Appends a row for each name, in order, under the others and scrolls back to the top. The
        list grows and is laid out once for all of them, so a long list fills in linear time. */
    void addItems (const juce::StringArray& fileNames);
    /** Fades out over 200 ms when showing; hidden at once in every case. */
    void fadeOutAndHide();

    /** Receives the chosen file name; emptied after one use. */
    std::function<void (const juce::String&)> onItemChosen;

    juce::Viewport viewport;
    juce::Component listHolder;
    juce::OwnedArray<juce::Label> items;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<SingleFrameImgButton> closeButton;

    static constexpr int fadeMilliseconds = 200;

private:
    /** Row height for the explorer's current height. */
    int rowHeight() const noexcept;
    /** Takes every row out of the list, which it leaves hidden; the rows stay in items. */
    void detachItems();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuorixFileExplorer)
};
