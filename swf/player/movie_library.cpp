/*
 * Turns a file name into a movie definition and then into a playable root, with process-wide
 * settings kept in file-level statics. The host installs an opener first, since without one a
 * movie that is not already in the library cannot be created. create_movie() looks in the player's
 * library, opens and reads the file on a miss, optionally applies a cache file, and stores the
 * result. load_file() builds on it, reports a movie that was not read whole to stderr, and makes
 * the instance.
 */
#include "movie_library.h"

#include <cstdio>

#include "kx_file.h"
#include "kx_loadlib.h"
#include "kx_string.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "player.h"
#include "root.h"
#include "tag_loaders.h"

namespace kxswf
{
namespace
{
file_opener_callback s_opener_function = nullptr;
fscommand_callback s_fscommand_handler = nullptr;
bool s_use_cache_files = false;
bool s_use_cached_movie_def = true;
const kx_string s_kxswf_version("LINUX");
shared_lib_table s_shared_libs;
} // namespace

void register_file_opener_callback(file_opener_callback opener)
{
    s_opener_function = opener;
}

file_opener_callback get_file_opener_callback()
{
    return s_opener_function;
}

void register_fscommand_callback(fscommand_callback handler)
{
    s_fscommand_handler = handler;
}

fscommand_callback get_fscommand_callback()
{
    return s_fscommand_handler;
}

void set_use_cache_files(bool use)
{
    s_use_cache_files = use;
}

bool get_use_cache_files()
{
    return s_use_cache_files;
}

const char* get_kxswf_version()
{
    return s_kxswf_version.c_str();
}

shared_lib_table* get_shared_libs()
{
    return &s_shared_libs;
}

void clear_shared_libs()
{
    for (auto it = s_shared_libs.begin(); it != s_shared_libs.end(); ++it)
        delete it->second;
    // The entries are raw pointers, so they must go once the libraries are deleted, or a later
    // lookup would return a dangling one.
    s_shared_libs.clear();
}

movie_def_impl* player::create_movie(const char* filename)
{
    if (!filename)
        return nullptr;
    // What the reading makes is this player's, on whatever thread it runs.
    const value_account_scope charged(m_account);
    const kx_stringi key(filename);
    if (s_use_cached_movie_def) {
        smart_ptr<character_def> cached;
        if (m_chardef_library.get(key, &cached)) {
            if (cached != nullptr && cached->is(AS_MOVIE_DEF))
                return static_cast<movie_def_impl*>(cached.get_ptr());
            // A name held by something other than a movie definition fails here, without the file
            // being opened.
            return nullptr;
        }
    }
    // The library gets a movie only after read() returns, so a request for the same name during
    // its own reading misses above and is stopped here; the counter bounds chains of different
    // names.
    if (m_loading.get(key, nullptr) || m_nested_loads >= MAX_NESTED_LOADS) {
        log_error("error: '%s' is being loaded already; can't create movie.\n", filename);
        return nullptr;
    }
    if (!s_opener_function) {
        log_error("error: no file opener function; can't create movie.\tSee kxswf::register_file_opener_callback\n");
        return nullptr;
    }
    kx_file* in = s_opener_function(filename);
    if (!in) {
        log_error("failed to open '%s'; can't create movie.\n", filename);
        return nullptr;
    }
    if (in->get_error() != 0) {
        log_error("error: file opener can't open '%s'\n", filename);
        delete in;
        return nullptr;
    }

    ensure_loaders_registered();

    // Nothing holds the new definition until the library takes it (or, with
    // the library off, the caller).
    movie_def_impl* m = new (swf::MEMHINT_DEFAULT) movie_def_impl(this, DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    m_loading.add(key, true);
    ++m_nested_loads;
    // Takes over the file and deletes it, even when the header is bad, so in must not be used
    // afterwards.
    m->read(in);
    --m_nested_loads;
    m_loading.remove(key);

    if (s_use_cache_files) {
        // The suffix follows the full name: "a.swf" looks for "a.swf.gsc". This runs after read()
        // because cached data goes into characters already loaded.
        kx_string cache_name(filename);
        cache_name += ".gsc";
        if (kx_file* cache = s_opener_function(cache_name.c_str())) {
            if (cache->get_error() == 0)
                m->input_cached_data(cache);
            delete cache;
        }
    }

    if (s_use_cached_movie_def)
        m_chardef_library.add(key, smart_ptr<character_def>(m));
    return m;
}

smart_ptr<root> player::load_file(const char* filename)
{
    const value_account_scope charged(m_account);
    movie_def_impl* m = create_movie(filename);
    if (!m) {
        std::fprintf(stderr, "error: can't create a movie from '%s'\n", filename ? filename : "");
        return nullptr;
    }
    // The movie plays what was read, as far as that goes; which movie could
    // not be read whole is said here, as the host has no other way to know.
    const kx_string unread = m->get_unread_reason();
    // A file without a SWF header also gets here: it is reported, then instanced with its single
    // empty frame.
    if (unread.length())
        std::fprintf(stderr, "error: '%s': %s\n", filename, unread.c_str());
    smart_ptr<root> r = m->create_instance();
    if (r == nullptr) {
        std::fprintf(stderr, "error: can't create movie instance\n");
        return nullptr;
    }
    return r;
}
} // namespace kxswf
