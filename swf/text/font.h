#ifndef KXSWF_FONT_H_INCLUDED
#define KXSWF_FONT_H_INCLUDED

#include "character_def.h"

namespace kxswf
{
class movie_definition_sub;

//! A font definition of a movie's dictionary: the part the dictionary, the
//! exports and the imports rely on.
class font : public character_def
{
public:
    font(player* p, movie_definition_sub* owning_movie) : character_def(p), m_owning_movie(owning_movie) {}

    bool is(int class_id) const override { return class_id == AS_FONT || character_def::is(class_id); }

    //! The movie that defined the font; an importing movie holds it too.
    movie_definition_sub* get_owning_movie() const { return m_owning_movie; }

private:
    movie_definition_sub* m_owning_movie;
};
} // namespace kxswf

#endif
