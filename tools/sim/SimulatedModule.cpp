/*
 * Plays the module's side of the editor link. handle checks the framing of one SysEx message,
 * dispatches on its code byte, reads and changes the QuorixFixture state, and returns zero or more
 * replies, each built with Message and finished with F7. Code 0x60 hands its file sub-command to
 * fileCommand, which turns drive-bound subs away while usbDriveAttached is false and returns
 * single outcomes, timed firmware progress, restarts or, through fileList, one reply per file. A
 * reply's afterMs spreads a sequence over time.
 */
#include "tools/sim/SimulatedModule.h"

namespace
{
using Bytes = SimulatedModule::Bytes;

/** Builds one module message: F0 75 26 10, the code, the fields, F7. */
class Message
{
public:
    explicit Message (int code) { byte (code); }

    Message& byte (int value)
    {
        jassert (value >= 0 && value < 0x80); // a SysEx data byte
        // The mask keeps the byte 7-bit even when assertions are compiled out.
        bytes.push_back ((juce::uint8) (value & 0x7f));
        return *this;
    }

    // Splits 0..16383 into high and low 7-bit halves, so 300 becomes 02 2C; larger values lose
    // their top bits to the masks.
    Message& number14 (int value)          { return byte ((value >> 7) & 0x7f).byte (value & 0x7f); }

    /** One byte per character, ended by 00; characters outside 7-bit ASCII cannot cross the link. */
    Message& text (const juce::String& s)
    {
        // Each character at or above 0x80 goes out as '?', so "Aé" arrives as 41 3F 00.
        for (auto c : s)
            byte (c < 0x80 ? (int) c : '?');

        return byte (0);
    }

    /** Two bytes per character, high first, then the character count. */
    Message& wideText (const juce::String& s)
    {
        // The text is capped at 127 characters so the closing count fits one data byte. For
        // example, "Hi" becomes 00 48 00 69 02, with the count after the characters.
        const auto length = juce::jmin (s.length(), 0x7f);

        for (int i = 0; i < length; ++i)
        {
            const auto c = (int) s[i];
            jassert (((c >> 8) & 0x80) == 0 && (c & 0x80) == 0);
            byte ((c >> 8) & 0x7f).byte (c & 0x7f);
        }

        return byte (length);
    }

    // The end byte goes onto a copy, so the same Message can be finished more than once.
    Bytes done() const
    {
        auto whole = bytes;
        whole.push_back (0xf7);
        return whole;
    }

    // Converting directly gives a reply with no extra delay; after(ms) sets afterMs for replies
    // meant to arrive later.
    operator SimulatedModule::Reply() const        { return { done(), 0 }; }
    SimulatedModule::Reply after (int ms) const    { return { done(), ms }; }

private:
    Bytes bytes { 0xf0, 0x75, 0x26, 0x10 };
};

/** Reads the editor's text: one character per byte up to 00 or the end. */
juce::String readText (const Bytes& m, size_t& position)
{
    // Reading stops at 00, at F7 or at the end, then position steps one byte further, so a second
    // call starts right after the first text's terminator.
    juce::String s;

    while (position < m.size() && m[position] != 0 && m[position] != 0xf7)
        s += juce::juce_wchar (m[position++]);

    ++position; // past the 00
    return s;
}

// Every file answer uses code 0x61: a flag, the sub-command, an argument and a 00-terminated text.
Message fileReply (int flag, int sub, int arg, const juce::String& text)
{
    return Message (0x61).byte (flag).byte (sub).byte (arg).text (text);
}

// Success is flag 1 and failure flag 0, always under sub-command 14 with argument 0.
Message outcome (bool ok, const juce::String& text)
{
    return fileReply (ok ? 1 : 0, 14, 0, text);
}

bool isInRange (int value, int count) { return value >= 0 && value < count; }
} // namespace

SimulatedModule::SimulatedModule (QuorixFixture initialState) : state (std::move (initialState)) {}

// Code 0x00, one 0 data byte and F7 make seven bytes, the shortest frame handle accepts.
SimulatedModule::Bytes SimulatedModule::restartMessage()
{
    return Message (0x00).byte (0).done();
}

