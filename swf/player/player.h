#ifndef KXSWF_PLAYER_H_INCLUDED
#define KXSWF_PLAYER_H_INCLUDED

#include <mutex>

#include "container.h"
#include "kx_string.h"
#include "smart_ptr.h"

namespace kxswf
{
class character_def;
class movie_definition;

typedef hash<kx_stringi, smart_ptr<character_def>, stringi_hash_functor> movie_library;

//! The context in which movies are loaded and played: the library of loaded
//! movie definitions, the work directory, the host's user data.
class player : public ref_counted
{
public:
    //! Players constructed and not yet destroyed.
    static int s_player_count;
    //! Guards the process-wide tables (tag loaders, method tables) and the
    //! player count: a loader thread may create the first player.
    static std::mutex& get_shared_tables_mutex();
    //! Nested movie reads (imports of imports) deeper than this are refused.
    static constexpr int MAX_NESTED_LOADS = 32;

    player();
    ~player() override;

    //! The movie read from the file, from the library when the name (in any
    //! capitalisation) was read before; null when it cannot be opened or is
    //! being read right now (a movie importing itself, directly or not).
    movie_definition* create_movie(const char* filename);

    //! A null directory is ignored.
    void set_workdir(const char* dir);
    const char* get_workdir() const { return m_workdir.c_str(); }

    movie_library* get_chardef_library() { return &m_chardef_library; }
    //! Releases the library, reporting definitions that others still hold.
    void clear_library();

    void set_flash_vars(const kx_string& vars) { m_flash_vars = vars; }
    const kx_string& get_flash_vars() const { return m_flash_vars; }

    void set_userdata(void* data) { m_userdata = data; }
    void* get_userdata() const { return m_userdata; }

    void verbose_parse(bool verbose);
    void verbose_action(bool verbose);

private:
    player(const player&) = delete;
    player& operator=(const player&) = delete;

    kx_string m_workdir;
    movie_library m_chardef_library;
    kx_string m_flash_vars;
    void* m_userdata;
    // Names whose movies are being read now.
    hash<kx_stringi, bool, stringi_hash_functor> m_loading;
    int m_nested_loads;
};
} // namespace kxswf

#endif
