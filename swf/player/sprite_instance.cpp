// The movie clip's timeline: construction, the per-frame advance, frame
// tags forwards and backwards, gotos, labels, queued actions, frame scripts
// and events.
#include "sprite_instance.h"

#include <cerrno>
#include <cstdlib>

#include "action_buffer.h"
#include "as_function.h"
#include "character_def.h"
#include "event_id.h"
#include "execute_tag.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "kx_value_memory.h"
#include "movie_definition.h"
#include "player.h"
#include "root.h"
#include "sound_handler.h"
#include "timeline_index.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// True when the whole text reads as a decimal number.
bool whole_number(const char* text, double* out)
{
    // Needed because strtod converts nothing in an empty text and leaves the tail at its end,
    // which would pass below as the number 0.
    if (!text || !*text)
        return false;
    char* tail = nullptr;
    const double d = std::strtod(text, &tail);
    // Text left after the number refuses the whole: "12abc" stops at "a" and is not a number.
    if (!tail || *tail != 0)
        return false;
    *out = d;
    return true;
}

int32_t truncate_to_int(double d)
{
    // A plain cast of a double outside the range of int32_t is undefined in C++, and scripts can
    // supply such values.
    return vdr::core::sat_cast<int32_t>(d);
}

// Holds the clip for the length of a call: actions may remove it from its
// parent meanwhile.
struct hold_clip
{
    explicit hold_clip(sprite_instance* clip) : m_clip(clip) {}
    smart_ptr<sprite_instance> m_clip;
};

// Leaves the list filled; the callers clear it after the pass. Access is by index because a buffer
// that runs may append to the list and move its storage.
void run_actions(as_environment* env, array<const action_buffer*>& list)
{
    // Buffers queued meanwhile join the same pass: the count is read anew.
    for (int i = 0; i < list.size(); ++i)
        list[i]->execute(env, 0, list[i]->get_length(), nullptr, with_stack(), false);
}
} // namespace

bool instantiation_too_deep(character* parent, int id)
{
    int depth = 0;
    // Counts the parent and its ancestors. With 31 of them the child becomes the 32nd object and
    // is allowed; with 32 it is refused, so the walk takes at most 32 steps.
    for (character* ch = parent; ch; ch = ch->get_parent()) {
        if (++depth >= MAX_INSTANTIATION_DEPTH) {
            log_error("character %d nested deeper than %d objects; not made\n", id, MAX_INSTANTIATION_DEPTH);
            return true;
        }
    }
    return false;
}

bool movie_bound_reached(value_account* account, const char* where, int id)
{
    const bool stage = account->stage_over_limit();
    if (!stage && !account->over_limit()) {
        // Being within both bounds again rearms the message for the next time one is passed.
        account->set_refusal_said(false);
        return false;
    }
    // Only the log line depends on this flag; the refusal itself is repeated on each call. When
    // both bounds are passed, the stage limit is the one named.
    if (!account->refusal_said()) {
        account->set_refusal_said(true);
        if (stage)
            log_limit(account->first_said(value_account::STAGE_LIMIT),
                      "stage limit reached in '%s': character %d not made; the movie's display objects hold %lld "
                      "bytes, more than %lld\n",
                      where, id, static_cast<long long>(account->get_stage_bytes()),
                      static_cast<long long>(account->get_stage_limit()));
        else
            log_limit(account->first_said(value_account::MEMORY_LIMIT),
                      "memory limit reached in '%s': character %d not made; the movie holds %lld bytes, more than "
                      "%lld\n",
                      where, id, static_cast<long long>(account->get_bytes()),
                      static_cast<long long>(account->get_limit()));
    }
    return true;
}

bool movie_bound_reached(character* parent, int id)
{
    // The parent must not be null: both the account and the name come from it.
    return movie_bound_reached(parent->get_value_account(), parent->get_name().c_str(), id);
}

sprite_instance::sprite_instance(player* player_ptr, movie_definition_sub* def, root* r, character* parent, int id)
    : character(player_ptr, parent, id), m_def(def), m_root(r), m_play_state(PLAY), m_current_frame(0),
      m_on_enter_frame(false), m_env(player_ptr), m_enabled(true), m_loaded(false), m_frame_scripts(nullptr)
{
    // A clip takes more than the object its base counts.
    charge_stage_bytes(static_cast<int64_t>(sizeof(sprite_instance) - sizeof(as_object)));
    // Actions and event handlers of this clip run in this environment, with the clip as their
    // target.
    m_env.set_target(this);
    if (player* p = get_player())
        p->set_alive(this);
    set_ctor(as_value(as_global_movieclip_ctor));
}

