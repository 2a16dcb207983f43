// Start-up and idle cost of the editor against a bare JUCE window built by the same CMake.
//
//   quorix_startup_bench [--runs=10] [--idle-seconds=20] [--settle-seconds=3] [--editor=path]
//
// Run it under a display at least 1440 x 920 and 24 bits deep, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-release/quorix_startup_bench
//
// Each run launches the editor, then the bare window (interleaved, so that both see the same load),
// and measures for each: exec to its 1440 x 920 window mapped, exec to its first drawn frame (see
// WindowWatcher), idle CPU over --idle-seconds starting --settle-seconds after exec (the editor with
// no module shows its connection error then), and resident memory at the end. It prints the median
// of every figure for each program and the ratios editor / bare window. --editor measures another build
// of the editor (an earlier one, say) in place of the one built with this benchmark.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "LaunchedProgram.h"
#include "WindowWatcher.h"

namespace
{
constexpr int windowWidth = 1440;
constexpr int windowHeight = 920;

struct Options
{
    int runs = 10;
    double idleSeconds = 20.0;
    double settleSeconds = 3.0;
};

struct Figures
{
    std::vector<double> mapMs, frameMs, idleCpuPercent, residentMb;
    std::vector<std::string> earlierWindows;
    int failures = 0;
};

struct Program
{
    const char* name;
    std::string executable;
    Figures figures;
};

const char* optionText (int argc, char** argv, const char* name)
{
    const auto prefix = std::string (name) + "=";

    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], prefix.c_str(), prefix.size()) == 0)
            return argv[i] + prefix.size();

    return nullptr;
}

double optionValue (int argc, char** argv, const char* name, double fallback)
{
    const auto* text = optionText (argc, argv, name);
    return text != nullptr ? std::atof (text) : fallback;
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

void measureOnce (Program& program, WindowWatcher& watcher, const Options& options, const std::string& home)
{
    using namespace std::chrono;
    std::unique_ptr<LaunchedProgram> launched;
    WindowWatcher::Clock::time_point start;
    bool mapped = false, drawn = false;

    // Another copy of the editor holding the machine's instance lock makes this one end at once:
    // that launch is tried again.
    for (int attempt = 0; attempt < 3 && ! drawn; ++attempt)
    {
        watcher.reset();
        launched.reset();
        start = WindowWatcher::Clock::now();
        launched = std::make_unique<LaunchedProgram> (program.executable, home);
        mapped = watcher.waitForMappedWindow (windowWidth, windowHeight, start + seconds (20));
        drawn = mapped && watcher.waitForFirstFrame (start + seconds (20)) && launched->isRunning();

        if (! drawn && ! launched->isRunning())
            std::this_thread::sleep_for (seconds (2));
    }

    if (! drawn)
    {
        ++program.figures.failures;
        std::printf ("  %-14s no %s\n", program.name, mapped ? "frame" : "window");
        return;
    }

    const auto mapMs = millisecondsBetween (start, watcher.mappedAt);
    const auto frameMs = millisecondsBetween (start, watcher.firstFrameAt);

    std::this_thread::sleep_until (start + duration<double> (options.settleSeconds));
    const auto cpuBefore = launched->cpuSeconds();
    const auto idleStart = WindowWatcher::Clock::now();
    std::this_thread::sleep_for (duration<double> (options.idleSeconds));
    const auto cpuAfter = launched->cpuSeconds();
    const auto idleSeconds = duration<double> (WindowWatcher::Clock::now() - idleStart).count();
    const auto residentMb = launched->residentMegabytes();
    const auto idlePercent = 100.0 * (cpuAfter - cpuBefore) / idleSeconds;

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

    std::printf ("  %-14s mapped %7.1f ms  frame %7.1f ms  idle %5.2f %%  %6.1f MB%s%s\n", program.name, mapMs,
                 frameMs, idlePercent, residentMb, earlier.empty() ? "" : "  mapped before: ", earlier.c_str());
    std::fflush (stdout);
}

void printRow (const char* figure, double editor, double bare, const char* format)
{
    char editorText[32], bareText[32];
    std::snprintf (editorText, sizeof editorText, format, editor);
    std::snprintf (bareText, sizeof bareText, format, bare);
    std::printf ("%-40s %14s %14s %8.2f\n", figure, editorText, bareText, bare > 0.0 ? editor / bare : 0.0);
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    options.runs = std::max (1, (int) optionValue (argc, argv, "--runs", options.runs));
    options.idleSeconds = std::max (1.0, optionValue (argc, argv, "--idle-seconds", options.idleSeconds));
    options.settleSeconds = std::max (0.0, optionValue (argc, argv, "--settle-seconds", options.settleSeconds));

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

    const auto* editorPath = optionText (argc, argv, "--editor");
    Program editor { "QuorixEditor", editorPath != nullptr ? editorPath : QUORIX_EDITOR_EXECUTABLE, {} };
    Program bare { "bare window", QUORIX_BARE_WINDOW_EXECUTABLE, {} };

    std::printf ("Start-up and idle: %d runs, idle CPU over %.0f s from %.0f s after exec; load average %s\n"
                 "editor: %s\n",
                 options.runs, options.idleSeconds, options.settleSeconds, loadAverage().c_str(),
                 editor.executable.c_str());

    for (int run = 1; run <= options.runs; ++run)
    {
        std::printf ("run %d\n", run);

        for (auto* program : { &editor, &bare })
            measureOnce (*program, watcher, options, home.string());
    }

    std::filesystem::remove_all (home);

    std::printf ("\nMedians of %d runs (load average at the end %s)\n", options.runs, loadAverage().c_str());
    std::printf ("%-40s %14s %14s %8s\n", "figure", editor.name, bare.name, "ratio");
    printRow ("exec to 1440 x 920 window mapped (ms)", median (editor.figures.mapMs), median (bare.figures.mapMs), "%.1f");
    printRow ("exec to first drawn frame (ms)", median (editor.figures.frameMs), median (bare.figures.frameMs), "%.1f");
    printRow ("idle CPU (% of one core)", median (editor.figures.idleCpuPercent),
              median (bare.figures.idleCpuPercent), "%.2f");
    printRow ("resident memory (MB)", median (editor.figures.residentMb), median (bare.figures.residentMb), "%.1f");

    for (const auto* program : { &editor, &bare })
    {
        if (program->figures.failures > 0)
            std::printf ("%s: %d launches without a window or a frame\n", program->name, program->figures.failures);

        if (! program->figures.earlierWindows.empty())
            std::printf ("%s: other windows mapped before the main one in %zu of %d launches (%s)\n", program->name,
                         program->figures.earlierWindows.size(), options.runs,
                         program->figures.earlierWindows.front().c_str());
    }

    return editor.figures.failures + bare.figures.failures == 0 ? 0 : 1;
}
