/*
 * Runs the request builders and parseFileList against a local CloudTestServer over real HTTP.
 * Uploads go through ThreadedHttp, whose reply arrives on the message thread, so upload pumps the
 * message loop until its callback fires; reads use the blocking httpGetText. The second test
 * repeats find, save, list, load and delete for device ids holding '+', '/', '=', '&' and '%'. It
 * then checks that every logged did equals cloudServiceDeviceId of the id.
 */
#include <gtest/gtest.h>

#include "cloud/CloudFileRecord.h"
#include "cloud/CloudProtocol.h"
#include "cloud/HttpTextRequest.h"
#include "cloud/ThreadedHttp.h"
#include "support/CloudTestServer.h"
#include "support/MessageLoop.h"

namespace
{
using testing_support::CloudTestServer;

/** Uploads through the worker and waits for its reply on the message thread. */
juce::String upload (const CloudTestServer& server, const juce::String& body)
{
    // Filled by the worker's callback; if 5000 ms pass first, "(no reply)" makes the caller's
    // comparison fail with readable text.
    std::optional<juce::String> reply;
    ThreadedHttp worker (body, [&] (juce::String r) { reply = r; }, server.endpointUrl());
    testing_support::pumpUntil ([&] { return reply.has_value(); }, 5000);
    return reply.value_or ("(no reply)");
}

TEST (CloudService, AnUploadedFileIsListedLoadedAndDeletedByItsOwnDevice)
{
    CloudTestServer server;
    ASSERT_TRUE (server.isRunning());
    const CloudRequests requests (server.endpointUrl());

    // Before any upload, find returns an empty name.
    EXPECT_EQ (httpGetText (requests.findUrl ("DEV1")), "");
    EXPECT_EQ (upload (server, CloudRequests::saveBody ("DEV1", "ann", CloudFileType::Program, "Warm Pad",
                                                        "a b&c (soft)", "<PROGRAM><SND Name=\"Pad\"/></PROGRAM>")),
               "File uploaded.");
    // After the upload, find reports the user name from the save body.
    EXPECT_EQ (httpGetText (requests.findUrl ("DEV1")), "ann");

    const auto listed = CloudFileRecord::parseFileList (httpGetText (requests.listUrl (CloudFileType::Program)));
    ASSERT_TRUE (listed.has_value());
    const auto& records = *listed;
    ASSERT_EQ (records.size(), 1);
    EXPECT_EQ (records[0]->fileName, "Warm Pad");
    EXPECT_EQ (records[0]->fileNotes, "a b&c (soft)");
    EXPECT_EQ (records[0]->userName, "ann");
    EXPECT_EQ (records[0]->deviceId, "DEV1");
    // A type with no files gets an empty FILELIST.
    EXPECT_EQ (httpGetText (requests.listUrl (CloudFileType::MidiMap)), "<FILELIST></FILELIST>");

    const auto id = records[0]->id;
    // Any device may load a file, but deleting another device's file is refused.
    EXPECT_EQ (httpGetText (requests.loadUrl ("OTHER", id)), "<PROGRAM><SND Name=\"Pad\"/></PROGRAM>");
    EXPECT_EQ (httpGetText (requests.deleteUrl ("OTHER", id)), "You can only delete your own files.");
    EXPECT_EQ (httpGetText (requests.deleteUrl ("DEV1", id)), "File deleted.");
    EXPECT_EQ (server.files().size(), 0);

    const auto log = server.requests();
    // Eight requests: find, save, find, list, list, load, del, del. So log[1] is the save, and
    // log[4] is the MidiMap list, which sends ftp=2.
    ASSERT_EQ (log.size(), 8);
    EXPECT_EQ (log[1].method, "POST");
    EXPECT_EQ (log[1].params["fnt"], "a b&c (soft)");
    EXPECT_EQ (log[4].params["ftp"], "2");
}

// Base64 ids from the module hold '+', '/' and '='; every request must name the same device, the
// one the service has always seen (a plus sign read as a blank).
TEST (CloudService, EveryRequestNamesTheDeviceAsTheServiceKnowsIt)
{
    CloudTestServer server;
    ASSERT_TRUE (server.isRunning());
    const CloudRequests requests (server.endpointUrl());

    for (const juce::String deviceId : { "ab+c/d==", "+/+/", "QUJD", "a=b&fid=9", "100%+" })
    {
        // The form the service stores and lists the device under.
        const auto known = cloudServiceDeviceId (deviceId);
        const auto uploaded = upload (server, CloudRequests::saveBody (deviceId, "ann", CloudFileType::Program,
                                                                       "Pad", "", "<P/>"));
        ASSERT_EQ (uploaded, "File uploaded.") << deviceId;
        EXPECT_EQ (httpGetText (requests.findUrl (deviceId)), "ann") << deviceId;

        const auto listed = CloudFileRecord::parseFileList (httpGetText (requests.listUrl (CloudFileType::Program)),
                                                            deviceId);
        ASSERT_TRUE (listed.has_value()) << deviceId;
        const auto& own = *listed;
        ASSERT_EQ (own.size(), 1) << deviceId;
        // The listed record carries the stored form, not the id as given.
        EXPECT_EQ (own[0]->deviceId, known);

        EXPECT_EQ (httpGetText (requests.loadUrl (deviceId, own[0]->id)), "<P/>");
        EXPECT_EQ (httpGetText (requests.deleteUrl (deviceId, own[0]->id)), "File deleted.") << deviceId;

        // Every logged request that names a device must name the same stored form.
        for (const auto& logged : server.requests())
        {
            if (logged.params.containsKey ("did"))
            {
                EXPECT_EQ (logged.params["did"], known) << deviceId << " in " << logged.query << logged.body;
            }
        }

        // The next id's size check and did check rely on starting from an empty server.
        server.control (juce::JSON::parse (R"({"action":"reset"})"));
    }
}
} // namespace
