/*
 * Checks that the editor's fallback typeface draws names in several scripts where the default
 * typeface draws missing-glyph boxes. Boxes are counted by comparing each glyph's outline with the
 * outline drawn for a character taken to have no glyph. Holding the shared look-and-feel must make
 * the default font resolve to the fallback typeface. The tests then check glyph counts, rising
 * offsets, and that Latin text is laid out unchanged. A second test compares two button snapshots
 * pixel by pixel.
 */
#include <gtest/gtest.h>

#include "tools/sim/QuorixFixture.h"
#include "ui/widgets/ScriptFallbackLookAndFeel.h"
#include "ui/widgets/ScriptFallbackTypeface.h"
#include "ui/widgets/SquareButton.h"

namespace
{
struct Name
{
    const char* script;
    juce::String text;
};

// The first entry must stay the kana name: both tests take front() as the name the default
// typeface cannot draw.
std::vector<Name> namesInEveryScript()
{
    const auto fixture = QuorixFixture::make();
    return { { "kana (preset 9 of the simulated module)", fixture.presets[9].name },
             { "Cyrillic (preset 5 of the simulated module)", fixture.presets[5].name },
             { "CJK ideographs", juce::CharPointer_UTF8 ("\xe9\x9f\xb3\xe8\x89\xb2 \xe6\xb7\xb1\xe6\xb5\xb7") },
             { "Greek", juce::CharPointer_UTF8 ("\xce\x92\xce\xb1\xcf\x81\xcf\x8d \xce\xa0\xce\xb9\xce\xac\xce\xbd\xce\xbf") },
             { "Latin", "Grand Piano 1" } };
}

/** How many characters of text the typeface draws as its missing-glyph box. */
int boxesDrawn (juce::Typeface& typeface, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (text, glyphs, offsets);

    juce::Path box;
    juce::Array<int> boxGlyph;
    juce::Array<float> boxOffsets;
    // Code point 0x10fffd serves as a character the typeface has no glyph for. Its glyph's outline
    // is the reference box.
    typeface.getGlyphPositions (juce::String::charToString ((juce::juce_wchar) 0x10fffd), boxGlyph, boxOffsets);
    typeface.getOutlineForGlyph (boxGlyph.getFirst(), box);

    int boxes = 0;
    auto character = text.getCharPointer();

    // Glyphs are walked in step with the text's characters, one per glyph. Whitespace is skipped,
    // so a blank glyph is never counted as a box.
    for (auto glyph : glyphs)
    {
        juce::Path outline;
        typeface.getOutlineForGlyph (glyph, outline);
        boxes += ! juce::CharacterFunctions::isWhitespace (character.getAndAdvance()) && outline == box ? 1 : 0;
    }

    return boxes;
}

TEST (ScriptFallback, NamesInEveryScriptDrawTheirCharacters)
{
    juce::SharedResourcePointer<ScriptFallbackLookAndFeel> lookAndFeel; // as the editor holds it
    const juce::Font font (16.0f);
    auto typeface = font.getTypefacePtr();
    ASSERT_NE (dynamic_cast<ScriptFallbackTypeface*> (typeface.get()), nullptr);

    // The fault this mends is real on this machine: the default typeface alone draws boxes.
    auto plain = juce::Font::getDefaultTypefaceForFont (font);
    EXPECT_GT (boxesDrawn (*plain, namesInEveryScript().front().text), 0);

    for (const auto& name : namesInEveryScript())
    {
        SCOPED_TRACE (name.script);
        EXPECT_EQ (boxesDrawn (*typeface, name.text), 0);

        // Laid out as one text: each character has its own place, left to right.
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (name.text, glyphs, offsets);
        EXPECT_EQ (glyphs.size(), name.text.length());
        // Offsets hold one more entry than glyphs. The last entry is where the text ends, which
        // must equal the string width.
        ASSERT_EQ (offsets.size(), glyphs.size() + 1);
        for (int i = 1; i < offsets.size(); ++i)
            EXPECT_GT (offsets[i], offsets[i - 1]) << "glyph " << i;
        EXPECT_FLOAT_EQ (typeface->getStringWidth (name.text), offsets.getLast());
    }

    // Text the default typeface has is laid out exactly as without the fallback.
    juce::Array<int> glyphs, plainGlyphs;
    juce::Array<float> offsets, plainOffsets;
    typeface->getGlyphPositions ("Grand Piano 1", glyphs, offsets);
    plain->getGlyphPositions ("Grand Piano 1", plainGlyphs, plainOffsets);
    EXPECT_EQ (glyphs, plainGlyphs);
    EXPECT_EQ (offsets, plainOffsets);
}

TEST (ScriptFallback, APresetButtonShowsAKanaNameAsGlyphs)
{
    juce::SharedResourcePointer<ScriptFallbackLookAndFeel> lookAndFeel;
    const auto name = namesInEveryScript().front().text;
    const auto box = juce::String::charToString ((juce::juce_wchar) 0x10fffd);

    // The same caption with its three kana replaced by three characters no font has.
    const auto draw = [] (const juce::String& caption)
    {
        SquareButton button (caption);
        // The snapshot needs a size; both captions are drawn at the same 200 by 60, so their
        // pixels can be compared one for one.
        button.setSize (200, 60);
        return button.createComponentSnapshot (button.getLocalBounds());
    };

    const auto withName = draw (name);
    const auto withBoxes = draw (box + box + box + " Bells");

    auto differing = 0;
    for (int y = 0; y < withName.getHeight(); ++y)
        for (int x = 0; x < withName.getWidth(); ++x)
            differing += withName.getPixelAt (x, y) != withBoxes.getPixelAt (x, y) ? 1 : 0;

    // More than 50 differing pixels means the kana were drawn as something other than three boxes.
    EXPECT_GT (differing, 50) << "the kana are not drawn as boxes";
}
} // namespace
