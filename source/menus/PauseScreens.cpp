/*
 * Fills the in-match menu's pages from the running match and turns the movie's commands into calls
 * on the owning GSPauseMenu. Statistics go from the player records through per-side sums and
 * rounding to the text fields, so each figure follows one path. Closing is a request: a page
 * clears isOpenIGM and sets the owner's m_bClose. The timeout and replay buttons depend on flags
 * that FixEnabledButton works out and OnFSCommand later tests.
 */
#include "PauseScreens.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "states/MatchPresentation.h"
#include "presentation/ActionReplay.h"
#include "app/Application.h"
#include "GSPauseMenu.h"
#include "match/GameplayManager.h"
#include "IVideoDriver.h"
#include "match/PlayerStats.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "kx_display.h"
#include "vdrDevice.h"
#include "vdrTypes.h"

namespace
{
bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

GSPauseMenu* owner(AbstractMenu* screen)
{
    return static_cast<GSPauseMenu*>(screen->m_pOwner);
}

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

// The title text of a quarter counter: ids from the first for 0 to 3, the
// last one otherwise.
int32_t quarterText(int32_t quarter, int32_t first, int32_t other)
{
    // With first 163 and other 133, quarter 2 gives 165, while 4 or a negative quarter gives 133.
    return quarter >= 0 && quarter <= 3 ? first + quarter : other;
}

//! One side's sums over its 60 player records.
struct SideTotals
{
    float passing = 0;
    float rushing = 0;
    int sacks = 0;
    int interceptions = 0;
    int firstDowns = 0;
    int32_t possession = 0;
};

// A missing team or missing statistics gives all zeros, so callers need no check. Yards, sacks and
// interceptions are summed over the players; first downs, kept in the field named spare, and
// possession are read once for the side.
SideTotals totals(const Team* team)
{
    SideTotals t;
    const MatchStatsHalf* half = team ? team->GetStats() : nullptr;
    if (!half)
        return t;
    for (const PlayerStats& p : half->players) {
        t.passing += p.passingYards;
        t.rushing += p.rushingYards;
        t.sacks += p.sacks;
        t.interceptions += p.interceptions;
    }
    t.firstDowns = half->spare;
    t.possession = half->possessionTime;
    return t;
}

//! Yards as "%.0f" shows them: whole, and never "-0".
double shownYards(float yards)
{
    // Under the default rounding mode ties go to the even number, as in printf: 2.5 gives 2 and
    // 3.5 gives 4. A value such as -0.3 rounds to -0, which equals 0 and is returned as plain 0.
    const double whole = std::nearbyint(static_cast<double>(yards));
    return whole == 0 ? 0.0 : whole;
}

// Gives null without a driver, team record or short name. The caller keeps the texture and has to
// remove it through the driver.
vdr::video::ITexture* logoTexture(vdr::video::IVideoDriver* driver, int32_t team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    if (!driver || !info || !info->shortName)
        return nullptr;
    char file[64];
    std::snprintf(file, sizeof file, "ts_%s.png", info->shortName);
    return driver->getTexture(file);
}
} // namespace

// Main page.

bool PauseMenu::IsTimeoutAllowed()
{
    // Needs a timeout left and no live play; a dead play qualifies only while play calling is
    // open, and kickoffs and tries never do.
    const GameplayManager* g = gm();
    return g->m_userTimeouts > 0 && g->m_playState != GameplayManager::PLAY_LIVE &&
           (g->m_playState != GameplayManager::PLAY_DEAD || g->m_playCallOpen) &&
           g->m_playKind != GameplayManager::KIND_KICKOFF && g->m_playKind != GameplayManager::KIND_TRY;
}

bool PauseMenu::IsReplayAllowed()
{
    const ActionReplay* ring = MatchReplayRing();
    // Equal start and write indices mean that the ring holds nothing to replay.
    return gm()->m_playCallOpen && ring && ring->GetStartIndex() != ring->GetWriteIndex();
}

// Sets both the buttons and the cached flags. The flags are not refreshed elsewhere on this page,
// so a change in the match shows only after the movie sends FixEnabledButton again.
void PauseMenu::FixEnabledButton()
{
    if (!m_pMenu)
        return;
    for (const char* button : {"btnTimeout", "btnInstantPlay"}) {
        m_pMenu->SetEnabled(button, false);
        m_pMenu->SetEnabled(button, true);
    }
    m_bTimeoutEnabled = IsTimeoutAllowed();
    m_pMenu->SetEnabled("btnTimeout", m_bTimeoutEnabled);
    m_bReplayEnabled = IsReplayAllowed();
    m_pMenu->SetEnabled("btnInstantPlay", m_bReplayEnabled);
}

