/*
 * Runs one playing movie: it paces frames, draws, passes on mouse, key and focus input, and gives
 * the host access to the root clip's variables and methods. A definition creates the root,
 * attaches the clip and runs the tags of frame 0; after that the host drives it through advance()
 * and display(). Calls that can reach scripts first open a scope on the player's value account, so
 * that what they allocate is charged there. Handlers may drop objects while they run, so the
 * longer methods hold strong references to the root or to the characters they notify.
 */
#include "root.h"

#include <cmath>
#include <cstdarg>

#include "as_object.h"
#include "event_id.h"
#include "kx_alloc.h"
#include "kx_random.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "render_handler.h"
#include "sprite_instance.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// Catch-up runs no more than this much movie time in one call.
const float MAX_CATCH_UP_SECONDS = 10.0f;
// In seconds of advance() time. The countdown starts at 0, so the first call that runs a frame
// also collects.
const float COLLECTION_PERIOD = 2.0f;

// None of the methods here lock it; that is left to the code that calls kxswf_engine_mutex().
kx_mutex s_kxswf_engine;

// A period for the rate; 0 for a rate that paces nothing (0, negative, NaN):
// such a movie runs one frame per advance.
float frame_period_of(float rate)
{
    // A rate of 25 gives 0.04 seconds.
    return rate > 0.0f && std::isfinite(rate) ? 1.0f / rate : 0.0f;
}
} // namespace

kx_mutex& kxswf_engine_mutex()
{
    return s_kxswf_engine;
}

// Null without a player, so users of the result have to allow for that.
value_account* root::get_value_account() const
{
    const player* p = m_player.get_ptr();
    return p ? p->get_value_account() : nullptr;
}

// The local smart pointer keeps the new clip alive until the root has taken it. $version is set
// before any frame tag runs, so scripts of the first frame can read it.
root* movie_def_impl::create_root()
{
    player* p = get_player();
    root* r = new (swf::MEMHINT_DEFAULT) root(p, this);
    const smart_ptr<sprite_instance> clip(new (swf::MEMHINT_DEFAULT) sprite_instance(p, this, r, nullptr, -1));
    clip->set_member(kx_stringi("$version"), as_value(get_kxswf_version()));
    r->set_root_movie(clip.get_ptr());
    return r;
}

// Frame 0 is built here, so the clip has its first content before the first advance().
root* movie_def_impl::create_instance()
{
    // Nothing holds the root yet: the caller takes the first reference.
    root* r = create_root();
    if (character* movie = r->get_root_movie())
        movie->execute_frame_tags(0, false);
    return r;
}

// The time remainder starts at 1 second, so at 25 frames per second even a first advance() of 0
// runs a frame instead of waiting for a period to pass. Without a definition the sizes and the
// period stay 0.
root::root(player* player_ptr, movie_def_impl* def)
    : m_def(def), m_viewport_x0(0), m_viewport_y0(0), m_viewport_width(0), m_viewport_height(0), m_display_x0(0),
      m_display_y0(0), m_display_width(0), m_display_height(0), m_pixel_scale(1.0f), m_background_color(0, 0, 0, 255),
      m_mouse_x(0), m_mouse_y(0), m_mouse_buttons(0), m_userdata(nullptr), m_on_event_load_called(false),
      m_text_buffering(false), m_time_remainder(1.0f), m_frame_period(0.0f), m_gc_countdown(0.0f), m_player(player_ptr)
{
    if (def) {
        m_viewport_width = m_display_width = vdr::core::sat_cast<int>(def->get_width_pixels());
        m_viewport_height = m_display_height = vdr::core::sat_cast<int>(def->get_height_pixels());
        m_frame_period = frame_period_of(def->get_frame_rate());
    }
    compute_pixel_scale();
    // The newest root becomes the player's current one. The player refers to it weakly, so this
    // does not keep the root alive.
    if (player_ptr)
        player_ptr->set_root(this);
}

root::~root()
{
    // The clip was made from the definition and is let go before it.
    m_movie = nullptr;
    m_def = nullptr;
}

// The movie is held as a plain character, so its type is checked before the cast. Callers treat
// null as nothing to do.
sprite_instance* root::root_clip() const
{
    character* movie = m_movie.get_ptr();
    return movie && movie->is(AS_SPRITE) ? static_cast<sprite_instance*>(movie) : nullptr;
}

