/*
 * Wraps a typeface so that characters it cannot draw come from the first installed fallback family
 * that can. sourceOf decides once per character which source draws it (0 for the primary, n for
 * the nth loaded fallback), caching the answer under a mutex and loading fallbacks on first need.
 * getGlyphPositions splits text into runs from one source, lays out each run with its own typeface
 * and tags each glyph number with its source in the high bits. The outline and edge-table calls
 * strip the tag and forward to the right source. Line metrics always come from the primary.
 */
#include "ui/widgets/ScriptFallbackTypeface.h"

namespace
{
// A glyph number of a fallback typeface carries its source above the bits any glyph number uses
// (glyph indices, or characters up to 0x10ffff).
constexpr int sourceShift = 24;
// The low 24 bits hold the glyph itself. For example, glyph 70 from source 2 is stored as (2 <<
// 24) | 70 = 33554502.
constexpr int glyphMask = (1 << sourceShift) - 1;

// In the last private-use plane: no font draws anything of its own for it.
constexpr juce::juce_wchar unassignedCharacter = 0x10fffd;

// Returns false when the typeface yields no glyph, or no outline for its first glyph.
bool outlineOfCharacter (juce::Typeface& typeface, juce::juce_wchar character, juce::Path& path)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    return ! glyphs.isEmpty() && typeface.getOutlineForGlyph (glyphs.getFirst(), path);
}
} // namespace

ScriptFallbackTypeface::ScriptFallbackTypeface (juce::Typeface::Ptr primaryTypeface)
    : juce::Typeface (primaryTypeface->getName(), primaryTypeface->getStyle()),
      primary (std::move (primaryTypeface))
{
}

ScriptFallbackTypeface::~ScriptFallbackTypeface() = default;

// The list's order is the priority: the first loaded family that draws a character is used.
const juce::StringArray& ScriptFallbackTypeface::fallbackFamilies()
{
    // Families found on either kind of system come last on Windows, for machines (and Wine) that
    // lack the system's own CJK families.
    static const juce::StringArray families {
       #if JUCE_WINDOWS
        "Segoe UI", "Yu Gothic UI", "Microsoft YaHei UI", "Microsoft JhengHei UI", "Malgun Gothic", "Meiryo", "SimSun",
        "Arial Unicode MS",
       #endif
        "DejaVu Sans", "Noto Sans CJK JP", "Noto Sans CJK SC", "Droid Sans Fallback", "Noto Sans"
    };
    return families;
}

bool ScriptFallbackTypeface::drawsAsMissing (juce::Typeface& typeface, juce::juce_wchar character)
{
    // White space and control characters always count as drawn, so they stay with whichever
    // typeface is asked.
    if (juce::CharacterFunctions::isWhitespace (character) || character < 0x20)
        return false;

    juce::Path drawn, missing;
    outlineOfCharacter (typeface, character, drawn);
    outlineOfCharacter (typeface, unassignedCharacter, missing);
    // A character counts as missing when its outline equals the one for the unassigned character.
    // This includes the case where both outlines are empty.
    return drawn == missing;
}

int ScriptFallbackTypeface::sourceOf (juce::juce_wchar character)
{
    // Plain ASCII is in every typeface used here; the check costs two outlines per character.
    if (character < 0x80)
        return 0;

    // The cache and the lazily loaded fallback list are shared by every caller, so one lock guards
    // both.
    std::lock_guard<std::mutex> guard (lock);

    if (const auto known = sources.find (character); known != sources.end())
        return known->second;

    // 0 is also cached when no fallback draws the character, so the primary draws it and it is
    // never checked again.
    auto found = 0;

    if (drawsAsMissing (*primary, character))
    {
        if (! fallbacksLoaded)
        {
            // Set before loading, so the family list is scanned only once even if nothing loads.
            // Only installed families are kept, in list order, with the primary's style.
            fallbacksLoaded = true;
            const auto installed = juce::Font::findAllTypefaceNames();

            for (const auto& family : fallbackFamilies())
                if (installed.contains (family))
                    fallbacks.add (juce::Typeface::createSystemTypefaceFor (juce::Font (family, primary->getStyle(), 10.0f)));
        }

        // found counts from 1, since 0 means the primary: fallbacks[0] gives 1. Null typefaces are
        // skipped.
        for (int i = 0; i < fallbacks.size() && found == 0; ++i)
            if (fallbacks[i] != nullptr && ! drawsAsMissing (*fallbacks[i], character))
                found = i + 1;
    }

    sources[character] = found;
    return found;
}

