/*
 * Reads the SWF tags that place, move, replace and remove objects by depth or set the background
 * colour, and plays them on a character. A loader makes the tag object, lets it read itself from
 * the stream and then hands it to the movie definition. Placement tags share the definition's
 * per-depth tables of matrices and colour transforms: each one saves what earlier tags left at its
 * depth before it writes its own. The saved transforms serve to undo a move when the timeline runs
 * backwards, while undoing a replace or a remove runs an earlier tag again.
 */
#include "place_object.h"

#include "as_function.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "stream.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
// Clip-event flag bits 0..18 and the events they stand for.
const int s_flag_events[19] = {
    event_id::LOAD,      event_id::ENTER_FRAME, event_id::UNLOAD,          event_id::MOUSE_MOVE, event_id::MOUSE_DOWN,
    event_id::MOUSE_UP,  event_id::KEY_DOWN,    event_id::KEY_UP,          event_id::DATA,       event_id::INITIALIZE,
    event_id::PRESS,     event_id::RELEASE,     event_id::RELEASE_OUTSIDE, event_id::ROLL_OVER,  event_id::ROLL_OUT,
    event_id::DRAG_OVER, event_id::DRAG_OUT,    event_id::KEY_PRESS,       event_id::CONSTRUCT};

// Bit 17, the KEY_PRESS entry of the table above (1 << 17 = 0x20000). A record with this bit
// carries a key code byte before its actions; 16-bit flags cannot hold the bit.
const uint32_t KEY_PRESS_FLAG = 0x20000;

// Has to run before the tag stores its own transforms in the tables; afterwards it would fetch the
// new values and undoing a move would change nothing.
void remember_previous(movie_definition_sub* m, int depth, matrix* prev_matrix, cxform* prev_cxform)
{
    m->m_depth_matrices.get(depth, prev_matrix);
    m->m_depth_cxforms.get(depth, prev_cxform);
}
} // namespace

// PLACE is the starting type because the PlaceObject branch of read() returns without choosing
// one.
place_object_2::place_object_2()
    : m_tag_type(0), m_ratio(0.0f), m_has_matrix(false), m_has_cxform(false), m_has_effect(false), m_depth(0),
      m_character_id(0), m_clip_depth(0), m_place_type(PLACE)
{}

// The tag owns both lists. Handlers made from one record share a buffer, but the buffer stands
// once in m_event_actions and so is deleted once.
place_object_2::~place_object_2()
{
    for (int i = 0; i < m_event_handlers.size(); ++i)
        delete m_event_handlers[i];
    for (int i = 0; i < m_event_actions.size(); ++i)
        delete m_event_actions[i];
}

// The fields have no offsets of their own, so the reads must keep the order of the file: a skipped
// or swapped read shifts everything after it.
void place_object_2::read(player* player_ptr, stream* in, int tag_type, int movie_version, movie_definition_sub* m)
{
    m_tag_type = tag_type;
    if (tag_type == TAG_PLACE_OBJECT) {
        m_character_id = static_cast<uint16_t>(in->read_u16());
        m_depth = in->read_u16();
        m_matrix.read(in);
        remember_previous(m, m_depth, &m_prev_matrix, &m_prev_color_transform);
        m->m_depth_matrices.set(m_depth, m_matrix);
        // No flag announces the colour transform of a PlaceObject tag: bytes left before the end
        // of the tag mean that it is there. It has no alpha part, unlike the one read further
        // down.
        if (in->get_position() < in->get_tag_end_position()) {
            m_color_transform.read_rgb(in);
            m->m_depth_cxforms.set(m_depth, m_color_transform);
        }
        return;
    }

    in->align();
    const bool has_actions = in->read_bool();
    const bool has_clip_depth = in->read_bool();
    const bool has_name = in->read_bool();
    const bool has_ratio = in->read_bool();
    const bool has_cxform = in->read_bool();
    const bool has_matrix = in->read_bool();
    const bool has_char = in->read_bool();
    const bool flag_move = in->read_bool();
    bool has_blend_mode = false;
    bool has_filters = false;
    bool has_class_name = false;
    bool has_cache_as_bitmap = false;
    // PlaceObject3 has a second flag byte. Three skipped bits and five flags make eight, so the
    // depth after it starts on a byte boundary.
    if (tag_type == TAG_PLACE_OBJECT3) {
        in->read_uint(3);
        in->read_bool(); // has image
        has_class_name = in->read_bool();
        has_cache_as_bitmap = in->read_bool();
        has_blend_mode = in->read_bool();
        has_filters = in->read_bool();
    }
    m_depth = in->read_u16();
    // The class name and the bitmap-cache byte are not used, but they are
    // in the file: skipping them keeps the clip actions after them in step.
    if (has_class_name) {
        kx_string class_name;
        in->read_string(&class_name);
    }
    if (has_char)
        m_character_id = static_cast<uint16_t>(in->read_u16());
    remember_previous(m, m_depth, &m_prev_matrix, &m_prev_color_transform);
    if (has_matrix) {
        m_has_matrix = true;
        m_matrix.read(in);
        m->m_depth_matrices.set(m_depth, m_matrix);
    }
    if (has_cxform) {
        m_has_cxform = true;
        m_color_transform.read_rgba(in);
        m->m_depth_cxforms.set(m_depth, m_color_transform);
    }
    // Maps 0..65535 to 0..1: 13107 gives 0.2 and 65535 gives 1.0.
    if (has_ratio)
        m_ratio = static_cast<float>(in->read_u16()) / 65535.0f;
    if (has_name)
        in->read_string(&m_name);
    if (has_clip_depth)
        m_clip_depth = static_cast<uint16_t>(in->read_u16());
    if (has_filters) {
        m_has_effect = true;
        read_filter_list(in, m_effect);
    }
    if (has_blend_mode)
        m_effect.m_blend_mode = blend_mode::from_number(in->read_u8());
    if (has_cache_as_bitmap)
        in->read_u8();
    if (has_actions)
        read_clip_actions(player_ptr, in, movie_version);

    // A character id with the move flag replaces the object at the depth, an id alone places a new
    // one, and the move flag alone changes the object already there.
    if (has_char)
        m_place_type = flag_move ? REPLACE : PLACE;
    else
        m_place_type = flag_move ? MOVE : PLACE;
}

