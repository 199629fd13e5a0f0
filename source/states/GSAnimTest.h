#ifndef QBX_GS_ANIM_TEST_H_INCLUDED
#define QBX_GS_ANIM_TEST_H_INCLUDED

#include <cstdint>
#include <vector>

#include "app/IEvent.h"
#include "presentation/MotionProfile.h"
#include "presentation/PlayerTextureController.h"
#include "app/StateBase.h"
#include "position2d.h"

class PerfStats;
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
namespace video
{
class ITexture;
}
} // namespace vdr

//! A development bench for the player model's rendering: a free camera and a
//! player model whose kit texture is put on for five frames and taken off for
//! five. Started with "qbx --test-state GSAnimTest"; "GSAnimTest:NAME" runs
//! the procedure of that name instead (see PROCEDURES): its build on the
//! first update, its per-frame part, when it has one, on every update.
class GSAnimTest : public StateBase, public IEventReceiver
{
public:
    static constexpr const char* MODEL = "model_reference_mid_250.bdae";

    //! A test procedure by name, with its per-frame part or null.
    struct Procedure
    {
        const char* name;
        void (GSAnimTest::*build)();
        void (GSAnimTest::*perFrame)(int32_t dtMs);
    };
    static const Procedure PROCEDURES[];
    static const int PROCEDURE_COUNT;
    //! The procedure of that name; null for an unknown one.
    static const Procedure* FindProcedure(const char* name);

    GSAnimTest() = default;
    explicit GSAnimTest(const Procedure* procedure) : m_procedure(procedure) {}
    ~GSAnimTest() override;
    GSAnimTest(const GSAnimTest&) = delete;
    GSAnimTest& operator=(const GSAnimTest&) = delete;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    //! A scene built from a file with its lighting off; null when it cannot be loaded.
    static vdr::scene::ISceneNode* LoadScene(const char* file);
    //! Whether the kit is on at a count of the swap cycle (0 to 9).
    static bool KitOnAt(int32_t count) { return count % 10 < 5; }

    int32_t GetCounter() const { return m_counter; }
    const Procedure* GetProcedure() const { return m_procedure; }

    // The procedures.
    void TestPlayerChangingNumbers();
    void TestMultitexturing();
    void TestStaticLOD();
    void TestCameraAnimation();
    void TestCamMotion();
    void TestCamMotionUpdate(int32_t dtMs);
    void TestCamRotation();
    void TestCamRotationUpdate(int32_t dtMs);
    void TestFPSAddPlayer();
    void TestFPS();
    void TestDynamicLOD();
    void TestAnimBlending();
    void TestAnimBlendingUpdate(int32_t dtMs);
    void TestDummyAnimation();
    void TestFlashPlayer() {}

    //! A scene with an animator over the animation file's clip (library 0 of
    //! a set of that file alone), its timeline looping; null when either file
    //! cannot be loaded. The animator replaces the scene's own and is added a
    //! second time.
    vdr::scene::ISceneNode* LoadAnimatedModel(const char* sceneFile, const char* animationFile, int32_t clip = 0);

    vdr::scene::ICameraSceneNode* GetCamera() const { return m_camera; }
    //! The camera moves' clock in seconds and the turn's angle last applied.
    float m_clock = 0;
    float m_lastAngle = 0;
    //! The next added player's z and count.
    float m_nextPlayerZ = -400;
    int32_t m_playersAdded = 0;
    //! The blend test's two weights.
    float m_blend[2] = {1, 0};
    vdr::scene::ISceneNodeAnimator* m_blender = nullptr;
    MotionProfile m_eyeProfile, m_targetProfile, m_angleProfile;

private:
    //! A team's kit texture ("%s_home.tga" or "%s_away.tga" of team 0).
    static vdr::video::ITexture* KitTexture(const char* format);
    //! Attaches under the parent (the scene root when null) and keeps the
    //! node, which leaves the scene with this state.
    void Attach(vdr::scene::ISceneNode* node, vdr::scene::ISceneNode* parent = nullptr);
    //! An animator over a new set of the file's animations; null without them.
    vdr::scene::ISceneNodeAnimator* AnimatorOf(const char* animationFile, int32_t clip);
    vdr::scene::ISceneNode* AddPlayer(vdr::scene::ISceneNode* parent);

    std::vector<vdr::scene::ISceneNode*> m_nodes;
    std::vector<vdr::scene::ISceneNodeAnimator*> m_animators;
    std::vector<vdr::collada::CAnimationSet*> m_animationSets;

    const Procedure* m_procedure = nullptr;
    PlayerTextureController m_textures;
    vdr::scene::ICameraSceneNode* m_camera = nullptr;
    vdr::scene::ISceneNode* m_model = nullptr;
    vdr::video::ITexture* m_kit = nullptr;
    bool m_built = false;
    int32_t m_counter = 0;
    bool m_touched = false;
    vdr::core::position2d<int32_t> m_touch;
    PerfStats* m_stats = nullptr;
};

#endif
