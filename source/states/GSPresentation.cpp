/*
 * Runs the pre-match show as a chain of phases held in m_phase, which moves one stage or a few per
 * update. update() first steps the match, spends two updates on fetching the sprite and handing it
 * to the four animations, and from then on calls runPhase(), passes a tap to handleTap() and
 * advances the animations and m_timer. The coin is drawn in the constructor, long before the user
 * calls it, so the toss only reveals a stored result. The helmet and coin scenes stay in members
 * across phases, and the destructor releases them. Once the toss is settled, finish() undoes the
 * show's settings and switches state, which must be the last thing an update does.
 */
#include "GSPresentation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL/SDL.h>

#include "data/ASprite.h"
#include "app/Application.h"
#include "data/DataFiles.h"
#include "GSGameplay.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "ICameraSceneNode.h"
#include "presentation/ILODSceneNode.h"
#include "match/IPlayerModel.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "data/MatchControls.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "presentation/SceneHelper.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "data/SpriteManager.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "StateRegistry.h"
#include "data/StringManager.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"
#include "VideruroDevice.h"
#include "matrix4.h"
#include "vdrColladaScene.h"
#include "vdrDevice.h"
#include "app/QBXConstants.h"
#include "app/SeamRegistry.h"

namespace
{

// update() grabs this slot and dtor() drops it, so both must name the same one.
constexpr int32_t SPRITE_SLOT = 0;
constexpr int32_t ANIM_BACKDROP = 423;
constexpr int32_t ANIM_TITLE = 436;
constexpr int32_t ANIM_PROMPT = 437;
constexpr int32_t ANIM_AFTER_CALL = 438;
constexpr int32_t ANIM_LOST = 439;
constexpr int32_t ANIM_WON = 440;
// The buttons: plain, then chosen (pressed), hit-tested by the extent they
// paint (handleTap).
namespace mc = MatchControls;
constexpr int32_t ANIM_HEADS = mc::HEADS.anim(0);
constexpr int32_t ANIM_HEADS_CHOSEN = mc::HEADS.anim(1);
constexpr int32_t ANIM_TAILS = mc::TAILS.anim(0);
constexpr int32_t ANIM_TAILS_CHOSEN = mc::TAILS.anim(1);
constexpr int32_t ANIM_RECEIVE = mc::RECEIVE.anim(0);
constexpr int32_t ANIM_RECEIVE_CHOSEN = mc::RECEIVE.anim(1);
constexpr int32_t ANIM_KICK = mc::KICK_OFF.anim(0);
constexpr int32_t ANIM_KICK_CHOSEN = mc::KICK_OFF.anim(1);
constexpr int32_t ANIM_OK = mc::TOSS_LOST_OK.anim(0);
constexpr int32_t ANIM_OK_PRESSED = mc::TOSS_LOST_OK.anim(1);
static_assert(mc::HEADS.touch == mc::Touch::Frame && mc::TAILS.touch == mc::Touch::Frame &&
                  mc::RECEIVE.touch == mc::Touch::Frame && mc::KICK_OFF.touch == mc::Touch::Frame &&
                  mc::TOSS_LOST_OK.touch == mc::Touch::Frame,
              "the coin call's buttons are hit-tested by the extent they paint");
// Fixed for the players' entrance by setUpEntrance() and lifted again with -1 in finish().
constexpr float ENTRANCE_LOD = 300.0f;
// The entrance draws a number from 0 to 3 for these three entries; 3 means no action, so a change
// in length must go with a change of that draw.
constexpr int32_t ENTRANCE_ACTIONS[3] = {2592, 2311, 2312};

uint32_t ticks()
{
    return SDL_GetTicks();
}
// Read once, when a GSPresentation is constructed, so another source has to be set before that.
uint32_t (*g_seed)() = ticks;

void play(int32_t id, bool loop = false, float volume = 1.0f)
{
    SoundManager::GetInstance()->playEx(id, nullptr, loop, volume, 0, 1.0f, nullptr);
}

// An application without an orientation object counts as orientation 0.
int32_t orientation()
{
    const Application* app = Application::GetInstance();
    return app->m_orientation ? static_cast<int>(app->m_orientation->GetUIOrientation()) : 0;
}

void setLightingOff(vdr::scene::ISceneNode* node)
{
    node->setMaterialFlag(vdr::video::EMF_LIGHTING, false);
    for (vdr::scene::ISceneNode* child : node->getChildren())
        setLightingOff(child);
}

// Looks at the node's first animator only. The result is null for a null node or one without
// animators, so callers test it before use.
vdr::scene::ITimelineController* firstTimeline(vdr::scene::ISceneNode* node)
{
    if (!node || node->getAnimators().empty())
        return nullptr;
    return (*node->getAnimators().begin())->getTimelineCtrl();
}

// Yields an empty string, never null, for an unknown team or one without a short name, because the
// result goes straight into "%s" formats and HUD strings.
const char* shortName(int32_t teamId)
{
    const TeamStatInfo* info = TeamStatInfos::Get(teamId);
    return info && info->shortName ? info->shortName : "";
}

void textureNode(vdr::scene::ISceneNode* scene, const char* node, const char* file)
{
    vdr::scene::ISceneNode* n = SceneHelper::FindNodeByName(scene, node, -1);
    const Application* app = Application::GetInstance();
    vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr;
    // The named node holds its meshes as children: the texture goes to its
    // whole tree, as the stadium's logo does.
    if (n && driver)
        SceneHelper::SetTexture(n, driver->getTexture(file));
}

// An animation number below 0 means nothing is shown, which counts as finished, so a phase that
// waits on several animations is not held up by a hidden one.
bool over(const SpriteAnim& a)
{
    return a.m_anim < 0 || a.IsAnimOver();
}

} // namespace

