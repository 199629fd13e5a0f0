// Every text the game can set in a field of the data set's movies, laid out
// by the player's own text layout with the data set's fonts: no line may
// leave its field, nor the screen. The texts are the ones each screen's code
// names for the field (from the built string sheets, in every language), the
// teams' names from the tables' description, the players' longest names and
// the largest numbers a field can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/program/AppPath.h"
#include "BuiltDataSet.h"
#include "lib/qbxdata_writer/Description.h"
#include "menus/GSMenu.h"
#include "MemoryRenderHandler.h"
#include "menulayer/RuduVA.h"
#include "data/StringManager.h"
#include "edit_text_character.h"
#include "sprite_instance.h"

namespace
{
using kxswf::character;
using kxswf::edit_text_character;
using Texts = std::vector<std::string>;

// Counts the bytes that do not continue a UTF-8 character, so an accented letter counts once: "é"
// is the bytes C3 A9, which masked with C0 give C0 and 80, and the second is left out. longest()
// ranks by this count, as a byte count would favour accented texts.
std::size_t characters(const std::string& utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The n longest texts (in characters) of a list.
Texts longest(Texts all, std::size_t n)
{
    // Sorting first brings equal texts together, which std::unique needs because it drops only
    // neighbouring duplicates. Without it, a last name shared by several players could take more
    // than one of the n places.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // The stable sort keeps the alphabetical order among texts of equal length, so the choice does
    // not depend on the order in which the list was filled.
    std::stable_sort(all.begin(), all.end(),
                     [](const std::string& a, const std::string& b) { return characters(a) > characters(b); });
    // A list of n texts or fewer is returned whole, and an empty one stays empty.
    if (all.size() > n)
        all.resize(n);
    return all;
}

// The attribute lets the compiler check the arguments against the format, as it does for printf.
// It stands on a separate declaration because GCC does not accept it after the declarator of a
// definition.
std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...)
{
    // vsnprintf cuts a longer result at 1023 characters. The field paths built with this function
    // are far below that.
    char buffer[1024];
    va_list args;
    va_start(args, f);
    std::vsnprintf(buffer, sizeof buffer, f, args);
    va_end(args);
    return buffer;
}

// A text of the sheets used as a format: its "%d" and "%s" get the values,
// in order, the way the game fills them.
std::string fill(std::string text, const std::vector<std::string>& values)
{
    // Each value takes the first placeholder still in the text: "%d of %s" with {"3", "x"} becomes
    // "3 of %s", then "3 of x". The search starts again from the beginning each time, so a value
    // must not itself contain "%d" or "%s".
    for (const std::string& v : values) {
        std::size_t at = text.find('%');
        // A percent sign followed by something else is skipped together with the character after
        // it, so "%%" counts as one unit. In "100%% %d" the search finds position 3, goes on from
        // 5 and stops at the "%d" at 6.
        while (at != std::string::npos && at + 1 < text.size() && text[at + 1] != 'd' && text[at + 1] != 's')
            at = text.find('%', at + 2);
        // With no placeholder left, or only a percent sign at the very end, the remaining values
        // are dropped and the text is kept as it is.
        if (at == std::string::npos || at + 1 >= text.size())
            break;
        text.replace(at, 2, v);
    }
    return text;
}

// What the texts are made of: the sheets of the language being checked, and
// the names of the description of the tables.
struct Sources
{
    // The pack that is current here decides what id() returns, and the test switches it for each
    // language. The lists of names below are filled once by read() and do not change with the
    // language.
    StringManager strings;
    Texts locations, teams, lastNames, displayNames, players;
    std::string about;

    std::string id(int32_t i) { return strings.getString(i); }
    Texts ids(std::initializer_list<int32_t> list)
    {
        Texts out;
        for (int32_t i : list)
            out.push_back(id(i));
        return out;
    }

