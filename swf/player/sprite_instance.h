#ifndef KXSWF_SPRITE_INSTANCE_H_INCLUDED
#define KXSWF_SPRITE_INSTANCE_H_INCLUDED

#include <cstdarg>
#include <cstdint>

#include "as_environment.h"
#include "character.h"
#include "container.h"
#include "display_list.h"
#include "smart_ptr.h"

namespace kxswf
{
class action_buffer;
class as_function;
class canvas;
class movie_definition_sub;
class root;

//! Display objects nested deeper than this are not made: a sprite that
//! places itself, or a button naming an ancestor, stops here.
constexpr int MAX_INSTANTIATION_DEPTH = 32;
//! True (with a log line) when a child of the parent would lie deeper than
//! MAX_INSTANTIATION_DEPTH.
bool instantiation_too_deep(character* parent, int id);
//! True when the parent's movie holds more than its bounds (its player's
//! value_account: what it holds, or what its display objects hold): a
//! display object made now would take it further, so none is, by the
//! timeline or by a script. The line naming the bound is written the first
//! time since the movie was last within them.
bool movie_bound_reached(character* parent, int id);
//! The same for an object made inside the one named, for the account's
//! movie.
bool movie_bound_reached(value_account* account, const char* where, int id);

//! The movie clip: an instance of a sprite definition or, for the root movie
//! clip, of a whole movie. Plays the definition's timeline, holds its
//! children in a display list, queues and runs its frames' actions and frame
//! scripts in its own environment, and receives the script events.
class sprite_instance : public character
{
public:
    sprite_instance(player* player_ptr, movie_definition_sub* def, root* r, character* parent, int id);
    ~sprite_instance() override;

    bool is(int class_id) const override { return class_id == AS_SPRITE || character::is(class_id); }
    const char* _typeof() override { return "movieclip"; }

    // Timeline.
    void advance(float delta_time) override;
    void execute_frame_tags(int frame, bool state_only) override;
    void goto_frame(int target_frame) override;
    //! A number (counted from 1) or a label.
    void goto_frame(const kx_string& target);
    bool goto_labeled_frame(const char* label) override;
    void execute_frame_tags_reverse(int frame);
    execute_tag* find_previous_replace_or_add_tag(int frame, int depth, int id) override;
    //! State of the removal tags of a frame.
    void execute_remove_tags(int frame);
    void set_play_state(int state) override;
    play_state get_play_state() const override { return m_play_state; }
    int get_current_frame() const override { return m_current_frame; }
    int get_frame_count() const override;
    int get_loading_frame() const override;
    bool has_looped() const override { return false; }
    void add_action_buffer(const action_buffer* buf) override;
    //! The queued frame actions, then the pending frame script.
    void do_actions();
    //! Runs the buffers now, in order, without changing the list.
    void do_actions(const array<action_buffer*>& actions);
    void call_frame_actions(const as_value& frame) override;
    void set_frame_script(int frame);
    void add_script(int frame, as_function* func);
    bool on_event(const event_id& id) override;
    //! The frame rate of the whole root.
    void set_fps(float fps);
    as_environment* get_environment() override { return &m_env; }

    // Members.
    bool get_member(const kx_stringi& name, as_value* val) override;
    bool set_member(const kx_stringi& name, const as_value& val) override;
    void notify_set_member(const kx_stringi& name, const as_value& val) override;
    void enumerate(as_environment* env) override;

    // Children.
    character* add_display_object(int id, const char* name, const array<swf_event*>* handlers, int depth,
                                  bool replace_if_depth_is_occupied, const cxform& color_xform, const matrix& mat,
                                  const effect& e, float ratio, uint16_t clip_depth) override;
    void move_display_object(int depth, bool use_cxform, const cxform& color_xform, bool use_matrix, const matrix& mat,
                             bool use_effect, const effect& e, float ratio, uint16_t clip_depth) override;
    void replace_display_object(int id, const char* name, int depth, bool use_cxform, const cxform& color_xform,
                                bool use_matrix, const matrix& mat, bool use_effect, const effect& e, float ratio,
                                uint16_t clip_depth) override;
    void replace_display_object(character* ch, const char* name, int depth, bool use_cxform, const cxform& color_xform,
                                bool use_matrix, const matrix& mat, bool use_effect, const effect& e, float ratio,
                                uint16_t clip_depth);
    void remove_display_object(int depth, int id) override;
    void remove_display_object(character* ch) override;
    void remove_display_object(const kx_string& name);
    void clear_display_objects() override;
    int get_highest_depth() const { return m_display_list.get_highest_depth(); }
    int get_id_at_depth(int depth) const;
    sprite_instance* attach_movie(const kx_string& symbol, const kx_string& instance_name, int depth);
    sprite_instance* add_empty_movieclip(const char* name, int depth);
    character* create_text_field(const char* name, int depth, int x, int y, int width, int height);
    character* clone_display_object(const kx_string& name, int depth) override;
    //! The drawing surface of the clip's drawing methods, made on first use
    //! as a child at the next free depth.
    canvas* get_canvas();
    //! Removes the canvas child; the next drawing makes a new one.
    void clear_canvas();
    character* replace_me(character_def* def);
    character* replace_me(movie_def_impl* def) override;
    character_def* find_exported_resource(const kx_string& symbol);
    display_list& get_display_list() { return m_display_list; }

