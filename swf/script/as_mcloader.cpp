/*
 * Loads movies for scripts and reports each load to listeners. loadClip checks the address,
 * creates the movie definition and queues it with its target clip; it answers at once with a start
 * or an error event. The rest happens in advance, which polls the queue, puts the movie in place
 * of the target once a first frame is there, and sends progress and completion. advance runs from
 * the root's listener list, which addListener joins and which advance itself leaves when the queue
 * is empty. Listeners run scripts that may call back into the loader, so the queue can change
 * during any notify.
 */
#include "as_mcloader.h"

#include <cstring>

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "character.h"
#include "character_def.h"
#include "event_id.h"
#include "movie_def_impl.h"
#include "player.h"
#include "root.h"

namespace kxswf
{
// Checks the address text alone, before anything is opened. An empty address passes these tests.
bool is_safe_movie_url(const kx_string& workdir, const char* url)
{
    if (url[0] == '/' || url[0] == '\\')
        return false;
    if (((url[0] >= 'A' && url[0] <= 'Z') || (url[0] >= 'a' && url[0] <= 'z')) && url[1] == ':')
        return false;
    const size_t length = std::strlen(url);
    // The sum is taken in size_t, so a very long address cannot wrap around and slip under the
    // limit.
    if (length + static_cast<size_t>(workdir.length()) > static_cast<size_t>(as_mcloader::MAX_URL_LENGTH))
        return false;
    // No ".." segment between separators.
    const char* segment = url;
    for (const char* p = url;; ++p) {
        if (*p == '/' || *p == '\\' || *p == 0) {
            // Only a segment of exactly two dots is refused: in "a/../b" the second segment has
            // length 2 and fails the test, while "a/..b" has a last segment of length 3 and
            // passes. The terminating zero closes the last segment, so "a/.." is caught too.
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return false;
            if (*p == 0)
                break;
            segment = p + 1;
        }
    }
    return true;
}

namespace
{
// Sets the result to false when the this value is no loader, so callers only have to return on
// null.
as_mcloader* this_loader(const fn_call& fn)
{
    as_mcloader* loader = this_of_class<as_mcloader>(fn, AS_MCLOADER);
    if (!loader)
        fn.result->set_bool(false);
    return loader;
}

// addListener and removeListener: exactly one argument, else false. Adding
// also subscribes the loader to the root's advance list.
void change_listener(const fn_call& fn, bool add)
{
    as_mcloader* loader = this_loader(fn);
    if (!loader)
        return;
    if (fn.arg_count != 1) {
        fn.result->set_bool(false);
        return;
    }
    if (add) {
        loader->add_listener(fn.arg(0).to_object());
        if (root* r = loader->get_root())
            r->get_listeners().add(loader);
    } else {
        loader->remove_listener(fn.arg(0).to_object());
    }
    fn.result->set_bool(true);
}

void as_mcloader_addlistener(const fn_call& fn)
{
    change_listener(fn, true);
}

void as_mcloader_removelistener(const fn_call& fn)
{
    change_listener(fn, false);
}

void as_mcloader_loadclip(const fn_call& fn)
{
    as_mcloader* loader = this_loader(fn);
    if (!loader)
        return;
    // The result stays false on every early return below and turns true only after the load has
    // been queued.
    fn.result->set_bool(false);
    if (fn.arg_count != 2)
        return;
    smart_ptr<as_mcloader> hold(loader); // listeners run scripts
    array<as_value> args;
    // The first event argument is the clip; none exists yet, so it is sent as undefined.
    args.push_back(as_value());
    player* p = fn.get_player();
    const kx_string workdir(p ? p->get_workdir() : "");
    const kx_string url = fn.arg(0).to_kx_string();
    movie_def_impl* def = nullptr;
    if (p && is_safe_movie_url(workdir, url.c_str()))
        def = p->create_movie(get_full_url(workdir, url.c_str()).c_str());
    if (!def) {
        args.push_back(as_value("URLNotFound"));
        loader->notify(event_id::ONLOAD_ERROR, &args);
        return;
    }
    as_object* target = fn.env ? fn.env->find_target(fn.arg(1)) : nullptr;
    // The cast to character is made only after the class test; a target of another kind, or one
    // not found, is queued as null.
    loader->add_pending(def, target && target->is(AS_CHARACTER) ? static_cast<character*>(target) : nullptr);
    loader->notify(event_id::ONLOAD_START, &args);
    fn.result->set_bool(true);
}

void as_mcloader_unloadclip(const fn_call& fn)
{
    if (fn.arg_count != 1 || !fn.env) {
        fn.result->set_bool(false);
        return;
    }
    fn.env->load_file("", fn.arg(0));
    fn.result->set_bool(true);
}

// The result is null unless the one argument is a clip. A clip whose definition is not a movie
// reports 0 for both byte counts.
void as_mcloader_getprogress(const fn_call& fn)
{
    fn.result->set_as_object(nullptr);
    character* clip = fn.arg_count == 1 ? object_of_class<character>(fn.arg(0), AS_SPRITE) : nullptr;
    if (!clip)
        return;
    int loaded = 0, total = 0;
    character_def* def = clip->get_character_def();
    if (def && def->is(AS_MOVIE_DEF)) {
        loaded = static_cast<movie_def_impl*>(def)->get_loaded_bytes();
        total = static_cast<movie_def_impl*>(def)->get_file_bytes();
    }
    as_object* progress = new (swf::MEMHINT_DEFAULT) as_object(fn.get_player());
    fn.result->set_as_object(progress);
    progress->set_member(kx_stringi("bytesLoaded"), as_value(loaded));
    progress->set_member(kx_stringi("bytesTotal"), as_value(total));
}
} // namespace

as_mcloader::as_mcloader(player* p) : as_object(p)
{
    builtin_member(kx_stringi("addListener"), as_value(as_mcloader_addlistener));
    builtin_member(kx_stringi("removeListener"), as_value(as_mcloader_removelistener));
    builtin_member(kx_stringi("loadClip"), as_value(as_mcloader_loadclip));
    builtin_member(kx_stringi("unloadClip"), as_value(as_mcloader_unloadclip));
    builtin_member(kx_stringi("getProgress"), as_value(as_mcloader_getprogress));
}

as_mcloader::~as_mcloader()
{
    m_pending.clear();
}

void as_mcloader::notify(int code, array<as_value>* args)
{
    m_listeners.notify(event_id(code, args));
}

void as_mcloader::add_pending(movie_def_impl* def, character* target)
{
    loadable_movie load;
    load.m_def = def;
    load.m_target = target;
    m_pending.push_back(load);
}

void as_mcloader::advance(float /*delta_time*/)
{
    // Held for the whole pass, since the member accesses after each notify need the loader to
    // exist.
    smart_ptr<as_mcloader> hold(this); // listeners may drop the last reference
    if (m_pending.size() == 0) {
        if (root* r = get_root())
            r->get_listeners().remove(this);
        return;
    }
    for (int i = 0; i < m_pending.size();) {
        // Listeners run scripts that may queue further loads: work on copies.
        smart_ptr<movie_def_impl> def = m_pending[i].m_def;
        array<as_value> args;
        args.push_back(as_value(m_pending[i].m_clip.get_ptr()));
        if (def->m_loading_frame >= 1 && !m_pending[i].m_clip.get_ptr()) {
            if (character* target = m_pending[i].m_target.get_ptr()) {
                smart_ptr<character> hold_target(target);
                m_pending[i].m_clip = target->replace_me(def.get_ptr());
            }
            notify(event_id::ONLOAD_INIT, &args);
        }
        // The index is tested again because the scripts run by notify may have changed the queue.
        if (i >= m_pending.size())
            break;
        args.push_back(as_value(def->get_loaded_bytes()));
        args.push_back(as_value(def->get_file_bytes()));
        notify(event_id::ONLOAD_PROGRESS, &args);
        // An unfinished load keeps its slot and the index moves on. A finished one is removed
        // below without moving the index: with A at 100 of 100 bytes and B at 40 of 100, A leaves
        // slot 0, B slides into it and is handled in this same pass, then i becomes 1 and the loop
        // ends.
        if (def->get_loaded_bytes() < def->get_file_bytes()) {
            ++i;
            continue;
        }
        notify(event_id::ONLOAD_COMPLETE, &args);
        // Remove the slot only if it still holds the load just reported, as a listener may have
        // altered the queue.
        if (i < m_pending.size() && m_pending[i].m_def.get_ptr() == def.get_ptr())
            m_pending.remove(i);
    }
}

void as_global_mcloader_ctor(const fn_call& fn)
{
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_mcloader(fn.get_player()));
}
} // namespace kxswf
