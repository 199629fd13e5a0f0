/*
 * Answers questions about the running match by copying what the manager, HUD, pad, receiver icons,
 * tackle choices and replay ring hold at that moment into small result records. It keeps no state
 * of its own, so each call reads everything again. When a source is missing, the answer is a
 * default record or false. Some records carry borrowed pointers, such as a player or the banner's
 * sheet, so they are best used while the match that supplied them is still loaded. ReceiverIcons
 * comes before AnchorsOf, which takes one of its entries.
 */
#include "MatchQuery.h"

#include <cstring>

#include "ai/AIOffenseState.h"
#include "presentation/ActionReplay.h"

#include "presentation/AnimatedModel.h"
#include "presentation/AnimatedModelScene.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "DPadController.h"
#include "GSGameplay.h"
#include "menus/GSMenuPlayBook.h"
#include "GameplayIcons.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "presentation/HudNumber.h"
#include "presentation/HudString.h"
#include "presentation/ILODSceneNode.h"
#include "match/IMatchPresentation.h"
#include "ISceneNode.h"
#include "match/ITargetable.h"
#include "MatchPresentation.h"
#include "match/Player.h"
#include "presentation/SceneHelper.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "presentation/Tutorial.h"
#include "app/UIOrientationBase.h"

namespace MatchQuery
{
namespace
{
//! The pad's B button state that offers the snap.
constexpr int32_t PAD_SNAP = 3;

Box boxOf(const IconRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

Point pointOf(const vdr::core::position2d<int>& p)
{
    return {p.X, p.Y};
}

// Null both when no controller is active and when the active one is not a direction pad.
const DPadController* activePad()
{
    return dynamic_cast<const DPadController*>(Application::GetInstance()->GetActiveController());
}

// The mask keeps the index within the two sides whatever the field holds: 1 stays 1, 2 becomes 0
// and -1 becomes 1.
const Team* userTeam()
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    return gm->m_sides[gm->m_userSide & 1].team;
}

//! The receiver icons of the in-match state, or null.
const GameplayIcons* icons()
{
    // The icon table is tested here, so code that gets a non-null result may index targetIcons.
    const GSGameplay* play = GSGameplay::m_pInstance;
    return play && play->m_icons.targetIcons ? &play->m_icons : nullptr;
}

//! The icon of the slot while it is shown over its target.
const SpriteIconTarget* shownIcon(const GameplayIcons& icons, int32_t slot)
{
    // The slot must lie within 0 to RECEIVERS - 1 and its entry must exist; neither is tested
    // here. An icon without a target counts as not shown, which lets AnchorsOf use m_pTarget
    // directly.
    const SpriteIconTarget* icon = icons.targetIcons[slot];
    return icon->m_visible && icon->getAnimID() >= 0 && icon->m_pTarget ? icon : nullptr;
}

//! The head joint of the player's model as it is shown now, or null.
const vdr::scene::ISceneNode* headJoint(const Player* player)
{
    // Follows the model down to the level of detail on screen, because each level has joints of
    // its own and only the shown one matches the picture. Any missing link, or a model of another
    // type, ends in null.
    const AnimatedModel* model = player ? dynamic_cast<const AnimatedModel*>(player->m_pModel) : nullptr;
    const AnimatedModelScene* scene = model ? dynamic_cast<const AnimatedModelScene*>(model->GetChannels()) : nullptr;
    const DynamicLODSceneNode* lod = scene ? scene->GetLODNode() : nullptr;
    return lod ? SceneHelper::FindNodeByName(lod->GetCurrentModel(), "Bip01_Head", -1) : nullptr;
}

// A popup counts as open from the moment it starts to open; in any other state, closing included,
// it does not.
bool popupOpen(int32_t state)
{
    return state == Hud::POPUP_OPENING || state == Hud::POPUP_SHOWN;
}
} // namespace

Play CurrentPlay()
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    Play p;
    p.state = gm->m_playState;
    p.kind = gm->m_playKind;
    p.result = gm->m_playResult;
    p.quarter = gm->m_quarter;
    p.down = gm->m_down;
    p.scrimmageZ = gm->m_scrimmageLine.Z;
    p.firstDownZ = gm->m_firstDownZ;
    p.score[0] = gm->m_sides[0].score;
    p.score[1] = gm->m_sides[1].score;
    // Compares side indexes: with offence 1 and user side 1 the user attacks, with offence 0 the
    // user defends.
    p.userAttacks = gm->m_offence == gm->m_userSide;
    p.playCallOpen = gm->m_playCallOpen;
    p.cameraMode = gm->m_pCamera ? gm->m_pCamera->m_mode : -1;
    p.kicking = gm->m_kickingKind;
    // Comes from a static flag of the offence AI, not from the manager like the rest.
    p.passPlay = AIOffenseState::s_bIsPassPlay;
    return p;
}

