#ifndef QBX_KICK_DRIVER_H_INCLUDED
#define QBX_KICK_DRIVER_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"
#include "vector3d.h"

class Player;
class Team;

//! The match's side of every kick (kick-off, try, field goal, punt): which
//! kick and which kicker, his place and stance, the computer's delay and its
//! pick of power and direction, the run-up to the foot's contact and the
//! launch of the ball with the returner it sends. The kick screen shows the
//! gauges and takes the human's power and direction through SetHumanKick;
//! the headless match drives it for both sides.
//!
//! Use: Begin() once the kick play is set up, then Update() once per frame
//! after the match's own update, until Finished(). The computer goes 0 -> 1
//! (its delay, in scaled match time) -> 5 -> 6 -> 8 by itself; the human's
//! kick stays in step 1 until SetHumanKick moves it to step 5.
class KickDriver
{
public:
    enum Kind
    {
        KICK_OFF = 0,
        KICK_TRY = 1,
        KICK_FIELD_GOAL = 2,
        KICK_PUNT = 3
    };
    enum Step
    {
        STEP_TUTORIAL = 0,
        STEP_READY = 1,
        STEP_AIM = 3,
        STEP_POWER = 4,
        STEP_START = 5,
        STEP_CONTACT = 6,
        STEP_DONE = 8
    };

    //! Speeds in cm/ms; the largest aim angle in degrees by aim row.
    struct KickInfo
    {
        float minSpeed;
        float maxSpeed;
        float maxAngle[3];
    };
    static const KickInfo s_KickInfo[4];

    //! The kick of the play now set up: kind, kicking side, kicker (placed,
    //! in his stance, holding his spot), aim row and the computer's delay.
    //! False, with nothing changed, when the play has no ball or no kicker.
    bool Begin();

    //! One frame: the computer's steps, the run-up to the contact and the
    //! launch; then the scaled frame time is added to the elapsed time.
    void Update(const MatchClock& clock);

    //! The human's kick: power 0 to 1, direction -1 to 1; starts the kick.
    void SetHumanKick(float power, float direction);

    //! The kick is over (launched or the play ended some other way).
    bool Finished() const;
    //! The play has ended without waiting for the kick: dead ball,
    //! touchdown, safety, period or game over.
    static bool PlayOver();

    //! The computer's pick: rand() % 100 below 5 is a poor kick; the power,
    //! direction and sign draws follow in that order.
    void PickComputerKick();

    //! The launch velocity of a kick: the accuracy error and its sign are
    //! drawn (in that order), the error widening the largest angle of the
    //! kind and aim row; 56 degrees of rise; the speed from the power and
    //! the kick-power rating. side is the kicking team's direction of play.
    static vdr::core::vector3df LaunchVelocity(int32_t kind, int32_t aimRow, float power, float direction,
                                               int32_t accuracy, int32_t kickPower, float side);

    //! The largest aim angle of this kick, degrees.
    float MaxAngle() const;

    //! Begin found a kick and it has not been dropped since.
    bool IsActive() const { return m_bActive; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetStep() const { return m_step; }
    Player* GetKicker() const { return m_pKicker; }
    bool ComputerKicks() const { return m_bComputer; }
    int32_t GetAimRow() const { return m_aimRow; }
    int32_t GetDelay() const { return m_delay; }
    int32_t GetElapsed() const { return m_elapsed; }
    int32_t GetKickAnim() const { return m_kickAnim; }
    float GetPower() const { return m_power; }
    float GetDirection() const { return m_direction; }
    //! The kicking team's direction of play, +1 or -1.
    float GetSide() const { return m_side; }
    //! After the launch: the velocity given to the ball, and the player sent
    //! to field a kick-off or punt (null for a try or field goal).
    const vdr::core::vector3df& GetLaunchVelocity() const { return m_vLaunch; }
    Player* GetReturner() const { return m_pReturner; }

    //! The stance and kick animations and the contact time of each kind.
    static int32_t StanceAnim(int32_t kind);
    static int32_t KickAnim(int32_t kind);
    static int32_t ContactTime(int32_t kind);

    //! The player sent to field a kick-off or punt: the receiving team's
    //! returner of the role, rank 0 then 1, who can reach the landing point
    //! 300 ms before the ball does; else its play-list player nearest to it
    //! (the earlier slot on a tie). Null without a team.
    static Player* ChooseReturner(const Team* receiving, int32_t role, const vdr::core::vector3df& landing,
                                  int32_t flightTime);

private:
    void Place();
    void StartKick();
    bool FootMeetsBall() const;
    void Launch();

    int32_t m_kind = KICK_OFF;
    int32_t m_step = STEP_TUTORIAL;
    Player* m_pKicker = nullptr;
    Player* m_pReturner = nullptr;
    bool m_bComputer = true;
    bool m_bActive = false;
    int32_t m_aimRow = 0;
    int32_t m_delay = 0;
    int32_t m_elapsed = 0;
    int32_t m_kickAnim = -1;
    float m_power = 0;
    float m_direction = 0;
    float m_side = 1;
    vdr::core::vector3df m_vLaunch;
};

#endif
