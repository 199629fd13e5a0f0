#include "kxswf_log.h"

#include <cstdarg>
#include <cstdio>

namespace kxswf
{
namespace
{
log_callback s_log_callback = standard_logger;
bool s_forward = false;

void forward(bool error, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    if (s_log_callback)
        s_log_callback(error, text);
}
} // namespace

void log_msg(const char* format, ...)
{
    if (!s_forward)
        return;
    va_list args;
    va_start(args, format);
    forward(false, format, args);
    va_end(args);
}

void log_error(const char* format, ...)
{
    if (!s_forward)
        return;
    va_list args;
    va_start(args, format);
    forward(true, format, args);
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

void standard_logger(bool, const char*) {}
} // namespace kxswf
