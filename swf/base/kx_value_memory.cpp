#include "kx_value_memory.h"

#include <atomic>

namespace kxswf
{
namespace
{
// Strings and values are made on the menu's loader threads too.
std::atomic<int64_t> s_value_memory{0};
thread_local int64_t s_value_memory_limit = DEFAULT_VALUE_MEMORY_LIMIT;
} // namespace

int64_t get_value_memory()
{
    return s_value_memory.load(std::memory_order_relaxed);
}

void add_value_memory(int64_t bytes)
{
    s_value_memory.fetch_add(bytes, std::memory_order_relaxed);
}

void set_value_memory_limit(int64_t bytes)
{
    s_value_memory_limit = bytes;
}

int64_t get_value_memory_limit()
{
    return s_value_memory_limit;
}
} // namespace kxswf