// Null puts the clock back as the source.
void GSPresentation::SetSeedSource(uint32_t (*seed)())
{
    g_seed = seed ? seed : ticks;
}

bool GSPresentation::IsMirrorException(const char* name)
{
    if (!name)
        return false;
    // The rows of the team table whose logo is drawn mirrored on the second
    // helmet: the data set's list, so that it makes exactly those pictures.
    const auto& helmetsMirrorException = DataFiles::MIRRORED_TEAMS;
    // The list holds table rows but the caller has a name, so each row is turned into its short
    // name and the texts are compared. A row without a table entry or a name is skipped.
    for (int32_t row : helmetsMirrorException) {
        const TeamStatInfo* info = TeamStatInfos::Get(row);
        if (info && info->shortName && std::strcmp(info->shortName, name) == 0)
            return true;
    }
    return false;
}

GSPresentation::GSPresentation() : m_match(GameplayManager::GetInstance())
{
    // This seeds the shared rand(), which setUpEntrance() also draws from for the players'
    // actions. The coin is the lowest bit of the first number: 7 gives true, which is tails, and
    // 12 gives false, which is heads.
    std::srand(g_seed());
    m_coinResult = (std::rand() & 1) != 0;
}

GSPresentation::~GSPresentation()
{
    // A focus loss during the show must not open the pause menu afterwards.
    isOpenIGM = false;
    SceneHelper::ReleaseNode(m_helmetScene);
    SceneHelper::ReleaseNode(m_coinScene);
}

// Drawing stays off until PHASE_START turns it on, directly or through startShow(), so the sprite
// phases show nothing. dtor() turns it on as well, which covers a state that is left before that
// point.
void GSPresentation::ctor(const StateMachine*)
{
    m_once = false;
    m_choice = -1;
    m_phase = PHASE_GRAB;
    Application::GetInstance()->m_drawEnabled = false;
}

void GSPresentation::dtor(const StateMachine*)
{
    // The drop pairs with the grab in update(): a null m_sprite means that no sprite was obtained,
    // so there is nothing to give back.
    if (m_sprite)
        SpriteManager::GetInstance()->Drop(SPRITE_SLOT);
    m_sprite = nullptr;
    SoundManager* sound = SoundManager::GetInstance();
    sound->StopAllMusic(false);
    sound->Quiet(1, 1.0f);
    Application::GetInstance()->m_drawEnabled = true;
}

