#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <X11/Xlib.h>

/** Watches the X display for a program's top-level window: when it is mapped at its full size and
    when its first frame has been drawn into it.

    The first frame is detected from the screen's pixels: three rows across the window (at a quarter,
    half and three quarters of its height) are read back every millisecond, and the frame counts as
    drawn once those rows hold more than one colour. An empty window, or one filled with a single
    background colour, is uniform; both programs measured draw non-uniform content in their first
    real frame.
*/
class WindowWatcher
{
public:
    using Clock = std::chrono::steady_clock;

    WindowWatcher();
    ~WindowWatcher();

    bool isOpen() const noexcept { return display != nullptr; }
    int screenWidth() const;
    int screenHeight() const;
    int screenDepth() const;

    /** Forgets the events of earlier programs. */
    void reset();

    /** Waits until a top-level window of width x height is mapped, following each window's size
        through its creation and configure events; false at the deadline. Any other top-level window
        mapped before it is noted in earlierWindows ("128x128 at 0,0"). */
    bool waitForMappedWindow (int width, int height, Clock::time_point deadline);

    /** Waits until the window found by waitForMappedWindow shows a drawn frame; false at the deadline. */
    bool waitForFirstFrame (Clock::time_point deadline);

    /** The pixels of the three rows that the frame checks read. */
    std::vector<unsigned long> readRows() const;

    /** Waits until the rows differ from earlier ones (readRows): a new picture has been drawn; false at the deadline. */
    bool waitForRowsToChange (const std::vector<unsigned long>& earlier, Clock::time_point deadline);

    Clock::time_point mappedAt;
    Clock::time_point firstFrameAt;
    Clock::time_point rowsChangedAt;
    std::vector<std::string> earlierWindows;

private:
    struct TopLevel
    {
        int x = 0, y = 0, width = 0, height = 0;
        bool mapped = false;
    };

    bool rowsShowContent() const;

    std::map<Window, TopLevel> topLevels;

    Display* display = nullptr;
    Window root = 0;
    Window found = 0;
    int foundX = 0, foundY = 0, foundWidth = 0, foundHeight = 0;
};