namespace
{
// Taking the arrays by reference keeps their length, so sizeof covers the whole array: four
// int32_t compare as 16 bytes. With plain pointers it would be the size of a pointer. The
// comparison is by bytes, so 0.0f and -0.0f count as different.
template <class T, size_t N>
bool sameArray(const T (&a)[N], const T (&b)[N])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

//! Two records that pose every player, the ball, its shadow and the camera alike.
bool samePose(const ActionReplay::FrameReplayInfo& a, const ActionReplay::FrameReplayInfo& b)
{
    return sameArray(a.position, b.position) && sameArray(a.rotation, b.rotation) && sameArray(a.anim, b.anim) &&
           sameArray(a.anim2, b.anim2) && sameArray(a.time, b.time) && sameArray(a.weight, b.weight) &&
           sameArray(a.prevAnim, b.prevAnim) && sameArray(a.prevTime, b.prevTime) &&
           sameArray(a.prevWeight, b.prevWeight) && a.ballPosition == b.ballPosition &&
           a.ballRotation == b.ballRotation && a.ballShadowPosition == b.ballShadowPosition &&
           a.ballShadowVisible == b.ballShadowVisible && a.carrier == b.carrier &&
           a.cameraPosition == b.cameraPosition && a.cameraTarget == b.cameraTarget;
}
} // namespace

// Counts the records in the ring and how many of them repeat the pose of the one just before. Four
// records posed A, A, A, B give 4 records and 2 still. Without a ring the default record comes
// back.
ReplayRecording Replay()
{
    ReplayRecording r;
    const ActionReplay* ring = MatchReplayRing();
    if (!ring)
        return r;
    const ActionReplay::FrameReplayInfo* before = nullptr;
    // The write index is the slot after the last record and is left out; equal indexes mean an
    // empty ring. The modulo carries the walk over the end: in a ring of 10 slots, start 8 and
    // write 2 visit 8, 9, 0 and 1.
    for (int i = ring->GetStartIndex(); i != ring->GetWriteIndex(); i = (i + 1) % ActionReplay::SLOTS) {
        const ActionReplay::FrameReplayInfo& record = ring->GetFrame(i);
        // The first record has nothing before it and so can't count as still.
        if (before && samePose(*before, record))
            ++r.still;
        before = &record;
        ++r.records;
    }
    return r;
}

bool InMatch()
{
    return GSGameplay::m_pInstance != nullptr;
}

Board BoardShown()
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    Board b;
    b.scrimmage = gm->m_playKind == GameplayManager::KIND_SCRIMMAGE;
    // Held within 1 to 4: a down of 0 reads as 1 and a down of 5 as 4.
    b.down = gm->m_down < 1 ? 1 : (gm->m_down > 4 ? 4 : gm->m_down);
    b.toGo = Hud::ToGoShown(gm->m_firstDownZ, gm->m_distance);
    b.yardLine = Hud::YardLine(gm->m_scrimmageLine.Z);
    const Team* offence = gm->m_sides[gm->m_offence].team;
    const float direction = offence ? offence->GetDirection() : 1.0f;
    // The product makes the test independent of which way the offence plays. At Z = -1000 with
    // direction 1 it is -1000, the own half; with direction -1 it is 1000, the other half. Exactly
    // on the middle, at 0, it is not the own half.
    b.ownHalf = gm->m_scrimmageLine.Z * direction < 0;
    return b;
}

// Reads the numbers the HUD holds for display, which is a different source from the manager's
// score in CurrentPlay. Both must exist; otherwise neither output is written.
bool ScoreShown(int32_t& home, int32_t& away)
{
    const Hud* hud = Hud::GetInstance();
    if (!hud->m_pHomeScore || !hud->m_pAwayScore)
        return false;
    home = hud->m_pHomeScore->m_value;
    away = hud->m_pAwayScore->m_value;
    return true;
}