    // Host access.
    const char* get_variable(const char* path);
    void set_variable(const char* path, const char* value);
    void set_variable(const char* path, const wchar_t* value);
    as_value call_method(const char* name, as_value* args, int nargs);
    const char* call_method_args(const char* name, const char* format, va_list args);
    void attach_display_callback(const char* path, display_callback_fn callback, void* user_data);

    // Geometry and pointer.
    bool hit_test(character* other);
    void get_bound(rect* bound) override;
    character* get_topmost_mouse_entity(float x, float y) override;
    bool can_handle_mouse_event() override;
    bool is_enabled() const override;
    bool has_keypress_event() override;
    void display() override;
    void update_world_matrix() override;
    void update_world_cxform() override;

    // Collector.
    void clear_refs(as_object_visited* visited, as_object* victim) override;
    void alive() override;
    using as_object::dump;
    void dump(kx_string& indent) override;

    int get_loaded_bytes() const;
    int get_file_bytes() const;
    character_def* get_character_def() override;
    movie_definition* get_movie_definition() override;
    movie_definition_sub* get_definition() const { return m_def.get_ptr(); }
    character_def* get_character(int /*id*/) override { return nullptr; }
    float get_pixel_scale() const override;
    void get_mouse_state(int* x, int* y, int* buttons) override;
    character* get_root_movie() override;
    float get_background_alpha() const override;
    void set_background_color(const rgba& color) override;
    const drag_state* get_drag_state() override;
    void set_drag_state(const drag_state& ds) override;
    void stop_drag() override;
    //! The root the clip belongs to; null once it is gone.
    root* get_root_ptr() const;
    void set_root_ptr(root* r);
    bool get_enabled_flag() const { return m_enabled; }
    bool is_loaded() const { return m_loaded; }
    //! Whether the actions of the frame a goto went to still wait for the
    //! next advance (a later goto replaces them).
    bool has_queued_goto_actions() const { return m_goto_action_list.size() > 0; }

protected:
    void mark_references(as_object_worklist& pending) override;
    void cut_references(const ref_cutter& cut, as_object_worklist& pending) override;

private:
    smart_ptr<movie_definition_sub> m_def;
    // Weak: a clip held by a script may outlive its root.
    mutable weak_ptr<root> m_root;
    display_list m_display_list;
    array<const action_buffer*> m_action_list;
    array<const action_buffer*> m_goto_action_list;
    // Init actions of frames a goto passed over, run with its target frame.
    array<const action_buffer*> m_passed_init_actions;
    play_state m_play_state;
    int m_current_frame;
    bool m_on_enter_frame;
    array<bool> m_init_actions_done;
    as_environment m_env;
    bool m_enabled;
    bool m_loaded;
    smart_ptr<character> m_canvas;
    hash<int, smart_ptr<as_function>>* m_frame_scripts;
    smart_ptr<as_function> m_pending_frame_script;
};

//! The host's rule for clips without a button-event handler: true when the
//! clip takes pointer input. None installed: such clips take none.
typedef bool (*sprite_mouse_event_callback)(character* ch);
void register_sprite_mouse_event_callback(sprite_mouse_event_callback callback);

//! The native constructor of "MovieClip": a clip of one empty frame under
//! the root movie, on no display list.
void as_global_movieclip_ctor(const fn_call& fn);
//! Fills the movie-clip method table (kind 1).
void sprite_method_map_init();
} // namespace kxswf

#endif
