/*
 * Runs the playoff's menu screens, from the choice between a new and a saved playoff through the
 * round hub to the bracket. A screen's Show fills in texts and button states, then OnFSCommand
 * receives the movie's commands as strings and passes those it does not handle to AbstractMenu.
 * The screens keep little themselves: the playoff, the game mode and the start flags live in the
 * owning GSMenu. The mode has to be activated before a playoff is loaded or begun. Bracket logos
 * are not stored either, as a display callback works out a place's team from the playoff while it
 * is drawn.
 */
#include "PlayoffScreens.h"

#include <cstdio>
#include <cstring>

#include "GSMenu.h"
#include "GSMenuRoster.h"
#include "match/GameplayManager.h"
#include "IVideoDriver.h"
#include "MainScreens.h"
#include "career/Playoff.h"
#include "career/SaveGame.h"
#include "career/Season.h"
#include "career/SeasonRecords.h"
#include "SeasonScreens.h"
#include "Audio/SoundIds.h"
#include "data/TeamStatInfo.h"

namespace
{
// A null first string matches nothing, so a command without an argument can be compared directly.
// The second string must not be null; the callers here pass literals or table entries.
bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

// The cast is unchecked, so these screens may only be created with a GSMenu as their owner.
GSMenu* frontEnd(const AbstractMenu* screen)
{
    return static_cast<GSMenu*>(screen->m_pOwner);
}

// May be null, which is why the screens test it before use.
Playoff* playoff(const AbstractMenu* screen)
{
    return frontEnd(screen)->m_pPlayoff;
}

// The cast to an unsigned byte makes -1 and 255 the same "no champion yet" mark, whether or not
// the field is signed.
bool championDecided(const Playoff& p)
{
    return static_cast<uint8_t>(p.m_champion) != 255;
}

// The 23 bracket places: four columns per conference and the champion.
const char* const PLACES[] = {"C0R0T0", "C0R0T1", "C0R0T2", "C0R0T3", "C0R1T0", "C0R1T1", "C0R1T2", "C0R1T3",
                              "C0R2T0", "C0R2T1", "C0R3T0", "C1R0T0", "C1R0T1", "C1R0T2", "C1R0T3", "C1R1T0",
                              "C1R1T1", "C1R1T2", "C1R1T3", "C1R2T0", "C1R2T1", "C1R3T0", "C0R4T0"};
} // namespace

// New or saved playoff.

void PlayoffsMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnNew.text", "btnLoad.text"};
    // Text ids, paired with the fields above by position.
    static const int32_t ids[] = {82, 12, 13};
    SaveGame* saves = SaveGame::Service();
    OfferLoad(this, saves && saves->IsPlayoffExist());
    StandardShow(fields, ids, 3);
}

