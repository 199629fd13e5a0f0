/*
 * Keeps a clip's children in an array sorted by depth, the order its binary searches rely on.
 * Adding and removing a child can run handlers that change this same array, so code that goes on
 * afterwards holds a strong reference to the character and looks up its position again. Advancing
 * works from a copied set of references for the same reason, while drawing walks the array itself
 * and opens and closes masks as depths pass. Walks made by the name, pointer and highest-depth
 * lookups are charged to the script budget; depth searches are not.
 */
#include "display_list.h"

#include <cstdio>

#include "action_buffer.h"
#include "event_id.h"
#include "kxswf_log.h"
#include "player.h"
#include "render_handler.h"
#include "root.h"

namespace kxswf
{
namespace
{
void set_placement(character* ch, const cxform& color_xform, const matrix& mat, const effect& e, float ratio,
                   uint16_t clip_depth)
{
    ch->set_cxform(color_xform);
    ch->set_matrix(mat);
    ch->set_ratio(ratio);
    ch->set_clip_depth(clip_depth);
    ch->set_effect(e);
}
} // namespace

int display_object_info::compare(const display_object_info& a, const display_object_info& b)
{
    const int32_t da = a.m_character->get_depth();
    const int32_t db = b.m_character->get_depth();
    return da < db ? -1 : (da == db ? 0 : 1);
}

// With depths 1, 5, 5, 9, asking for 5 gives index 1, 6 gives 3 and 10 gives 4, the size. The
// result is also where a new object of that depth belongs, but it may not be a valid index, so
// callers check it against size() before reading.
int display_list::find_display_index(int depth) const
{
    // Binary search for the first object at or above the depth.
    int lo = 0;
    int hi = m_display_object_array.size();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (m_display_object_array[mid].m_character->get_depth() < depth)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int display_list::get_display_index(int depth) const
{
    const int index = find_display_index(depth);
    // The bounds test must come first, since the search may return size().
    if (index >= size() || m_display_object_array[index].m_character->get_depth() != depth)
        return -1;
    return index;
}

character* display_list::get_character_at_depth(int depth) const
{
    const int index = get_display_index(depth);
    return index < 0 ? nullptr : get_character(index);
}

// The searches below walk the list: a script that makes children without
// end pays for every walk from its budget, an action for every few children
// (each is an object of its own in memory, slower to reach than an action's
// work).
constexpr int32_t CHILDREN_PER_ACTION = 8;

void display_list::pay_for_walk() const
{
    // Integer division makes short walks free: 7 children cost 0, 20 cost 2. The charge covers the
    // full list even if the search stops early.
    spend_actions(size() / CHILDREN_PER_ACTION);
}

character* display_list::get_character_by_name(const kx_string& name) const
{
    pay_for_walk();
    // Of several children with the same name, the one at the lowest depth wins.
    for (int i = 0; i < size(); ++i) {
        character* ch = get_character(i);
        if (ch->get_name() == name)
            return ch;
    }
    return nullptr;
}

character* display_list::get_character_by_name_i(const kx_stringi& name) const
{
    pay_for_walk();
    // Names equal but for ASCII case have equal lengths.
    const int32_t length = name.length();
    for (int i = 0; i < size(); ++i) {
        character* ch = get_character(i);
        if (ch->get_name().length() == length && kx_string::stricmp(ch->get_name().c_str(), name.c_str()) == 0)
            return ch;
    }
    return nullptr;
}

int display_list::get_character_by_ptr(const character* ch) const
{
    pay_for_walk();
    for (int i = 0; i < size(); ++i)
        if (get_character(i) == ch)
            return i;
    return -1;
}

int display_list::get_highest_depth() const
{
    pay_for_walk();
    // Starting one below the first free depth makes an empty list, or one with only lower depths,
    // answer 16384. A child at 20000 makes it 20001.
    int highest = FIRST_FREE_DEPTH - 1;
    for (int i = 0; i < size(); ++i)
        if (get_character(i)->get_depth() > highest)
            highest = get_character(i)->get_depth();
    return highest + 1;
}

void display_list::add_keypress_listener(character* ch)
{
    // Only characters that have a key event at this moment are registered. Removal does not ask,
    // so a character whose handlers have changed since is still taken off.
    if (!ch || !ch->has_keypress_event())
        return;
    if (root* r = ch->get_root())
        r->get_keypress_listeners().add(ch);
}

void display_list::remove_keypress_listener(character* ch)
{
    if (!ch)
        return;
    if (root* r = ch->get_root())
        r->get_keypress_listeners().remove(ch);
}

void display_list::add_display_object(character* ch, int depth, bool replace_if_depth_is_occupied,
                                      const cxform& color_xform, const matrix& mat, const effect& e, float ratio,
                                      uint16_t clip_depth)
{
    // The list holds no reference of its own until the insertion below, and the removal before
    // that runs handlers; this reference keeps ch alive meanwhile.
    const smart_ptr<character> hold(ch);
    if (replace_if_depth_is_occupied) {
        const int existing = get_display_index(depth);
        if (existing >= 0)
            remove(existing);
    }
    // The depth is set before the insertion because the searches read it from the character, not
    // from the entry.
    ch->set_depth(depth);
    set_placement(ch, color_xform, mat, e, ratio, clip_depth);
    // The removal's handlers may have changed the list: search again.
    m_display_object_array.insert(find_display_index(depth), display_object_info(ch));
    // The frame tags run once ch is in the list with its placement set, so whatever they run can
    // find it there. They may change the list too, which is why no index is used after this point.
    ch->execute_frame_tags(0, false);
    add_keypress_listener(ch);
}

void display_list::move_display_object(int depth, bool use_cxform, const cxform& color_xform, bool use_matrix,
                                       const matrix& mat, bool use_effect, const effect& e, float ratio,
                                       uint16_t /*clip_depth*/)
{
    if (size() == 0) {
        log_error("error: move_display_object() -- no objects on display list\n");
        return;
    }
    // This is the lower bound, not an exact match. With depths 1 and 5, a move at 9 finds nothing
    // and returns silently, while a move at 3 lands on 5 and is logged as an error.
    const int index = find_display_index(depth);
    if (index >= size())
        return;
    character* ch = get_character(index);
    if (ch->get_depth() != depth) {
        log_error("error: move_display_object() -- no object at depth %d\n", depth);
        return;
    }
    // A character can refuse timeline moves, and then its ratio stays as it was too.
    if (!ch->get_accept_anim_moves())
        return;
    if (use_cxform)
        ch->set_cxform(color_xform);
    if (use_matrix)
        ch->set_matrix(mat);
    if (use_effect)
        ch->set_effect(e);
    // The ratio has no use flag, so an accepted move overwrites it even when the transforms are
    // left alone.
    ch->set_ratio(ratio);
}

void display_list::replace_display_object(character* ch, int depth, bool use_cxform, const cxform& color_xform,
                                          bool use_matrix, const matrix& mat, bool use_effect, const effect& e,
                                          float ratio, uint16_t clip_depth)
{
    const int index = find_display_index(depth);
    // With no object to inherit from, the transforms passed in are used whatever their flags say.
    if (index >= size()) {
        add_display_object(ch, depth, true, color_xform, mat, e, ratio, clip_depth);
        return;
    }
    const smart_ptr<character> old(get_character(index));
    // The transforms are copied by value before the add, whose removal runs handlers on the old
    // object. Only an object at exactly this depth is removed: with depths 1 and 7, a replace at 5
    // may borrow from 7 but leaves it in place.
    const cxform cx = use_cxform ? color_xform : old->get_cxform();
    const matrix m = use_matrix ? mat : old->get_matrix();
    const effect ef = use_effect ? e : old->get_effect();
    add_display_object(ch, depth, true, cx, m, ef, ratio, clip_depth);
}

void display_list::remove_display_object(int depth, int id)
{
    int index = get_display_index(depth);
    if (index < 0)
        return;
    if (id == -1) {
        remove(index);
        return;
    }
    // Objects of equal depth are adjacent, so the scan starts at the first and can stop at the
    // first different depth.
    for (; index < size() && get_character(index)->get_depth() == depth; ++index) {
        if (get_character(index)->get_id() == id) {
            remove(index);
            return;
        }
    }
    log_error("remove_display_object: no character at depth %d with id %d\n", depth, id);
}

void display_list::remove_display_object(character* ch)
{
    const int index = get_character_by_ptr(ch);
    if (index >= 0)
        remove(index);
}

// The order matters: the character's own children go first, then its handlers run while it is
// still in this list, and only then is its entry dropped.
void display_list::remove(int index)
{
    VDR_ASSERT(index >= 0 && index < size());
    // The entry may hold the last reference, and ch is used until the end of the function.
    const smart_ptr<character> ch(get_character(index));
    ch->clear_display_objects();
    ch->on_event(event_id(event_id::KILLFOCUS));
    ch->on_event(event_id(event_id::UNLOAD));
    // From here a depth search can no longer find the entry, so it is looked up by pointer below.
    ch->set_depth(0);
    remove_keypress_listener(ch.get_ptr());
    // The handlers may have added or removed siblings.
    const int now = get_character_by_ptr(ch.get_ptr());
    // A handler may already have removed the character, in which case there is nothing left to
    // take out.
    if (now >= 0)
        m_display_object_array.remove(now);
}

void display_list::clear()
{
    // Handlers can change the list during the removals, so the objects to remove are fixed
    // beforehand and kept alive. One that a handler has already removed is skipped by the pointer
    // lookup, and one that a handler adds stays in the list.
    array<smart_ptr<character>> objects;
    objects.resize(size());
    for (int i = 0; i < objects.size(); ++i)
        objects[i] = get_character(i);
    for (int i = 0; i < objects.size(); ++i)
        remove_display_object(objects[i].get_ptr());
}

void display_list::clear_unaffected(const array<int>& affected_depths)
{
    for (int i = 0; i < size();) {
        const int depth = get_character(i)->get_depth();
        bool affected = false;
        for (int j = 0; j < affected_depths.size() && !affected; ++j)
            affected = affected_depths[j] == depth;
        if (affected) {
            ++i;
            continue;
        }
        // The index is not advanced, because the next object moves down into this slot.
        remove(i);
    }
}

void display_list::change_character_depth(character* ch, int depth)
{
    const int index = get_character_by_ptr(ch);
    if (index < 0)
        return;
    // Removing the entry could otherwise release the character before it is inserted again.
    const smart_ptr<character> hold(ch);
    ch->set_depth(depth);
    // The entry is taken out before the search, since with its new depth in the old slot the array
    // might not be sorted. The character lands before others of the same depth, and no unload is
    // sent because this does not go through remove().
    m_display_object_array.remove(index);
    m_display_object_array.insert(find_display_index(depth), display_object_info(ch));
}

bool display_list::swap_characters(character* a, character* b)
{
    const int ia = get_character_by_ptr(a);
    const int ib = get_character_by_ptr(b);
    if (ia < 0 || ib < 0)
        return false;
    // The entries trade places and the clips their depths together, so that
    // the list stays ordered by depth.
    const int32_t depth = a->get_depth();
    a->set_depth(b->get_depth());
    b->set_depth(depth);
    // Overwriting a's entry with b drops the list's reference to a, which is needed again on the
    // next line.
    const smart_ptr<character> hold(a);
    m_display_object_array[ia].m_character = b;
    m_display_object_array[ib].m_character = a;
    return true;
}

void display_list::advance(float delta_time)
{
    const int n = size();
    if (n == 0)
        return;
    m_snapshot.resize(n);
    // These are strong references, so a character removed by a sibling's script during the loop
    // stays alive and is still advanced this time. One added during the loop waits for the next
    // call.
    for (int i = 0; i < n; ++i)
        m_snapshot[i] = get_character(i);
    for (int i = 0; i < n; ++i)
        if (character* ch = m_snapshot[i].get_ptr())
            ch->advance(delta_time);
}

void display_list::display()
{
    // Open masks, innermost last, by the depth up to which each covers. The
    // back end's mask levels close last opened first, and a mask opened
    // inside another was drawn clipped by it: an outer mask whose range ends
    // first stays open until the inner one closes, which keeps what the
    // inner one covers within both.
    array<int> open_masks;
    root* r = nullptr;
    bool root_found = false;
    for (int i = 0; i < size(); ++i) {
        character* ch = get_character(i);
        // A hidden character is skipped entirely, so a hidden mask opens no mask and clips
        // nothing.
        if (!ch->get_visible())
            continue;
        // The clip depth itself is still covered: a mask with clip depth 5 closes at depth 6. With
        // an outer mask to 10 and an inner one to 20, depth 11 closes neither, and depth 21 closes
        // both.
        while (open_masks.size() > 0 && ch->get_depth() > open_masks[open_masks.size() - 1]) {
            render::disable_mask();
            open_masks.resize(open_masks.size() - 1);
        }
        const int clip_depth = ch->get_clip_depth();
        if (clip_depth != 0)
            render::begin_submit_mask();

        // The root is looked up once, from the first visible character, and used for the whole
        // walk.
        if (!root_found) {
            player* p = ch->get_player();
            r = p ? p->get_root() : nullptr;
            root_found = true;
        }
        // While text is buffered, edit text is queued on the root's deferred list instead of being
        // drawn. The comparison with this keeps that list, when it is itself displayed, from
        // appending to itself.
        if (r && r->is_text_buffering() && &r->get_deferred_text_list() != this && ch->is(AS_EDIT_TEXT))
            r->get_deferred_text_list().m_display_object_array.push_back(display_object_info(ch));
        else
            ch->display();

        if (clip_depth != 0) {
            render::end_submit_mask();
            open_masks.push_back(clip_depth);
        }
    }
    // Masks that reach past the last object are still open here, and closing them balances each
    // submitted mask with one disable.
    for (int i = 0; i < open_masks.size(); ++i)
        render::disable_mask();
}

void display_list::clear_refs(as_object_visited* visited, as_object* owner)
{
    for (int i = 0; i < size(); ++i)
        get_character(i)->clear_refs(visited, owner);
}

void display_list::dump(kx_string& indent) const
{
    // The caller's string is extended in place, so the two spaces are taken off again at the end.
    indent += "  ";
    printf("%s*** displaylist ***\n", indent.c_str());
    for (int i = 0; i < size(); ++i) {
        const kx_string& name = get_character(i)->get_name();
        if (name.length() > 0)
            printf("%s%s\n", indent.c_str(), name.c_str());
        else
            printf("%s<noname>\n", indent.c_str());
    }
    indent.resize(indent.length() - 2);
}
} // namespace kxswf
