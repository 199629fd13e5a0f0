/*
 * Builds one small scene per named procedure for looking at the player model's textures, levels of
 * detail, cameras and animation blending, or a kit-swapping model when no procedure is given. The
 * state's ctor prepares the working directory, touch events and camera, and scene building waits
 * for the first update. Procedures load through LoadScene or LoadAnimatedModel, hand the node to
 * Attach and then drop their own reference. The state collects its nodes, animators and animation
 * sets in three vectors, which the destructor releases in that order.
 */
#include "GSAnimTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "data/DataFiles.h"
#include "app/EventManager.h"
#include "app/FileSystemSDL.h"
#include "app/GameEvents.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "presentation/ILODSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "PerfStats.h"
#include "presentation/QBXColladaFactory.h"
#include "presentation/SceneHelper.h"
#include "data/TeamStatInfo.h"
#include "TestStates.h"
#include "VideruroDevice.h"
#include "vdrColladaScene.h"
#include "app/QBXConstants.h"

namespace
{
// ctor attaches and dtor detaches under this same id, so the two must change together.
constexpr int32_t TOUCH_EVENT = 4;
// Degrees to radians: the turn profile runs in degrees, while std::cos and std::sin take radians.
constexpr float DEG = 3.14159265f / 180.0f;
constexpr vdr::video::E_MATERIAL_TYPE MATERIAL_PLAYER = static_cast<vdr::video::E_MATERIAL_TYPE>(15);
constexpr vdr::video::E_MATERIAL_TYPE MATERIAL_TWO_LAYERS = static_cast<vdr::video::E_MATERIAL_TYPE>(1);
} // namespace

// Names are matched exactly, case included. A null third entry means the scene needs nothing after
// its build.
const GSAnimTest::Procedure GSAnimTest::PROCEDURES[] = {
    {"TestPlayerChangingNumbers", &GSAnimTest::TestPlayerChangingNumbers, nullptr},
    {"TestMultitexturing", &GSAnimTest::TestMultitexturing, nullptr},
    {"TestStaticLOD", &GSAnimTest::TestStaticLOD, nullptr},
    {"TestCameraAnimation", &GSAnimTest::TestCameraAnimation, nullptr},
    {"TestCamMotion", &GSAnimTest::TestCamMotion, &GSAnimTest::TestCamMotionUpdate},
    {"TestCamRotation", &GSAnimTest::TestCamRotation, &GSAnimTest::TestCamRotationUpdate},
    {"TestFPSAddPlayer", &GSAnimTest::TestFPSAddPlayer, nullptr},
    {"TestFPS", &GSAnimTest::TestFPS, nullptr},
    {"TestDynamicLOD", &GSAnimTest::TestDynamicLOD, nullptr},
    {"TestAnimBlending", &GSAnimTest::TestAnimBlending, &GSAnimTest::TestAnimBlendingUpdate},
    {"TestDummyAnimation", &GSAnimTest::TestDummyAnimation, nullptr},
    {"TestFlashPlayer", &GSAnimTest::TestFlashPlayer, nullptr},
};
// The header declares the array without a bound, so its size can be taken only here, after the
// definition.
const int GSAnimTest::PROCEDURE_COUNT = static_cast<int>(sizeof(PROCEDURES) / sizeof(PROCEDURES[0]));

// The result points into the static table, so it stays valid for the whole run and nobody frees
// it.
const GSAnimTest::Procedure* GSAnimTest::FindProcedure(const char* name)
{
    if (!name)
        return nullptr;
    for (const Procedure& p : PROCEDURES)
        if (std::strcmp(p.name, name) == 0)
            return &p;
    return nullptr;
}

// The format must hold exactly one %s, which receives the short name of team 0. The result is null
// without a device, a driver or that team, and callers pass it straight on to SetTexture.
vdr::video::ITexture* GSAnimTest::KitTexture(const char* format)
{
    const Application* app = Application::GetInstance();
    vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr;
    const TeamStatInfo* team = TeamStatInfos::Get(0);
    if (!driver || !team)
        return nullptr;
    return driver->getTexture(DataFiles::format(format, team->shortName).c_str());
}

