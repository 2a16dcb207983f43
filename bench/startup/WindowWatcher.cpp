/*
 * Follows the size, position and mapped state of the root window's children through X structure
 * events, to catch the moment a window of the wanted size is mapped. It then reads pixel rows at
 * that window's place on the root window to see when it first shows content and when its picture
 * changes. waitForMappedWindow must succeed first: it sets found and its rectangle, which readRows
 * and the two waits after it depend on. reset clears found, the tracked windows and any queued
 * events before each launch. The results are left in the public time points.
 */
#include "WindowWatcher.h"

#include <X11/Xutil.h>
#include <algorithm>
#include <thread>

namespace
{
// Xlib's default handler ends the process on an error; returning 0 lets a failed XGetImage come
// back as null instead.
int ignoreXErrors (Display*, XErrorEvent*)
{
    // A window can vanish between its event and our query of it.
    return 0;
}
} // namespace

WindowWatcher::WindowWatcher()
{
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    XSetErrorHandler (ignoreXErrors);
    root = DefaultRootWindow (display);
    // SubstructureNotifyMask on the root reports only its direct children, which are the top-level
    // windows. XSync has the server apply this before any program is launched.
    XSelectInput (display, root, SubstructureNotifyMask);
    XSync (display, False);
}

WindowWatcher::~WindowWatcher()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

int WindowWatcher::screenWidth() const { return DisplayWidth (display, DefaultScreen (display)); }
int WindowWatcher::screenHeight() const { return DisplayHeight (display, DefaultScreen (display)); }
int WindowWatcher::screenDepth() const { return DefaultDepth (display, DefaultScreen (display)); }

void WindowWatcher::reset()
{
    // Passing True discards queued events, so windows of earlier programs cannot match.
    XSync (display, True);
    found = 0;
    topLevels.clear();
    earlierWindows.clear();
}

bool WindowWatcher::waitForMappedWindow (int width, int height, Clock::time_point deadline)
{
    while (Clock::now() < deadline)
    {
        if (XPending (display) == 0)
        {
            // Events are polled without blocking so that the deadline is still checked while
            // nothing arrives.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
            continue;
        }

        XEvent event {};
        XNextEvent (display, &event);
        const auto now = Clock::now();
        Window window = 0;

        if (event.type == CreateNotify)
        {
            window = event.xcreatewindow.window;
            topLevels[window] = { event.xcreatewindow.x, event.xcreatewindow.y,
                                  event.xcreatewindow.width, event.xcreatewindow.height, false };
        }
        else if (event.type == ConfigureNotify)
        {
            window = event.xconfigure.window;
            // operator[] creates an entry for a window first seen through a configure or map
            // event.
            auto& topLevel = topLevels[window];
            topLevel.x = event.xconfigure.x;
            topLevel.y = event.xconfigure.y;
            topLevel.width = event.xconfigure.width;
            topLevel.height = event.xconfigure.height;
        }
        else if (event.type == MapNotify)
        {
            window = event.xmap.window;
            topLevels[window].mapped = true;
        }
        else if (event.type == UnmapNotify || event.type == DestroyNotify)
        {
            topLevels.erase (event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window);
            continue;
        }
        else
        {
            continue;
        }

        const auto& topLevel = topLevels[window];

        // The match is tried after a create, configure or map event, so a window mapped first and
        // sized later matches at its configure event. mappedAt is the time the event was read.
        if (topLevel.mapped && topLevel.width == width && topLevel.height == height)
        {
            found = window;
            foundX = topLevel.x;
            foundY = topLevel.y;
            foundWidth = width;
            foundHeight = height;
            mappedAt = now;
            return true;
        }

        if (event.type == MapNotify)
            earlierWindows.push_back (std::to_string (topLevel.width) + "x" + std::to_string (topLevel.height) + " at "
                                      + std::to_string (topLevel.x) + "," + std::to_string (topLevel.y));
    }

    return false;
}

std::vector<unsigned long> WindowWatcher::readRows() const
{
    std::vector<unsigned long> pixels;

    if (found == 0)
        return pixels;

    pixels.reserve (3 * (size_t) foundWidth);

    for (const auto fraction : { 0.25, 0.5, 0.75 })
    {
        // For example, foundY 100 and height 920 give rows 330, 560 and 790.
        const auto y = foundY + (int) (foundHeight * fraction);
        // Reading from the root captures whatever is on screen over the window's rectangle.
        auto* image = XGetImage (display, root, foundX, y, (unsigned int) foundWidth, 1, AllPlanes, ZPixmap);

        // If any row cannot be read, the result is empty rather than partial.
        if (image == nullptr)
            return {};

        for (int x = 0; x < foundWidth; ++x)
            pixels.push_back (XGetPixel (image, x, 0) & 0xffffff);

        XDestroyImage (image);
    }

    return pixels;
}

bool WindowWatcher::rowsShowContent() const
{
    const auto pixels = readRows();
    // An empty read is never invoked on, so front() is not reached and the answer is false.
    return std::any_of (pixels.begin(), pixels.end(), [&] (unsigned long pixel) { return pixel != pixels.front(); });
}

bool WindowWatcher::waitForRowsToChange (const std::vector<unsigned long>& earlier, Clock::time_point deadline)
{
    while (Clock::now() < deadline)
    {
        const auto pixels = readRows();

        // An empty read does not count as a change.
        if (! pixels.empty() && pixels != earlier)
        {
            // This is when the change was seen, up to one poll interval plus the read time after
            // it was drawn.
            rowsChangedAt = Clock::now();
            return true;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return false;
}

bool WindowWatcher::waitForFirstFrame (Clock::time_point deadline)
{
    if (found == 0)
        return false;

    while (Clock::now() < deadline)
    {
        if (rowsShowContent())
        {
            firstFrameAt = Clock::now();
            return true;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return false;
}
