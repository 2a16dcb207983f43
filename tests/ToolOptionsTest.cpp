// The developer tools, the start-up benchmark and the programs it starts refuse a command line they do
// not understand, with their usage and a non-zero status, before they start anything; --help prints the
// usage and succeeds.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include "tests/support/ProgramRun.h"
#include "tests/support/TemporaryFolder.h"

namespace
{
// One tool run: which tool, the arguments given, and the message it must print.
struct ToolCase
{
    const char* tool;
    std::vector<const char*> options;
    const char* fault; // what the tool names before its usage; null for --help
};

// Used by GoogleTest to print a case's parameter in failure output as the tool followed by its
// options.
void PrintTo (const ToolCase& c, std::ostream* os)
{
    *os << c.tool;

    for (auto* option : c.options)
        *os << ' ' << option;
}

/** The path of a tool of this build tree; empty when the tree does not build it. */
juce::String executableOf (const juce::String& tool)
{
    // Maps a tool name to the executable path fixed at build time; every name not listed falls to
    // the connected editor.
    return tool == "screenshot"           ? QUORIX_SCREENSHOT_EXECUTABLE
         : tool == "resource-generator"   ? QUORIX_RESOURCE_GENERATOR_EXECUTABLE
         : tool == "quorix_startup_bench" ? QUORIX_STARTUP_BENCH_EXECUTABLE
         : tool == "QuorixBareWindow"     ? QUORIX_BARE_WINDOW_EXECUTABLE
                                          : QUORIX_CONNECTED_EDITOR_EXECUTABLE;
}

class ToolOptions : public ::testing::TestWithParam<ToolCase>
{
protected:
    void SetUp() override
    {
        // A tool this tree does not build skips every case for it rather than failing.
        if (executable.isEmpty())
            GTEST_SKIP() << "this tree does not build " << GetParam().tool;

        // A path that is set but has no file means the tool has not been built yet.
        ASSERT_TRUE (juce::File (executable).existsAsFile()) << "build " << executable;
    }

    /** Runs the tool to its end. The benchmark runs without a display, so that even one that failed
        to refuse its options cannot launch anything. */
    testing_support::ProgramRun run() const
    {
        juce::StringArray arguments;

        // env -u DISPLAY runs the benchmark with DISPLAY removed from its environment.
        if (juce::String (GetParam().tool) == "quorix_startup_bench")
            arguments.addArray ({ "env", "-u", "DISPLAY" });

        arguments.add (executable);

        for (auto* option : GetParam().options)
            arguments.add (juce::String (option).replace ("FOLDER", folder.get().getFullPathName())
                                                .replace ("OUT", shot.getFullPathName()));

        // A tool that took the options for good ones may run on for long: it is stopped.
        return testing_support::runToEnd (arguments, 60000);
    }