    // Fills the lists that the functions in fields() read, so it has to run before those are
    // called; SetUp does this. The checks are EXPECTs, so a failure is recorded and the reading
    // goes on.
    void read()
    {
        // The teams' names and the players of the description, as the data
        // tool reads them.
        const std::string path = std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt";
        qbxdata::Tables tables;
        std::string error;
        EXPECT_TRUE(qbxdata::loadDescription(path, tables, error)) << error;
        for (const auto& team : tables.teamNames) {
            locations.push_back(team.second.location);
            teams.push_back(StringManager::ToUpperFirstCharacter(team.second.shortName.c_str()));
        }
        Texts firsts, lasts, names;
        for (const auto& roster : tables.rosters)
            for (const qbxdata::Player& p : roster.second) {
                // The names are gathered over the rosters of every team before being ranked, so
                // the lists hold the longest names of the whole description. A player "John Smith"
                // gives "John", "Smith" and "J.Smith".
                firsts.push_back(p.firstName);
                lasts.push_back(p.lastName);
                // As the roster screens print a player: the first name's
                // initial and a dot, then the last name.
                names.push_back(p.firstName.substr(0, 1) + "." + p.lastName);
            }
        // These two checks keep a short description from passing unnoticed: a function that loops
        // over an empty list yields no texts, and its field would then be measured with nothing.
        EXPECT_EQ(teams.size(), 32u) << path;
        EXPECT_FALSE(lasts.empty()) << path;
        // Length is counted in characters, while the width on screen depends on the glyphs:
        // "Williams" has more letters than "Mammow" but many narrow ones. Keeping four candidates
        // instead of one makes it likelier that the widest is among them.
        lastNames = longest(lasts, 4);
        displayNames = longest(names, 4);
        // The player page's first line, for the longest names.
        for (const std::string& f : longest(firsts, 2))
            for (const std::string& l : longest(lasts, 2))
                players.push_back(f + " " + l);

        std::ifstream t(DATA + "about-template.txt");
        std::string text(std::istreambuf_iterator<char>(t), {});
        // Only the first "%s" is replaced, and a template without one is kept unchanged.
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, "1.0.5");
        // The thirteen line breaks push the template's first line down to the fourteenth, so this
        // text tests the height of its field as much as the width.
        about = std::string(13, '\n') + text;
    }
};

// One row of the table that EveryTextTheGameSetsFits walks through: where a text field is, and how
// to get the texts to try in it.
struct Field
{
    std::string movie;
    // Dotted names from the screen down to the text field. The part before the first dot must be
    // the screen's own name, because the test cuts it out to move that screen to a frame label.
    std::string path;
    // A function and not a ready list, because the table is built once, before a language is
    // loaded. The test calls it again for each language, and id() then answers from the current
    // pack.
    std::function<Texts(Sources&)> texts;
    //! A frame label of the screen that shows the field, or null.
    const char* label = nullptr;
    //! The field is filled only on the screens that have it.
    bool optional = false;
};

// Gives the texts themselves, whereas `literal` in fields() gives a function that returns them.
// The loop over the team statistics needs the plain list, to choose between several before
// wrapping one.
Texts lit(std::initializer_list<const char*> list)
{
    return Texts(list.begin(), list.end());
}

// The screen names of "btnOk" and "btnBack" the menu layer fills on every
// screen of a movie that has them.
const char* const FRONT_SCREENS[] = {"HelpMenu",         "ConfirmationMenu", "TeamSelectionMenu", "StatisticsMenu",
                                     "StatInfoMenu",     "PlayoffTableMenu", "StandingsMenu",     "ScheduleMenu",
                                     "VsMenu",           "MainMenu",         "GameModeMenu",      "InfoMenu",
                                     "SettingsMenu",     "GameSettingsMenu", "SoundSettingsMenu", "OthersSettingsMenu",
                                     "RssSettingsMenu",  "SeasonMenu",       "SeasonWeekMenu",    "PlayoffsMenu",
                                     "PlayoffsMainMenu", "AboutMenu",        "NoticeMenu"};
const char* const MATCH_SCREENS[] = {"PauseMenu",    "TeamStatsMenu",     "ConfirmationMenu",
                                     "SettingsMenu", "SoundSettingsMenu", "OthersSettingsMenu"};
const char* const ROSTER_SCREENS[] = {"RosterTreeOff", "RosterTreeDef", "RosterPlayers", "RosterIndividual"};

