#ifndef KXSWF_BITMAP_CHARACTER_H_INCLUDED
#define KXSWF_BITMAP_CHARACTER_H_INCLUDED

#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "smart_ptr.h"

namespace kxswf
{
//! A bitmap from a bitmap tag: shapes fill with it, and placed directly it
//! draws as one quad of its size (20 twips to a pixel).
class bitmap_character : public bitmap_character_def
{
public:
    bitmap_character(player* p, bitmap_info* bi) : bitmap_character_def(p), bitmap(bi) {}

    bool is(int class_id) const override { return class_id == AS_BITMAP || class_id == AS_CHARACTER_DEF; }
    bitmap_info* get_bitmap_info() override { return bitmap.get_ptr(); }
    void display(character* instance) override;
    //! Edges count as inside.
    bool point_test_local(float x, float y) override;
    void get_bound(rect* bound) override;

    smart_ptr<bitmap_info> bitmap;
};
} // namespace kxswf

#endif
