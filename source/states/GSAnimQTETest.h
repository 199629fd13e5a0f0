#ifndef QBX_GS_ANIM_QTE_TEST_H_INCLUDED
#define QBX_GS_ANIM_QTE_TEST_H_INCLUDED

#include <cstdint>

#include "app/IEvent.h"
#include "app/StateBase.h"
#include "position2d.h"
#include "quaternion.h"
#include "vector3d.h"

class ASprite;
namespace vdr
{
namespace collada
{
class CAnimationSet;
}
namespace scene
{
class ICameraSceneNode;
class ISceneNode;
class ISceneNodeAnimator;
} // namespace scene
} // namespace vdr

//! A development bench for the two-player tackle animations of the
//! quick-time events: an attacker and a defender on a circle, the type,
//! version and angle chosen with the keys 2/8 and 4/6, the slow-down with
//! the right button. Started with "qbx --test-state GSAnimQTETest".
class GSAnimQTETest : public StateBase, public IEventReceiver
{
public:
    static constexpr int32_t TYPES = 12;
    static constexpr int32_t LAST_TYPE = 10;
    static constexpr int32_t ANGLES = 8;
    static const vdr::core::vector3df CIRCLE[ANGLES];
    static const vdr::core::vector3df VEC_ROT[ANGLES];
    //! The attacker's and the defender's animation ids (library x 256 + clip)
    //! by type, version and angle; -1 outside the tables.
    static int16_t AttackerAnimation(int32_t type, int32_t version, int32_t angle);
    static int16_t DefenderAnimation(int32_t type, int32_t version, int32_t angle);
    static const char* const ANIM_TYPES[TYPES];
    static const char* const ANIM_ANGLES[ANGLES];
    static const float TIME_SLOWDOWN[3];

    GSAnimQTETest();
    ~GSAnimQTETest() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void animate(StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    //! A key of the bench ('0', '2', '4', '6', '8'); true when the test runs again.
    bool Key(char key);
    //! The right button: the next slow-down.
    void NextSlowdown();
    //! A rotation of VEC_ROT as a quaternion.
    static vdr::core::quaternion CircleRotation(int32_t index);

    int32_t m_type = 0;
    int32_t m_version = 0;
    int32_t m_angle = 4;
    int32_t m_slowdown = 0;

private:
    void setUp();
    void runTest();
    vdr::scene::ISceneNode* buildPlayer();

    vdr::scene::ISceneNode* m_attacker = nullptr;
    vdr::scene::ISceneNode* m_defender = nullptr;
    vdr::core::vector3df m_lastRoot[2];
    vdr::scene::ISceneNode* m_stadium = nullptr;
    vdr::scene::ICameraSceneNode* m_camera = nullptr;
    ASprite* m_font = nullptr;
    bool m_touched = false;
    vdr::core::position2d<int32_t> m_touch;
    vdr::collada::CAnimationSet* m_animations = nullptr;
    vdr::scene::ISceneNodeAnimator* m_sets[2] = {nullptr, nullptr};
};

#endif
