/*
 * Builds a library's file name only to report that it cannot be loaded; lookups return the handle
 * that construction set to null.
 */
#include "kx_loadlib.h"

#include <cstdio>

#include "kx_string.h"
#include "kxswf_log.h"

namespace kxswf
{
kx_loadlib::kx_loadlib(const char* name) : m_handle(nullptr)
{
    kx_string file_name("lib");
    file_name += name;
    file_name += ".so";
    log_print("can't load shared library '%s'\n", file_name.c_str());
}

kx_loadlib::~kx_loadlib() {}

void* kx_loadlib::get_function(const char*)
{
    return m_handle;
}
} // namespace kxswf
