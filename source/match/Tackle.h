#ifndef QBX_TACKLE_H_INCLUDED
#define QBX_TACKLE_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"
#include "Scalable.h"
#include "vector3d.h"

class AIBaseState;
class Player;
class QteChooser;

//! The match's contact manager: the one interaction at a time in which two
//! players meet or the user picks a move from a few touch icons (a tackle,
//! the user's blocked defender, a catch, a deflection, an interference, the
//! snap button, the touchback choice), its icons, its choice-state machine
//! and the game-speed ramps around the choices.
class Tackle
{
public:
    enum Phase
    {
        PHASE_NONE = -1,
        PHASE_TACKLE = 0,
        PHASE_DIRECTION = 1,
        PHASE_SCRIMMAGE = 2,
        PHASE_LINE_B = 3,
        PHASE_CATCHING = 4,
        PHASE_DEFLECTION = 5,
        PHASE_INTERFERENCE = 6,
        PHASE_SNAP = 7,
        PHASE_TOUCHBACK = 8
    };

    enum ChoiceState
    {
        CHOICE_NONE = -1,
        CHOICE_WAITING = 0,
        CHOICE_LEAVING = 1,
        CHOICE_TIMING = 2,
        CHOICE_READY = 3
    };

    //! No time limit.
    static constexpr int32_t NO_LIMIT = 99999999;

    struct ChoiceSlot
    {
        int32_t id = -1;
        int32_t x = 0;
        int32_t y = 0;
        float scale = 0;
    };

    static Tackle* GetInstance();

    //! Where the icon of a choice stands on the screen (its centre, landscape
    //! pixels); false for an id no phase offers.
    static bool ChoicePlace(int32_t id, int32_t& x, int32_t& y);

    //! The per-frame step.
    void Update(const MatchClock& clock);
    //! The user's tap on an icon; false unless a choice is awaited and a slot holds the id.
    bool SetChoice(int32_t id);
    void _SetChoice(int32_t id);
    void SelectDefaultChoice();
    void InstantApplyChoice();
    bool IsWaittingChoice() const { return m_choiceState == CHOICE_WAITING; }
    bool IsReadyToPlay(Player*) const { return m_choiceState == CHOICE_READY; }
    void EventFromDefence(int32_t, int32_t) {}
    //! Offers a candidate tackler of the carrier and his meeting point.
    bool TackleProspect(Player* candidate, const vdr::core::vector3df& point, const MatchClock& clock);
    void CalculImpactAngle();
    static bool GetIncomingSide(const vdr::core::vector3df& a, const vdr::core::vector3df& b, float direction);
    void InitChoiceLists();
    void ResetChoiceLists();
    void ResetAll();

    bool StartTackle(Player* tackler, Player* carrier, const vdr::core::vector3df& point, const MatchClock& clock);
    bool EndTackle(Player* participant, const MatchClock& clock);
    bool StartScrimmage();
    bool EndScrimmage();
    bool StartDirection() { return false; }
    bool EndDirection();
    //! Closes a direction, scrimmage, line-B or snap phase; false while a
    //! tackle, catch, deflection, interference or touchback phase runs.
    bool EndInterruptiblePhase();
    bool StartLineB() { return false; }
    bool EndLineB() { return EndOwnPhase(PHASE_LINE_B); }
    bool StartSnap() { return StartIconPhase(PHASE_SNAP, -1); }
    bool EndSnap() { return EndOwnPhase(PHASE_SNAP); }
    bool StartTouchback() { return StartIconPhase(PHASE_TOUCHBACK, 9); }
    bool EndTouchback() { return EndOwnPhase(PHASE_TOUCHBACK); }
    //! The catch of a pass thrown here to the receiver, with a covering defender when one is placed for it.
    bool StartCatching(Player& passer, Player* receiver, bool flag);
    //! Where a catch of a pass from the passer over `flight` ms meets the
    //! receiver: a long pass leads him at the average running pace, a short
    //! one (or to a standing receiver) finds him slowed to a walk. `shortPass`
    //! says which.
    static vdr::core::vector3df CatchSpot(const Player& passer, const Player& receiver, int32_t flight,
                                          bool& shortPass);
    bool StartPassDeflect(Player& passer, Player* defender, Player* receiver)
    {
        return StartDeflectOrInterference(PHASE_DEFLECTION, passer, defender, receiver);
    }
    bool StartPassInterference(Player& passer, Player* defender, Player* receiver)
    {
        return StartDeflectOrInterference(PHASE_INTERFERENCE, passer, defender, receiver);
    }
    bool EndCatching() { return EndOwnPhase(PHASE_CATCHING); }
    bool EndPassDeflect() { return EndOwnPhase(PHASE_DEFLECTION); }
    bool EndPassInterference() { return EndOwnPhase(PHASE_INTERFERENCE); }

