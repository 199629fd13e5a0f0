#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/ASprite.h"
#include "app/program/AppPath.h"
#include "lib/controllabels/ControlLabels.h"
#include "lib/datasetcheck/DataCheck.h"
#include "data/MatchControls.h"
#include "lib/datasetcheck/MovieButtons.h"
#include "data/PyDataArrays.h"
#include "lib/moviedescription/SwfMake.h"
#include "lib/swfwriter/SwfWriter.h"
#include "lib/qbxdata_writer/Description.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "lib/qbxdata_writer/TableWriter.h"
#include "TestAppFolder.h"
#include "BuiltDataSet.h"
#include "../../engine/gles/GlesPixelSupport.h"
#include "data/TeamStatInfo.h"
#include "lib/datasetcheck/TouchSizes.h"

namespace fs = std::filesystem;

namespace
{
const std::string OPEN_LIST = std::string(QBX_SOURCE_DIR) + "/data/open.txt";

std::set<std::string> openPatterns()
{
    std::set<std::string> open;
    std::string error;
    EXPECT_TRUE(datacheck::readOpenList(OPEN_LIST, open, error)) << error;
    return open;
}

// A copy of the generated data set in a fresh folder.
struct DataCopy
{
    TestAppFolder app;
    DataCopy()
    {
        for (const auto& e : fs::directory_iterator(DATA))
            if (e.is_regular_file())
                fs::copy_file(e.path(), app.dir() + e.path().filename().string());
    }
};
} // namespace

TEST(DataCheck, GeneratedSetIsWhole)
{
    const datacheck::Report r = datacheck::checkFolder(DATA, openPatterns());
    std::string faults;
    for (const std::string& f : r.faults)
        faults += f + "\n";
    EXPECT_TRUE(r.faults.empty()) << faults;
    EXPECT_GT(r.checked, 150);
}

// Deleting or truncating any one file of the set is found, named, and nothing
// else is reported; the checker goes on past the first fault.
TEST(DataCheck, NamesEachMissingOrCutFile)
{
    struct Case
    {
        const char* file;
        long keep; // bytes kept; -1 deletes the file
        const char* site;
    };
    const Case cases[] = {
        {"Stats_pyarray.bin", 100, "PyDataArrays"},
        {"Playbook_pyarray.bin", -1, "PyDataArrays"},
        {"Menu_pycst.bin", 20, "PyDataConstants"},
        {"role.french", 7, "role.%s"},
        {"menu.english", -1, "menu.%s"},
        {"splash.bsprite", 60, "SpriteManager"},
        {"font_med.png", 100, "SpriteManager"},
        {"loading_tip17.png", -1, "loading_tip%02d.png"},
        {"gulls_away.tga", 300, "%s_away.tga"},
        {"stadium_logo_ghosts.tga", -1, "stadium_logo_%s.tga"},
        {"Res.array", -1, "FileManager"},
        {"mix_qb.bdae", -1, "AnimatedModelScene"},
        {"stadium_beta_night.bdae", 4000, "stadium_%s.bdae"},
        {"model_reference_fat_250.bdae", 0, "AnimatedModelScene"},
        {"_serif italic.ttf", 1000, "%s italic.ttf"},
        {"_sans.ttf", -1, "%s.ttf"},
        {"batang.fnt", 3000, "get_fontfile"},
        {"pb123.tga", -1, "pb%03d.tga"},
        {"helmet_logo_gulls_mirror.tga", 100, "helmet_logo_%s%s.tga"},
        {"stadium_bg_beta_night_reverse.png", -1, "stadium_bg_%s%s.png"},
        {"about-template.txt", 0, "AboutMenu"},

        {"intro.m4v", 0, "GSMoviePlayer"},
    };
    DataCopy copy;
    const std::string dir = copy.app.dir();
    for (const Case& c : cases) {
        const std::string path = dir + c.file;
        ASSERT_TRUE(fs::exists(path)) << c.file;
        if (c.keep < 0)
            fs::remove(path);
        else
            fs::resize_file(path, static_cast<uintmax_t>(c.keep));
    }
    // Scenes and sprite sheets that load but lack what the game looks up in
    // them (the HUD's buttons are found by their animations' extent).
    fs::copy_file(dir + "playbook_coverflow.bdae", dir + "helmet_headbutt.bdae", fs::copy_options::overwrite_existing);
    fs::copy_file(dir + "ball.bdae", dir + "mis_tackle_1m.bdae", fs::copy_options::overwrite_existing);
    fs::copy_file(dir + "maneuver_icons.bsprite", dir + "font_med.bsprite", fs::copy_options::overwrite_existing);
    fs::copy_file(dir + "gamepad.bsprite", dir + "maneuver_icons.bsprite", fs::copy_options::overwrite_existing);
    // A play-call sheet of four cards: the menus' keys beyond them would draw blank.
    fs::copy_file(dir + "gamepad.bsprite", dir + "playbook_module.bsprite", fs::copy_options::overwrite_existing);
    const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
    ASSERT_EQ(r.faults.size(), sizeof cases / sizeof cases[0] + 5);
    // Each line names its file once.
    for (const std::string& f : r.faults) {
        const std::string file = f.substr(0, f.find(": ") + 2);
        EXPECT_NE(f.compare(file.size(), file.size(), file), 0) << f;
    }
    for (const char* lacking : {"helmet_headbutt.bdae: lacks the node helmet_left, helmet_left01, Camera01",
                                "mis_tackle_1m.bdae: lacks the node Dummy01; holds 0 clips of 71",
                                "font_med.bsprite: lacks the animations 0 1 2 3 13 108 109 110 111",
                                "maneuver_icons.bsprite: lacks the animations 4 5 6 7 8 9 10 11 12 14",
                                "playbook_module.bsprite: lacks the frames 10 20 21 22 "}) {
        bool found = false;
        std::string all;
        for (const std::string& f : r.faults) {
            found = found || f.rfind(lacking, 0) == 0;
            all += f + "\n";
        }
        EXPECT_TRUE(found) << lacking << "\n" << all;
    }
    for (const Case& c : cases) {
        bool found = false;
        for (const std::string& f : r.faults)
            found = found || (f.rfind(std::string(c.file) + ": ", 0) == 0 && f.find(c.site) != std::string::npos);
        EXPECT_TRUE(found) << c.file;
    }
}

