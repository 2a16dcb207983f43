/*
 * Checks how LayoutRestriction decides which controls get built. It names the running platform,
 * splits ShowIf and HideIf into tokens, and matches those tokens against the platform text. A
 * token matches when the platform text contains it, case counting, and an empty token is contained
 * in any text. A control is built when some ShowIf token matches and no HideIf token does. The
 * last test swaps the platform text source so the builder can be run as four different platforms.
 */
#include <gtest/gtest.h>

#include "tests/LayoutTestSupport.h"
#include "ui/layout/LayoutRestriction.h"

namespace
{
using Platform = LayoutRestriction::Platform;

TEST (LayoutRestriction, PlatformTextNamesTheFormThenTheSystem)
{
    // The text is the form, "Standalone " or nothing, then the system name, each followed by one
    // blank.
    EXPECT_EQ (LayoutRestriction::platformText (true, Platform::windows), "Standalone Windows ");
    EXPECT_EQ (LayoutRestriction::platformText (true, Platform::mac), "Standalone Mac ");
    EXPECT_EQ (LayoutRestriction::platformText (true, Platform::android), "Standalone Android ");
    EXPECT_EQ (LayoutRestriction::platformText (true, Platform::iOS), "Standalone iOS ");
    EXPECT_EQ (LayoutRestriction::platformText (false, Platform::mac), "Mac ");
    EXPECT_EQ (LayoutRestriction::platformText (true, Platform::other), "Standalone ");
    // The test program itself runs as a standalone build.
    EXPECT_TRUE (LayoutRestriction::currentPlatformText().startsWith ("Standalone "));
}

TEST (LayoutRestriction, TokensSplitAtBlanksAndKeepQuotedStretches)
{
    // An empty string yields no tokens at all.
    EXPECT_EQ (LayoutRestriction::tokens (""), juce::StringArray());
    EXPECT_EQ (LayoutRestriction::tokens ("Windows Mac"), juce::StringArray ({ "Windows", "Mac" }));
    // Each blank ends a token on its own, so the CR and LF together leave one empty token between
    // them.
    EXPECT_EQ (LayoutRestriction::tokens ("Windows\tMac\r\niOS"), juce::StringArray ({ "Windows", "Mac", "", "iOS" }));
    EXPECT_EQ (LayoutRestriction::tokens ("Mac "), juce::StringArray ({ "Mac", "" }));
    EXPECT_EQ (LayoutRestriction::tokens (" Mac"), juce::StringArray ({ "", "Mac" }));
    // A quoted stretch stays one token, quotes included.
    EXPECT_EQ (LayoutRestriction::tokens ("\"Standalone Windows\" iOS"), juce::StringArray ({ "\"Standalone Windows\"", "iOS" }));
}

struct RestrictionCase
{
    Platform platform;
    const char* showIf; // null: attribute missing
    const char* hideIf;
    bool built;
};

// Lets a failing parameterised case print its platform and attributes instead of raw bytes.
void PrintTo (const RestrictionCase& c, std::ostream* os)
{
    *os << LayoutRestriction::platformText (true, c.platform) << "| ShowIf=" << (c.showIf ? c.showIf : "(none)")
        << " HideIf=" << (c.hideIf ? c.hideIf : "(none)");
}

class LayoutRestrictionCases : public ::testing::TestWithParam<RestrictionCase> {};

TEST_P (LayoutRestrictionCases, DecidesWhetherTheControlIsBuilt)
{
    const auto& c = GetParam();
    juce::XmlElement restriction ("Restriction");
    if (c.showIf != nullptr) restriction.setAttribute ("ShowIf", c.showIf);
    if (c.hideIf != nullptr) restriction.setAttribute ("HideIf", c.hideIf);

    // Runs the decision against the standalone text for the case's platform, e.g. "Standalone
    // Windows ".
    EXPECT_EQ (LayoutRestriction::allowsBuilding (restriction, LayoutRestriction::platformText (true, c.platform)), c.built);
}

INSTANTIATE_TEST_SUITE_P (EveryPlatform, LayoutRestrictionCases, ::testing::Values (
    RestrictionCase { Platform::windows, "Windows Mac", nullptr, true },
    RestrictionCase { Platform::mac,     "Windows Mac", nullptr, true },
    RestrictionCase { Platform::android, "Windows Mac", nullptr, false },
    RestrictionCase { Platform::iOS,     "Windows Mac", nullptr, false },
    RestrictionCase { Platform::windows, "Android", nullptr, false },
    RestrictionCase { Platform::android, "Android", nullptr, true },
    RestrictionCase { Platform::iOS,     "iOS", "", true },
    RestrictionCase { Platform::windows, "Windows", "Standalone", false },
    RestrictionCase { Platform::windows, "Windows", "Mac ", false },         // the empty token after the blank hides
    RestrictionCase { Platform::mac,     "Mac", "Android iOS", true },
    RestrictionCase { Platform::iOS,     "Mac", "Android iOS", false },
    RestrictionCase { Platform::windows, nullptr, nullptr, false },          // no ShowIf hides everywhere
    RestrictionCase { Platform::windows, nullptr, "Mac", false },
    RestrictionCase { Platform::windows, "", nullptr, false },
    RestrictionCase { Platform::windows, " ", nullptr, true },               // two empty tokens match
    RestrictionCase { Platform::windows, "Win", nullptr, true },             // a word's first letters match
    RestrictionCase { Platform::windows, "dows Sta", nullptr, true },        // so does any part of the text
    RestrictionCase { Platform::windows, "windows", nullptr, false },        // letter case counts
    RestrictionCase { Platform::windows, "\"Windows\"", nullptr, false },    // quotes stay part of the token
    RestrictionCase { Platform::windows, "\"Standalone Windows\"", nullptr, false },
    RestrictionCase { Platform::other,   "Standalone", nullptr, true },
    RestrictionCase { Platform::other,   "Windows Mac Android iOS", nullptr, false }));

/** Replaces the platform text the builder sees for the lifetime of the object. */
struct ScopedPlatformText
{
    // std::exchange installs the new source and hands back the old one to keep for the destructor.
    explicit ScopedPlatformText (const juce::String& text)
        : previous (std::exchange (LayoutRestriction::platformTextSource, [text] { return text; })) {}
    // Restoring the earlier source keeps one test's platform from leaking into the next.
    ~ScopedPlatformText() { LayoutRestriction::platformTextSource = previous; }

