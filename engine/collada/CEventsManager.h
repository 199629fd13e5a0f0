#ifndef VDR_C_EVENTS_MANAGER_H_INCLUDED
#define VDR_C_EVENTS_MANAGER_H_INCLUDED

#include "IReferenceCounted.h"
#include "SCollada.h"

namespace vdr
{
namespace collada
{

class CColladaDatabase;

//! An animation event handed to an events callback.
struct STriggeredEvent
{
    //! Milliseconds elapsed between the event's key time and the current
    //! animation time (0 or more).
    s32 Delay;
    //! The event's text.
    const c8* Event;
};

//! Receives the events an animator's timeline crossed.
typedef void (*EventsCallback)(const STriggeredEvent& event, void* userData);

//! The default events callback: logs that the event was not handled, then
//! the event's text.
void FxEchoNotHandledEvents(const STriggeredEvent& event, void* userData);

//! The event table of one scene file with the callback that receives its
//! events. The animators tell it which stretch of animation time a pass
//! crossed; it calls the callback for every event of every key inside.
//!
//! The table lies in the loaded file, which must outlive the manager. The
//! table is checked once when the manager is made: a table that does not lie
//! whole inside the file is logged and treated as empty.
class CEventsManager : public IReferenceCounted
{
public:
    //! The event table of the handle's file (none when the file has none),
    //! with the callback and user data to deliver its events to.
    CEventsManager(const CColladaDatabase& database, EventsCallback callback, void* userData);

    //! Fires, in key order, every event of every key whose time lies in
    //! [from, to] (both ends included), each with the delay reference - key
    //! time. Nothing without a callback.
    void fireEvents(s32 from, s32 to, s64 reference) const;

    EventsCallback getCallback() const { return Callback; }
    void* getUserData() const { return UserData; }
    //! The keys of the table; 0 without a usable table.
    u32 getKeyCount() const { return KeyCount; }
    s32 getKeyTime(u32 key) const;

private:
    const SEventTable* Table;
    u32 KeyCount;
    EventsCallback Callback;
    void* UserData;
};

} // namespace collada
} // namespace vdr

#endif
