#ifndef QBX_AIO_KICK_STATES_H_INCLUDED
#define QBX_AIO_KICK_STATES_H_INCLUDED

#include <cstdint>

#include "AIOffenseState.h"
#include "app/QBXConstants.h"

//! The receiving team's escort of a kick: an opponent within reach is
//! blocked, a watched opponent is met and blocked, a free one is picked up,
//! and the escort keeps ahead of the carrier. Where the watch pairs live is
//! the kind's own.
class AIOKickCoverState : public AIOPlainState
{
public:
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;

    //! The escort of the ball's holder.
    void UpdateAIProtectBallCarrier(Player& player, const MatchClock& clock);

    virtual bool DoIWatchSomeone(Player& player) = 0;
    virtual bool DoSomeoneWatch(Player* target) = 0;
    virtual bool TryToWatchPlayer(Player& player, Player* target) = 0;
    virtual void StopWatching(Player& player) = 0;
    //! Clears every watch pair.
    virtual void InitArray() = 0;
    //! Free to be blocked: in no fight and no tackle.
    static bool Blockable(const Player* opponent);

protected:
    //! The opponent the player watches; null for none.
    virtual Player* Watched(Player& player) = 0;
};

//! The receiving team on a kick-off: the wall in front of the landing point
//! while the ball flies, then the escort of whoever holds it.
class AIOKickState : public AIOKickCoverState
{
public:
    static AIOKickState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void ResetForMatch() override;

    bool DoIWatchSomeone(Player& player) override;
    bool DoSomeoneWatch(Player* target) override;
    bool TryToWatchPlayer(Player& player, Player* target) override;
    void StopWatching(Player& player) override;
    void InitArray() override;

protected:
    Player* Watched(Player& player) override;

private:
    //! W: by the opponent's slot, who watches him; V: by the watcher's slot, whom he watches.
    Player* m_watchedBy[QBXConstants::PLAYERS_PER_SIDE] = {};
    Player* m_watching[QBXConstants::PLAYERS_PER_SIDE] = {};
};

//! The receiving team on a punt: linemen block the nearest rusher, the
//! others run under the ball and then escort; pairs in the pairing table.
class AIOPuntState : public AIOKickCoverState
{
public:
    static AIOPuntState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void ResetForMatch() override;
    //! Every link cleared; the kick receiver's watcher entry is not linkable.
    void InitializeODDO() override;
    void UpdateAILineman(Player& player, const MatchClock& clock);

    bool DoIWatchSomeone(Player& player) override;
    bool DoSomeoneWatch(Player* target) override;
    bool TryToWatchPlayer(Player& player, Player* target) override;
    void StopWatching(Player& player) override;
    void InitArray() override;

    //! The kick receiver has been marked this play.
    bool m_bReceiverMarked = false;

protected:
    Player* Watched(Player& player) override;
};

//! What the two returner states share: no movement step of their own, the
//! locomotion with idle 2316, nothing on leaving, every switch allowed.
class AIOReturnerState : public AIOffenseState
{
public:
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
};

//! The returner of a kick-off or punt: under the ball, the touchback offer,
//! the fair catch call, the catch and the run.
class AIOCatchKickState : public AIOReturnerState
{
public:
    static AIOCatchKickState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The returner after his fair catch call: the signal, then the catch that
//! ends the play.
class AIOFairCatchState : public AIOReturnerState
{
public:
    static AIOFairCatchState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The holder of a field goal or try: the snap caught, the ball held for
//! the kicker, the rise after the kick.
class AIOHolderState : public AIOffenseState
{
public:
    static AIOHolderState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override { m_nStep = 0; }
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    void ResetForMatch() override
    {
        AIOffenseState::ResetForMatch();
        m_nStep = 0;
    }

    int32_t m_nStep = 0;
};

#endif