    // Members are initialised in declaration order, so folder exists before shot takes its child
    // path.
    const juce::String executable { executableOf (GetParam().tool) };
    testing_support::TemporaryFolder folder;
    const juce::File shot { folder.get().getChildFile ("shot.png") };
};

TEST_P (ToolOptions, AreRefusedWithTheUsageOrTheUsageIsAskedFor)
{
    const auto outcome = run();
    // Every usage text is expected to contain "usage: " followed by the tool name.
    const auto usage = "usage: " + juce::String (GetParam().tool);

    // A null fault marks a help request: status 0 and the usage, with no fault message.
    if (GetParam().fault == nullptr)
    {
        EXPECT_EQ (outcome.status, 0);
        EXPECT_TRUE (outcome.output.contains (usage)) << outcome.output;
        return;
    }

    // A refused command line must end with status 2, not just any non-zero status.
    EXPECT_EQ (outcome.status, 2);
    EXPECT_TRUE (outcome.output.contains (GetParam().fault)) << outcome.output;
    // The usage must start on a new line after the fault message.
    EXPECT_TRUE (outcome.output.contains ("\n" + usage)) << outcome.output;
    // Nothing may be written to the folder, which also holds the OUT path.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0)
        << "refused before it wrote a picture";
}

// Screenshot cases cover unknown and stray arguments, each value check on --tab, --wait, --size,
// --sounds and --bank-files, repeated and valueless options, and a missing --out. "-h" asks for
// help even after a valid option.
INSTANTIATE_TEST_SUITE_P (Screenshot, ToolOptions, ::testing::Values (
    ToolCase { "screenshot", { "--help" }, nullptr },
    ToolCase { "screenshot", { "--out=OUT", "-h" }, nullptr },
    ToolCase { "screenshot", { "--out=OUT", "--bogus" }, "unknown option --bogus" },
    ToolCase { "screenshot", { "--out=OUT", "shot.png" }, "unexpected argument shot.png" },
    ToolCase { "screenshot", { "--out=OUT", "--tab=6" }, "--tab=6: the layout has 6 tabs" },
    ToolCase { "screenshot", { "--out=OUT", "--tab=-1" }, "--tab=-1: a whole number from 0 up" },
    ToolCase { "screenshot", { "--out=OUT", "--tab", "2" }, "--tab needs a value" },
    ToolCase { "screenshot", { "--out=OUT", "--tab=1", "--tab=2" }, "--tab is given more than once" },
    ToolCase { "screenshot", { "--out=OUT", "--wait=1.5s" }, "--wait=1.5s: a whole number" },
    ToolCase { "screenshot", { "--out=OUT", "--wait=99999999999" }, "--wait=99999999999: a whole number" },
    ToolCase { "screenshot", { "--out=OUT", "--size=1440" }, "--size=1440: WxH" },
    ToolCase { "screenshot", { "--out=OUT", "--size=1440x920x2" }, "--size=1440x920x2: WxH" },
    ToolCase { "screenshot", { "--out=OUT", "--size=0x920" }, "--size=0x920: WxH" },
    ToolCase { "screenshot", { "--out=OUT", "--sim", "--sounds=0" }, "--sounds=0: a whole number from 1 to 16384" },
    ToolCase { "screenshot", { "--out=OUT", "--sim", "--bank-files=-2" }, "--bank-files=-2" },
    ToolCase { "screenshot", { "--out=OUT", "--sim=yes" }, "--sim takes no value" },
    ToolCase { "screenshot", { "--out=OUT", "--click=" }, "--click needs a value" },
    ToolCase { "screenshot", { "--tab=2" }, "--out=file.png is needed" }));

// Benchmark cases: --connected-runs is limited by --runs, so with --runs=3 a value of 4 is
// refused.
INSTANTIATE_TEST_SUITE_P (StartupBench, ToolOptions, ::testing::Values (
    ToolCase { "quorix_startup_bench", { "--help" }, nullptr },
    ToolCase { "quorix_startup_bench", { "--bogus" }, "unknown option --bogus" },
    ToolCase { "quorix_startup_bench", { "--runs=0" }, "--runs=0: a whole number from 1 to 1000" },
    ToolCase { "quorix_startup_bench", { "--runs=ten" }, "--runs=ten" },
    ToolCase { "quorix_startup_bench", { "--runs=3", "--connected-runs=4" }, "--connected-runs=4: a whole number from 0 to 3" },
    ToolCase { "quorix_startup_bench", { "--idle-seconds=0.5" }, "--idle-seconds=0.5: a number from 1 to 86400" },
    ToolCase { "quorix_startup_bench", { "--idle-seconds=nan" }, "--idle-seconds=nan" },
    ToolCase { "quorix_startup_bench", { "--settle-seconds= 3" }, "--settle-seconds= 3" },
    ToolCase { "quorix_startup_bench", { "--page-settle-seconds=-1" }, "--page-settle-seconds=-1" },
    ToolCase { "quorix_startup_bench", { "--editor=" }, "--editor needs a value" }));

// The first argument is the resources folder. With no arguments, or with only an option, the fault
// is the missing folder, and a named picture that the folder lacks is refused.
INSTANTIATE_TEST_SUITE_P (ResourceGenerator, ToolOptions, ::testing::Values (
    ToolCase { "resource-generator", { "--help" }, nullptr },
    ToolCase { "resource-generator", {}, "no resources folder given" },
    ToolCase { "resource-generator", { "--bogus" }, "no resources folder given" },
    ToolCase { "resource-generator", { "FOLDER", "--bogus" }, "unknown option --bogus" },
    ToolCase { "resource-generator", { "FOLDER", "ok.png", "nosuch.png" }, "no picture is named nosuch.png" }));

// The programs that the benchmark starts take no options.
INSTANTIATE_TEST_SUITE_P (BenchmarkedPrograms, ToolOptions, ::testing::Values (
    ToolCase { "QuorixBareWindow", { "--help" }, nullptr },
    ToolCase { "QuorixBareWindow", { "--bogus" }, "unknown option --bogus" },
    ToolCase { "QuorixConnectedEditor", { "--help" }, nullptr },
    ToolCase { "QuorixConnectedEditor", { "--runs=3" }, "unknown option --runs" }));
} // namespace
