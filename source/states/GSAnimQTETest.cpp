/*
 * Plays the attacker's and the defender's half of a tackle side by side on two bare player models,
 * outside a match. setUp builds the models and one animator set for each; runTest then puts both
 * on a circle and starts the clips chosen by m_type, m_version and m_angle. Keys change that
 * choice and call runTest again, and update does so once both clips are over. Between restarts,
 * animate carries the movement of each skeleton's root over to its model.
 */
#include "GSAnimQTETest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/ASprite.h"
#include "presentation/AnimatedModelScene.h"
#include "app/Application.h"
#include "ai/TackleAnims.h"
#include "data/DataFiles.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "presentation/SceneHelper.h"
#include "data/SpriteManager.h"
#include "data/TeamStatInfo.h"
#include "TestStates.h"
#include "VideruroDevice.h"
#include "vdrColladaScene.h"

using vdr::core::vector3df;

// Eight places 45 degrees apart on a circle of radius 200 round the origin; 141.42 is 200 times
// the cosine of 45 degrees. VEC_ROT, ANIM_ANGLES and the columns of the tackle tables share this
// index.
const vector3df GSAnimQTETest::CIRCLE[ANGLES] = {
    {-200, 0, 0}, {-141.42f, 0, 141.42f}, {0, 0, 200},  {141.42f, 0, 141.42f},
    {200, 0, 0},  {141.42f, 0, -141.42f}, {0, 0, -200}, {-141.42f, 0, -141.42f},
};
// Yaw in degrees for each place: 90 plus 45 for each step, wrapped at 360, so place 3 has 225 and
// place 6 has 0.
const vector3df GSAnimQTETest::VEC_ROT[ANGLES] = {
    {0, 90, 0}, {0, 135, 0}, {0, 180, 0}, {0, 225, 0}, {0, 270, 0}, {0, 315, 0}, {0, 0, 0}, {0, 45, 0},
};

// The bench's types are the tackle outcomes 2 to 13 in order and its
// versions their two variants: it plays the match's own tables.
int16_t GSAnimQTETest::AttackerAnimation(int32_t type, int32_t version, int32_t angle)
{
    // The -1 for an index out of range is passed on to selectAnimation, which then leaves the clip
    // as it is.
    if (type < 0 || type >= TYPES || version < 0 || version > 1 || angle < 0 || angle >= ANGLES)
        return -1;
    // Two rows for each type, one for each version: type 3 with version 1 reads row 7.
    return OffenseTackleAnim[type * 2 + version][angle];
}

int16_t GSAnimQTETest::DefenderAnimation(int32_t type, int32_t version, int32_t angle)
{
    if (type < 0 || type >= TYPES || version < 0 || version > 1 || angle < 0 || angle >= ANGLES)
        return -1;
    // The same row and column as for the attacker, so that the two clips belong to one tackle.
    return DefenceTackleAnim[type * 2 + version][angle];
}

// Must stay in the order of the table rows, because m_type picks both the caption and the clips.
const char* const GSAnimQTETest::ANIM_TYPES[TYPES] = {
    "TRUCK SMALL SUCCESS", "TRUCK SMALL FAILED", "TRUCK BIG SUCCESS", "TRUCK BIG FAILED",
    "SPIN SMALL SUCCESS",  "SPIN SMALL FAILED",  "SPIN BIG SUCCESS",  "SPIN BIG FAILED",
    "STEP SMALL SUCCESS",  "STEP SMALL FAILED",  "STEP BIG SUCCESS",  "STEP BIG FAILED",
};
const char* const GSAnimQTETest::ANIM_ANGLES[ANGLES] = {"180", "135", "90", "45", "0", "315", "270", "225"};
const float GSAnimQTETest::TIME_SLOWDOWN[3] = {1.0f, 0.1f, 0.0f};

