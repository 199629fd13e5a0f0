#ifndef QBX_AI_TIMER_H_INCLUDED
#define QBX_AI_TIMER_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <list>

#include "match/MatchClock.h"

class Player;

//! One-shot timers in scaled game time, at most one per player. A timer
//! occupies its player's entry from its start until the end of the update in
//! which it fires or is cancelled, so a callback cannot arm a second timer for
//! its own player.
class AITimer
{
public:
    //! The callback's answer is not used. Integers travel in the datum as
    //! intptr_t.
    typedef bool (*Callback)(Player* player, void* userData, const MatchClock& clock);

    //! Starts a timer due delayMs after the current clock; refuses a null
    //! player and a player whose entry is still in the list.
    static bool StartTimer(Player* player, int32_t delayMs, Callback callback, void* userData);
    //! Cancels the player's timer: freed at once outside an update, only
    //! marked inside one. False when he has none.
    static bool CancelTimer(Player* player);
    //! The player has an entry, pending, fired or cancelled in this update.
    static bool IsStarted(const Player* player);
    static bool HasTimer(const Player* player) { return IsStarted(player); }
    //! Time left until the player's timer is due (negative when overdue); -1 without one.
    static int32_t GetRemainingTime(const Player* player);
    //! Advances the clock by the scaled frame time and fires the due timers,
    //! oldest first; a due timer of a player without a model is dropped.
    static void Update(const MatchClock& clock);
    //! Entries in the list.
    static std::size_t Count();
    //! Drops every timer and sets the clock back to 0.
    static void Reset();

private:
    struct Entry
    {
        Player* player;
        Callback callback;
        int64_t expiry;
        void* data;
        bool done;
    };
    static std::list<Entry> s_entries;
    static int64_t s_clock;
    static bool s_updating;
};

#endif
