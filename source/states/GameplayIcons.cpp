/*
 * Places, hit-tests and draws the receiver and choice icons of a match. Load creates them and has
 * to come before anything is shown; until then the other steps return early. InitPassIcons ties
 * the receiver slots to the attacking team's players for a play. Each Update works out visibility,
 * animation and position afresh from the match, the installed view and the Tackle singleton, and
 * only then tests the touch, so taps meet the icons where they now stand. A picked receiver goes
 * to the ball holder, a picked choice to Tackle.
 */
#include "GameplayIcons.h"

#include "ai/AIOPassStates.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "presentation/IController.h"
#include "match/IMatchPresentation.h"
#include "data/MatchControls.h"
#include "match/Player.h"
#include "match/Scalable.h"
#include "data/SpriteManager.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "app/SeamRegistry.h"
#include "app/QBXConstants.h"

#include <vector>

using vdr::core::position2d;

namespace
{
constexpr const MatchControls::Control& CHOICE_ICONS = MatchControls::CHOICES;
constexpr const MatchControls::Control& RECEIVER_ICONS = MatchControls::RECEIVERS;
static_assert(CHOICE_ICONS.touch == MatchControls::Touch::Disc && RECEIVER_ICONS.touch == MatchControls::Touch::Disc,
              "the icons are picked by the nearest centre within a distance");
// The first of a receiver's three coverages, before the snap and live.
constexpr int32_t receiverBase(bool live, int32_t index)
{
    // Each receiver takes three animations in a row, and the live set starts 15 further on, after
    // the five receivers' three each. Live receiver 2 therefore starts at entry 15 + 6 = 21.
    return RECEIVER_ICONS.anim(static_cast<std::size_t>((live ? 15 : 0) + 3 * index));
}
constexpr int32_t choice(int32_t id)
{
    return MatchControls::ChoiceAnim(id);
}
} // namespace

const int32_t GameplayIcons::PreSnapReceiverAnimID[5] = {receiverBase(false, 0), receiverBase(false, 1),
                                                         receiverBase(false, 2), receiverBase(false, 3),
                                                         receiverBase(false, 4)};
const int32_t GameplayIcons::LiveReceiverAnimID[5] = {
    receiverBase(true, 0), receiverBase(true, 1), receiverBase(true, 2), receiverBase(true, 3), receiverBase(true, 4)};
const int32_t GameplayIcons::ChoiceListAnimID[16][2] = {
    {choice(0), 18},  {choice(1), 17},  {choice(2), 19},  {choice(3), 20},  {choice(4), 21},  {choice(5), -1},
    {choice(6), -1},  {choice(7), -1},  {choice(8), -1},  {choice(9), 23},  {choice(10), 17}, {choice(11), 24},
    {choice(12), -1}, {choice(13), 22}, {choice(14), -1}, {choice(15), -1},
};

GameplayIcons::IView::~IView() = default;