namespace
{

// ctor attaches and dtor detaches from this one list, so an id added here is handled at both ends.
constexpr int32_t EVENTS[] = {4, 0, 2};
constexpr int32_t FONT_SLOT = 0;
constexpr const char* STADIUM = "alpha_evening";
constexpr const char* PLAYER = "model_reference_mid_250.bdae";
constexpr int32_t MATERIAL_PLAYER = 15;
constexpr float DEG = 3.14159265f / 180.0f;

vdr::scene::ITimelineController* timelineOf(vdr::scene::ISceneNodeAnimator* set)
{
    return set ? set->getTimelineCtrl() : nullptr;
}

// An id packs two numbers, the clip in the low 8 bits and the animation above them: 517 is 2 * 256
// + 5, animation 2 and clip 5.
void selectAnimation(vdr::scene::ISceneNodeAnimator* set, int32_t id)
{
    vdr::scene::ITimelineController* t = timelineOf(set);
    if (!set || id < 0 || !t)
        return;
    vdr::collada::setCurrentAnimation(set, id >> 8);
    t->setClip(id & 255);
    t->setLoop(false);
    // Needed when the same clip is chosen again, as it would otherwise stay at its end.
    t->jumpTo(t->getCurrentClipStart());
}

} // namespace

GSAnimQTETest::GSAnimQTETest() = default;

GSAnimQTETest::~GSAnimQTETest()
{
    // setUp keeps its own reference to each animator set beside the node's, and it is given up
    // here. The animation set they were made from goes after them.
    for (vdr::scene::ISceneNodeAnimator*& set : m_sets) {
        if (set)
            set->drop();
        set = nullptr;
    }
    if (m_animations)
        vdr::collada::dropAnimationSet(m_animations);
}

// Turns degrees into radians for the quaternion. The index is not checked and has to be 0 to
// ANGLES - 1.
vdr::core::quaternion GSAnimQTETest::CircleRotation(int32_t index)
{
    const vector3df& r = VEC_ROT[index];
    return vdr::core::quaternion(r.X * DEG, r.Y * DEG, r.Z * DEG);
}

void GSAnimQTETest::ctor(const StateMachine*)
{
    m_font = SpriteManager::GetInstance()->Grab(FONT_SLOT);
    if (EventManager* events = Application::GetInstance()->m_eventManager) {
        for (int32_t id : EVENTS)
            events->attach(id, this);
    }
    // The sum comes to (0, 250, 0), right above the middle of the circle.
    m_camera = AddBenchCamera(CIRCLE[2] + vector3df(0, 250, -200), vector3df(0, 0, 0));
    setUp();
}

void GSAnimQTETest::dtor(const StateMachine*)
{
    if (EventManager* events = Application::GetInstance()->m_eventManager) {
        for (int32_t id : EVENTS)
            events->detach(id, this);
    }
    if (m_font)
        SpriteManager::GetInstance()->Drop(FONT_SLOT);
    m_font = nullptr;
}

// The caller gets the node with a reference to drop once the node has a parent, or null if the
// scene could not be built.
vdr::scene::ISceneNode* GSAnimQTETest::buildPlayer()
{
    vdr::scene::ISceneNode* node = vdr::collada::constructScene(PLAYER, false, vdr::collada::getDefaultFactory());
    if (!node)
        return nullptr;
    SceneHelper::CleanNode(node);
    // Both go to the meshes below the scene's root, which has no material.
    SceneHelper::SetLightFlag(node, false);
    SceneHelper::SetColladaMaterialType(node, static_cast<vdr::video::E_MATERIAL_TYPE>(MATERIAL_PLAYER));
    return node;
}

