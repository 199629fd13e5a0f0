#ifndef KXSWF_CHARACTER_H_INCLUDED
#define KXSWF_CHARACTER_H_INCLUDED

#include <cstdint>

#include "as_object.h"
#include "color.h"
#include "container.h"
#include "filter.h"
#include "geometry.h"
#include "kx_display.h"
#include "kx_string.h"
#include "smart_ptr.h"

namespace kxswf
{
class action_buffer;
class character;
class character_def;
class movie_def_impl;
class movie_definition;
class execute_tag;
struct swf_event;

//! Blend mode (0: none; the place-object record's numbers) and filters of
//! a placement.
struct effect
{
    effect() : m_blend_mode(0) {}

    int32_t m_blend_mode;
    array<filter> m_filters;
};

//! The display object: a script object with a placement on its parent's
//! display list, local and cached world transforms, and the script
//! properties (_x, _alpha, _name...) over them. Children hold their parent
//! weakly, parents their children strongly.
class character : public as_object
{
public:
    //! What the root movie drags; one per root.
    struct drag_state
    {
        drag_state()
            : m_character(nullptr), m_lock_center(false), m_bound(false), m_bound_x0(0), m_bound_y0(0), m_bound_x1(1),
              m_bound_y1(1)
        {}

        character* m_character;
        bool m_lock_center;
        bool m_bound;
        // World twips.
        float m_bound_x0;
        float m_bound_y0;
        float m_bound_x1;
        float m_bound_y1;
    };

    enum play_state
    {
        PLAY = 0,
        STOP = 1
    };

    explicit character(player* player_ptr, character* parent = nullptr, int id = -1);

    bool is(int class_id) const override { return class_id == AS_CHARACTER || as_object::is(class_id); }
    bool set_member(const kx_stringi& name, const as_value& val) override;
    bool get_member(const kx_stringi& name, as_value* val) override;
    void enumerate(as_environment* env) override { as_object::enumerate(env); }
    void advance(float /*delta_time*/) override {}

    // Display interface; the defaults do nothing or defer to the parent.
    virtual character* get_topmost_mouse_entity(float /*x*/, float /*y*/) { return nullptr; }
    //! Pointer in pixels and its buttons; zeros without a live parent.
    virtual void get_mouse_state(int* x, int* y, int* buttons);
    virtual bool get_track_as_menu() const { return false; }
    virtual float get_pixel_scale() const { return 1.0f; }
    virtual character_def* get_character(int /*id*/) { return nullptr; }
    virtual movie_definition* get_movie_definition();
    //! A play_state value.
    virtual void set_play_state(int /*state*/) {}
    virtual play_state get_play_state() const { return STOP; }
    virtual bool goto_labeled_frame(const char* /*label*/) { return false; }
    //! Removes a child from this object's display list.
    virtual void remove_display_object(character* /*ch*/) {}
    //! Empties this object's display list.
    virtual void clear_display_objects() {}
    //! A new instance of the definition in this object's place; null when the
    //! object cannot be replaced.
    virtual character* replace_me(movie_def_impl* /*def*/) { return nullptr; }
    //! Runs a frame's placement tags (state_only: no actions or sounds).
    virtual void execute_frame_tags(int /*frame*/, bool /*state_only*/) {}
    virtual const drag_state* get_drag_state();
    virtual void set_drag_state(const drag_state& /*ds*/) {}
    virtual void stop_drag() {}
    virtual character* get_root_movie();

    //! Local transforms changed by the display list or scripts mark only this
    //! object's world cache dirty; readers bring it up to date.
    virtual void update_world_matrix();
    virtual void update_world_cxform();
    virtual void display() {}
    virtual float get_height();
    virtual float get_width();
    //! The definition's bound in the parent's space (twips).
    virtual void get_bound(rect* bound);
    virtual character_def* get_character_def() { return nullptr; }
    virtual int get_current_frame() const { return -1; }
    virtual int get_frame_count() const { return -1; }
    virtual int get_loading_frame() const { return -1; }
    virtual bool has_looped() const { return false; }
    virtual void goto_frame(int /*frame*/) {}
    virtual bool get_accept_anim_moves() const { return true; }
    virtual void set_visible(bool visible) { m_visible = visible; }
    virtual bool get_visible() const { return m_visible; }
    virtual void set_display_callback(display_callback_fn callback, void* user_data)
    {
        m_display_callback = callback;
        m_display_callback_data = user_data;
    }
    display_callback_fn get_display_callback() const { return m_display_callback; }
    //! Runs the host hook after the object's own drawing, bracketed by the
    //! render handler's display-callback calls.
    virtual void do_display_callback();
    virtual bool has_keypress_event() { return false; }
    virtual bool can_handle_mouse_event() { return false; }
    virtual bool is_visible() { return true; }
    virtual bool is_enabled() const { return true; }

