#ifndef KXSWF_ROOT_H_INCLUDED
#define KXSWF_ROOT_H_INCLUDED

#include <cstdarg>
#include <cstdint>

#include "character.h"
#include "color.h"
#include "display_list.h"
#include "listener.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_object;
class movie_def_impl;
class player;
class sprite_instance;

//! Pointer-button tracking of the root's button events.
struct mouse_button_state
{
    mouse_button_state() : m_mouse_button_state_last(false), m_mouse_button_state_current(false), m_mouse_inside(false)
    {}

    smart_ptr<character> m_active_entity;
    smart_ptr<character> m_topmost_entity;
    bool m_mouse_button_state_last;
    bool m_mouse_button_state_current;
    bool m_mouse_inside;
};

//! The running instance of a loaded movie, driven by the host: frame
//! timing, the viewport and display bounds, background, pointer and drag
//! state, the focused object, the key-press and per-frame listeners and the
//! deferred text. Owns the root movie clip; registers itself as its player's
//! root.
class root : public ref_counted
{
public:
    //! The definition may be null (a root for a hand-made root movie): the
    //! sizes are then 0 and every advance runs one frame.
    root(player* player_ptr, movie_def_impl* def);
    ~root() override;

    // Driven by the host.
    //! Runs a frame once a frame period has passed; with catch-up, every
    //! frame period passed (at most 10 s of frames).
    void advance(float delta_time, bool catch_up = false);
    void display();
    void begin_display();
    void end_display();
    //! The deferred text fields, drawn and released.
    void flush_buffered_text();
    //! Sizes of 0 or less are ignored.
    void set_display_viewport(int x0, int y0, int width, int height);
    int get_viewport_height() const { return m_viewport_height; }
    void set_display_bounds(int x0, int y0, int width, int height);
    void get_display_bounds(int* x0, int* y0, int* width, int* height) const
    {
        *x0 = m_display_x0;
        *y0 = m_display_y0;
        *width = m_display_width;
        *height = m_display_height;
    }
    void notify_mouse_state(int x, int y, int buttons);
    void get_mouse_state(int* x, int* y, int* buttons) const;
    character* get_root_movie() const { return m_movie.get_ptr(); }
    void set_root_movie(character* movie) { m_movie = movie; }

    // Drag, focus, keys.
    void start_drag(character* ch);
    void stop_drag() { m_drag_state.m_character = nullptr; }
    character::drag_state& get_drag_state() { return m_drag_state; }
    //! Kill focus to the old holder, set focus to the new one; the new one
    //! is stored first.
    void set_active_entity(character* ch);
    character* get_active_entity() const { return m_active_entity.get_ptr(); }
    void notify_key_event(player* player_ptr, int key_code, bool down);
    //! The button events of one pointer evaluation.
    void generate_mouse_button_events(mouse_button_state* ms);

    //! "name=value,name=value": members of the root movie clip.
    void set_flash_vars(const kx_string& vars);
    //! Accepted from 1 to 120 frames per second.
    void set_frame_rate(float rate);
    float get_frame_rate() const;
    float get_movie_fps() const { return get_frame_rate(); }
    int get_movie_version() const;
    int get_movie_width() const;
    int get_movie_height() const;
    float get_pixel_scale() const { return m_pixel_scale; }
    void set_background_color(const rgba& color) { m_background_color = color; }
    const rgba& get_background_color() const { return m_background_color; }
    void set_background_alpha(float alpha);
    float get_background_alpha() const { return m_background_color.a / 255.0f; }
    bool goto_labeled_frame(const char* label);
    void* get_userdata() const { return m_userdata; }
    void set_userdata(void* data) { m_userdata = data; }

    // Forwarded to the root movie clip.
    movie_def_impl* get_movie_definition() const { return m_def.get_ptr(); }
    int get_current_frame() const;
    character_def* get_character(int id);
    void goto_frame(int frame);
    bool has_looped() const;
    void set_play_state(int state);
    int get_play_state() const;
    void set_variable(const char* path, const char* value);
    void set_variable(const char* path, const wchar_t* value);
    const char* get_variable(const char* path) const;
    const char* call_method(const char* name, const char* format, ...);
    const char* call_method_args(const char* name, const char* format, va_list args);
    as_value call_method(const char* name, as_value* args, int nargs);
    void set_visible(bool visible);
    bool get_visible() const;
    void attach_display_callback(const char* path, display_callback_fn callback, void* user_data);

    player* get_player() { return m_player.get_ptr(); }
    //! The player's account, which every call of the host into the movie
    //! charges; null once the player is gone.
    value_account* get_value_account() const;
    //! Objects whose advance runs every frame (timers, loaders, sockets).
    listener& get_listeners() { return m_listeners; }
    //! Display objects that take key presses.
    listener& get_keypress_listeners() { return m_keypress_listeners; }
    //! While on, text fields are not drawn with their clips but collected
    //! in the deferred-text list and drawn after everything else.
    bool is_text_buffering() const { return m_text_buffering; }
    void set_text_buffering(bool on) { m_text_buffering = on; }
    display_list& get_deferred_text_list() { return m_deferred_text; }

    //! One collection: stale marks, the display tree's alive, then the
    //! player's mark from the global object and sweep.
    void collect_garbage();

    // Timing state, for tests and tools.
    float get_time_accumulator() const { return m_time_remainder; }
    float get_frame_period() const { return m_frame_period; }

private:
    void compute_pixel_scale();
    //! The root movie clip when it is a movie clip.
    sprite_instance* root_clip() const;

    smart_ptr<movie_def_impl> m_def;
    smart_ptr<character> m_movie;
    int m_viewport_x0, m_viewport_y0, m_viewport_width, m_viewport_height;
    int m_display_x0, m_display_y0, m_display_width, m_display_height;
    float m_pixel_scale;
    rgba m_background_color;
    int m_mouse_x, m_mouse_y, m_mouse_buttons;
    void* m_userdata;
    character::drag_state m_drag_state;
    mouse_button_state m_mouse_button_state;
    bool m_on_event_load_called;
    bool m_text_buffering;
    smart_ptr<character> m_active_entity;
    float m_time_remainder;
    float m_frame_period;
    float m_gc_countdown;
    display_list m_deferred_text;
    listener m_keypress_listeners;
    listener m_listeners;
    // Mutable: reading a dead link clears it.
    mutable weak_ptr<player> m_player;
};

//! The lock of the player's engine; it does nothing in this system.
struct kx_mutex
{
    void lock() {}
    void unlock() {}
};
kx_mutex& kxswf_engine_mutex();
} // namespace kxswf

#endif