std::vector<Field> fields()
{
    auto ids = [](std::initializer_list<int32_t> list) {
        // The ids are copied into a vector that the returned lambda owns. An initializer_list only
        // points at a temporary array, which is gone by the time the test calls the lambda.
        std::vector<int32_t> v(list);
        return [v](Sources& s) {
            Texts out;
            for (int32_t i : v)
                out.push_back(s.id(i));
            return out;
        };
    };
    auto literal = [](std::initializer_list<const char*> list) {
        // Copied for the same reason as the ids above; these texts are the same in every language.
        const Texts v(list.begin(), list.end());
        return [v](Sources&) { return v; };
    };
    auto teams = [](Sources& s) { return s.teams; };
    // The fixed rows come first, and the loops below append those whose paths follow a pattern. A
    // path may occur in more than one row, as each row is measured separately.
    std::vector<Field> f = {
        // Front end: the menus of the main screens.
        {"menu.swf", "MainMenu.MenuTitle.text", ids({78})},
        {"menu.swf", "MainMenu.btnQuickplay.text", ids({3})},
        {"menu.swf", "MainMenu.btnGameType.text", ids({5})},
        {"menu.swf", "MainMenu.btnSettings.text", ids({32})},
        {"menu.swf", "GameModeMenu.MenuTitle.text", ids({79})},
        {"menu.swf", "GameModeMenu.btnExhibition.text", ids({8})},
        {"menu.swf", "GameModeMenu.btnSeason.text", ids({9})},
        {"menu.swf", "GameModeMenu.btnPlayoffs.text", ids({10})},
        {"menu.swf", "InfoMenu.MenuTitle.text", ids({141})},
        {"menu.swf", "InfoMenu.btnSettings.text", ids({32})},
        {"menu.swf", "InfoMenu.btnHelp.text", ids({33})},
        {"menu.swf", "InfoMenu.btnAbout.text", ids({31})},
        {"menu.swf", "InfoMenu.btnTwitter.text", ids({7})},
        {"menu.swf", "AboutMenu.text", [](Sources& s) { return Texts{s.about}; }},
        {"menu.swf", "HelpMenu.counter", literal({"1/32", "32/32"})},
        {"menu.swf", "ConfirmationMenu.Question.text", ids({107})},
        {"menu.swf", "ConfirmationMenu.btnYes.text", ids({69})},
        {"menu.swf", "ConfirmationMenu.btnNo.text", ids({70})},
        {"menu.swf", "NoticeMenu.Message.text", ids({102, 103, 104, 105})},
        // Team selection and the match-up.
        {"menu.swf", "TeamSelectionMenu.MenuTitle.text", ids({74, 75})},
        {"menu.swf", "TeamSelectionMenu.TeamTitle", teams},
        {"menu.swf", "TeamSelectionMenu.btnOff.text", [](Sources& s) { return Texts{fill(s.id(76), {"100"})}; }},
        {"menu.swf", "TeamSelectionMenu.btnDef.text", [](Sources& s) { return Texts{fill(s.id(77), {"100"})}; }},
        {"menu.swf", "VsMenu.MenuTitle.text",
         [](Sources& s) {
             // Eight titles in all: one with its number filled in, one plain, and the two
             // conferences combined with three rounds each.
             Texts out = {fill(s.id(87), {"17"}), s.id(139)};
             for (int32_t conference : {134, 135})
                 for (int32_t round : {136, 137, 138})
                     out.push_back(s.id(conference) + " " + s.id(round));
             return out;
         }},
        {"menu.swf", "VsMenu.subtitle1",
         [](Sources& s) {
             Texts out;
             for (int32_t day = 150; day <= 156; ++day)
                 out.push_back(s.id(day) + " " + s.id(88));
             return out;
         }},
        {"menu.swf", "VsMenu.subtitle2",
         [](Sources& s) {
             // Twelve months with up to three places each, so at most 36 texts. longest() removes
             // repeated locations first, so two teams of the same city take one place, not two.
             Texts out;
             for (int32_t month = 117; month <= 128; ++month)
                 for (const std::string& place : longest(s.locations, 3))
                     out.push_back(s.id(month) + " 30th @ " + place);
             return out;
         }},
        // Statistics.
        {"menu.swf", "StatisticsMenu.MenuTitle.text", ids({84})},
        {"menu.swf", "StatisticsMenu.btnPassing.text", ids({43})},
        {"menu.swf", "StatisticsMenu.btnRushing.text", ids({44})},
        {"menu.swf", "StatisticsMenu.btnReceiving.text", ids({45})},
        {"menu.swf", "StatisticsMenu.btnDefense.text", ids({46})},
        {"menu.swf", "StatInfoMenu.MenuTitle.text", ids({85})},
        {"menu.swf", "StatInfoMenu.type", literal({"Passing", "Rushing", "Receiving", "Defense"})},
        {"menu.swf", "StatInfoMenu.title0", literal({"NAME"})},
        // Standings, schedule and the bracket.
        {"menu.swf", "StandingsMenu.MenuTitle.text", ids({86})},
        {"menu.swf", "StandingsMenu.btnSliderLeft.text", ids({47, 48, 49, 50})},
        {"menu.swf", "StandingsMenu.btnSliderRight.text", ids({47, 48, 49, 50})},
        {"menu.swf", "StandingsMenu.group.text",
         [](Sources& s) {
             Texts out;
             for (int32_t conference : {134, 135})
                 for (int32_t division = 47; division <= 50; ++division)
                     out.push_back(s.id(conference) + " " + s.id(division));
             return out;
         }},
        {"menu.swf", "ScheduleMenu.MenuTitle.text", ids({83})},
        {"menu.swf", "PlayoffTableMenu.MenuTitle.text", ids({92})},
        // Settings.
        {"menu.swf", "SettingsMenu.MenuTitle.text", ids({80})},
        {"menu.swf", "SettingsMenu.btnGameSettings.text", ids({57})},
        {"menu.swf", "SettingsMenu.btnSoundSettings.text", ids({58})},
        {"menu.swf", "SettingsMenu.btnOthersSettings.text", ids({59})},
        {"menu.swf", "SettingsMenu.btnRss.text", ids({71})},
        {"menu.swf", "GameSettingsMenu.MenuTitle.text", ids({57, 80})},
        {"menu.swf", "GameSettingsMenu.QuarterLength.title", ids({97})},
        {"menu.swf", "GameSettingsMenu.Difficulty.title", ids({98})},
        {"menu.swf", "GameSettingsMenu.FavTeam.title", ids({99})},
        {"menu.swf", "GameSettingsMenu.QuarterLength.value",
         [](Sources& s) {
             return Texts{"2 " + s.id(167), "15 " + s.id(167)};
         }},
        {"menu.swf", "GameSettingsMenu.Difficulty.value", ids({93, 94, 95})},
        {"menu.swf", "RssSettingsMenu.MenuTitle.text", ids({90})},
        {"menu.swf", "RssSettingsMenu.RSSSwitch.title", ids({72})},
        {"menu.swf", "RssSettingsMenu.RSSSwitch.value_off", ids({101})},
        {"menu.swf", "RssSettingsMenu.RSSSwitch.value_on", ids({100})},
        {"menu.swf", "RssSettingsMenu.btnYes.text", ids({69}), "showPOP"},
        {"menu.swf", "RssSettingsMenu.btnNo.text", ids({70}), "showPOP"},
        {"menu.swf", "RssSettingsMenu.rss_warning", ids({162}), "showPOP"},
        // Season and playoff hubs.
        {"menu.swf", "SeasonMenu.MenuTitle.text", ids({81})},
        {"menu.swf", "SeasonMenu.btnNew.text", ids({12})},
        {"menu.swf", "SeasonMenu.btnLoad.text", ids({13})},
        {"menu.swf", "PlayoffsMenu.MenuTitle.text", ids({82})},
        {"menu.swf", "PlayoffsMenu.btnNew.text", ids({12})},
        {"menu.swf", "PlayoffsMenu.btnLoad.text", ids({13})},
        {"menu.swf", "SeasonWeekMenu.MenuTitle.text", ids({81})},
        {"menu.swf", "SeasonWeekMenu.btnSchedule.text", ids({108, 2, 39})},
        {"menu.swf", "SeasonWeekMenu.btnNextGame.text", ids({51})},
        {"menu.swf", "SeasonWeekMenu.btnStats.text", ids({40})},
        {"menu.swf", "SeasonWeekMenu.btnRosters.text", ids({29})},
        {"menu.swf", "SeasonWeekMenu.btnSettings.text", ids({32})},
        {"menu.swf", "SeasonWeekMenu.btnStandings.text", ids({41})},
        {"menu.swf", "SeasonWeekMenu.btnSaveAndQuit.text", ids({42})},
        {"menu.swf", "PlayoffsMainMenu.MenuTitle.text", ids({82})},
        {"menu.swf", "PlayoffsMainMenu.btnNextGame.text", ids({51, 2, 53})},
        {"menu.swf", "PlayoffsMainMenu.btnStats.text", ids({40})},
        {"menu.swf", "PlayoffsMainMenu.btnRosters.text", ids({29})},
        {"menu.swf", "PlayoffsMainMenu.btnSettings.text", ids({32})},
        {"menu.swf", "PlayoffsMainMenu.btnPlayoffTable.text", ids({52})},
        {"menu.swf", "PlayoffsMainMenu.btnSaveAndQuit.text", ids({42})},

        // The match's menu.
        {"ig_menu.swf", "PauseMenu.quarterTitle", ids({163, 164, 165, 166, 133})},
        {"ig_menu.swf", "PauseMenu.btnResume.text", ids({35})},
        {"ig_menu.swf", "PauseMenu.btnTimeout.text",
         [](Sources& s) {
             return Texts{fill(s.id(37), {"0"}), fill(s.id(37), {"3"})};
         }},
        {"ig_menu.swf", "PauseMenu.btnInstantPlay.text", ids({36})},
        {"ig_menu.swf", "PauseMenu.btnRosters.text", ids({29})},
        {"ig_menu.swf", "PauseMenu.btnStats.text", ids({38})},
        {"ig_menu.swf", "PauseMenu.btnSettings.text", ids({32})},
        {"ig_menu.swf", "PauseMenu.btnQuit.text", ids({34})},
        {"ig_menu.swf", "TeamStatsMenu.Title", ids({109, 129, 130, 131, 132, 133})},
        {"ig_menu.swf", "TeamStatsMenu.btnBack.text", ids({1, 2})},
        {"ig_menu.swf", "ConfirmationMenu.question", ids({157, 158, 159})},
        {"ig_menu.swf", "ConfirmationMenu.btnYes.text", ids({69})},
        {"ig_menu.swf", "ConfirmationMenu.btnNo.text", ids({70})},
        {"ig_menu.swf", "SettingsMenu.MenuTitle.text", ids({80})},
        {"ig_menu.swf", "SettingsMenu.btnSoundSettings.text", ids({58})},
        {"ig_menu.swf", "SettingsMenu.btnOthersSettings.text", ids({59})},

        // The roster editor.
        {"roster.swf", "RosterTreeOff.MenuTitle.text", ids({161})},
        {"roster.swf", "RosterTreeDef.MenuTitle.text", ids({161})},
        {"roster.swf", "RosterTreeOff.btnSliderLeft.text", literal({"D"})},
        {"roster.swf", "RosterTreeOff.btnSliderRight.text", literal({"D"})},
        {"roster.swf", "RosterTreeDef.btnSliderLeft.text", literal({"0"})},
        {"roster.swf", "RosterTreeDef.btnSliderRight.text", literal({"0"})},
        // The headings the movie's own script fills with the role chosen on
        // a tree: its longest names.
        {"roster.swf", "RosterPlayers.heading", literal({"Right Outside Linebacker", "Left Outside Linebacker"})},
        {"roster.swf", "RosterIndividual.heading", literal({"Right Outside Linebacker", "Left Outside Linebacker"})},
        {"roster.swf", "RosterPlayers.btnPlayerInfo.text", ids({73})},
        {"roster.swf", "RosterIndividual.btnPlayerInfo.text", ids({73})},
        {"roster.swf", "RosterIndividual.info",
         [](Sources& s) {
             // Each text has two line breaks and so at least three lines. misfit() checks every
             // laid-out line separately, which covers both the long name on the first line and the
             // depth of the last one.
             Texts out;
             for (const std::string& name : s.players)
                 out.push_back("ROLB #99 " + name + "\nOVR: 99\n" + s.id(8266) + ": 99 " + s.id(8267) + ": 99 " +
                               s.id(8268) + ": 99 \n" + s.id(8254) + ": 99 " + s.id(8255) + ": 99 " + s.id(8256) +
                               ": 99 ");
             return out;
         }},

        // The pop-ups over the match.
        {"tutorial.swf", "TutorialPopUp.touch_screen", ids({8227})},
        {"tutorial.swf", "TutorialPopUp.title", ids({8228, 8230, 8232, 8234, 8236, 8238, 8240, 8242, 8244, 8248})},
        {"tutorial.swf", "TutorialPopUp.description",
         ids({8229, 8231, 8233, 8235, 8237, 8239, 8241, 8243, 8245, 8249})},
    };

    // Rows, cells and lines the screens fill in turn.
    for (int r = 1; r <= 3; ++r)
        f.push_back({"menu.swf", format("ScheduleMenu.btn%d.text", r), [](Sources& s) {
                         // A bare "17 -" and two lines per team: with 32 teams that makes 65 texts
                         // for each of the three buttons.
                         Texts out = {"17 -"};
                         for (const std::string& team : s.teams) {
                             out.push_back("17 - 12/31 VS " + team);
                             out.push_back("17 - 12/31 @ " + team);
                         }
                         return out;
                     }});
    for (int i = 0; i < 4; ++i) {
        f.push_back({"menu.swf", format("StandingsMenu.group.Info%d.team", i), teams});
        f.push_back({"menu.swf", format("StandingsMenu.group.Info%d.score", i), literal({"11-6-0", "0-0-0"})});
    }
    // Eight rows of five columns: column 0 takes a last name and columns 1 to 4 take numbers. The
    // path joins row and column, so r = 3 and c = 1 give "StatInfoMenu.c31".
    for (int r = 0; r < 8; ++r) {
        f.push_back({"menu.swf", format("StatInfoMenu.c%d0", r), [](Sources& s) { return s.lastNames; }});
        for (int c = 1; c <= 4; ++c)
            f.push_back({"menu.swf", format("StatInfoMenu.c%d%d", r, c), literal({"9999.9", "158.3", "999"})});
    }
    for (int c = 1; c <= 4; ++c)
        f.push_back({"menu.swf", format("StatInfoMenu.title%d", c),
                     literal({"RAT", "YDS", "TD", "INT", "ATT", "YDS/ATT", "REC", "YDS/REC", "TKL", "SACKS"})});
    // The loop above already has a row for this cell with numbers. This one adds the word that can
    // stand there instead, and both are measured.
    f.push_back({"menu.swf", "StatInfoMenu.c31", literal({"EMPTY"})});
    for (int k = 1; k <= 6; ++k) {
        f.push_back({"roster.swf", format("RosterPlayers.grpCapsuls.btn%d.number", k), literal({"6"})});
        f.push_back({"roster.swf", format("RosterPlayers.grpCapsuls.btn%d.stats", k), [](Sources& s) {
                         Texts out;
                         for (const std::string& name : s.displayNames)
                             out.push_back("#99 " + name + ": 99");
                         return out;
                     }});
    }
    const char* const stats[] = {"Score", "TotalYard", "PassYard", "RushYard", "FirstDown", "SackInt", "PossTime"};
    for (int i = 0; i < 7; ++i) {
        // The string ids run in the order of `stats`, from 110 for "Score" to 116 for "PossTime".
        // Moving an entry of that array would pair fields with the wrong titles.
        const int32_t label = 110 + i;
        f.push_back(
            {"ig_menu.swf", format("TeamStatsMenu.%s", stats[i]), [label](Sources& s) { return Texts{s.id(label)}; }});
        // Indices 5 and 6 are "SackInt" and "PossTime", whose values have their own form; the
        // other five share the plain numbers. These indices must follow a change in the order of
        // `stats`.
        const Texts values = i == 5 ? lit({"12 / 4"}) : i == 6 ? lit({"100%"}) : lit({"99", "999", "-99"});
        for (const char* side : {"Left", "Right"})
            f.push_back(
                {"ig_menu.swf", format("TeamStatsMenu.%s%s", stats[i], side), [values](Sources&) { return values; }});
    }
    // The settings screens both movies have.
    for (const char* movie : {"menu.swf", "ig_menu.swf"}) {
        // `movie` is captured by reference, which is enough because `add` is used only within this
        // turn of the loop. The string in the row is copied from it at once.
        auto add = [&](const std::string& path, std::function<Texts(Sources&)> t) { f.push_back({movie, path, t}); };
        add("SoundSettingsMenu.MenuTitle.text", ids({58, 80}));
        add("SoundSettingsMenu.btSound.title", ids({60}));
        add("SoundSettingsMenu.btSound.value_off", ids({101}));
        add("SoundSettingsMenu.btSound.value_on", ids({100}));
        add("OthersSettingsMenu.MenuTitle.text", ids({59, 80}));
        add("OthersSettingsMenu.Tutorial.title", ids({147}));
        add("OthersSettingsMenu.Vibration.title", ids({67}));
        for (const char* row : {"Tutorial", "Vibration"}) {
            add(std::string("OthersSettingsMenu.") + row + ".value_off", ids({101}));
            add(std::string("OthersSettingsMenu.") + row + ".value_on", ids({100}));
        }
        // Paired by position with the rows named in the loop below: "Music" gets 61, "Sfx" 62 and
        // "Voice" 63.
        const int32_t titles[] = {61, 62, 63};
        int k = 0;
        for (const char* row : {"Music", "Sfx", "Voice"}) {
            // Taken into a local of this turn so that the lambda can keep its value. By the time
            // the test runs the lambda, `k` and `titles` no longer exist.
            const int32_t title = titles[k++];
            add(std::string("SoundSettingsMenu.") + row + ".title", [title](Sources& s) { return Texts{s.id(title)}; });
            add(std::string("SoundSettingsMenu.") + row + ".value", literal({"0", "100"}));
        }
    }
    // "OK" and "Back", which the menu layer sets on every screen that has them.
    const struct
    {
        const char* movie;
        const char* const* screens;
        std::size_t count;
    } movies[] = {{"menu.swf", FRONT_SCREENS, std::size(FRONT_SCREENS)},
                  {"ig_menu.swf", MATCH_SCREENS, std::size(MATCH_SCREENS)},
                  {"roster.swf", ROSTER_SCREENS, std::size(ROSTER_SCREENS)}};
    for (const auto& m : movies)
        for (std::size_t i = 0; i < m.count; ++i) {
            // Marked optional because not every screen has both buttons: the 33 screens give 66
            // rows, and the test passes over those it cannot find. A screen name in the lists must
            // therefore be spelled exactly as in the movie, since a wrong one is skipped without a
            // failure.
            f.push_back({m.movie, format("%s.btnBack.text", m.screens[i]), ids({1}), nullptr, true});
            f.push_back({m.movie, format("%s.btnOk.text", m.screens[i]), ids({0}), nullptr, true});
        }
    return f;
}