std::vector<SimulatedModule::Reply> SimulatedModule::handle (const Bytes& m)
{
    // Seven bytes is the header, the code, one data byte and F7; anything shorter or misframed
    // gets no answer.
    if (m.size() < 7 || m[0] != 0xf0 || m[1] != 0x75 || m[2] != 0x26 || m[3] != 0x10 || m.back() != 0xf7)
        return {};

    // Indices at or past the closing F7 read as 0, so in a seven-byte message b is 0.
    const auto at = [&m] (size_t i) { return i < m.size() - 1 ? (int) m[i] : 0; };
    // Two bytes are joined as high and low 7-bit halves, so 02 2C gives 300.
    const auto number14At = [&at] (size_t i) { return (at (i) << 7) | at (i + 1); };
    const auto a = at (5), b = at (6);
    auto& s = state;

    switch (m[4])
    {
        case 0x02:
            // Only the lowest bit of a counts, so the DSP is 0 or 1.
            s.currentDsp = a & 1;
            return { Message (0x02).byte (s.currentDsp) };

        case 0x06:
            // b is the preset index; an index outside the presets changes nothing and is not
            // answered.
            if (! isInRange (b, s.presets.size()))
                return {};

            s.currentDsp = a & 1;
            s.currentPreset = b;
            // Selecting a preset makes its stored sound current, and the answer reuses the 0x21
            // code of the 0x20 query.
            s.currentSound = s.presets.getReference (b).soundNumber;
            return { Message (0x21).byte (b) };

        case 0x10:
            if (! isInRange (a, 5))
                return {};

            return { Message (0x11).byte (a).byte (s.globals[a]) };

        case 0x12:
            // Writes are never answered, and an index outside 0..4 is dropped.
            if (isInRange (a, 5))
                s.globals[a] = b;

            return {};

        case 0x20:
            return { Message (0x21).byte (s.currentPreset) };

        case 0x22:
        case 0x24:
        {
            if (! isInRange (a, s.presets.size()))
                return {};

            const auto& preset = s.presets.getReference (a);
            // The answer code is the request plus one: 0x22 gets 0x23 with the name, and 0x24 gets
            // 0x25 with the description, both as wide text.
            return { Message (m[4] + 1).byte (a).wideText (m[4] == 0x22 ? preset.name : preset.description) };
        }

        case 0x26:
        {
            // Name and description follow the index at byte 5 as two 00-terminated texts, read
            // before the index is checked.
            size_t position = 6;
            const auto name = readText (m, position);
            const auto description = readText (m, position);

            if (! isInRange (a, s.presets.size()))
                return {};

            auto& preset = s.presets.getReference (a);
            preset.name = name;
            preset.description = description;
            // Storing binds the preset to the current sound, not to the one it held before.
            preset.soundNumber = s.currentSound;
            return { Message (0x27).byte (a).text ("Preset " + juce::String (a + 1) + " stored.") };
        }

        case 0x28:
            if (! isInRange (a, s.presets.size()))
                return {};

            s.presets.getReference (a) = { "Init Preset", {}, s.sounds.getReference (0).number };
            return { Message (0x29).byte (a).text ("Preset " + juce::String (a + 1) + " initialised.") };

        case 0x30:
            // This sends the highest valid sound index, the count minus one.
            return { Message (0x31).byte (0).number14 (s.sounds.size() - 1) };

        case 0x32:
        {
            // Here sounds are addressed by list position, while 0x36 and 0x40 address them by
            // sound number.
            const auto i = number14At (5);

            if (! isInRange (i, s.sounds.size()))
                return {};

            const auto& sound = s.sounds.getReference (i);
            return { Message (0x33).byte (0).byte (sound.engineIndex).byte (0)
                         .number14 (sound.number).byte (0).text (sound.name) };
        }

        case 0x34:
            return { Message (0x35).byte (0).number14 (s.currentSound) };

        case 0x36:
        {
            const auto number = number14At (5);

            if (s.findSound (number) == nullptr)
                return {};

            s.currentSound = number;
            // The current preset follows the new sound, so reselecting it with 0x06 restores this
            // sound.
            s.presets.getReference (s.currentPreset).soundNumber = number;
            return { Message (0x35).byte (0).number14 (number) };
        }

        case 0x40:
        {
            const auto* sound = s.findSound (number14At (5));
            // A number findSound does not know falls back to engine 0's range.
            const auto& range = s.engineRanges[sound != nullptr ? sound->engineIndex : 0];
            return { Message (0x41).byte (0).number14 (range.first).number14 (range.last) };
        }

        case 0x42:
            return { Message (0x43).byte (0).number14 (s.effectRange.first).number14 (s.effectRange.last) };

        case 0x44:
        {
            const auto i = number14At (5);

            if (! isInRange (i, s.parameters.size()))
                return {};

            const auto& p = s.parameters.getReference (i);
            return { Message (0x45).byte (0).number14 (p.number).byte (0)
                         .text (p.category).text (p.name).text (p.label)
                         .byte (p.maxValue).byte (p.value).byte (p.midiCc)
                         .text (QuorixFixture::valueText (p)) };
        }

        case 0x46:
        {
            const auto mode = a;
            // The mode is at byte 5, the 14-bit number at bytes 6 and 7, and the value at byte 9;
            // byte 8 is not read.
            const auto n = number14At (6);
            const auto value = at (9);

            // Mode 0 is a read by list index, answered with the value, the index and the value
            // text.
            if (mode == 0)
            {
                if (! isInRange (n, s.parameters.size()))
                    return {};

                const auto& p = s.parameters.getReference (n);
                return { Message (0x47).byte (p.value).number14 (n).byte (0).text (QuorixFixture::valueText (p)) };
            }

            // Any other mode writes through findParameter, clamped to maxValue, so 90 with
            // maxValue 64 stores 64; nothing is answered.
            if (auto* p = s.findParameter (n))
                p->value = juce::jmin (value, p->maxValue);

            return {};
        }

        case 0x48:
            return { Message (0x49).byte (0).number14 (s.parameters.size() - 1) };

        case 0x52:
        {
            // The CC number is a at byte 5 and the parameter index is at bytes 6 and 7;
            // out-of-range indices are ignored.
            const auto i = number14At (6);

            if (isInRange (i, s.parameters.size()))
                s.parameters.getReference (i).midiCc = a;

            return {};
        }

        case 0x60:
        {
            // a is the sub-command and b its argument, and the file name text starts at byte 7.
            size_t position = 7;
            return fileCommand (a, b, readText (m, position));
        }

        default:
            return {};
    }
}

