#ifndef KXSWF_PLAYER_H_INCLUDED
#define KXSWF_PLAYER_H_INCLUDED

#include <cstdint>

#include "container.h"
#include "kx_string.h"
#include "ref_counted.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_object;
class movie_def_impl;
class root;

//! The context in which movies play: the global script object, the heap of
//! every script object made for this player with its mark-and-sweep
//! collector, the root now playing, the work directory and the host's data.
class player : public ref_counted
{
public:
    player();
    ~player() override;

    as_object* get_global() const { return m_global.get_ptr(); }
    //! The current root, or null once it has been destroyed.
    root* get_root();
    void set_root(root* r);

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

    const char* get_workdir() const { return m_workdir.c_str(); }
    void set_workdir(const char* dir) { m_workdir = dir; }

    //! The movie definition of a file, or null when it cannot be read.
    movie_def_impl* create_movie(const char* filename);

    void* get_userdata() const { return m_userdata; }
    void set_userdata(void* data) { m_userdata = data; }

    //! Players alive in the process.
    static int32_t get_player_count();

private:
    // Removes the unreached objects (all of them when everything is true)
    // from the heap after breaking the cycles among them.
    void sweep(bool everything);
    // The held objects that lie on a reference cycle.
    void find_cycles(const hash<as_object*, bool>& held, hash<as_object*, bool>* cyclic);

    player(const player&) = delete;
    player& operator=(const player&) = delete;

    array<smart_ptr<as_object>> m_heap;
    int32_t m_current_mark;
    smart_ptr<as_object> m_global;
    weak_ptr<root> m_current_root;
    kx_string m_workdir;
    void* m_userdata;
};
} // namespace kxswf

#endif
