/*
 * Loads the binary tables of a folder and returns every inconsistency it finds as a line of text.
 * Checker::run reads all files first and checks afterwards, because the checks compare tables of
 * different files: menus with the playbook, rosters with the formations. A problem does not stop
 * the run; it is added to one shared list. Each table carries a complete flag, and checks that
 * would draw false conclusions from a cut table ask for it first. PoolModel replays how a squad
 * fills the posts of a formation, to find posts that stay empty.
 */
#include "TableCheck.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Arrays.h"
#include "app/FileSystemSDL.h"
#include "data/PlayCallGroups.h"
#include "data/PlayerFields.h"
#include "Ratings.h"
#include "data/Structs.h"
#include "data/SubstituteRoles.h"
#include "data/TVPresentation.h"
#include "data/TableReader.h"
#include "data/TeamStatInfo.h"

namespace qbxdata
{
namespace
{
// Roles run from 0 to 22; the count per role in checkRosters is an array of this size.
constexpr int ROLE_LIMIT = 23;
constexpr int POOL_PLACES = 60;
constexpr uint32_t POSTS_PER_FORMATION = 11;
// The roster editor's depth chart shows and backs up six players a role.
constexpr int PLAYERS_PER_ROLE = 6;

// The records of one table as the file holds them.
template <class R>
struct Loaded
{
    // Set only once every record has been read. A table cut short keeps its full count, and its
    // unread records stay as they were constructed.
    bool complete = false;
    uint32_t count = 0;
    std::unique_ptr<R[]> items;

    // Does not check the index: callers must stay below count.
    R& operator[](uint32_t i) const { return items[i]; }
};

// A team's squad as the player pool fills a formation from it.
class PoolModel
{
public:
    explicit PoolModel(const Loaded<Structs::Player>& roster)
    {
        for (uint32_t i = 0; i < roster.count; ++i)
            m_members.push_back({roster[i].role, roster[i].returnerOrder, roster[i].rosterOrder, false});
        // The sort is stable, so players of equal order keep their order in the file, and take()
        // finds the same one each time.
        std::stable_sort(m_members.begin(), m_members.end(),
                         [](const Member& a, const Member& b) { return a.order < b.order; });
    }

    //! The post number that cannot be filled, or -1.
    int fill(const Structs::Formation& f)
    {
        // Every formation starts with the whole squad, so one model can be used for all of them in
        // turn.
        for (Member& m : m_members)
            m.used = false;
        for (uint32_t p = 0; p < f.postCount; ++p)
            if (!grabPost(f.posts[p]))
                return static_cast<int>(p);
        return -1;
    }

private:
    struct Member
    {
        int role;
        int returner;
        int order;
        bool used;
    };

    // Takes the first unused member that fits, in roster order, and marks him so that no second
    // post of the formation gets him. The test is a plain function pointer, so the lambdas cannot
    // capture and receive the wanted number as an argument.
    bool take(bool (*fits)(const Member&, int), int wanted)
    {
        for (Member& m : m_members) {
            if (!m.used && fits(m, wanted)) {
                m.used = true;
                return true;
            }
        }
        return false;
    }

    // The pool restarts at random past 11 substitutions; sound data never
    // needs that, so the chain counts as failed there.
    bool grabRole(int role)
    {
        // Tries the role itself, then each substitute in turn. Depths 0 to 10 may each ask for one
        // more, so at most 11 substitutions are made and 12 roles tried, which also ends a chain
        // that runs in a circle. A negative next role ends it earlier.
        for (int depth = 0;; ++depth) {
            if (take([](const Member& m, int r) { return m.role == r; }, role))
                return true;
            if (depth > 10 || (role = SubstituteRoles::Next(role)) < 0)
                return false;
        }
    }

    bool grabPost(const Structs::PlayerPost& post)
    {
        // Posts of roles 19 and 20 are filled by returner order instead of role. Ranks -1 and 0
        // both want order 1, and rank 1 wants order 2. A player of order 0 is no candidate, and
        // when nobody has the wanted order the post falls back to role 0 and its substitutes.
        if (post.role != 19 && post.role != 20)
            return grabRole(post.role);
        const int wanted = post.rank == -1 ? 1 : post.rank + 1;
        return take([](const Member& m, int w) { return m.returner != 0 && m.returner == w; }, wanted) || grabRole(0);
    }

