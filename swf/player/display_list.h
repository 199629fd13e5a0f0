#ifndef KXSWF_DISPLAY_LIST_H_INCLUDED
#define KXSWF_DISPLAY_LIST_H_INCLUDED

#include <cstdint>

#include "character.h"
#include "container.h"
#include "smart_ptr.h"
#include "vdrAssert.h"

namespace kxswf
{
//! One entry of a display list.
struct display_object_info
{
    // A movie's lists are what its stage holds, counted as its values are.
    typedef void value_memory_tag;
    typedef void stage_memory_tag;

    display_object_info() {}
    explicit display_object_info(character* ch) : m_character(ch) {}

    //! -1, 0 or 1 as a's depth is below, equal to or above b's.
    static int compare(const display_object_info& a, const display_object_info& b);

    smart_ptr<character> m_character;
};

//! The objects one clip shows, sorted by depth (equal depths side by side).
//! Carries out the timeline's and scripts' placements, draws in depth order
//! with masks, and advances over a snapshot so that scripts may change the
//! list meanwhile.
class display_list
{
public:
    //! The first depth get_highest_depth hands out.
    static const int FIRST_FREE_DEPTH = 16384;

    //! With replace set, an object at exactly this depth leaves first;
    //! otherwise the new one goes before it.
    void add_display_object(character* ch, int depth, bool replace_if_depth_is_occupied, const cxform& color_xform,
                            const matrix& mat, const effect& e, float ratio, uint16_t clip_depth);
    void move_display_object(int depth, bool use_cxform, const cxform& color_xform, bool use_matrix, const matrix& mat,
                             bool use_effect, const effect& e, float ratio, uint16_t clip_depth);
    //! Transforms whose use flag is clear come from the first object at or
    //! above the depth.
    void replace_display_object(character* ch, int depth, bool use_cxform, const cxform& color_xform, bool use_matrix,
                                const matrix& mat, bool use_effect, const effect& e, float ratio, uint16_t clip_depth);
    //! id -1 removes the first object at the depth.
    void remove_display_object(int depth, int id);
    void remove_display_object(character* ch);
    //! Clears the object's own list, sends it kill focus and unload, and
    //! takes it out (by pointer: the handlers may have changed the list).
    //! The index is one of the list's own.
    void remove(int index);
    void clear();
    //! Removes every object whose depth is not in the list.
    void clear_unaffected(const array<int>& affected_depths);
    void change_character_depth(character* ch, int depth);
    //! Exchanges two entries and their depths; false (nothing changed) when
    //! either is not in the list.
    bool swap_characters(character* a, character* b);
    int get_highest_depth() const;

    //! The first index whose depth is at least the given one (the count when
    //! none is).
    int find_display_index(int depth) const;
    //! The index of the first object at exactly this depth, or -1.
    int get_display_index(int depth) const;
    character* get_character_at_depth(int depth) const;
    character* get_character_by_name(const kx_string& name) const;
    character* get_character_by_name_i(const kx_stringi& name) const;
    int get_character_by_ptr(const character* ch) const;

    void advance(float delta_time);
    void display();

    void clear_refs(as_object_visited* visited, as_object* owner);
    void dump(kx_string& indent) const;

    void add_keypress_listener(character* ch);
    void remove_keypress_listener(character* ch);

    int size() const { return m_display_object_array.size(); }
    //! Callers index with 0 to size() - 1 only: a depth from a movie goes
    //! through the depth searches, which answer -1 or null.
    character* get_character(int index) const
    {
        VDR_ASSERT(index >= 0 && index < size());
        return m_display_object_array[index].m_character.get_ptr();
    }

private:
    // A walk over the entries, charged to the running script.
    void pay_for_walk() const;

    array<display_object_info> m_display_object_array;
    // No more than the entries hold: not counted again.
    array<smart_ptr<character>> m_snapshot;
};
} // namespace kxswf

#endif
