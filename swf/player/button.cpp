/*
 * Parses button tags into definitions and runs the live buttons made from them. A definition holds
 * the records (what to show in which state), the actions and, from a separate later tag, the
 * sounds; its instances share it. An instance makes a child for each record it can resolve and
 * keeps it at the record's index, so loops may use one index for both arrays. A mouse event picks
 * a row of a transition table, which sets the state, and that state decides which children are
 * advanced, drawn and measured. Scripts run in the parent sprite, not in the button.
 */
#include "button.h"

#include <cfloat>

#include "action_buffer.h"
#include "event_id.h"
#include "filter.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "sound_handler.h"
#include "sound_sample.h"
#include "sprite_instance.h"
#include "stream.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
// The key code each key field of a condition stands for (0: none); fields
// from 32 on are the key code itself.
const int s_key_fields[32] = {0,  37, 39, 36, 35, 45, 46, 0, 8, 0, 0, 0, 0, 13, 38, 40,
                              34, 33, 9,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0};

// The field must not be negative; on_event masks it to 0 to 127. Field 1 gives 37, field 13 gives
// 13, and field 65 is past the table and gives 65.
int key_code_of_field(int field)
{
    return field >= 32 ? field : s_key_fields[field];
}

// What one mouse event does. The row depends on the event alone, so the state before it is never
// consulted.
struct transition
{
    int new_state;
    // A single bit, tested against the condition bits of each action.
    int condition;
    int sound; // -1: none
};

// Events 1 to 7.
const transition s_transitions[8] = {
    {0, 0, -1},
    {button_character_instance::DOWN, 0x04, 2},  // press
    {button_character_instance::OVER, 0x08, 3},  // release
    {button_character_instance::UP, 0x40, -1},   // release outside
    {button_character_instance::OVER, 0x01, 1},  // roll over
    {button_character_instance::UP, 0x02, 0},    // roll out
    {button_character_instance::DOWN, 0x20, -1}, // drag over
    {button_character_instance::OVER, 0x10, -1}, // drag out
};
} // namespace

// m_character_def stays null until the first instance of the button looks the id up.
button_record::button_record()
    : m_has_blend_mode(false), m_has_filter_list(false), m_hit_test(false), m_down(false), m_over(false), m_up(false),
      m_character_id(0), m_character_def(nullptr), m_button_layer(0), m_blend_mode(0)
{}

// Returns false on a zero flag byte, which ends the record list; only that byte has then been
// consumed and the record must not be kept.
bool button_record::read(stream* in, int tag_type, movie_definition_sub* /*m*/)
{
    const int flags = in->read_u8();
    if (flags == 0)
        return false;
    // Flags 0x0B, for example, mean hit area, over and up, but not down.
    m_has_blend_mode = (flags & 0x20) != 0;
    m_has_filter_list = (flags & 0x10) != 0;
    m_hit_test = (flags & 0x08) != 0;
    m_down = (flags & 0x04) != 0;
    m_over = (flags & 0x02) != 0;
    m_up = (flags & 0x01) != 0;
    m_character_id = in->read_u16();
    m_button_layer = in->read_u16();
    m_button_matrix.read(in);
    // Only the newer tag stores these fields. Filters come before the blend mode in the stream, so
    // swapping the two reads would misread both.
    if (tag_type == TAG_DEFINE_BUTTON2) {
        m_button_cxform.read_rgba(in);
        if (m_has_filter_list)
            read_filter_list(in, m_effect);
        if (m_has_blend_mode)
            m_blend_mode = blend_mode::from_number(in->read_u8());
    }
    return true;
}

// The action buffers belong to this object; read() allocates them.
button_action::~button_action()
{
    for (int i = 0; i < m_actions.size(); ++i)
        delete m_actions[i];
}

// The older tag stores no conditions, so for it the caller must set m_conditions itself.
void button_action::read(stream* in, int tag_type)
{
    if (tag_type == TAG_DEFINE_BUTTON2)
        m_conditions = in->read_u16();
    action_buffer* buf = new (swf::MEMHINT_DEFAULT) action_buffer();
    buf->read(in);
    m_actions.push_back(buf);
}

button_character_definition::sound_info::sound_info()
    : m_no_multiple(false), m_stop_playback(false), m_has_envelope(false), m_has_loops(false), m_has_out_point(false),
      m_has_in_point(false), m_in_point(0), m_out_point(0), m_loop_count(0)
{}

