// The MovieClip methods that scripts call on clips (the movie-clip method
// table) and the MovieClip constructor.
#include <cmath>

#include "as_environment.h"
#include "as_function.h"
#include "canvas.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "player.h"
#include "root.h"
#include "sprite_definition.h"
#include "sprite_instance.h"
#include "standard_members.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// Script depths count from 0 at this display-list depth.
const int SCRIPT_DEPTH_BASE = 16384;

// The clip a method acts on: this when it is a clip, else the
// environment's target when that is one.
sprite_instance* target_clip(const fn_call& fn)
{
    // The object the method was called on wins over the environment's target. Null means that
    // neither is a clip, and the methods then do nothing.
    if (fn.this_object && fn.this_object->is(AS_SPRITE))
        return static_cast<sprite_instance*>(fn.this_object);
    character* target = fn.env ? fn.env->get_target() : nullptr;
    if (target && target->is(AS_SPRITE))
        return static_cast<sprite_instance*>(target);
    return nullptr;
}

int32_t as_integer(const as_value& v)
{
    // Saturates instead of overflowing: 1e12 becomes 2147483647.
    return vdr::core::sat_cast<int32_t>(v.to_number());
}

// A script depth as a display-list depth.
int32_t script_depth(const as_value& v)
{
    // The base is added in double, so the sum cannot overflow before it is clamped. Script depth 0
    // becomes 16384, and 2147483647 stays 2147483647.
    return vdr::core::sat_cast<int32_t>(static_cast<double>(as_integer(v)) + SCRIPT_DEPTH_BASE);
}

void sprite_play(const fn_call& fn)
{
    if (sprite_instance* clip = target_clip(fn))
        clip->set_play_state(character::PLAY);
}

void sprite_stop(const fn_call& fn)
{
    if (sprite_instance* clip = target_clip(fn))
        clip->set_play_state(character::STOP);
}

// Common part of gotoAndStop and gotoAndPlay: the message is logged when the frame argument is
// missing.
void goto_and_set_state(const fn_call& fn, character::play_state state, const char* message)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    if (fn.arg_count < 1) {
        log_error("%s", message);
        return;
    }
    // Labels and numbers are both passed on as text, and goto_frame() tells them apart. NaN and
    // other types return early and leave both the frame and the play state as they were.
    const as_value& frame = fn.arg(0);
    if (frame.is_string()) {
        clip->goto_frame(frame.to_kx_string());
    } else if (frame.is_number() && !std::isnan(frame.to_number())) {
        clip->goto_frame(frame.to_kx_string());
    } else {
        return;
    }
    // Set after the jump, so the requested state is the one that remains.
    clip->set_play_state(state);
}

void sprite_goto_and_stop(const fn_call& fn)
{
    goto_and_set_state(fn, character::STOP, "error: sprite_goto_and_stop needs one arg\n");
}

void sprite_goto_and_play(const fn_call& fn)
{
    goto_and_set_state(fn, character::PLAY, "error: sprite_goto_and_play needs one arg\n");
}

void sprite_next_frame(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    if (clip->get_current_frame() < clip->get_frame_count())
        clip->goto_frame(clip->get_current_frame() + 1);
    clip->set_play_state(character::STOP);
}

void sprite_prev_frame(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    // On the first frame there is nothing to go back to, but the clip is still stopped below.
    if (clip->get_current_frame() > 0)
        clip->goto_frame(clip->get_current_frame() - 1);
    clip->set_play_state(character::STOP);
}

void sprite_get_bytes_loaded(const fn_call& fn)
{
    // Reads 0 for a clip whose definition is not a whole movie.
    if (sprite_instance* clip = target_clip(fn))
        fn.result->set_double(clip->get_loaded_bytes());
}

void sprite_get_bytes_total(const fn_call& fn)
{
    if (sprite_instance* clip = target_clip(fn))
        fn.result->set_double(clip->get_file_bytes());
}