sprite_instance::~sprite_instance()
{
    // Must stay the same amount as the constructor charges, or the movie's account drifts with
    // each clip made and destroyed.
    refund_stage_bytes(static_cast<int64_t>(sizeof(sprite_instance) - sizeof(as_object)));
    delete m_frame_scripts;
    m_frame_scripts = nullptr;
    m_pending_frame_script = nullptr;
    m_canvas = nullptr;
}

root* sprite_instance::get_root_ptr() const
{
    return m_root.get_ptr();
}

void sprite_instance::set_root_ptr(root* r)
{
    m_root = r;
}

int sprite_instance::get_frame_count() const
{
    // Without a definition the count is 0, so the range checks in the methods below refuse every
    // frame.
    return m_def.get_ptr() ? m_def->get_frame_count() : 0;
}

int sprite_instance::get_loading_frame() const
{
    return m_def.get_ptr() ? m_def->m_loading_frame : 0;
}

// Does one step in a fixed order: first-time setup, dragging, actions left by a goto, the play
// head, ENTER_FRAME, queued actions, then the children. m_loaded is set last, so the first call
// fires LOAD and runs the queued actions but neither moves the play head nor sends ENTER_FRAME.
void sprite_instance::advance(float delta_time)
{
    const hold_clip hold(this);
    if (!m_loaded) {
        if (m_def.get_ptr())
            m_def->instanciate_registered_class(this);
        on_event(event_id(event_id::LOAD));
    }
    // A hidden clip stands still after its first step, and its children with it, since they are
    // advanced only at the end.
    if (!m_visible && m_loaded)
        return;

    do_mouse_drag();

    // goto_frame put these aside; they run before the play head can move off the frame they belong
    // to.
    if (m_goto_action_list.size() > 0) {
        run_actions(&m_env, m_goto_action_list);
        m_goto_action_list.clear();
    }

    const int frames = get_frame_count();
    if (m_play_state == PLAY && m_loaded && frames > 0) {
        // A header may declare more frames than the file holds: playing
        // wraps after the last frame that was read.
        const int loaded = get_loading_frame();
        // With 10 frames declared and 4 read, last is 4: frames 0 to 3 play, then 0 again. With
        // none read yet it is 1, which keeps the clip on frame 0.
        const int last = loaded < frames ? (loaded > 1 ? loaded : 1) : frames;
        const int previous = m_current_frame;
        ++m_current_frame;
        if (m_current_frame >= last)
            m_current_frame = 0;
        // A clip with one playable frame wraps from 0 to 0, and its tags are not run again.
        if (m_current_frame != previous) {
            if (m_current_frame == 0 && frames > 1) {
                // Rewinding: only the objects frame 0 places again stay.
                const array<execute_tag*>& tags = m_def->get_playlist(0);
                array<int> depths;
                // The depth sits in the upper 16 bits, so 0x0003000A gives depth 3. The unsigned
                // cast keeps the shift from copying a sign bit.
                for (int i = 0; i < tags.size(); ++i)
                    depths.push_back(
                        static_cast<int>(static_cast<uint32_t>(tags[i]->get_depth_id_of_replace_or_add_tag()) >> 16));
                if (depths.size() == 0)
                    m_display_list.clear();
                else
                    m_display_list.clear_unaffected(depths);
            }
            execute_frame_tags(m_current_frame, false);
        }
    }

    if (m_loaded && m_on_enter_frame)
        on_event(event_id(event_id::ENTER_FRAME));

    do_actions();
    // Children come after the clip's own actions, so they advance in the display list as those
    // actions left it.
    m_display_list.advance(delta_time);
    m_loaded = true;
}