void button_character_definition::sound_info::read(stream* in)
{
    // These two bits carry nothing used here, but skipping them lines up the six flags that
    // follow; together they fill one byte.
    in->read_uint(2);
    m_stop_playback = in->read_bool();
    m_no_multiple = in->read_bool();
    m_has_envelope = in->read_bool();
    m_has_loops = in->read_bool();
    m_has_out_point = in->read_bool();
    m_has_in_point = in->read_bool();
    // The optional fields arrive in the reverse order of their flags: in point, out point, loops,
    // envelope.
    if (m_has_in_point)
        m_in_point = static_cast<uint32_t>(in->read_u32());
    if (m_has_out_point)
        m_out_point = static_cast<uint32_t>(in->read_u32());
    if (m_has_loops)
        m_loop_count = static_cast<uint16_t>(in->read_u16());
    if (m_has_envelope) {
        const int count = in->read_u8();
        // The count comes from the file, so the tag's end bounds the loop too; a short tag yields
        // fewer envelopes than announced.
        for (int i = 0; i < count && in->get_position() < in->get_tag_end_position(); ++i) {
            envelope e;
            e.m_mark44 = static_cast<uint32_t>(in->read_u32());
            e.m_level0 = static_cast<uint16_t>(in->read_u16());
            e.m_level1 = static_cast<uint16_t>(in->read_u16());
            m_envelopes.push_back(e);
        }
    }
}

button_character_definition::button_character_definition(player* p) : character_def(p), m_menu(false), m_sound(nullptr)
{}

button_character_definition::~button_character_definition()
{
    delete m_sound;
}

// Can run more than once on a definition: first for the button's own tag, later for a sound tag,
// which touches m_sound alone.
void button_character_definition::read(stream* in, int tag_type, movie_definition_sub* m)
{
    if (tag_type == TAG_DEFINE_BUTTON) {
        for (;;) {
            button_record rec;
            if (in->get_position() >= in->get_tag_end_position() || !rec.read(in, tag_type, m))
                break;
            m_button_records.push_back(rec);
        }
        // The array grows first and the new element is filled in place, so the buffers are never
        // owned by a temporary that would delete them.
        m_button_actions.resize(m_button_actions.size() + 1);
        button_action& action = m_button_actions[m_button_actions.size() - 1];
        // 8 is the release bit of the transition table: the single script of an older button runs
        // on release.
        action.m_conditions = 8;
        action.read(in, tag_type);
    } else if (tag_type == TAG_DEFINE_BUTTON2) {
        m_menu = in->read_u8() != 0;
        const int action_offset = in->read_u16();
        const int after_offset = in->get_position();
        for (;;) {
            button_record rec;
            if (in->get_position() >= in->get_tag_end_position() || !rec.read(in, tag_type, m))
                break;
            m_button_records.push_back(rec);
        }
        // A zero offset means the button has no actions.
        if (action_offset == 0)
            return;
        // The offset counts from its own two-byte field, hence the 2. With after_offset 100 and an
        // offset of 30, the first action record starts at 128.
        int next = after_offset + action_offset - 2;
        for (;;) {
            // A record outside the tag ends the list.
            if (next < 0 || next >= in->get_tag_end_position())
                break;
            in->set_position(next);
            const int size = in->read_u16();
            const int record_start = in->get_position();
            m_button_actions.resize(m_button_actions.size() + 1);
            m_button_actions[m_button_actions.size() - 1].read(in, tag_type);
            // Size 0 marks the last record, so this test comes after the record has been read.
            if (size == 0 || in->get_position() >= in->get_tag_end_position())
                break;
            // A size below 4 cannot hold the record: the list ends.
            if (size < 4)
                break;
            // The size includes its own two bytes: a record at 128 with size 20 has record_start
            // 130, and the next starts at 148. As the size is at least 4 here, the position always
            // moves forward and the loop ends.
            next = record_start + size - 2;
        }
    } else if (tag_type == TAG_DEFINE_BUTTON_SOUND) {
        // A second sound tag for the same button replaces the first set.
        delete m_sound;
        m_sound = new (swf::MEMHINT_DEFAULT) button_sound_set;
        for (button_sound_entry& entry : m_sound->m_button_sounds) {
            entry.m_sound_id = static_cast<uint16_t>(in->read_u16());
            // An entry with id 0 has no style data behind it; reading one would eat into the next
            // entry.
            if (entry.m_sound_id == 0)
                continue;
            entry.m_sam = m->get_sound_sample(entry.m_sound_id);
            entry.m_sound_style.read(in);
        }
    }
}

character* button_character_definition::create_character_instance(character* parent, int id)
{
    return new (swf::MEMHINT_DEFAULT) button_character_instance(this, parent, id);
}