    int32_t GetPhase() const { return m_phase; }
    //! The player is this manager's offensive participant in his tackle
    //! state, or its defensive participant in his.
    static bool IsInTackleMode(const Player* p);
    //! Installs who decides the user's choices; null leaves them to SetChoice.
    static void SetChooser(QteChooser* chooser) { s_pChooser = chooser; }
    static QteChooser* GetChooser() { return s_pChooser; }
    //! Back to the constructed state.
    void Reset() { *this = Tackle(); }

    Player* m_pDefPlayer = nullptr;
    Player* m_pOffPlayer = nullptr;
    vdr::core::vector3df m_vContactPoint;
    bool m_bTackled = false;
    bool m_bFumble = false;
    bool m_bAutoChoice = false;
    ChoiceSlot m_choices[3];
    Scalable m_choiceScales[3];
    int32_t m_choiceResult = 0;
    int32_t m_impactSector = -1;
    int32_t m_choiceState = CHOICE_NONE;
    int32_t m_realTime = 0;
    int32_t m_gameTime = 0;
    int32_t m_timeLimit = 0;
    Player* m_pProspect = nullptr;
    vdr::core::vector3df m_vProspectPoint;
    float m_prospectScore = 0;
    bool m_bProspectPending = false;
    int32_t m_phase = PHASE_NONE;
    //! The moves of the last tackle roll: the carrier's (-1 none) and the tackler's.
    int32_t m_carrierMove = -1;
    int32_t m_tacklerMove = 3;
    //! The tutorial page the phase asked for to explain its choice (-1 none).
    int32_t m_pageStep = -1;

    //! The game time that passes in one real second while the speed ramps
    //! from normal to slow and stays slow.
    static int32_t SlowedChoiceLimit();

private:
    bool EndOwnPhase(int32_t phase);
    //! The common start of the catch family: earlier phases closed, the data
    //! cleared, the participants stored and the pass's flight time.
    bool StartCatchFamily(int32_t phase, Player& passer, Player* defender, Player* receiver, int32_t& flightTime);
    bool StartDeflectOrInterference(int32_t phase, Player& passer, Player* defender, Player* receiver);
    //! A phase of one full-size icon and no time limit, with its tutorial step (-1 none).
    bool StartIconPhase(int32_t phase, int32_t tutorialStep);
    //! Clears the common data before a phase starts.
    void ClearForStart();
    //! Asks for the pausing tutorial page that explains the phase's choice.
    void AskPage(int32_t step, int32_t rampMs);
    //! Takes that page down, when it is still up or coming.
    void WithdrawPage();
    void TackleRoll(int32_t choice);
    void ApplyScrimmageChoice();
    void AdvanceIcons(int32_t dt);
    void TimeLimitStep();
    void EndPhaseTests();
    //! The dead-ball spot taken once, when the carrier's run is decided.
    static void MakeBallDead();
    //! The behaviour state, then the state it runs.
    static void SwitchBoth(Player& p, AIBaseState* s);

    static QteChooser* s_pChooser;
};

#endif
