// The in-match state's HUD settings, TV presentation, pause tap and HUD pass.
#include <cctype>
#include <cstdio>

#include "app/Application.h"
#include "match/Ball.h"
#include "GSGameplay.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "match/IMatchPresentation.h"
#include "match/Player.h"
#include "career/Roster.h"
#include "presentation/SceneHelper.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "StateRegistry.h"
#include "data/Structs.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "app/TouchScreenSDL.h"
#include "vdrDevice.h"
#include "app/QBXConstants.h"

using vdr::core::position2d;

namespace
{

// Slots passed to the stadium's selector calls; drawSelectorArrow() tries them in this order.
constexpr int32_t SELECTOR_MAIN = 0;
constexpr int32_t SELECTOR_OTHER = 1;
// Off-screen arrow frames by side: left, right, top, bottom, top-left,
// top-right, bottom-right, bottom-left.
constexpr int32_t ARROW_LEFT = 414;
constexpr int32_t ARROW_RIGHT = 415;
constexpr int32_t ARROW_TOP = 416;
constexpr int32_t ARROW_BOTTOM = 417;
constexpr int32_t ARROW_TOP_LEFT = 418;
constexpr int32_t ARROW_TOP_RIGHT = 419;
constexpr int32_t ARROW_BOTTOM_RIGHT = 420;
constexpr int32_t ARROW_BOTTOM_LEFT = 421;

// The two play states in which the field is in use: drawHUD() sets name flags and
// drawSelectorArrow() points at a selector in these alone.
bool liveOrWaiting(int32_t state)
{
    return state == GameplayManager::PLAY_LIVE || state == GameplayManager::PLAY_WAIT_SNAP;
}

// Returns the index that the HUD's name flags use, or -1 for a null team or a player who is not
// among the PLAYERS_PER_SIDE slots. A null p would match the first empty slot, so callers pass a
// real player.
int32_t slotOf(const Team* team, const Player* p)
{
    for (int32_t i = 0; team && i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
        if (team->GetPlayListPlayer(i) == p)
            return i;
    }
    return -1;
}

// A player who holds no slot in his team's play list is skipped, because -1 must not reach the HUD
// as an index. p must not be null.
void flagName(const Player* p)
{
    const Team* team = p->GetMyTeam();
    const int32_t slot = slotOf(team, p);
    if (slot >= 0)
        Hud::GetInstance()->SetPlayerShowNameFlag(slot, true, team->IsLocalTeam());
}

} // namespace

// Builds "tvp_<team>_<last>_<first>.png" in lower case, with null parts left empty, and returns
// whether it fitted. The result counts the terminator: a 96-byte buffer takes at most 95
// characters.
bool GSGameplay::TVPresHeadshotName(char* out, std::size_t size, const char* team, const char* last, const char* first)
{
    const int n = std::snprintf(out, size, "tvp_%s_%s_%s.png", team ? team : "", last ? last : "", first ? first : "");
    // snprintf returns the length it wanted, so n equal to size already means a cut name. A cut
    // name would ask for the wrong picture, so the buffer is emptied instead.
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        if (size)
            out[0] = '\0';
        return false;
    }
    Roster::FixRosterFilename(out);
    // tolower() is undefined for negative values other than EOF, hence the cast to unsigned char
    // before accented letters reach it.
    for (char* c = out; *c; ++c)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return true;
}

