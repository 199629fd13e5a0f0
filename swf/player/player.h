#ifndef KXSWF_PLAYER_H_INCLUDED
#define KXSWF_PLAYER_H_INCLUDED

#include <cstdint>
#include <mutex>

#include "as_object.h"
#include "container.h"
#include "kx_string.h"
#include "ref_counted.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_object;
class character_def;
class movie_def_impl;
class root;

typedef hash<kx_stringi, smart_ptr<character_def>, stringi_hash_functor> movie_library;

//! The context in which movies are loaded and played: the global script
//! object, the heap of every script object made for this player with its
//! mark-and-sweep collector, the root now playing, the library of loaded
//! movie definitions, the work directory and the host's data.
class player : public ref_counted
{
public:
    //! Players constructed and not yet destroyed.
    static int32_t s_player_count;
    //! Nested movie reads (imports of imports) deeper than this are refused.
    static constexpr int MAX_NESTED_LOADS = 32;

    player();
    ~player() override;

    as_object* get_global() const { return m_global.get_ptr(); }
    //! The current root, or null once it has been destroyed.
    root* get_root();
    void set_root(root* r);
    //! Makes the root current and holds it: a movie loaded into the level
    //! of the root movie has nobody else to hold it.
    void adopt_root(root* r);

    //! Holds the object strongly until a collection finds it unreached.
    void register_object(as_object* obj);
    void set_alive(as_object* obj);
    bool is_garbage(as_object* obj) const;
    //! Starts a collection: every mark becomes stale.
    void set_as_garbage() { ++m_current_mark; }
    //! Marks from the global object and sweeps the heap.
    void clear_garbage();
    //! Breaks cycles through the heap's objects and releases the whole heap.
    void clear_heap();
    int32_t get_current_mark() const { return m_current_mark; }
    const array<smart_ptr<as_object>>& get_heap() const { return m_heap; }

    //! Fills the global object with the built-in globals.
    void action_init();
    //! When no player is left, frees the standard member table.
    static void action_clear();
    //! Ticks at action_init; scripts measure their time from here.
    uint64_t get_start_time() const { return m_start_time; }
    //! Passes a key transition to the script Key object.
    void notify_key_object(int code, bool down);

    //! A null directory is ignored.
    void set_workdir(const char* dir);
    const char* get_workdir() const { return m_workdir.c_str(); }

    //! The movie read from the file, from the library when the name (in any
    //! capitalisation) was read before; null when it cannot be opened or is
    //! being read right now (a movie importing itself, directly or not).
    movie_def_impl* create_movie(const char* filename);
    //! A playing instance of the movie, or null (with a line on standard
    //! error) when the movie cannot be read or instantiated.
    smart_ptr<root> load_file(const char* filename);
    //! The library of movies read so far.
    movie_library* get_chardef_library() { return &m_chardef_library; }
    //! Releases the library, reporting definitions that others still hold.
    void clear_library();

    void set_flash_vars(const kx_string& vars) { m_flash_vars = vars; }
    const kx_string& get_flash_vars() const { return m_flash_vars; }

    void* get_userdata() const { return m_userdata; }
    void set_userdata(void* data) { m_userdata = data; }

    //! What this player's movies hold and the bound they are kept to: their
    //! scripts stop, and their clips place nothing more, while it is passed.
    value_account* get_value_account() const { return m_account; }

    //! A runaway recursion stops every script of this player for good: the
    //! running ones end at their next action and none starts again.
    void abort_scripts() { m_scripts_aborted = true; }
    bool scripts_aborted() const { return m_scripts_aborted; }

    void verbose_parse(bool verbose);
    void verbose_action(bool verbose);

    //! Players alive in the process.
    static int32_t get_player_count();
    //! Guards the player count and the process-wide tables it governs (tag
    //! loaders, method tables): a loader thread may create the first player.
    static std::mutex& get_shared_tables_mutex();

private:
    // Removes the unreached objects (all of them when everything is true)
    // from the heap after breaking the cycles among them.
    void sweep(bool everything);
    // The held objects that lie on a reference cycle.
    void find_cycles(const as_object_visited& held, as_object_visited* cyclic);

    player(const player&) = delete;
    player& operator=(const player&) = delete;

    // First: every other field may charge it.
    value_account* m_account;
    array<smart_ptr<as_object>> m_heap;
    int32_t m_current_mark;
    smart_ptr<as_object> m_global;
    uint64_t m_start_time;
    weak_ptr<root> m_current_root;
    smart_ptr<root> m_adopted_root;
    kx_string m_workdir;
    movie_library m_chardef_library;
    kx_string m_flash_vars;
    void* m_userdata;
    // Names whose movies are being read now.
    hash<kx_stringi, bool, stringi_hash_functor> m_loading;
    int32_t m_nested_loads;
    bool m_scripts_aborted = false;
};
} // namespace kxswf

#endif
