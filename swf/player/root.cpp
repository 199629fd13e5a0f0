#include "root.h"

#include "as_object.h"
#include "player.h"

namespace kxswf
{
root::root(player* player_ptr, as_object* root_movie)
    : m_player(player_ptr), m_movie(root_movie), m_text_buffering(false)
{
    if (player_ptr)
        player_ptr->set_root(this);
}

root::~root() {}

void root::collect_garbage()
{
    player* p = m_player.get_ptr();
    if (!p)
        return;
    p->set_as_garbage();
    if (as_object* movie = m_movie.get_ptr())
        movie->alive();
    p->clear_garbage();
}
} // namespace kxswf
