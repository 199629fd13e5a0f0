// Touch input of a menu movie: the menu layer hit-tests the movie itself,
// keeps focus and hover per controller, plays the buttons' state labels and
// turns the pointer's history into events and script calls.
#include <cmath>
#include <cstring>

#include "RazidaZO.h"
#include "player/character.h"
#include "player/movie_def_impl.h"
#include "render_handler.h"
#include "player/root.h"
#include "player/sprite_instance.h"

using namespace kxswf;

namespace
{
// Turns pointer and key states into focus changes, label animations, listener events and script
// calls, with separate state per controller. A pointer update is converted from screen to movie
// pixels, hit-tested, and compared with the previous cursor to tell press, drag and release apart.
// Events go to the listener first and then to a script function unless the listener marked them
// handled. A click whose button plays a release animation is parked as pending and blocks that
// controller's input until UpdatePendingClicks sends it, so that method has to be called
// regularly.
sprite_instance* as_sprite(character* c)
{
    return c && c->is(AS_SPRITE) ? static_cast<sprite_instance*>(c) : nullptr;
}

// Indexed by event type, so the order must match the Event constants up to EVENT_ROLL_OUT. A null
// entry marks an event that reaches the listener but has no script function.
const char* const k_script_callbacks[] = {"on_focus_in", "on_focus_out", "on_clicked",       nullptr,      "onPress",
                                          nullptr,       "onRelease",    "onReleaseOutside", "onRollOver", "onRollOut"};
} // namespace

RazidaZO::Event::Event(character* c, int type, int controller)
    : m_character(c), m_name(c ? c->get_name().c_str() : ""), m_type(type), m_controller(controller)
{
    m_path[0] = '\0';
}

const char* RazidaZO::Event::GetCharacterPath()
{
    // The path is built on the first request and then kept in m_path, so events nobody asks about
    // cost no walk up the parents.
    if (m_path[0] != '\0' || !m_character)
        return m_path;
    RazidaZOCharacterPath(m_character, m_path, static_cast<int>(sizeof m_path));
    return m_path;
}

bool RazidaZO::CanHandleMouseEvent(character* c)
{
    if (!c)
        return false;
    // The name decides first: for a sprite with "btn" anywhere in its name the enabled flag is the
    // answer, and its mouse handlers are not consulted. A character of another type with such a
    // name accepts input at once. Without "btn" in the name a mouse handler is required.
    if (std::strstr(c->get_name().c_str(), "btn")) {
        sprite_instance* sprite = as_sprite(c);
        return !sprite || sprite->get_enabled_flag();
    }
    return c->has_mouse_handler();
}

bool RazidaZO::sprite_can_handle_mouse_event_callback(character* c)
{
    return CanHandleMouseEvent(c);
}

void RazidaZO::GetLocalPosition(character* c, float x, float y, float* outX, float* outY)
{
    *outX = *outY = 0.f;
    if (!c)
        return;
    matrix inverse;
    inverse.set_inverse(c->get_world_matrix());
    point local;
    // The input is in movie pixels and the matrices work in twips, hence the factor 20: x = 10
    // enters as 200. The result is not divided again, so it stays in twips of the character's own
    // space.
    inverse.transform(&local, point(20.0f * x, 20.0f * y));
    *outX = local.x;
    *outY = local.y;
}

character* RazidaZO::GetFocus(int controller) const
{
    if (controller < 0 || controller >= MAX_CONTROLLERS)
        return nullptr;
    return m_controllers[controller].m_focus.get_ptr();
}

bool RazidaZO::HasPendingClick() const
{
    for (const Controller& c : m_controllers)
        if (c.m_pendingClick.get_ptr())
            return true;
    return false;
}

void RazidaZO::SendEvent(Event& e)
{
    // The listener runs before the script because it can set m_bHandled and so suppress the script
    // call. The range check that follows also guards the table index.
    if (m_pListener)
        m_pListener->OnEvent(e);
    if (e.m_bHandled || e.m_type < 0 || e.m_type > Event::EVENT_ROLL_OUT)
        return;
    if (const char* name = k_script_callbacks[e.m_type])
        InvokeASCallback(e.m_character, name);
}