bool PlayClockShown(int32_t& seconds)
{
    const Hud* hud = Hud::GetInstance();
    if (!hud->m_pPlayClock)
        return false;
    seconds = hud->m_pPlayClock->m_value;
    return true;
}

// Without a ball or a holder the default record is returned. The coordinates are those of the
// holder, not of the ball.
Carrier BallCarrier()
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Player* holder = gm->m_pBall ? gm->m_pBall->GetHolder() : nullptr;
    const Team* user = userTeam();
    Carrier c;
    if (!holder)
        return c;
    c.player = holder;
    c.user = user && holder->GetMyTeam() == user;
    // The user's holder counts as passer only in a live play, on offence, with the passer's
    // assignment and outside a run formation. c.user stands first because it is true only when the
    // user's team exists, which the last test relies on.
    c.passer = c.user && gm->m_playState == GameplayManager::PLAY_LIVE && gm->m_offence == gm->m_userSide &&
               holder->m_nAssignment == Player::ASSIGN_PASSER && !user->IsRunFormation();
    c.x = holder->m_vPosition.X;
    c.z = holder->m_vPosition.Z;
    return c;
}

// 0 tells the caller that there is no user team; BoardShown falls back to 1.0 instead, since it
// needs a sign.
float UserDirection()
{
    const Team* user = userTeam();
    return user ? user->GetDirection() : 0.0f;
}

// A record with active left at its default means that no direction pad is in use, and nothing else
// in it has been filled in.
Pad PadState()
{
    Pad p;
    const DPadController* pad = activePad();
    if (!pad)
        return p;
    p.active = true;
    p.drawn = Hud::GetInstance()->m_padShown;
    p.buttonsShown = pad->m_buttonVisible;
    p.centre = {pad->m_centre.X, pad->m_centre.Y};
    p.area = {pad->m_padArea.left, pad->m_padArea.top, pad->m_padArea.right, pad->m_padArea.bottom};
    p.camModifier = pad->GetCamModifier();
    p.buttonHitSq = DPadController::BUTTON_HIT_SQ;
    // The three arrays run in step: index 0 is button A, index 1 button B. A button without an
    // icon keeps its default record, whatever its state field says.
    const SpriteIcon* icons[2] = {pad->m_iconA, pad->m_iconB};
    PadButton* buttons[2] = {&p.a, &p.b};
    const int32_t states[2] = {pad->m_stateA, pad->m_stateB};
    for (int i = 0; i < 2; ++i)
        if (icons[i]) {
            buttons[i]->present = true;
            buttons[i]->state = states[i];
            buttons[i]->rect = boxOf(icons[i]->m_boundingRect);
        }
    // Has to follow the loop, which fills in p.b. The state alone isn't enough: with B in state 3
    // but the pad not drawn, no snap is offered.
    p.snapOffered = p.b.present && p.b.state == PAD_SNAP && p.buttonsShown && p.drawn;
    return p;
}

// A record can be present and still list no icons: present says that the icon table exists, while
// shown holds just the slots visible over a target.
PassIcons ReceiverIcons()
{
    PassIcons out;
    const GameplayIcons* all = icons();
    if (!all)
        return out;
    out.present = true;
    out.offered = all->passSelection;
    out.scale = all->scale ? all->scale->m_scale : 0.0f;
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Team* team = gm->m_sides[gm->m_offence & 1].team;
    for (int32_t i = 0; i < GameplayIcons::RECEIVERS; ++i) {
        const SpriteIconTarget* icon = shownIcon(*all, i);
        if (!icon)
            continue;
        ReceiverIcon r;
        r.slot = i;
        r.rect = boxOf(icon->m_boundingRect);
        // The icon's slot is also the index into the offence's play list, so slot 2 belongs to
        // player 2 of that list. Without a team the receiver is null and the coverage is set to 3,
        // as there is nobody to evaluate.
        r.receiver = team ? team->GetPlayListPlayer(i) : nullptr;
        r.coverage = r.receiver ? GameplayIcons::PassCoverage(*r.receiver) : 3;
        out.shown.push_back(r);
    }
    return out;
}