// Nodes go in reverse order of adding, so children leave before the parent they hang from: TestFPS
// stores its group node before the players below it. The reference taken when a node was stored
// keeps it alive through remove(), and drop() then gives that reference back.
GSAnimTest::~GSAnimTest()
{
    // What the procedures built leaves the scene before the animation sets
    // its animators read go.
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        (*it)->remove();
        (*it)->drop();
    }
    for (vdr::scene::ISceneNodeAnimator* animator : m_animators)
        animator->drop();
    for (vdr::collada::CAnimationSet* set : m_animationSets)
        vdr::collada::dropAnimationSet(set);
}

// Takes a reference of its own for m_nodes, so the caller still has to drop the one it got from
// loading. The scene manager matters only when no parent is given. Without a node or a place to
// hang it, nothing is stored.
void GSAnimTest::Attach(vdr::scene::ISceneNode* node, vdr::scene::ISceneNode* parent)
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (!node || (!parent && !smgr))
        return;
    (parent ? parent : smgr->getRootSceneNode())->addChild(node);
    node->grab();
    m_nodes.push_back(node);
}

// Each call makes a fresh set holding one file, which is why library 0 is always the right one
// below. The order is fixed: add the library, compile the set, then create the animator from it.
vdr::scene::ISceneNodeAnimator* GSAnimTest::AnimatorOf(const char* animationFile, int32_t clip)
{
    vdr::collada::CAnimationSet* set = vdr::collada::createAnimationSet();
    if (!vdr::collada::addAnimationLibrary(set, animationFile, vdr::collada::getDefaultFactory())) {
        // The set is not yet in m_animationSets, so it has to be dropped here. After the push
        // below the destructor owns it, even if creating the animator fails.
        vdr::collada::dropAnimationSet(set);
        return nullptr;
    }
    vdr::collada::compileAnimationSet(set);
    m_animationSets.push_back(set);
    vdr::scene::ISceneNodeAnimator* animator = vdr::collada::createAnimatorSet(set);
    if (!animator)
        return nullptr;
    m_animators.push_back(animator);
    vdr::collada::setCurrentAnimation(animator, 0);
    if (vdr::scene::ITimelineController* timeline = animator->getTimelineCtrl()) {
        timeline->setClip(clip);
        timeline->setLoop(true);
        // The clip must be chosen first, because getCurrentClipStart answers for the current clip.
        // Without the jump, playback would begin wherever the timeline stood.
        timeline->jumpTo(timeline->getCurrentClipStart());
    }
    return animator;
}

// The caller receives a reference to the node and must drop it, while the animator belongs to
// m_animators. On success that animator is the last entry there, which TestDynamicLOD relies on.
vdr::scene::ISceneNode* GSAnimTest::LoadAnimatedModel(const char* sceneFile, const char* animationFile, int32_t clip)
{
    vdr::scene::ISceneNode* node = LoadScene(sceneFile);
    if (!node)
        return nullptr;
    vdr::scene::ISceneNodeAnimator* animator = AnimatorOf(animationFile, clip);
    if (!animator) {
        // No animator means no usable model, so the loaded scene is given back rather than
        // returned unanimated.
        node->drop();
        return nullptr;
    }
    // The animator replaces the scene's own and is then added once more, as
    // the players of this bench always were.
    node->removeAnimators();
    node->addAnimator(animator);
    node->addAnimator(animator);
    return node;
}

// The caller owns the returned reference and drops it once the node is attached.
vdr::scene::ISceneNode* GSAnimTest::LoadScene(const char* file)
{
    vdr::scene::ISceneNode* node = vdr::collada::constructScene(file, true, vdr::collada::getDefaultFactory());
    // The materials are those of the meshes below the scene's root.
    SceneHelper::SetLightFlag(node, false);
    return node;
}

// The procedures name their files without a path, so the working directory has to be the resources
// folder before the first update loads anything. The camera starts 350 units from the origin on
// the X axis, looking level at a height of 100.
void GSAnimTest::ctor(const StateMachine*)
{
    Application* app = Application::GetInstance();
    if (app->m_device && app->m_fileSystem)
        app->m_device->getFileSystem()->changeWorkingDirectoryTo(app->m_fileSystem->getResourcesPath());
    if (app->m_eventManager)
        app->m_eventManager->attach(TOUCH_EVENT, this);
    m_stats = PerfStats::GetInstance();
    m_camera = AddBenchCamera(vdr::core::vector3df(-350, 100, 0), vdr::core::vector3df(0, 100, 0));
}

