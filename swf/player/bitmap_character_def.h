#ifndef KXSWF_BITMAP_CHARACTER_DEF_H_INCLUDED
#define KXSWF_BITMAP_CHARACTER_DEF_H_INCLUDED

#include "character_def.h"

namespace kxswf
{
class bitmap_info;

//! A bitmap definition: the dictionary keeps its bitmap in the movie's list.
class bitmap_character_def : public character_def
{
public:
    explicit bitmap_character_def(player* p) : character_def(p) {}
    virtual bitmap_info* get_bitmap_info() = 0;
};
} // namespace kxswf

#endif
