#include <gtest/gtest.h>

#include "device/EngineTables.h"
#include "ui/layout/EmbeddedResources.h"
#include "ui/widgets/ZelHtmlTextEdit.h"

namespace
{
// The help view understands only a small set of tags and entities; anything else would be dropped
// or, for a stray "&", swallow the text up to the next ";".
bool isKnownTag (const juce::String& tag)
{
    static const juce::StringArray plain { "html", "/html", "body", "/body", "h1", "/h1", "h2", "/h2", "h3", "/h3",
                                           "br", "b", "/b", "i", "/i", "ul", "/ul", "li", "p", "/p", "/a", "/font" };
    if (plain.contains (tag))
        return true;

    // A link's target is everything after href=, so href must be its only attribute.
    if (tag.startsWith ("a href=\"https://"))
        return tag.endsWith ("\"") && ! tag.substring (2).containsChar (' ');

    return tag.startsWith ("font color=\"#") && tag.length() == 20 && tag.endsWith ("\"");
}

TEST (HelpPage, UsesOnlyWhatTheHtmlViewReads)
{
    const auto page = EmbeddedResources::text ("help_htm").toStdString();
    ASSERT_FALSE (page.empty());

    for (size_t i = 0; i < page.size(); ++i)
    {
        const auto c = (unsigned char) page[i];
        ASSERT_LT (c, 128) << "not ASCII at " << i;

        if (c == '\n')
        {
            EXPECT_TRUE (i > 0 && page[i - 1] == '\r') << "a line end without CR at " << i;
        }

        if (c == '<' || c == '&')
        {
            const auto end = page.find (c == '<' ? '>' : ';', i);
            ASSERT_NE (end, std::string::npos) << "unclosed at " << i;
            const juce::String inside (page.substr (i + 1, end - i - 1));

            if (c == '<')
            {
                EXPECT_TRUE (isKnownTag (inside)) << "<" << inside << ">";
            }
            else
            {
                EXPECT_TRUE (inside == "nbsp" || inside == "quot") << "&" << inside << ";";
            }

            i = end;
        }
    }
}

// A heading ends with an empty line and a list item starts on a new line: a list straight under a
// heading would open a second empty line there.
TEST (HelpPage, ShowsNoTwoEmptyLinesInARow)
{
    ZelHtmlTextEdit view;
    view.setSize (1440, 780);
    view.appendHtml (EmbeddedResources::text ("help_htm"));
    const auto shown = view.editor->getText();

    ASSERT_TRUE (shown.contains ("Global options"));
    const auto gap = shown.indexOf ("\n\n\n");
    EXPECT_EQ (gap, -1) << "under: " << shown.substring (0, gap).fromLastOccurrenceOf ("\n", false, false);
}

TEST (HelpPage, NamesEveryEngine)
{
    const auto page = EmbeddedResources::text ("help_htm");
    const EngineTables tables;

    for (const auto& name : tables.engineNames)
        EXPECT_TRUE (page.contains ("<b>" + name + "</b>")) << name;
}

// An upload reads every value back from the module: what the Cloud receives is the module's current
// state, not what was stored, though storing first is still the advice.
TEST (HelpPage, SaysThatTheCloudReceivesTheValuesReadBackFromTheModule)
{
    const auto cloud = EmbeddedResources::text ("help_htm").fromFirstOccurrenceOf ("<h3>Cloud</h3>", false, false)
                                                          .upToFirstOccurrenceOf ("<h2>", false, false);

    EXPECT_TRUE (cloud.contains ("Store a preset before you upload it."));
    EXPECT_TRUE (cloud.contains ("The Cloud receives the current sound and the value of every parameter, read back from the Quorix"));
    EXPECT_FALSE (cloud.contains ("stored preset"));
}
} // namespace