// Mirrors the attach in ctor, so that no touch event reaches this object after the state has
// ended.
void GSAnimTest::dtor(const StateMachine*)
{
    if (EventManager* events = Application::GetInstance()->m_eventManager)
        events->detach(TOUCH_EVENT, this);
}

// With a procedure chosen, the update that builds the scene also runs the per-frame part, and the
// kit swap below is not reached. m_built is set before the work, so a load that fails is not tried
// again on later updates.
void GSAnimTest::update(StateMachine*, const FrameTime& frame)
{
    if (m_procedure) {
        if (!m_built) {
            m_built = true;
            (this->*m_procedure->build)();
        }
        if (m_procedure->perFrame)
            (this->*m_procedure->perFrame)(static_cast<int32_t>(frame.dt));
        return;
    }
    if (!m_built) {
        m_built = true;
        vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
        m_model = LoadScene(MODEL);
        if (m_model && smgr) {
            smgr->getRootSceneNode()->addChild(m_model);
            // The scene root holds the model from here on, and m_model is a borrowed pointer that
            // is not in m_nodes.
            m_model->drop();
        }
        const Application* app = Application::GetInstance();
        if (vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr) {
            // The first team's away kit.
            const TeamStatInfo* team = TeamStatInfos::Get(0);
            const std::string kit = DataFiles::format("%s_away.tga", team ? team->shortName : "");
            m_kit = driver->getTexture(kit.c_str());
        }
    }
    // Counts 0 to 4 put the kit on and 5 to 9 set a null texture. The counter goes from 9 back to
    // 0, so the cycle is ten updates long whatever the frame time.
    if (m_model)
        SceneHelper::SetTexture(m_model, KitOnAt(m_counter) ? m_kit : nullptr);
    m_counter = (m_counter + 1) % 10;
}

// The id check must come before the cast, since only a press event has the coordinates read here.
void GSAnimTest::onEvent(IEvent* event, const EventManager*)
{
    if (event->getEventID() != EV_TOUCH_SCREEN_PRESS)
        return;
    const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
    m_touched = true;
    m_touch = vdr::core::position2d<int32_t>(press->m_x, press->m_y);
}

// This scene needs a factory that knows m_textures, so it cannot use LoadScene and turns the
// lighting off itself. The controller is a member because it must outlive this function, and it is
// destroyed only after the destructor's body has removed the nodes.
void GSAnimTest::TestPlayerChangingNumbers()
{
    QBXColladaFactory factory(&m_textures);
    vdr::scene::ISceneNode* model =
        vdr::collada::constructScene("model_reference_mid_400_NOFINGERS.bdae", true, factory.getFactory());
    if (!model)
        return;
    SceneHelper::SetColladaMaterialType(model, MATERIAL_PLAYER);
    SceneHelper::SetTexture(model, KitTexture("%s_home.tga"));
    SceneHelper::SetLightFlag(model, false);
    Attach(model);
    model->drop();
    m_textures.SetNumber(2);
}

// The scene manager creates the sphere already attached to the scene, so it is stored directly
// instead of going through Attach, and there is no creation reference to drop. The two textures
// fill layers 0 and 1 for the two-layer material.
void GSAnimTest::TestMultitexturing()
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    const Application* app = Application::GetInstance();
    vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr;
    if (!smgr || !driver)
        return;
    vdr::scene::IMeshSceneNode* sphere = smgr->addSphereSceneNode(100.0f, 16);
    if (!sphere)
        return;
    sphere->setMaterialFlag(vdr::video::EMF_LIGHTING, false);
    sphere->setMaterialTexture(0, driver->getTexture("tex1.png"));
    sphere->setMaterialTexture(1, driver->getTexture("tex2.png"));
    sphere->setMaterialType(MATERIAL_TWO_LAYERS);
    // Held like every node the procedures build, so it leaves with the bench.
    sphere->grab();
    m_nodes.push_back(sphere);
}

