/*
 * Routes printf-style messages either to a callback or to the standard streams, as s_forward
 * decides. The entry points collect their arguments and hand them to forward, which formats the
 * text and calls s_log_callback. The callback, the flag and the trace sink are plain globals
 * shared by all callers; the trace sink is just stored and handed back here.
 */
#include "kxswf_log.h"

#include <cstdarg>
#include <cstdio>

namespace kxswf
{
namespace
{
log_callback s_log_callback = standard_logger;
bool s_forward = false;
trace_sink s_trace_sink = nullptr;

void forward(bool error, const char* format, va_list args)
{
    // Longer messages are cut to 1023 characters plus the terminator. The callback gets this stack
    // buffer, so it must copy any text it wants to keep.
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    if (s_log_callback)
        s_log_callback(error, text);
}
} // namespace

// The body of both entry points: nothing unless forwarding is on.
#define KXSWF_FORWARD(error)                                                                                           \
    if (!s_forward)                                                                                                    \
        return;                                                                                                        \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    forward(error, format, args);                                                                                      \
    va_end(args)

void log_msg(const char* format, ...)
{
    // The macro uses the parameter named format and returns from this function itself, so nothing
    // is formatted while forwarding is off.
    KXSWF_FORWARD(false);
}

void log_error(const char* format, ...)
{
    KXSWF_FORWARD(true);
}

void log_limit(bool first, const char* format, ...)
{
    // With forwarding off, only a call marked first gets through, to standard error; with it on,
    // repeats are forwarded too.
    if (!s_forward && !first)
        return;
    va_list args;
    va_start(args, format);
    if (s_forward)
        forward(true, format, args);
    else
        std::vfprintf(stderr, format, args);
    va_end(args);
}

void log_print(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // A tool reading the player's messages keeps its standard output for
    // what the movie itself prints.
    if (s_forward)
        forward(false, format, args);
    else
        std::vprintf(format, args);
    va_end(args);
}

void log_print_error(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // Goes to standard error whatever the forwarding state, unlike log_print.
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void register_log_callback(log_callback callback)
{
    s_log_callback = callback;
}

void set_log_forwarding(bool on)
{
    s_forward = on;
}

void set_log_sink(log_callback sink)
{
    // A null sink restores the silent logger and turns forwarding off, so one call both installs
    // and removes a sink. It replaces any callback set by register_log_callback.
    s_log_callback = sink ? sink : standard_logger;
    s_forward = sink != nullptr;
}

void set_trace_sink(trace_sink sink)
{
    s_trace_sink = sink;
}

trace_sink get_trace_sink()
{
    return s_trace_sink;
}

void standard_logger(bool, const char*) {}
} // namespace kxswf
