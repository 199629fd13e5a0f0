#ifndef QBX_COACH_AI_H_INCLUDED
#define QBX_COACH_AI_H_INCLUDED

#include <cstdint>

//! The computer's coach: before every play it reads the match situation,
//! chooses the computer team's formation and play, decides on a timeout, and
//! tells the computer's center when to snap.
class CoachAI
{
public:
    static CoachAI* GetInstance();
    //! Back to the constructed state (several matches in one process).
    void Reset() { *this = CoachAI(); }

    //! When the play-call screen opens: the computer's timeout (none on the
    //! call a resumed match opens on) and, when it attacks on a play from
    //! scrimmage, its call made in advance.
    int32_t PreparePickPlay();
    //! The computer's formation and play for this play.
    void PickPlay(int32_t& formation, int32_t& play, int32_t humanFormation, int32_t humanPlay);
    //! The computer's center snaps now.
    bool IsTimeToSnap();
    //! Pushes the snap back once while the coach camera shows.
    void AddCoachCamDelay();

    void Init(int32_t humanFormation, int32_t humanPlay);
    void PickOffencePlay(int32_t& formation, int32_t& play);
    void PickNSOffencePlay(int32_t& formation, int32_t& play);
    void PickDefencePlay(int32_t& formation, int32_t& play);
    bool IsValidPlayForDifficultyLevel(int32_t formation) const;
    void PickFieldGoalPlay(int32_t& formation, int32_t& play, bool fakeAllowed);
    void PickPuntPlay(int32_t& formation, int32_t& play);
    void PickKickoffPlay(int32_t& formation, int32_t& play);
    bool IsLastChanceForFG(bool trailing) const;

    //! A wanted defence type accepts a play kind: 12 and 13 are groups.
    static bool IsAcceptedDefenceKind(int32_t wanted, int32_t kind);

    int32_t m_offenceStyle = 0;
    int32_t m_defenceStyle = 0;
    int32_t m_defenceVariant = 0;
    int32_t m_baseDefence = 0;
    int32_t m_wantedOffenceKind = 0;
    int32_t m_wantedDefenceType = 0;
    bool m_bDefending = false;
    int32_t m_playKind = 0;
    int32_t m_defenceGroup = 0;
    int32_t m_humanFormation = 0;
    int32_t m_humanPlay = 0;
    float m_distanceToGoal = 0;
    int32_t m_down = 0;
    int32_t m_yardsToGo = 0;
    int32_t m_quarter = 0;
    int32_t m_secondsLeft = 0;
    int32_t m_scoreDifference = 0;
    int32_t m_presetFormation = -1;
    int32_t m_presetPlay = -1;
    int32_t m_snapMoment = 0;
    bool m_bCoachCamDelayUsed = false;

private:
    //! An offence entry from scrimmage without kicker or punter, of the
    //! wanted play kind and allowed at the difficulty unless told otherwise.
    bool IsOffenceEntry(int32_t formation, int32_t play, bool wantedKind = true, bool forDifficulty = true) const;
    //! A defence entry from scrimmage; strict: of the formation group and
    //! allowed at the difficulty; wantedKind: of the wanted defence type.
    bool IsDefenceEntry(int32_t formation, int32_t play, bool strict, bool wantedKind = true) const;
    void DrawSnapMoment();
};

#endif