// Builds the children for every state at once; later state changes only choose among them.
button_character_instance::button_character_instance(button_character_definition* def, character* parent, int id)
    : character(def->get_player(), parent, id), m_def(def), m_mouse_state(UP)
{
    // The destructor refunds exactly this amount, so the two expressions must stay the same.
    charge_stage_bytes(static_cast<int64_t>(sizeof(button_character_instance) - sizeof(as_object)));
    const int n = def->m_button_records.size();
    // Every record gets a slot, even if it stays null. This happens before the early return below,
    // so that other methods can still index by record.
    m_record_character.resize(n);
    movie_definition* movie = parent ? parent->get_movie_definition() : nullptr;
    movie_definition_sub* sub =
        movie && movie->is(AS_MOVIE_DEFINITION_SUB) ? static_cast<movie_definition_sub*>(movie) : nullptr;
    // A record naming the button itself, or an ancestor, would nest without
    // end.
    if (instantiation_too_deep(this, id))
        return;
    for (int i = 0; i < n; ++i) {
        button_record& rec = def->m_button_records[i];
        // The lookup result is stored in the shared definition, so later instances skip it.
        // Without a suitable parent movie, unresolved records are left without a child.
        if (!rec.m_character_def && sub)
            rec.m_character_def = sub->get_character_def(rec.m_character_id);
        if (!rec.m_character_def)
            continue;
        // The records are shown as a display list's objects are: a button of
        // buttons past the movie's bound makes no more.
        if (movie_bound_reached(this, rec.m_character_id))
            break;
        const smart_ptr<character> ch(rec.m_character_def->create_character_instance(this, id));
        if (!ch.get_ptr())
            continue;
        m_record_character[i] = ch;
        ch->set_matrix(rec.m_button_matrix);
        ch->set_cxform(rec.m_button_cxform);
    }
}

button_character_instance::~button_character_instance()
{
    refund_stage_bytes(static_cast<int64_t>(sizeof(button_character_instance) - sizeof(as_object)));
    m_record_character.clear();
    m_def = nullptr;
}

// The hit-test flag plays no part: a record marked only as hit area is never drawn, yet still
// catches the pointer.
bool button_character_instance::is_shown(const button_record& rec) const
{
    switch (m_mouse_state) {
    case UP:
        return rec.m_up;
    case DOWN:
        return rec.m_down;
    case OVER:
        return rec.m_over;
    }
    return false;
}

// Returns whether an action matched, even if the parent is no sprite and its script could not run.
// Key presses run actions only; mouse events also change the state and may play a sound.
bool button_character_instance::on_event(const event_id& id)
{
    // A script run below may release this button, its parent or the definition; these holds keep
    // all three valid until the method returns.
    const smart_ptr<button_character_instance> hold_self(this);
    character* parent_ptr = get_parent();
    const smart_ptr<character> hold_parent(parent_ptr);
    const smart_ptr<button_character_definition> def = m_def;
    if (!parent_ptr || !def.get_ptr())
        return false;
    // Actions run in the parent clip.
    sprite_instance* parent = parent_ptr->is(AS_SPRITE) ? static_cast<sprite_instance*>(parent_ptr) : nullptr;

    bool ran = false;
    if (id.m_id == event_id::KEY_PRESS) {
        for (int i = 0; i < def->m_button_actions.size(); ++i) {
            const button_action& action = def->m_button_actions[i];
            // Bits 9 to 15 hold the key field: conditions 0x1A00 give field 13, the key code 13.
            const int field = (action.m_conditions >> 9) & 0x7F;
            const int code = key_code_of_field(field);
            // Code 0 stands for no key and must not match. An event that carries arguments matches
            // no action either.
            if (code != 0 && code == id.m_key_code && !id.m_args) {
                if (parent)
                    parent->do_actions(action.m_actions);
                ran = true;
            }
        }
        return ran;
    }
    // Keeps the index within the transition table, whose row 0 is only a filler.
    if (id.m_id == 0 || id.m_id > 7)
        return false;

    const transition& t = s_transitions[id.m_id];
    // The state changes before the sound and the scripts, so a script already meets the button in
    // its new state.
    m_mouse_state = static_cast<mouse_state>(t.new_state);

    sound_handler* sh = get_sound_handler();
    if (def->m_sound && sh && t.sound >= 0) {
        const button_character_definition::button_sound_entry& entry = def->m_sound->m_button_sounds[t.sound];
        if (entry.m_sound_id != 0 && entry.m_sam) {
            // With the stop flag set, the entry silences its sample instead of starting it.
            if (entry.m_sound_style.m_stop_playback)
                sh->stop_sound(entry.m_sam->m_sound_handler_id);
            else
                sh->play_sound(entry.m_sam->m_sound_handler_id, entry.m_sound_style.m_loop_count);
        }
    }

    for (int i = 0; i < def->m_button_actions.size(); ++i) {
        const button_action& action = def->m_button_actions[i];
        // An action may carry several bits: 0x0C answers both press and release.
        if (action.m_conditions & t.condition) {
            if (parent)
                parent->do_actions(action.m_actions);
            ran = true;
        }
    }
    return ran;
}

