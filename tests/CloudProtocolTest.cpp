/*
 * Checks the protocol helpers against fixed text, with no network. CloudRequests builds query URLs
 * and save bodies, isUsableUserNameReply screens a find reply, formatCloudDate and parseCloudDate
 * read day/month/year text, and CloudFileRecord::parseFileList turns a list reply into records.
 * The expected strings fix the escaping rules: every value is percent-escaped, a plus sign in a
 * device id goes out as %20, and a percent sign is itself escaped.
 */
#include <gtest/gtest.h>

#include "cloud/CloudFileRecord.h"
#include "cloud/CloudProtocol.h"

namespace
{
// One shared builder; its endpoint is only text here, since nothing is sent.
const CloudRequests requests ("https://cloud.example/cloud.asp");

TEST (CloudRequests, QueriesCarryTheirKeysInOrder)
{
    // The action key a comes first, then did, then ftp or fid.
    EXPECT_EQ (requests.findUrl ("DEV1"), "https://cloud.example/cloud.asp?a=find&did=DEV1");
    EXPECT_EQ (requests.listUrl (CloudFileType::Program), "https://cloud.example/cloud.asp?a=list&ftp=1");
    EXPECT_EQ (requests.loadUrl ("DEV1", 42), "https://cloud.example/cloud.asp?a=load&did=DEV1&fid=42");
    // A zero file id is still sent as fid=0, not left out.
    EXPECT_EQ (requests.deleteUrl ("DEV1", 0), "https://cloud.example/cloud.asp?a=del&did=DEV1&fid=0");
    // A default-constructed builder uses cloudEndpointUrl.
    EXPECT_EQ (CloudRequests().findUrl ("X"), cloudEndpointUrl + "?a=find&did=X");
}

TEST (CloudRequests, DeviceIdCannotAddParameters)
{
    // '=' escapes to %3D, so base64 padding stays inside the value.
    EXPECT_EQ (requests.findUrl ("ab=="), "https://cloud.example/cloud.asp?a=find&did=ab%3D%3D");
    // Unescaped, this id would add a second fid key to the query.
    EXPECT_EQ (requests.loadUrl ("x&fid=7", 1), "https://cloud.example/cloud.asp?a=load&did=x%26fid%3D7&fid=1");
    EXPECT_EQ (requests.findUrl ("a+b/c"), "https://cloud.example/cloud.asp?a=find&did=a%20b%2Fc")
        << "a plus sign goes out as the blank the service has always read";
    // '%' escapes to %25, so an id that looks escaped is sent as its own text.
    EXPECT_EQ (requests.deleteUrl ("%2B", 3), "https://cloud.example/cloud.asp?a=del&did=%252B&fid=3");
    // The save body applies the device id rule of the URLs; an empty user name still sends unm=.
    EXPECT_TRUE (CloudRequests::saveBody ("a+b/c==", "", CloudFileType::Program, "", "", "")
                     .startsWith ("a=save&did=a%20b%2Fc%3D%3D&unm=&"));
}

TEST (CloudRequests, SaveBodyEscapesEveryValue)
{
    // Worked: é as UTF-8 bytes C3 A9 becomes %C3%A9. Parentheses pass through, while blank, &, <,
    // ", / and > are escaped; keys follow the order a, did, unm, ftp, fnm, fnt, fdt.
    EXPECT_EQ (CloudRequests::saveBody ("Zm9v==", juce::String::fromUTF8 ("J\xc3\xa9r"), CloudFileType::Program, "My (best)", "a b&c",
                                        "<P n=\"1\"/>"),
               "a=save&did=Zm9v%3D%3D&unm=J%C3%A9r&ftp=1&fnm=My%20(best)&fnt=a%20b%26c"
               "&fdt=%3CP%20n%3D%221%22%2F%3E");
}

TEST (CloudUserNameReply, AcceptsShortPlainNamesOnly)
{
    EXPECT_TRUE (isUsableUserNameReply (""));
    // The limit is 32 characters, not bytes: 32 two-byte é pass, 33 'a' fail.
    EXPECT_TRUE (isUsableUserNameReply (juce::String::repeatedString ("a", 32)));
    EXPECT_TRUE (isUsableUserNameReply (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 32)));
    EXPECT_FALSE (isUsableUserNameReply (juce::String::repeatedString ("a", 33)));
    // A reply holding markup characters, such as an HTML page, is rejected.
    EXPECT_FALSE (isUsableUserNameReply ("<html>"));
    EXPECT_FALSE (isUsableUserNameReply ("a>b"));
    // The service's error marker is never taken for a name.
    EXPECT_FALSE (isUsableUserNameReply (cloudErrorMarker));
}