// Where a laid-out line reaches beyond its field or the screen, or "". A
// line wholly beside the screen counts only when `hidden` is false (a clip
// may wait there, or slide in from there).
std::string misfit(edit_text_character* field, bool hidden = false)
{
    // The field's rectangle and the line offsets are in the field's own coordinates, in twentieths
    // of a pixel, and the world matrix takes them to the screen. The function reads the glyph
    // records the field holds at the moment, so a text has to be set before the call.
    const kxswf::rect& box = field->m_def->m_rect;
    const kxswf::matrix world = field->get_world_matrix();
    std::string out;
    for (int32_t i = 0; i < field->m_text_glyph_records.size(); ++i) {
        const kxswf::text_glyph_record& r = field->m_text_glyph_records[i];
        // A record without glyphs draws nothing, so it cannot leave the field.
        if (r.m_glyphs.size() == 0)
            continue;
        float width = 0;
        for (int32_t g = 0; g < r.m_glyphs.size(); ++g)
            width += r.m_glyphs[g].m_advance;
        // The line's box as the layout stacks lines: from the text height
        // above the baseline to one line height below that.
        const kxswf::font* f = r.m_font.get_ptr();
        // Scales the font's height to the size of the text: a text height of 240 with a font
        // height of 1200 and 1000 units per em gives 288. Without a font or usable measures, the
        // text height alone is taken, which also avoids a division by zero.
        const float units = f ? f->get_units_per_em() : 0;
        const float height =
            f && units > 0 && f->get_height() > 0 ? r.m_text_height * f->get_height() / units : r.m_text_height;
        const float x0 = r.m_x_offset, x1 = r.m_x_offset + width;
        // The offset is the baseline. With a baseline at 240, a text height of 240 and a line
        // height of 288, the line reaches from 0 to 288, so 48 units lie below the baseline for
        // letters such as "g".
        const float y0 = r.m_y_offset - r.m_text_height, y1 = y0 + height;
        char line[256];
        // One unit, a twentieth of a pixel, is allowed on each side, so that rounding in the
        // layout does not count as a misfit. The messages divide by 20 to give pixels.
        if (x0 < box.x_min - 1 || x1 > box.x_max + 1 || y0 < box.y_min - 1 || y1 > box.y_max + 1) {
            std::snprintf(line, sizeof line, " line %d reaches %.0f..%.0f x %.0f..%.0f of a %.0f x %.0f field;",
                          static_cast<int>(i), x0 / 20, x1 / 20, y0 / 20, y1 / 20, box.x_max / 20, box.y_max / 20);
            out += line;
        }
        kxswf::point a, b;
        world.transform(&a, kxswf::point(x0, y0));
        world.transform(&b, kxswf::point(x1, y1));
        // Two opposite corners are transformed, and min and max put them in order again, because a
        // matrix that mirrors the field swaps left with right or top with bottom.
        const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        // The screen is 480 x 320 pixels, or 9600 x 6400 units. A line counts as beside it only
        // when no part shows, for example when its left edge is at 9600 or more.
        const bool beside = right <= 0 || left >= 480 * 20 || bottom <= 0 || top >= 320 * 20;
        // Here a whole pixel of overlap is allowed: a right edge at 9620 passes and one at 9621
        // does not. With `hidden` set, a line from 9500 to 9700 is still reported, because part of
        // it shows and it is cut by the edge.
        if ((left < -20 || right > 480 * 20 + 20 || top < -20 || bottom > 320 * 20 + 20) && !(hidden && beside)) {
            std::snprintf(line, sizeof line, " line %d is drawn at %.0f..%.0f x %.0f..%.0f, off the screen;",
                          static_cast<int>(i), left / 20, right / 20, top / 20, bottom / 20);
            out += line;
        }
    }
    return out;
}

