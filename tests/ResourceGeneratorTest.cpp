#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/support/CaseName.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TemporaryFolder.h"

namespace
{
/** Runs the generator into folder; an empty fontFolder leaves the framework to find the machine's fonts. */
testing_support::ProgramRun generate (const juce::File& folder, const juce::String& fontFolder = {})
{
    juce::StringArray command;
    if (fontFolder.isNotEmpty())
        command.addArray ({ "env", "JUCE_FONT_PATH=" + fontFolder });
    command.addArray ({ QUORIX_RESOURCE_GENERATOR_EXECUTABLE, folder.getFullPathName() });

    // Far beyond a whole redraw: only a generator that hangs is stopped.
    return testing_support::runToEnd (command, 600000);
}

juce::StringArray pictureNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.png"))
        names.add (file.getFileName());
    names.sort (false);
    return names;
}

/** What differs between two pictures as decoded, empty when every pixel is the same. */
juce::String pixelDifference (const juce::File& drawn, const juce::File& committed)
{
    const auto a = juce::ImageFileFormat::loadFrom (drawn);
    const auto b = juce::ImageFileFormat::loadFrom (committed);
    if (! a.isValid() || ! b.isValid())
        return "cannot be decoded";
    if (a.getBounds() != b.getBounds())
        return "is " + a.getBounds().toString() + " against " + b.getBounds().toString();

    int differing = 0;
    juce::Point<int> first;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            if (a.getPixelAt (x, y).getARGB() == b.getPixelAt (x, y).getARGB())
                continue;
            if (differing++ == 0)
                first = { x, y };
        }
    }

    return differing == 0 ? juce::String() : juce::String (differing) + " pixels differ, the first at " + first.toString();
}

juce::File committedPictures()
{
    return juce::File (QUORIX_SOURCE_DIR).getChildFile ("resources");
}
} // namespace

// The pictures are committed and no build draws them: redrawn on the set-up the README gives, they
// must come out as they are, or a redraw after a change would alter the others without a word.
TEST (ResourceGenerator, RedrawsEveryCommittedPicturePixelForPixel)
{
    testing_support::TemporaryFolder folder;
    const auto run = generate (folder.get());
    ASSERT_EQ (run.status, 0) << run.output;

    const auto drawn = pictureNames (folder.get());
    ASSERT_EQ (drawn.joinIntoString (" "), pictureNames (committedPictures()).joinIntoString (" "));

    for (const auto& name : drawn)
    {
        const auto difference = pixelDifference (folder.get().getChildFile (name), committedPictures().getChildFile (name));
        EXPECT_TRUE (difference.isEmpty()) << name << ": " << difference;
    }
}

//==============================================================================
struct MissingFontCase
{
    const char* name;
    const char* fontFolder;                 // "": an empty one
    std::vector<const char*> missing;       // named in the refusal
    std::vector<const char*> present;       // not named
};

void PrintTo (const MissingFontCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResourceGeneratorWithoutItsFonts : public ::testing::TestWithParam<MissingFontCase> {};

// A font the framework cannot find is drawn in another face without a word: the generator refuses
// instead, names what is missing and leaves the folder as it was.
TEST_P (ResourceGeneratorWithoutItsFonts, RefusesAndNamesTheMissingFont)
{
    const auto& c = GetParam();
    testing_support::TemporaryFolder fonts, folder;
    const auto fontFolder = juce::String (c.fontFolder).isEmpty() ? fonts.get().getFullPathName() : juce::String (c.fontFolder);

    const auto run = generate (folder.get(), fontFolder);

    EXPECT_NE (run.status, 0) << run.output;
    for (const auto* family : c.missing)
        EXPECT_TRUE (run.output.contains ("\"" + juce::String (family) + "\"")) << family << " not named in: " << run.output;
    for (const auto* family : c.present)
        EXPECT_FALSE (run.output.contains ("\"" + juce::String (family) + "\"")) << family << " named in: " << run.output;
    EXPECT_EQ (pictureNames (folder.get()).size(), 0);
}

INSTANTIATE_TEST_SUITE_P (Fonts, ResourceGeneratorWithoutItsFonts, ::testing::Values (
    MissingFontCase { "none", "", { "URW Gothic", "Nimbus Sans", "DejaVu Sans Mono" }, {} },
    MissingFontCase { "onlyDejaVu", "/usr/share/fonts/truetype/dejavu", { "URW Gothic", "Nimbus Sans" }, { "DejaVu Sans Mono" } }),
    CaseName());
