#pragma once

/** How long one HTTP request may take and how much it may bring back; past either it is a failure.

    The per-phase time-out bounds connecting and every silence while receiving; the deadline bounds
    the whole request, redirects included, so that a server dripping its answer cannot hold it. */
struct HttpLimits
{
    int phaseTimeoutMs = 1000;
    int deadlineMs = 20000;
    int maxReplyBytes = 1024 * 1024;

    /** The Cloud's queries (find, load, del). */
    static HttpLimits forQuery() { return {}; }

    /** A version check, which runs in the background and may wait longer for a slow server. */
    static HttpLimits forVersionCheck() { return { 5000, 20000, 1024 * 1024 }; }

    /** The Cloud's file list, which may be long. */
    static HttpLimits forFileList() { return { 1000, 20000, 4 * 1024 * 1024 }; }

    /** An upload, whose body takes longer to send. */
    static HttpLimits forUpload() { return { 2000, 30000, 1024 * 1024 }; }
};