// Runs a frame's init actions, if still due, and then its tags. With state_only set, the tags
// change only state and queue nothing that outlasts the call, apart from init actions; the stream
// sound is left alone too.
void sprite_instance::execute_frame_tags(int frame, bool state_only)
{
    if (!m_def.get_ptr() || frame < 0 || frame >= get_frame_count())
        return;
    const hold_clip hold(this);
    // A frame the loader never delivered plays empty.
    const bool delivered = !(m_def->is_multithread() && frame >= m_def->m_loading_frame);

    if (delivered && !(frame < m_init_actions_done.size() && m_init_actions_done[frame])) {
        const array<execute_tag*>* init = m_def->get_init_actions(frame);
        if (init && init->size() > 0) {
            // Marks where the init buffers begin, so that only these are moved aside below and
            // buffers queued earlier stay.
            const int queued = m_action_list.size();
            for (int i = 0; i < init->size(); ++i)
                (*init)[i]->execute(this);
            // Kept only up to the last frame whose init actions ran: a header
            // may declare thousands of frames for every clip of a sprite.
            const int known = m_init_actions_done.size();
            if (frame >= known) {
                m_init_actions_done.resize(frame + 1);
                // The new entries below this frame are set explicitly: growing from 2 entries for
                // frame 5 marks frames 2 to 4 as not done.
                for (int f = known; f < frame; ++f)
                    m_init_actions_done[f] = false;
            }
            m_init_actions_done[frame] = true;
            // A goto passing over the frame drops the frame's actions, but
            // the init actions run once or never: they are kept aside.
            if (state_only) {
                for (int i = queued; i < m_action_list.size(); ++i)
                    m_passed_init_actions.push_back(m_action_list[i]);
                m_action_list.resize(queued);
            }
        }
    }

    if (delivered) {
        const array<execute_tag*>& tags = m_def->get_playlist(frame);
        if (state_only) {
            for (int i = 0; i < tags.size(); ++i)
                tags[i]->execute_state(this);
        } else {
            for (int i = 0; i < tags.size(); ++i)
                tags[i]->execute(this);
            sound_handler* sh = get_sound_handler();
            // Entering the start frame again, as when the timeline loops, stops the stream first
            // so that it does not play over itself.
            if (sh && frame == m_def->m_stream_sound_start_frame && m_def->m_stream_sound_id >= 0) {
                sh->stop_sound(m_def->m_stream_sound_id);
                sh->play_sound(m_def->m_stream_sound_id, 0);
            }
        }
    }
    // Each call replaces the pending script, so after a goto over several frames only the target's
    // script remains.
    set_frame_script(frame);
}

// Rebuilds the display state of the target frame and leaves the clip stopped. From 5 to 2 it
// undoes frames 5, 4 and 3 and then runs 2 in full; from 2 to 5 it applies the state of 3 and 4
// and then runs 5 in full. A target out of range, or the current frame, only stops the clip.
void sprite_instance::goto_frame(int target_frame)
{
    if (target_frame >= get_frame_count() || target_frame < 0 || target_frame == m_current_frame) {
        m_play_state = STOP;
        return;
    }
    const hold_clip hold(this);
    if (target_frame < m_current_frame) {
        for (int f = m_current_frame; f > target_frame; --f)
            execute_frame_tags_reverse(f);
    } else {
        for (int f = m_current_frame + 1; f < target_frame; ++f)
            execute_frame_tags(f, true);
    }
    // Drops what was still queued from the old frame and puts the init actions of passed frames
    // ahead of the target's own.
    m_action_list = m_passed_init_actions;
    m_passed_init_actions.clear();
    execute_frame_tags(target_frame, false);
    m_current_frame = target_frame;
    m_play_state = STOP;
    // Moved to the other list so that a do_actions later in the same step does not run them; they
    // wait for the next advance.
    m_goto_action_list = m_action_list;
    m_action_list.clear();
}

void sprite_instance::goto_frame(const kx_string& target)
{
    double number = 0.0;
    if (whole_number(target.c_str(), &number)) {
        // Scripts count from 1, so "3" goes to index 2, while "0" gives -1 and only stops the
        // clip. Text that reads as a number is never tried as a label here.
        goto_frame(truncate_to_int(number) - 1);
        return;
    }
    goto_labeled_frame(target.c_str());
}

bool sprite_instance::goto_labeled_frame(const char* label)
{
    int frame = -1;
    if (!m_def.get_ptr() || !label || !m_def->get_labeled_frame(label, &frame))
        return false;
    goto_frame(frame);
    // True means that the label exists, even if the clip was already on that frame and only
    // stopped.
    return true;
}

void sprite_instance::execute_frame_tags_reverse(int frame)
{
    if (!m_def.get_ptr() || frame < 0 || frame >= get_frame_count())
        return;
    const hold_clip hold(this);
    const array<execute_tag*>& tags = m_def->get_playlist(frame);
    // Last tag first, so that each is undone in the state it left behind.
    for (int i = tags.size() - 1; i >= 0; --i)
        tags[i]->execute_state_reverse(this, frame);
}

execute_tag* sprite_instance::find_previous_replace_or_add_tag(int frame, int depth, int id)
{
    if (!m_def.get_ptr())
        return nullptr;
    // Asks the definition's index for an earlier tag with this depth and id instead of walking
    // back through the playlists.
    return m_def->get_timeline_index().find_before(frame, replace_or_add_key(depth, id));
}

void sprite_instance::execute_remove_tags(int frame)
{
    if (!m_def.get_ptr() || frame < 0 || frame >= get_frame_count())
        return;
    const array<execute_tag*>& tags = m_def->get_playlist(frame);
    for (int i = 0; i < tags.size(); ++i)
        if (tags[i]->is_remove_tag())
            tags[i]->execute_state(this);
}

void sprite_instance::set_play_state(int state)
{
    sound_handler* sh = get_sound_handler();
    if (sh && m_def.get_ptr() && m_def->m_stream_sound_id >= 0)
        sh->pause_sound(m_def->m_stream_sound_id, m_play_state == PLAY);
    // Any value other than PLAY counts as STOP.
    m_play_state = state == PLAY ? PLAY : STOP;
}