// Two identical nodes are placed about 364 and 3353 units from the bench camera's starting point,
// so they can be compared near and far. A level whose file fails to load is left out, and the
// others keep their own keys.
void GSAnimTest::TestStaticLOD()
{
    static const char* const FILES[3] = {"model_reference_mid_400.bdae", "model_reference_mid_250.bdae",
                                         "model_reference_mid_100.bdae"};
    static const float KEYS[3] = {1000.0f, 2000.0f, 3000.0f};
    for (int n = 0; n < 2; ++n) {
        const vdr::core::vector3df at = n == 0 ? vdr::core::vector3df(0, 0, 0) : vdr::core::vector3df(3000, 0, 100);
        StaticLODSceneNode* lod =
            new StaticLODSceneNode(-1, at, vdr::core::quaternion(0, 0, 0, 1), vdr::core::vector3df(1, 1, 1));
        for (int level = 0; level < 3; ++level)
            if (vdr::scene::ISceneNode* scene = LoadScene(FILES[level])) {
                lod->AddLOD(scene, KEYS[level]);
                scene->drop();
            }
        Attach(lod);
        lod->drop();
    }
}

// The helmet's scene brings its own animators and camera, so the timelines are only set to loop.
// The camera is looked up by name below the helmet after that has been attached. The stadium is
// loaded separately and appears even if the helmet does not.
void GSAnimTest::TestCameraAnimation()
{
    if (vdr::scene::ISceneNode* helmet = LoadScene("helmet_headbutt.bdae")) {
        helmet->setPosition(vdr::core::vector3df(0, 200, 0));
        for (vdr::scene::ISceneNodeAnimator* animator : helmet->getAnimators())
            if (vdr::scene::ITimelineController* timeline = animator->getTimelineCtrl())
                timeline->setLoop(true);
        Attach(helmet);
        SceneHelper::PrintNodeHierarchy(helmet, 0);
        if (vdr::scene::ICameraSceneNode* camera = SceneHelper::SetActiveColladaCamera("Camera01", helmet)) {
            camera->setPosition(vdr::core::vector3df(0, 0, -1));
            camera->setFarValue(20000.0f);
            TurnBenchCamera(camera);
        }
        helmet->drop();
    }
    if (vdr::scene::ISceneNode* stadium = LoadScene(DataFiles::format("stadium_%s.bdae", "alpha_evening").c_str())) {
        Attach(stadium);
        stadium->drop();
    }
}

// The eye and the target move along separate straight-line end points, about 14167 and 12430 units
// apart, with the same speed and acceleration. Setup comes after positions, speed and
// acceleration, as it works from them.
void GSAnimTest::TestCamMotion()
{
    m_eyeProfile.SetPositions(vdr::core::vector3df(0, 3300, -8800), vdr::core::vector3df(8700, 1300, 2200));
    m_targetProfile.SetPositions(vdr::core::vector3df(0, 800, -1100), vdr::core::vector3df(-9900, -4100, 4600));
    for (MotionProfile* p : {&m_eyeProfile, &m_targetProfile}) {
        p->SetSpeed(4500.0f);
        p->SetAcceleration(2000.0f);
        p->Setup();
    }
    m_clock = 0;
}

// Positions are taken from the total time and not added up frame by frame, so an uneven frame rate
// does not bend the path. A frame of 33 ms advances the clock by 0.033 s.
void GSAnimTest::TestCamMotionUpdate(int32_t dtMs)
{
    m_clock += static_cast<float>(dtMs) / 1000.0f;
    const vdr::core::vector3df eye = m_eyeProfile.Update(m_clock).m_currentPosition;
    const vdr::core::vector3df target = m_targetProfile.Update(m_clock).m_currentPosition;
    if (m_camera) {
        m_camera->setPosition(eye);
        m_camera->setTarget(target);
    }
}