    std::vector<Member> m_members;
};

class Checker
{
public:
    // An empty folder stays empty, so that the file names are not turned into paths from the root.
    explicit Checker(const std::string& folder) : m_dir(folder.empty() || folder.back() == '/' ? folder : folder + "/")
    {}

    std::vector<std::string> run();

private:
#if defined(__GNUC__)
    // The format is argument 2 because the hidden this pointer counts as the first.
    __attribute__((format(printf, 2, 3)))
#endif
    void
    problem(const char* format, ...)
    {
        // vsnprintf cuts a longer message at 511 characters and still terminates it.
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        m_problems.emplace_back(text);
    }

    template <class R>
    bool table(TableReader& in, const char* file, const char* name, uint32_t expected, Loaded<R>& out);
    template <class F>
    void file(const char* name, F readTables);

    void checkPlaybook();
    void checkKickingPlays();
    void checkMenu(const char* file, const char* name, const Loaded<Structs::FormationInfo>& menu, bool basic);
    void checkDifficulty();
    void checkSchedule();
    //! Each team's home and away games: mixed as a season's are.
    void checkSeasonPattern();
    //! Whom each team meets: its division's rivals twice, any other team once at most.
    void checkOpponents();
    //! Calls f(week, game index, game) for each game of the weeks, in week
    //! order, that stands in ListMatch.
    template <class F>
    void forEachGame(F f) const
    {
        for (uint32_t w = 0; w < m_weeks.count; ++w)
            for (uint32_t k = 0; k < m_weeks[w].count; ++k) {
                const int32_t game = m_weeks[w].values[k];
                // Entries outside ListMatch are passed over silently, since checkSchedule has
                // already reported them.
                if (game >= 0 && static_cast<uint32_t>(game) < m_matches.count)
                    f(w, game, m_matches[static_cast<uint32_t>(game)]);
            }
    }
    void checkRosters();
    //! A player's card: ratings of one value, or an overall they do not give.
    void checkCard(const Structs::Player& player, const char* roster, uint32_t index);
    void checkSharedPlayers();
    void checkTVPresentation();
    //! Whether a formation index stands in the playbook.
    bool isFormation(int32_t f) const;

    std::string m_dir;
    FileSystemSDL m_files;
    std::vector<std::string> m_problems;