void sprite_instance::add_action_buffer(const action_buffer* buf)
{
    // A null buffer must not enter the list, because run_actions calls through every entry.
    if (buf)
        m_action_list.push_back(buf);
}

void sprite_instance::do_actions()
{
    const hold_clip hold(this);
    run_actions(&m_env, m_action_list);
    m_action_list.clear();
    if (m_pending_frame_script.get_ptr()) {
        // The member is emptied before the call so that the script can set a new pending one, by a
        // goto for instance, without losing it. The local reference keeps the function alive while
        // it runs.
        const smart_ptr<as_function> script = m_pending_frame_script;
        m_pending_frame_script = nullptr;
        kxswf::call_method(as_value(script.get_ptr()), &m_env, as_value(this), 0, m_env.m_stack.size() - 1);
    }
}

void sprite_instance::do_actions(const array<action_buffer*>& actions)
{
    execute_actions(&m_env, actions);
}

void sprite_instance::call_frame_actions(const as_value& frame_value)
{
    if (!m_def.get_ptr())
        return;
    int frame = -1;
    if (frame_value.is_string()) {
        // A label is tried first here, unlike in goto_frame: "3" means index 2 only if no frame is
        // labelled "3".
        if (!m_def->get_labeled_frame(frame_value.to_string(), &frame))
            frame = truncate_to_int(frame_value.to_number()) - 1;
    } else {
        frame = truncate_to_int(frame_value.to_number()) - 1;
    }
    if (frame < 0 || frame >= get_frame_count()) {
        log_error("error: call_frame('%s') -- unknown frame\n", frame_value.to_string());
        return;
    }
    const hold_clip hold(this);
    // Buffers already waiting keep their place and are not run by this call.
    const int queued = m_action_list.size();
    const array<execute_tag*>& tags = m_def->get_playlist(frame);
    for (int i = 0; i < tags.size(); ++i)
        if (tags[i]->is_action_tag())
            tags[i]->execute(this);
    while (m_action_list.size() > queued) {
        const action_buffer* buf = m_action_list[queued];
        // Taken out before it runs, so that do_actions does not run it a second time. With 2
        // buffers waiting and 2 added, index 2 is taken twice.
        m_action_list.remove(queued);
        buf->execute(&m_env, 0, buf->get_length(), nullptr, with_stack(), false);
    }
}

void sprite_instance::set_frame_script(int frame)
{
    // Cleared first, so that a frame without a script does not inherit the one left pending by the
    // frame before.
    m_pending_frame_script = nullptr;
    smart_ptr<as_function> script;
    if (m_frame_scripts && m_frame_scripts->get(frame, &script))
        m_pending_frame_script = script;
}

void sprite_instance::add_script(int frame, as_function* func)
{
    if (frame < 0 || frame >= get_frame_count())
        return;
    // Made with the first script; until then a null table means that no frame has one.
    if (!m_frame_scripts)
        m_frame_scripts = new (swf::MEMHINT_DEFAULT) hash<int, smart_ptr<as_function>>;
    m_frame_scripts->set(frame, smart_ptr<as_function>(func));
    // The tags of the current frame may have run already, so its script is made pending here and
    // runs at the next do_actions.
    if (frame == m_current_frame)
        set_frame_script(frame);
}

bool sprite_instance::on_event(const event_id& id)
{
    const hold_clip hold(this);
    const kx_string& name = id.get_function_name();
    if (name.length() == 0)
        return false;
    as_value method;
    // Calls the as_object lookup directly, past this class's own get_member.
    if (!as_object::get_member(kx_stringi(name), &method))
        return false;
    const int base = m_env.m_stack.size();
    int nargs = 0;
    if (id.m_args) {
        nargs = id.m_args->size();
        // Pushed last to first so that the first argument ends on top: with 4 entries on the stack
        // and 3 arguments, argument 0 lands at index 6, the index passed to the call.
        for (int i = nargs - 1; i >= 0; --i)
            m_env.push((*id.m_args)[i]);
    }
    kxswf::call_method(method, &m_env, as_value(this), nargs, m_env.m_stack.size() - 1);
    // Takes the arguments off again, so that repeated events do not make the stack grow.
    if (m_env.m_stack.size() > base)
        m_env.m_stack.resize(base);
    // Tells that a handler was found and called, not what it returned.
    return true;
}

void sprite_instance::set_fps(float fps)
{
    // The rate belongs to the root, so it changes for all its clips; once the root is gone the
    // call does nothing.
    if (get_root_ptr())
        get_root_ptr()->set_frame_rate(fps);
}
} // namespace kxswf
