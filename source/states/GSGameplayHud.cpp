// The in-match state's HUD settings, TV presentation, pause tap and HUD pass.
#include <cctype>
#include <cstdio>

#include "Application.h"
#include "Ball.h"
#include "GSGameplay.h"
#include "GameplayManager.h"
#include "Hud.h"
#include "IMatchPresentation.h"
#include "Player.h"
#include "Roster.h"
#include "SceneHelper.h"
#include "Stadium.h"
#include "StateMachine.h"
#include "StateRegistry.h"
#include "Structs.h"
#include "Team.h"
#include "TeamStatInfo.h"
#include "TouchScreenSDL.h"
#include "vdrDevice.h"
#include "QBXConstants.h"

using vdr::core::position2d;

const TVPresInfo GSGameplay::s_tvPresInfo[32] = {
    {{1, 5, 10, 20, 24, 34, 36, 39}},  {{3, 16, 27, 33, 13, 40, 44, 31}}, {{1, 12, 14, 26, 30, 32, 40, 43}},
    {{1, 6, 13, 24, 27, 37, 39, 40}},  {{2, 12, 23, 26, 28, 35, 37, 39}}, {{1, 7, 14, 16, 26, 29, 40, 43}},
    {{3, 15, 25, 28, 30, 40, 43, 45}}, {{2, 7, 12, 14, 25, 30, 41, 43}},  {{2, 5, 8, 10, 24, 31, 38, 41}},
    {{2, 16, 19, 32, 35, 36, 42, 45}}, {{2, 9, 19, 31, 36, 48, 50, 52}},  {{1, 16, 20, 31, 34, 42, 44, 45}},
    {{2, 11, 13, 26, 29, 33, 42, 44}}, {{2, 15, 27, 30, 32, 42, 44, 46}}, {{1, 6, 11, 13, 29, 36, 41, 44}},
    {{2, 6, 40, 12, 30, 36, 42, 43}},  {{2, 14, 28, 31, 34, 38, 40, 42}}, {{1, 5, 10, 11, 21, 23, 35, 37}},
    {{3, 8, 13, 15, 28, 33, 47, 50}},  {{1, 6, 13, 26, 30, 40, 43, 46}},  {{1, 11, 22, 26, 29, 39, 41, 43}},
    {{1, 6, 11, 20, 24, 35, 37, 38}},  {{1, 6, 12, 14, 26, 30, 44, 46}},  {{2, 15, 26, 28, 31, 40, 42, 43}},
    {{1, 5, 10, 20, 25, 35, 37, 39}},  {{1, 5, 7, 10, 24, 28, 33, 36}},   {{2, 12, 23, 29, 32, 40, 41, 43}},
    {{2, 13, 15, 19, 26, 29, 40, 42}}, {{2, 10, 12, 8, 22, 25, 36, 38}},  {{1, 13, 23, 26, 37, 39, 43, 4}},
    {{2, 12, 26, 29, 32, 35, 38, 39}}, {{1, 4, 12, 22, 25, 33, 35, 37}},
};

namespace
{

// The roles of the four slots, in priority order, when the user attacks and when he defends.
const int32_t OFFENCE_ROLES[4][3] = {{5}, {7}, {4}, {0}};
const int32_t OFFENCE_COUNTS[4] = {1, 1, 1, 1};
const int32_t DEFENCE_ROLES[4][3] = {{11, 10, 9}, {13, 14, 12}, {8}, {15, 16}};
const int32_t DEFENCE_COUNTS[4] = {3, 3, 1, 2};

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

bool liveOrWaiting(int32_t state)
{
    return state == GameplayManager::PLAY_LIVE || state == GameplayManager::PLAY_WAIT_SNAP;
}

int32_t slotOf(const Team* team, const Player* p)
{
    for (int32_t i = 0; team && i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
        if (team->GetPlayListPlayer(i) == p)
            return i;
    }
    return -1;
}

void flagName(const Player* p)
{
    const Team* team = p->GetMyTeam();
    const int32_t slot = slotOf(team, p);
    if (slot >= 0)
        Hud::GetInstance()->SetPlayerShowNameFlag(slot, true, team->IsLocalTeam());
}

} // namespace