void GSPresentation::animate(StateMachine*)
{
    m_match->Animate();
}

void GSPresentation::startShow()
{
    Stadium* stadium = m_match->m_pStadium;
    const int32_t choice = m_match->m_stadiumChoice;
    if (stadium && choice >= 3 && choice <= 5) {
        stadium->ShowNorthFieldGoal(false);
        stadium->ShowSouthFieldGoal(false);
    }
    m_phase = PHASE_HELMETS_SETUP;
    Application::GetInstance()->m_drawEnabled = true;
    GSGameplay::ClearField();
    // The scene is only built here; setUpHelmets() textures it and attaches it to the scene root.
    m_helmetScene = vdr::collada::constructScene("helmet_headbutt.bdae", true, vdr::collada::getDefaultFactory());
    SoundManager::GetInstance()->AnnouncerEntranceTeams(m_match->m_homeTeamId, m_match->m_awayTeamId,
                                                        m_match->GetTimeOfDay() == 0, m_match->m_gameMode, false);
}

// Phase and timer are set before the early return, so the show goes on even without a scene. With
// no helmet scene runPhase() finds no timeline, reads both end and current time as 0 and leaves
// the clash in the same update; the crowd and music are then not started here.
void GSPresentation::setUpHelmets()
{
    m_phase = PHASE_HELMETS;
    m_timer = 0;
    // Without the helmet scene the clash is skipped.
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (!m_helmetScene || !smgr)
        return;
    setLightingOff(m_helmetScene);
    smgr->getRootSceneNode()->addChild(m_helmetScene);
    textureNode(m_helmetScene, "helmet_left",
                DataFiles::format("helmet_logo_%s.tga", shortName(m_match->m_homeTeamId)).c_str());
    const char* away = shortName(m_match->m_awayTeamId);
    // Only the away team's helmet can take the mirrored picture. A listed team with the short name
    // "abc" gets helmet_logo_abc_mirror.tga here but helmet_logo_abc.tga when it plays at home.
    textureNode(m_helmetScene, "helmet_left01",
                DataFiles::format("helmet_logo_%s%s.tga", away, IsMirrorException(away) ? "_mirror" : "").c_str());
    m_helmetScene->setPosition(vdr::core::vector3df(2500, 1000, 0));
    m_helmetScene->setRotation(vdr::core::quaternion());
    // runPhase() ends the clash when the time reaches the clip's end, so the clip must stop there
    // and not wrap round to its start.
    if (vdr::scene::ITimelineController* t = firstTimeline(m_helmetScene))
        t->setLoop(false);
    if (vdr::scene::ICameraSceneNode* cam = SceneHelper::SetActiveColladaCamera("Camera01", m_helmetScene)) {
        cam->setNearValue(6.4f);
        cam->setFarValue(9500.0f);
        cam->setPosition(vdr::core::vector3df(0, 0, 0));
        SceneHelper::SetCameraOrientationOfDevice(cam, orientation());
    }
    play(SoundId::CROWD_BUSY_LOOP, true, 0.5f);
    play(SoundId::MUSIC_PRESENTATION, true, 1.0f);
}

// The active camera was looked up inside the helmet scene, so it is taken from the scene manager
// before that scene is released.
void GSPresentation::endHelmets()
{
    m_phase = PHASE_ENTRANCE_SETUP;
    if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager())
        smgr->setActiveCamera(nullptr);
    SceneHelper::ReleaseNode(m_helmetScene);
}

