/*
 * Checks the data set's way from text description to binary tables: the parsing, the spread of the
 * ratings, the rules finished tables must keep, and the command-line tool with its exit codes. The
 * rule tests take a copy of the committed tables, spoil it in memory, write it to the fixture's
 * folder and search the checker's report for the expected text. The parsing tests need no files
 * and look at the parsed tables or the error text directly. Many expected texts name real records
 * of the committed data, such as players, games and counts, so a change to that data can call for
 * new literals here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "DataTables.h"
#include "data/PlayCallGroups.h"
#include "lib/qbxdata_writer/Ratings.h"
#include "lib/qbxdata_writer/TableCheck.h"
#include "data/TeamStatInfo.h"

namespace
{
using datatest::committedTables;
using datatest::DataFolder;

// Every message gets its own newline, so an empty report becomes an empty string, and a test can
// demand two neighbouring messages by putting a newline between them.
std::string joined(const std::vector<std::string>& lines)
{
    // Starts empty and stays so for an empty list, which the soundness test compares against.
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

using DataCheck = DataFolder;

// Moves the entries of one menu group into another group. The number of records and the formations
// behind them stay as they were, so a check of sizes or indexes finds nothing new and the vanished
// group is what remains to be reported.
template <typename Menu>
void regroup(Menu& menu, int32_t from, int32_t to)
{
    // The entries are taken by reference; a copy would leave the menu as it was and the case would
    // spoil nothing.
    for (auto& entry : menu)
        if (entry.menuFormation == from)
            entry.menuFormation = to;
}

// The games of a team in week order.
std::vector<qbxdata::Match*> gamesOf(qbxdata::Tables& t, int32_t team)
{
    // The pointers lead into t.matches, so a caller can edit the games in place. They hold until
    // that vector grows, shrinks or is replaced.
    std::vector<qbxdata::Match*> games;
    // Walking the weeks and not the match list gives the order of play. A week without a game for
    // the team adds nothing, so games[k] is the team's game k counted from 0, not its game in week
    // k. The indexes are used unchecked, so the weeks must name existing games.
    for (const std::vector<int32_t>& week : t.weeks)
        for (int32_t m : week)
            if (t.matches[m].homeTeam == team || t.matches[m].awayTeam == team)
                games.push_back(&t.matches[m]);
    return games;
}

// Puts the team at home (or away) in the game.
void host(qbxdata::Match& game, int32_t team, bool home)
{
    // True when the team stands on the wrong side: an away team (false) asked to be home (true) is
    // swapped, a home team asked to be home is left alone. The team must be one of the two,
    // because a stranger to the game counts as away here.
    if ((game.homeTeam == team) != home)
        std::swap(game.homeTeam, game.awayTeam);
}

// The baseline for the fault cases below: as the committed tables give an empty report, a message
// found after an edit comes from that edit.
TEST_F(DataCheck, TheCommittedDescriptionIsSound)
{
    writeTables(committedTables());
    EXPECT_EQ(joined(qbxdata::checkTables(app->dir())), "");
}

// One case of the rule test: an edit of sound tables and the text the checker must then report.
struct Fault
{
    // Read by the failure trace alone; it has no part in the check itself.
    const char* what;
    // Receives a copy of its own, so it may change or resize whatever it likes without touching
    // the next case.
    std::function<void(qbxdata::Tables&)> spoil;
    // Looked for as a part of the report, so it may stop before details such as a player's name or
    // the end of a sentence.
    const char* message;
};

// Runs one edit after another through the same steps: spoil, write, check, search. A new rule of
// the checker needs just one more entry in the table.
TEST_F(DataCheck, EachBrokenRuleIsReportedWithItsRecord)
{
    // Many edits use the first value past a limit, where a comparison off by one would let it
    // through: formation 38 of a playbook of 38, game 256 of 256, team 32 of 32, role 23 where
    // roles end at 22. The indexes in the messages are those of the edit, so weeks[4][1] comes
    // back as schedule[4].values[1].
    const Fault faults[] = {
        {"a formation of 12 posts", [](qbxdata::Tables& t) { t.playbook[3].posts.push_back(t.playbook[3].posts[10]); },
         "Playbook_pyarray.bin: Playbook[3]: 12 posts, a formation has 11"},
        {"a formation index outside the playbook", [](qbxdata::Tables& t) { t.fullMenu[17].formation = 38; },
         "Playbook_pyarray.bin: FormationInfoArray[17]: formation 38 is outside Playbook"},
        {"a play beyond the formation's plays", [](qbxdata::Tables& t) { t.fullMenu[2].play = 2; },
         "Playbook_pyarray.bin: FormationInfoArray[2]: play 2 is outside the 2 plays of Playbook[1]"},
        {"a negative basic-menu formation", [](qbxdata::Tables& t) { t.basicMenu[4].formation = -1; },
         "Playbook2_pyarray.bin: BasicFormationInfoArray[4]: formation -1 is outside Playbook"},
        {"a basic-menu picture missing from the full menu",
         [](qbxdata::Tables& t) { t.basicMenu[6].playPicture = 999; },
         "Playbook2_pyarray.bin: BasicFormationInfoArray[6]: playPicture 999 is not in FormationInfoArray"},
        {"a difficulty list naming formation 38", [](qbxdata::Tables& t) { t.difficulty[1][2] = 38; },
         "Playbook2_pyarray.bin: ComputerFormationAllowPerDifficultyLevel[1].values[2]: formation 38 is outside Playbook"},
        {"a week naming game 256", [](qbxdata::Tables& t) { t.weeks[4][1] = 256; },
         "Schedule_pyarray.bin: schedule[4].values[1]: game 256 is outside ListMatch"},
        {"a game of team 32", [](qbxdata::Tables& t) { t.matches[9].awayTeam = 32; },
         "Schedule_pyarray.bin: ListMatch[9]: team 32 is outside the 32 teams"},
        {"a team playing twice in a week", [](qbxdata::Tables& t) { t.weeks[0].push_back(t.weeks[1][0]); },
         "Schedule_pyarray.bin: schedule[0]: team "},
        {"a team meeting itself", [](qbxdata::Tables& t) { t.matches[5].awayTeam = t.matches[5].homeTeam; },
         "meets itself in ListMatch[5]"},
        // The placeholder the description once held: home stands of eight.
        {"a home stand of four games",
         [](qbxdata::Tables& t) {
             std::vector<qbxdata::Match*> games = gamesOf(t, 0);
             // Games 0 to 3 are put at home and game 4 away. The fifth game matters: without it
             // the home stand could run on into the committed games and the report would name a
             // longer one than four.
             for (int k = 0; k < 5; ++k)
                 host(*games[k], 0, k < 4);
         },
         "Schedule_pyarray.bin: team 0 plays 4 home games in a row, from its game 1"},
        {"a road trip of four games",
         [](qbxdata::Tables& t) {
             std::vector<qbxdata::Match*> games = gamesOf(t, 7);
             // Game 11 at home cuts off the trip before it, so games 12 to 15 are the run of four.
             // Counted from 1, as the message does, index 12 is game 13.
             for (int k = 10; k < 16; ++k)
                 host(*games[k], 7, k == 11);
         },
         "Schedule_pyarray.bin: team 7 plays 4 away games in a row, from its game 13"},
        {"a team at home ten times",
         [](qbxdata::Tables& t) {
             std::vector<qbxdata::Match*> games = gamesOf(t, 9);
             // Two home games, then one away: away are the indexes 2, 5, 8, 11 and 14, which
             // leaves 11 of 16 at home. No stretch at home is longer than two, so the home-stand
             // rule stays quiet about this team.
             for (int k = 0; k < 16; ++k)
                 host(*games[k], 9, k % 3 != 2);
         },
         "Schedule_pyarray.bin: team 9 plays 11 of its 16 games at home"},
        // A placeholder season: every week the pairs 0-1, 2-3, ..., home
        // and away swapped each week, which keeps the home games even.
        {"a season of the same pairs every week",
         [](qbxdata::Tables& t) {
             // The weeks keep their game numbers and just the teams in the games change, so the
             // indexes and the number of games per week stay valid.
             for (std::size_t w = 0; w < t.weeks.size(); ++w)
                 for (std::size_t k = 0; k < t.weeks[w].size(); ++k) {
                     qbxdata::Match& game = t.matches[t.weeks[w][k]];
                     // For pair k = 0, week 0 gives 0 at home to 1 and week 1 gives 1 at home to
                     // 0. Over the 17 weeks teams 0 and 1 thus meet 17 times and teams 0 and 2 not
                     // once, which are the two neighbouring messages expected below.
                     game.homeTeam = static_cast<int32_t>(2 * k + w % 2);
                     game.awayTeam = static_cast<int32_t>(2 * k + 1 - w % 2);
                 }
         },
         "Schedule_pyarray.bin: teams 0 and 1 of division 0 meet 17 times; rivals meet twice\n"
         "Schedule_pyarray.bin: teams 0 and 2 of division 0 meet 0 times; rivals meet twice"},
        // Week 1's 31-8 and 28-9 become 31-9 and 28-8, which meet later.
        {"teams of two divisions meeting twice",
         [](qbxdata::Tables& t) { std::swap(t.matches[t.weeks[0][4]].awayTeam, t.matches[t.weeks[0][5]].awayTeam); },
         "Schedule_pyarray.bin: teams 8 and 28 meet 2 times; teams of two divisions meet once at most"},
        // Week 1's 0-3 and 16-24 become 0-24 and 16-3.
        {"a division's rivals meeting once",
         [](qbxdata::Tables& t) { std::swap(t.matches[t.weeks[0][0]].awayTeam, t.matches[t.weeks[0][10]].awayTeam); },
         "Schedule_pyarray.bin: teams 0 and 3 of division 0 meet 1 times; rivals meet twice"},
        {"a division's rivals meeting twice at one home",
         [](qbxdata::Tables& t) {
             std::vector<qbxdata::Match*> games = gamesOf(t, 5);
             // The one game team 5 hosts against team 6 changes sides, so both meetings are at 6's
             // home. The number of meetings stays two, which keeps the rule about meeting twice
             // out of the way.
             for (qbxdata::Match* g : games)
                 if (g->homeTeam == 5 && g->awayTeam == 6)
                     std::swap(g->homeTeam, g->awayTeam);
         },
         "Schedule_pyarray.bin: teams 5 and 6 of division 1 meet twice at 6's home; rivals meet once at each"},
        {"a game without its weekday", [](qbxdata::Tables& t) { t.matches[3].extraA = 0; },
         "Schedule_pyarray.bin: ListMatch[3]: month 9, day 9, weekday 0 leave 1 to 12, 1 to 31, 1 to 7"},
        {"a game on day 32", [](qbxdata::Tables& t) { t.matches[40].dateSecond = 32; },
         "Schedule_pyarray.bin: ListMatch[40]: month 9, day 32, weekday 1 leave"},
        {"unequal play-call counts", [](qbxdata::Tables& t) { t.playbook[20].posts[7].playCalls.pop_back(); },
         "Playbook_pyarray.bin: Playbook[20].posts[7]: 1 play calls, post 0 has 2"},
        {"a punt without its punter",
         [](qbxdata::Tables& t) {
             // Rewrites the command's type in place in the second play call of each post. No
             // command is removed, so the counts stay equal and the play fails for want of type
             // 17, not for its shape.
             for (qbxdata::Post& post : t.playbook[35].posts)
                 for (qbxdata::Command& c : post.playCalls[1].commands)
                     if (c.type == 17)
                         c.type = 16;
         },
         "Playbook_pyarray.bin: Playbook[35] play 1 has no punter command"},
        {"a post of role 23", [](qbxdata::Tables& t) { t.playbook[5].posts[2].role = 23; },
         "Playbook_pyarray.bin: Playbook[5].posts[2]: role 23 is not below 23"},
        {"a player of role 23", [](qbxdata::Tables& t) { t.rosters.at(9)[12].field("role") = 23; },
         "Stats_pyarray.bin: RosterTeam09[12] ("},
        {"a kick accuracy of 100", [](qbxdata::Tables& t) { t.rosters.at(12)[46].field("kickAccuracy") = 100; },
         "Stats_pyarray.bin: RosterTeam12[46] (Cotkin): kickAccuracy 100 is not below 100"},
        {"a seventh player of a role",
         [](qbxdata::Tables& t) {
             // Guards become receivers until the team has seven of them.
             std::vector<qbxdata::Player>& roster = t.rosters.at(18);
             // Counting first makes the case independent of how many receivers the committed
             // roster has: with five of them, two guards change role. The roster keeps its size,
             // so the record count is still the expected one.
             auto receivers = std::count_if(roster.begin(), roster.end(),
                                            [](const qbxdata::Player& p) { return p.field("role") == 0; });
             for (qbxdata::Player& p : roster)
                 if (receivers < 7 && p.field("role") == 2) {
                     p.field("role") = 0;
                     ++receivers;
                 }
         },
         "Stats_pyarray.bin: RosterTeam18: 7 players of role 0, the depth chart holds 6"},
        {"a team that is another one's players",
         [](qbxdata::Tables& t) {
             // Team 6 (file position 1) takes the players of team 5 (position 0).
             for (std::size_t i = 0; i < t.rosters.at(5).size(); ++i)
                 t.rosters.at(6)[i] = t.rosters.at(5)[i];
         },
         "Stats_pyarray.bin: RosterTeam06 shares 45 of its 50 players with RosterTeam05"},
        {"a TV presentation index beyond the roster", [](qbxdata::Tables& t) { t.rosters.at(10).resize(52); },
         "Stats_pyarray.bin: RosterTeam10: the TV presentation reads index 52, outside its 52 players"},
        {"a TV presentation without a quarterback at its indexes",
         [](qbxdata::Tables& t) { t.rosters.at(5)[26].field("role") = 0; },
         "Stats_pyarray.bin: RosterTeam05: the TV presentation's card 0 in attack finds no player of role 5 at indexes "
         "1, 7, 14, 16, 26, 29, 40, 43"},
        {"a TV presentation without a lineman or an end at its indexes",
         [](qbxdata::Tables& t) { t.rosters.at(5)[16].field("role") = 1; },
         "Stats_pyarray.bin: RosterTeam05: the TV presentation's card 0 in defence finds no player of role 11 or 10 or "
         "9 at indexes"},
        {"a roster of another size", [](qbxdata::Tables& t) { t.rosters.at(7).pop_back(); },
         "Stats_pyarray.bin: RosterTeam07 holds 48 records, the game expects 49"},
        {"a roster without quarterbacks",
         [](qbxdata::Tables& t) {
             // Without a player of role 5 the quarterback's post cannot be filled. The same edit
             // also makes extra receivers and may break further rules, which the search for one
             // message tolerates.
             for (qbxdata::Player& p : t.rosters.at(21))
                 if (p.field("role") == 5)
                     p.field("role") = 0;
         },
         "Stats_pyarray.bin: RosterTeam21 cannot fill Playbook[0].posts[5] (role 5)"},
        {"a full menu without the fourth-down group",
         [](qbxdata::Tables& t) { regroup(t.fullMenu, PlayCallGroups::FOURTH_DOWN_FULL, 12); },
         "Playbook_pyarray.bin: FormationInfoArray has no attacking group 292 for fourth down"},
        {"a full menu whose defending group holds kick-off plays",
         [](qbxdata::Tables& t) {
             // The group number stays in the menu, but its entries now lead to formation 33. The
             // expected message says the group is missing, so a defending group is known by the
             // formations behind it and not by its number alone.
             for (qbxdata::MenuEntry& e : t.fullMenu)
                 if (e.menuFormation == PlayCallGroups::DEFENCE)
                     e.formation = 33;
         },
         "Playbook_pyarray.bin: FormationInfoArray has no defending group 170"},
        {"a basic menu without the fourth-down group",
         [](qbxdata::Tables& t) { regroup(t.basicMenu, PlayCallGroups::FOURTH_DOWN_BASIC, 3); },
         "Playbook2_pyarray.bin: BasicFormationInfoArray has no attacking group 10 for fourth down"},
        {"a table of another size", [](qbxdata::Tables& t) { t.cameras.pop_back(); },
         "Gameplay_pyarray.bin: CameraModes holds 33 records, the game expects 34"},
        // The quarterback's page: his overall in every rating, as every
        // player's once was, and an overall his ratings do not give.
        {"a card of one value",
         [](qbxdata::Tables& t) {
             qbxdata::Player& p = t.rosters.at(5)[26];
             // cardFields gives field numbers, while bytes is indexed by place in the record;
             // byteOfField translates between them. Leaving it out would overwrite other fields.
             // The average still equals the overall, so the sameness of the values is what the
             // checker must notice.
             for (int field : qbxdata::cardFields(p.field("role")))
                 p.bytes[qbxdata::byteOfField(field)] = p.field("overall");
         },
         "Stats_pyarray.bin: RosterTeam05[26] (Muller): every rating his card shows is 75"},
        {"an overall the card does not give", [](qbxdata::Tables& t) { t.rosters.at(5)[26].field("overall") = 80; },
         "Stats_pyarray.bin: RosterTeam05[26] (Muller): overall 80, the ratings his card shows give 75"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // A fresh copy for every case; with a shared one the faults would pile up and a later
        // message could come from an earlier edit.
        qbxdata::Tables t = committedTables();
        f.spoil(t);
        // Writes the whole set again into the same folder, which also undoes what the previous
        // case left there.
        writeTables(t);
        const std::string report = joined(qbxdata::checkTables(app->dir()));
        // A search and not a comparison, since one edit can break several rules at once. The full
        // report is printed on failure.
        EXPECT_NE(report.find(f.message), std::string::npos) << report;
    }
}

// Damages four files in four ways and checks them in one run, so a file that cannot be read must
// not keep the others from being reported.
TEST_F(DataCheck, DamagedFilesAreReported)
{
    writeTables(committedTables());
    // Taken as bytes because a cut inside a record cannot be expressed by editing the tables.
    std::vector<uint8_t> stats = qbxdata::tableFileBytes(committedTables(), "Stats_pyarray.bin");
    // Room for 45 empty records, less than the 45 real ones take.
    stats.resize(4 + 45 * 45 + 10);
    // Leaves 4 + 2025 + 10 = 2039 bytes. A record needs at least 45 bytes, 37 byte fields and two
    // name lengths of 4 bytes, so a count of 45 still passes as possible. Real records carry their
    // names too, and the file ends within one of them.
    writeFile("Stats_pyarray.bin", stats);
    std::vector<uint8_t> menu = qbxdata::tableFileBytes(committedTables(), "Menu_pyarray.bin");
    // One byte behind complete tables; the tables themselves remain readable.
    menu.push_back(0);
    writeFile("Menu_pyarray.bin", menu);
    // Just the count, little-endian 43, with no record behind it. Unlike the cut roster file, this
    // is refused at the count, before any record is read.
    writeFile("Playbook2_pyarray.bin", {43, 0, 0, 0});
    std::remove(app->path("Schedule_pyarray.bin").c_str());
    const std::string report = joined(qbxdata::checkTables(app->dir()));
    // The index is left open, as the record where the bytes run out depends on the lengths of the
    // names before it.
    EXPECT_NE(report.find("Stats_pyarray.bin: RosterTeam05["), std::string::npos) << report;
    EXPECT_NE(report.find("]: the file ends inside the record, or one of its counts cannot fit"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Menu_pyarray.bin: 1 bytes after the last table"), std::string::npos) << report;
    EXPECT_NE(report.find("Playbook2_pyarray.bin: BasicFormationInfoArray: 43 records cannot fit in the 0 bytes left"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Schedule_pyarray.bin: missing"), std::string::npos) << report;
    // A schedule not read breaks none of the season's rules.
    EXPECT_EQ(report.find("meet 0 times"), std::string::npos) << report;
}

// Feeds the parser short texts with one fault apiece. Line numbers count from 1 and the name in
// front is the one handed to the parser, not that of a file on disk.
TEST_F(DataCheck, TheDescriptionNamesTheLineOfAFault)
{
    const struct
    {
        const char* text;
        // Compared in full, punctuation included. A post missing from its formation is reported
        // with the formation's number and no line.
        const char* error;
    } cases[] = {
        {"stance WR 1\nbogus 1 2\n", "t.txt:2: unknown line \"bogus\""},
        {"stance XX 4108\n", "t.txt:1: unknown role \"XX\""},
        {"stance OT 4108\n", "t.txt:1: the stance of role OT stands where role 0 is due"},
        {"formation 1 offence\n", "t.txt:1: formation 1 stands where formation 0 is due"},
        {"formation 0 sideways\n", "t.txt:1: a formation is \"offence\" or \"defence\""},
        {"formation 0 offence\n  post QB\n  3: snap\n", "t.txt:3: a play call stands outside a play"},
        {"formation 0 offence\n  post QB : snap; fly 1\n", "t.txt:2: unknown command \"fly\""},
        {"formation 0 offence\n  post QB : run 1\n", "t.txt:2: wrong number of arguments for \"run\""},
        {"formation 0 offence\n  post QB : snap;\n", "t.txt:2: a command list ends with ';'"},
        {"formation 0 offence\n  post QB\n  play 0\n    4: snap\n", "t.txt: formation 0 has no post 4"},
        {"team 32 \"Far\" \"far\"\n", "t.txt:1: 32 is outside 0 to 31"},
        {"team 3 \"Dunmore\" \"miners\"\n  p QB 7 A B 80 arm=3\n", "t.txt:2: unknown player field \"arm=3\""},
        {"team 3 \"Dunmore\" \"miners\"\n  p QB 7 A B 300\n", "t.txt:2: 300 is outside -128 to 127"},
        {"team 3 \"Dunmore\" \"miners\"\n  use league 4\n", "t.txt:2: no squad \"league\""},
        {"p QB 7 A B 80\n", "t.txt:1: a player stands outside a squad or a team"},
        // The team's names: both, quoted, a location the screens can show, a
        // short name that is a file-name key of its own; a byte of a name
        // that is not printable ASCII, or a backslash, shown as \xNN.
        {"team 3\n", "t.txt:1: team 3 needs its location and short name in quotes: team INDEX \"LOCATION\" \"SHORT\""},
        {"team 3 \"Dunmore\"\n",
         "t.txt:1: team 3 needs its location and short name in quotes: team INDEX \"LOCATION\" \"SHORT\""},
        {"team 3 \"Dunmore\" miners\n",
         "t.txt:1: team 3 needs its location and short name in quotes: team INDEX \"LOCATION\" \"SHORT\""},
        {"team 3 \"Dunmore\" \"miners\" \"extra\"\n",
         "t.txt:1: team 3 needs its location and short name in quotes: team INDEX \"LOCATION\" \"SHORT\""},
        {"team 3 \"\" \"miners\"\n",
         "t.txt:1: team 3's location \"\" is empty, not UTF-8, or holds a control character or a backslash"},
        {"team 3 \"Dun\\more\" \"miners\"\n",
         "t.txt:1: team 3's location \"Dun\\x5cmore\" is empty, not UTF-8, or holds a control character or a backslash"},
        {"team 3 \"Dun\tmore\" \"miners\"\n",
         "t.txt:1: team 3's location \"Dun\\x09more\" is empty, not UTF-8, or holds a control character or a backslash"},
        {"team 3 \"Dun\xC3more\" \"miners\"\n",
         "t.txt:1: team 3's location \"Dun\\xc3more\" is empty, not UTF-8, or holds a control character or a backslash"},
        {"team 3 \"Dunmore\" \"\"\n", "t.txt:1: team 3's short name \"\" is not lower-case letters a to z"},
        {"team 3 \"Dunmore\" \"Miners\"\n", "t.txt:1: team 3's short name \"Miners\" is not lower-case letters a to z"},
        {"team 3 \"Dunmore\" \"mine_rs\"\n",
         "t.txt:1: team 3's short name \"mine_rs\" is not lower-case letters a to z"},
        {"team 3 \"Dunmore\" \"min\xC3\xA9rs\"\n",
         "t.txt:1: team 3's short name \"min\\xc3\\xa9rs\" is not lower-case letters a to z"},
        {"team 3 \"Dunmore\" \"miners\"\nteam 8 \"Ironwood\" \"miners\"\n",
         "t.txt:2: team 8's short name \"miners\" is team 3's too"},
        {"week 9/7 sun 1-2 3\n", "t.txt:1: a game is HOME-AWAY"},
        {"week 9/7 1-2\n", "t.txt:1: a week's weekday is sun, mon, tue, wed, thu, fri or sat, not \"1-2\""},
        {"week 9/7 Sun 1-2\n", "t.txt:1: a week's weekday is sun, mon, tue, wed, thu, fri or sat, not \"Sun\""},
        {"week 9/7\n", "t.txt:1: usage: week MONTH/DAY WEEKDAY [HOME-AWAY ...]"},
        {"constants F.bin G \"quoted\n", "t.txt:1: a quoted text does not end"},
        {"ratings\n", "t.txt:1: usage: ratings ROLE[,ROLE...] [FIELD=OFFSET ...]"},
        {"ratings QB,XX passing=3\n", "t.txt:1: unknown role \"XX\""},
        {"ratings QB number=3\n", "t.txt:1: \"number=3\" is no rating of a player"},
        {"ratings QB arm=3\n", "t.txt:1: \"arm=3\" is no rating of a player"},
        {"ratings QB passing=101\n", "t.txt:1: 101 is outside -100 to 100"},
        {"ratings QB passing=1\nratings WR,QB\n", "t.txt:2: a second ratings line for role QB"},
    };
    for (const auto& c : cases) {
        // Tables and error are new for each text, so names or rating lines of one case, such as
        // the short name \"miners\", cannot clash with those of the next.
        qbxdata::Tables t;
        std::string error;
        // The result is checked as well as the text: a parser that filled in the error but
        // returned true would mislead its callers.
        EXPECT_FALSE(qbxdata::parseDescription(c.text, "t.txt", t, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A role's ratings line spreads its players' ratings about their overall:
// each rating is the overall plus the line's offset, within 1 to 99, a
// rating his line names keeps its value, and the ratings his page shows take
// a spread of his own, differ and average, rounded, to his overall, also when
// a named one or the bounds pull them away from it. A role without a line
// keeps the overall in every rating.
TEST_F(DataCheck, TheRatingsOfARoleLieAboutTheOverall)
{
    qbxdata::Tables t;
    std::string error;
    // The five players cover different paths: Arm and Twin share role and overall, Top names a
    // rating himself, Low's overall of 3 lies close to the lower bound, and Same has a role
    // without a ratings line.
    ASSERT_TRUE(qbxdata::parseDescription("ratings QB,WR qbRatingA=6 qbRatingB=-6 speed=30 passing=-50 tackling=-99\n"
                                          "team 3 \"Dunmore\" \"miners\"\n"
                                          "  p QB 7 Ty Arm 70\n"
                                          "  p QB 8 Al Top 90 qbRatingC=60\n"
                                          "  p WR 80 Jo Low 3\n"
                                          "  p TE 88 Bo Same 66\n"
                                          "  p QB 9 Ed Twin 70\n",
                                          "t.txt", t, error))
        << error;
    // The players keep the order of their lines, which the indexes further down rely on: Arm 0,
    // Top 1, Low 2, Same 3, Twin 4.
    const std::vector<qbxdata::Player>& roster = t.rosters.at(3);
    ASSERT_EQ(roster.size(), 5u);
    for (const qbxdata::Player& p : roster) {
        SCOPED_TRACE(p.lastName);
        std::vector<int> card;
        for (int field : qbxdata::cardFields(p.field("role")))
            card.push_back(p.bytes[qbxdata::byteOfField(field)]);
        const int overall = p.field("overall");
        // Role TE has no ratings line, so his card is 66 throughout. The loop goes on to the next
        // player here, as the demand for differing values below would fail for him.
        if (p.lastName == "Same") {
            EXPECT_TRUE(std::all_of(card.begin(), card.end(), [&](int v) { return v == overall; }));
            continue;
        }
        // Holds for Top too: his qbRatingC stays at 60, so the other ratings of his card must make
        // up for it to reach 90.
        EXPECT_EQ(qbxdata::cardOverall(card), overall);
        EXPECT_FALSE(std::all_of(card.begin(), card.end(), [&](int v) { return v == card[0]; }));
        for (int b = 0; b < qbxdata::PLAYER_BYTES; ++b)
            if (std::string(qbxdata::PLAYER_FIELDS[b]) != "number" && p.bytes[b] != 0) {
                EXPECT_TRUE(p.bytes[b] >= 1 && p.bytes[b] <= 99) << qbxdata::PLAYER_FIELDS[b];
            }
    }
    const qbxdata::Player& arm = roster[0];
    // 70 with the offset -50 gives 20.
    EXPECT_EQ(arm.field("passing"), 20);
    // 70 with the offset -99 would be -29 and is raised to the lower bound, 1.
    EXPECT_EQ(arm.field("tackling"), 1);
    EXPECT_EQ(arm.field("catching"), 70) << "a rating the line leaves out";
    EXPECT_EQ(arm.field("number"), 7);
    // The value on the player's own line wins over both the offset and the spread.
    EXPECT_EQ(roster[1].field("qbRatingC"), 60);
    EXPECT_EQ(roster[1].field("overall"), 90);
    EXPECT_EQ(roster[2].field("overall"), 3);
    // Two players of one role and overall show pages of their own; what
    // the page does not show keeps the overall and the offset.
    int differ = 0;
    for (int field : qbxdata::cardFields(5))
        differ += arm.bytes[qbxdata::byteOfField(field)] != roster[4].bytes[qbxdata::byteOfField(field)];
    EXPECT_GE(differ, 3);
    // Twin's passing equals Arm's: outside the card, equal role and overall give equal ratings.
    EXPECT_EQ(roster[4].field("passing"), 20);
    EXPECT_EQ(roster[4].field("coverageA"), 70);
}

// Each week line's weekday goes into every game of the week, as the screens'
// code (1 Sunday ... 7 Saturday); the names of a team line are kept whole.
TEST_F(DataCheck, TheDescriptionKeepsWeekdaysAndTeamNames)
{
    qbxdata::Tables t;
    std::string error;
    // The third week has a weekday and no games; it must still take its place in the list, or
    // later weeks would move up by one. In the team name the escape after \xC3 ends at the letter
    // t, which is no hexadecimal digit.
    ASSERT_TRUE(qbxdata::parseDescription("week 9/9 sun 0-1 2-3\nweek 9/15 sat 1-2\nweek 9/17 mon\n"
                                          "team 4 \"Saint-\xC3\x89tienne Port\" \"corsairs\"\n",
                                          "t.txt", t, error))
        << error;
    ASSERT_EQ(t.matches.size(), 3u);
    // Both games of the first week carry its Sunday, code 1; the weekday is stored per game and
    // not per week.
    EXPECT_EQ(t.matches[0].extraA, 1);
    EXPECT_EQ(t.matches[1].extraA, 1);
    EXPECT_EQ(t.matches[2].extraA, 7);
    EXPECT_EQ(t.matches[2].dateFirst, 9);
    EXPECT_EQ(t.matches[2].dateSecond, 15);
    // Also shows that the week without games exists, as the match list alone cannot.
    EXPECT_TRUE(t.weeks[2].empty());
    ASSERT_EQ(t.teamNames.size(), 1u);
    EXPECT_EQ(t.teamNames.at(4).location, "Saint-\xC3\x89tienne Port");
    EXPECT_EQ(t.teamNames.at(4).shortName, "corsairs");
}

// The game's team table is written by the build from the data set's team
// lines: every row holds the names of its line, and no other list exists.
TEST(TeamNames, TheTeamTableHoldsTheNamesOfTheDataSetsTeamLines)
{
    qbxdata::Tables t;
    std::string error;
    ASSERT_TRUE(qbxdata::loadDescription(std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt", t, error)) << error;
    // Fatal, because the loop below looks up the teams by number and relies on there being a line
    // for each row.
    ASSERT_EQ(t.teamNames.size(), static_cast<std::size_t>(TeamStatInfos::COUNT));
    for (int team = 0; team < TeamStatInfos::COUNT; ++team) {
        SCOPED_TRACE(team);
        const TeamStatInfo* row = TeamStatInfos::Get(team);
        ASSERT_NE(row, nullptr);
        // Compares the characters; the two texts live at different addresses.
        EXPECT_STREQ(row->location, t.teamNames.at(team).location.c_str());
        EXPECT_STREQ(row->shortName, t.teamNames.at(team).shortName.c_str());
    }
    // A fixed text beside the comparison: it pins the accented name byte for byte, whatever the
    // parser makes of the line.
    EXPECT_STREQ(TeamStatInfos::Get(4)->location, "Saint-\xC3\x89tienne Port");
}

// Runs the real program, so it covers its argument handling and exit codes, which the library
// calls of the other tests do not reach.
TEST_F(DataCheck, TheToolWritesTheFilesAndItsCheckAnswersWithItsExitCode)
{
    const std::string tool = QBXDATA_TOOL;
    const std::string description = std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt";
    const auto run = [](const std::string& command) {
        // The output is thrown away to keep the test log readable; the exit code is all that
        // counts here.
        const int status = std::system((command + " > /dev/null 2>&1").c_str());
        // std::system returns a wait status that must be decoded first. A tool ended by a signal
        // gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Fatal, since the checks that follow need the files this run writes.
    ASSERT_EQ(run(tool + " " + description + " " + app->dir()), 0);
    EXPECT_TRUE(app->exists("Stats_pyarray.bin"));
    EXPECT_TRUE(app->exists("Playbook_pycst.bin"));
    // The folder just written must pass, so the tool's writer and its checker agree.
    EXPECT_EQ(run(tool + " --check " + app->dir()), 0);

    qbxdata::Tables t = committedTables();
    // 100 is the first accuracy over the limit; one broken rule is enough for exit code 1.
    t.rosters.at(3)[43].field("kickAccuracy") = 100;
    writeTables(t);
    EXPECT_EQ(run(tool + " --check " + app->dir()), 1);
    // A call without its folder gives 2, apart from the 1 for failed work, so a script can tell
    // wrong usage from bad data.
    EXPECT_EQ(run(tool + " --check"), 2);
    EXPECT_EQ(run(tool + " " + app->path("missing.txt") + " " + app->dir()), 1);
}
} // namespace
