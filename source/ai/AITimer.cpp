/*
 * Runs one-shot callbacks on a clock of its own that moves only by scaled frame time, so timers
 * stand still while that time is 0. During an update entries are marked done and not erased, which
 * keeps the loop's iterator valid when a callback cancels or resets timers. The sweep at the end
 * of Update removes the marked ones, and until then they still block a new timer for their player.
 */
#include "AITimer.h"

#include "match/GameplayManager.h"
#include "match/Player.h"

std::list<AITimer::Entry> AITimer::s_entries;
int64_t AITimer::s_clock = 0;
bool AITimer::s_updating = false;

bool AITimer::StartTimer(Player* player, int32_t delayMs, Callback callback, void* userData)
{
    if (!player || IsStarted(player))
        return false;
    s_entries.push_back({player, callback, s_clock + delayMs, userData, false});
    return true;
}

bool AITimer::CancelTimer(Player* player)
{
    for (auto it = s_entries.begin(); it != s_entries.end(); ++it) {
        if (it->player != player)
            continue;
        if (s_updating)
            it->done = true;
        else
            s_entries.erase(it);
        return true;
    }
    return false;
}

bool AITimer::IsStarted(const Player* player)
{
    for (const Entry& e : s_entries)
        if (e.player == player)
            return true;
    return false;
}

int32_t AITimer::GetRemainingTime(const Player* player)
{
    for (const Entry& e : s_entries) {
        if (e.player != player)
            continue;
        const int64_t left = e.expiry - s_clock;
        return left < INT32_MIN ? INT32_MIN : (left > INT32_MAX ? INT32_MAX : static_cast<int32_t>(left));
    }
    // A timer one millisecond overdue gives -1 as well; IsStarted tells the two cases apart.
    return -1;
}

void AITimer::Update(const MatchClock& clock)
{
    s_clock += clock.dtScaled;
    s_updating = true;
    // A list keeps its iterators while callbacks append, so timers started
    // here for other players are examined in the same pass.
    for (auto it = s_entries.begin(); it != s_entries.end(); ++it) {
        // A callback that starts a timer with delay 0 for another player sees it fire in this same
        // pass.
        if (it->done || s_clock < it->expiry)
            continue;
        if (it->player->m_pModel && it->callback)
            it->callback(it->player, it->data, clock);
        it->done = true;
    }
    s_updating = false;
    s_entries.remove_if([](const Entry& e) { return e.done; });
}

std::size_t AITimer::Count()
{
    return s_entries.size();
}

void AITimer::Reset()
{
    if (s_updating) {
        for (Entry& e : s_entries)
            e.done = true;
        return;
    }
    s_entries.clear();
    s_clock = 0;
}