void RazidaZO::SetFocus(character* c, int controller)
{
    if (controller < 0 || controller >= MAX_CONTROLLERS)
        return;
    Controller& C = m_controllers[controller];
    // Setting the same focus again does nothing, so a pointer resting on a button does not restart
    // its "focus_in" animation on each update.
    if (C.m_focus.get_ptr() == c)
        return;
    smart_ptr<character> old(C.m_focus);
    sprite_instance* oldSprite = as_sprite(old.get_ptr());
    // A sprite that was disabled while focused gets neither the event nor the animation, so
    // "focus_out" does not replace the frame it shows.
    if (oldSprite && oldSprite->get_enabled_flag()) {
        Event out(oldSprite, Event::EVENT_FOCUS_OUT, controller);
        SendEvent(out);
        PlayAnim(oldSprite, "focus_out");
    }
    // The focus changes only after the old character was told, so a handler of EVENT_FOCUS_OUT
    // that calls GetFocus still sees the old one.
    C.m_focus = c;
    if (!c)
        return;
    smart_ptr<character> hold(c);
    Event in(c, Event::EVENT_FOCUS_IN, controller);
    // The listener may refuse the new focus. The old character has already lost it by then, so the
    // controller ends up with no focus instead of returning to the previous one.
    if (!m_pListener || m_pListener->CanHandleEvent(in)) {
        SendEvent(in);
        PlayAnim(c, "focus_in");
    } else {
        C.m_focus = nullptr;
    }
}

void RazidaZO::SetFocus(const char* path, int controller)
{
    // A path that is not found yields null, which clears the focus.
    SetFocus(Find(path), controller);
}

void RazidaZO::SetCursor(const char* path, int controller)
{
    // A path that is not found clears the clip, and UpdateCursor then moves nothing.
    if (controller >= 0 && controller < MAX_CONTROLLERS)
        m_controllers[controller].m_cursorClip = Find(path);
}

void RazidaZO::SetControllerEnabled(int controller, bool enabled)
{
    if (controller >= 0 && controller < MAX_CONTROLLERS)
        m_controllers[controller].m_bEnabled = enabled;
}

void RazidaZO::FSCommand(const char* command, const char* argument)
{
    if (m_pListener)
        m_pListener->OnFSCommand(command ? command : "", argument ? argument : "");
}

void RazidaZO::UpdatePendingClicks()
{
    for (int i = 0; i < MAX_CONTROLLERS; ++i) {
        Controller& C = m_controllers[i];
        if (!C.m_pendingClick.get_ptr())
            continue;
        // A button hidden during its release animation (the schedule's arrow
        // at the end of the list) is no longer played: its animation counts
        // as ended, or the controller would take no touch again.
        bool shown = true;
        // The whole parent chain is checked, since a button also disappears when a container above
        // it is hidden.
        for (character* c = C.m_pendingClick.get_ptr(); c && shown; c = c->get_parent())
            shown = c->get_visible();
        if (shown && C.m_pendingClick->get_play_state() != character::STOP)
            continue;
        smart_ptr<character> clicked(C.m_pendingClick);
        // Cleared before the event goes out, so a handler that calls HasPendingClick no longer
        // counts this click, and the local pointer keeps the button alive during the call.
        C.m_pendingClick = nullptr;
        Event e(clicked.get_ptr(), Event::EVENT_CLICKED, i);
        SendEvent(e);
    }
}