juce::Typeface* ScriptFallbackTypeface::source (int index) const
{
    return index == 0 ? primary.get() : fallbacks[index - 1].get();
}

// Fallback glyphs share the primary's ascent, descent and scaling.
float ScriptFallbackTypeface::getAscent() const { return primary->getAscent(); }
float ScriptFallbackTypeface::getDescent() const { return primary->getDescent(); }
float ScriptFallbackTypeface::getHeightToPointsFactor() const { return primary->getHeightToPointsFactor(); }
bool ScriptFallbackTypeface::isHinted() const { return primary->isHinted(); }

float ScriptFallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    // The last offset marks the end of the text, i.e. its width. Empty offsets give 0.
    return offsets.isEmpty() ? 0.0f : offsets.getLast();
}

void ScriptFallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                                juce::Array<float>& xOffsets)
{
    // Runs of characters from one source, each laid out by its own typeface.
    auto runStart = text.getCharPointer();
    // Empty text gets source 0 and takes the all-primary path below.
    auto runSource = runStart.isEmpty() ? 0 : sourceOf (*runStart);

    if (runSource == 0)
    {
        // If every character comes from the primary, the primary lays out the whole text, and its
        // glyph numbers need no tag because source 0 adds zero bits.
        auto allPrimary = true;

        for (auto t = text.getCharPointer(); ! t.isEmpty() && allPrimary;)
            allPrimary = sourceOf (t.getAndAdvance()) == 0;

        if (allPrimary)
        {
            primary->getGlyphPositions (text, glyphs, xOffsets);
            return;
        }
    }

    // The offsets hold one more entry than the glyphs: a leading 0, then the end of each glyph
    // measured from the start of the text.
    xOffsets.add (0.0f);
    auto x = 0.0f;

    for (auto t = text.getCharPointer();;)
    {
        const auto end = t.isEmpty();
        // At the end the source counts as unchanged, so the check below still flushes the last
        // run.
        const auto next = end ? runSource : sourceOf (*t);

        if (end || next != runSource)
        {
            juce::Array<int> runGlyphs;
            juce::Array<float> runOffsets;
            // The run is laid out from x 0 by its own typeface. Its offsets are then shifted by x,
            // the width of all earlier runs.
            source (runSource)->getGlyphPositions (juce::String (runStart, t), runGlyphs, runOffsets);

            for (int i = 0; i < runGlyphs.size(); ++i)
            {
                glyphs.add ((runSource << sourceShift) | runGlyphs[i]);
                xOffsets.add (x + runOffsets[i + 1]);
            }

            if (! runOffsets.isEmpty())
                x += runOffsets.getLast();

            if (end)
                return;

            runStart = t;
            runSource = next;
        }

        t.getAndAdvance();
    }
}

bool ScriptFallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    // A tag beyond the loaded fallbacks fails here instead of being looked up.
    // getEdgeTableForGlyph returns nullptr in the same case.
    const auto index = glyphNumber >> sourceShift;
    return index <= fallbacks.size() && source (index)->getOutlineForGlyph (glyphNumber & glyphMask, path);
}

juce::EdgeTable* ScriptFallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                               float fontHeight)
{
    const auto index = glyphNumber >> sourceShift;

    if (index > fallbacks.size())
        return nullptr;

    return source (index)->getEdgeTableForGlyph (glyphNumber & glyphMask, transform, fontHeight);
}
