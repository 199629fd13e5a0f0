#ifndef KXSWF_PLACE_OBJECT_H_INCLUDED
#define KXSWF_PLACE_OBJECT_H_INCLUDED

#include <cstdint>

#include "action_buffer.h"
#include "as_value.h"
#include "character.h"
#include "event_id.h"
#include "execute_tag.h"

namespace kxswf
{
class movie_definition_sub;
class stream;

//! One clip-event handler of a placement: the event and its function.
struct swf_event
{
    event_id m_event;
    as_value m_method;
};

//! PlaceObject, PlaceObject2 and PlaceObject3: put a character at a depth,
//! move the object there or replace it.
class place_object_2 : public execute_tag
{
public:
    enum place_type
    {
        PLACE = 0,
        MOVE = 1,
        REPLACE = 2
    };

    place_object_2();
    ~place_object_2() override;

    //! Reads the tag and remembers its transforms per depth in the
    //! definition being loaded.
    void read(player* player_ptr, stream* in, int tag_type, int movie_version, movie_definition_sub* m);

    void execute(character* target) override;
    void execute_state(character* target) override { execute(target); }
    void execute_state_reverse(character* target, int frame) override;
    //! (depth << 16) | id (0xFFFF for PlaceObject2 and 3); -1 for a move.
    int get_depth_id_of_replace_or_add_tag() const override;

    int m_tag_type;
    kx_string m_name;
    float m_ratio;
    cxform m_prev_color_transform;
    matrix m_prev_matrix;
    cxform m_color_transform;
    matrix m_matrix;
    effect m_effect;
    bool m_has_matrix;
    bool m_has_cxform;
    bool m_has_effect;
    int m_depth;
    uint16_t m_character_id;
    uint16_t m_clip_depth;
    place_type m_place_type;
    array<swf_event*> m_event_handlers;
    //! The action buffers of the clip-event records; handlers of one record
    //! share one.
    array<action_buffer*> m_event_actions;

private:
    void read_clip_actions(player* player_ptr, stream* in, int movie_version);
};

//! RemoveObject and RemoveObject2.
class remove_object_2 : public execute_tag
{
public:
    remove_object_2() : m_depth(0), m_id(-1) {}

    void read(stream* in, int tag_type);
    void execute(character* target) override;
    void execute_state(character* target) override { execute(target); }
    void execute_state_reverse(character* target, int frame) override;
    bool is_remove_tag() const override { return true; }

    int m_depth;
    int m_id;
};

//! SetBackgroundColor: the stage colour; the alpha stays the target's.
class set_background_color : public execute_tag
{
public:
    void read(stream* in);
    void execute(character* target) override;
    void execute_state(character* target) override { execute(target); }

    rgba m_color;
};

void place_object_2_loader(stream* in, int tag_type, movie_definition_sub* m);
void remove_object_2_loader(stream* in, int tag_type, movie_definition_sub* m);
void set_background_color_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