// Only X of this profile is used, as an angle from 0 to 180 degrees. The camera starts 3000 units
// above the target and 3000 to its side.
void GSAnimTest::TestCamRotation()
{
    if (m_camera) {
        m_camera->setPosition(vdr::core::vector3df(0, 3000, 3000));
        m_camera->setTarget(vdr::core::vector3df(0, 0, 0));
    }
    m_angleProfile.SetPositions(vdr::core::vector3df(0, 0, 0), vdr::core::vector3df(180, 0, 0));
    m_angleProfile.SetSpeed(1000.0f);
    m_angleProfile.SetAcceleration(2000.0f);
    m_angleProfile.Setup();
    m_clock = 0;
    m_lastAngle = 0;
}

// Turns the camera by the difference from the angle last applied, so it works from wherever the
// camera stands now.
void GSAnimTest::TestCamRotationUpdate(int32_t dtMs)
{
    m_clock += static_cast<float>(dtMs) / 1000.0f;
    if (m_clock > m_angleProfile.m_totalTime) {
        m_clock = 0;
        // Has to be reset with the clock: otherwise the next difference would be close to -180
        // degrees and swing the camera back. As it is, the next sweep carries on from the place
        // reached.
        m_lastAngle = 0;
    }
    const float angle = m_angleProfile.Update(m_clock).m_currentPosition.X;
    const float turn = (angle - m_lastAngle) * DEG;
    m_lastAngle = angle;
    if (!m_camera)
        return;
    const vdr::core::vector3df target = m_camera->getTarget();
    const vdr::core::vector3df arm = m_camera->getPosition() - target;
    const float c = std::cos(turn), s = std::sin(turn);
    // Rotates the arm about the vertical axis through the target, keeping height and distance.
    // From an arm of (0, 3000, 3000), a step from 30 to 45 degrees turns by 15 and gives about
    // (-776, 3000, 2898).
    m_camera->setPosition(target + vdr::core::vector3df(arm.X * c - arm.Z * s, arm.Y, arm.X * s + arm.Z * c));
}

// Count and z advance before the load is checked, so a failed player leaves a gap and the kits
// still alternate. The first is a home player at z -400, the second an away player at -370. The
// returned pointer is borrowed.
vdr::scene::ISceneNode* GSAnimTest::AddPlayer(vdr::scene::ISceneNode* parent)
{
    vdr::scene::ISceneNode* player = LoadAnimatedModel(MODEL, "model_animation_clip.bdae");
    const bool home = m_playersAdded % 2 == 0;
    ++m_playersAdded;
    const float z = m_nextPlayerZ;
    m_nextPlayerZ += 30.0f;
    if (!player)
        return nullptr;
    player->setPosition(vdr::core::vector3df(200, 0, z));
    SceneHelper::SetTexture(player, KitTexture(home ? "%s_home.tga" : "%s_away.tga"));
    Attach(player, parent);
    player->drop();
    return player;
}

void GSAnimTest::TestFPSAddPlayer()
{
    AddPlayer(nullptr);
}

// Fills two groups under one common node, the first raised by 100. Kits and z follow the running
// count across both groups, so each group mixes home and away players and the second continues the
// row where the first ended.
void GSAnimTest::TestFPS()
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (!smgr)
        return;
    vdr::scene::ISceneNode* all = smgr->addEmptySceneNode(nullptr);
    if (!all)
        return;
    all->grab();
    m_nodes.push_back(all);
    for (int group = 0; group < 2; ++group) {
        vdr::scene::ISceneNode* node = smgr->addEmptySceneNode(all);
        if (!node)
            continue;
        if (group == 0)
            node->setPosition(vdr::core::vector3df(0, 100, 0));
        for (int i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i)
            AddPlayer(node);
    }
}