// Every text field below a character.
void collect(character* c, std::vector<edit_text_character*>* out)
{
    // Callers may pass a null character, which adds nothing to the list.
    if (!c)
        return;
    if (c->is(kxswf::AS_EDIT_TEXT))
        out->push_back(static_cast<edit_text_character*>(c));
    // Goes down through nested sprites, depth first, so fields at every level of them are found.
    // The pointers collected belong to the movie and hold only as long as it keeps those
    // characters.
    if (c->is(kxswf::AS_SPRITE)) {
        kxswf::display_list& list = static_cast<kxswf::sprite_instance*>(c)->get_display_list();
        for (int i = 0; i < list.size(); ++i)
            collect(list.get_character(i), out);
    }
}

class TextInsideItsField : public testing::Test
{
protected:
    void SetUp() override
    {
        // SetAppPath changes a global of the whole program. The copy lets TearDown put it back, so
        // tests that run later in the same process see the path they had.
        std::memcpy(m_savedPath, g_appPath, sizeof m_savedPath);
        ASSERT_TRUE(SetAppPath(DATA.c_str()));
        // The menu layer deletes the installed handler when it finishes.
        new kxswftest::MemoryRenderHandler();
        RazidaZO::InitializationParameters p;
        p.m_glyphCacheWidth = p.m_glyphCacheHeight = 512;
        p.m_bitmapGlyphCacheWidth = p.m_bitmapGlyphCacheHeight = 512;
        RazidaZO::Initialize(p);
        // The game's own rule from a movie's font name to its file.
        RazidaZO::SetFontFileCallback(get_fontfile);
        src.read();
    }
    void TearDown() override
    {
        // The menus must go before Finalize, while the player library they use is still running.
        // Left to the fixture's destructor, they would be destroyed after it.
        m_movies.clear();
        RazidaZO::Finalize();
        std::memcpy(g_appPath, m_savedPath, sizeof m_savedPath);
    }