void RazidaZO::ScreenToMovie(float x, float y, float* outX, float* outY) const
{
    *outX = *outY = 0.f;
    if (!m_root.get_ptr())
        return;
    // Screen pixels to movie pixels over the display bounds.
    int x0 = 0, y0 = 0, width = 0, height = 0;
    m_root->get_display_bounds(&x0, &y0, &width, &height);
    float frameW = 0.f, frameH = 0.f;
    if (movie_def_impl* def = m_root->get_movie_definition()) {
        frameW = def->get_frame_size().x_max - def->get_frame_size().x_min;
        frameH = def->get_frame_size().y_max - def->get_frame_size().y_min;
    }
    if (render_handler* handler = get_render_handler()) {
        const orientation_mode o = handler->get_orientation();
        // With a quarter turn the movie's width runs along the display's height, so the two frame
        // sizes trade places before the scale is computed.
        if (o == ORIENTATION_90 || o == ORIENTATION_270) {
            const float t = frameW;
            frameW = frameH;
            frameH = t;
        }
    }
    // A zero-size frame or display maps everything to the origin.
    float mx = 0.f, my = 0.f;
    // Frame sizes are in twips. A frame 19200 wide is 960 movie pixels; on a display 480 wide that
    // starts at 10, screen x = 250 gives (250 - 10) / (480 / 960) = 480.
    if (width > 0 && height > 0 && frameW > 0.f && frameH > 0.f) {
        mx = (x - static_cast<float>(x0)) / (static_cast<float>(width) / (frameW / 20.0f));
        my = (y - static_cast<float>(y0)) / (static_cast<float>(height) / (frameH / 20.0f));
    }
    if (!std::isfinite(mx) || !std::isfinite(my))
        mx = my = 0.f;
    *outX = mx;
    *outY = my;
}

character* RazidaZO::TouchTargetInMovie(float mx, float my) const
{
    // The topmost character, then up to the first that takes input.
    character* start = (m_inputBehavior & INPUT_HIT_FROM_ROOT) ? GetFlashRoot() : m_context;
    if (!start)
        return nullptr;
    // The topmost character is often only a picture or text inside a button, so the walk goes up
    // the parents until one accepts input. If none does, the touch has no target, even when
    // another button lies beneath.
    for (character* c = start->get_topmost_mouse_entity(20.0f * mx, 20.0f * my); c; c = c->get_parent())
        if (CanHandleMouseEvent(c))
            return c;
    return nullptr;
}

character* RazidaZO::TouchTargetAt(float x, float y) const
{
    if (!m_root.get_ptr())
        return nullptr;
    float mx = 0.f, my = 0.f;
    ScreenToMovie(x, y, &mx, &my);
    return TouchTargetInMovie(mx, my);
}

void RazidaZO::TouchEvent(float x, float y, bool pressed, int controller)
{
    Cursor cursor;
    cursor.m_x = x;
    cursor.m_y = y;
    cursor.m_pressed = pressed ? 0 : 1;
    UpdateCursor(cursor, controller);
}