// Sends the home players on their walk; the away team gets no commands here. Play list slots count
// from 0 and the stadium's markers from 1, so slot 0 runs from start_player01 by way of
// middle_player01 to end_player01. The timer restarts here because PHASE_ENTRANCE measures
// ENTRANCE_TIME with it.
void GSPresentation::setUpEntrance(const FrameTime& frame)
{
    ILODSceneNode::FixLODTo(ENTRANCE_LOD);
    m_timer = 0;
    Stadium* stadium = m_match->m_pStadium;
    vdr::scene::ISceneNode* root = stadium ? stadium->m_pRoot : nullptr;
    const Team* home = m_match->m_sides[0].team;
    for (int32_t slot = 0; home && slot < QBXConstants::PLAYERS_PER_SIDE; ++slot) {
        Player* p = home->GetPlayListPlayer(slot);
        if (!p)
            continue;
        if (p->m_pModel)
            p->m_pModel->SetVisible(true);
        // Old commands go before the marker is looked up, so a player without a marker stands
        // visible and idle instead of carrying on with an earlier command.
        p->ResetCmdStack();
        char name[32];
        std::snprintf(name, sizeof name, "start_player%02d", slot + 1);
        vdr::scene::ISceneNode* start = root ? SceneHelper::FindNodeByName(root, name, -1) : nullptr;
        // A missing marker skips this player's walk.
        if (!start)
            continue;
        PlayerCmd_CutScene* cmd = new PlayerCmd_CutScene(p);
        // The player is put on his start marker at once, so that the run begins there and not
        // where he last stood.
        p->m_vPosition = start->getAbsolutePosition();
        // A missing middle or end marker only drops that leg of the run.
        for (const char* marker : {"middle_player%02d", "end_player%02d"}) {
            std::snprintf(name, sizeof name, marker, slot + 1);
            if (vdr::scene::ISceneNode* n = SceneHelper::FindNodeByName(root, name, -1))
                cmd->AddRunTo(0, n->getAbsolutePosition(), 3, 100.0f);
        }
        p->PushCmd(cmd);
        cmd->InitCmd(frame);
        // Two tries for each player, with one chance in four that a try adds nothing, so about one
        // player in sixteen makes no gesture at all. Both numbers are drawn even when no action
        // follows, which keeps the count of rand() calls per player the same. Start times run from
        // 0 to 11999.
        for (int32_t draw = 0; draw < 2; ++draw) {
            const int32_t which = std::rand() % 4;
            const int32_t start = std::rand() % 12000;
            if (which < 3)
                cmd->AddAction(start, ENTRANCE_ACTIONS[which], false);
        }
    }
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (vdr::scene::ICameraSceneNode* cam =
            smgr ? SceneHelper::SetActiveColladaCamera("Cam02_player_entrance", smgr->getRootSceneNode()) : nullptr) {
        cam->setNearValue(100.0f);
        cam->setFarValue(25000.0f);
        SceneHelper::SetCameraOrientationOfDevice(cam, orientation());
    }
    m_phase = PHASE_ENTRANCE;
}

// Called once on the way into the title phase. The block for quarters up to 3 sets the banner, the
// choice and the intro camera after the entrance; before overtime runPhase() has already set the
// banner and the choice, and the active camera is left as it is.
void GSPresentation::setUpCoin()
{
    m_phase = PHASE_TITLE;
    if (m_match->m_quarter <= 3) {
        m_banner.SetAnim(ANIM_TITLE, false);
        m_choice = -1;
        vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
        vdr::scene::ICameraSceneNode* cam =
            smgr ? SceneHelper::GetColladaCamera("Cam01_intro", smgr->getRootSceneNode()) : nullptr;
        if (Stadium* stadium = m_match->m_pStadium) {
            if (vdr::scene::ITimelineController* t = firstTimeline(stadium->m_pRoot))
                t->setLoop(true);
        }
        // A camera is only found through smgr, so smgr is not null in this block.
        if (cam) {
            cam->setNearValue(100.0f);
            cam->setFarValue(25000.0f);
            smgr->setActiveCamera(cam);
            SceneHelper::SetCameraOrientationOfDevice(cam, orientation());
        }
    }
    // The coin is not attached to anything yet: PHASE_TOSS hangs it on the active camera when the
    // call's animations are over, which makes the position below an offset from that camera. If
    // the scene can't be built, the toss runs on without a visible coin.
    m_coinScene = vdr::collada::constructScene("coin_flip.bdae", true, vdr::collada::getDefaultFactory());
    if (!m_coinScene)
        return;
    setLightingOff(m_coinScene);
    m_coinScene->setPosition(vdr::core::vector3df(0, -23, -160));
    vdr::core::matrix4 turn;
    // The two angles are half a turn apart, so the stored result decides which side of the coin
    // faces the camera.
    turn.setRotationDegrees(vdr::core::vector3df(0, m_coinResult ? 270.0f : 90.0f, 0));
    m_coinScene->setRotation(vdr::core::quaternion(turn));
}