const int32_t* GSGameplay::TVPresRoles(bool attacks, int32_t card, int32_t& count)
{
    if (card < 0 || card >= TV_PRES_CARDS) {
        count = 0;
        return nullptr;
    }
    count = attacks ? OFFENCE_COUNTS[card] : DEFENCE_COUNTS[card];
    return attacks ? OFFENCE_ROLES[card] : DEFENCE_ROLES[card];
}

const Structs::Player* GSGameplay::GetPlayerOfRole(const TVPresInfo& row, const int32_t* roles, int32_t count,
                                                   const Structs::Player* roster, int32_t rosterSize)
{
    if (!roster)
        return nullptr;
    for (int32_t r = 0; r < count; ++r) {
        for (int32_t index : row.roster) {
            if (index >= 0 && index < rosterSize && roster[index].role == roles[r])
                return &roster[index];
        }
    }
    return nullptr;
}

bool GSGameplay::TVPresHeadshotName(char* out, std::size_t size, const char* team, const char* last, const char* first)
{
    const int n = std::snprintf(out, size, "tvp_%s_%s_%s.png", team ? team : "", last ? last : "", first ? first : "");
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        if (size)
            out[0] = '\0';
        return false;
    }
    Roster::FixRosterFilename(out);
    for (char* c = out; *c; ++c)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return true;
}

void GSGameplay::buildTVPresentation()
{
    GameplayManager* g = m_pMatch;
    const bool attacks = userAttacks();
    (attacks ? g->m_showUserOffenceTV : g->m_showCpuOffenceTV) = false;

    const int32_t teamId = g->GetTeamID(g->m_userSide);
    const TeamStatInfo* info = TeamStatInfos::Get(teamId);
    if (!info)
        return;
    const TVPresInfo& row = s_tvPresInfo[teamId];
    // A slot whose roles none of the row's players has stays blank.
    static char pictures[4][96];
    const char* pictureNames[4] = {"", "", "", ""};
    const char* roles[4] = {"", "", "", ""};
    const char* names[4] = {"", "", "", ""};
    int32_t numbers[4] = {0, 0, 0, 0};
    for (int32_t slot = 0; slot < TV_PRES_CARDS; ++slot) {
        int32_t count = 0;
        const int32_t* wanted = TVPresRoles(attacks, slot, count);
        const Structs::Player* p = GetPlayerOfRole(row, wanted, count, info->roster, info->rosterCount);
        if (!p)
            continue;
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
    m_tvPresCountdown -= dt;

    if (!waitSnap) {
        hud->SetTVPresVisible(false);
        return;
    }
    const bool pending = userAttacks() ? g->m_showUserOffenceTV : g->m_showCpuOffenceTV;
    const Team* team = userTeam();
    if (pending && team && !team->IsSpecialTeamFormation())
        buildTVPresentation();
    else if (m_tvPresCountdown < 0)
        hud->SetTVPresVisible(false);
}

bool GSGameplay::pauseTap()
{
    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = app->m_touchScreen;
    const bool tapped = touch && touch->m_latchedEnded;
    const bool request = isOpenIGM;
    const bool tutorial = IMatchPresentation::Get()->IsTutorialStepShown();
    if (!request && !(tapped && !tutorial))
        return false;

    Hud* hud = Hud::GetInstance();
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
    int32_t which = -1;
    if (stadium->IsSelectorVisible(SELECTOR_MAIN))
        which = SELECTOR_MAIN;
    else if (stadium->IsSelectorVisible(SELECTOR_OTHER))
        which = SELECTOR_OTHER;
    if (which < 0)
        return;
    position2d<int> p = SceneHelper::GetScreenCoordinatesFrom3DPosition(stadium->GetSelectorPosition(which));
    int32_t frame = OffScreenArrowFrame(p);
    if (frame >= 0)
        Hud::GetInstance()->DrawHudAnim(p.X, p.Y, frame, 0);
}

int32_t GSGameplay::OffScreenArrowFrame(position2d<int>& p)
{
    if (p.X >= 0 && p.X <= 480 && p.Y >= 0 && p.Y <= 320)
        return -1;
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
    return left ? ARROW_LEFT : ARROW_RIGHT;
}

void GSGameplay::drawHUD(const StateMachine* sm)
{
    if (IMatchPresentation::Get()->IsTutorialShow())
        return;
    GameplayManager* g = m_pMatch;
    Hud* hud = Hud::GetInstance();
    if (liveOrWaiting(g->m_playState)) {
        const Player* holder = ballHolder();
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