namespace
{

constexpr int32_t SPRITE_SLOT = 1;
constexpr int32_t GROW_MS = 300;
constexpr int32_t POPUP_MS = 1500;
constexpr int32_t CHOICE_SNAP = 14;
constexpr int32_t TUTORIAL_RECEIVERS = 4;

// Without the program's view no receiver is a pass target and the camera has
// no mode.
class NoView : public GameplayIcons::IView
{
public:
    int32_t GetPassTargetIndex(const Player*) const override { return -1; }
    int32_t GetCameraMode() const override { return -1; }
};

NoView g_noView;
GameplayIcons::IView* g_view = nullptr;

// Falls back to the empty view, so callers never have to test for null.
const GameplayIcons::IView& view()
{
    return g_view ? *g_view : g_noView;
}

IController* activeController()
{
    return Application::GetInstance()->GetActiveController();
}

// Returns false and leaves out unchanged when there is no controller or no press.
bool touchPoint(position2d<int>& out)
{
    IController* controller = activeController();
    vdr::core::vector2d<int> p;
    if (!controller || !controller->ActionPressZone(p))
        return false;
    out = position2d<int>(p.X, p.Y);
    return true;
}

bool tutorialShown()
{
    return IMatchPresentation::Get()->IsTutorialStepShown();
}

// An offence value other than 0 or 1 gives null, which callers take as no attacking team.
Team* attackingTeam(const GameplayManager* gm)
{
    const int32_t side = gm->m_offence;
    return side == 0 || side == 1 ? gm->m_sides[side].team : nullptr;
}

bool userAttacks(const GameplayManager* gm)
{
    return gm->m_offence == gm->m_userSide;
}

// Moves the span [lo, hi) back in steps of 2 until it no longer overlaps [otherLo, otherHi).
void backOff(int32_t& lo, int32_t& hi, int32_t otherLo, int32_t otherHi)
{
    // The other span stays put. A span 100 to 130 against 120 to 150 takes five steps and ends at
    // 90 to 120, since spans that only touch do not overlap. The upper end falls on each pass, so
    // the loop ends.
    while (lo < otherHi && otherLo < hi) {
        lo -= 2;
        hi -= 2;
    }
}

// Whether a tap on a receiver's icon can still throw him the ball: at the line
// and while the snap is on its way the pass is yet to come; after that only
// while the attacking side's quarterback holds the ball, neither hit nor
// tackled nor turned runner nor throwing it away.
bool throwStillPossible(const GameplayManager* gm, const Team* team)
{
    if (gm->m_playState == GameplayManager::PLAY_WAIT_SNAP)
        return true;
    const Ball* ball = gm->m_pBall;
    if (gm->m_playState != GameplayManager::PLAY_LIVE || !ball || !team)
        return false;
    if (ball->GetState() == Ball::STATE_SNAP_SET || ball->GetState() == Ball::STATE_SNAPPED)
        return true;
    const Player* passer = ball->GetHolder();
    return passer && passer == team->GetQBPlayer() && passer->m_nAssignment != Player::ASSIGN_RUNNER &&
           !passer->IsInTackleMode() && !passer->m_pContactPartner && !passer->m_bHitLocked &&
           passer->m_pAIState != AIOThrowAwayState::GetInstance();
}

// The box is rebuilt along with the position, because the overlap test and the next frame's corner
// rule read the box and not the anchor.
void setAnchor(SpriteIcon* icon, int x, int y)
{
    icon->m_pos = position2d<int>(x, y);
    icon->UpdateBoundingRect();
}

} // namespace

void GameplayIcons::SetView(IView* v)
{
    g_view = v;
}

GameplayIcons::IView* GameplayIcons::GetView()
{
    return g_view;
}

int32_t GameplayIcons::MatchView::GetPassTargetIndex(const Player* player) const
{
    const int32_t index = player->m_nRouteClass;
    // The index is used on tables of five entries, so a route class outside 0 to 4 becomes -1.
    return index >= 0 && index < 5 ? index : -1;
}

int32_t GameplayIcons::MatchView::GetCameraMode() const
{
    const Camera* camera = GameplayManager::GetInstance()->m_pCamera;
    // -1 equals neither coach view mode, 6 or 8, so without a camera uncovered icons are not
    // forced on.
    return camera ? camera->m_mode : -1;
}

GameplayIcons::GameplayIcons()
    : passSelection(false), scale(nullptr), match(GameplayManager::GetInstance()), targetIcons(nullptr),
      choiceIcons(nullptr), sprite(nullptr)
{}

GameplayIcons::~GameplayIcons()
{
    // Unload drops the sprite slot unconditionally, so it is called only when Load has grabbed it.
    if (targetIcons || choiceIcons)
        Unload();
}

int32_t GameplayIcons::GetCurrentCamCoach()
{
    const Team* team = attackingTeam(GameplayManager::GetInstance());
    const Player* qb = team ? team->GetQBPlayer() : nullptr;
    return qb && qb->m_nAssignment == 2 ? 8 : 6;
}

void GameplayIcons::Load()
{
    // A repeated call does nothing, which keeps the single Grab matched by a single Drop.
    if (targetIcons)
        return;
    sprite = SpriteManager::GetInstance()->Grab(SPRITE_SLOT);
    // All receiver icons share this one scale and so grow and shrink together. It rests at zero
    // until restartScale sets it running.
    scale = new Scalable();
    scale->m_scale = 0.0f;
    scale->m_maxScale = 1.0f;
    scale->m_time = 0;
    scale->m_growStart = scale->m_growEnd = 0;
    scale->m_shrinkStart = scale->m_shrinkEnd = -1;
    scale->m_running = false;

    targetIcons = new SpriteIconTarget*[RECEIVERS];
    for (int32_t i = 0; i < RECEIVERS; ++i) {
        SpriteIconTarget* icon = new SpriteIconTarget(sprite, -1, nullptr, vdr::core::vector3df(0, 200, 0));
        icon->m_clamp = true;
        icon->m_clampRect = IconRect{0, 0, 480, 320};
        icon->m_align = 8;
        icon->m_useScalable = true;
        icon->m_pScalable = scale;
        icon->setAlpha(255);
        icon->m_visible = false;
        targetIcons[i] = icon;
    }
    choiceIcons = new SpriteIcon*[CHOICES];
    for (int32_t k = 0; k < CHOICES; ++k) {
        SpriteIcon* icon = new SpriteIcon(sprite, position2d<int>(0, 0), -1);
        icon->m_align = 0;
        icon->m_useScalable = true;
        // Each choice icon has a scale of its own, because Tackle gives every offered slot its own
        // size.
        icon->m_pScalable = &m_choiceScales[k];
        icon->setAlpha(255);
        icon->m_visible = false;
        choiceIcons[k] = icon;
    }
}

