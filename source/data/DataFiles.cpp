/*
 * Holds the list of data file names and patterns, turns it into concrete names and checks names
 * against it. For a pattern with placeholders, expand picks the values and hands them to format,
 * which fills them in; listed works the other way and matches a finished name against the
 * patterns. format refuses a pattern that find does not know, so a new pattern must enter ENTRIES
 * before a name can be formed from it. Team names and rosters come from TeamStatInfos, so the
 * player picture names depend on what has been loaded by then.
 */
#include "DataFiles.h"

#include "Structs.h"

#include "StringManager.h"
#include "TeamStatInfo.h"

#include <cstdio>
#include <cstring>

namespace DataFiles
{
namespace
{
using V = Values;
using K = Kind;

// The directives of a pattern must agree with its Values: expand passes integers for Tips and
// Plays and texts for the other placeholder kinds, and a %s filled with an integer would be
// undefined behaviour in snprintf. matchesPattern understands just %s and %0Nd with N from 1 to 9,
// so another directive would be compared as literal text.
const Entry ENTRIES[] = {
    // Tables and their named constants.
    {"Gameplay_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Menu_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Playbook_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Playbook2_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Schedule_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Stats_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Res_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Res_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Gameplay_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Animation_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Menu_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"System_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Schedule_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Localization_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Playbook_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_font_med_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_loading_tip_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_mini_logos_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_splash_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_exhibition_logos_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_playbook_module_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_maneuver_icons_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    // String sheets: "<sheet>.<language>".
    {"menu.%s", V::Languages, K::Strings, "StringManager::loadPackSheet"},
    {"role.%s", V::Languages, K::Strings, "StringManager::loadPackSheet"},
    {"misc.%s", V::Languages, K::Strings, "StringManager::loadPackSheet"},
    // Sprite sheets.
    {"font_med.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"maneuver_icons.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"playbook_module.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"splash.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"exhibition_logos.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"mini_logos.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"loading_tip.bsprite", V::None, K::Sprite, "Hud::LoadTips"},
    {"gamepad.bsprite", V::None, K::Sprite, "GamePad"},
    // The sheets' pictures: the sheet's base name with ".png" (ASprite::loadPicture).
    {"font_med.png", V::None, K::Picture, "SpriteManager"},
    {"maneuver_icons.png", V::None, K::Picture, "SpriteManager"},
    {"playbook_module.png", V::None, K::Picture, "SpriteManager"},
    {"splash.png", V::None, K::Picture, "SpriteManager"},
    {"exhibition_logos.png", V::None, K::Picture, "SpriteManager"},
    {"mini_logos.png", V::None, K::Picture, "SpriteManager"},
    {"gamepad.png", V::None, K::Picture, "GamePad"},
    // Pictures.
    {"tavrolin_logo.png", V::None, K::Picture, "Application"},
    {"loading_tip%02d.png", V::Tips, K::Picture, "Hud::LoadTips"},
    {"tvp_unkwon.png", V::None, K::Picture, "HudPopups"},
    {"%s_home.tga", V::Teams, K::Picture, "Team::GetTeamTextureName"},
    {"%s_away.tga", V::Teams, K::Picture, "Team::GetTeamTextureName"},
    {"stadium_logo_%s.tga", V::Teams, K::Picture, "Stadium::LogoName"},
    {"blue_indicator_circle.tga", V::None, K::Picture, "Stadium"},
    {"blue_indicator_circle2.tga", V::None, K::Picture, "Stadium"},
    {"neutral_indicator_circle.tga", V::None, K::Picture, "Stadium"},
    {"target.tga", V::None, K::Picture, "Stadium"},
    {"arrow.tga", V::None, K::Picture, "Stadium"},
    {"arrow2.tga", V::None, K::Picture, "Stadium"},
    {"shadow.tga", V::None, K::Picture, "Stadium"},
    {"redArrowHead.tga", V::None, K::Picture, "Stadium::route arrows"},
    {"helmet_logo_%s.tga", V::Teams, K::Picture, "GSPresentation: the home helmet"},
    {"helmet_logo_%s%s.tga", V::Mirrored, K::Picture, "GSPresentation: the away helmet"},
    {"tl_%s.png", V::Teams, K::Picture, "GSSummary"},
    {"ts_%s.png", V::Teams, K::Picture, "statistics screens"},
    {"bg_logo_%s.png", V::Teams, K::Picture, "season and roster screens"},
    {"roster_unkwon.png", V::None, K::Picture, "roster screens"},
    {"roster_%s_%s_%s.png", V::Players, K::Picture, "roster screens"},
    {"tvp_%s_%s_%s.png", V::Players, K::Picture, "TV presentation head-shots"},
    {"stadium_bg_%s%s.png", V::Backdrops, K::Picture, "play-calling menu"},
    {"pb%03d.tga", V::Plays, K::Picture, "play-calling menu: PreloadTextures"},
    {"about-template.txt", V::None, K::Text, "AboutMenu"},
    {"blueArrowHead.tga", V::None, K::Picture, "Stadium::route arrows"},
    // Scenes: the stadiums, the player models, the animation libraries, the cover flow.
    {"stadium_%s.bdae", V::Stadiums, K::Scene, "GameplayManager::LoadStadium"},
    {"model_reference_mid_100.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_mid_250.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_mid_400.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_fat_100.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_fat_250.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_fat_400.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_active_spin.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_360.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_curl_low.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_jump_onehand.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_leaping.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_regular.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_gesture_touchdown.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_qb.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_qb_sack.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_run_no_dummy.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_run_with_dummy.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_scrimmage.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_spin.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_spin2.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_step.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_step2.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_transitions_stances.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_truck.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_truck2.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_wrap_up_spoon.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mis_tackle_1m.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"playbook_coverflow.bdae", V::None, K::Scene, "SpinMenu"},
    {"playbook_coverflow_2.bdae", V::None, K::Scene, "SpinMenu"},
    {"playbook_coverflow_3.bdae", V::None, K::Scene, "SpinMenu"},
    {"ball.bdae", V::None, K::Scene, "Ball::Load"},
    {"helmet_headbutt.bdae", V::None, K::Scene, "GSPresentation"},
    {"coin_flip.bdae", V::None, K::Scene, "GSPresentation"},
    // The picture the scenes other than the players draw from.
    {"scene_palette.png", V::None, K::Picture, "scene files"},
    // Fonts of the menu movies (get_fontfile: "%s%s.ttf", "%s.fnt").
    {"%s.ttf", V::Fonts, K::Font, "get_fontfile"},
    {"%s italic.ttf", V::Fonts, K::Font, "get_fontfile"},
    {"batang.fnt", V::None, K::Font, "get_fontfile"},
    // The roster movie's arrow fonts, "ArrowLeft" and "ArrowRight".
    {"arrowleft.ttf", V::None, K::Font, "get_fontfile: roster.swf"},
    {"arrowright.ttf", V::None, K::Font, "get_fontfile: roster.swf"},
    // The resource list, the intro movie.
    {"Res.array", V::None, K::ResourceList, "FileManager"},
    {"intro.m4v", V::None, K::Movie, "GSMoviePlayer"},
    // The menu movies.
    {"menu.swf", V::None, K::Movie, "GSMenu::LoadingProcess"},
    {"roster.swf", V::None, K::Movie, "roster state"},
    {"ig_menu.swf", V::None, K::Movie, "GSPauseMenu::Preload"},
    {"tutorial.swf", V::None, K::Movie, "Tutorial"},
};

// Taken from the array itself, so adding or removing a row needs no second change.
constexpr std::size_t ENTRY_COUNT = sizeof(ENTRIES) / sizeof(ENTRIES[0]);

// Both node lists are macros rather than constants because the compiler joins only adjacent string
// literals into one text.
#define PLAYER_NODES "Bip01 Bip01_Pelvis Dummy01 Dummy_ball_R Dummy_front Dummy_back"
// The trailing space separates one pair from the next: "01" gives "start_player01 end_player01 ".
// The stadium list therefore ends with a space, which code that splits it has to accept.
#define ENTRANCE_NODES(n) "start_player" n " end_player" n " "
// The libraries hold every clip an animation id of the game names: the
// highest is clip 70 of library 10.
constexpr int LIBRARY_CLIPS = 71;

// Keyed by the pattern as ENTRIES spells it, so one stadium row serves the six stadium files. That
// row names 28 nodes: six of its own and eleven start and end pairs. The mix_ and mis_ libraries
// have no rows here because sceneContent answers for them with one shared record.
const SceneContent SCENES[] = {
    {"stadium_%s.bdae",
     "poto_nord poto_sud teamlogo sector03 Cam01_intro Cam02_player_entrance " ENTRANCE_NODES("01") ENTRANCE_NODES("02")
         ENTRANCE_NODES("03") ENTRANCE_NODES("04") ENTRANCE_NODES("05") ENTRANCE_NODES("06") ENTRANCE_NODES("07")
             ENTRANCE_NODES("08") ENTRANCE_NODES("09") ENTRANCE_NODES("10") ENTRANCE_NODES("11"),
     1},
    {"model_reference_mid_100.bdae", PLAYER_NODES, 0},
    {"model_reference_mid_250.bdae", PLAYER_NODES, 0},
    {"model_reference_mid_400.bdae", PLAYER_NODES, 0},
    {"model_reference_fat_100.bdae", PLAYER_NODES, 0},
    {"model_reference_fat_250.bdae", PLAYER_NODES, 0},
    {"model_reference_fat_400.bdae", PLAYER_NODES, 0},
    {"playbook_coverflow.bdae", "OBJ_00 OBJ_01 OBJ_02 OBJ_03 OBJ_04 OBJ_05 OBJ_06", 3},
    {"playbook_coverflow_2.bdae", "OBJ_00 OBJ_01 OBJ_02 OBJ_03 OBJ_04 OBJ_05 OBJ_06", 3},
    {"playbook_coverflow_3.bdae", "OBJ_00 OBJ_01 OBJ_02 OBJ_03 OBJ_04 OBJ_05 OBJ_06", 3},
    {"helmet_headbutt.bdae", "helmet_left helmet_left01 Camera01", 1},
    {"coin_flip.bdae", "", 1},
};
} // namespace

// Looks for a row of its own first and falls back to the shared library record. The argument is
// the list's pattern, not an expanded name: "stadium_%s.bdae" is found, "stadium_alpha_day.bdae"
// is not. A scene such as "ball.bdae", with neither a row nor a library prefix, gives null.
const SceneContent* sceneContent(const char* pattern)
{
    // Static, so the returned pointer stays valid after the call. Being shared by the libraries,
    // the record cannot tell which one was asked for; a caller must keep the pattern it passed in.
    static const SceneContent LIBRARY = {"", "Dummy01", LIBRARY_CLIPS};
    if (!pattern)
        return nullptr;
    for (const SceneContent& s : SCENES)
        if (std::strcmp(s.pattern, pattern) == 0)
            return &s;
    const std::size_t n = std::strlen(pattern);
    // The length test comes before the suffix test because pattern + n - 5 would point before the
    // text for a short one such as "mix_". For "mis_tackle_1m.bdae" n is 18, so the suffix is
    // compared from offset 13. find comes last and rejects a name that looks like a library but is
    // not in the list.
    if ((std::strncmp(pattern, "mix_", 4) == 0 || std::strncmp(pattern, "mis_", 4) == 0) && n > 5 &&
        std::strcmp(pattern + n - 5, ".bdae") == 0 && find(pattern))
        return &LIBRARY;
    return nullptr;
}

// The array has FONT_COUNT elements, so a fifth name does not compile until the count is raised,
// while a name taken out would leave a null pointer at the end. Each name is used for two
// patterns, giving for example "dejavusans.ttf" and "dejavusans italic.ttf".
const char* const FONT_NAMES[FONT_COUNT] = {"dejavusans", "_sans", "_serif", "_typewriter"};

// These texts are inserted unchanged into both the scene and the backdrop patterns: "alpha_day"
// gives "stadium_alpha_day.bdae" and "stadium_bg_alpha_day.png". Renaming one therefore means
// renaming both kinds of file.
const char* const STADIUM_NAMES[STADIUM_COUNT] = {"alpha_day", "alpha_evening", "alpha_night",
                                                  "beta_day",  "beta_evening",  "beta_night"};

// Replaces one byte by one byte, so the length stays the same and a std::string's buffer can be
// passed, as expand does. The text must be writable, so a string literal must not be given. Letter
// case is left alone; expand lowers it in a separate step.
char* FixPlayerFileName(char* text)
{
    if (!text)
        return text;
    for (char* c = text; *c; ++c)
        if (*c == '-' || *c == ' ')
            *c = '_';
    return text;
}

// The null marks the end, since no count is published with the array. The pattern is not in
// ENTRIES, so format returns an empty string for it and listed does not accept a screenshot's
// name.
const char* const WRITTEN[] = {"screenshot-%03d.png", nullptr};

// Ends with null like WRITTEN. These names are also kept out of ENTRIES, so listed returns false
// for them and expand never yields them.
const char* const DEVELOPMENT_ONLY[] = {"model_reference_mid_400_NOFINGERS.bdae",
                                        "model_animation_clip.bdae",
                                        "test_model_animation_clip.bdae",
                                        "tex1.png",
                                        "tex2.png",
                                        nullptr};

// The two endings cannot be confused: a name ending in "_swav" does not end in "_wav", because an
// 's' stands before its last three letters. The order of the tests does not matter, and null ends
// the list.
const char* const SOUND_SUFFIXES[] = {"_wav", "_swav", nullptr};

// Gives the count through the parameter because the returned pointer no longer carries the array's
// size. The array is static, so the caller neither frees nor copies it.
const Entry* entries(std::size_t& count)
{
    count = ENTRY_COUNT;
    return ENTRIES;
}

// Compares the text, not the address, so a caller may pass its own copy of a pattern. Placeholders
// get no special meaning here: "menu.%s" is found, a finished name made from it is not; listed
// handles those.
const Entry* find(const char* pattern)
{
    if (!pattern)
        return nullptr;
    for (const Entry& e : ENTRIES)
        if (std::strcmp(e.pattern, pattern) == 0)
            return &e;
    return nullptr;
}

namespace
{
// Walks the pattern and the name together and calls itself for the rest after each step. The whole
// name has to be used up, so extra text at either end makes the match fail. Both arguments must be
// non-null; listed checks its name before calling.
bool matchesPattern(const char* pattern, const char* name)
{
    // An exhausted pattern matches just an exhausted name, which is also where a successful
    // recursion ends.
    if (!*pattern)
        return !*name;
    // Tries the shortest text first and lengthens it until the rest fits. For "%s_home.tga" and
    // "ab_home.tga", taking "a" fails because 'b' is not '_', then taking "ab" leaves "_home.tga"
    // for the literal part. Trying further lengths is needed because a value may itself contain an
    // underscore, as "alpha_day" does.
    if (pattern[0] == '%' && pattern[1] == 's') {
        // One character or more, within one folder.
        for (std::size_t n = 1; name[n - 1] && name[n - 1] != '/'; ++n)
            if (matchesPattern(pattern + 2, name + n))
                return true;
        // The loop has reached the end of the name or a '/', so no longer text is possible. An
        // empty text is refused as well: "menu." does not match "menu.%s".
        return false;
    }
    // The tests run from left to right and stop at the first mismatch, so a pattern that ends
    // early is not read past its terminator.
    if (pattern[0] == '%' && pattern[1] == '0' && pattern[2] >= '1' && pattern[2] <= '9' && pattern[3] == 'd') {
        const int digits = pattern[2] - '0';
        // Takes exactly N digits: "loading_tip07.png" fits %02d, while "loading_tip7.png" fails at
        // the '.'. A name that ends too soon fails on its terminator, so nothing behind it is
        // read. The value is not limited, so "loading_tip99.png" passes although expand stops at
        // 31.
        for (int i = 0; i < digits; ++i)
            if (name[i] < '0' || name[i] > '9')
                return false;
        // Skips the four characters of the directive, such as "%02d", and the digits just checked.
        return matchesPattern(pattern + 4, name + digits);
    }
    // The pattern is not at its end here, so if the name is, the characters differ and the
    // recursion stops before stepping past the terminator.
    return *pattern == *name && matchesPattern(pattern + 1, name + 1);
}
} // namespace

// Asks about the form of the name alone and never looks at team rows or rosters, so it gives the
// same answer before and after the tables are loaded. A true result does not mean that expand
// would produce the name.
bool listed(const char* name)
{
    if (!name)
        return false;
    for (const Entry& e : ENTRIES)
        if (matchesPattern(e.pattern, name))
            return true;
    return false;
}

// Only the list's own patterns are expanded, so a name cannot be formed
// outside it (and no format text comes from elsewhere).
std::string format(const char* pattern, int value)
{
    // This test has to come before snprintf, which would otherwise interpret whatever directives
    // the caller's text contains.
    if (!find(pattern))
        return std::string();
    char name[128];
    const int n = std::snprintf(name, sizeof name, pattern, value);
    // snprintf returns a negative number on an error and the full length it needed when the text
    // was cut. Both give an empty string, because a shortened name would point to a different
    // file. The longest result is 127 characters.
    return n > 0 && static_cast<std::size_t>(n) < sizeof name ? std::string(name) : std::string();
}

// Passes null for the unused texts; the four-argument form turns them into empty ones.
std::string format(const char* pattern, const char* value)
{
    return format(pattern, value, nullptr, nullptr);
}

std::string format(const char* pattern, const char* first, const char* second)
{
    return format(pattern, first, second, nullptr);
}

// Texts a pattern has no directive for are not read.
std::string format(const char* pattern, const char* first, const char* second, const char* third)
{
    if (!find(pattern))
        return std::string();
    // Larger than the integer form's buffer, since up to three texts of unknown length go in. A
    // result of 256 characters or more is refused rather than cut.
    char name[256];
    // A null text becomes an empty one because passing null for %s is undefined behaviour.
    const int n =
        std::snprintf(name, sizeof name, pattern, first ? first : "", second ? second : "", third ? third : "");
    return n > 0 && static_cast<std::size_t>(n) < sizeof name ? std::string(name) : std::string();
}

// The switch has no default, so a new Values member without a case here yields an empty list.
// Names are not compared with each other: two players of one team with the same names give the
// same file name twice.
std::vector<std::string> expand(const Entry& entry)
{
    std::vector<std::string> names;
    switch (entry.values) {
    case Values::None:
        names.emplace_back(entry.pattern);
        break;
    case Values::Teams:
        // Rows without a short name are skipped, so the result may hold fewer names than there are
        // teams. The short name goes in with its letter case unchanged, unlike in the player names
        // below.
        for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
            const TeamStatInfo* row = TeamStatInfos::Get(t);
            if (row && row->shortName)
                names.push_back(format(entry.pattern, row->shortName));
        }
        break;
    case Values::Languages:
        for (int l = 0; l < StringManager::NUM_LANGUAGES; ++l)
            names.push_back(format(entry.pattern, StringManager::LANGUAGES[l]));
        break;
    case Values::Tips:
        // The numbers start at 0, giving "loading_tip00.png" to "loading_tip31.png".
        for (int t = 0; t < TIP_COUNT; ++t)
            names.push_back(format(entry.pattern, t));
        break;
    case Values::Fonts:
        for (int f = 0; f < FONT_COUNT; ++f)
            names.push_back(format(entry.pattern, FONT_NAMES[f]));
        break;
    case Values::Mirrored:
        // These are row numbers of the team table, so reordering that table would change which
        // teams get a "_mirror" name.
        for (int t : MIRRORED_TEAMS) {
            const TeamStatInfo* row = TeamStatInfos::Get(t);
            if (row && row->shortName)
                names.push_back(format(entry.pattern, row->shortName, "_mirror"));
        }
        break;
    case Values::Plays:
        // Gives "pb000.tga" to "pb315.tga". More than 1000 pictures would need four digits, which
        // listed would no longer match with %03d.
        for (int p = 0; p < PLAY_PICTURES; ++p)
            names.push_back(format(entry.pattern, p));
        break;
    case Values::Backdrops:
        // Two names per stadium, twelve in all, the plain one before its "_reverse" one.
        for (int s = 0; s < STADIUM_COUNT; ++s)
            for (const char* suffix : {"", "_reverse"})
                names.push_back(format(entry.pattern, STADIUM_NAMES[s], suffix));
        break;
    case Values::Players:
        for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
            const TeamStatInfo* row = TeamStatInfos::Get(t);
            // The row is tested in the loop condition before its fields are read, so a missing row
            // or roster simply ends the loop without a name.
            for (int i = 0; row && row->shortName && row->roster && i < row->rosterCount; ++i) {
                const Structs::Player& p = row->roster[i];
                // A roster not read from the tables has no names yet.
                if (!p.lastName || !p.firstName || !*p.lastName)
                    continue;
                std::string name = format(entry.pattern, row->shortName, p.lastName, p.firstName);
                // Works on the complete file name, which is harmless to the pattern's own text
                // because the player patterns contain no '-' or space. With short name "T", last
                // name "X-Y" and first name "A B", "roster_T_X-Y_A B.png" becomes
                // "roster_t_x_y_a_b.png" after both steps.
                FixPlayerFileName(&name[0]);
                StringManager::StrToLower(&name[0]);
                // format returns an empty string for a name that does not fit its buffer; such a
                // player is left out. The two calls above accept that string too, as &name[0] then
                // refers to its terminator.
                if (!name.empty())
                    names.push_back(name);
            }
        }
        break;
    case Values::Stadiums:
        // Uses the same names as the backdrops but without a suffix, so there is one scene per
        // stadium.
        for (int s = 0; s < STADIUM_COUNT; ++s)
            names.push_back(format(entry.pattern, STADIUM_NAMES[s]));
        break;
    }
    return names;
}
} // namespace DataFiles