    std::function<juce::String()> previous;
};

TEST (LayoutRestriction, BuilderSkipsParametersThePlatformTextRestricts)
{
    // The lowercase "restriction" element is still honoured: desktop is left out on iOS and
    // Android. A parameter with no restriction is built everywhere, unlike a Restriction element
    // without ShowIf.
    const auto layout = layouttest::panelWith (
        "<Parameter ID=\"everywhere\" Type=\"ToggleButton\"/>"
        "<Parameter ID=\"desktop\" Type=\"ToggleButton\"><restriction ShowIf=\"Windows Mac\"/></Parameter>"
        "<Parameter ID=\"notPlugin\" Type=\"ToggleButton\"><Restriction ShowIf=\"Windows Mac iOS\" HideIf=\"Plugin\"/></Parameter>"
        "<Parameter ID=\"mobile\" Type=\"ToggleButton\"><Restriction ShowIf=\"Android iOS\"/></Parameter>");

    struct Case { const char* platformText; juce::StringArray built; };
    const Case cases[] {
        { "Standalone Windows ", { "everywhere", "desktop", "notPlugin" } },
        { "Standalone iOS ", { "everywhere", "notPlugin", "mobile" } },
        { "Standalone Android ", { "everywhere", "mobile" } },
        { "Plugin Mac ", { "everywhere", "desktop" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.platformText);
        // Each loop pass installs its own text and restores the earlier one before the next pass.
        ScopedPlatformText platform (c.platformText);
        auto ui = layouttest::makePluginUI (layout);

        juce::StringArray built;
        for (auto* button : ui->toggleButtons)
            built.add (button->getComponentID());
        EXPECT_EQ (built, c.built);
    }
}
} // namespace
