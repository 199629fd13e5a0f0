#ifndef KXSWF_MOVIE_DEF_CACHE_H_INCLUDED
#define KXSWF_MOVIE_DEF_CACHE_H_INCLUDED

namespace kxswf
{
class movie_definition;
class root;

//! What a play-through reports: pushes past a stopped frame, giving up and
//! jumps forward after the movie went back.
class play_through_listener
{
public:
    virtual ~play_through_listener() {}
    //! The kick count before it is raised.
    virtual void kicked(int count) { (void)count; }
    virtual void stalled() {}
    virtual void looped_back(int frame) { (void)frame; }
};

//! Advances the root by 0.01 s and displays it until its last frame, pushing
//! it on past stopped frames; eleven pushes in a row without a normal
//! advance give up.
void play_through(root* r, play_through_listener* listener);

//! Plays a definition through once with no render or sound handler
//! installed, so that its shapes build the meshes a cache file keeps.
void precompute_cached_data(movie_definition* def);
} // namespace kxswf

#endif