// Turns each record into one action buffer and one handler per event bit. The movie version
// decides the width of the flags: 32 bits after version 5, 16 bits up to it.
void place_object_2::read_clip_actions(player* player_ptr, stream* in, int movie_version)
{
    in->read_u16(); // reserved
    // This word is as wide as the record flags and is skipped, since the events are taken from
    // each record's own flags.
    if (movie_version > 5)
        in->read_u32();
    else
        in->read_u16();
    for (;;) {
        in->align();
        // A list without the closing zero flags ends with the tag, so the loop does not read into
        // the next one.
        if (in->get_position() >= in->get_tag_end_position())
            return;
        const uint32_t flags =
            movie_version > 5 ? static_cast<uint32_t>(in->read_u32()) : static_cast<uint32_t>(in->read_u16());
        if (flags == 0)
            return;
        int length = in->read_u32();
        uint8_t key_code = 0;
        if (flags & KEY_PRESS_FLAG) {
            key_code = static_cast<uint8_t>(in->read_u8());
            // The key code counts towards the record length: a length of 10 leaves 9 bytes of
            // actions.
            --length;
        }
        action_buffer* actions = new (swf::MEMHINT_DEFAULT) action_buffer();
        // Listed before it is read, so that the destructor also frees it when the length check
        // below returns early.
        m_event_actions.push_back(actions);
        actions->read(in, length);
        // After a mismatch the start of the next record is unknown, so reading stops; handlers of
        // earlier records stay.
        if (actions->get_length() != length) {
            log_error("swf_event::read(), event_length = %d, but read %d\n", length, actions->get_length());
            return;
        }
        if (flags > 0x80000)
            log_error("swf_event::read() -- unknown event type received, flags = 0x%x\n", flags);
        // Flags 0x402 have bits 1 and 10 set and give two handlers, ENTER_FRAME and PRESS, over
        // the same actions.
        for (int bit = 0; bit <= 18; ++bit) {
            if (!(flags & (1u << bit)))
                continue;
            swf_event* ev = new (swf::MEMHINT_DEFAULT) swf_event();
            ev->m_event = event_id(s_flag_events[bit]);
            // A record may combine a key press with other events; those get key code 0.
            ev->m_event.m_key_code = bit == 17 ? key_code : 0;
            as_s_function* func = new (swf::MEMHINT_DEFAULT) as_s_function(player_ptr, actions, 0, with_stack());
            func->set_length(actions->get_length());
            ev->m_method.set_as_object(func);
            m_event_handlers.push_back(ev);
        }
    }
}