TEST (CloudDate, ReadsDayMonthYear)
{
    struct Case { const char* text; const char* shown; };
    // Blanks before a number and a time after the year are ignored, and leading zeros are dropped.
    const Case cases[] = {
        { "31/12/2021", "31 Dec 2021" },
        { "3/9/2022", "3 Sep 2022" },
        { " 03/ 09/2022 14:05", "3 Sep 2022" },
        { "29/2/2024", "29 Feb 2024" },
        { "1/1/1970", "1 Jan 1970" },
        // A day or month past its end carries over, as the C library counts.
        { "31/2/2021", "3 Mar 2021" },
        { "29/2/2023", "1 Mar 2023" },
        { "31/4/2022", "1 May 2022" },
        { "1/13/2021", "1 Jan 2022" },
        { "0/1/2022", "31 Dec 2021" },
        { "1/0/2022", "1 Dec 2021" },
        { "-1/1/2022", "30 Dec 2021" },
       #if JUCE_WINDOWS
        // Windows places local times from 1970 up to the year 3000 only: other dates show their own text.
        { "31/12/3000", "31 Dec 3000" },
        { "1/1/3002", "1/1/3002" },
        { "31/12/9999", "31/12/9999" },
        { "1/1/1969", "1/1/1969" },
       #else
        { "31/12/9999", "31 Dec 9999" },
        { "1/1/10000", "1 Jan 10000" },
        { "1/1/1969", "1 Jan 1969" },
       #endif
    };

    // Worked carry: 0/1/2022 is the day before 1 Jan 2022, so 31 Dec 2021; 1/13/2021 is month
    // thirteen, so 1 Jan 2022.
    for (const auto& c : cases)
        EXPECT_EQ (formatCloudDate (c.text), c.shown) << c.text;

    // A parsed date lands at midnight.
    const auto time = parseCloudDate ("3/9/2022");
    ASSERT_TRUE (time.has_value());
    EXPECT_EQ (time->getHours(), 0);
    EXPECT_EQ (time->getMinutes(), 0);
}

TEST (CloudDate, UnreadableOrUnplaceableDatesShowTheirOwnText)
{
    // Each case covers another way to fail: wrong separators, missing fields, a non-digit, a blank
    // before a slash, and years or months at or past int range.
    for (auto* text : { "", "2021-12-31", "31/12", "x/1/2021", "1/1/2147483647", "1/1/2147483648",
                        "1/1/99999999999999999999", "1/1/-2147483648", "1/-2147483648/2022", "31 / 12/2021", "13", "1/", "1/2/" })
    {
        EXPECT_EQ (formatCloudDate (text), text) << text;
        EXPECT_FALSE (parseCloudDate (text).has_value()) << text;
    }
}

TEST (CloudFileList, ReadsFilesInDocumentOrder)
{
    // Only elements named FILE, in either case, become records; OTHER is skipped.
    const auto listed = CloudFileRecord::parseFileList (
        R"(<filelist>
             <FILE ID=" 12abc" FileName="Pad" FileNotes="warm" UserName="ann" DeviceID="D1" Date="31/12/2021"/>
             <OTHER ID="5"/>
             <file FileName="NoId" deviceid="D2"/>
           </filelist>)");

    ASSERT_TRUE (listed.has_value());
    const auto& records = *listed;
    ASSERT_EQ (records.size(), 2);
    // ID " 12abc" reads as 12: the leading blank is skipped and the trailing letters are ignored.
    EXPECT_EQ (records[0]->id, 12);
    EXPECT_EQ (records[0]->fileName, "Pad");
    EXPECT_EQ (records[0]->fileNotes, "warm");
    EXPECT_EQ (records[0]->userName, "ann");
    EXPECT_EQ (records[0]->deviceId, "D1");
    EXPECT_EQ (records[0]->date, "31/12/2021");
    // A FILE with no ID gets id 0.
    EXPECT_EQ (records[1]->id, 0);
    EXPECT_EQ (records[1]->fileName, "NoId");
    EXPECT_EQ (records[1]->deviceId, "") << "attribute names are matched with exact case";
}

TEST (CloudFileList, OwnFilesOnlyKeepsThisDevice)
{
    const juce::String reply (R"(<FILELIST><FILE ID="1" DeviceID="D1"/><FILE ID="2" DeviceID="D2"/>
                                 <FILE ID="3"/></FILELIST>)");

    // Without a device id every FILE is kept, even one with no DeviceID.
    EXPECT_EQ (CloudFileRecord::parseFileList (reply)->size(), 3);

    // With a device id, only records whose DeviceID matches it are kept.
    const auto own = CloudFileRecord::parseFileList (reply, juce::String ("D2"));
    ASSERT_EQ (own->size(), 1);
    EXPECT_EQ ((*own)[0]->id, 2);
}

TEST (CloudFileList, OwnFilesAreFoundUnderTheIdTheServiceKnows)
{
    const juce::String reply (R"(<FILELIST><FILE ID="1" DeviceID="ab c/d=="/><FILE ID="2" DeviceID="ab+c/d=="/>
                                 <FILE ID="3" DeviceID="abc/d=="/></FILELIST>)");

    // The id "ab+c/d==" matches both its own text and the text with a blank in place of the plus
    // sign, but not the text with the plus sign dropped.
    const auto own = CloudFileRecord::parseFileList (reply, juce::String ("ab+c/d=="));
    ASSERT_EQ (own->size(), 2);
    EXPECT_EQ ((*own)[0]->id, 1);
    EXPECT_EQ ((*own)[1]->id, 2);
}

TEST (CloudFileList, AnEmptyListIsAListing)
{
    // An empty FILELIST is a listing of nothing, distinct from no listing.
    const auto listed = CloudFileRecord::parseFileList ("<FILELIST></FILELIST>");
    ASSERT_TRUE (listed.has_value());
    EXPECT_TRUE (listed->isEmpty());
}

TEST (CloudFileList, AnythingElseIsNoListing)
{
    // No listing for an empty reply, the error marker, unclosed XML, another root element, or
    // non-XML text.
    for (auto* reply : { "", "***ERROR***", "<FILELIST><FILE ID=\"1\">", "<html><FILE ID=\"1\"/></html>",
                         "not xml at all" })
        EXPECT_FALSE (CloudFileRecord::parseFileList (reply).has_value()) << reply;
}
} // namespace