// Fills the four cards from the roster of the team the user plays, then shows them. The pending
// flag is cleared first, so hudSettings() asks for one build per request even when the team has no
// info and nothing is shown.
void GSGameplay::buildTVPresentation()
{
    GameplayManager* g = m_pMatch;
    const bool attacks = userAttacks();
    (attacks ? g->m_showUserOffenceTV : g->m_showCpuOffenceTV) = false;

    const int32_t teamId = g->GetTeamID(g->m_userSide);
    const TeamStatInfo* info = TeamStatInfos::Get(teamId);
    if (!info)
        return;
    // The row uses the same id as the info, so it is read after the null test has turned away ids
    // without a team.
    const TVPresInfo& row = TVPresentation::Rows[teamId];
    // A slot whose roles none of the row's players has stays blank.
    static char pictures[4][96];
    // The pointers go to the HUD while the text lies in the static buffers above, so the names
    // outlive this call; the next build overwrites them.
    const char* pictureNames[4] = {"", "", "", ""};
    const char* roles[4] = {"", "", "", ""};
    const char* names[4] = {"", "", "", ""};
    int32_t numbers[4] = {0, 0, 0, 0};
    for (int32_t slot = 0; slot < TVPresentation::CARDS; ++slot) {
        int32_t count = 0;
        const int32_t* wanted = TVPresentation::CardRoles(attacks, slot, count);
        const Structs::Player* p = GetPlayerOfRole(row, wanted, count, info->roster, info->rosterCount);
        if (!p)
            continue;
        // A name that does not fit leaves the picture blank, but the card still gets its role,
        // name and number.
        if (TVPresHeadshotName(pictures[slot], sizeof pictures[slot], info->shortName, p->lastName, p->firstName))
            pictureNames[slot] = pictures[slot];
        roles[slot] = Roster::Role2ShortStr(p->role);
        names[slot] = p->lastName ? p->lastName : "";
        numbers[slot] = p->number;
    }
    Hud* hud = Hud::GetInstance();
    hud->SetTVPresHeadshots(pictureNames);
    hud->SetTVPresRoles(roles);
    hud->SetTVPresNames(names);
    hud->SetTVPresNumbers(numbers);
    hud->SetTVPresVisible(true);
}

// Sets the visibility of the HUD parts for this frame from the play state and result. The score
// board needs the wait for the snap, and a result popup takes the place of the first-down popup.
void GSGameplay::hudSettings(int32_t dt)
{
    GameplayManager* g = m_pMatch;
    Hud* hud = Hud::GetInstance();
    const bool waitSnap = g->m_playState == GameplayManager::PLAY_WAIT_SNAP;
    const bool popup = g->m_playResult != GameplayManager::RESULT_NONE;
    hud->SetPauseMenuVisible(true);
    hud->SetScoreBoardVisible(waitSnap);
    hud->SetTextPopupVisible(popup, false, false);
    hud->SetFirstDownPopupVisible(!popup && waitSnap);
    // Runs down in every play state, so time spent outside the wait for the snap counts too. Below
    // zero it hides the cards, unless a new set is pending.
    m_tvPresCountdown -= dt;

    if (!waitSnap) {
        hud->SetTVPresVisible(false);
        return;
    }
    const bool pending = userAttacks() ? g->m_showUserOffenceTV : g->m_showCpuOffenceTV;
    const Team* team = userTeam();
    // Special-team formations get no cards. Their pending flag stays set, so a later wait in an
    // ordinary formation can still use it.
    if (pending && team && !team->IsSpecialTeamFormation())
        buildTVPresentation();
    else if (m_tvPresCountdown < 0)
        hud->SetTVPresVisible(false);
}

// Returns true when the pause menu has been asked for, by a tap on its button or by isOpenIGM, and
// false otherwise, also when the tap merely closed the TV cards.
bool GSGameplay::pauseTap()
{
    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = app->m_touchScreen;
    const bool tapped = touch && touch->m_latchedEnded;
    const bool request = isOpenIGM;
    const bool tutorial = IMatchPresentation::Get()->IsTutorialStepShown();
    // A request passes this test even during a tutorial step but is refused below, so isOpenIGM
    // stays set and is answered once the step is gone.
    if (!request && !(tapped && !tutorial))
        return false;

    Hud* hud = Hud::GetInstance();
    // The tap fires when the finger lifts but is judged by where it went down, so sliding onto the
    // button does not press it.
    const position2d<int32_t> at(touch ? touch->m_latchedBeganX : 0, touch ? touch->m_latchedBeganY : 0);
    if (hud->m_pauseState != 0 && ((tapped && hud->IsPointInsidePauseMenu(at)) || request) && !tutorial) {
        // The request is answered by this menu; left set it would reopen it
        // as soon as the menu closes.
        isOpenIGM = false;
        if (touch)
            touch->m_latchedEnded = false;
        if (StateMachine* m = app->m_stateMachine)
            m->_pushState(StateRegistry::Create(StateRegistry::PAUSE_MENU));
        return true;
    }
    // tapped implies that touch is not null, which is why it is used without a test here. A tap
    // that hits neither target stays latched for other readers.
    if (tapped && hud->IsTVPresVisible() && hud->IsPointInsideTVPres(at)) {
        hud->SetTVPresVisible(false);
        touch->m_latchedEnded = false;
    }
    return false;
}

