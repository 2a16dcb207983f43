#pragma once

#include <limits>

/** How long one HTTP request may take and how much it may bring back; past either it is a failure.

    The per-phase time-out bounds connecting and every silence while receiving; the deadline bounds
    the whole request, redirects included, so that a server dripping its answer cannot hold it. */
struct HttpLimits
{
    static constexpr int noDeadline = std::numeric_limits<int>::max();

    int phaseTimeoutMs = 1000;
    int deadlineMs = 20000;
    int maxReplyBytes = 1024 * 1024;

    /** The Cloud's queries (find, load, del). */
    static HttpLimits forQuery() { return {}; }

    /** A version check: the framework's own time-out for each phase and no deadline, since it runs
        in the background, holds nothing up and is cancelled at once when its owner goes. */
    static HttpLimits forVersionCheck() { return { 30000, noDeadline, 1024 * 1024 }; }

    /** The Cloud's file list, which may be long. */
    static HttpLimits forFileList() { return { 1000, 20000, 4 * 1024 * 1024 }; }

    /** An upload, whose body takes longer to send. */
    static HttpLimits forUpload() { return { 2000, 30000, 1024 * 1024 }; }
};