void place_object_2::execute(character* target)
{
    switch (m_place_type) {
    case PLACE:
        target->add_display_object(m_character_id, m_name.c_str(), &m_event_handlers, m_depth,
                                   m_tag_type != TAG_PLACE_OBJECT, m_color_transform, m_matrix, m_effect, m_ratio,
                                   m_clip_depth);
        break;
    case MOVE:
        // The flags tell the target which values the tag really carried; without them an absent
        // matrix would look like a default one.
        target->move_display_object(m_depth, m_has_cxform, m_color_transform, m_has_matrix, m_matrix, m_has_effect,
                                    m_effect, m_ratio, m_clip_depth);
        break;
    case REPLACE:
        target->replace_display_object(m_character_id, m_name.c_str(), m_depth, m_has_cxform, m_color_transform,
                                       m_has_matrix, m_matrix, m_has_effect, m_effect, m_ratio, m_clip_depth);
        break;
    }
}

// Undoes execute() for the step back over this tag. A placed object is removed, by id as well as
// depth when the tag is a PlaceObject, otherwise with -1 for the id.
void place_object_2::execute_state_reverse(character* target, int frame)
{
    switch (m_place_type) {
    case PLACE:
        target->remove_display_object(m_depth, m_tag_type == TAG_PLACE_OBJECT ? m_character_id : -1);
        break;
    case MOVE:
        // Both flags are true whatever the tag carried, because the saved transforms describe the
        // depth as earlier tags left it.
        target->move_display_object(m_depth, true, m_prev_color_transform, true, m_prev_matrix, true, m_effect, m_ratio,
                                    m_clip_depth);
        break;
    case REPLACE:
        // The tag does not know which character it replaced, so the tag that put it there is
        // looked up and run again.
        if (execute_tag* last = target->find_previous_replace_or_add_tag(frame, m_depth, -1))
            last->execute_state(target);
        else
            log_error("reverse REPLACE can't find previous replace or add tag(%d, %d)\n", frame, m_depth);
        break;
    }
}

// Depth 3 with id 7 gives 0x30007 for PlaceObject and 0x3FFFF for the later forms. It depends on
// m_place_type, so read() must have run.
int place_object_2::get_depth_id_of_replace_or_add_tag() const
{
    if (m_place_type == MOVE)
        return -1;
    // Built unsigned: depths up to 65535 shifted by 16 do not fit a signed int.
    const uint32_t id = m_tag_type == TAG_PLACE_OBJECT ? m_character_id : 0xFFFFu;
    return static_cast<int>((static_cast<uint32_t>(m_depth) << 16) | id);
}

void remove_object_2::read(stream* in, int tag_type)
{
    // RemoveObject names the character before the depth. RemoveObject2 has the depth alone and
    // leaves m_id at -1.
    if (tag_type == TAG_REMOVE_OBJECT)
        m_id = in->read_u16();
    m_depth = in->read_u16();
}

void remove_object_2::execute(character* target)
{
    target->remove_display_object(m_depth, m_id);
}

void remove_object_2::execute_state_reverse(character* target, int frame)
{
    if (execute_tag* last = target->find_previous_replace_or_add_tag(frame, m_depth, m_id))
        last->execute_state(target);
    else
        log_error("reverse REMOVE can't find previous replace or add tag(%d, %d)\n", frame, m_depth);
}

void set_background_color::read(stream* in)
{
    m_color.read_rgb(in);
}

void set_background_color::execute(character* target)
{
    // Adding 0.5 before the cast rounds to nearest: an alpha of 0.25 gives 64.25 and is stored as
    // 64. The limits come before the cast because a float outside the range of uint8_t has no
    // defined conversion.
    const float alpha = 0.5f + target->get_background_alpha() * 255.0f;
    m_color.a = alpha >= 255.0f ? 255 : (alpha > 0.0f ? static_cast<uint8_t>(alpha) : 0);
    target->set_background_color(m_color);
}

// The tag is complete before the definition gets it; nothing here deletes it afterwards.
void place_object_2_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    place_object_2* tag = new (swf::MEMHINT_DEFAULT) place_object_2();
    tag->read(m->get_player(), in, tag_type, m->get_version(), m);
    m->add_execute_tag(tag);
}

void remove_object_2_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    remove_object_2* tag = new (swf::MEMHINT_DEFAULT) remove_object_2();
    tag->read(in, tag_type);
    m->add_execute_tag(tag);
}

void set_background_color_loader(stream* in, int, movie_definition_sub* m)
{
    set_background_color* tag = new (swf::MEMHINT_DEFAULT) set_background_color();
    tag->read(in);
    m->add_execute_tag(tag);
}
} // namespace kxswf
