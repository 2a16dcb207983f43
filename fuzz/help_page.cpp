// A help page through the HTML view, in two parts as consecutive appends, in either style; then the
// link lookup over the laid-out text.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/FuzzEnvironment.h"
#include "ui/layout/EmbeddedResources.h"
#include "ui/widgets/ZelHtmlTextEdit.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzedDataProvider input (data, size);
    const auto mobileStyle = input.ConsumeBool();
    const auto firstPart = input.ConsumeRandomLengthString();
    const auto secondPart = input.ConsumeRemainingBytesAsString();

    ZelHtmlTextEdit view;
    view.openInBrowser = [] (const juce::String&) { return true; };
    view.setSize (600, 400);
    view.setMobileStyle (mobileStyle);

    for (const auto& part : { firstPart, secondPart })
        view.appendHtml (EmbeddedResources::textOf (part.data(), (int) part.size()));

    for (int y = 0; y < 400; y += 40)
        for (int x = 0; x < 600; x += 60)
            view.findLinkAt ({ x, y });

    return 0;
}