// Acts only in the three phases that wait for the user; a tap beside the buttons changes nothing,
// so he can try again. The meaning of m_choice depends on the phase: in the call it is 0 for heads
// and 1 for tails, in the kick choice it is a side of the match.
void GSPresentation::handleTap(int32_t x, int32_t y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    switch (m_phase) {
    case PHASE_CALL:
        if (m_callA.IsPointInside(fx, fy)) {
            m_choice = 0;
            m_callA.SetAnim(ANIM_HEADS_CHOSEN, false);
            m_callB.SetAnim(ANIM_TAILS, false);
        } else if (m_callB.IsPointInside(fx, fy)) {
            m_choice = 1;
            m_callA.SetAnim(ANIM_HEADS, false);
            m_callB.SetAnim(ANIM_TAILS_CHOSEN, false);
        } else {
            return;
        }
        // The buttons and the banner have just been given new animations, and PHASE_TOSS waits for
        // all three before it shows the coin.
        m_banner.SetAnim(ANIM_AFTER_CALL, false);
        m_phase = PHASE_TOSS;
        break;
    case PHASE_KICK_CHOICE:
        if (m_callA.IsPointInside(fx, fy)) {
            // m_choice now holds the side that kicks off: the computer's if the user wants to
            // receive, his own if he wants to kick.
            m_choice = m_match->m_cpuSide;
            m_callA.SetAnim(ANIM_RECEIVE_CHOSEN, false);
        } else if (m_callB.IsPointInside(fx, fy)) {
            m_choice = m_match->m_userSide;
            m_callB.SetAnim(ANIM_KICK_CHOSEN, false);
        } else {
            return;
        }
        play(SoundId::MENU_SELECT);
        m_phase = PHASE_KICK_CHOSEN;
        break;
    case PHASE_LOST:
        if (m_okButton.IsPointInside(fx, fy)) {
            play(SoundId::MENU_SELECT);
            m_okButton.SetAnim(ANIM_OK_PRESSED, false);
            m_phase = PHASE_LOST_OK;
        }
        break;
    default:
        break;
    }
}