// Has to run again whenever the display size changes, as both setters below do.
void root::compute_pixel_scale()
{
    m_pixel_scale = 1.0f;
    if (!m_def.get_ptr())
        return;
    const rect& frame = m_def->get_frame_size();
    // Frame sizes are in twentieths of a pixel: a width of 11000 is 550 pixels.
    const float fw = (frame.x_max - frame.x_min) / 20.0f;
    const float fh = (frame.y_max - frame.y_min) / 20.0f;
    // A movie without a frame size keeps the scale 1.
    if (!(fw > 0.0f) || !(fh > 0.0f))
        return;
    const float sx = static_cast<float>(m_display_width) / fw;
    const float sy = static_cast<float>(m_display_height) / fh;
    // The larger ratio wins: a 550 x 400 movie shown at 1100 x 600 has ratios 2 and 1.5 and gets
    // the scale 2.
    m_pixel_scale = sx > sy ? sx : sy;
}

// Collects time until a frame is due, then runs one frame, or with catch_up as many as the time
// covers up to the limit. A period of 0 makes each accepted call run one frame.
void root::advance(float delta_time, bool catch_up)
{
    const value_account_scope charged(get_value_account());
    // A NaN added to the remainder would stay there and spoil every later comparison.
    if (!std::isfinite(delta_time) || delta_time < 0.0f)
        return;
    // Listeners and scripts may release the last outside reference to this root, and members are
    // still used after they return.
    const smart_ptr<root> hold(this);
    // Listeners get the time of each accepted call, also when no frame is due yet.
    m_listeners.advance(delta_time);
    m_time_remainder += delta_time;
    m_gc_countdown -= delta_time;
    if (m_time_remainder < m_frame_period)
        return;

    kx_random::next_random();
    player* p = m_player.get_ptr();
    // The variables are set before the clip's first advance, so its scripts find them there. The
    // load flag turns true later in this call and ends the repetition.
    if (!m_on_event_load_called && p)
        set_flash_vars(p->get_flash_vars());

    // The loop stays with this clip even if a script changes m_movie meanwhile.
    const smart_ptr<character> movie = m_movie;
    if (catch_up && m_frame_period > 0.0f) {
        // With a period of 0.04 seconds the limit is 250 frames, however long the host was
        // stalled.
        int frames_left = vdr::core::sat_cast<int>(std::ceil(MAX_CATCH_UP_SECONDS / m_frame_period));
        while (m_frame_period <= m_time_remainder && frames_left-- > 0) {
            if (movie.get_ptr())
                movie->advance(m_frame_period);
            if (!m_on_event_load_called) {
                // Set before the event goes out, so a handler that leads back into advance() does
                // not send LOAD twice.
                m_on_event_load_called = true;
                if (movie.get_ptr())
                    movie->on_event(event_id(event_id::LOAD));
            }
            m_time_remainder -= m_frame_period;
        }
    } else {
        // One frame receives the whole delta. With a period of 0.04 and a remainder of 0.10, the
        // subtraction below leaves 0.06 and the fmod at the end keeps 0.02.
        if (movie.get_ptr())
            movie->advance(delta_time);
        if (!m_on_event_load_called) {
            m_on_event_load_called = true;
            if (movie.get_ptr())
                movie->on_event(event_id(event_id::LOAD));
        }
        m_time_remainder -= m_frame_period;
    }

    // Collection waits until the frames are done, so it does not run between the frames of one
    // catch-up.
    if (m_gc_countdown <= 0.0f) {
        collect_garbage();
        m_gc_countdown = COLLECTION_PERIOD;
    }
    // The time of frames not run is dropped.
    if (m_frame_period > 0.0f)
        m_time_remainder = static_cast<float>(std::fmod(static_cast<double>(m_time_remainder), m_frame_period));
    else
        m_time_remainder = 0.0f;
}

// The order matters. Making the marks stale comes first, or the marks set by alive() would be
// stale too; the movie is marked before clear_garbage(), which adds what the global object reaches
// and then sweeps. Objects reached from the clip alone would otherwise count as garbage.
void root::collect_garbage()
{
    player* p = m_player.get_ptr();
    if (!p)
        return;
    p->set_as_garbage();
    if (character* movie = m_movie.get_ptr())
        movie->alive();
    p->clear_garbage();
}