    // Loads a movie the first time it is asked for and returns the same one afterwards. The
    // fixture keeps ownership, and the unique_ptr keeps the returned address valid when the vector
    // grows.
    RuduVA* movie(const std::string& name)
    {
        for (auto& m : m_movies)
            if (m.first == name)
                return m.second.get();
        m_movies.emplace_back(name, std::make_unique<RuduVA>());
        RuduVA* menu = m_movies.back().second.get();
        // A failed load is not reported here, so both tests check GetRoot() before they use the
        // movie.
        menu->Load(name.c_str());
        // The same size that misfit() takes for the screen; a change to one has to be made in the
        // other.
        menu->SetViewport(0, 0, 480, 320);
        menu->Update(0, false);
        return menu;
    }

    Sources src;
    // Google Test makes a new fixture for each test, so the movies are shared between the fields
    // and languages of one test, but not between the two tests.
    std::vector<std::pair<std::string, std::unique_ptr<RuduVA>>> m_movies;
    char m_savedPath[APP_PATH_SIZE];
};
} // namespace

// The movies' own labels (arrows, signs, captions) as they load; a clip
// that slides in from beside the screen is measured where it is.
TEST_F(TextInsideItsField, EveryLabelOfTheMoviesFits)
{
    for (const char* name : {"menu.swf", "ig_menu.swf", "roster.swf", "tutorial.swf"}) {
        RuduVA* menu = movie(name);
        ASSERT_NE(menu->GetRoot(), nullptr) << name;
        std::vector<edit_text_character*> found;
        collect(menu->GetFlashRoot(), &found);
        // Without this check, a movie in which no field is found would pass, as the loop below
        // would have nothing to measure.
        EXPECT_GT(found.size(), 0u) << name;
        for (edit_text_character* field : found) {
            const std::string bad = misfit(field, true);
            EXPECT_EQ(bad, "") << name << " " << field->get_name().c_str() << " \"" << field->m_text.c_str() << "\"";
        }
    }
}