void GSGameplay::drawSelectorArrow()
{
    const Stadium* stadium = m_pMatch->m_pStadium;
    if (!stadium || !liveOrWaiting(m_pMatch->m_playState))
        return;
    // One arrow is drawn at most: the main selector wins when both are visible.
    int32_t which = -1;
    if (stadium->IsSelectorVisible(SELECTOR_MAIN))
        which = SELECTOR_MAIN;
    else if (stadium->IsSelectorVisible(SELECTOR_OTHER))
        which = SELECTOR_OTHER;
    if (which < 0)
        return;
    position2d<int> p = SceneHelper::GetScreenCoordinatesFrom3DPosition(stadium->GetSelectorPosition(which));
    // The call also moves p onto the screen edge, so it must come before the draw that uses p.
    int32_t frame = OffScreenArrowFrame(p);
    if (frame >= 0)
        Hud::GetInstance()->DrawHudAnim(p.X, p.Y, frame, 0);
}

// Returns -1 and leaves p alone when the point is on the 480 by 320 screen, else clamps p to the
// edge and returns the arrow frame for that side. For (-30, 400), left and bottom hold, p becomes
// (0, 319) and the frame is 421.
int32_t GSGameplay::OffScreenArrowFrame(position2d<int>& p)
{
    if (p.X >= 0 && p.X <= 480 && p.Y >= 0 && p.Y <= 320)
        return -1;
    // The sides are noted before the clamping below, which would otherwise erase what the frame
    // choice needs.
    const bool left = p.X < 0;
    const bool right = p.X > 479;
    const bool top = p.Y < 0;
    const bool bottom = p.Y > 319;
    if (left)
        p.X = 0;
    if (right)
        p.X = 479;
    if (top)
        p.Y = 0;
    if (bottom)
        p.Y = 319;
    if (top)
        return left ? ARROW_TOP_LEFT : right ? ARROW_TOP_RIGHT : ARROW_TOP;
    if (bottom)
        return right ? ARROW_BOTTOM_RIGHT : left ? ARROW_BOTTOM_LEFT : ARROW_BOTTOM;
    // Neither top nor bottom holds here, so the point left the screen sideways and one of left and
    // right is set.
    return left ? ARROW_LEFT : ARROW_RIGHT;
}

// Draws nothing while the tutorial is up. Otherwise it updates the name flags, then draws the
// arrow, the icons and last the HUD, so the HUD paints over the other two.
void GSGameplay::drawHUD(const StateMachine* sm)
{
    if (IMatchPresentation::Get()->IsTutorialShow())
        return;
    GameplayManager* g = m_pMatch;
    Hud* hud = Hud::GetInstance();
    if (liveOrWaiting(g->m_playState)) {
        const Player* holder = ballHolder();
        // While the ball is in STATE_SNAP_SET its holder gets no flag. The test below skips him as
        // well when he is the active player, so he stays unnamed until that state ends.
        if (holder && ballState() != Ball::STATE_SNAP_SET)
            flagName(holder);
        const Player* active = g->m_pActivePlayer;
        if (active && active != holder)
            flagName(active);
    } else {
        hud->ResetPlayerShowNameFlag();
    }
    drawSelectorArrow();
    m_icons.Draw();
    if (hud->IsLoaded())
        hud->DrawHUD(StateMachine::FrameDt(sm));
}
