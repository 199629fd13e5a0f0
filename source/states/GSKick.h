#ifndef QBX_GS_KICK_H_INCLUDED
#define QBX_GS_KICK_H_INCLUDED

#include <cstdint>

#include "GSGameplay.h"
#include "match/KickDriver.h"
#include "data/SpriteAnim.h"
#include "app/StateBase.h"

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
//! punt. The match's KickDriver places the kicker, makes the computer's kick
//! and launches the ball; this screen adds the camera, the aim arrow and the
//! two gauges on which the user aims and times his kick, and pops when the
//! kick is away or the play has ended.
class GSKick : public StateBase
{
public:
    enum Kind
    {
        KIND_KICKOFF = KickDriver::KICK_OFF,
        KIND_TRY = KickDriver::KICK_TRY,
        KIND_FIELD_GOAL = KickDriver::KICK_FIELD_GOAL,
        KIND_PUNT = KickDriver::KICK_PUNT
    };
    enum Step
    {
        STEP_TUTORIAL = KickDriver::STEP_TUTORIAL,
        STEP_READY = KickDriver::STEP_READY,
        STEP_AIM = KickDriver::STEP_AIM,
        STEP_POWER = KickDriver::STEP_POWER,
        STEP_START = KickDriver::STEP_START,
        STEP_CONTACT = KickDriver::STEP_CONTACT,
        STEP_DONE = KickDriver::STEP_DONE
    };

    GSKick();
    ~GSKick() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void animate(StateMachine* sm) override;
    void draw3D(const StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;

    //! The power of the power gauge's frame (-1: none).
    static float PowerOfFrame(int32_t frame);
    //! The grade of a power: 0 at 0.98 or more, 1 at 0.8, 2 at 0.5, else 3.
    static int32_t GradeOf(float power);
    //! The direction of the aim gauge's frame.
    static float DirectionOfFrame(int32_t frame);

    int32_t GetKind() const { return m_driver.GetKind(); }
    //! The driver's step, or the user's aim and power steps while it waits for them.
    int32_t GetStep() const;
    int32_t GetGrade() const { return m_grade; }
    float GetPower() const { return m_driver.GetPower(); }
    float GetDirection() const { return m_direction; }
    bool ComputerKicks() const { return m_driver.ComputerKicks(); }
    Player* GetKicker() const { return m_driver.GetKicker(); }
    const KickDriver& GetDriver() const { return m_driver; }
    //! The frames the aim and power gauges show now (-1: not running).
    int32_t GetAimFrame() const;
    int32_t GetPowerFrame() const;

    static Target m_dummyTarget;

private:
    //! The camera and the controls once the ball is away.
    void afterLaunch();
    //! A tap of the touch screen inside an animation of the gauges.
    bool tapped(const SpriteAnim& anim) const;
    void setBallScale(float scale) const;

    GameplayManager* m_pMatch;
    Ball* m_pBall = nullptr;
    Stadium* m_pStadium = nullptr;
    KickDriver m_driver;
    vdr::scene::ISceneNode* m_pArrow = nullptr;
    SpriteAnim m_gauge[6] = {SpriteAnim(nullptr), SpriteAnim(nullptr), SpriteAnim(nullptr),
                             SpriteAnim(nullptr), SpriteAnim(nullptr), SpriteAnim(nullptr)};
    bool m_holdsSprite = false;
    //! The user's own steps while the driver waits in its ready step: 0 not
    //! started, then aiming and power.
    int32_t m_userStep = 0;
    int32_t m_grade = -1;
    float m_direction = 0;
    float m_aimAngle = 0;
};

#endif