void root::display()
{
    const value_account_scope charged(get_value_account());
    character* movie = m_movie.get_ptr();
    // A hidden movie does not even begin a display, so its background is not drawn either.
    if (!movie || !movie->get_visible())
        return;
    const smart_ptr<root> hold(this);
    begin_display();
    movie->display();
    // Deferred text comes after the movie and so lies over it, but it must be drawn before the
    // renderer closes the frame.
    flush_buffered_text();
    render::end_display();
}

void root::flush_buffered_text()
{
    if (m_deferred_text.size() == 0)
        return;
    m_deferred_text.display();
    // Released without the removal events: the fields still live in their
    // clips.
    m_deferred_text = display_list();
}

// Passes the renderer the viewport in pixels and the movie area it shows in twentieths of a pixel.
// When viewport and display have the same size and the offset is 0, the added terms vanish and the
// frame's own edges are used.
void root::begin_display()
{
    float x_min = 0.0f, x_max = 0.0f, y_min = 0.0f, y_max = 0.0f;
    if (m_def.get_ptr()) {
        const rect& frame = m_def->get_frame_size();
        x_min = frame.x_min;
        x_max = frame.x_max;
        y_min = frame.y_min;
        y_max = frame.y_max;
    }
    const int vw = m_viewport_width, vh = m_viewport_height;
    const int bw = m_display_width, bh = m_display_height;
    // A root without a definition has display size 0 until the host sets one; the factor 1 avoids
    // dividing by it.
    const float sx = bw > 0 ? static_cast<float>(vw) / static_cast<float>(bw) : 1.0f;
    const float sy = bh > 0 ? static_cast<float>(vh) / static_cast<float>(bh) : 1.0f;
    const float left = x_min - static_cast<float>(m_display_x0) * 20.0f * sx;
    const float right = x_max + static_cast<float>(vw - bw - m_display_x0) * 20.0f * sx;
    const float top = y_min - static_cast<float>(m_display_y0) * 20.0f * sy;
    const float bottom = y_max + static_cast<float>(vh - bh - m_display_y0) * 20.0f * sy;
    render::begin_display(m_background_color, m_viewport_x0, m_viewport_y0, vw, vh, left, right, top, bottom);
}

void root::end_display()
{
    render::end_display();
}

// Sets both rectangles, so bounds given earlier are overwritten: call set_display_bounds() after
// this, not before. A size of 0 or less changes nothing.
void root::set_display_viewport(int x0, int y0, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    m_viewport_x0 = m_display_x0 = x0;
    m_viewport_y0 = m_display_y0 = y0;
    m_viewport_width = m_display_width = width;
    m_viewport_height = m_display_height = height;
    compute_pixel_scale();
}

// Moves the display rectangle alone and leaves the viewport as it is.
void root::set_display_bounds(int x0, int y0, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    m_display_x0 = x0;
    m_display_y0 = y0;
    m_display_width = width;
    m_display_height = height;
    compute_pixel_scale();
}

// Stores the state without sending events; those come from generate_mouse_button_events().
void root::notify_mouse_state(int x, int y, int buttons)
{
    m_mouse_x = x;
    m_mouse_y = y;
    m_mouse_buttons = buttons;
}

void root::get_mouse_state(int* x, int* y, int* buttons) const
{
    *x = m_mouse_x;
    *y = m_mouse_y;
    *buttons = m_mouse_buttons;
}

void root::start_drag(character* ch)
{
    m_drag_state.m_character = ch;
    m_drag_state.m_lock_center = true;
}

// Null clears the focus. Setting the character that already has it sends no events.
void root::set_active_entity(character* ch)
{
    const value_account_scope charged(get_value_account());
    if (m_active_entity.get_ptr() == ch)
        return;
    // Keeps the old character alive through its own KILLFOCUS once the member no longer holds it.
    // The member changes first, so handlers already see the new focus.
    const smart_ptr<character> previous = m_active_entity;
    m_active_entity = ch;
    if (previous.get_ptr())
        previous->on_event(event_id(event_id::KILLFOCUS));
    if (ch)
        ch->on_event(event_id(event_id::SETFOCUS));
}

void root::notify_key_event(player* player_ptr, int key_code, bool down)
{
    const value_account_scope charged(get_value_account());
    // The Key object is updated before the listeners run, so a listener that asks it finds the new
    // state. Releases end here: listeners hear of presses alone.
    if (player_ptr)
        player_ptr->notify_key_object(key_code, down);
    if (down) {
        event_id ev(event_id::KEY_PRESS);
        ev.m_key_code = static_cast<uint8_t>(key_code);
        m_keypress_listeners.notify(ev);
    }
}

