// Start-up and idle cost of the editor against a bare JUCE window built by the same CMake.
//
//   quorix_startup_bench [--runs=10] [--connected-runs=3] [--idle-seconds=20] [--settle-seconds=3]
//                        [--page-settle-seconds=3] [--editor=path] [--baseline=build-tree]
//
// Run it under a display at least 1440 x 920 and 24 bits deep, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-release/quorix_startup_bench
//
// Each run launches the editor, then the bare window (interleaved, so that both see the same load),
// and measures for each: exec to its 1440 x 920 window mapped, exec to its first drawn frame (see
// WindowWatcher), idle CPU over --idle-seconds starting --settle-seconds after exec (the editor with
// no module shows its connection error then), and resident memory at the end.
//
// The first --connected-runs runs then launch the editor connected to the simulated module
// (quorix_connected_editor) and measure: idle CPU over --idle-seconds on each page, starting
// --page-settle-seconds after the page was shown; the time from the first click on the Help tab to
// the first frame that shows it (three pixel rows across the window read back every millisecond
// until they change), and from a second click after a visit to the Globals page (what drawing the
// page costs by itself); and resident memory at 1440 x 920, after growing the window to 8000 x 6000,
// and 5 s after going back to 1440 x 920.
//
// It prints the median of every figure for each program and the ratios to the bare window (the
// connected pages against the bare window's idle CPU). --editor measures another build of the
// editor in place of the one built with this benchmark; --baseline also measures the editor and
// the connected editor of another build tree (an earlier commit's, say) in the same runs, each
// launch beside this build's, so that both see the same load.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "LaunchedProgram.h"
#include "WindowWatcher.h"
#include "tools/options/CommandLineOptions.h"

