// Reading a Cloud file list at the size the service may send, as the list request's worker does
// before it hands the records to the message thread.

#include <benchmark/benchmark.h>

#include "cloud/CloudFileRecord.h"
#include "cloud/HttpLimits.h"

namespace
{
/** A FILELIST of whole FILE elements, as long as the list's cap allows. */
juce::String fileListAtTheCap()
{
    const juce::String head ("<FILELIST>"), tail ("</FILELIST>");
    const auto cap = (size_t) HttpLimits::forFileList().maxReplyBytes;
    juce::MemoryOutputStream text;
    text << head;

    for (int id = 1;; ++id)
    {
        const auto file = "<FILE ID=\"" + juce::String (id) + "\" FileName=\"Warm Pad " + juce::String (id)
                        + "\" FileNotes=\"soft, slow attack\" UserName=\"ann\" DeviceID=\"QX2/5F2A81C7==\" Date=\"3/9/2022\"/>";

        if (text.getDataSize() + (size_t) file.getNumBytesAsUTF8() + (size_t) tail.length() > cap)
            break;

        text << file;
    }

    text << tail;
    return text.toString();
}

void BM_ParseCloudFileListAtItsCap (benchmark::State& state)
{
    const auto reply = fileListAtTheCap();
    int files = 0;

    for (auto _ : state)
    {
        const auto records = CloudFileRecord::parseFileList (reply);

        if (! records)
        {
            state.SkipWithError ("the list does not read");
            break;
        }

        files = records->size();
    }

    state.counters["files"] = files;
    state.counters["bytes"] = (double) reply.getNumBytesAsUTF8();
}

BENCHMARK (BM_ParseCloudFileListAtItsCap)->Unit (benchmark::kMillisecond);
} // namespace