void GameplayIcons::Unload()
{
    SpriteManager::GetInstance()->Drop(SPRITE_SLOT);
    sprite = nullptr;
    if (targetIcons) {
        // The icons go before the scale they point to. The null pointers left behind make Update
        // and Draw return at once and let Load build everything again.
        for (int32_t i = 0; i < RECEIVERS; ++i)
            delete targetIcons[i];
        delete[] targetIcons;
        targetIcons = nullptr;
        delete scale;
        scale = nullptr;
    }
    if (choiceIcons) {
        for (int32_t k = 0; k < CHOICES; ++k)
            delete choiceIcons[k];
        delete[] choiceIcons;
        choiceIcons = nullptr;
    }
}

// Starts the receiver icons growing over GROW_MS from time zero, with no shrinking set. It uses
// scale without a test, so it may be called only after Load.
void GameplayIcons::restartScale()
{
    scale->m_time = 0;
    scale->m_growStart = 0;
    scale->m_growEnd = GROW_MS;
    scale->m_shrinkStart = scale->m_shrinkEnd = -1;
    scale->m_running = true;
}

void GameplayIcons::InitPassIcons()
{
    if (!targetIcons)
        return;
    restartScale();
    const Team* team = attackingTeam(match);
    for (int32_t i = 0; i < RECEIVERS; ++i)
        targetIcons[i]->m_pTarget = team ? team->GetPlayListPlayer(i) : nullptr;
}

// Lasts until the next Update, which works out the visibility of both groups again.
void GameplayIcons::Hide()
{
    if (targetIcons)
        for (int32_t i = 0; i < RECEIVERS; ++i)
            targetIcons[i]->m_visible = false;
    if (choiceIcons)
        for (int32_t k = 0; k < CHOICES; ++k)
            choiceIcons[k]->m_visible = false;
}

void GameplayIcons::updateReceiver(int32_t slot, bool& anyVisible, int32_t dt)
{
    SpriteIconTarget* icon = targetIcons[slot];
    // The box of the previous frame, kept before Update moves the icon; the corner rule below
    // needs it.
    const IconRect last = icon->m_boundingRect;
    const Team* team = attackingTeam(match);
    const Player* player = team ? team->GetPlayListPlayer(slot) : nullptr;
    const int32_t index = player ? view().GetPassTargetIndex(player) : -1;
    // The index range is part of the test because the index selects an entry of the animation
    // tables below.
    icon->m_visible = userAttacks(match) && team && index >= 0 && index < 5 && !team->IsRunFormation() &&
                      throwStillPossible(match, team);
    if (icon->m_visible) {
        int32_t score = PassCoverage(*player);
        // A coverage of -1 means there is none to show: the icon then appears only in the coach
        // view, drawn as coverage 0, and is hidden in any other camera mode.
        if (score == -1) {
            if (view().GetCameraMode() == GetCurrentCamCoach())
                score = 0;
            else
                icon->m_visible = false;
        }
        if (icon->m_visible) {
            const int32_t* base =
                match->m_playState == GameplayManager::PLAY_WAIT_SNAP ? PreSnapReceiverAnimID : LiveReceiverAnimID;
            // The coverage is added to the receiver's first animation, so coverage 1 takes the
            // second of his three.
            icon->setAnimID(base[index] + score, false, true);
            anyVisible = true;
        }
    }
    icon->Update(dt);
    // An icon that enters the score board corner is held just below its old box if that was
    // already near the corner, else put at the corner's edge. With an old box from x 400 to 440
    // and bottom 100, the centre 420 is above 396 and the anchor becomes (420, 100); an old box
    // further left gives (422, 85).
    if (icon->m_visible && icon->m_pos.X > CORNER_X && icon->m_pos.Y <= CORNER_Y) {
        const int32_t cx = (last.left + last.right) / 2;
        if (cx > 396 && last.bottom <= 110)
            setAnchor(icon, cx, last.bottom);
        else
            setAnchor(icon, CORNER_X, CORNER_Y + 1);
    }
}