// Looks the icon up again by its slot instead of trusting the passed record, so an entry whose
// icon has since disappeared gives empty anchors.
IconAnchors AnchorsOf(const ReceiverIcon& shown)
{
    IconAnchors a;
    const GameplayIcons* all = icons();
    // The range test has to come before shownIcon, which indexes the table unchecked; a slot of -1
    // stops here.
    const SpriteIconTarget* icon =
        all && shown.slot >= 0 && shown.slot < GameplayIcons::RECEIVERS ? shownIcon(*all, shown.slot) : nullptr;
    if (!icon)
        return a;
    if (const vdr::scene::ISceneNode* head = headJoint(shown.receiver)) {
        a.hasHead = true;
        a.head = pointOf(SceneHelper::GetScreenCoordinatesFrom3DPosition(head->getAbsolutePosition()));
    }
    if (shown.receiver)
        a.feet = pointOf(SceneHelper::GetScreenCoordinatesFrom3DPosition(shown.receiver->m_vPosition));
    // The icon's offset is added to the target's position in the world, before projection, so its
    // size on screen changes with the distance. A target that has no position leaves the icon's
    // own screen position as the anchor.
    const vdr::core::vector3df* target = icon->m_pTarget->GetPosition();
    a.anchor = target ? pointOf(SceneHelper::GetScreenCoordinatesFrom3DPosition(*target + icon->m_offset))
                      : pointOf(icon->m_pos);
    return a;
}

Point Landscape(int32_t x, int32_t y)
{
    // ConvertCoord works on shorts and changes the point in place, so the input must fit into
    // -32768 to 32767. Without an orientation object the coordinates come back as they went in.
    Point2D<short> p(static_cast<short>(x), static_cast<short>(y));
    if (const UIOrientationIPhone* orientation = Application::GetInstance()->m_orientation)
        orientation->ConvertCoord(p);
    return {p.x, p.y};
}

// Lists where the choices stand, and nothing during the snap phase or while no choice is awaited.
// An unused slot has id -1; one with a scale of exactly 0 has no size on screen and is left out
// too.
std::vector<Point> ChoicesOffered()
{
    std::vector<Point> offered;
    const Tackle* tackle = Tackle::GetInstance();
    if (tackle->GetPhase() == Tackle::PHASE_SNAP || !tackle->IsWaittingChoice())
        return offered;
    for (const Tackle::ChoiceSlot& slot : tackle->m_choices)
        if (slot.id != -1 && slot.scale != 0.0f)
            offered.push_back({slot.x, slot.y});
    return offered;
}

bool BannerOf(Banner& out)
{
    const Hud* hud = Hud::GetInstance();
    if (!hud->IsLoaded() || !hud->m_pFontSprite || !hud->m_pPopupText)
        return false;
    out.sheet = hud->m_pFontSprite;
    out.firstGlyph = hud->m_pPopupText->m_firstGlyph;
    // A popup without text yields an empty string, so a null never reaches the record.
    out.text = hud->m_pPopupText->m_pText ? hud->m_pPopupText->m_pText : "";
    return true;
}

Popups PopupsOpen()
{
    const Hud* hud = Hud::GetInstance();
    const MatchPresentation* presentation = dynamic_cast<const MatchPresentation*>(IMatchPresentation::Get());
    Popups p;
    // False as well when no presentation of this class is installed.
    p.touchdown = presentation && presentation->GetTouchdownAnim().IsShown();
    p.playResult = popupOpen(hud->m_textPopupState);
    // A narrower case of playResult: with the text popup open and both flags clear both are true,
    // with either flag set only playResult is.
    p.matchResult = p.playResult && !hud->m_textPopupFlagA && !hud->m_textPopupFlagB;
    p.firstDown = popupOpen(hud->m_firstDownPopupState);
    p.quickTime = hud->m_qteState == 2;
    p.tvPresentation = hud->IsTVPresVisible();
    return p;
}

// Works on the book the caller passes in and needs no running match. An upward and a downward
// slide are reported alike as sliding.
PlayCall PlayCallOf(const GSMenuPlayBook& book)
{
    PlayCall c;
    c.level = book.GetLevel();
    c.turning = book.IsInMotion();
    c.sliding = book.m_bSlidingUp || book.m_bSlidingDown;
    c.confirming = book.m_bConfirming;
    c.kickOff = book.m_bKickOff;
    return c;
}

} // namespace MatchQuery