void sprite_swap_depths(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    if (fn.arg_count != 1) {
        log_error("swapDepths needs one arg\n");
        return;
    }
    const as_value& arg = fn.arg(0);
    sprite_instance* other = nullptr;
    // A number names a script depth. If that depth is free the clip simply moves there; if a clip
    // is in it, the two change places; any other kind of character makes the call fail.
    if (arg.is_number()) {
        if (std::isnan(arg.to_number())) {
            log_error("swapDepths has received invalid arg\n");
            return;
        }
        character* parent = clip->get_parent();
        if (!parent || !parent->is(AS_SPRITE)) {
            log_error("can't do _root.swapDepths\n");
            return;
        }
        display_list& list = static_cast<sprite_instance*>(parent)->get_display_list();
        // swapDepths(3) looks at display-list depth 16387.
        const int depth = script_depth(arg);
        character* there = list.get_character_at_depth(depth);
        if (!there) {
            list.change_character_depth(clip, depth);
            return;
        }
        // The cast below needs a clip, so text fields and shapes are refused here.
        if (!there->is(AS_SPRITE)) {
            log_error("It is impossible to swap NULL character\n");
            return;
        }
        other = static_cast<sprite_instance*>(there);
    } else if (arg.is_object()) {
        as_object* obj = arg.to_object();
        if (!obj || !obj->is(AS_SPRITE)) {
            log_error("It is impossible to swap NULL character\n");
            return;
        }
        other = static_cast<sprite_instance*>(obj);
    } else {
        log_error("swapDepths has received invalid arg\n");
        return;
    }
    // This test matters mostly for a clip passed as an object, which may live anywhere; one found
    // by depth came out of this parent's own list. Swapping a clip with itself, as when the number
    // is its own depth, ends quietly below.
    character* parent = clip->get_parent();
    if (!parent || parent != other->get_parent()) {
        log_error("MovieClips should have the same parent\n");
        return;
    }
    // Only a clip parent has a display list to keep in order; in any other
    // parent the depths stay as they are.
    if (!parent->is(AS_SPRITE) || other == clip)
        return;
    // A clip already removed from its parent's list keeps its depth.
    static_cast<sprite_instance*>(parent)->get_display_list().swap_characters(clip, other);
}

void sprite_duplicate_movieclip(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    if (fn.arg_count < 2) {
        log_error("duplicateMovieClip needs 2 or 3 args\n");
        return;
    }
    // The copy goes into the clip's parent, not into the clip. The script's depth is shifted to
    // the display list's count first.
    character* copy = clip->clone_display_object(fn.arg(0).to_kx_string(), script_depth(fn.arg(1)));
    if (fn.arg_count == 3) {
        // Copied after clone_display_object() has taken over the original's members, so the init
        // object's values win where names coincide.
        if (as_object* init = fn.arg(2).to_object())
            init->copy_to(copy);
    }
    fn.result->set_as_object(copy);
}

void sprite_get_depth(const fn_call& fn)
{
    // Reverses script_depth(): list depth 16384 reads as 0, and a child placed by the timeline at
    // depth 5 reads as -16379.
    if (sprite_instance* clip = target_clip(fn))
        fn.result->set_double(static_cast<double>(clip->get_depth()) - SCRIPT_DEPTH_BASE);
}

void sprite_create_empty_movieclip(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    if (fn.arg_count != 2) {
        log_error("createEmptyMovieClip needs 2 args\n");
        return;
    }
    // The result is a null object when the movie's limits do not allow another clip.
    fn.result->set_as_object(clip->add_empty_movieclip(fn.arg(0).to_string(), script_depth(fn.arg(1))));
}

void sprite_remove_movieclip(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    // Removal goes through the parent's display list, so the root movie, which has no parent,
    // cannot be removed this way.
    character* parent = clip->get_parent();
    if (parent && parent->is(AS_SPRITE))
        static_cast<sprite_instance*>(parent)->remove_display_object(static_cast<character*>(clip));
}

void sprite_hit_test(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    // Set before the checks, so each early return below answers false.
    fn.result->set_bool(false);
    if (fn.arg_count != 1) {
        log_error("hitTest(x,y,flag) is't implemented yet\n");
        return;
    }
    // The argument may name the target or be the object itself; the environment resolves it. The
    // type test protects the cast further down.
    as_object* target = fn.env->find_target(fn.arg(0));
    if (!target || !target->is(AS_CHARACTER)) {
        log_error("hitTest: can't find target\n");
        return;
    }
    fn.result->set_bool(clip->hit_test(static_cast<character*>(target)));
}

void sprite_start_drag(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    // The call's arguments are not read. A clip without a root cannot be dragged.
    if (root* r = clip->get_root_ptr())
        r->start_drag(clip);
}

void sprite_stop_drag(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    root* r = clip->get_root_ptr();
    // Only the clip being dragged can end the drag; the call on another clip leaves it running.
    if (r && r->get_drag_state().m_character == clip)
        r->stop_drag();
}

void sprite_loadmovie(const fn_call& fn)
{
    // The object the method was called on is handed over as the place to load into. target_clip()
    // and its fallback play no part here.
    if (fn.arg_count > 0 && fn.env)
        fn.env->load_file(fn.arg(0).to_string(), as_value(fn.this_object));
}

void sprite_unloadmovie(const fn_call& fn)
{
    if (fn.env)
        fn.env->load_file("", as_value(fn.this_object));
}

