#ifndef QBX_EV_AI_H_INCLUDED
#define QBX_EV_AI_H_INCLUDED

#include <cstdint>

#include "app/GameEvents.h"
#include "app/IEvent.h"

class EventManager;
class Player;

//! The match's event: an AI event code and the player it concerns, with an
//! optional payload.
class EvAI : public IEvent
{
public:
    static constexpr int32_t ID = EV_AI;
    //! Codes 2, 3, 9 and 10 are raised by nobody; the play screen treats
    //! 2 and 3 as a throw and 9 as a catch animation's end, 10 not at all.
    enum Code
    {
        PASS_PLAY = 0,
        PASS_THROWN = 1,
        RESERVED_2 = 2,
        RESERVED_3 = 3,
        RUN = 4,
        TACKLE_ACTION = 5,
        TACKLE_ENDED = 6,
        CAUGHT = 7,
        CATCH_OVER = 8,
        RESERVED_9 = 9,
        RESERVED_10 = 10,
        INTERCEPTION = 11,
        FAIR_CATCH = 12,
        POSSIBLE_INTERCEPTOR = 13
    };

    EvAI(int32_t code, Player* player, void* payload = nullptr)
        : IEvent(ID), m_pPayload(payload), m_code(code), m_pPlayer(player)
    {}

    //! Raised at once on the application's event manager, when one is set.
    static void Raise(int32_t code, Player* player);
    static void SetEventManager(EventManager* manager);
    static EventManager* GetEventManager();

    void* m_pPayload;
    int32_t m_code;
    Player* m_pPlayer;
};

#endif