void GSAnimQTETest::setUp()
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (!smgr)
        return;
    m_animations = vdr::collada::createAnimationSet();
    // All libraries go in before the set is compiled, and the animator sets further down are
    // created from the compiled set.
    for (const char* library : AnimatedModelScene::s_mixerFilename)
        vdr::collada::addAnimationLibrary(m_animations, library, vdr::collada::getDefaultFactory());
    vdr::collada::compileAnimationSet(m_animations);

    m_stadium = vdr::collada::constructScene(DataFiles::format("stadium_%s.bdae", STADIUM).c_str(), true,
                                             vdr::collada::getDefaultFactory());
    if (m_stadium) {
        m_stadium->setPosition(vector3df(0, -15, 0));
        SceneHelper::CleanNode(m_stadium);
        SceneHelper::SetLightFlag(m_stadium, false);
        smgr->getRootSceneNode()->addChild(m_stadium);
        // The root node holds the stadium from here on; m_stadium is a plain pointer without a
        // reference of its own.
        m_stadium->drop();
    }
    const Application* app = Application::GetInstance();
    vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr;
    // Index 0 is the attacker and 1 the defender, here as in m_sets and m_lastRoot.
    vdr::scene::ISceneNode** players[2] = {&m_attacker, &m_defender};
    for (int32_t i = 0; i < 2; ++i) {
        vdr::scene::ISceneNode* node = buildPlayer();
        *players[i] = node;
        // A model that failed to build stays null with no animator set, and the later steps test
        // for that.
        if (!node)
            continue;
        // The attacker wears one team's away kit, the defender another's home kit.
        const TeamStatInfo* team = TeamStatInfos::Get(i);
        if (driver && team && team->shortName)
            SceneHelper::SetTexture(
                node,
                driver->getTexture(DataFiles::format(i == 0 ? "%s_away.tga" : "%s_home.tga", team->shortName).c_str()));
        m_sets[i] = vdr::collada::createAnimatorSet(m_animations);
        // Whatever animators the scene came with are removed first, so that only the bench's set
        // drives the node.
        node->removeAnimators();
        if (m_sets[i]) {
            node->addAnimator(m_sets[i]);
            if (vdr::scene::ITimelineController* t = timelineOf(m_sets[i]))
                t->setScale(TIME_SLOWDOWN[m_slowdown]);
        }
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
    }
    runTest();
}

// Also the way back after a run: animate has moved the models off their places, so position and
// rotation are set anew each time.
void GSAnimQTETest::runTest()
{
    if (m_attacker) {
        m_attacker->setPosition(CIRCLE[0]);
        m_attacker->setRotation(CircleRotation(0));
    }
    if (m_defender) {
        m_defender->setPosition(CIRCLE[m_angle]);
        m_defender->setRotation(CircleRotation(m_angle));
    }
    // animate measures from here, so its first step after a restart is the root's whole offset
    // from the model's origin.
    m_lastRoot[0] = m_lastRoot[1] = vector3df(0, 0, 0);
    selectAnimation(m_sets[0], AttackerAnimation(m_type, m_version, m_angle));
    selectAnimation(m_sets[1], DefenderAnimation(m_type, m_version, m_angle));
}

bool GSAnimQTETest::Key(char key)
{
    switch (key) {
    // Changes nothing and just plays the current pair again.
    case '0':
        break;
    case '2':
        // Passing either end of the types also flips the version, so stepping one way goes through
        // all types of one version and then all of the other.
        if (++m_type > LAST_TYPE) {
            m_type = 0;
            m_version ^= 1;
        }
        break;
    case '8':
        if (--m_type < 0) {
            m_type = LAST_TYPE;
            m_version ^= 1;
        }
        break;
    case '4':
        // The angle keys go round places 2 to 6: from 2 this key leads to 6, and from 6 the other
        // leads to 2. Place 0 is the attacker's own, and its neighbours 1 and 7 are left out as
        // well.
        if (--m_angle <= 1)
            m_angle = 6;
        break;
    case '6':
        if (++m_angle > 6)
            m_angle = 2;
        break;
    default:
        // An unknown key returns before runTest, so the running pair is not disturbed.
        return false;
    }
    runTest();
    return true;
}

void GSAnimQTETest::NextSlowdown()
{
    m_slowdown = (m_slowdown + 1) % 3;
    // Both timelines get the new scale together and are not restarted, so the pair stays in step.
    for (vdr::scene::ISceneNodeAnimator* set : m_sets) {
        if (vdr::scene::ITimelineController* t = timelineOf(set))
            t->setScale(TIME_SLOWDOWN[m_slowdown]);
    }
}