TEST_F(TextInsideItsField, EveryTextTheGameSetsFits)
{
    // Built once for all languages; only the calls to `texts` below depend on the pack that is
    // current.
    const std::vector<Field> all = fields();
    // The language is the outer loop, so one load and switch of the pack serves the whole table.
    // The ASSERTs end the test at a pack that fails, since going on would measure the wrong
    // language.
    for (int32_t language = 0; language < StringManager::NUM_LANGUAGES; ++language) {
        ASSERT_EQ(src.strings.loadPack(language), 0);
        ASSERT_TRUE(src.strings.switchPack(language));
        for (const Field& f : all) {
            RuduVA* menu = movie(f.movie);
            ASSERT_NE(menu->GetRoot(), nullptr) << f.movie;
            // "MainMenu.btnQuickplay.text" gives "MainMenu".
            const std::string screen = f.path.substr(0, f.path.find('.'));
            // The jump has to come before Find, because the field may exist only in the frames of
            // that label, as with the "showPOP" rows of "RssSettingsMenu".
            if (f.label)
                menu->GotoFrame(screen.c_str(), f.label, false);
            character* c = menu->Find(f.path.c_str());
            // Only an optional row may lack its field. For the others, a missing field ends the
            // test, so a renamed clip is noticed instead of going unmeasured.
            if (!c && f.optional)
                continue;
            ASSERT_NE(c, nullptr) << f.movie << " has no " << f.path;
            // The cast below is not checked at run time, so the type has to be confirmed first.
            ASSERT_TRUE(c->is(kxswf::AS_EDIT_TEXT)) << f.movie << " " << f.path << " is no text field";
            edit_text_character* field = static_cast<edit_text_character*>(c);
            for (const std::string& text : f.texts(src)) {
                // The new text replaces the one before it and has to be set before misfit() reads
                // the lines. `hidden` stays false here, so a text wholly beside the screen is also
                // a failure.
                menu->SetText(c, text.c_str());
                const std::string bad = misfit(field);
                EXPECT_EQ(bad, "") << f.movie << " " << f.path << " (" << StringManager::LANGUAGES[language] << ") \""
                                   << text << "\":" << bad;
            }
            // The movie is kept for the following rows and languages, so the screen is sent back
            // to "show"; otherwise later fields would be looked up in the frame this row left
            // behind.
            if (f.label)
                menu->GotoFrame(screen.c_str(), "show", false);
        }
    }
}