void PauseMenu::Show()
{
    m_pMenu->SetFocus("btnResume", 0);
    static const char* const fields[] = {"btnResume.text", "btnInstantPlay.text", "btnRosters.text",
                                         "btnStats.text",  "btnSettings.text",    "btnQuit.text"};
    static const int32_t ids[] = {35, 36, 29, 38, 32, 34};
    for (int i = 0; i < 6; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    // The text is a format of the string sheet: it takes one number and nothing else.
    char timeouts[16];
    std::snprintf(timeouts, sizeof timeouts, "%d", static_cast<int>(gm()->m_userTimeouts));
    const char* format = MenuText(37);
    const char* at = std::strstr(format, "%d");
    if (at) {
        char text[256];
        // Joins the part before the marker, the number, and the part after its two characters:
        // "Left: %d" with 2 becomes "Left: 2". The sheet's text is never itself used as a format,
        // so other percent signs in it do no harm.
        std::snprintf(text, sizeof text, "%.*s%s%s", static_cast<int>(at - format), format, timeouts, at + 2);
        m_pMenu->SetText("btnTimeout.text", text);
    } else {
        m_pMenu->SetText("btnTimeout.text", format);
    }
    m_pMenu->SetText("quarterTitle", MenuText(quarterText(gm()->m_quarter, 163, 133)));
}

// A Timeout or Replay command whose flag is off is not dropped here but passes to the base handler
// with the unknown ones.
void PauseMenu::OnFSCommand(const char* command, const char* argument)
{
    GSPauseMenu* state = owner(this);
    if (is(command, "Resume")) {
        // Resume is ignored until the guard has gone below zero; the menu then stays open.
        if (Application::GetInstance()->m_resumeGuard >= 0)
            return;
        isOpenIGM = false;
        state->m_bClose = true;
    } else if (is(command, "Timeout") && m_bTimeoutEnabled) {
        state->Timeout();
    } else if (is(command, "Replay") && m_bReplayEnabled) {
        state->Replay();
    } else if (is(command, "Rosters")) {
        state->Rosters();
    } else if (is(command, "Stats")) {
        state->Stats();
    } else if (is(command, "Settings")) {
        state->Settings();
    } else if (is(command, "FixEnabledButton")) {
        FixEnabledButton();
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Team statistics.

TeamStatsMenu::~TeamStatsMenu()
{
    // Show loads each logo once and keeps it over later openings, so this is where they are
    // released.
    if (m_pDriver) {
        if (m_pLogo1)
            m_pDriver->removeTexture(m_pLogo1);
        if (m_pLogo2)
            m_pDriver->removeTexture(m_pLogo2);
    }
}

// Gives whole percentages that add up to 100, or 0 and 0 when no time is recorded, which also
// avoids dividing by zero. The right share is the remainder rather than rounded by itself: 1
// against 199 gives 1 and 99, where rounding both would give 1 and 100.
void TeamStatsMenu::PossessionShares(int32_t left, int32_t right, int* leftShare, int* rightShare)
{
    // Added as doubles because the sum of two large int32_t values could overflow.
    const double sum = static_cast<double>(left) + static_cast<double>(right);
    if (sum <= 0) {
        *leftShare = *rightShare = 0;
        return;
    }
    *leftShare = vdr::core::sat_cast<int>(static_cast<double>(left) * 100.0 / sum + 0.5);
    *rightShare = 100 - *leftShare;
}

TeamStatsMenu::Yards TeamStatsMenu::YardsShown(const Team* team)
{
    const SideTotals t = totals(team);
    Yards y;
    y.passing = vdr::core::sat_cast<int>(shownYards(t.passing));
    y.rushing = vdr::core::sat_cast<int>(shownYards(t.rushing));
    y.total = y.passing + y.rushing;
    return y;
}

void TeamStatsMenu::YardsShownUserFirst(Yards out[2])
{
    const GameplayManager* g = gm();
    out[0] = YardsShown(g->m_sides[g->m_userSide].team);
    // The user's side must be 0 or 1, so that 1 minus it is the opponent.
    out[1] = YardsShown(g->m_sides[1 - g->m_userSide].team);
}

// The left column is side 1 and the right column side 0 in every pair, logos included; swapping
// one pair alone would credit figures to the wrong team.
void TeamStatsMenu::Show()
{
    GameplayManager* g = gm();
    if (!m_pLogo1)
        m_pLogo1 = logoTexture(m_pDriver, g->GetTeamID(1));
    if (!m_pLogo2)
        m_pLogo2 = logoTexture(m_pDriver, g->GetTeamID(0));
    const SideTotals left = totals(g->m_sides[1].team);
    const SideTotals right = totals(g->m_sides[0].team);
    int leftShare = 0, rightShare = 0;
    PossessionShares(left.possession, right.possession, &leftShare, &rightShare);

    const bool statsOnly = GSPauseMenu::IsTeamStatsOnly();
    const int32_t quarter = g->m_quarter;
    // In statistics-only mode quarters 1 to 4 give ids 129 to 132 and other values 133; the
    // ordinary page uses 109.
    m_pMenu->SetText("Title", MenuText(statsOnly ? (quarter >= 1 && quarter <= 4 ? 128 + quarter : 133) : 109));
    m_pMenu->SetText("btnBack.text", MenuText(statsOnly ? 2 : 1));
    static const char* const labels[] = {"Score",     "TotalYard", "PassYard", "RushYard",
                                         "FirstDown", "SackInt",   "PossTime"};
    // The labels take the consecutive ids 110 to 116, so their order in the array must follow the
    // string sheet.
    for (int i = 0; i < 7; ++i)
        m_pMenu->SetText(labels[i], MenuText(110 + i));

    m_pMenu->FormatText("ScoreLeft", "%d", static_cast<int>(g->m_sides[1].score));
    m_pMenu->FormatText("ScoreRight", "%d", static_cast<int>(g->m_sides[0].score));
    // The total is the sum of the two figures as shown, each a whole number.
    const Yards leftYards = YardsShown(g->m_sides[1].team);
    const Yards rightYards = YardsShown(g->m_sides[0].team);
    m_pMenu->FormatText("TotalYardLeft", "%.0f", static_cast<double>(leftYards.total));
    m_pMenu->FormatText("TotalYardRight", "%.0f", static_cast<double>(rightYards.total));
    m_pMenu->FormatText("PassYardLeft", "%.0f", static_cast<double>(leftYards.passing));
    m_pMenu->FormatText("PassYardRight", "%.0f", static_cast<double>(rightYards.passing));
    m_pMenu->FormatText("RushYardLeft", "%.0f", static_cast<double>(leftYards.rushing));
    m_pMenu->FormatText("RushYardRight", "%.0f", static_cast<double>(rightYards.rushing));
    m_pMenu->FormatText("FirstDownLeft", "%d", left.firstDowns);
    m_pMenu->FormatText("FirstDownRight", "%d", right.firstDowns);
    m_pMenu->FormatText("SackIntLeft", "%d / %d", left.sacks, left.interceptions);
    m_pMenu->FormatText("SackIntRight", "%d / %d", right.sacks, right.interceptions);
    m_pMenu->FormatText("PossTimeLeft", "%d%%", leftShare);
    m_pMenu->FormatText("PossTimeRight", "%d%%", rightShare);
}

void TeamStatsMenu::OnFSCommand(const char* command, const char* argument)
{
    // In this mode going back closes the whole menu instead of popping one page, in the same way
    // as Resume but without its guard.
    if (GSPauseMenu::IsTeamStatsOnly() && is(command, "PopMenu")) {
        isOpenIGM = false;
        owner(this)->m_bClose = true;
        return;
    }
    AbstractMenu::OnFSCommand(command, argument);
}

void TeamStatsMenu::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback("TeamStatsMenu.logo1", &TeamStatsMenu::RenderLogo1, this);
    m_pMenu->RegisterDisplayCallback("TeamStatsMenu.logo2", &TeamStatsMenu::RenderLogo2, this);
}

void TeamStatsMenu::RenderLogo(const kxswf::render_state& state, vdr::video::ITexture* logo)
{
    if (!m_pDriver || !logo)
        return;
    // Twentieths of a pixel become pixels, and 64, half the picture's 128, centers the logo on the
    // clip's origin: tx 4000 gives 200 - 64 = 136.
    const int32_t x = vdr::core::sat_cast<int32_t>(state.m_world_matrix.tx / 20.0f) - 64;
    const int32_t y = vdr::core::sat_cast<int32_t>(state.m_world_matrix.ty / 20.0f) - 64;
    m_pDriver->beginScene2D(true);
    m_pDriver->draw2DImage(logo, vdr::core::position2d<vdr::s32>(x, y), vdr::core::rect<vdr::s32>(0, 0, 128, 128),
                           nullptr, vdr::video::SColor(255, 255, 255, 255), true);
    m_pDriver->endScene2D();
}

// The movie calls a plain function, so the screen comes back as the pointer given at registration
// and must be a TeamStatsMenu.
void TeamStatsMenu::RenderLogo1(kxswf::render_state& state, void* screen)
{
    TeamStatsMenu* self = static_cast<TeamStatsMenu*>(screen);
    self->RenderLogo(state, self->m_pLogo1);
}

void TeamStatsMenu::RenderLogo2(kxswf::render_state& state, void* screen)
{
    TeamStatsMenu* self = static_cast<TeamStatsMenu*>(screen);
    self->RenderLogo(state, self->m_pLogo2);
}

// Quit question.

void ExitConfirmationMenu::Show()
{
    m_pMenu->SetText("MenuTitle.text", "");
    // Season and playoff matches each have their own question; the other modes share id 157.
    const int32_t mode = gm()->m_gameMode;
    m_pMenu->SetText("question", MenuText(mode == GameplayManager::MODE_SEASON    ? 158
                                          : mode == GameplayManager::MODE_PLAYOFF ? 159
                                                                                  : 157));
    m_pMenu->SetText("btnYes.text", MenuText(69));
    m_pMenu->SetText("btnNo.text", MenuText(70));
}

void ExitConfirmationMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "Yes")) {
        // Yes pops nothing here and leaves the next steps to the owning state, while No simply
        // returns to the page beneath.
        owner(this)->Quit();
    } else if (is(command, "No")) {
        PlayMenuSound(SoundId::MENU_BACK);
        Menu()->PopMenu(true);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}