void sprite_getnexthighestdepth(const fn_call& fn)
{
    // Converted back to the scripts' count, so the value can be passed straight to attachMovie or
    // createEmptyMovieClip: list depth 16390 reads as 6.
    if (sprite_instance* clip = target_clip(fn))
        fn.result->set_double(static_cast<double>(clip->get_highest_depth()) - SCRIPT_DEPTH_BASE);
}

void sprite_create_text_field(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    // Set first, so a wrong number of arguments gives null instead of leaving the result
    // untouched.
    fn.result->set_as_object(nullptr);
    if (fn.arg_count != 6) {
        log_error("createTextField: the number of arguments must be 6\n");
        return;
    }
    // The arguments are name, depth, x, y, width and height. Only the depth is shifted here;
    // create_text_field() turns x and y into twips itself.
    fn.result->set_as_object(clip->create_text_field(fn.arg(0).to_string(), script_depth(fn.arg(1)),
                                                     as_integer(fn.arg(2)), as_integer(fn.arg(3)),
                                                     as_integer(fn.arg(4)), as_integer(fn.arg(5))));
}

void sprite_attach_movie(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    if (!clip)
        return;
    if (fn.arg_count < 3) {
        log_error("attachMovie needs 3 or 4 args\n");
        return;
    }
    // The child has already been advanced once when this returns, so the init object's members
    // arrive after that first step.
    sprite_instance* child =
        clip->attach_movie(fn.arg(0).to_kx_string(), fn.arg(1).to_kx_string(), script_depth(fn.arg(2)));
    if (fn.arg_count >= 4 && child) {
        if (as_object* init = fn.arg(3).to_object())
            init->copy_to(child);
    }
    // Null when the symbol was not found, is not a sprite, or a limit was reached.
    fn.result->set_as_object(child);
}

// Drawing methods take pixels; the canvas works in twips.
float twips(const as_value& v)
{
    // 12.5 pixels become 250 twips.
    return static_cast<float>(v.to_number()) * 20.0f;
}

// An opaque colour from 0xRRGGBB.
rgba color_of(int32_t c)
{
    // Each cast keeps only the low byte: 0x336699 gives 51, 102 and 153. Bits above the 24 colour
    // bits are dropped.
    return rgba(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255);
}

// The clip's canvas, made on first use; null without a target clip, and
// while the movie is past its bounds: a drawing grows what the stage holds.
canvas* target_canvas(const fn_call& fn)
{
    // get_canvas() tests the limit only when it has to make a canvas. Testing it here as well
    // stops drawing on a canvas that already exists.
    sprite_instance* clip = target_clip(fn);
    return clip && !movie_bound_reached(clip, -1) ? clip->get_canvas() : nullptr;
}

void sprite_begin_fill(const fn_call& fn)
{
    // Without a colour argument the fill is black.
    canvas* c = target_canvas(fn);
    if (!c)
        return;
    // The alpha argument is not read: fills are opaque.
    c->begin_fill(fn.arg_count >= 1 ? color_of(as_integer(fn.arg(0))) : rgba(0, 0, 0, 255));
}

void sprite_end_fill(const fn_call& fn)
{
    if (canvas* c = target_canvas(fn))
        c->end_fill();
}

void sprite_line_to(const fn_call& fn)
{
    // The canvas is fetched before the arguments are counted, so a call with too few arguments
    // draws nothing but may still create the canvas.
    canvas* c = target_canvas(fn);
    if (c && fn.arg_count >= 2)
        c->line_to(twips(fn.arg(0)), twips(fn.arg(1)));
}

void sprite_move_to(const fn_call& fn)
{
    canvas* c = target_canvas(fn);
    if (c && fn.arg_count >= 2)
        c->move_to(twips(fn.arg(0)), twips(fn.arg(1)));
}

void sprite_curve_to(const fn_call& fn)
{
    canvas* c = target_canvas(fn);
    // The first pair is the control point and the second the end of the curve.
    if (c && fn.arg_count >= 4)
        c->curve_to(twips(fn.arg(0)), twips(fn.arg(1)), twips(fn.arg(2)), twips(fn.arg(3)));
}

void sprite_clear(const fn_call& fn)
{
    // Goes to the clip directly, not through target_canvas(): a clip that never drew does not get
    // a canvas just to be cleared, and clearing still works when the movie is past its bounds.
    if (sprite_instance* clip = target_clip(fn))
        clip->clear_canvas();
}

