#include "kxswf_log.h"

#include <cstdarg>
#include <cstdio>

namespace kxswf
{
namespace
{
log_callback s_log_callback = standard_logger;
}

void log_msg(const char*, ...) {}

void log_error(const char*, ...) {}

void log_print(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

void log_print_error(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void register_log_callback(log_callback callback)
{
    s_log_callback = callback;
}

void standard_logger(bool, const char*) {}
} // namespace kxswf
