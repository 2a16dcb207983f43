// A layout document through the builder into a fresh editor surface, laid out at two sizes.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/FuzzEnvironment.h"
#include "ui/layout/EmbeddedResources.h"
#include "ui/layout/PluginUI.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    PluginUI ui;
    ui.loadLayout (EmbeddedResources::textOf (reinterpret_cast<const char*> (data), (int) size));
    ui.setSize (1440, 920);
    ui.setSize (320, 200);
    return 0;
}