namespace
{
constexpr int windowWidth = 1440;
constexpr int windowHeight = 920;
constexpr int hugeWidth = 8000;
constexpr int hugeHeight = 6000;

const std::vector<std::string> pages { "Presets", "Sounds", "Edit Engine", "Edit Effects", "Globals" };

struct Options
{
    int runs = 10;
    int connectedRuns = 3;
    double idleSeconds = 20.0;
    double settleSeconds = 3.0;
    double pageSettleSeconds = 3.0;
    std::string editor;
    std::optional<std::string> baselineTree;
};

struct Figures
{
    std::vector<double> mapMs, frameMs, idleCpuPercent, residentMb;
    std::vector<std::string> earlierWindows;
    int failures = 0;
};

struct ConnectedFigures
{
    std::map<std::string, std::vector<double>> pageCpuPercent;
    std::vector<double> helpClickMs, helpAgainMs, residentBeforeMb, residentHugeMb, residentAfterMb;
    int failures = 0;
};

struct Program
{
    std::string name;
    std::string executable;
    Figures figures;
};

struct ConnectedProgram
{
    std::string name;
    std::string executable;
    ConnectedFigures figures;
};

const char* const usage =
    "usage: quorix_startup_bench [--runs=10] [--connected-runs=3] [--idle-seconds=20] [--settle-seconds=3]\n"
    "                            [--page-settle-seconds=3] [--editor=path] [--baseline=build-tree]\n"
    "Run it under a display of at least 1440 x 920 at 24 bits, e.g. xvfb-run -a -s \"-screen 0 1920x1080x24\"\n";

constexpr double maxSeconds = 86400.0;

/** Reads the options; whatever does not pass is left noted in the command line. */
Options readOptions (CommandLineOptions& args)
{
    Options options;
    options.runs = args.getInteger ("--runs", options.runs, 1, 1000);
    options.connectedRuns = args.getInteger ("--connected-runs", std::min (options.connectedRuns, options.runs), 0, options.runs);
    options.idleSeconds = args.getNumber ("--idle-seconds", options.idleSeconds, 1.0, maxSeconds);
    options.settleSeconds = args.getNumber ("--settle-seconds", options.settleSeconds, 0.0, maxSeconds);
    options.pageSettleSeconds = args.getNumber ("--page-settle-seconds", options.pageSettleSeconds, 0.0, maxSeconds);
    options.editor = args.getText ("--editor").value_or (QUORIX_EDITOR_EXECUTABLE);
    options.baselineTree = args.getText ("--baseline");
    return options;
}

std::string loadAverage()
{
    std::ifstream file ("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;

    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double millisecondsBetween (WindowWatcher::Clock::time_point from, WindowWatcher::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli> (to - from).count();
}

/** Launches a program and waits for its window and first frame; tries again when a copy holding
    the machine's instance lock made it end at once. Null when no frame came. */
std::unique_ptr<LaunchedProgram> launch (const std::string& executable, WindowWatcher& watcher, const std::string& home,
                                         LaunchedProgram::Commands commands, WindowWatcher::Clock::time_point& start,
                                         bool& mapped)
{
    using namespace std::chrono;
    std::unique_ptr<LaunchedProgram> launched;
    bool drawn = false;

    for (int attempt = 0; attempt < 3 && ! drawn; ++attempt)
    {
        watcher.reset();
        launched.reset();
        start = WindowWatcher::Clock::now();
        launched = std::make_unique<LaunchedProgram> (executable, home, commands);
        mapped = watcher.waitForMappedWindow (windowWidth, windowHeight, start + seconds (20));
        drawn = mapped && watcher.waitForFirstFrame (start + seconds (20)) && launched->isRunning();

        if (! drawn && ! launched->isRunning())
            std::this_thread::sleep_for (seconds (2));
    }

    return drawn ? std::move (launched) : nullptr;
}

/** CPU used over the idle time, as a percentage of one core. */
double idleCpuPercent (LaunchedProgram& launched, double seconds)
{
    const auto cpuBefore = launched.cpuSeconds();
    const auto idleStart = WindowWatcher::Clock::now();
    std::this_thread::sleep_for (std::chrono::duration<double> (seconds));
    const auto cpuAfter = launched.cpuSeconds();
    const auto elapsed = std::chrono::duration<double> (WindowWatcher::Clock::now() - idleStart).count();
    return 100.0 * (cpuAfter - cpuBefore) / elapsed;
}

void measureOnce (Program& program, WindowWatcher& watcher, const Options& options, const std::string& home)
{
    WindowWatcher::Clock::time_point start;
    bool mapped = false;
    auto launched = launch (program.executable, watcher, home, LaunchedProgram::Commands::none, start, mapped);

    if (launched == nullptr)
    {
        ++program.figures.failures;
        std::printf ("  %-20s no %s\n", program.name.c_str(), mapped ? "frame" : "window");
        return;
    }

    const auto mapMs = millisecondsBetween (start, watcher.mappedAt);
    const auto frameMs = millisecondsBetween (start, watcher.firstFrameAt);

    std::this_thread::sleep_until (start + std::chrono::duration<double> (options.settleSeconds));
    const auto idlePercent = idleCpuPercent (*launched, options.idleSeconds);
    const auto residentMb = launched->residentMegabytes();

    launched->quit (10.0);

    auto& figures = program.figures;
    figures.mapMs.push_back (mapMs);
    figures.frameMs.push_back (frameMs);
    figures.idleCpuPercent.push_back (idlePercent);
    figures.residentMb.push_back (residentMb);

    std::string earlier;

    for (const auto& window : watcher.earlierWindows)
        earlier += (earlier.empty() ? "" : ", ") + window;

    if (! earlier.empty())
        figures.earlierWindows.push_back (earlier);

    std::printf ("  %-20s mapped %7.1f ms  frame %7.1f ms  idle %5.2f %%  %6.1f MB%s%s\n", program.name.c_str(), mapMs,
                 frameMs, idlePercent, residentMb, earlier.empty() ? "" : "  mapped before: ", earlier.c_str());
    std::fflush (stdout);
}

/** Sends a command and waits for its answer; nothing when none came in time. */
std::optional<std::string> ask (LaunchedProgram& launched, const std::string& command, double timeoutSeconds)
{
    if (! launched.sendLine (command))
        return std::nullopt;

    return launched.readLine (WindowWatcher::Clock::now() + std::chrono::milliseconds ((long long) (timeoutSeconds * 1000.0)));
}

bool measureConnectedOnce (ConnectedProgram& program, WindowWatcher& watcher, const Options& options,
                           const std::string& home)
{
    using namespace std::chrono;
    WindowWatcher::Clock::time_point start;
    bool mapped = false;
    auto launched = launch (program.executable, watcher, home, LaunchedProgram::Commands::lineByLine, start, mapped);

    if (launched == nullptr || launched->readLine (start + seconds (90)) != std::optional<std::string> ("ready"))
        return false;

    auto& figures = program.figures;
    std::printf ("  %-20s", program.name.c_str());

    for (const auto& page : pages)
    {
        const auto shown = ask (*launched, "tab " + page, 10.0);

        if (! shown || shown->rfind ("tab ", 0) != 0)
            return false;

        std::this_thread::sleep_for (duration<double> (options.pageSettleSeconds));
        const auto percent = idleCpuPercent (*launched, options.idleSeconds);
        figures.pageCpuPercent[page].push_back (percent);
        std::printf ("  %s %5.2f %%", page.c_str(), percent);
        std::fflush (stdout);
    }

    // The frame that shows the Help page is the first whose rows differ from the Globals page's.
    // The second click shows what drawing the page costs by itself.
    double helpMs[2] {};

    for (auto& clickMs : helpMs)
    {
        const auto before = watcher.readRows();

        if (! launched->sendLine ("tab Help") || ! watcher.waitForRowsToChange (before, WindowWatcher::Clock::now() + seconds (20)))
            return false;

        const auto clicked = launched->readLine (WindowWatcher::Clock::now() + seconds (10));

        if (! clicked || clicked->rfind ("tab ", 0) != 0)
            return false;

        const auto clickedAt = WindowWatcher::Clock::time_point (nanoseconds (std::stoll (clicked->substr (4))));
        clickMs = millisecondsBetween (clickedAt, watcher.rowsChangedAt);
        std::this_thread::sleep_for (seconds (1));

        if (&clickMs == &helpMs[0] && ! ask (*launched, "tab Globals", 10.0))
            return false;

        std::this_thread::sleep_for (seconds (1));
    }

    figures.helpClickMs.push_back (helpMs[0]);
    figures.helpAgainMs.push_back (helpMs[1]);

    const auto residentBefore = launched->residentMegabytes();

    if (ask (*launched, "size " + std::to_string (hugeWidth) + " " + std::to_string (hugeHeight), 90.0) != std::optional<std::string> ("sized"))
        return false;

    const auto residentHuge = launched->residentMegabytes();

    if (ask (*launched, "size " + std::to_string (windowWidth) + " " + std::to_string (windowHeight), 90.0) != std::optional<std::string> ("sized"))
        return false;

    // What a smaller window no longer needs may be given back a moment after its first frame.
    std::this_thread::sleep_for (seconds (5));
    const auto residentAfter = launched->residentMegabytes();
    figures.residentBeforeMb.push_back (residentBefore);
    figures.residentHugeMb.push_back (residentHuge);
    figures.residentAfterMb.push_back (residentAfter);

    std::printf ("  Help click %6.1f ms, again %6.1f ms  %6.1f / %6.1f / %6.1f MB\n", helpMs[0], helpMs[1], residentBefore,
                 residentHuge, residentAfter);
    std::fflush (stdout);

    launched->sendLine ("quit");
    launched->quit (10.0);
    return true;
}

std::string formatted (const char* format, double value)
{
    char text[32];
    std::snprintf (text, sizeof text, format, value);
    return text;
}

/** One row: each program's figure, then each one's ratio to the last (the yardstick). */
void printRow (const std::string& figure, const std::vector<double>& values, const char* format)
{
    std::printf ("%-40s", figure.c_str());

    for (const auto value : values)
        std::printf (" %14s", formatted (format, value).c_str());

    for (size_t i = 0; i + 1 < values.size(); ++i)
        std::printf (" %8.2f", values.back() > 0.0 ? values[i] / values.back() : 0.0);

    std::printf ("\n");
}

void printHeader (const std::vector<std::string>& names)
{
    std::printf ("%-40s", "figure");

    for (const auto& name : names)
        std::printf (" %14.14s", name.c_str());

    for (size_t i = 0; i + 1 < names.size(); ++i)
        std::printf (" %8s", ("ratio " + std::to_string (i + 1)).c_str());

    std::printf ("\n");
}
} // namespace

int main (int argc, char** argv)
{
    // A launched program that ends early must not end the benchmark through its closed pipe.
    std::signal (SIGPIPE, SIG_IGN);

    // The options are checked before anything is launched.
    CommandLineOptions args (argc, argv);
    const auto options = readOptions (args);

    if (const auto status = args.endWithUsage ("quorix_startup_bench", usage))
        return *status;

    WindowWatcher watcher;

    if (! watcher.isOpen())
    {
        std::fprintf (stderr, "No display: run under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n");
        return 1;
    }

    if (watcher.screenWidth() < windowWidth || watcher.screenHeight() < windowHeight || watcher.screenDepth() < 24)
    {
        std::fprintf (stderr, "The display is %dx%dx%d; it must hold a 1440 x 920 window at 24 bits:"
                              " run under xvfb-run -a -s \"-screen 0 1920x1080x24\"\n",
                      watcher.screenWidth(), watcher.screenHeight(), watcher.screenDepth());
        return 1;
    }

    const auto home = std::filesystem::temp_directory_path() / ("quorix-startup-bench-" + std::to_string (getpid()));
    std::filesystem::create_directories (home);

    std::vector<Program> editors { { "QuorixEditor", options.editor, {} } };
    std::vector<ConnectedProgram> connected { { "connected", QUORIX_CONNECTED_EDITOR_EXECUTABLE, {} } };

    if (options.baselineTree)
    {
        const std::filesystem::path tree (*options.baselineTree);
        editors.push_back ({ "baseline editor", (tree / "QuorixEditor_artefacts/Release/QuorixEditor").string(), {} });
        connected.push_back ({ "baseline connected",
                               (tree / "quorix_connected_editor_artefacts/Release/QuorixConnectedEditor").string(), {} });
    }

    Program bare { "bare window", QUORIX_BARE_WINDOW_EXECUTABLE, {} };

    std::printf ("Start-up and idle: %d runs (%d connected), idle CPU over %.0f s from %.0f s after exec"
                 " (connected: from %.0f s after each page is shown); load average %s\n",
                 options.runs, options.connectedRuns, options.idleSeconds, options.settleSeconds,
                 options.pageSettleSeconds, loadAverage().c_str());

    for (const auto& editor : editors)
        std::printf ("%s: %s\n", editor.name.c_str(), editor.executable.c_str());

    for (const auto& program : connected)
        std::printf ("%s: %s\n", program.name.c_str(), program.executable.c_str());

    for (int run = 1; run <= options.runs; ++run)
    {
        std::printf ("run %d (load average %s)\n", run, loadAverage().c_str());

        for (auto& editor : editors)
            measureOnce (editor, watcher, options, home.string());

        measureOnce (bare, watcher, options, home.string());

        if (run <= options.connectedRuns)
        {
            for (auto& program : connected)
            {
                if (! measureConnectedOnce (program, watcher, options, home.string()))
                {
                    ++program.figures.failures;
                    std::printf ("  %s: did not connect, show a page or resize in time\n", program.name.c_str());
                }
            }
        }
    }

    std::filesystem::remove_all (home);

    std::printf ("\nMedians of %d runs (load average at the end %s); ratios to the bare window\n", options.runs,
                 loadAverage().c_str());

    std::vector<std::string> names;
    const auto each = [&] (auto figureOf)
    {
        std::vector<double> values;

        for (auto& editor : editors)
            values.push_back (median (figureOf (editor.figures)));

        values.push_back (median (figureOf (bare.figures)));
        return values;
    };

    for (const auto& editor : editors)
        names.push_back (editor.name);

    names.push_back (bare.name);
    printHeader (names);
    printRow ("exec to 1440 x 920 window mapped (ms)", each ([] (Figures& f) { return f.mapMs; }), "%.1f");
    printRow ("exec to first drawn frame (ms)", each ([] (Figures& f) { return f.frameMs; }), "%.1f");
    printRow ("idle CPU (% of one core)", each ([] (Figures& f) { return f.idleCpuPercent; }), "%.2f");
    printRow ("resident memory (MB)", each ([] (Figures& f) { return f.residentMb; }), "%.1f");

    int failures = 0;

    std::vector<const Program*> launchedAlone;

    for (const auto& editor : editors)
        launchedAlone.push_back (&editor);

    launchedAlone.push_back (&bare);

    for (const auto* program : launchedAlone)
    {
        if (! program->figures.earlierWindows.empty())
            std::printf ("%s: other windows mapped before the main one in %zu of %d launches (%s)\n", program->name.c_str(),
                         program->figures.earlierWindows.size(), options.runs,
                         program->figures.earlierWindows.front().c_str());

        if (program->figures.failures > 0)
            std::printf ("%s: %d launches without a window or a frame\n", program->name.c_str(), program->figures.failures);

        failures += program->figures.failures;
    }

    if (options.connectedRuns > 0)
    {
        std::printf ("\nConnected to the simulated module: medians of %d launches; CPU ratios to the bare window's idle CPU\n",
                     options.connectedRuns);
        names.clear();

        for (const auto& program : connected)
            names.push_back (program.name);

        names.push_back (bare.name);
        printHeader (names);

        for (const auto& page : pages)
        {
            std::vector<double> values;

            for (auto& program : connected)
                values.push_back (median (program.figures.pageCpuPercent[page]));

            values.push_back (median (bare.figures.idleCpuPercent));
            printRow ("idle CPU on " + page + " (% of one core)", values, "%.2f");
        }

        const auto row = [&] (const std::string& figure, auto figureOf, const char* format)
        {
            std::printf ("%-40s", figure.c_str());

            for (auto& program : connected)
                std::printf (" %14s", formatted (format, median (figureOf (program.figures))).c_str());

            std::printf ("\n");
        };

        row ("first Help click to its frame (ms)", [] (ConnectedFigures& f) { return f.helpClickMs; }, "%.1f");
        row ("second Help click to its frame (ms)", [] (ConnectedFigures& f) { return f.helpAgainMs; }, "%.1f");
        row ("resident memory at 1440 x 920 (MB)", [] (ConnectedFigures& f) { return f.residentBeforeMb; }, "%.1f");
        row ("at 8000 x 6000 (MB)", [] (ConnectedFigures& f) { return f.residentHugeMb; }, "%.1f");
        row ("back at 1440 x 920 (MB)", [] (ConnectedFigures& f) { return f.residentAfterMb; }, "%.1f");

        std::vector<double> memoryRatios;

        for (auto& program : connected)
            memoryRatios.push_back (median (program.figures.residentAfterMb) / std::max (1.0, median (program.figures.residentBeforeMb)));

        std::printf ("%-40s", "back / before the huge window");

        for (const auto ratio : memoryRatios)
            std::printf (" %14.2f", ratio);

        std::printf ("\n");

        for (const auto& program : connected)
        {
            failures += program.figures.failures;

            if (program.figures.failures > 0)
                std::printf ("%s: %d launches failed\n", program.name.c_str(), program.figures.failures);
        }
    }

    return failures == 0 ? 0 : 1;
}
