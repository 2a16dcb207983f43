#pragma once

#include <juce_graphics/juce_graphics.h>
#include <map>
#include <mutex>

/** A typeface that draws each character its own typeface lacks with an installed typeface that
    has it, so that names in Cyrillic, Greek, CJK or kana show their characters instead of boxes.

    The framework draws a text run with one typeface and gives a missing character that typeface's
    missing-glyph box. Here a character is missing when its outline is the outline the typeface
    gives a character no font has; it then comes from the first installed family of a short list
    for the platform that has it. Text whose characters the typeface has is passed through as it is.
*/
class ScriptFallbackTypeface : public juce::Typeface
{
public:
    explicit ScriptFallbackTypeface (juce::Typeface::Ptr primaryTypeface);
    ~ScriptFallbackTypeface() override;

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override;
    bool isHinted() const override;

    /** True when typeface draws the character as its missing-glyph box. */
    static bool drawsAsMissing (juce::Typeface& typeface, juce::juce_wchar character);

    /** The families tried, in order, for a character the typeface lacks. */
    static const juce::StringArray& fallbackFamilies();

private:
    /** 0: the primary typeface; k > 0: fallback k - 1. */
    int sourceOf (juce::juce_wchar character);
    juce::Typeface* source (int index) const;

    juce::Typeface::Ptr primary;
    juce::ReferenceCountedArray<juce::Typeface> fallbacks; // one per installed family of fallbackFamilies
    bool fallbacksLoaded = false;
    std::map<juce::juce_wchar, int> sources;
    std::mutex lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScriptFallbackTypeface)
};