void RazidaZO::UpdateCursor(const Cursor& cursor, int controller)
{
    if (controller < 0 || controller >= MAX_CONTROLLERS || !m_root.get_ptr())
        return;
    Controller& C = m_controllers[controller];
    float mx = 0.f, my = 0.f;
    ScreenToMovie(cursor.m_x, cursor.m_y, &mx, &my);

    // The clip follows the pointer before the checks below, so it keeps moving while the
    // controller is disabled or waits for a click. The new matrix has scale 1 and replaces any
    // scaling the clip had.
    if (C.m_cursorClip.get_ptr()) {
        matrix m;
        m.set_scale_rotation(1.0f, 1.0f, cursor.m_angle);
        m.tx = 20.0f * mx;
        m.ty = 20.0f * my;
        C.m_cursorClip->set_matrix(m);
    }
    // Leaving here skips the update of m_lastCursor. A pointer that goes down while a click is
    // pending and is still down afterwards therefore counts as a fresh press on the first update
    // that gets through.
    if (!C.m_bEnabled || C.m_pendingClick.get_ptr() || !m_context)
        return;

    m_root->notify_mouse_state(static_cast<int>(mx), static_cast<int>(my), 0);

    const bool pressed = cursor.m_pressed != 0;
    const bool wasPressed = C.m_lastCursor.m_pressed != 0;
    const bool press = pressed && !wasPressed;
    // Movement counts only while pressed. The press branch is tested first, so a drag starts at
    // the earliest one update after the press.
    const bool moved = pressed && (cursor.m_x != C.m_lastCursor.m_x || cursor.m_y != C.m_lastCursor.m_y);
    const bool released = !pressed && wasPressed;

    smart_ptr<character> target(TouchTargetInMovie(mx, my));
    // While dragging, the focus stays with the character the drag began on, even if the pointer
    // crosses other buttons.
    if (target.get_ptr() && !C.m_bDragging)
        SetFocus(target.get_ptr(), controller);

    // Roll-out of the old character is sent before roll-over of the new one, and m_hover changes
    // after both. Either side may be null when the pointer enters or leaves empty space.
    if (C.m_hover.get_ptr() != target.get_ptr()) {
        if (C.m_hover.get_ptr()) {
            smart_ptr<character> old(C.m_hover);
            Event out(old.get_ptr(), Event::EVENT_ROLL_OUT, controller);
            GetLocalPosition(old.get_ptr(), mx, my, &out.m_x, &out.m_y);
            out.m_pressed = cursor.m_pressed;
            SendEvent(out);
        }
        if (target.get_ptr()) {
            Event over(target.get_ptr(), Event::EVENT_ROLL_OVER, controller);
            GetLocalPosition(target.get_ptr(), mx, my, &over.m_x, &over.m_y);
            over.m_pressed = cursor.m_pressed;
            SendEvent(over);
        }
        C.m_hover = target;
    }

    const bool sticky = (m_inputBehavior & INPUT_STICKY_FOCUS) != 0;
    // Read after the hit test, because SetFocus may have changed it or the listener refused it.
    // The local pointer makes the events below go to one character, even if a handler moves the
    // focus or removes the character.
    smart_ptr<character> F(C.m_focus);
    if (F.get_ptr() && CanHandleMouseEvent(F.get_ptr())) {
        float lx = 0.f, ly = 0.f;
        GetLocalPosition(F.get_ptr(), mx, my, &lx, &ly);
        if (press) {
            // With sticky focus a press on empty space still goes to the focused character;
            // without it, such a press drops the focus.
            if (sticky || target.get_ptr()) {
                PlayAnim(F.get_ptr(), "pressed");
                Event e(F.get_ptr(), Event::EVENT_PRESS, controller);
                e.m_x = lx;
                e.m_y = ly;
                e.m_pressed = cursor.m_pressed;
                SendEvent(e);
            } else {
                SetFocus(static_cast<character*>(nullptr), controller);
            }
        } else if (moved) {
            Event e(F.get_ptr(), Event::EVENT_DRAG, controller);
            e.m_x = lx;
            e.m_y = ly;
            e.m_pressed = cursor.m_pressed;
            SendEvent(e);
            C.m_bDragging = true;
        } else if (released) {
            // A release counts as a click only over the focused character, unless focus is sticky.
            // Pressing one button, dragging off it and letting go sends EVENT_RELEASE_OUTSIDE and
            // clears the focus.
            if (sticky || F.get_ptr() == target.get_ptr()) {
                Event e(F.get_ptr(), Event::EVENT_RELEASE, controller);
                e.m_x = lx;
                e.m_y = ly;
                e.m_pressed = cursor.m_pressed;
                if (!m_pListener || m_pListener->CanHandleEvent(e)) {
                    // "clicked" is tried only if the sprite has no "released" label. The result
                    // decides when the click is sent: at once without an animation, or through
                    // m_pendingClick when one plays.
                    const bool animated = PlayAnim(F.get_ptr(), "released") || PlayAnim(F.get_ptr(), "clicked");
                    SendEvent(e);
                    if (animated) {
                        C.m_pendingClick = F;
                    } else {
                        Event clicked(F.get_ptr(), Event::EVENT_CLICKED, controller);
                        clicked.m_x = lx;
                        clicked.m_y = ly;
                        SendEvent(clicked);
                    }
                }
            } else {
                Event e(F.get_ptr(), Event::EVENT_RELEASE_OUTSIDE, controller);
                e.m_x = lx;
                e.m_y = ly;
                e.m_pressed = cursor.m_pressed;
                SendEvent(e);
                SetFocus(static_cast<character*>(nullptr), controller);
            }
            // Any release ends the drag, also when the listener refused it, so the next hit test
            // can move the focus again.
            C.m_bDragging = false;
        } else if (!sticky && !target.get_ptr() && !C.m_bDragging) {
            SetFocus(static_cast<character*>(nullptr), controller);
        }
    }
    C.m_lastCursor = cursor;
}

