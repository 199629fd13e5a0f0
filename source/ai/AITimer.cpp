#include "AITimer.h"

#include "Player.h"

std::vector<AITimer::Entry> AITimer::s_timers;

bool AITimer::StartTimer(Player* player, int32_t delayMs, Callback callback, void* userData)
{
    if (!player || HasTimer(player))
        return false;
    s_timers.push_back({player, delayMs, callback, userData});
    return true;
}

bool AITimer::HasTimer(const Player* player)
{
    for (const Entry& e : s_timers)
        if (e.player == player)
            return true;
    return false;
}

void AITimer::Update(int32_t dt)
{
    // Callbacks may start timers: take the due ones out first.
    std::vector<Entry> due;
    for (auto it = s_timers.begin(); it != s_timers.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            due.push_back(*it);
            it = s_timers.erase(it);
        } else {
            ++it;
        }
    }
    for (const Entry& e : due)
        if (e.player->m_pModel && e.callback)
            e.callback(e.player, e.userData);
}

void AITimer::Reset()
{
    s_timers.clear();
}
