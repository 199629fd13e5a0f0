// Selection, Sound, NetConnection and NetStream: the small classes over the
// player's services. Without a sound back end the Sound methods do nothing.
#include "as_sound.h"

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "character.h"
#include "event_id.h"
#include "kxswf_log.h"
#include "player.h"
#include "sound_handler.h"
#include "sound_sample.h"

namespace kxswf
{
namespace
{
as_sound* this_sound(const fn_call& fn)
{
    return this_of_class<as_sound>(fn, AS_SOUND);
}

void sound_attach(const fn_call& fn)
{
    as_sound* snd = this_sound(fn);
    if (!snd)
        return;
    if (fn.arg_count < 1) {
        log_error("attach sound needs one argument\n");
        return;
    }
    character* target = snd->m_target.get_ptr();
    if (!target && fn.env)
        target = fn.env->get_target();
    if (!target)
        return;
    character_def* res = find_exported_resource(target, fn.arg(0).to_kx_string());
    if (!res)
        return;
    if (!res->is(AS_SOUND_SAMPLE)) {
        log_error("sound sample is NULL\n");
        return;
    }
    snd->release_loaded_sound();
    snd->m_id = static_cast<sound_sample*>(res)->m_sound_handler_id;
    snd->m_is_loaded_sound = false;
}

void sound_start(const fn_call& fn)
{
    sound_handler* handler = get_sound_handler();
    as_sound* snd = this_sound(fn);
    if (!handler || !snd)
        return;
    fn.arg(0).to_number(); // the offset is read and not used
    const int loops = fn.arg_count >= 2 ? to_int32(fn.arg(1)) : 0;
    handler->play_sound(snd->m_id, loops);
}

void sound_stop(const fn_call& fn)
{
    sound_handler* handler = get_sound_handler();
    as_sound* snd = this_sound(fn);
    if (handler && snd)
        handler->stop_sound(snd->m_id);
}

void sound_volume(const fn_call& fn)
{
    as_sound* snd = this_sound(fn);
    if (!snd)
        return;
    if (fn.arg_count < 1) {
        log_error("set volume of sound needs one argument\n");
        return;
    }
    const int32_t volume = to_int32(fn.arg(0));
    if (volume < 0 || volume > 100)
        return;
    if (sound_handler* handler = get_sound_handler())
        handler->set_sound_volume(snd->m_id, volume);
}

void sound_load(const fn_call& fn)
{
    sound_handler* handler = get_sound_handler();
    as_sound* snd = this_sound(fn);
    player* p = fn.get_player();
    if (!handler || !snd || !p || fn.arg_count < 2)
        return;
    const kx_string url = get_full_url(kx_string(p->get_workdir()), fn.arg(0).to_string());
    const int id = handler->load_sound(url.c_str());
    if (id < 0)
        return;
    snd->release_loaded_sound();
    snd->m_id = id;
    snd->m_is_loaded_sound = true;
}

void get_position(const fn_call& fn)
{
    sound_handler* handler = get_sound_handler();
    as_sound* snd = this_sound(fn);
    if (handler && snd)
        fn.result->set_double(handler->get_play_position(snd->m_id));
}

void as_selection_setfocus(const fn_call& fn)
{
    fn.result->set_bool(false);
    if (!this_of_class<as_selection>(fn, AS_SELECTION) || fn.arg_count < 1 || !fn.env)
        return;
    as_object* target = fn.env->find_target(fn.arg(0));
    if (!target || !target->is(AS_CHARACTER))
        return;
    smart_ptr<as_object> hold(target);
    target->on_event(event_id(event_id::SETFOCUS));
    fn.result->set_bool(true);
}

void as_netconnection_connect(const fn_call& fn)
{
    fn.result->set_bool(fn.arg_count == 1 && fn.arg(0).is_null());
}
} // namespace

as_sound::as_sound(player* p, character* target) : as_object(p), m_id(-1), m_is_loaded_sound(false), m_target(target)
{
    builtin_member(kx_stringi("attachSound"), as_value(sound_attach));
    builtin_member(kx_stringi("start"), as_value(sound_start));
    builtin_member(kx_stringi("stop"), as_value(sound_stop));
    builtin_member(kx_stringi("setVolume"), as_value(sound_volume));
    builtin_member(kx_stringi("loadSound"), as_value(sound_load));
    builtin_member(kx_stringi("position"), as_value(as_value(get_position), as_value()));
}

as_sound::~as_sound()
{
    release_loaded_sound();
    m_id = -1;
}

void as_sound::release_loaded_sound()
{
    if (!m_is_loaded_sound)
        return;
    if (sound_handler* handler = get_sound_handler())
        handler->delete_sound(m_id);
    m_is_loaded_sound = false;
}

void as_global_sound_ctor(const fn_call& fn)
{
    character* target = nullptr;
    if (fn.arg_count >= 1 && fn.env) {
        as_object* obj = fn.env->find_target(fn.arg(0));
        if (obj && obj->is(AS_CHARACTER))
            target = static_cast<character*>(obj);
    }
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_sound(fn.get_player(), target));
}

as_netconnection::as_netconnection(player* p) : as_object(p)
{
    set_member(kx_stringi("connect"), as_value(as_netconnection_connect));
}

void as_global_netconnection_ctor(const fn_call& fn)
{
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_netconnection(fn.get_player()));
}

void as_global_netstream_ctor(const fn_call&)
{
    log_error("video requires FFMPEG library\n");
}

as_selection::as_selection(player* p) : as_object(p)
{
    builtin_member(kx_stringi("setFocus"), as_value(as_selection_setfocus));
}

as_object* selection_init(player* p)
{
    return new (swf::MEMHINT_DEFAULT) as_selection(p);
}
} // namespace kxswf