void GSAnimTest::TestDynamicLOD()
{
    static const char* const FILES[3] = {"model_reference_mid_400_NOFINGERS.bdae", "model_reference_mid_250.bdae",
                                         "model_reference_mid_100.bdae"};
    static const float KEYS[3] = {100.0f, 300.0f, 600.0f};
    // Animation ids are library x 256 + clip, so the mask keeps the clip: 2321 is 9 x 256 + 17,
    // giving clip 17.
    constexpr int32_t RUN_CLIP = 2321 & 255;
    DynamicLODSceneNode* lod = new DynamicLODSceneNode(
        -1, vdr::core::vector3df(0, 0, 0), vdr::core::quaternion(0, 0, 0, 1), vdr::core::vector3df(1, 1, 1));
    vdr::video::ITexture* kit = KitTexture("%s_home.tga");
    vdr::scene::ITimelineController* shared = nullptr;
    for (int level = 0; level < 3; ++level) {
        vdr::scene::ISceneNode* scene =
            LoadAnimatedModel(FILES[level], "mix_run_no_dummy.bdae", level == 0 ? RUN_CLIP : 0);
        if (!scene)
            continue;
        // The first level's timeline drives all three.
        vdr::scene::ISceneNodeAnimator* animator = m_animators.back();
        // The timeline comes from the first level that loads, which need not be the first file.
        // Sharing it keeps the levels at the same moment of the run, so the pose does not jump
        // when the level changes.
        if (!shared)
            shared = animator->getTimelineCtrl();
        else
            animator->setTimelineCtrl(shared);
        SceneHelper::SetTexture(scene, kit);
        lod->AddLOD(scene, KEYS[level]);
        scene->drop();
    }
    Attach(lod);
    lod->drop();
}

// Blends clips 17 and 37, the low bytes of the two ids. The animators are added before the blender
// is compiled, and the weights are written after that. The blender goes into m_animators as well,
// so the destructor drops it with the rest.
void GSAnimTest::TestAnimBlending()
{
    vdr::scene::ISceneNode* model = LoadScene(MODEL);
    if (!model)
        return;
    vdr::scene::ISceneNodeAnimator* blender = vdr::collada::createBlender();
    m_animators.push_back(blender);
    for (int32_t id : {2321, 2341})
        if (vdr::scene::ISceneNodeAnimator* animator = AnimatorOf("model_animation_clip.bdae", id & 255))
            vdr::collada::addBlendedAnimator(blender, animator);
    vdr::collada::compileBlender(blender);
    m_blender = blender;
    m_blend[0] = 1.0f;
    m_blend[1] = 0.0f;
    // Writes the starting weights 1 and 0 before the model shows. m_blender must be set by now, or
    // the call would return at once.
    TestAnimBlendingUpdate(0);
    model->removeAnimators();
    model->addAnimator(blender);
    Attach(model);
    model->drop();
}

// Writes the weights first and then moves them by 0.01, so a full fade takes about 100 updates
// regardless of frame time. The loop also stops at count, because a clip that failed to load
// leaves the blender with fewer weights. The clamps hold the end state at 0 and 1.
void GSAnimTest::TestAnimBlendingUpdate(int32_t)
{
    if (!m_blender)
        return;
    vdr::s32 count = 0;
    vdr::f32* weights = vdr::collada::getBlendWeights(m_blender, count);
    for (int i = 0; i < 2 && weights && i < count; ++i)
        weights[i] = m_blend[i];
    m_blend[0] = std::max(0.0f, m_blend[0] - 0.01f);
    m_blend[1] = std::min(1.0f, m_blend[1] + 0.01f);
}

// A fixed blend with no per-frame part: the weights are shared equally once, 0.5 each for two
// clips or 1 if a single one loaded. With a count of zero the loop does not run, so nothing is
// divided by it.
void GSAnimTest::TestDummyAnimation()
{
    vdr::scene::ISceneNode* model = LoadScene("model_reference_mid_400.bdae");
    if (!model)
        return;
    vdr::scene::ISceneNodeAnimator* blender = vdr::collada::createBlender();
    m_animators.push_back(blender);
    for (int32_t clip : {0, 1})
        if (vdr::scene::ISceneNodeAnimator* animator = AnimatorOf("test_model_animation_clip.bdae", clip))
            vdr::collada::addBlendedAnimator(blender, animator);
    vdr::collada::compileBlender(blender);
    vdr::s32 count = 0;
    if (vdr::f32* weights = vdr::collada::getBlendWeights(blender, count))
        for (int i = 0; i < count; ++i)
            weights[i] = 1.0f / static_cast<float>(count);
    model->removeAnimators();
    model->addAnimator(blender);
    Attach(model);
    model->drop();
}