// Compares the button's last state with the current one and sends the events between them.
// Pressing on A, dragging to B and releasing there, neither being a menu, gives A DRAG_OUT,
// RELEASE_OUTSIDE and ROLL_OUT, then B ROLL_OVER.
void root::generate_mouse_button_events(mouse_button_state* ms)
{
    const value_account_scope charged(get_value_account());
    // Local strong references keep both characters alive through their handlers; they are written
    // back at the end.
    smart_ptr<character> active = ms->m_active_entity;
    smart_ptr<character> topmost = ms->m_topmost_entity;
    render::set_cursor(active.get_ptr() && active->can_handle_mouse_event() ? render_handler::ACTIVE_CURSOR
                                                                            : render_handler::SYSTEM_CURSOR);
    bool was_down = ms->m_mouse_button_state_last;
    if (was_down) {
        // With the button held, the press may pass from one menu item to another, or from nothing
        // to a menu item. Other characters keep the press they received.
        if ((!active.get_ptr() || active->get_track_as_menu()) && topmost.get_ptr() && topmost != active &&
            topmost->get_track_as_menu()) {
            active = topmost;
            active->on_event(event_id(event_id::DRAG_OVER));
            ms->m_mouse_inside = true;
        }
        if (!ms->m_mouse_inside && topmost == active) {
            if (active.get_ptr())
                active->on_event(event_id(event_id::DRAG_OVER));
            ms->m_mouse_inside = true;
        } else if (ms->m_mouse_inside && topmost != active) {
            if (active.get_ptr())
                active->on_event(event_id(event_id::DRAG_OUT));
            ms->m_mouse_inside = false;
        }
        if (!ms->m_mouse_button_state_current) {
            ms->m_mouse_button_state_last = false;
            // Falls through to the button-up part in the same call, so the character now under the
            // pointer gets its ROLL_OVER without waiting for the next update.
            was_down = false;
            if (active.get_ptr()) {
                if (ms->m_mouse_inside)
                    active->on_event(event_id(event_id::RELEASE));
                else if (!active->get_track_as_menu())
                    active->on_event(event_id(event_id::RELEASE_OUTSIDE));
            }
        }
    }
    if (!was_down) {
        if (topmost != active) {
            if (active.get_ptr())
                active->on_event(event_id(event_id::ROLL_OUT));
            active = topmost;
            if (active.get_ptr())
                active->on_event(event_id(event_id::ROLL_OVER));
            ms->m_mouse_inside = true;
        }
        if (ms->m_mouse_button_state_current) {
            if (m_active_entity != active) {
                if (m_active_entity.get_ptr()) {
                    const smart_ptr<character> focused = m_active_entity;
                    // Cleared before KILLFOCUS, so the handler sees no focus. The new character
                    // takes it just when its SETFOCUS handler returns true; otherwise nobody has
                    // the focus.
                    m_active_entity = nullptr;
                    focused->on_event(event_id(event_id::KILLFOCUS));
                }
                if (active.get_ptr() && active->on_event(event_id(event_id::SETFOCUS)))
                    m_active_entity = active;
            }
            if (active.get_ptr())
                active->on_event(event_id(event_id::PRESS));
            ms->m_mouse_button_state_last = true;
            ms->m_mouse_inside = true;
        }
    }
    ms->m_active_entity = active;
    ms->m_topmost_entity = topmost;
}

// Takes name=value pairs separated by commas: "a=1,b=2" sets a to "1" and b to "2", both as
// strings. A last part without '=' is ignored, "a=" sets an empty string, and a value cannot
// contain a comma.
void root::set_flash_vars(const kx_string& vars)
{
    character* movie = m_movie.get_ptr();
    const char* text = vars.c_str();
    const char* end = text + vars.length();
    const char* pos = text;
    while (pos < end) {
        const char* eq = pos;
        while (eq < end && *eq != '=')
            ++eq;
        if (eq >= end)
            return;
        const char* value_end = eq + 1;
        while (value_end < end && *value_end != ',')
            ++value_end;
        const kx_string name(pos, static_cast<int32_t>(eq - pos));
        const kx_string value(eq + 1, static_cast<int32_t>(value_end - eq - 1));
        if (movie)
            movie->set_member(kx_stringi(name), as_value(value));
        if (value_end >= end)
            return;
        pos = value_end + 1;
    }
}

