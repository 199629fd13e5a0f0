#include "kxswf_log.h"

namespace kxswf
{
namespace
{
log_callback s_log_callback = standard_logger;
}

void log_msg(const char*, ...) {}

void log_error(const char*, ...) {}

void register_log_callback(log_callback callback)
{
    s_log_callback = callback;
}

void standard_logger(bool, const char*) {}
} // namespace kxswf