int32_t GameplayIcons::PassCoverage(const Player& receiver)
{
    const int32_t score = receiver.m_nCoverageScore;
    const Ball* ball = GameplayManager::GetInstance()->m_pBall;
    const Player* passer = ball ? ball->GetHolder() : nullptr;
    // Only a score of 0 is looked at more closely. Other scores, -1 included, pass through, as
    // does 0 when nobody holds the ball or the receiver himself does.
    if (score != 0 || !passer || passer == &receiver)
        return score;
    // A pass to a receiver whom nobody stands near is still played against
    // the defender who reaches the catch point (where the catch meets the
    // receiver, AIOPassingState) as soon as he does: he is shown open only
    // when nobody can.
    int32_t count = 0;
    AIOPassingState::ClosestDefenderOfCatch(*passer, receiver, count);
    if (count > 0)
        return 1;
    // Nor one the throw warns that he can reach the ball: he goes to knock
    // it down or pick it off.
    std::vector<Player*> opponents;
    // Empty play list entries are skipped, so the list holds real players only; without an
    // opposing team it stays empty.
    if (const Team* other = receiver.GetOppositeTeam())
        for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i)
            if (Player* o = other->GetPlayListPlayer(i))
                opponents.push_back(o);
    vdr::core::vector3df point;
    return AIOPassingState::PossibleInterceptor(*passer, receiver, opponents, point) ? 1 : 0;
}