std::vector<SimulatedModule::Reply> SimulatedModule::fileCommand (int sub, int arg, const juce::String& name)
{
    auto& s = state;
    // Subs 3 to 10 need the drive; 1, 11, 12 and 13 run without one.
    const auto needsDrive = sub >= 3 && sub <= 10;

    if (needsDrive && ! s.usbDriveAttached)
        return { outcome (false, "No USB drive found.<br>Please connect a FAT32 USB drive.") };

    switch (sub)
    {
        // Four replies, firmwareStepMs apart at 0, 500, 1000 and 1500 ms, end in the restart
        // message.
        case 1:
            return { fileReply (0, 1, 0, "Firmware update started.<br>Do not switch off the Quorix."),
                     fileReply (0, 1, 0, "Writing firmware...").after (firmwareStepMs),
                     fileReply (0, 1, 0, "Update complete.<br>Restarting...").after (2 * firmwareStepMs),
                     { restartMessage(), 3 * firmwareStepMs } };

        case 3:
        {
            // Names count on from the listed banks, so with two listed the next is BANK03.BNK.
            const auto file = "BANK" + juce::String (s.bankFiles.size() + 1).paddedLeft ('0', 2) + ".BNK";
            s.bankFiles.add (file);
            return { outcome (true, "Bank exported to<br>" + file) };
        }

        case 4:  return fileList (4, s.bankFiles);

        // Import only checks that the name is listed and changes no state.
        case 5:
            return { s.bankFiles.contains (name) ? outcome (true, "Bank " + name + " imported.")
                                                 : outcome (false, "File not found:<br>" + name) };

        case 6:
        {
            if (! isInRange (arg, s.presets.size()))
                return { outcome (false, "Invalid preset.") };

            juce::String file;

            // The name is uppercased and non-ASCII characters become '_', so "Pad 1" exports as
            // "PAD 1.PRS"; exporting it again adds no second entry.
            for (auto c : s.presets.getReference (arg).name.toUpperCase())
                file += c < 0x80 ? c : '_';

            s.presetFiles.addIfNotAlreadyThere (file + ".PRS");
            return { outcome (true, "Preset exported to<br>" + file + ".PRS") };
        }

        case 7:  return fileList (7, s.presetFiles);

        case 8:
            if (! s.presetFiles.contains (name) || ! isInRange (arg, s.presets.size()))
                return { outcome (false, "File not found:<br>" + name) };

            // The preset at arg takes the file name without its extension, so "PAD 1.PRS" renames
            // it "PAD 1".
            s.presets.getReference (arg).name = name.upToLastOccurrenceOf (".", false, false);
            return { outcome (true, "Preset " + name + " imported.") };

        case 9:  return fileList (9, s.expansionFiles);

        case 10:
            if (! s.expansionFiles.contains (name))
                return { outcome (false, "Expansion not found:<br>" + name) };

            // The entry is the name with its last extension replaced by .log, so "STRINGS.PKG"
            // becomes "STRINGS.log"; the only answer is a restart after expansionInstallMs.
            s.installedExpansions.addIfNotAlreadyThere (name.upToLastOccurrenceOf (".", false, false) + ".log");
            return { { restartMessage(), expansionInstallMs } };

        case 11: return fileList (11, s.installedExpansions);

        case 12:
            if (! s.installedExpansions.contains (name))
                return { outcome (false, "Expansion not installed:<br>" + name) };

            s.installedExpansions.removeString (name);
            return { fileReply (0, 12, 0, {}) };

        case 13:
            // There are four device texts, 0 to 3; other indices get no answer.
            if (! isInRange (arg, 4))
                return {};

            return { fileReply (0, 13, arg, s.deviceTexts[arg]) };

        default:
            return {};
    }
}

std::vector<SimulatedModule::Reply> SimulatedModule::fileList (int sub, const juce::StringArray& names) const
{
    // An empty list is answered as a failed outcome.
    if (names.isEmpty())
        return { outcome (false, "No files found.") };

    std::vector<Reply> replies;

    // Every entry but the last carries flag 1 and the last carries 0, so three names send 1, 1, 0.
    for (int i = 0; i < names.size(); ++i)
        replies.push_back (fileReply (i + 1 < names.size() ? 1 : 0, sub, 0, names[i]));

    return replies;
}