void GSAnimQTETest::onEvent(IEvent* event, const EventManager*)
{
    switch (event->getEventID()) {
    case EV_KEYBOARD: {
        const EvKeyboard* key = static_cast<const EvKeyboard*>(event);
        if (key->m_pressed)
            Key(static_cast<char>(key->m_char));
        break;
    }
    case EV_MOUSE_BUTTON: {
        const EvMouseButton* button = static_cast<const EvMouseButton*>(event);
        if (button->m_pressed && button->m_button == 2)
            NextSlowdown();
        break;
    }
    case EV_TOUCH_SCREEN_PRESS: {
        const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
        m_touched = true;
        m_touch = vdr::core::position2d<int32_t>(press->m_x, press->m_y);
        break;
    }
    default:
        break;
    }
}

void GSAnimQTETest::update(StateMachine*, const FrameTime&)
{
    const vdr::scene::ITimelineController* a = timelineOf(m_sets[0]);
    const vdr::scene::ITimelineController* d = timelineOf(m_sets[1]);
    // The shorter clip waits for the longer one. With ends at 1200 and 1500, the restart comes
    // when the first has reached 1199 and the second 1499.
    if (a && d && a->CurrentTime >= a->getCurrentClipEnd() - 1 && d->CurrentTime >= d->getCurrentClipEnd() - 1)
        runTest();
}

void GSAnimQTETest::animate(StateMachine*)
{
    vdr::scene::ISceneNode* models[2] = {m_attacker, m_defender};
    // These must be the places runTest used, since the yaw for turning the step is looked up by
    // them.
    const int32_t rotations[2] = {0, m_angle};
    for (int32_t i = 0; i < 2; ++i) {
        if (!models[i])
            continue;
        vdr::scene::ISceneNode* root = SceneHelper::FindNodeByName(models[i], "Dummy01", -1);
        if (!root)
            continue;
        const vector3df now = root->getPosition();
        // Height is left out, so the model's node stays on its level.
        vector3df step(now.X - m_lastRoot[i].X, 0, now.Z - m_lastRoot[i].Z);
        m_lastRoot[i] = now;
        // The change is in the model's frame: turn it back by the model's yaw.
        const float yaw = -VEC_ROT[rotations[i]].Y * DEG;
        // With the defender at place 2, whose yaw is 180, a step of (0, 0, 10) becomes (0, 0,
        // -10).
        const vector3df turned(step.X * std::cos(yaw) + step.Z * std::sin(yaw), 0,
                               -step.X * std::sin(yaw) + step.Z * std::cos(yaw));
        models[i]->setPosition(models[i]->getPosition() + turned);
    }
}

void GSAnimQTETest::drawHUD(const StateMachine*)
{
    if (!m_font)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "%s v%d - %s", ANIM_TYPES[m_type], m_version + 1, ANIM_ANGLES[m_angle]);
    int32_t x = 20;
    SpriteManager::DrawString(m_font, text, 0, x, 290, 0, false, false, 255, 1.0f);
    const vdr::scene::ITimelineController* a = timelineOf(m_sets[0]);
    const vdr::scene::ITimelineController* d = timelineOf(m_sets[1]);
    if (!a || !d)
        return;
    // Negative while the clips run and counting up to 0. The larger value belongs to the clip
    // nearer its end: 300 and 100 before the end shows -100ms.
    const int32_t left = std::max(a->CurrentTime - a->getCurrentClipEnd(), d->CurrentTime - d->getCurrentClipEnd());
    std::snprintf(text, sizeof text, "%dms", left);
    int32_t width = 0;
    // This call is there for the width, which the next one needs to centre the text on x 240: a
    // width of 60 starts it at 210.
    SpriteManager::DrawString(m_font, text, 0, width, 20, 0, false, true, 255, 1.0f);
    x = 240 - width / 2;
    SpriteManager::DrawString(m_font, text, 0, x, 20, 0, false, false, 255, 1.0f);
}