// Each file the game opens is read whole, by the game's own reader for its
// kind (the movie stand-in's for the intro): a file cut short, or one of
// another kind under the name, is named with what is wrong, and nothing else
// is. A file damaged two ways is damaged in two rounds over one copy.
TEST(DataCheck, NamesFilesTheirReaderDoesNotTakeWhole)
{
    struct Damage
    {
        const char* file;
        std::function<void(const std::string& path)> apply;
        const char* why;
    };
    auto keep = [](uintmax_t bytes) { return [bytes](const std::string& path) { fs::resize_file(path, bytes); }; };
    auto cutBy = [](uintmax_t bytes) {
        return [bytes](const std::string& path) { fs::resize_file(path, fs::file_size(path) - bytes); };
    };
    auto half = [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); };
    auto remove = [](const std::string& path) { fs::remove(path); };
    auto text = [](const std::string& path) {
        fs::remove(path);
        std::ofstream(path) << "not a movie at all\n";
    };
    // The length field of a movie's header (bytes 4 to 7).
    auto lengthZero = [](const std::string& path) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4);
        f.write("\0\0\0\0", 4);
    };
    // A movie's end tag made one that gives 1000 bytes, 3 of which are
    // there; and its header over random bytes. The header gives the length
    // the file has in both.
    auto withLength = [](std::vector<char> bytes, const std::string& path) {
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<char>(bytes.size() >> (8 * i));
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    };
    auto lastTagPastTheEnd = [withLength](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        bytes.resize(bytes.size() - 2);
        for (char c : {'\x7f', '\x02', '\xe8', '\x03', '\0', '\0', '\x01', '\x02', '\x03'})
            bytes.push_back(c);
        withLength(bytes, path);
    };
    auto headerOverRandomBytes = [withLength](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        uint32_t seed = 106;
        for (std::size_t i = 8; i < bytes.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes[i] = static_cast<char>(seed >> 16);
        }
        withLength(bytes, path);
    };
    // A stream file's 40-byte header cleared, as the game's decoder takes it.
    auto headerCleared = [](const std::string& path) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.write(std::string(40, '\0').data(), 40);
    };
    const std::vector<std::vector<Damage>> rounds = {
        {
            {"intro.m4v", text, "is no movie the movie player opens (intro.m4v, GSMoviePlayer)"},
            {"arrowleft.ttf", remove, "missing (arrowleft.ttf, get_fontfile: roster.swf)"},
            {"arrowright.ttf", keep(300), "is cut short: its table '"},
            {"batang.fnt", half, "unreadable glyphs of "},
            {"mem_back.wav", half, "is cut short: its RIFF header gives 3572 bytes, it holds 1786"},
            {"ball.bdae", cutBy(1), "does not load as a scene file: text outside the image (ball.bdae"},
            {"mix_qb.bdae", cutBy(1), "does not load as a scene file: text outside the image (mix_qb.bdae"},
            {"menu.swf", keep(3), "is cut short: its 3 bytes end inside the 8-byte movie header"},
            {"roster.swf", keep(4), "is cut short: its 4 bytes end inside the 8-byte movie header"},
            {"tutorial.swf", lengthZero, "its header gives a length of 0 bytes, no more than the header's own 8"},
            // A stream has no end of its own: its header gives its length.
            {"cwd_busy_loop.swav", cutBy(1), "is cut short: its header gives 132300 samples, it holds 132298"},
            {"cwd_reaction_37.swav", half, "is cut short: its header gives 33074 samples, it holds 16492"},
            {"cwd_to_busy.swav", headerCleared, "gives no length in its header"},
        },
        {
            {"menu.swf", lastTagPastTheEnd,
             "gives 1000 bytes, 3 of which are there: the movie is cut short or damaged"},
            {"ig_menu.swf", headerOverRandomBytes, "the movie is"},
        },
        {
            {"intro.m4v", keep(422), "is no movie the movie player opens"},
            {"arrowleft.ttf", keep(0), "is no font FreeType opens"},
            {"arrowright.ttf", half, "is cut short: its table '"},
        },
        // The last frame's data ends the file: any cut reaches into a frame.
        {
            {"intro.m4v", cutBy(1), "is cut short: its index lists 70 frames whose data ends at "},
        },
        {
            {"intro.m4v", half, "is cut short: its index lists 70 frames whose data ends at "},
        },
    };
    DataCopy copy;
    const std::string dir = copy.app.dir();
    for (const std::vector<Damage>& round : rounds) {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> kept;
        for (const Damage& d : round) {
            const std::string path = dir + d.file;
            std::ifstream in(path, std::ios::binary);
            kept.emplace_back(path, std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
            d.apply(path);
        }
        const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
        std::string all;
        for (const std::string& f : r.faults)
            all += f + "\n";
        EXPECT_EQ(r.faults.size(), round.size()) << all;
        for (const Damage& d : round) {
            bool found = false;
            for (const std::string& f : r.faults)
                found = found || (f.rfind(std::string(d.file) + ": ", 0) == 0 && f.find(d.why) != std::string::npos);
            EXPECT_TRUE(found) << d.file << ": " << d.why << "\n" << all;
        }
        for (const auto& [path, bytes] : kept) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
}

// Every animation the game asks of a sheet shows something of its picture
// (the blank logo the schedule names need only exist), every module lies in
// the picture, and every picture the game draws at a fixed size has it.
TEST(DataCheck, NamesWhatTheGameWouldDrawBlankOrCut)
{
    DataCopy copy;
    const std::string dir = copy.app.dir();
    auto convert = [](const std::string& args) {
        const std::string cmd = "convert " + args;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };
    // The medium font cleared, as the game clock's glyphs were once drawn.
    convert(dir + "font_med.png \\( -size 180x112 xc:none \\) -geometry +232+0 -compose copy -composite PNG32:" + dir +
            "font_med.png");
    // A logo sheet of one animation per team only, over a picture too small for it.
    fs::copy_file(dir + "exhibition_logos.bsprite", dir + "mini_logos.bsprite", fs::copy_options::overwrite_existing);
    const std::string logo = std::string("bg_logo_") + TeamStatInfos::Get(7)->shortName + ".png";
    convert(dir + logo + " -resize 240x160! PNG24:" + dir + logo);
    convert("-size 64x64 xc:gray PNG24:" + dir + "roster_unkwon.png");
    const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
    std::string all;
    for (const std::string& f : r.faults)
        all += f + "\n";
    ASSERT_EQ(r.faults.size(), 4u) << all;
    for (const std::string& fault : std::vector<std::string>{
             "font_med.bsprite: shows nothing of font_med.png for the animations 94 95 96 ",
             "mini_logos.bsprite: lacks the animations 33; shows nothing of mini_logos.png for "
             "the animations 4 5 6 ",
             "; lacks the blank animations 32; places the modules 4 5 6 ", logo + ": is 240 x 160, drawn at 480 x 320",
             "roster_unkwon.png: is 64 x 64, drawn at 100 x 160"})
        EXPECT_NE(all.find(fault), std::string::npos) << fault << "\n" << all;
    EXPECT_EQ(all.find(" 93 94 "), std::string::npos) << "the large font is whole";
}

// The controls of the match show what they do where their touch acts: a
// control that is only a plain shape is named, and so is every animation that
// draws a button of the button table away from that button's touch area, or a
// labelled control over another button of its screen (a button its play-call
// level refuses, a pressed button lit over where another one is touched).
TEST(DataCheck, NamesControlsWithoutALabelAndButtonsAwayFromTheirTouch)
{
    DataCopy copy;
    const std::string dir = copy.app.dir();
    // The pause button's bars painted over in the panels' colours.
    const std::string cmd = "convert " + dir + "font_med.png -fill '#1d3f73' -draw 'rectangle 12,573 32,598' " +
                            "-fill '#e8a628' -draw 'rectangle 60,573 80,598' PNG32:" + dir + "font_med.png";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // The next and back buttons change places and the replay's exit moves left.
    std::ifstream in(std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"button 165 315 250 310", "button 330 470 251 310"},
                                                          {"button 330 470 250 310", "button 165 315 250 310"},
                                                          {"button 400 470 10 60", "button 300 370 10 60"}}) {
        const std::size_t at = text.find(from + "\n");
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    qbxdata::Tables tables;
    std::string error;
    ASSERT_TRUE(qbxdata::parseDescription(text, "tables.txt", tables, error)) << error;
    ASSERT_TRUE(
        qbxdata::writeFileWhole(dir + "Menu_pyarray.bin", qbxdata::tableFileBytes(tables, "Menu_pyarray.bin"), error))
        << error;

    const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
    std::string all;
    for (const std::string& f : r.faults)
        all += f + "\n";
    for (const std::string& fault : std::vector<std::string>{
             "font_med.bsprite: shows no label or pictogram on its controls 207 208 (a plain shape or none); ",
             "draws the buttons of the button table away from where their touch acts: 211 (button 1), 211 (button "
             "2), 213 (button 1), 213 (button 2), 215 (button 1), 215 (button 2), 216 (button 1), 216 (button 2), "
             "406 (button 3), 407 (button 3) (font_med.bsprite, SpriteManager)"})
        EXPECT_NE(all.find(fault), std::string::npos) << fault << "\n" << all;
}