// Does the work of the current phase and picks the next one. Set-up phases fall through into the
// phase they prepare, so one update can start the show, attach the helmets and make the first
// check of the clash. A tap cuts short only the clash and the entrance here; the phases that wait
// for a button land in the default case and are moved on by handleTap().
bool GSPresentation::runPhase(bool tap, const FrameTime& frame)
{
    switch (m_phase) {
    case PHASE_START:
        // Overtime goes straight to the coin. startShow() is not run on this path, so drawing has
        // to be turned on here.
        if (m_match->m_quarter > 3) {
            m_banner.SetAnim(ANIM_TITLE, false);
            m_choice = -1;
            Application::GetInstance()->m_drawEnabled = true;
            m_phase = PHASE_COIN_SETUP;
            return false;
        }
        startShow();
        [[fallthrough]];
    case PHASE_HELMETS_SETUP:
        setUpHelmets();
        [[fallthrough]];
    case PHASE_HELMETS: {
        vdr::scene::ITimelineController* t = firstTimeline(m_helmetScene);
        const int32_t end = t ? t->getCurrentClipEnd() : 0;
        const int32_t now = t ? t->CurrentTime : 0;
        // The clash sounds once, at 60 percent of the clip: with an end of 1000 that is from time
        // 600 on. Testing end first also keeps the division away from zero.
        if (!m_once && end > 0 && static_cast<float>(now) / static_cast<float>(end) >= 0.6f) {
            play(SoundId::PRESENTATION_CLASH);
            m_once = true;
        }
        // With an end of 1000 the phase is over from time 999. Without a timeline the test reads 0
        // < -1, which is false, so the phase ends at once.
        if (now < end - 1 && !tap)
            return false;
        // The flag is shared with PHASE_TOSS, which needs it clear to play its own sound.
        m_once = false;
        m_phase = PHASE_HELMETS_END;
        return false;
    }
    case PHASE_HELMETS_END:
        endHelmets();
        [[fallthrough]];
    case PHASE_ENTRANCE_SETUP:
        setUpEntrance(frame);
        [[fallthrough]];
    case PHASE_ENTRANCE:
        // m_timer grows at the end of each update, after this check, so the limit is noticed on
        // the update after the one that passes it.
        if (m_timer > ENTRANCE_TIME || tap)
            m_phase = PHASE_COIN_SETUP;
        return false;
    case PHASE_COIN_SETUP:
        setUpCoin();
        return false;
    case PHASE_TITLE:
        if (over(m_banner)) {
            m_banner.SetAnim(ANIM_PROMPT, false);
            m_callA.SetAnim(ANIM_HEADS, true);
            m_callB.SetAnim(ANIM_TAILS, false);
            m_choice = -1;
            m_phase = PHASE_CALL;
        }
        return false;
    case PHASE_TOSS:
        // This phase is run again on each update until the animations end, so the flag keeps the
        // sound from restarting.
        if (!m_once) {
            play(SoundId::COIN_TOSS);
            m_once = true;
        }
        if (over(m_callA) && over(m_callB) && over(m_banner)) {
            // Animation -1 takes a button off the screen, as drawHUD() skips negative numbers.
            m_callA.SetAnim(-1, false);
            m_timer = 0;
            vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
            vdr::scene::ICameraSceneNode* cam = smgr ? smgr->getActiveCamera() : nullptr;
            if (m_coinScene && cam)
                cam->addChild(m_coinScene);
            m_callB.SetAnim(-1, false);
            m_okButton.SetAnim(-1, false);
            m_once = false;
            m_phase = PHASE_RESULT;
        }
        return false;
    case PHASE_RESULT:
        // The timer was cleared when the coin was attached. With a steady dt of 33 it holds 3003
        // after 91 additions, and the next check lets the phase go on.
        if (m_timer <= RESULT_TIME)
            return false;
        // Hidden but still attached to the camera; finish() detaches it.
        if (m_coinScene)
            m_coinScene->setVisible(false);
        play(SoundId::COIN_TOSS_RESULT);
        // A true result is tails, the same as choice 1. If the coin is true and the user tapped
        // tails, 1 equals 1 and he has won; had he tapped heads, 1 against 0 loses.
        if ((m_coinResult ? 1 : 0) == m_choice) {
            m_phase = PHASE_KICK_CHOICE;
            m_banner.SetAnim(ANIM_WON, false);
            // The two animations that served as heads and tails now become the receive and kick
            // buttons.
            m_callA.SetPosition(0, 0);
            m_callA.SetAnim(ANIM_RECEIVE, false);
            m_callB.SetAnim(ANIM_KICK, false);
            m_okButton.SetAnim(-1, false);
        } else {
            m_phase = PHASE_LOST;
            m_banner.SetAnim(ANIM_LOST, false);
            m_callA.SetAnim(-1, false);
            m_callB.SetAnim(-1, false);
            m_okButton.SetAnim(ANIM_OK, false);
        }
        // The call is cleared only after the comparison above has used it, as the kick choice
        // stores a side in the same member.
        m_choice = -1;
        return false;
    case PHASE_KICK_CHOSEN:
        if (over(m_callA) && over(m_callB)) {
            // The first argument is the side that kicks off, the second the winner of the toss.
            m_match->SetCoinFlipResult(m_choice, m_match->m_userSide);
            return true;
        }
        return false;
    case PHASE_LOST_OK:
        if (over(m_okButton)) {
            // The computer has won and takes the ball, so the user's side kicks off.
            m_match->SetCoinFlipResult(m_match->m_userSide, m_match->m_cpuSide);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The match is stepped in every phase, including the two sprite phases, which return before the
// timer and the animations move.
void GSPresentation::update(StateMachine* sm, const FrameTime& frame)
{
    GSGameplay::StepMatch(m_match, frame, false);

    if (m_phase == PHASE_GRAB) {
        m_sprite = SpriteManager::GetInstance()->Grab(SPRITE_SLOT);
        m_phase = PHASE_SPRITES;
        return;
    }
    if (m_phase == PHASE_SPRITES) {
        for (SpriteAnim* a : {&m_callA, &m_callB, &m_okButton, &m_banner})
            a->m_sprite = m_sprite;
        m_phase = PHASE_START;
        return;
    }

    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = app->m_touchScreen;
    // A tap counts when the finger lifts, but the position used below is where it went down, so
    // sliding off a button before letting go still presses it.
    const bool tap = touch && touch->m_latchedEnded;
    const bool finished = runPhase(tap, frame);
    // The phase is tested after runPhase() may have changed it, so a tap that arrives on the very
    // update the buttons appear already applies to them.
    if (tap && (m_phase == PHASE_CALL || m_phase == PHASE_KICK_CHOICE || m_phase == PHASE_LOST))
        handleTap(touch->m_latchedBeganX, touch->m_latchedBeganY);
    const int32_t dt = static_cast<int32_t>(frame.dt);
    for (SpriteAnim* a : {&m_callA, &m_callB, &m_okButton, &m_banner})
        a->Update(dt);
    m_timer += dt;
    // This has to stay last, since the object is gone when finish() returns.
    if (finished)
        finish(sm);
}

void GSPresentation::finish(StateMachine* sm)
{
    if (m_coinScene) {
        // Only takes the coin out of the scene tree; the pointer is kept for the destructor to
        // release.
        m_coinScene->remove();
    }
    if (Stadium* stadium = m_match->m_pStadium)
        stadium->SetRoofVisible(false);
    if (GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->m_waitCountdown = -1;
    // The press latched during the show is dropped before the play-call screen takes over.
    if (TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen)
        touch->m_latchedBegan = false;
    GSGameplay::SetSceneVisible(false);
    Hud::GetInstance()->SetScoreBoardVisible(false);
    StateMachine* m = Application::GetInstance()->m_stateMachine ? Application::GetInstance()->m_stateMachine : sm;
    // The switch deletes this state: the level-of-detail reset is static.
    m->_switchState(StateRegistry::Create(StateRegistry::MENU_PLAYBOOK));
    ILODSceneNode::FixLODTo(-1.0f);
}

void GSPresentation::drawHUD(const StateMachine*)
{
    // The animations have their sprite only from PHASE_START on; the initial -1 is caught here
    // too.
    if (m_phase < PHASE_START)
        return;
    Hud* hud = Hud::GetInstance();
    if (m_phase == PHASE_HELMETS && hud->IsLoaded()) {
        hud->DrawStringCenter(145, 220, StringManager::ToUpperFirstCharacter(shortName(m_match->m_homeTeamId)),
                              Hud::FONT_MEDIUM, 255, 1.0f);
        hud->DrawStringCenter(355, 220, StringManager::ToUpperFirstCharacter(shortName(m_match->m_awayTeamId)),
                              Hud::FONT_MEDIUM, 255, 1.0f);
    }
    // This relies on the order of the Phase values: the title and everything after it, up to the
    // end of the toss, has the backdrop. It is painted before the loop so that buttons and banner
    // lie on top.
    if (m_phase >= PHASE_TITLE && m_sprite)
        m_sprite->PaintAFrame(ANIM_BACKDROP, 0, 0, 0, 0, 1.0f, 255);
    for (SpriteAnim* a : {&m_callA, &m_callB, &m_okButton, &m_banner}) {
        if (a->m_anim >= 0)
            a->Draw();
    }
}

namespace
{
// The function reports whether the seed source is still the default clock.
const SeamRegistration s_seam(
    "presentation seed", [] { return g_seed == ticks; }, "the clock seeds the show; tests fix the seed");
} // namespace
