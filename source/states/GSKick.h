#ifndef QBX_GS_KICK_H_INCLUDED
#define QBX_GS_KICK_H_INCLUDED

#include <cstdint>

#include "GSGameplay.h"
#include "SpriteAnim.h"
#include "StateBase.h"

class Ball;
class GameplayManager;
class Player;
class Stadium;
namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! Every kick of a match: the kick-off, the try, the field goal and the
//! punt. Places the kicker, lets the user aim and time the kick on two
//! gauges (or picks the computer's kick after a delay), launches the ball
//! when the foot meets it, picks the returner, points the camera and pops.
class GSKick : public StateBase
{
public:
    enum Kind
    {
        KIND_KICKOFF = 0,
        KIND_TRY = 1,
        KIND_FIELD_GOAL = 2,
        KIND_PUNT = 3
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
    struct KickInfo
    {
        float minSpeed;
        float maxSpeed;
        float maxAngle[3];
    };
    static const KickInfo s_KickInfo[4];

    //! The computer's kick: power 0 to 1 and direction -1 to 1. The default
    //! draws them with rand() (a poor kick one time in twenty).
    typedef void (*ComputerChoice)(float& power, float& direction);
    static void SetComputerChoice(ComputerChoice choice);
    static void RandomComputerChoice(float& power, float& direction);

    GSKick();
    ~GSKick() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm) override;
    void animate(StateMachine* sm) override;
    void draw3D(const StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;

    //! The power of the power gauge's frame (-1: none).
    static float PowerOfFrame(int32_t frame);
    //! The grade of a power: 0 at 0.98 or more, 1 at 0.8, 2 at 0.5, else 3.
    static int32_t GradeOf(float power);
    //! The direction of the aim gauge's frame.
    static float DirectionOfFrame(int32_t frame);
    //! The launch velocity of a kick (d the kicking team's direction, accuracy
    //! and kickPower the kicker's ratings, signedError the drawn error).
    static vdr::core::vector3df LaunchVelocity(int32_t kind, int32_t aimRow, float direction, float power, float d,
                                               float signedError, int32_t kickPower);
    //! The error term of an accuracy rating, degrees; 0 at 100 or more.
    static float AccuracyError(int32_t accuracy, int32_t draw);

    int32_t GetKind() const { return m_kind; }
    int32_t GetStep() const { return m_step; }
    int32_t GetGrade() const { return m_grade; }
    float GetPower() const { return m_power; }
    float GetDirection() const { return m_direction; }
    bool ComputerKicks() const { return m_computer; }
    Player* GetKicker() const { return m_pKicker; }

    //! The returner of a kick-off or punt: the receiving team's returner of
    //! the role (rank 0, then 1) who can reach the landing point in time,
    //! else its play-list player nearest to it.
    static Player* ChooseReturner(Team* receiving, int32_t role, const vdr::core::vector3df& landing,
                                  int32_t flightTime);

    static Target m_dummyTarget;

private:
    void placeKicker(float d);
    void launch();
    //! A tap of the touch screen inside an animation of the gauges.
    bool tapped(const SpriteAnim& anim) const;

    GameplayManager* m_pMatch;
    Ball* m_pBall = nullptr;
    Stadium* m_pStadium = nullptr;
    Player* m_pKicker = nullptr;
    int32_t m_elapsed = 0;
    int32_t m_computerDelay = 0;
    bool m_computer = false;
    int32_t m_kind = KIND_KICKOFF;
    int32_t m_kickAnim = -1;
    int32_t m_aimRow = 0;
    vdr::scene::ISceneNode* m_pArrow = nullptr;
    SpriteAnim m_gauge[6] = {SpriteAnim(nullptr), SpriteAnim(nullptr), SpriteAnim(nullptr),
                             SpriteAnim(nullptr), SpriteAnim(nullptr), SpriteAnim(nullptr)};
    bool m_holdsSprite = false;
    int32_t m_step = STEP_TUTORIAL;
    int32_t m_grade = -1;
    float m_power = 0;
    float m_direction = 0;
    float m_aimAngle = 0;
};

#endif