namespace
{
// The shipped description with each of the replacements made; false (with
// a failure) when one of them does not stand in it.
bool replaced(std::string& text, const std::vector<std::pair<std::string, std::string>>& replacements)
{
    for (const auto& [from, to] : replacements) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos)
            return false;
        text.replace(at, from.size(), to);
    }
    return true;
}
} // namespace

// A control of the match that a fingertip cannot hit without aiming is
// named with the size its taps land in: a button of the button table by its
// rectangle, a button of the HUD by what its frames paint (the smallest of
// its frames). The TV presentation's bar stays under the size, with its
// reason, and nothing else of the set is reported.
TEST(DataCheck, NamesMatchControlsTooSmallToTouch)
{
    DataCopy copy;
    const std::string dir = copy.app.dir();
    std::ifstream tablesIn(std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt");
    std::string tables((std::istreambuf_iterator<char>(tablesIn)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(replaced(tables, {{"button 400 470 10 60\n", "button 400 470 10 40\n"}}));
    qbxdata::Tables t;
    std::string error;
    ASSERT_TRUE(qbxdata::parseDescription(tables, "tables.txt", t, error)) << error;
    ASSERT_TRUE(
        qbxdata::writeFileWhole(dir + "Menu_pyarray.bin", qbxdata::tableFileBytes(t, "Menu_pyarray.bin"), error))
        << error;
    // The lit pause button, which the button flashes to, painted 30 high.
    std::ifstream sheetIn(std::string(QBX_BINARY_DIR) + "/data-descriptions/font_med.txt");
    std::string sheet((std::istreambuf_iterator<char>(sheetIn)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(replaced(sheet, {{"module 0 48 564 44 44\n", "module 0 48 564 44 30\n"}}));
    copy.app.write("font_med.txt", sheet);
    ASSERT_TRUE(qbxdata::writeSpriteSheet(dir + "font_med.txt", dir + "font_med.bsprite", error)) << error;

    const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
    std::string all, small;
    for (const std::string& f : r.faults) {
        all += f + "\n";
        if (f.find(" under 44 px ") != std::string::npos)
            small += f + "\n";
    }
    EXPECT_EQ(small,
              "font_med.bsprite: the pause button (207-208) is touched in 44 x 30, under 44 px on its short side "
              "(Hud)\n"
              "Menu_pyarray.bin: the instant replay's EXIT is touched in 71 x 31, under 44 px on its short side "
              "(GSActionReplay)\n")
        << all;
    EXPECT_NE(MatchControls::TV_BAR.smallBecause, nullptr);
}

// Every check of the match's controls measures them as the game declares
// them, once, in its own code (MatchControls.h): the label check where a
// control on a row of the button table is drawn over its row, the touch-size
// check the area each is touched in and the button table's rows against the
// declared ones, the tap check where a tap meets one. A planted declaration
// (a control moved to another row, or to a row the table lacks; an icon's
// pick distance shrunk; a new control) moves what all three measure.
TEST(DataCheck, TheChecksMeasureTheControlsAsTheGameDeclaresThem)
{
    // The button table and the sheets as the data set holds them.
    char saved[APP_PATH_SIZE];
    std::memcpy(saved, g_appPath, sizeof saved);
    ASSERT_TRUE(SetAppPath(DATA.c_str()));
    PyDataArrays tables(nullptr, nullptr);
    while (tables.load() == 0) {
    }
    std::memcpy(g_appPath, saved, sizeof saved);
    auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::vector<uint8_t> hudBytes = bytesOf(DATA + "font_med.bsprite"),
                               iconBytes = bytesOf(DATA + "maneuver_icons.bsprite");
    const ASpriteData hud(hudBytes.data(), hudBytes.size()), icons(iconBytes.data(), iconBytes.size());
    ASSERT_TRUE(hud.validate(nullptr) && icons.validate(nullptr));
    controllabels::Picture hudPicture, iconPicture;
    ASSERT_TRUE(controllabels::loadPicture(DATA + "font_med.png", hudPicture));
    ASSERT_TRUE(controllabels::loadPicture(DATA + "maneuver_icons.png", iconPicture));
    // The replay's exit as the replay draws it, a receiver badge centred on (118, 121).
    const controllabels::MeasuredFrame exit(controllabels::composeAFrame(hud, hudPicture, 406, 0)),
        badge(controllabels::composeAFrame(icons, iconPicture, 34, 0));
    ASSERT_EQ(badge.frame().width, 36);
    const std::vector<controllabels::OnScreen> screen = {
        {controllabels::HUD_SHEET, 406, MatchControls::REPLAY_EXIT.x, MatchControls::REPLAY_EXIT.y, 1.0f, false, &exit},
        {controllabels::ICONS_SHEET, 34, 100, 100, 1.0f, false, &badge}};
    struct Tap
    {
        int32_t x, y;
    };
    const Tap onExit{435, 35}, onNext{240, 280}, besideBadge{143, 121};

    static const int32_t PAD_BASE[] = {191};
    using Controls = controllabels::Controls;
    auto named = [](Controls& all, const std::string& name) -> MatchControls::Control& {
        for (MatchControls::Control& c : all)
            if (name == c.name)
                return c;
        ADD_FAILURE() << name;
        return all.front();
    };
    struct Case
    {
        const char* what;
        std::function<void(Controls&)> plant;
        //! The label check: the buttons away from their rows, the controls without a label.
        std::string away, unlabelled;
        //! The touch-size check: the exit's area, every fault.
        std::string exitTouched;
        std::vector<std::string> small;
        //! The tap check: the controls met on the exit, on the next button's row, beside the badge.
        int32_t metOnExit, metOnNext, metBesideBadge;
    };
    const std::string unused =
        "Menu_pyarray.bin: row 3 of the button table is no control's touch area (MatchControls.h)";
    const Case cases[] = {
        {"as the game declares them", [](Controls&) {}, "", "", "71 x 51", {}, 0, -1, 1},
        {"the replay's exit on the next button's row",
         [&](Controls& c) { named(c, "the instant replay's EXIT").row = 1; },
         "406 (button 1), 407 (button 1)",
         "",
         "151 x 61",
         {unused},
         -1,
         0,
         1},
        {"the replay's exit on a row the table lacks",
         [&](Controls& c) { named(c, "the instant replay's EXIT").row = 7; },
         "406 (button 7), 407 (button 7)",
         "",
         "",
         {"Menu_pyarray.bin: the instant replay's EXIT takes its touch in row 7 of the button table, which holds 4 "
          "rows (GSActionReplay)",
          unused},
         -1,
         -1,
         1},
        {"the receivers picked nearer their centre",
         [&](Controls& c) { named(c, "the receiver badges").pickDistanceSq = 400; },
         "",
         "",
         "71 x 51",
         {"maneuver_icons.bsprite: the receiver badges is touched in 40 x 40, under 44 px on its short side "
          "(GameplayIcons)"},
         0,
         -1,
         -1},
        {"the pad's plain base declared a control",
         [&](Controls& c) {
             c.push_back(MatchControls::onFrame("the pad's base", MatchControls::HUD_SHEET, "DPadController", PAD_BASE,
                                                "a knob"));
         },
         "",
         "191",
         "71 x 51",
         {},
         0,
         -1,
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Controls controls = controllabels::matchControls();
        k.plant(controls);
        EXPECT_EQ(controllabels::buttonsAway(hud, hudPicture, controls), k.away);
        std::string unlabelled;
        for (int32_t anim : controllabels::labelledAnims(controllabels::HUD_SHEET, controls))
            if (!controllabels::animLabelled(hud, hudPicture, anim))
                unlabelled += (unlabelled.empty() ? "" : " ") + std::to_string(anim);
        EXPECT_EQ(unlabelled, k.unlabelled);
        std::string exitTouched;
        for (const touchsizes::Control& c : touchsizes::matchControls(hud, icons, controls))
            if (c.name == "the instant replay's EXIT")
                exitTouched = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(exitTouched, k.exitTouched);
        EXPECT_EQ(touchsizes::smallControls(hud, icons, controls), k.small);
        EXPECT_EQ(controllabels::tapMeets(screen, onExit.x, onExit.y, controls).control, k.metOnExit);
        EXPECT_EQ(controllabels::tapMeets(screen, onNext.x, onNext.y, controls).control, k.metOnNext);
        EXPECT_EQ(controllabels::tapMeets(screen, besideBadge.x, besideBadge.y, controls).control, k.metBesideBadge);
    }
    EXPECT_TRUE(controllabels::tapMeets(screen, onExit.x, onExit.y).labelled)
        << "the exit shows EXIT where it is touched";
}

// Files named through other files: the sounds of the resource list (each
// broken one named with its id, once, whichever ids share it) and the players'
// portraits of the rosters.
TEST(DataCheck, NamesBrokenFilesListedByOtherFiles)
{
    DataCopy copy;
    const std::string dir = copy.app.dir();
    const std::string portrait = "tvp_corsairs_nunez_ortiz_jose.png";
    fs::remove(dir + portrait);
    fs::remove(dir + "vfx_196.wav");
    fs::resize_file(dir + "cwd_busy_loop.swav", 30);
    fs::resize_file(dir + "mus_62.wav", 20);
    fs::resize_file(dir + "sfx_effect.wav", 10);
    const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
    std::string all;
    for (const std::string& f : r.faults)
        all += f + "\n";
    ASSERT_EQ(r.faults.size(), 5u) << all;
    for (const std::string& fault :
         std::vector<std::string>{"vfx_196.wav: missing (id 196 of Res.array", "cwd_busy_loop.swav: does not decode",
                                  "mus_62.wav: does not decode", "sfx_effect.wav: does not decode",
                                  portrait + ": missing (tvp_%s_%s_%s.png"})
        EXPECT_NE(all.find(fault), std::string::npos) << fault;
}

// The about text is formatted line by line with the version: a line too long
// for the reader, or with another directive than one "%s", is refused.
TEST(DataCheck, AboutTemplateKeepsToItsLinesAndVersion)
{
    struct Case
    {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"About\nVersion %s\n", ""},
        {std::string(127, 'a') + "\n", ""},
        {"a\n" + std::string(128, 'a') + "\n", "line 2 is longer"},
        {"Version %s of %s\n", "line 1 holds a directive"},
        {"100%\n", "line 1 holds a directive"},
        {"Version %n\n", "line 1 holds a directive"},
    };
    for (const Case& c : cases) {
        const std::string why = datacheck::checkTemplate(std::vector<uint8_t>(c.text.begin(), c.text.end()));
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.text << ": " << why;
        EXPECT_EQ(why.empty(), *c.why == 0) << c.text;
    }
}

// A finger must find every button of the menu movies: one under 44 screen
// pixels on its short side is named with its path and size, also inside a
// row of buttons, while the reach of a button counts as its size.
TEST(DataCheck, NamesMenuButtonsSmallerThanAFingertip)
{
    const char* movie = R"(
movie 480 320
rect 1 160 36 2E5C9AFF
rect 2 160 44 2E5C9AFF
rect 3 36 36 2E5C9AFF
rect 4 44 44 00000000
sprite 10
  place 3 1
end
sprite 11
  place 4 1 at -4 -4
  place 3 2
end
sprite 12
  place 10 1 name btnArrow at 300 0
  place 11 2 name btnReach at 360 0
end
sprite 13
  place 1 1 name btnSmall at 20 20
  place 2 2 name btnFine at 20 80
  place 12 3 name Row at 0 140
end
place 13 1 name Screen
frame
)";
    swfwriter::Bytes bytes;
    std::string error;
    ASSERT_TRUE(swfmake::Build(movie, &bytes, nullptr, &error)) << error;
    TestAppFolder app;
    app.write("menu.swf", bytes);
    std::vector<datacheck::MovieButton> buttons;
    ASSERT_TRUE(datacheck::MovieButtons(app.dir() + "menu.swf", &buttons, &error)) << error;
    std::vector<std::string> sizes;
    for (const datacheck::MovieButton& b : buttons)
        sizes.push_back(b.path + " " + std::to_string(static_cast<int>(b.width + 0.5)) + "x" +
                        std::to_string(static_cast<int>(b.height + 0.5)));
    EXPECT_EQ(sizes, (std::vector<std::string>{"Screen.btnSmall 160x36", "Screen.btnFine 160x44",
                                               "Screen.Row.btnArrow 36x36", "Screen.Row.btnReach 44x44"}));
    const std::vector<std::string> faults = datacheck::CheckMovieButtons(app.dir(), "menu.swf");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0],
              "the button Screen.btnSmall is 160 x 36 pixels, under the 44 of a fingertip on its short side");
    EXPECT_EQ(faults[1].rfind("the button Screen.Row.btnArrow is 36 x 36 pixels", 0), 0u) << faults[1];

    // A movie that cannot be read has no buttons to measure: the movie
    // check names it.
    EXPECT_TRUE(datacheck::CheckMovieButtons(app.dir(), "missing.swf").empty());
    EXPECT_FALSE(datacheck::MovieButtons(app.dir() + "missing.swf", &buttons, &error));
}

// What takes a tap is measured, not what is named so: a clip a script gives
// a mouse handler, and a button of the player, whatever their names; a "btn"
// plate its script disables takes none. And each of its placements: one
// that a later frame shrinks is named at that size.
TEST(DataCheck, NamesEveryPlacementOfWhatTakesATap)
{
    namespace sw = swfwriter;
    using Push = sw::Actions::Push;
    auto rect = [](int id, int w, int h) {
        return sw::define_shape_rect(id, kxswf::TAG_DEFINE_SHAPE, sw::Rect{0, 20 * w, 0, 20 * h}, sw::Rgba{});
    };
    // A placement at x, or (without an id) a move of the depth's character
    // to the scale.
    auto place = [](int id, int depth, const char* name, int x, double scale = 1) {
        sw::Placement p;
        p.id = id;
        p.move = id < 0;
        p.depth = depth;
        p.name = name;
        p.has_matrix = true;
        p.matrix.sx = p.matrix.sy = scale;
        p.matrix.tx = 20 * x;
        return sw::tag(kxswf::TAG_PLACE_OBJECT2, sw::place_object_2(p));
    };
    sw::Movie m;
    m.frame = {0, 9600, 0, 6400};
    // Clips of one face each, 36 x 36, 44 x 44 and 160 x 44, and a button
    // whose hit record is the first face.
    for (const auto& [id, w, h] : std::vector<std::tuple<int, int, int>>{{1, 36, 36}, {2, 44, 44}, {3, 160, 44}}) {
        m.add(kxswf::TAG_DEFINE_SHAPE, rect(id, w, h));
        sw::Bytes face = place(id, 1, "", 0);
        const sw::Bytes end = sw::tag(1, {});
        face.insert(face.end(), end.begin(), end.end());
        m.add(kxswf::TAG_DEFINE_SPRITE, sw::define_sprite(10 + id, 1, face));
    }
    m.add(kxswf::TAG_DEFINE_BUTTON2, sw::define_button_2(4, 1, sw::Actions().end().bytes()));
    // The script of the screen's first frame: a handler and a disabled plate.
    sw::Actions script;
    script.push({Push::str("arrow")}).op(0x1C).push({Push::str("onRelease")}).define_function("", {}, {}).op(0x4F);
    script.push({Push::str("btnPlate")}).op(0x1C).push({Push::str("enabled"), Push::boolean(false)}).op(0x4F).end();
    sw::Bytes screen;
    for (const sw::Bytes& t : {place(12, 1, "btnShrinks", 0), place(11, 2, "arrow", 50), place(4, 3, "ok", 100),
                               place(11, 4, "btnPlate", 150), place(11, 5, "label", 200), place(13, 6, "btnFine", 250),
                               sw::tag(kxswf::TAG_DO_ACTION, sw::do_action(script)), sw::tag(1, {}),
                               place(-1, 1, "", 0, 0.5), sw::tag(1, {})})
        screen.insert(screen.end(), t.begin(), t.end());
    m.add(kxswf::TAG_DEFINE_SPRITE, sw::define_sprite(20, 2, screen));
    m.add_raw(place(20, 1, "Screen", 0));
    m.show_frame();
    m.end();
    TestAppFolder app;
    app.write("menu.swf", m.fws());

    const std::vector<std::string> faults = datacheck::CheckMovieButtons(app.dir(), "menu.swf");
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_EQ(all, "the button Screen.arrow is 36 x 36 pixels, under the 44 of a fingertip on its short side\n"
                   "the button Screen.ok is 36 x 36 pixels, under the 44 of a fingertip on its short side\n"
                   "the button Screen.btnShrinks is 22 x 22 pixels, under the 44 of a fingertip on its short side\n");
}

TEST(DataCheck, OpenListRefusesUnknownNames)
{
    TestAppFolder app;
    app.write("open.txt", "# scenes\nmix_qb.bdae\n  mix_spin.bdae  # trailing\nmix_nothing.bdae\n");
    std::set<std::string> open;
    std::string error;
    EXPECT_FALSE(datacheck::readOpenList(app.dir() + "open.txt", open, error));
    EXPECT_NE(error.find("open.txt:4:"), std::string::npos) << error;
    EXPECT_EQ(open.size(), 2u);
    EXPECT_FALSE(datacheck::readOpenList(app.dir() + "none.txt", open, error));
}

// The summary draws the human team's 256 x 256 logo at (112, 0) and the
// result animation (69 loss, 70 tie, 71 win, 72 championship) over it: each
// result must show on the screen beside the logo, whatever the team's colour,
// and each outcome with its own picture.
TEST(DataSetSprites, ResultBannersShowBesideTheSummaryLogo)
{
    std::ifstream in(DATA + "maneuver_icons.bsprite", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ASpriteData sprite(bytes.data(), bytes.size());
    const char* why = nullptr;
    ASSERT_TRUE(sprite.validate(&why)) << why;
    std::set<int32_t> modules;
    for (int32_t anim = 69; anim <= 72; ++anim) {
        SCOPED_TRACE(anim);
        ASSERT_LT(anim, sprite.count(ASpriteData::ANIMS));
        const ASpriteData::AFrame af = sprite.aframe(sprite.anim(anim).firstAFrame);
        const ASpriteData::Frame f = sprite.frame(af.frame);
        ASSERT_EQ(f.count, 1);
        const SpriteRect& box = f.box;
        EXPECT_TRUE(box.left >= 0 && box.right <= 480 && box.top >= 0 && box.bottom <= 320);
        EXPECT_TRUE(box.top >= 256 || box.right <= 112 || box.left >= 368) << "under the logo";
        modules.insert(sprite.fmodule(f.firstFModule).id);
    }
    EXPECT_EQ(modules.size(), 4u);
}

// The pause button, plain (207) and lit (208), is touched in the 44 x 44 its
// frame spans: its face covers all of it, opaque from edge to edge through
// its middle row and column (an edge only half painted reads as smaller).
TEST(DataSetSprites, ThePauseButtonsFaceFillsTheAreaItIsTouchedIn)
{
    std::ifstream in(DATA + "font_med.bsprite", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ASpriteData sheet(bytes.data(), bytes.size());
    ASSERT_TRUE(sheet.validate(nullptr));
    controllabels::Picture picture;
    ASSERT_TRUE(controllabels::loadPicture(DATA + "font_med.png", picture));
    for (const int32_t anim : {207, 208}) {
        SCOPED_TRACE(anim);
        const controllabels::Composed c = controllabels::composeAFrame(sheet, picture, anim, 0);
        ASSERT_EQ(c.width, 44);
        ASSERT_EQ(c.height, 44);
        auto opaque = [&](int32_t x, int32_t y) { return c.at(c.left + x, c.top + y) >> 24 == 0xFF; };
        int32_t across = 0, down = 0;
        for (int32_t i = 0; i < 44; ++i) {
            across += opaque(i, 22);
            down += opaque(22, i);
        }
        EXPECT_EQ(across, 44);
        EXPECT_EQ(down, 44);
    }
}

namespace
{
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Rgba
{
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

bool readRgba(const std::string& path, Rgba& picture)
{
    glpix::Frame frame;
    if (!glpix::readPng(path, frame))
        return false;
    picture.width = frame.Width;
    picture.height = frame.Height;
    picture.pixels = std::move(frame.Rgba);
    return true;
}

// Where the modules of an animation's first frame lie, painted from the
// origin (the animation frame's offset and the modules' own, at scale 1),
// as the game measures an icon's frame; the modules' picture over that
// rectangle.
struct Painted
{
    SpriteRect rect;
    Rgba picture;
};

Painted painted(const ASpriteData& sprite, const Rgba& picture, int32_t anim)
{
    Painted out;
    SpriteRect& r = out.rect;
    r.left = r.top = INT32_MAX;
    r.right = r.bottom = INT32_MIN;
    const ASpriteData::AFrame af = sprite.aframe(sprite.anim(anim).firstAFrame);
    const ASpriteData::Frame f = sprite.frame(af.frame);
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = sprite.fmodule(f.firstFModule + i);
        const ASpriteData::Module m = sprite.module(fm.id);
        r.left = std::min<int32_t>(r.left, af.ox + fm.ox);
        r.top = std::min<int32_t>(r.top, af.oy + fm.oy);
        r.right = std::max<int32_t>(r.right, af.ox + fm.ox + m.width);
        r.bottom = std::max<int32_t>(r.bottom, af.oy + fm.oy + m.height);
    }
    if (f.count <= 0)
        return out;
    Rgba& o = out.picture;
    o.width = r.right - r.left;
    o.height = r.bottom - r.top;
    o.pixels.assign(static_cast<size_t>(o.width) * o.height * 4, 0);
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = sprite.fmodule(f.firstFModule + i);
        const ASpriteData::Module m = sprite.module(fm.id);
        for (int32_t y = 0; y < m.height; ++y)
            for (int32_t x = 0; x < m.width; ++x) {
                const int32_t px = m.x + x, py = m.y + y;
                const int32_t ox = af.ox + fm.ox + x - r.left, oy = af.oy + fm.oy + y - r.top;
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
                    continue;
                const uint8_t* from = &picture.pixels[(static_cast<size_t>(py) * picture.width + px) * 4];
                if (from[3] != 0)
                    std::copy(from, from + 4, &o.pixels[(static_cast<size_t>(oy) * o.width + ox) * 4]);
            }
    }
    return out;
}

// The pixels in which two pictures differ plainly (a picture is padded with
// nothing to the other's size).
int plainDifferences(const Rgba& a, const Rgba& b)
{
    int n = 0;
    for (int y = 0; y < std::max(a.height, b.height); ++y)
        for (int x = 0; x < std::max(a.width, b.width); ++x) {
            uint8_t none[4] = {0, 0, 0, 0};
            const uint8_t* p =
                x < a.width && y < a.height ? &a.pixels[(static_cast<size_t>(y) * a.width + x) * 4] : none;
            const uint8_t* q =
                x < b.width && y < b.height ? &b.pixels[(static_cast<size_t>(y) * b.width + x) * 4] : none;
            bool differs = (p[3] == 0) != (q[3] == 0);
            for (int c = 0; c < 3 && !differs && p[3] != 0; ++c)
                differs = std::abs(p[c] - q[c]) > 64;
            n += differs;
        }
    return n;
}

// The sheet of the match's icons as the build made it.
struct ManeuverSheet
{
    std::vector<uint8_t> bytes = readBytes(DATA + "maneuver_icons.bsprite");
    ASpriteData data{bytes.data(), bytes.size()};
    Rgba picture;
    bool load()
    {
        const char* why = nullptr;
        EXPECT_TRUE(data.validate(&why)) << why;
        return why == nullptr && readRgba(DATA + "maneuver_icons.png", picture);
    }
};

// Pairwise, twenty pixels apart: about what tells one digit from another at
// the icons' size.
void expectEachItsOwn(const std::vector<int32_t>& anims, const std::vector<Rgba>& pictures)
{
    for (size_t i = 0; i < anims.size(); ++i)
        for (size_t j = i + 1; j < anims.size(); ++j)
            EXPECT_GE(plainDifferences(pictures[i], pictures[j]), 20)
                << "animations " << anims[i] << " and " << anims[j] << " look the same";
}
} // namespace

// The match's touch icons: the pad's button for each action, released and
// pressed (59-68), the buttons countering a pass (73, 74), the quick-time
// choices (4-12, 58) and the receiver badges (28-57: five receivers by three
// coverages, live and before the snap). Each must be a picture of its own,
// so that a player tells what a tap does, which receiver he throws to and how
// closely he is covered; and each frame's rectangle must start at the origin,
// since an icon draws its frame from the top left corner of the rectangle it
// aligns on its anchor (the rectangle it is touched in).
TEST(DataSetSprites, TouchIconsAreDistinctAndDrawnWhereTouched)
{
    ManeuverSheet sheet;
    ASSERT_TRUE(sheet.load());
    std::vector<int32_t> anims = {58, 73, 74};
    for (int32_t a = 4; a <= 12; ++a)
        anims.push_back(a);
    for (int32_t a = 28; a <= 68; ++a)
        if (a != 58)
            anims.push_back(a);
    std::vector<Rgba> pictures;
    for (int32_t anim : anims) {
        SCOPED_TRACE(anim);
        ASSERT_LT(anim, sheet.data.count(ASpriteData::ANIMS));
        ASSERT_GT(sheet.data.anim(anim).count, 0);
        Painted p = painted(sheet.data, sheet.picture, anim);
        EXPECT_EQ(p.rect.left, 0);
        EXPECT_EQ(p.rect.top, 0);
        EXPECT_GE(p.rect.right, 32) << "too small to tap";
        EXPECT_GE(p.rect.bottom, 32) << "too small to tap";
        pictures.push_back(std::move(p.picture));
    }
    expectEachItsOwn(anims, pictures);
}

// The quick-time pop-up paints its panel (15) and the frame of the move it
// confirms (17-27: the choices', the pre-snap blitz and man cover, the
// countered pass's knock-away and interception) from the screen's origin:
// each must lie on the screen and show a move of its own.
TEST(DataSetSprites, QuickTimePopupShowsEachMoveOnTheScreen)
{
    ManeuverSheet sheet;
    ASSERT_TRUE(sheet.load());
    std::vector<int32_t> anims;
    std::vector<Rgba> pictures;
    for (int32_t anim = 14; anim <= 27; ++anim) {
        SCOPED_TRACE(anim);
        ASSERT_LT(anim, sheet.data.count(ASpriteData::ANIMS));
        ASSERT_GT(sheet.data.anim(anim).count, 0);
        Painted p = painted(sheet.data, sheet.picture, anim);
        EXPECT_TRUE(p.rect.left >= 0 && p.rect.top >= 0 && p.rect.right <= 480 && p.rect.bottom <= 320 &&
                    p.rect.left < p.rect.right)
            << p.rect.left << "," << p.rect.top << " " << p.rect.right << "," << p.rect.bottom;
        if (anim >= 17) {
            anims.push_back(anim);
            pictures.push_back(std::move(p.picture));
        }
    }
    expectEachItsOwn(anims, pictures);
}