    character* get_parent();
    void set_parent(character* parent) { m_parent = parent; }
    int get_id() const { return m_id; }
    int32_t get_depth() const { return m_depth; }
    void set_depth(int32_t depth) { m_depth = depth; }
    const kx_string& get_name() const { return m_name; }
    void set_name(const char* name) { m_name = name; }

    const matrix& get_matrix() const { return m_matrix; }
    void set_matrix(const matrix& m)
    {
        m_matrix = m;
        m_world_matrix_dirty = true;
    }
    const cxform& get_cxform() const { return m_color_transform; }
    void set_cxform(const cxform& cx)
    {
        m_color_transform = cx;
        m_world_cxform_dirty = true;
    }
    const effect& get_effect() const { return m_effect; }
    void set_effect(const effect& e) { m_effect = e; }
    float get_ratio() const { return m_ratio; }
    void set_ratio(float ratio) { m_ratio = ratio; }
    uint16_t get_clip_depth() const { return m_clip_depth; }
    void set_clip_depth(uint16_t d) { m_clip_depth = d; }
    bool has_mouse_handler() const { return m_has_mouse_handler; }
    void set_mouse_handler(bool on) { m_has_mouse_handler = on; }

    //! The cached world transforms, brought up to date first.
    const matrix& get_world_matrix();
    const cxform& get_world_cxform();
    //! The outermost non-zero blend mode from here up: a parent's wins.
    int get_blend_mode();
    //! Moves the object under the pointer when it is the one dragged with
    //! its centre locked.
    void do_mouse_drag();
    //! The outermost object from here up whose world cache is dirty, or null.
    character* get_world_matrix_root_change();
    character* get_world_cxform_root_change();

    // Placement commands of the timeline (see display_list). The id names
    // the definition in the clip's dictionary; handlers are the placement's
    // clip events.
    virtual character* add_display_object(int /*id*/, const char* /*name*/, const array<swf_event*>* /*handlers*/,
                                          int /*depth*/, bool /*replace_if_depth_is_occupied*/,
                                          const cxform& /*color_xform*/, const matrix& /*mat*/, const effect& /*e*/,
                                          float /*ratio*/, uint16_t /*clip_depth*/)
    {
        return nullptr;
    }
    virtual void move_display_object(int /*depth*/, bool /*use_cxform*/, const cxform& /*color_xform*/,
                                     bool /*use_matrix*/, const matrix& /*mat*/, bool /*use_effect*/,
                                     const effect& /*e*/, float /*ratio*/, uint16_t /*clip_depth*/)
    {}
    virtual void replace_display_object(int /*id*/, const char* /*name*/, int /*depth*/, bool /*use_cxform*/,
                                        const cxform& /*color_xform*/, bool /*use_matrix*/, const matrix& /*mat*/,
                                        bool /*use_effect*/, const effect& /*e*/, float /*ratio*/,
                                        uint16_t /*clip_depth*/)
    {}
    virtual void remove_display_object(int /*depth*/, int /*id*/) {}
    //! The last tag before the frame that put a character at the depth.
    virtual execute_tag* find_previous_replace_or_add_tag(int /*frame*/, int /*depth*/, int /*id*/) { return nullptr; }
    virtual void set_background_color(const rgba& /*color*/) {}
    virtual float get_background_alpha() const { return 1.0f; }

    //! Queues the buffer to run with the clip's frame actions.
    virtual void add_action_buffer(const action_buffer* /*buf*/) {}
    //! Runs the actions of the frame named by the value now.
    virtual void call_frame_actions(const as_value& /*frame*/) {}
    virtual character* clone_display_object(const kx_string& /*name*/, int /*depth*/) { return nullptr; }

protected:
    int m_id;
    weak_ptr<character> m_parent;
    kx_string m_name;
    int32_t m_depth;
    cxform m_color_transform;
    bool m_world_cxform_dirty;
    cxform m_world_cxform;
    matrix m_matrix;
    bool m_world_matrix_dirty;
    matrix m_world_matrix;
    effect m_effect;
    float m_ratio;
    uint16_t m_clip_depth;
    bool m_visible;
    bool m_has_mouse_handler;
    display_callback_fn m_display_callback;
    void* m_display_callback_data;
};
} // namespace kxswf

#endif
