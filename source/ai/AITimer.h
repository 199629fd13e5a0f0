#ifndef QBX_AI_TIMER_H_INCLUDED
#define QBX_AI_TIMER_H_INCLUDED

#include <cstdint>
#include <vector>

class Player;

//! One-shot timers in scaled time, at most one per player.
class AITimer
{
public:
    typedef bool (*Callback)(Player* player, void* userData);

    //! Starts a timer for the player; refuses a null player and a second timer
    //! for the same player.
    static bool StartTimer(Player* player, int32_t delayMs, Callback callback, void* userData);
    //! Advances every timer by the scaled frame time and runs those that ran
    //! out, in the order they were started, while their player has a model.
    static void Update(int32_t dt);
    static bool HasTimer(const Player* player);
    //! Drops every timer.
    static void Reset();

private:
    struct Entry
    {
        Player* player;
        int32_t left;
        Callback callback;
        void* userData;
    };
    static std::vector<Entry> s_timers;
};

#endif