    Loaded<Structs::FormationInfo> m_basic;
    Loaded<Structs::ListFormation> m_difficulty;
    Loaded<Structs::Boutton> m_buttons;
    Loaded<Structs::AnimationStance> m_stances;
    Loaded<Structs::CameraMode> m_cameras;
    Loaded<Structs::Color> m_colors;
    Loaded<Structs::NumberTexels> m_numbers;
    Loaded<Structs::Match> m_matches;
    Loaded<Structs::List> m_weeks;
    // In the order of the file, parallel to Arrays::RostersInFileOrder; the index is not the
    // team's number, which is the entry's team member.
    Loaded<Structs::Player> m_rosters[Arrays::TEAM_COUNT];
    Loaded<Structs::FormationInfo> m_full;
    Loaded<Structs::Formation> m_playbook;
};

// Reads one table, a count and then its records, from where the reader stands. False means that
// the position is no longer reliable, so the caller must not read a further table from this file.
template <class R>
bool Checker::table(TableReader& in, const char* file, const char* name, uint32_t expected, Loaded<R>& out)
{
    uint32_t count = 0;
    if (!in.read(count)) {
        problem("%s: %s: the file ends before the table", file, name);
        return false;
    }
    // Another count is reported but still followed, so that the reader stays in step with the
    // tables behind this one.
    if (count != expected)
        problem("%s: %s holds %u records, the game expects %u", file, name, count, expected);
    // Tested before the allocation, so a damaged count cannot ask for a huge array. Dividing
    // avoids the overflow a product could have: with 100 bytes left and records of at least 8, 12
    // is the most that passes.
    if (count > in.left() / R::MIN_SIZE) {
        problem("%s: %s: %u records cannot fit in the %llu bytes left", file, name, count,
                static_cast<unsigned long long>(in.left()));
        in.fail();
        return false;
    }
    // Set before the records are read, so the checks also see those in front of a cut.
    out.count = count;
    out.items.reset(new R[count]);
    for (uint32_t i = 0; i < count; ++i) {
        out.items[i].readFields(in);
        if (!in.ok()) {
            problem("%s: %s[%u]: the file ends inside the record, or one of its counts cannot fit", file, name, i);
            return false;
        }
    }
    out.complete = true;
    return true;
}

template <class F>
void Checker::file(const char* name, F readTables)
{
    IFileStream* stream = FileSystemSDL::_createHandle(m_dir.c_str(), name, false);
    if (!stream) {
        problem("%s: missing", name);
        return;
    }
    TableReader in(stream);
    // Bytes left over mean something only when all tables were read; after a failure they are just
    // the unread rest.
    if (readTables(in) && in.left() > 0)
        problem("%s: %llu bytes after the last table", name, static_cast<unsigned long long>(in.left()));
    m_files.closeFile(stream);
}

bool Checker::isFormation(int32_t f) const
{
    // Without a whole playbook the expected count serves as the bound, so one damaged file does
    // not make good menu entries look wrong.
    const uint32_t formations = m_playbook.complete ? m_playbook.count : Arrays::Playbook::COUNT;
    return f >= 0 && static_cast<uint32_t>(f) < formations;
}

void Checker::checkPlaybook()
{
    const char* file = "Playbook_pyarray.bin";
    for (uint32_t f = 0; f < m_playbook.count; ++f) {
        const Structs::Formation& formation = m_playbook[f];
        if (formation.postCount != POSTS_PER_FORMATION)
            problem("%s: Playbook[%u]: %u posts, a formation has %u", file, f, formation.postCount,
                    POSTS_PER_FORMATION);
        for (uint32_t p = 0; p < formation.postCount; ++p) {
            const Structs::PlayerPost& post = formation.posts[p];
            if (post.role < 0 || post.role >= ROLE_LIMIT)
                problem("%s: Playbook[%u].posts[%u]: role %d is not below %d", file, f, p, post.role, ROLE_LIMIT);
            // A play is one index into the calls of all posts, so each post needs as many calls as
            // post 0. The loop does not run for a formation without posts, so posts[0] exists
            // here.
            if (post.playCallCount != formation.posts[0].playCallCount)
                problem("%s: Playbook[%u].posts[%u]: %u play calls, post 0 has %u", file, f, p, post.playCallCount,
                        formation.posts[0].playCallCount);
        }
    }
}

void Checker::checkKickingPlays()
{
    // The kicking kind of a play comes from its kicker's or punter's command:
    // the punts and field goals the game calls by number must carry one.
    const struct
    {
        uint32_t formation, play;
        int16_t command;
        const char* what;
    } plays[] = {{35, 0, 17, "punter"},
                 {35, 1, 17, "punter"},
                 {34, 1, 10, "field-goal kicker"},
                 {34, 2, 10, "field-goal kicker"}};
    // One matching command at any post is enough. The row {35, 0, 17} asks that in formation 35
    // some post has a command of type 17 among those of its play 0.
    for (const auto& k : plays) {
        if (k.formation >= m_playbook.count)
            continue;
        const Structs::Formation& f = m_playbook[k.formation];
        bool found = false;
        for (uint32_t p = 0; p < f.postCount && !found; ++p) {
            const Structs::PlayerPost& post = f.posts[p];
            // A post with too few calls is passed over here, as checkPlaybook reports unequal
            // counts.
            if (k.play >= post.playCallCount)
                continue;
            const Structs::PlayCall& call = post.playCalls[k.play];
            for (uint32_t c = 0; c < call.commandCount && !found; ++c)
                found = call.commands[c].type == k.command;
        }
        if (!found)
            problem("Playbook_pyarray.bin: Playbook[%u] play %u has no %s command", k.formation, k.play, k.what);
    }
}

void Checker::checkMenu(const char* file, const char* name, const Loaded<Structs::FormationInfo>& menu, bool basic)
{
    for (uint32_t e = 0; e < menu.count; ++e) {
        const Structs::FormationInfo& entry = menu[e];
        if (!isFormation(entry.formation)) {
            problem("%s: %s[%u]: formation %d is outside Playbook", file, name, e, entry.formation);
        } else if (!basic && m_playbook.complete) {
            // The play indexes the play calls of every post; the fewest bound it.
            const Structs::Formation& f = m_playbook[static_cast<uint32_t>(entry.formation)];
            // The highest value lets the first post set the minimum. A formation without posts has
            // 0 plays, so any play is reported. With posts of 5 and 4 plays, play 4 is already
            // outside.
            uint32_t plays = f.postCount ? UINT32_MAX : 0;
            for (uint32_t p = 0; p < f.postCount; ++p)
                plays = std::min(plays, f.posts[p].playCallCount);
            // The negative test must come first, because the cast would turn -1 into a large
            // number.
            if (entry.play < 0 || static_cast<uint32_t>(entry.play) >= plays)
                problem("%s: %s[%u]: play %d is outside the %u plays of Playbook[%d]", file, name, e, entry.play, plays,
                        entry.formation);
        }
        // Each picture of the basic menu must also occur in the full one; this is asked only when
        // the full menu was read to its end.
        if (basic && m_full.complete) {
            bool found = false;
            for (uint32_t k = 0; k < m_full.count && !found; ++k)
                found = m_full[k].playPicture == entry.playPicture;
            if (!found)
                problem("%s: %s[%u]: playPicture %d is not in FormationInfoArray", file, name, e, entry.playPicture);
        }
    }
    // The groups are judged by side and kind of their formations, which a cut playbook does not
    // give for all entries.
    if (!m_playbook.complete)
        return;
    // The groups the play call opens on must be there to be chosen.
    auto holds = [&](int32_t group, int16_t side) {
        for (uint32_t e = 0; e < menu.count; ++e) {
            const Structs::FormationInfo& entry = menu[e];
            // The index is tested again because entries with a bad formation were only reported
            // above and are still in the menu.
            if (entry.menuFormation == group && isFormation(entry.formation)) {
                const Structs::Formation& f = m_playbook[static_cast<uint32_t>(entry.formation)];
                if (f.side == side && f.kind != 1)
                    return true;
            }
        }
        return false;
    };
    // The two menus use different numbers for the fourth-down group; the defending group is asked
    // of the full menu only.
    const int32_t fourthDown = basic ? PlayCallGroups::FOURTH_DOWN_BASIC : PlayCallGroups::FOURTH_DOWN_FULL;
    if (!holds(fourthDown, 0))
        problem("%s: %s has no attacking group %d for fourth down", file, name, fourthDown);
    if (!basic && !holds(PlayCallGroups::DEFENCE, 1))
        problem("%s: %s has no defending group %d", file, name, PlayCallGroups::DEFENCE);
}

void Checker::checkDifficulty()
{
    for (uint32_t l = 0; l < m_difficulty.count; ++l)
        for (uint32_t k = 0; k < m_difficulty[l].count; ++k)
            if (!isFormation(m_difficulty[l].values[k]))
                problem("Playbook2_pyarray.bin: ComputerFormationAllowPerDifficultyLevel[%u].values[%u]: formation %d "
                        "is outside Playbook",
                        l, k, m_difficulty[l].values[k]);
}

void Checker::checkSchedule()
{
    const char* file = "Schedule_pyarray.bin";
    for (uint32_t m = 0; m < m_matches.count; ++m) {
        for (int32_t team : {m_matches[m].homeTeam, m_matches[m].awayTeam})
            if (team < 0 || team >= Arrays::TEAM_COUNT)
                problem("%s: ListMatch[%u]: team %d is outside the %d teams", file, m, team, Arrays::TEAM_COUNT);
        // The versus screen shows no date whose codes leave these ranges.
        const Structs::Match& g = m_matches[m];
        if (g.dateFirst < 1 || g.dateFirst > 12 || g.dateSecond < 1 || g.dateSecond > 31 || g.extraA < 1 ||
            g.extraA > 7)
            problem("%s: ListMatch[%u]: month %d, day %d, weekday %d leave 1 to 12, 1 to 31, 1 to 7", file, m,
                    g.dateFirst, g.dateSecond, g.extraA);
    }
    for (uint32_t w = 0; w < m_weeks.count; ++w) {
        // A new map for each week, since a team may play only once within it.
        std::map<int32_t, int32_t> gameOfTeam;
        for (uint32_t k = 0; k < m_weeks[w].count; ++k) {
            const int32_t game = m_weeks[w].values[k];
            if (game < 0 || static_cast<uint32_t>(game) >= m_matches.count) {
                problem("%s: schedule[%u].values[%u]: game %d is outside ListMatch", file, w, k, game);
                continue;
            }
            for (int32_t team :
                 {m_matches[static_cast<uint32_t>(game)].homeTeam, m_matches[static_cast<uint32_t>(game)].awayTeam}) {
                // emplace keeps the entry that is already there, so on a repeat seen.first->second
                // is the team's earlier game. A team set against itself is also caught here, with
                // the same game named twice.
                const auto seen = gameOfTeam.emplace(team, game);
                if (!seen.second)
                    problem("%s: schedule[%u]: team %d plays twice, in ListMatch[%d] and ListMatch[%d]", file, w, team,
                            seen.first->second, game);
            }
        }
    }
    // The season's rules ask of the whole schedule: a missing or cut one is
    // reported as that alone.
    if (!m_matches.complete || !m_weeks.complete)
        return;
    // Both checks skip bad games silently, so they run after the loops above have reported them.
    checkSeasonPattern();
    checkOpponents();
}

void Checker::checkOpponents()
{
    const char* file = "Schedule_pyarray.bin";
    // The games of each pair of teams, and of those the games at the first's home.
    int32_t games[Arrays::TEAM_COUNT][Arrays::TEAM_COUNT] = {};
    int32_t atFirst[Arrays::TEAM_COUNT][Arrays::TEAM_COUNT] = {};
    forEachGame([&](uint32_t, int32_t, const Structs::Match& g) {
        // Ordering the pair puts both directions in one cell, with a below b. If 7 hosts 3 and 3
        // hosts 7, games[3][7] is 2 and atFirst[3][7] is 1, as rivals should have it.
        const int32_t a = std::min(g.homeTeam, g.awayTeam), b = std::max(g.homeTeam, g.awayTeam);
        // As a is the smaller and b the larger, these two bounds cover both teams before they are
        // used as indexes.
        if (a < 0 || b >= Arrays::TEAM_COUNT || a == b)
            return;
        ++games[a][b];
        atFirst[a][b] += g.homeTeam == a;
    });
    // The divisions are the team table's, which the standings rank by: a
    // season that does not play them out ranks teams that never met.
    for (int32_t a = 0; a < Arrays::TEAM_COUNT; ++a)
        for (int32_t b = a + 1; b < Arrays::TEAM_COUNT; ++b) {
            const int32_t division = TeamStatInfos::Get(a)->division;
            const int32_t n = games[a][b];
            if (division != TeamStatInfos::Get(b)->division) {
                if (n > 1)
                    problem("%s: teams %d and %d meet %d times; teams of two divisions meet once at most", file, a, b,
                            n);
            } else if (n != 2) {
                problem("%s: teams %d and %d of division %d meet %d times; rivals meet twice", file, a, b, division, n);
            } else if (atFirst[a][b] != 1) {
                // Of two games here either both or none were at a's home, so any count but 0 names
                // a.
                problem("%s: teams %d and %d of division %d meet twice at %d's home; rivals meet once at each", file, a,
                        b, division, atFirst[a][b] ? a : b);
            }
        }
}

void Checker::checkSeasonPattern()
{
    const char* file = "Schedule_pyarray.bin";
    // Each team's games in week order, true for a home game; a bye week is
    // skipped, it neither ends nor extends a run.
    std::vector<bool> homeGames[Arrays::TEAM_COUNT];
    forEachGame([&](uint32_t w, int32_t game, const Structs::Match& g) {
        // Left out of the lists, since it would count as a home game for a team that has no
        // opponent.
        if (g.homeTeam == g.awayTeam) {
            problem("%s: schedule[%u]: team %d meets itself in ListMatch[%d]", file, w, g.homeTeam, game);
            return;
        }
        for (int32_t team : {g.homeTeam, g.awayTeam})
            if (team >= 0 && team < Arrays::TEAM_COUNT)
                homeGames[team].push_back(team == g.homeTeam);
    });
    // A season reads as one when home and away games alternate: a long home
    // stand or road trip, or most games at home, is a placeholder's pattern.
    constexpr int32_t MAX_RUN = 3;
    for (int32_t team = 0; team < Arrays::TEAM_COUNT; ++team) {
        const std::vector<bool>& games = homeGames[team];
        const auto home = std::count(games.begin(), games.end(), true);
        // True when home games outnumber away games by more than two: of 16 games, 9 at home pass
        // (18 against 18) and 10 are reported. Too many away games are not tested here, only long
        // runs of them below.
        if (2 * home > static_cast<int32_t>(games.size()) + 2)
            problem("%s: team %d plays %d of its %zu games at home", file, team, static_cast<int32_t>(home),
                    games.size());
        size_t start = 0;
        // k goes one past the last game so that the final run is closed and measured too. For
        // home, home, away, away, away, away the second run starts at 2 and closes at k = 6; its
        // length of 4 exceeds 3 and is reported from game 3. A team without games never enters the
        // loop.
        for (size_t k = 1; k <= games.size(); ++k) {
            if (k < games.size() && games[k] == games[start])
                continue;
            if (k - start > static_cast<size_t>(MAX_RUN)) {
                problem("%s: team %d plays %zu %s games in a row, from its game %zu", file, team, k - start,
                        games[start] ? "home" : "away", start + 1);
                // One long run per team is enough for the report.
                break;
            }
            start = k;
        }
    }
}

void Checker::checkCard(const Structs::Player& pl, const char* roster, uint32_t index)
{
    // The player page shows the overall and the ratings of the role: a card
    // that shows one number throughout tells the player nothing, and an
    // overall that is not their mean does not add up.
    std::vector<int> values;
    for (int field : cardFields(pl.role))
        values.push_back(PlayerFields::FieldValue(pl, field));
    // A role without card ratings has nothing to compare.
    if (values.empty())
        return;
    // A missing name becomes an empty text, since %s must not be given a null pointer.
    const char* last = pl.lastName ? pl.lastName : "";
    // A card gets one message at most: the mean is compared only when its values differ. It is
    // computed by cardOverall, the same function that applyProfile steers a written roster
    // towards.
    if (std::all_of(values.begin(), values.end(), [&](int v) { return v == values[0]; }))
        problem("Stats_pyarray.bin: %s[%u] (%s): every rating his card shows is %d", roster, index, last, values[0]);
    else if (cardOverall(values) != pl.overall)
        problem("Stats_pyarray.bin: %s[%u] (%s): overall %d, the ratings his card shows give %d", roster, index, last,
                pl.overall, cardOverall(values));
}

void Checker::checkRosters()
{
    const char* file = "Stats_pyarray.bin";
    for (int i = 0; i < Arrays::TEAM_COUNT; ++i) {
        const Arrays::Roster& r = Arrays::RostersInFileOrder[i];
        const Loaded<Structs::Player>& roster = m_rosters[i];
        // The limit itself is already too many, so 59 players is the most that passes.
        if (roster.count >= static_cast<uint32_t>(POOL_PLACES))
            problem("%s: %s: %u players do not fit the %d places of a player pool", file, r.name, roster.count,
                    POOL_PLACES);
        // Cleared by any role out of range, because the roles are used below as array indexes and
        // to look up substitutes.
        bool rolesSound = true;
        for (uint32_t p = 0; p < roster.count; ++p) {
            const Structs::Player& pl = roster[p];
            const char* last = pl.lastName ? pl.lastName : "";
            if (pl.role < 0 || pl.role >= ROLE_LIMIT) {
                problem("%s: %s[%u] (%s): role %d is not below %d", file, r.name, p, last, pl.role, ROLE_LIMIT);
                rolesSound = false;
            }
            if ((pl.role == 17 || pl.role == 18) && pl.kickAccuracy >= 100)
                problem("%s: %s[%u] (%s): kickAccuracy %d is not below 100", file, r.name, p, last, pl.kickAccuracy);
            checkCard(pl, r.name, p);
        }
        // A cut roster would count its unread records as players, so the depth and pool checks
        // need all of them.
        if (!rolesSound || !roster.complete)
            continue;
        int perRole[ROLE_LIMIT] = {};
        for (uint32_t p = 0; p < roster.count; ++p)
            ++perRole[roster[p].role];
        // Six players of a role pass and a seventh is reported.
        for (int role = 0; role < ROLE_LIMIT; ++role)
            if (perRole[role] > PLAYERS_PER_ROLE)
                problem("%s: %s: %d players of role %d, the depth chart holds %d", file, r.name, perRole[role], role,
                        PLAYERS_PER_ROLE);
        if (!m_playbook.complete)
            continue;
        PoolModel pool(roster);
        for (uint32_t f = 0; f < m_playbook.count; ++f) {
            const Structs::Formation& formation = m_playbook[f];
            // Formations of another size were reported by checkPlaybook and would only add
            // follow-on messages for every roster.
            if (formation.postCount != POSTS_PER_FORMATION)
                continue;
            // Only the first post that stays empty is named for each formation, since fill stops
            // there.
            const int post = pool.fill(formation);
            if (post >= 0)
                problem("%s: %s cannot fill Playbook[%u].posts[%d] (role %d)", file, r.name, f, post,
                        formation.posts[post].role);
        }
    }
}

void Checker::checkSharedPlayers()
{
    // A player is his full name; two teams that share more than half of the
    // smaller roster are one team under two names. A damaged roster counts
    // for nothing here.
    using Name = std::pair<std::string, std::string>;
    auto nameOf = [](const Structs::Player& p) {
        return Name(p.firstName ? p.firstName : "", p.lastName ? p.lastName : "");
    };
    // Sets count a name once, however often a roster repeats it, so the sizes compared below are
    // of different names.
    std::vector<std::set<Name>> names(Arrays::TEAM_COUNT);
    for (int i = 0; i < Arrays::TEAM_COUNT; ++i) {
        const Loaded<Structs::Player>& roster = m_rosters[i];
        // With complete in the condition, a cut roster leaves an empty set, which shares nothing
        // with any other.
        for (uint32_t p = 0; roster.complete && p < roster.count; ++p)
            names[static_cast<std::size_t>(i)].insert(nameOf(roster[p]));
        // Looks only at teams before this one, whose sets are already filled, so no pair is
        // compared twice.
        for (int j = 0; j < i; ++j) {
            const std::set<Name>& mine = names[static_cast<std::size_t>(i)];
            const std::set<Name>& theirs = names[static_cast<std::size_t>(j)];
            const std::size_t shared = static_cast<std::size_t>(
                std::count_if(mine.begin(), mine.end(), [&](const Name& n) { return theirs.count(n) != 0; }));
            // Doubling avoids a rounded half: with 40 and 50 names, 20 shared pass (40 against 40)
            // and 21 are reported.
            if (shared == 0 || 2 * shared <= std::min(mine.size(), theirs.size()))
                continue;
            problem("Stats_pyarray.bin: %s shares %zu of its %zu players with %s", Arrays::RostersInFileOrder[i].name,
                    shared, mine.size(), Arrays::RostersInFileOrder[j].name);
            // A team is reported against the first match only, so several copies of one roster do
            // not give a message for each pair.
            break;
        }
    }
}

void Checker::checkTVPresentation()
{
    // Before the first snap on either side the match shows four players of
    // the user's team, picked by role among eight roster indexes of the team.
    const char* file = "Stats_pyarray.bin";
    for (int i = 0; i < Arrays::TEAM_COUNT; ++i) {
        const Arrays::Roster& r = Arrays::RostersInFileOrder[i];
        const Loaded<Structs::Player>& roster = m_rosters[i];
        // The presentation's rows are indexed by team number and not by position in the file, so
        // that number must be in range first.
        if (!roster.complete || r.team < 0 || r.team >= Arrays::TEAM_COUNT)
            continue;
        const TVPresInfo& row = TVPresentation::Rows[r.team];
        for (int32_t index : row.roster)
            if (index < 0 || static_cast<uint32_t>(index) >= roster.count)
                problem("%s: %s: the TV presentation reads index %d, outside its %u players", file, r.name, index,
                        roster.count);
        for (const bool attacks : {true, false}) {
            for (int32_t card = 0; card < TVPresentation::CARDS; ++card) {
                int32_t count = 0;
                const int32_t* roles = TVPresentation::CardRoles(attacks, card, count);
                // Asks the presentation's own lookup with the loaded roster, so the check follows
                // the same choice of player; a result that tests false means that nobody fits this
                // card.
                if (TVPresentation::GetPlayerOfRole(row, roles, count, roster.items.get(),
                                                    static_cast<int32_t>(roster.count)))
                    continue;
                std::string wanted;
                // Builds the list for the message: roles 3 and 5 become "3 or 5".
                for (int32_t k = 0; k < count; ++k)
                    wanted += (k ? " or " : "") + std::to_string(roles[k]);
                std::string indexes;
                for (int32_t index : row.roster)
                    indexes += (indexes.empty() ? "" : ", ") + std::to_string(index);
                problem("%s: %s: the TV presentation's card %d %s finds no player of role %s at indexes %s", file,
                        r.name, card, attacks ? "in attack" : "in defence", wanted.c_str(), indexes.c_str());
            }
        }
    }
}

std::vector<std::string> Checker::run()
{
    // The && matters: a second table begins where the first ends, so it is read only if the first
    // was read whole.
    file("Playbook2_pyarray.bin", [&](TableReader& in) {
        return table(in, "Playbook2_pyarray.bin", "BasicFormationInfoArray", Arrays::BasicFormationInfoArray::COUNT,
                     m_basic) &&
               table(in, "Playbook2_pyarray.bin", "ComputerFormationAllowPerDifficultyLevel",
                     Arrays::ComputerFormationAllowPerDifficultyLevel::COUNT, m_difficulty);
    });
    file("Menu_pyarray.bin", [&](TableReader& in) {
        return table(in, "Menu_pyarray.bin", "Bouttons", Arrays::Bouttons::COUNT, m_buttons);
    });
    file("Gameplay_pyarray.bin", [&](TableReader& in) {
        const char* f = "Gameplay_pyarray.bin";
        return table(in, f, "AnimationStances", Arrays::AnimationStances::COUNT, m_stances) &&
               table(in, f, "CameraModes", Arrays::CameraModes::COUNT, m_cameras) &&
               table(in, f, "PathsColor", Arrays::PathsColor::COUNT, m_colors) &&
               table(in, f, "PlayerNumbersInfo", Arrays::PlayerNumbersInfo::COUNT, m_numbers);
    });
    file("Schedule_pyarray.bin", [&](TableReader& in) {
        return table(in, "Schedule_pyarray.bin", "ListMatch", Arrays::ListMatch::COUNT, m_matches) &&
               table(in, "Schedule_pyarray.bin", "schedule", Arrays::schedule::COUNT, m_weeks);
    });
    file("Stats_pyarray.bin", [&](TableReader& in) {
        // The rosters follow each other without a directory, so the first that fails ends the
        // reading and the later ones stay empty and incomplete.
        for (int i = 0; i < Arrays::TEAM_COUNT; ++i) {
            const Arrays::Roster& r = Arrays::RostersInFileOrder[i];
            if (!table(in, "Stats_pyarray.bin", r.name, r.count, m_rosters[i]))
                return false;
        }
        return true;
    });
    file("Playbook_pyarray.bin", [&](TableReader& in) {
        return table(in, "Playbook_pyarray.bin", "FormationInfoArray", Arrays::FormationInfoArray::COUNT, m_full) &&
               table(in, "Playbook_pyarray.bin", "Playbook", Arrays::Playbook::COUNT, m_playbook);
    });
    // The game opens it and reads nothing of it, whatever it holds.
    file("Res_pyarray.bin", [](TableReader&) { return false; });

    // From here on nothing is read from the files. The calls use only the loaded tables, and their
    // order sets the order of the messages, after those from loading.
    checkPlaybook();
    checkKickingPlays();
    checkMenu("Playbook_pyarray.bin", "FormationInfoArray", m_full, false);
    checkMenu("Playbook2_pyarray.bin", "BasicFormationInfoArray", m_basic, true);
    checkDifficulty();
    checkSchedule();
    checkRosters();
    checkSharedPlayers();
    checkTVPresentation();
    return m_problems;
}
} // namespace

std::vector<std::string> checkTables(const std::string& folder)
{
    // A new Checker for each call, so no tables or problems carry over; an empty result means that
    // no check found anything.
    return Checker(folder).run();
}

} // namespace qbxdata