void button_character_instance::advance(float delta_time)
{
    do_mouse_drag();
    for (int i = 0; i < m_record_character.size(); ++i) {
        character* ch = m_record_character[i].get_ptr();
        if (!ch)
            continue;
        // Hidden children do not advance, so they resume where they were when their state returns;
        // they get alive() instead.
        if (is_shown(m_def->m_button_records[i]))
            ch->advance(delta_time);
        else
            ch->alive();
    }
}

// Returns the button itself, never a child. The test uses the records' definitions, so neither the
// mouse state nor what is drawn matters.
character* button_character_instance::get_topmost_mouse_entity(float x, float y)
{
    if (!get_visible())
        return nullptr;
    // The point passes from the parent's space into the button's, then through each record's
    // matrix into the space of its character.
    point p;
    m_matrix.transform_by_inverse(&p, point(x, y));
    for (int i = 0; i < m_def->m_button_records.size(); ++i) {
        const button_record& rec = m_def->m_button_records[i];
        if (rec.m_character_id < 0 || !rec.m_hit_test || !rec.m_character_def)
            continue;
        point sub;
        rec.m_button_matrix.transform_by_inverse(&sub, p);
        if (rec.m_character_def->point_test_local(sub.x, sub.y))
            return this;
    }
    return nullptr;
}

void button_character_instance::get_mouse_state(int* x, int* y, int* buttons)
{
    character::get_mouse_state(x, y, buttons);
}

void button_character_instance::execute_frame_tags(int frame, bool state_only)
{
    // Keeps the button, and with it the array being walked, alive whatever the children's tags
    // release. Hidden children run theirs too.
    const smart_ptr<button_character_instance> hold(this);
    for (int i = 0; i < m_record_character.size(); ++i)
        if (character* ch = m_record_character[i].get_ptr())
            ch->execute_frame_tags(frame, state_only);
}

void button_character_instance::display()
{
    if (!is_visible())
        return;
    // Children are drawn in record order, so a later record covers an earlier one.
    for (int i = 0; i < m_record_character.size(); ++i) {
        character* ch = m_record_character[i].get_ptr();
        if (ch && is_shown(m_def->m_button_records[i]))
            ch->display();
    }
    do_display_callback();
}

// Measures only what the current state shows, in the parent's space. Without records the caller's
// rectangle is left untouched.
void button_character_instance::get_bound(rect* bound)
{
    if (m_def->m_button_records.size() == 0)
        return;
    // Starts inverted, so the first child's rectangle replaces all four edges.
    bound->x_min = FLT_MAX;
    bound->y_min = FLT_MAX;
    bound->x_max = -FLT_MAX;
    bound->y_max = -FLT_MAX;
    for (int i = 0; i < m_record_character.size(); ++i) {
        character* ch = m_record_character[i].get_ptr();
        if (!ch || !is_shown(m_def->m_button_records[i]))
            continue;
        rect r;
        ch->get_bound(&r);
        m_matrix.transform(&r);
        bound->expand_to_rect(r);
    }
}

character_def* button_character_instance::get_character_def()
{
    return m_def.get_ptr();
}

character* button_character_instance::get_root_movie()
{
    return character::get_root_movie();
}

// 0xFE00 covers the same seven bits from which on_event takes the key field. Any nonzero field
// counts, even one that maps to no key, such as 7.
bool button_character_instance::has_keypress_event()
{
    for (int i = 0; i < m_def->m_button_actions.size(); ++i)
        if (m_def->m_button_actions[i].m_conditions & 0xFE00)
            return true;
    return false;
}

// Children are queued rather than visited here, hidden ones included, since each may be shown
// again.
void button_character_instance::mark_references(as_object_worklist& pending)
{
    character::mark_references(pending);
    for (int i = 0; i < m_record_character.size(); ++i)
        if (character* ch = m_record_character[i].get_ptr())
            pending.push_back(ch);
}

// Records keep bare character ids while being read; those are looked up only when an instance is
// made.
void button_character_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    button_character_definition* def = new (swf::MEMHINT_DEFAULT) button_character_definition(m->get_player());
    def->m_id = id;
    def->read(in, tag_type, m);
    m->add_character(id, def);
}

void button_sound_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    character_def* def = m->get_character_def(id);
    // An id that names nothing, or a character of another kind, gives null here and the tag is
    // ignored.
    button_character_definition* button = dynamic_cast<button_character_definition*>(def);
    if (button)
        button->read(in, tag_type, m);
}
} // namespace kxswf
