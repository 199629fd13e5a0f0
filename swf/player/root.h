#ifndef KXSWF_ROOT_H_INCLUDED
#define KXSWF_ROOT_H_INCLUDED

#include "display_list.h"
#include "listener.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_object;
class player;

//! The root of a playing movie: the root movie clip and the list of objects
//! advanced every frame. Registers itself as its player's root.
class root : public ref_counted
{
public:
    root(player* player_ptr, as_object* root_movie);
    ~root() override;

    as_object* get_root_movie() const { return m_movie.get_ptr(); }
    void set_root_movie(as_object* movie) { m_movie = movie; }
    player* get_player() { return m_player.get_ptr(); }
    //! Objects whose advance runs every frame (timers, loaders, sockets).
    listener& get_listeners() { return m_listeners; }

    //! Display objects that take key presses.
    listener& get_keypress_listeners() { return m_keypress_listeners; }
    //! While on, text fields are not drawn with their clips but collected
    //! in the deferred-text list and drawn after everything else.
    bool is_text_buffering() const { return m_text_buffering; }
    void set_text_buffering(bool on) { m_text_buffering = on; }
    display_list& get_deferred_text_list() { return m_deferred_text; }

    //! One collection: stale marks, the display tree's alive, then the
    //! player's mark from the global object and sweep.
    void collect_garbage();

private:
    weak_ptr<player> m_player;
    smart_ptr<as_object> m_movie;
    listener m_listeners;
    listener m_keypress_listeners;
    bool m_text_buffering;
    display_list m_deferred_text;
};
} // namespace kxswf

#endif