void PlayoffsMenu::OnFSCommand(const char* command, const char* argument)
{
    GSMenu* fe = frontEnd(this);
    SaveGame* saves = SaveGame::Service();
    if (is(command, "New")) {
        fe->ActivatePlayoffMode();
        if (!(saves && saves->IsPlayoffExist())) {
            // No save to replace (one refused on this screen is set aside):
            // a new playoff starts, as from the game modes without a save.
            fe->m_bNewCompetition = true;
            PushMenuWithSound("TeamSelectionMenu", true);
            return;
        }
        // A save exists, so the player is asked first. DeleteSaveGame becomes the action of the
        // Yes button and sets m_bNewCompetition itself, which is why the flag is not set here:
        // answering No must leave it alone.
        AskNewCompetition(this, &PlayoffsMainMenu::DeleteSaveGame);
    } else if (is(command, "Load")) {
        fe->ActivatePlayoffMode();
        // Nothing to load (the save was refused and set aside): nothing to
        // tell either, Load is greyed.
        if (!(saves && saves->IsPlayoffExist())) {
            OfferLoad(this, false);
            return;
        }
        // A save that cannot be read leaves the playoff as it was: no hub
        // opens over it, and the player is told on this screen.
        if (!fe->m_pPlayoff || !fe->m_pPlayoff->LoadPlayoff()) {
            // Existence is asked again after the failed load, so Load turns grey if the attempt
            // left no save behind.
            OfferLoad(this, saves->IsPlayoffExist());
            ShowNotice(this, TEXT_PLAYOFF_UNREAD);
            return;
        }
        PlayMenuSound(SoundId::MENU_SELECT);
        Menu()->PushMenu("PlayoffsMainMenu", true, nullptr);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Round hub.

void PlayoffsMainMenu::Show()
{
    m_bSaveNeeded = false;
    Playoff* p = playoff(this);
    m_pMenu->SetText("MenuTitle.text", MenuText(82));
    const char* next = Path("btnNextGame");
    // The champion is tested before a running match and before the ordinary round, because with a
    // champion there is no next game whatever else is set. The button is then greyed, and the
    // result is marked as unsaved so that quitting writes it.
    if (p && championDecided(*p)) {
        m_pMenu->SetText("btnNextGame.text", MenuText(51));
        m_pMenu->SetEnabled(next, false);
        m_bSaveNeeded = true;
    } else if (GameplayManager::GetInstance()->m_matchInProgress) {
        // A match is waiting to be resumed: pressing this button takes the m_matchInProgress
        // branch of OnFSCommand if the user's team plays this round.
        m_pMenu->SetText("btnNextGame.text", MenuText(2));
        m_pMenu->SetVisible(next, true);
        m_pMenu->SetEnabled(Path("btnNextGame"), true);
    } else {
        // Text 51 goes with a round the user's team plays, 53 with one that OnFSCommand will
        // simulate. Without a playoff 53 is shown.
        m_pMenu->SetText("btnNextGame.text", MenuText(p && p->IsPlayerPlayingThisRound() ? 51 : 53));
        m_pMenu->SetEnabled(next, true);
    }
    static const char* const fields[] = {"btnStats.text", "btnRosters.text", "btnSettings.text", "btnPlayoffTable.text",
                                         "btnSaveAndQuit.text"};
    static const int32_t ids[] = {40, 29, 32, 52, 42};
    for (int i = 0; i < 5; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    if (p)
        LoadBackground(p->m_userTeam);
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Matches the callback type of the confirmation question, hence static with a void pointer.
// AskNewCompetition stores the asking screen as an AbstractMenu*, so it must be cast back to
// exactly that type. The flag is set even when there is no save service.
void PlayoffsMainMenu::DeleteSaveGame(void* screen)
{
    frontEnd(static_cast<AbstractMenu*>(screen))->m_bNewCompetition = true;
    if (SaveGame* saves = SaveGame::Service())
        saves->DeletePlayoff();
}

void PlayoffsMainMenu::OnFSCommand(const char* command, const char* argument)
{
    GSMenu* fe = frontEnd(this);
    Playoff* p = playoff(this);
    GameplayManager* gm = GameplayManager::GetInstance();
    if (is(command, "SaveAndQuit")) {
        // This hub also serves the playoffs at the end of a season. The mode then decides that the
        // season is written instead of the playoff, and which failure text is shown.
        const bool inSeason = fe->m_gameMode == GameplayManager::MODE_SEASON;
        const bool saved = SaveBeforeQuitting(m_bSaveNeeded, inSeason ? SeasonFilename : PlayoffFilename, [&] {
            if (inSeason)
                return gm->m_pSeason && gm->m_pSeason->SaveSeason();
            // In a mode other than playoff there is nothing to write, which counts as success so
            // that the player can leave. In playoff mode a missing playoff counts as a failed
            // save.
            return fe->m_gameMode != GameplayManager::MODE_PLAYOFF || (p && p->SavePlayoff());
        });
        // A failed save keeps the player on the hub with m_bSaveNeeded unchanged, so he can try
        // again.
        if (!saved) {
            ShowNotice(this, inSeason ? TEXT_SEASON_UNSAVED : TEXT_PLAYOFF_UNSAVED);
            return;
        }
        m_bSaveNeeded = false;
        QuitToMainMenu();
    } else if (is(command, "PushMenu") && is(argument, "VsMenu")) {
        if (!p || championDecided(*p))
            return;
        // The user's team has no game this round, so the round is computed at once. Show then runs
        // again for the button to follow the new state, for instance greyed if that round decided
        // the champion, and the bracket opens on top with the results.
        if (!p->IsPlayerPlayingThisRound()) {
            p->SimulateRound();
            Show();
            PushMenuWithSound("PlayoffTableMenu", true);
        } else if (gm->m_matchInProgress) {
            gm->SetGameParametersFromSaveFile();
            fe->m_bStartGame = true;
        } else {
            AbstractMenu::OnFSCommand(command, argument);
        }
    } else if (is(command, "Rosters")) {
        // Opening the editor counts as a change, whether or not the player swaps anybody.
        m_bSaveNeeded = true;
        if (p)
            GSMenuRoster::Open(m_pMenu, p->m_userTeam);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Bracket.

int PlayoffTableMenu::BracketHolder(const Playoff& p, const char* name)
{
    // The length test comes before the letters are read, so the indexes up to 5 stay inside the
    // string.
    if (!name || std::strlen(name) != 6 || name[0] != 'C' || name[2] != 'R' || name[4] != 'T')
        return MiniLogo::UNDECIDED;
    const int c = name[1] - '0', r = name[3] - '0', t = name[5] - '0';
    if (c < 0 || c > 1 || r < 0 || r > 4 || t < 0 || t > 3)
        return MiniLogo::UNDECIDED;
    // The place must lie inside its column: 4 places in columns 0 and 1, 2
    // in column 2, 1 in columns 3 and 4 (the champion only under C0).
    static const int places[5] = {4, 4, 2, 1, 1};
    // "C0R2T2" is refused here, since column 2 has only places 0 and 1, and so is "C1R4T0", since
    // the champion has no place under C1.
    if (t >= places[r] || (r == 4 && c != 0))
        return MiniLogo::UNDECIDED;
    int team = -1;
    const ScheduledGame* round0 = p.Round(0);
    const ScheduledGame* round1 = p.Round(1);
    switch (r) {
    case 0: {
        const ScheduledGame& g = round0[2 * c + t / 2];
        team = t % 2 == 0 ? g.home : g.away;
        break;
    }
    case 1: {
        const ScheduledGame& g = round1[2 * c + t / 2];
        // Until round 0 is over, the games of round 1 are shown with their sides as stored.
        // Afterwards the winner of the round 0 game with the same index takes the outer place, 0
        // or 3, and his opponent the inner one, 1 or 2. With home 5, away 9 and winner 9, the
        // outer place shows 9 and the inner one 5.
        if (p.m_round == 0) {
            team = t % 2 == 0 ? g.home : g.away;
        } else {
            const int winner0 = round0[2 * c + t / 2].winner;
            if (t == 0 || t == 3)
                team = winner0;
            else
                team = g.home == winner0 ? g.away : g.home;
        }
        break;
    }
    case 2:
        team = round1[2 * c + t].winner;
        break;
    case 3:
        team = p.Round(2)[c].winner;
        break;
    default:
        team = p.Round(3)[0].winner;
        break;
    }
    // Only ids from 0 to 31 reach the logo drawing; any other value found in the rounds is shown
    // as undecided.
    return team >= 0 && team < 32 ? team : MiniLogo::UNDECIDED;
}

void PlayoffTableMenu::Show()
{
    m_pMenu->SetText("MenuTitle.text", MenuText(92));
    m_pMenu->PreloadGlyphs();
    const Playoff* p = playoff(this);
    // During the first two rounds the bracket opens on the conference of the user's team, later,
    // or without a playoff, on view 2.
    if (p && p->m_round <= 1) {
        const TeamStatInfo* info = TeamStatInfos::Get(p->m_userTeam);
        // Bit 2 of the division number is the conference: division 6 gives 6 >> 2 = 1, view "N",
        // and division 3 gives 0, view "A".
        m_group = info ? (info->division >> 2) & 1 : 0;
    } else {
        m_group = 2;
    }
    static const char* const labels[3] = {"A", "N", "WC"};
    m_pMenu->GotoFrame("PlayoffTableMenu.group", m_group, false);
    m_pMenu->GotoFrame("PlayoffTableMenu.btnConference", labels[m_group], false);
    // Comes after the frame of the view is chosen, the same order that OnFSCommand keeps.
    RegisterDisplayCallback();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void PlayoffTableMenu::RegisterDisplayCallback()
{
    char path[64];
    for (const char* place : PLACES) {
        std::snprintf(path, sizeof path, "PlayoffTableMenu.group.%s", place);
        m_pMenu->RegisterDisplayCallback(path, &PlayoffTableMenu::Callback, this);
    }
}

// One callback serves all 23 places; the name of the clip being drawn tells which place is meant.
// The holder is looked up at each drawing, so a change in the playoff shows without registering
// again.
void PlayoffTableMenu::Callback(kxswf::render_state& state, void* screen)
{
    PlayoffTableMenu* self = static_cast<PlayoffTableMenu*>(screen);
    const Playoff* p = playoff(self);
    if (!p || !state.m_object)
        return;
    self->m_logo.Draw(self->m_pDriver, state, BracketHolder(*p, RazidaZO::NameOf(state.m_object)));
}

void PlayoffTableMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "AnimEnd")) {
        m_bInTransition = false;
        return;
    }
    // One permitted change of view: the command, the view it starts from, the view it leads to,
    // and the frame label of the matching button animation.
    struct Change
    {
        const char* command;
        int from, to;
        const char* label;
    };
    static const Change changes[] = {
        {"PreviousDivision", 1, 0, "NtoA"}, {"PreviousDivision", 2, 0, "WCtoA"}, {"NextDivision", 0, 1, "AtoN"},
        {"NextDivision", 2, 1, "WCtoN"},    {"CenterDivision", 0, 2, "AtoWC"},   {"CenterDivision", 1, 2, "NtoWC"},
    };
    const bool view = is(command, "PreviousDivision") || is(command, "NextDivision") || is(command, "CenterDivision");
    // While a slide is running, a view command is not applied here, so m_group stays as it is
    // until "AnimEnd" clears the lock.
    if (!view || m_bInTransition) {
        AbstractMenu::OnFSCommand(command, argument);
        return;
    }
    // "NextDivision" in view 2 finds the row {2, 1, "WCtoN"} and moves to view 1. Asking for the
    // view already shown finds no row, so nothing moves and no lock is set that would wait for an
    // "AnimEnd".
    for (const Change& c : changes) {
        if (!is(command, c.command) || c.from != m_group)
            continue;
        m_group = c.to;
        m_pMenu->GotoFrame("PlayoffTableMenu.btnConference", c.label, true);
        m_pMenu->GotoFrame("PlayoffTableMenu.group", m_group, true);
        m_bInTransition = true;
        break;
    }
    RegisterDisplayCallback();
}
