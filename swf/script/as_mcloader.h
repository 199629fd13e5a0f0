#ifndef KXSWF_AS_MCLOADER_H_INCLUDED
#define KXSWF_AS_MCLOADER_H_INCLUDED

#include "as_object.h"
#include "container.h"
#include "listener.h"
#include "smart_ptr.h"

namespace kxswf
{
class character;
class movie_def_impl;

//! A MovieClipLoader: loads movie files into clips and tells its listeners
//! how the loads start, fail, make their clips, progress and complete. Loads
//! progress in the root's advance once addListener has subscribed it.
class as_mcloader : public as_object
{
public:
    //! One pending load.
    struct loadable_movie
    {
        smart_ptr<movie_def_impl> m_def;
        weak_ptr<character> m_target;
        weak_ptr<character> m_clip; // the clip made for the load; owned by its parent
    };

    //! Longest full address a load may name, in bytes.
    static constexpr int MAX_URL_LENGTH = 511;

    explicit as_mcloader(player* p);
    ~as_mcloader() override;

    bool is(int class_id) const override { return class_id == AS_MCLOADER || as_object::is(class_id); }
    void advance(float delta_time) override;

    void add_listener(as_object* obj) { m_listeners.add(obj); }
    void remove_listener(as_object* obj) { m_listeners.remove(obj); }
    //! Sends the event (a code of event_id) with the arguments to every
    //! listener.
    void notify(int code, array<as_value>* args);
    void add_pending(movie_def_impl* def, character* target);
    int pending_count() const { return m_pending.size(); }

private:
    listener m_listeners;
    array<loadable_movie> m_pending;
};

//! False for addresses that would leave the work folder or overflow the
//! bounded join: ".." segments, absolute paths, drive letters, overlong names.
bool is_safe_movie_url(const kx_string& workdir, const char* url);
} // namespace kxswf

#endif
