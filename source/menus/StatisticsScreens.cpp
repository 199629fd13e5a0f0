/*
 * Lets the user pick one of four statistics tables and fills it with the leading players.
 * StatisticsMenu stores the choice as a number in the front end's m_statsKind, and
 * StatInfoMenu::Show reads it back later, so the two screens share nothing else. Show then takes
 * its records from Source, sorts them for that kind and writes a grid of named text cells through
 * SetCell. The kind's number is also the index of the titles, so their order must agree with the
 * switch in Show.
 */
#include "StatisticsScreens.h"

#include <cstdio>
#include <cstring>

#include "GSMenu.h"
#include "match/GameplayManager.h"
#include "match/PlayerStats.h"
#include "career/Playoff.h"
#include "match/PlayersStats.h"
#include "career/Season.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"

namespace
{
// A null command matches nothing. The second string has no such guard and must not be null.
bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

float clampPart(float v)
{
    return v < 0.f ? 0.f : (v > 2.375f ? 2.375f : v);
}

const char* const TYPES[4] = {"Passing", "Rushing", "Receiving", "Defense"};
// The row is the kind and the column the heading, which goes to the field one number higher, as
// "title0" holds the name.
const char* const TITLES[4][4] = {{"RAT", "YDS", "TD", "INT"},
                                  {"ATT", "YDS", "YDS/ATT", "TD"},
                                  {"REC", "YDS", "YDS/REC", "TD"},
                                  {"TKL", "SACKS", "INT", "TD"}};

// The last name of the record's player in the team's roster, or "".
const char* lastName(int team, const PlayerStats& s)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    // An index past the roster's end gives an empty name instead of a read outside the array. The
    // returned text still belongs to the roster.
    if (!info || !info->roster || s.rosterIndex >= info->rosterCount)
        return "";
    const char* name = info->roster[s.rosterIndex].lastName;
    return name ? name : "";
}
} // namespace

void StatisticsMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnPassing.text", "btnRushing.text", "btnReceiving.text",
                                         "btnDefense.text"};
    // Text ids pair with the field names by position, and the count passed below must match both
    // arrays.
    static const int32_t ids[] = {84, 43, 44, 45, 46};
    StandardShow(fields, ids, 5);
}

// A table's name is recorded and goes no further; other commands pass to the base class.
void StatisticsMenu::OnFSCommand(const char* command, const char* argument)
{
    static const char* const kinds[4] = {"Passing", "Rushing", "Receiving", "Defense"};
    for (int k = 0; k < 4; ++k) {
        if (is(command, kinds[k])) {
            static_cast<GSMenu*>(m_pOwner)->m_statsKind = k;
            return;
        }
    }
    AbstractMenu::OnFSCommand(command, argument);
}

// Four parts, each held between 0 and 2.375, are added and divided by 0.06, so the result runs
// from 0 to about 158.3. For 20 completions in 30 attempts, 240 yards, 2 touchdowns and 1
// interception the parts are 1.833, 1.25, 1.333 and 1.542, which gives 99.3.
float StatInfoMenu::PasserRating(const PlayerStats& s)
{
    if (s.passAttempts == 0)
        return 0.f;
    const float n = static_cast<float>(s.passAttempts);
    const float a = clampPart((s.completions / n * 100.f - 30.f) / 20.f);
    const float b = clampPart((s.passingYards / n - 3.f) * 0.25f);
    const float c = clampPart(s.passingTouchdowns / n * 100.f / 5.f);
    const float d = clampPart((9.5f - s.interceptionsThrown / n * 100.f) * 0.25f);
    return (a + b + c + d) / 0.06f;
}

// May return null when the competition does not exist; Show then prints the empty table.
PlayersStats* StatInfoMenu::Source() const
{
    const GSMenu* fe = static_cast<const GSMenu*>(m_pOwner);
    GameplayManager* gm = GameplayManager::GetInstance();
    if (fe->m_gameMode == GameplayManager::MODE_PLAYOFF)
        return gm->m_pPlayoff;
    Season* s = gm->m_pSeason;
    if (s && s->m_week >= Season::WEEK_COUNT && s->m_inPlayoff)
        return &s->m_playoff;
    return s;
}