void RazidaZO::UpdateInput(int keys, int controller)
{
    if (controller < 0 || controller >= MAX_CONTROLLERS)
        return;
    Controller& C = m_controllers[controller];
    smart_ptr<character> F(C.m_focus);
    if (!F.get_ptr() || keys == 0 || C.m_pendingClick.get_ptr())
        return;
    Event e(F.get_ptr(), Event::EVENT_CONTROLLER, controller);
    e.m_keys = keys;
    SendEvent(e);
    if (e.m_bHandled)
        return;

    // The focused button may be in this list too, but its distance is 0 on both axes, so the
    // one-twip thresholds below keep it from being chosen.
    FindCharacters(m_context, "btn", FILTER_VISIBLE | FILTER_ENABLED);
    const matrix& fm = F->get_world_matrix();
    const float fx = fm.tx, fy = fm.ty;
    // Offsets across the pressed direction weigh ten times as much, which favours buttons in line
    // with the focus. For up (bit 1), a button 400 twips up and 100 aside scores 400² + 1000² =
    // 1,160,000 and loses to one 800 straight up with 640,000.
    const float wy = (keys & (1 | 2)) ? 1.0f : 10.0f;
    const float wx = (keys & (4 | 8)) ? 1.0f : 10.0f;
    // Starting value for the squared, weighted distances; a candidate has to be below it to be
    // chosen.
    const float far = 2147483648.0f;
    float dUp = far, dDown = far, dLeft = far, dRight = far;
    character *up = nullptr, *down = nullptr, *left = nullptr, *right = nullptr;
    for (int i = 0; i < m_foundCount; ++i) {
        character* b = m_found[i];
        const matrix& bm = b->get_world_matrix();
        const float dy = wy * (bm.ty - fy);
        const float dx = wx * (bm.tx - fx);
        const float d = dx * dx + dy * dy;
        const bool farY = std::fabs(dy) >= 1.0f;
        const bool farX = std::fabs(dx) >= 1.0f;
        if (dy < 0 && farY && d < dUp) {
            dUp = d;
            up = b;
        }
        if (dy > 0 && farY && d < dDown) {
            dDown = d;
            down = b;
        }
        if (dx < 0 && farX && d < dLeft) {
            dLeft = d;
            left = b;
        }
        if (dx > 0 && farX && d < dRight) {
            dRight = d;
            right = b;
        }
    }
    // One action per call, in this order: up (1), down (2), left (4), right (8), confirm (16). A
    // direction without a candidate falls through, so up and confirm together confirm when nothing
    // lies above.
    if ((keys & 1) && up)
        SetFocus(up, controller);
    else if ((keys & 2) && down)
        SetFocus(down, controller);
    else if ((keys & 4) && left)
        SetFocus(left, controller);
    else if ((keys & 8) && right)
        SetFocus(right, controller);
    else if ((keys & 16) && m_pListener) {
        PlayAnim(F.get_ptr(), "clicked");
        // EVENT_CLICKED is not sent here; UpdatePendingClicks sends it once the sprite has stopped
        // or is hidden.
        C.m_pendingClick = F;
    }
}
