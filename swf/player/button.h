#ifndef KXSWF_BUTTON_H_INCLUDED
#define KXSWF_BUTTON_H_INCLUDED

#include <cstdint>

#include "character.h"
#include "character_def.h"
#include "container.h"
#include "smart_ptr.h"

namespace kxswf
{
class action_buffer;
class movie_definition_sub;
class sound_sample;
class stream;

//! One character of a button state, placed by a button record.
struct button_record
{
    button_record();
    //! False at the list's end byte.
    bool read(stream* in, int tag_type, movie_definition_sub* m);

    bool m_has_blend_mode;
    bool m_has_filter_list;
    bool m_hit_test;
    bool m_down;
    bool m_over;
    bool m_up;
    int m_character_id;
    character_def* m_character_def; // the dictionary's
    int m_button_layer;
    matrix m_button_matrix;
    cxform m_button_cxform;
    effect m_effect;
    int m_blend_mode;
};

//! Actions run on the transitions and key presses of the condition bits.
struct button_action
{
    button_action() : m_conditions(0) {}
    ~button_action();
    button_action(const button_action&) = delete;
    button_action& operator=(const button_action&) = delete;
    void read(stream* in, int tag_type);

    //! Condition bits, the key code in bits 9 to 15.
    int m_conditions;
    array<action_buffer*> m_actions; // owned
};

//! DefineButton and DefineButton2: records of the up, over, down and hit
//! states, condition actions and transition sounds.
class button_character_definition : public character_def
{
public:
    //! The SOUNDINFO of one transition sound.
    struct sound_info
    {
        struct envelope
        {
            uint32_t m_mark44;
            uint16_t m_level0;
            uint16_t m_level1;
        };

        sound_info();
        void read(stream* in);

        bool m_no_multiple;
        bool m_stop_playback;
        bool m_has_envelope;
        bool m_has_loops;
        bool m_has_out_point;
        bool m_has_in_point;
        uint32_t m_in_point;
        uint32_t m_out_point;
        uint16_t m_loop_count;
        array<envelope> m_envelopes;
    };

    struct button_sound_entry
    {
        button_sound_entry() : m_sound_id(0), m_sam(nullptr) {}
        uint16_t m_sound_id; // 0: none
        sound_sample* m_sam; // the dictionary's
        sound_info m_sound_style;
    };

    //! Roll out, roll over, press, release.
    struct button_sound_set
    {
        button_sound_entry m_button_sounds[4];
    };

    explicit button_character_definition(player* p);
    ~button_character_definition() override;

    //! Codes 7 and 34 read a button, 17 its sounds.
    void read(stream* in, int tag_type, movie_definition_sub* m);
    character* create_character_instance(character* parent, int id) override;

    bool m_menu;
    array<button_record> m_button_records;
    array<button_action> m_button_actions;
    button_sound_set* m_sound;
};

//! A placed button: one child per record, shown and advanced by its state;
//! hit tests by its hit records; transitions run actions in the parent.
class button_character_instance : public character
{
public:
    enum mouse_state
    {
        UP = 0,
        DOWN = 1,
        OVER = 2
    };

    button_character_instance(button_character_definition* def, character* parent, int id);
    ~button_character_instance() override;

    bool on_event(const event_id& id) override;
    void advance(float delta_time) override;
    character* get_topmost_mouse_entity(float x, float y) override;
    void get_mouse_state(int* x, int* y, int* buttons) override;
    void execute_frame_tags(int frame, bool state_only) override;
    void display() override;
    void get_bound(rect* bound) override;
    character_def* get_character_def() override;
    character* get_root_movie() override;
    bool has_keypress_event() override;
    bool can_handle_mouse_event() override { return true; }

    int get_mouse_state() const { return m_mouse_state; }
    //! The child of a record, null where the record has none.
    character* get_record_character(int index) const { return m_record_character[index].get_ptr(); }

protected:
    void mark_references(as_object_worklist& pending) override;

private:
    // True when the record is shown in the current state.
    bool is_shown(const button_record& rec) const;

    smart_ptr<button_character_definition> m_def;
    array<smart_ptr<character>> m_record_character;
    mouse_state m_mouse_state;
};

void button_character_loader(stream* in, int tag_type, movie_definition_sub* m);
void button_sound_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