// Separates overlapping receiver icons. Each visible icon is compared with the visible ones in
// higher slots and is the one that moves: left for the first, third and fifth visible icon, up for
// the others. c counts visible icons, not slots, and goes up even when nothing overlapped.
void GameplayIcons::spreadIcons()
{
    int32_t c = 0;
    for (int32_t i = 0; i < RECEIVERS; ++i) {
        SpriteIconTarget* a = targetIcons[i];
        if (!a->m_visible)
            continue;
        // A working copy, so each further comparison uses the box as already moved; the icon
        // itself is placed once, after the inner loop.
        IconRect r = a->m_boundingRect;
        for (int32_t j = i + 1; j < RECEIVERS; ++j) {
            const SpriteIconTarget* b = targetIcons[j];
            if (!b->m_visible)
                continue;
            const IconRect& o = b->m_boundingRect;
            if (!(r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom))
                continue;
            if (c % 2 == 0)
                backOff(r.left, r.right, o.left, o.right);
            else
                backOff(r.top, r.bottom, o.top, o.bottom);
        }
        setAnchor(a, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ++c;
    }
}

void GameplayIcons::pickReceiver(const position2d<int>& touch)
{
    int32_t dist = 0;
    const int32_t slot = FindNearest(targetIcons, RECEIVERS, touch, dist);
    // Covers both a list without an icon that can be hit and a tap too far from the nearest one;
    // in either case the selection stays open.
    if (slot < 0 || dist >= RECEIVER_ICONS.pickDistanceSq)
        return;
    const Team* team = attackingTeam(match);
    Player* receiver = team ? team->GetPlayListPlayer(slot) : nullptr;
    if (!receiver)
        return;
    // Without a ball holder no target is set, yet the icons still shrink and the selection still
    // closes.
    if (Player* passer = match->m_pBall ? match->m_pBall->GetHolder() : nullptr)
        passer->SetPlayerToThrowBallTo(receiver);
    scale->ForceDesappear(GROW_MS);
    // Further taps on receivers are ignored until the flag is set again.
    passSelection = false;
}

void GameplayIcons::updateChoices(int32_t dt)
{
    const Tackle* tackle = Tackle::GetInstance();
    for (int32_t k = 0; k < CHOICES; ++k) {
        SpriteIcon* icon = choiceIcons[k];
        const Tackle::ChoiceSlot& slot = tackle->m_choices[k];
        // Guards the table of 16 entries: an id outside it is given animation -1 and not looked
        // up.
        const bool known = slot.id >= 0 && slot.id < 16;
        icon->m_visible = slot.scale != 0.0f && slot.id != -1;
        if (icon->m_visible) {
            icon->setAnimID(known ? ChoiceListAnimID[slot.id][0] : -1, true, false);
            icon->m_pos = position2d<int>(slot.x, slot.y);
            // The icon points at this scale, so writing it here sizes the icon for the Update
            // below.
            m_choiceScales[k].m_scale = slot.scale;
        }
        icon->Update(dt);
    }
}

bool GameplayIcons::snapByButton()
{
    Tackle* tackle = Tackle::GetInstance();
    IController* controller = activeController();
    const bool pressed = controller && controller->IsBPress();
    // Noted before the phase is tested, so a press made too early is remembered in the flag and
    // can still snap the ball once Tackle waits in its snap phase.
    if (controller && controller->GetStateButtonB() == 3 && pressed)
        match->m_snapFlag = true;
    if (tackle->GetPhase() != Tackle::PHASE_SNAP || !tackle->IsWaittingChoice())
        return false;
    if (!(pressed || match->m_snapFlag) || tutorialShown())
        return false;
    // Answers the event with the snap choice and lets the receiver icons grow anew. Returning true
    // makes Update skip the choice tap for this frame.
    tackle->SetChoice(CHOICE_SNAP);
    restartScale();
    return true;
}

void GameplayIcons::pickChoice(const position2d<int>& touch)
{
    Tackle* tackle = Tackle::GetInstance();
    int32_t dist = 0;
    const int32_t k = FindNearest(choiceIcons, CHOICES, touch, dist);
    if (k < 0 || dist > CHOICE_ICONS.pickDistanceSq)
        return;
    // The id is copied before SetChoice, which may change the offered slots, and the pop-up below
    // still needs it. A refused choice shows nothing.
    const int32_t id = tackle->m_choices[k].id;
    if (id == -1 || !tackle->SetChoice(id))
        return;
    // The phase is read after the choice has been made. Ids 9, 10 and 11 bring up the pop-up in
    // whatever phase; others only in the tackle phase, or in the second line phase while the play
    // is live.
    const int32_t phase = tackle->GetPhase();
    const bool show = phase == Tackle::PHASE_TACKLE || id == 9 || id == 10 || id == 11 ||
                      (phase == Tackle::PHASE_LINE_B && match->m_playState == GameplayManager::PLAY_LIVE);
    // Choice 9 shows its own icon animation with result frame 23 for 1500 ms, while choice 5
    // passes -1 for the frame.
    if (show && id >= 0 && id < 16)
        Hud::GetInstance()->StartPopupQTE(ChoiceListAnimID[id][0], POPUP_MS, ChoiceListAnimID[id][1]);
}

void GameplayIcons::Update(int32_t dt)
{
    if (!targetIcons)
        return;
    // The shared scale advances once per frame, before the icons that use it are updated.
    scale->Update(dt);

    bool anyVisible = false;
    for (int32_t i = 0; i < RECEIVERS; ++i)
        updateReceiver(i, anyVisible, dt);

    position2d<int> touch;
    if (anyVisible) {
        if (match->m_playState == GameplayManager::PLAY_LIVE)
            IMatchPresentation::Get()->ShowTutorial(TUTORIAL_RECEIVERS, true, 500);
        // Icons are spread only before the snap, and before the tap is tested, so the pick
        // measures from the places they were moved to.
        if (match->m_playState == GameplayManager::PLAY_WAIT_SNAP)
            spreadIcons();
        if (passSelection && touchPoint(touch) && !tutorialShown())
            pickReceiver(touch);
    }

    // The choices are refreshed before either way of answering, so the tap is measured against the
    // slots offered in this frame.
    updateChoices(dt);
    if (snapByButton())
        return;
    if (Tackle::GetInstance()->IsWaittingChoice() && touchPoint(touch) && !tutorialShown())
        pickChoice(touch);
}

void GameplayIcons::Draw()
{
    if (!targetIcons)
        return;
    // Drawn from the last slot to the first, so lower slots lie on top where icons overlap. The
    // names come between the two groups, and the choices cover both.
    for (int32_t i = RECEIVERS - 1; i >= 0; --i)
        targetIcons[i]->Draw();
    Hud::GetInstance()->ShowPlayersName();
    for (int32_t k = 0; k < CHOICES; ++k)
        choiceIcons[k]->Draw();
}

bool GameplayIcons::DrawReceiver(int32_t slot)
{
    if (!targetIcons || slot < 0 || slot >= RECEIVERS)
        return false;
    SpriteIconTarget* icon = targetIcons[slot];
    // Stricter than Draw: an icon without an animation or a target also counts as not shown, so
    // true means that a receiver's icon was handed on for drawing.
    if (!icon->m_visible || icon->getAnimID() < 0 || !icon->m_pTarget)
        return false;
    icon->Draw();
    return true;
}

namespace
{
// The condition holds while no view is installed, and it asks GetView each time it is run, so it
// follows later SetView calls.
const SeamRegistration s_seam("icons' view", [] { return GameplayIcons::GetView() == nullptr; });
} // namespace