void root::set_frame_rate(float rate)
{
    // Written so that NaN fails too; a refused rate leaves the old one in force.
    if (!(rate >= 1.0f && rate <= 120.0f))
        return;
    m_frame_period = 1.0f / rate;
    // This root is paced by its own period; the definition is told as well because
    // get_frame_rate() asks it.
    if (m_def.get_ptr())
        m_def->set_frame_rate(rate);
}

float root::get_frame_rate() const
{
    return m_def.get_ptr() ? m_def->get_frame_rate() : 0.0f;
}

int root::get_movie_version() const
{
    return m_def.get_ptr() ? m_def->get_version() : 0;
}

int root::get_movie_width() const
{
    return m_def.get_ptr() ? vdr::core::sat_cast<int>(m_def->get_width_pixels()) : 0;
}

int root::get_movie_height() const
{
    return m_def.get_ptr() ? vdr::core::sat_cast<int>(m_def->get_height_pixels()) : 0;
}

void root::set_background_alpha(float alpha)
{
    // Rounds to the nearest step: 0.5 gives 128. The result is limited to 0..255 before it is
    // narrowed.
    const float a = alpha * 255.0f + 0.5f;
    m_background_color.a = static_cast<uint8_t>(a >= 255.0f ? 255 : (a > 0.0f ? static_cast<int>(a) : 0));
}

// False for a null or unknown label, or without a definition; the clip then stays where it is.
bool root::goto_labeled_frame(const char* label)
{
    const value_account_scope charged(get_value_account());
    int frame = 0;
    if (!m_def.get_ptr() || !label || !m_def->get_labeled_frame(label, &frame))
        return false;
    if (character* movie = m_movie.get_ptr())
        movie->goto_frame(frame);
    return true;
}

int root::get_current_frame() const
{
    const character* movie = m_movie.get_ptr();
    // Frames count from 0, so -1 marks a missing clip.
    return movie ? movie->get_current_frame() : -1;
}

character_def* root::get_character(int id)
{
    character* movie = m_movie.get_ptr();
    return movie ? movie->get_character(id) : nullptr;
}

void root::goto_frame(int frame)
{
    const value_account_scope charged(get_value_account());
    if (character* movie = m_movie.get_ptr())
        movie->goto_frame(frame);
}

bool root::has_looped() const
{
    const character* movie = m_movie.get_ptr();
    return movie && movie->has_looped();
}

void root::set_play_state(int state)
{
    if (character* movie = m_movie.get_ptr())
        movie->set_play_state(state);
}

int root::get_play_state() const
{
    const character* movie = m_movie.get_ptr();
    return movie ? movie->get_play_state() : character::STOP;
}

void root::set_variable(const char* path, const char* value)
{
    const value_account_scope charged(get_value_account());
    if (sprite_instance* clip = root_clip())
        clip->set_variable(path, value);
}

void root::set_variable(const char* path, const wchar_t* value)
{
    const value_account_scope charged(get_value_account());
    if (sprite_instance* clip = root_clip())
        clip->set_variable(path, value);
}

const char* root::get_variable(const char* path) const
{
    const value_account_scope charged(get_value_account());
    sprite_instance* clip = root_clip();
    // Without a clip the result is an empty string, whereas call_method_args() returns null.
    return clip ? clip->get_variable(path) : "";
}

const char* root::call_method(const char* name, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is kept in a variable so that va_end runs before the return.
    const char* result = call_method_args(name, format, args);
    va_end(args);
    return result;
}

const char* root::call_method_args(const char* name, const char* format, va_list args)
{
    const value_account_scope charged(get_value_account());
    sprite_instance* clip = root_clip();
    return clip ? clip->call_method_args(name, format, args) : nullptr;
}

as_value root::call_method(const char* name, as_value* args, int nargs)
{
    const value_account_scope charged(get_value_account());
    sprite_instance* clip = root_clip();
    return clip ? clip->call_method(name, args, nargs) : as_value();
}

// Hiding stops display(), but advance() does not look at visibility and goes on running frames.
void root::set_visible(bool visible)
{
    if (character* movie = m_movie.get_ptr())
        movie->set_visible(visible);
}

bool root::get_visible() const
{
    const character* movie = m_movie.get_ptr();
    return movie && movie->get_visible();
}

void root::attach_display_callback(const char* path, display_callback_fn callback, void* user_data)
{
    // Without a sprite as root clip the callback is dropped without notice.
    if (sprite_instance* clip = root_clip())
        clip->attach_display_callback(path, callback, user_data);
}
} // namespace kxswf
