/*
 * Checks the embedded resource table against the files in the source tree's resources folder.
 * Lookups by name through BinaryData::getNamedResource and EmbeddedResources::find must agree on
 * data and size. Every resource is then compared byte for byte with its file, the text and image
 * accessors are checked, and each PNG's header fields and decoded size are tested. A missing name
 * gives null data, a zero size, an empty text and an invalid image.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ui/layout/EmbeddedResources.h"

#include <set>

namespace
{
juce::File resourcesFolder()
{
    return juce::File (QUORIX_SOURCE_DIR).getChildFile ("resources");
}

juce::int64 fileSize (const char* fileName)
{
    return resourcesFolder().getChildFile (fileName).getSize();
}

//==============================================================================
struct LookupCase
{
    const char* description;
    const char* name;          // may be null
    const char* expectedFile;  // null: nothing found
};

class EmbeddedResourcesLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P (EmbeddedResourcesLookup, FindsByHashAndSetsTheSize)
{
    const auto& c = GetParam();

    int size = 12345; // a lookup must overwrite it, also when it finds nothing
    const auto* data = BinaryData::getNamedResource (c.name, size);
    const auto found = EmbeddedResources::find (c.name);

    if (c.expectedFile == nullptr)
    {
        EXPECT_EQ (data, nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_FALSE (found.exists());
        EXPECT_EQ (found.size, 0);
        return;
    }

    ASSERT_NE (data, nullptr);
    // The size is taken from the file on disk, so an embedded copy that differs in length fails
    // here.
    EXPECT_EQ (size, fileSize (c.expectedFile));
    EXPECT_EQ (found.data, data);
    EXPECT_EQ (found.size, size);
}

// Names must match exactly: case, a trailing space, extra bytes or the dotted file name all miss.
// The last case finds ok.png under another name because only hashes are compared: 31 × 112 + 76 =
// 3548 and 31 × 111 + 107 = 3548.
INSTANTIATE_TEST_SUITE_P (Names, EmbeddedResourcesLookup, ::testing::Values (
    LookupCase { "background", "bkg_png", "bkg.png" },
    LookupCase { "helpPage", "help_htm", "help.htm" },
    LookupCase { "engine", "smp_png", "smp.png" },
    LookupCase { "engineWithoutPicture", "pno_png", nullptr },
    LookupCase { "nullName", nullptr, nullptr },
    LookupCase { "emptyName", "", nullptr },
    LookupCase { "upperCase", "BKG_PNG", nullptr },
    LookupCase { "capitalised", "Bkg_png", nullptr },
    LookupCase { "fileNameNotConverted", "bkg.png", nullptr },
    LookupCase { "trailingSpace", "bkg_png ", nullptr },
    LookupCase { "nonAscii", "bkg_png\xc3\xa9", nullptr },
    // Only the hash is compared: "pL" and "ok" hash alike (31 * 'p' + 'L' == 31 * 'o' + 'k').
    LookupCase { "hashTwinOfOk", "pL_png", "ok.png" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.description); });

//==============================================================================
TEST (EmbeddedResources, FileNamesBecomeResourceNames)
{
    // Only dots become underscores. The hyphen in "a-b.c.png" stays, giving "a-b_c_png".
    EXPECT_EQ (EmbeddedResources::resourceNameOf ("bkg.png"), "bkg_png");
    EXPECT_EQ (EmbeddedResources::resourceNameOf ("QuorixEditor.xml"), "QuorixEditor_xml");
    EXPECT_EQ (EmbeddedResources::resourceNameOf ("a-b.c.png"), "a-b_c_png");

    // A converted file name must find its resource, with the size of the file.
    EXPECT_EQ (EmbeddedResources::find (EmbeddedResources::resourceNameOf ("bkg.png")).size, fileSize ("bkg.png"));
    EXPECT_FALSE (EmbeddedResources::find (EmbeddedResources::resourceNameOf ("pno.png")).exists());
}

TEST (EmbeddedResources, EveryResourceIsItsFileByteForByteWithATerminatingZero)
{
    std::set<std::string> names;

    // namedResourceList and originalFilenames are read at the same index, so entry i of one names
    // the file of entry i of the other.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);
        const auto file = resourcesFolder().getChildFile (BinaryData::originalFilenames[i]);
        SCOPED_TRACE (name);

        // insert sets .second to false for a name already in the set, which means two files map to
        // one resource name.
        EXPECT_TRUE (names.insert (name.toStdString()).second) << "two files give the same resource name";

        juce::MemoryBlock onDisk;
        ASSERT_TRUE (file.loadFileAsData (onDisk));

        const auto resource = EmbeddedResources::find (name);
        ASSERT_TRUE (resource.exists());
        // The cast matches the size_t from getSize(). The ASSERT stops the memcmp below from
        // reading past a shorter block.
        ASSERT_EQ ((size_t) resource.size, onDisk.getSize());
        EXPECT_EQ (std::memcmp (resource.data, onDisk.getData(), onDisk.getSize()), 0);
        // The test requires one zero byte right after the content, so data[size] lies inside the
        // embedded block.
        EXPECT_EQ (resource.data[resource.size], 0);
    }
}

TEST (EmbeddedResources, TextIsOneCharacterPerByte)
{
    const auto help = EmbeddedResources::text ("help_htm");
    // Length equals the byte count only if each byte becomes exactly one character, with no
    // multi-byte decoding.
    EXPECT_EQ (help.length(), fileSize ("help.htm"));
    EXPECT_TRUE (help.startsWith ("<html>"));

    EXPECT_TRUE (EmbeddedResources::text ("pno_png").isEmpty());
    EXPECT_TRUE (EmbeddedResources::text ({}).isEmpty());
}

//==============================================================================
struct PictureCase
{
    const char* resourceName;
    int width, height;
    bool withAlpha;
};

class EmbeddedPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P (EmbeddedPictures, DecodeToTheirSizeAndColourType)
{
    const auto& c = GetParam();
    const auto resource = EmbeddedResources::find (c.resourceName);
    // A PNG needs 33 bytes to the end of its header chunk (8 signature, 4 length, 4 type, 13 data
    // and 4 CRC). Requiring more than that also guarantees that bytes 24 and 25 exist. A bit depth
    // of 8 is required for every picture listed.
    ASSERT_GT (resource.size, 33);

    // PNG header chunk: bit depth at byte 24, colour type at byte 25 (2 RGB, 6 RGBA).
    const auto* bytes = reinterpret_cast<const juce::uint8*> (resource.data);
    EXPECT_EQ (bytes[24], 8);
    EXPECT_EQ (bytes[25], c.withAlpha ? 6 : 2);

    const auto image = EmbeddedResources::image (c.resourceName);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), c.width);
    EXPECT_EQ (image.getHeight(), c.height);
    EXPECT_EQ (image.hasAlphaChannel(), c.withAlpha);

    // juce::Image equality compares the shared pixel data, not pixel values. The check passes only
    // when the second call returns the same decoded image.
    EXPECT_TRUE (EmbeddedResources::image (c.resourceName) == image) << "the cache decodes a picture once";
}

// The expected sizes are those of the files, so vox and rho are not square. Only the background
// and the splash have no alpha channel.
INSTANTIATE_TEST_SUITE_P (All, EmbeddedPictures, ::testing::Values (
    PictureCase { "bkg_png", 1440, 820, false },
    PictureCase { "cloud_up_256w_png", 256, 256, true },
    PictureCase { "cloud_dn_256w_png", 256, 256, true },
    PictureCase { "dsp1_80_png", 80, 80, true },
    PictureCase { "dsp2_80_png", 80, 80, true },
    PictureCase { "ok_png", 128, 128, true },
    PictureCase { "cancel_png", 128, 128, true },
    PictureCase { "close_png", 128, 128, true },
    PictureCase { "upload_w128_png", 128, 128, true },
    PictureCase { "download_w128_png", 128, 128, true },
    PictureCase { "delete_w128_png", 128, 128, true },
    PictureCase { "cancel_w128_png", 128, 128, true },
    PictureCase { "kr4_png", 120, 120, true },
    PictureCase { "far_png", 120, 120, true },
    PictureCase { "vox_png", 120, 119, true },
    PictureCase { "str_png", 120, 120, true },
    PictureCase { "pip_png", 120, 120, true },
    PictureCase { "orc_png", 120, 120, true },
    PictureCase { "rho_png", 118, 119, true },
    PictureCase { "wur_png", 120, 120, true },
    PictureCase { "egp_png", 120, 120, true },
    PictureCase { "clv_png", 120, 120, true },
    PictureCase { "dx7_png", 120, 120, true },
    PictureCase { "mks_png", 120, 120, true },
    PictureCase { "trp_png", 120, 120, true },
    PictureCase { "syn_png", 120, 120, true },
    PictureCase { "smp_png", 120, 120, true },
    PictureCase { "icon_png", 1024, 1024, true },
    PictureCase { "splash_png", 800, 400, false }),
    [] (const auto& testInfo) { return std::string (testInfo.param.resourceName); });

TEST (EmbeddedResources, MissingPictureIsANullImage)
{
    // pno_png is not embedded and an empty name finds nothing, so both give a null image.
    EXPECT_FALSE (EmbeddedResources::image ("pno_png").isValid());
    EXPECT_FALSE (EmbeddedResources::image ({}).isValid());
}
} // namespace