void StatInfoMenu::SetCell(int row, int column, const char* text)
{
    // One digit each for row and column keeps the names distinct: row 3, column 1 is "c31".
    std::snprintf(m_cellName, sizeof m_cellName, "c%d%d", row, column);
    m_pMenu->SetText(m_cellName, text);
}

void StatInfoMenu::PrintEmptyTable()
{
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            SetCell(r, c, "");
    SetCell(3, 1, "EMPTY");
}

void StatInfoMenu::Show()
{
    // The mask keeps the index within the four entries of TYPES and TITLES whatever number is
    // stored.
    const int kind = static_cast<GSMenu*>(m_pOwner)->m_statsKind & 3;
    PlayersStats* source = Source();
    m_pMenu->SetText("MenuTitle.text", MenuText(85));
    m_pMenu->SetText("title0", "NAME");
    m_pMenu->SetText("type", TYPES[kind]);
    for (int t = 0; t < 4; ++t) {
        std::snprintf(m_cellName, sizeof m_cellName, "title%d", t + 1);
        m_pMenu->SetText(m_cellName, TITLES[kind][t]);
    }
    bool any = false;
    if (source) {
        // Sorting comes before m_sorted is read, because the rows are taken from its front in
        // order.
        source->SortPlayerStats(kind);
        for (int i = 0; i < ROWS && i < static_cast<int>(source->m_sorted.size()); ++i)
            any = any || (source->m_sorted[i] && PlayersStats::HasFigures(*source->m_sorted[i], kind));
    }
    if (!any) {
        PrintEmptyTable();
    } else {
        char cell[64];
        for (int i = 0; i < ROWS; ++i) {
            const PlayerStats* r = i < static_cast<int>(source->m_sorted.size()) ? source->m_sorted[i] : nullptr;
            // A row without a player or figures is blanked cell by cell, so it keeps no earlier
            // text.
            if (!r || r->rosterIndex == PlayerStats::NO_PLAYER || !PlayersStats::HasFigures(*r, kind)) {
                for (int c = 0; c < COLUMNS; ++c)
                    SetCell(i, c, "");
                continue;
            }
            std::snprintf(cell, sizeof cell, "%s", lastName(source->m_userTeam, *r));
            SetCell(i, 0, cell);
            // Figures are gathered as floats so that one loop can print them; the flags choose
            // between one decimal and a whole number.
            float values[4];
            bool decimal[4];
            switch (kind) {
            case 0:
                values[0] = PasserRating(*r), values[1] = r->passingYards, values[2] = r->passingTouchdowns,
                values[3] = r->interceptionsThrown;
                decimal[0] = decimal[1] = true, decimal[2] = decimal[3] = false;
                break;
            case 1:
                // A player without attempts gets an average of 0 instead of a division by zero.
                values[0] = r->rushingAttempts, values[1] = r->rushingYards,
                values[2] = r->rushingAttempts ? r->rushingYards / r->rushingAttempts : 0.f,
                values[3] = r->rushingTouchdowns;
                decimal[0] = decimal[3] = false, decimal[1] = decimal[2] = true;
                break;
            case 2:
                values[0] = r->receptions, values[1] = r->receivingYards,
                values[2] = r->receptions ? r->receivingYards / r->receptions : 0.f, values[3] = r->receivingTouchdowns;
                decimal[0] = decimal[3] = false, decimal[1] = decimal[2] = true;
                break;
            // This is kind 3, since the mask above leaves no other value.
            default:
                values[0] = r->tackles, values[1] = r->sacks, values[2] = r->interceptions,
                values[3] = r->defensiveTouchdowns;
                decimal[0] = decimal[1] = decimal[2] = decimal[3] = false;
                break;
            }
            for (int c = 0; c < 4; ++c) {
                if (decimal[c])
                    std::snprintf(cell, sizeof cell, "%02.1f", static_cast<double>(values[c]));
                else
                    std::snprintf(cell, sizeof cell, "%d", static_cast<int>(values[c]));
                SetCell(i, c + 1, cell);
            }
        }
    }
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}