void sprite_line_style(const fn_call& fn)
{
    canvas* c = target_canvas(fn);
    if (!c)
        return;
    // Called without arguments, lineStyle adds no style: the current line goes back to 0 and a new
    // path is started, separate from what was drawn before.
    if (fn.arg_count == 0) {
        c->m_current_line = 0;
        c->add_path(false);
        return;
    }
    // Thickness in pixels, up to 255 (NaN counts as the most).
    const float t = static_cast<float>(fn.arg(0).to_number());
    // 5100 is 255 pixels in twips. NaN fails the comparison below and so keeps this value. A
    // thickness of 2.5 gives 50, and a negative one gives 0.
    uint16_t width = 5100;
    if (t < 255.0f)
        width = t > 0.0f ? static_cast<uint16_t>(t * 20.0f) : 0;
    // Black and opaque unless the second and third arguments say otherwise.
    rgba color(0, 0, 0, 255);
    if (fn.arg_count >= 2)
        color = color_of(vdr::core::sat_cast<int32_t>(static_cast<float>(fn.arg(1).to_number())));
    if (fn.arg_count >= 3) {
        // Alpha in percent.
        const float a = static_cast<float>(fn.arg(2).to_number());
        // 50 percent gives 127, as the fraction is cut off. A negative value gives 0; 100 or more,
        // and NaN, leave the colour opaque.
        if (a < 100.0f)
            color.a = a > 0.0f ? static_cast<uint8_t>(a / 100.0f * 255.0f) : 0;
    }
    c->set_line_style(width, color);
}

void sprite_set_fps(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    // Any other number of arguments is ignored without a message.
    if (clip && fn.arg_count == 1)
        clip->set_fps(static_cast<float>(fn.arg(0).to_number()));
}

void sprite_add_script(const fn_call& fn)
{
    sprite_instance* clip = target_clip(fn);
    // The frame number is passed on as the script gave it, with no shift between counting from 0
    // and from 1.
    if (clip && fn.arg_count == 2)
        clip->add_script(as_integer(fn.arg(0)), fn.arg(1).to_function());
}
} // namespace

// Fills the table that sprite_instance::get_member() searches before anything else, so it has to
// run before scripts use clips.
void sprite_method_map_init()
{
    struct method
    {
        const char* name;
        as_c_function_ptr func;
    };
    // The name is what scripts call. A new method needs its function above and one entry here.
    static const method s_methods[] = {
        {"play", sprite_play},
        {"stop", sprite_stop},
        {"gotoAndStop", sprite_goto_and_stop},
        {"gotoAndPlay", sprite_goto_and_play},
        {"nextFrame", sprite_next_frame},
        {"prevFrame", sprite_prev_frame},
        {"getBytesLoaded", sprite_get_bytes_loaded},
        {"getBytesTotal", sprite_get_bytes_total},
        {"swapDepths", sprite_swap_depths},
        {"duplicateMovieClip", sprite_duplicate_movieclip},
        {"getDepth", sprite_get_depth},
        {"createEmptyMovieClip", sprite_create_empty_movieclip},
        {"removeMovieClip", sprite_remove_movieclip},
        {"hitTest", sprite_hit_test},
        {"startDrag", sprite_start_drag},
        {"stopDrag", sprite_stop_drag},
        {"loadMovie", sprite_loadmovie},
        {"unloadMovie", sprite_unloadmovie},
        {"getNextHighestDepth", sprite_getnexthighestdepth},
        {"createTextField", sprite_create_text_field},
        {"attachMovie", sprite_attach_movie},
        {"beginFill", sprite_begin_fill},
        {"endFill", sprite_end_fill},
        {"lineTo", sprite_line_to},
        {"moveTo", sprite_move_to},
        {"curveTo", sprite_curve_to},
        {"clear", sprite_clear},
        {"lineStyle", sprite_line_style},
        {"setFPS", sprite_set_fps},
        {"addFrameScript", sprite_add_script},
    };
    for (const method& m : s_methods)
        set_builtin(BUILTIN_SPRITE_METHOD, kx_stringi(m.name), as_value(m.func));
}

// Makes an empty clip for a script's "new MovieClip". It has the root movie as its parent but is
// not put into a display list here. Without a root it has no parent.
void as_global_movieclip_ctor(const fn_call& fn)
{
    player* p = fn.get_player();
    root* r = fn.get_root();
    // No clip exists yet to test against, so the limit is checked on the player's account. On
    // refusal the result is left as it was.
    if (p && movie_bound_reached(p->get_value_account(), "", 0))
        return;
    // This reference ends with the function; the clip's own hold on the definition keeps it alive
    // after that.
    const smart_ptr<sprite_definition> def(new (swf::MEMHINT_DEFAULT) sprite_definition(p, nullptr));
    sprite_instance* clip =
        new (swf::MEMHINT_DEFAULT) sprite_instance(p, def.get_ptr(), r, r ? r->get_root_movie() : nullptr, 0);
    fn.result->set_as_object(clip);
}
} // namespace kxswf
