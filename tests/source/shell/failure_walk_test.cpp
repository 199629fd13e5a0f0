// A save the game cannot read, and a save folder that cannot take a file, as
// a player meets them: qbxdrive's failures walk cuts a new season's save and
// a new playoff's to half (their version words whole, so the menus offer
// them) and loads them, taps Load again once they are set aside, then puts a
// folder where each save's temporary file goes: as a new season starts and
// its first match is left through the pause menu, and for the hubs' Save &
// Quit. The test reads where each failure left the player, what the notice
// said, what the save folder holds and what the log told.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnFrame.h"
#include "GameProcess.h"
#include "TestAppFolder.h"

namespace
{
using namespace gameprocess;

//! The front end's screens the walk reached after the nth output line (the
//! first by default) that begins with `marker`, up to the next line that
//! begins with `until`.
std::vector<std::string> screensBetween(const Outcome& o, const std::string& marker, const std::string& until,
                                        int nth = 1)
{
    std::vector<std::string> screens;
    bool after = false;
    for (const std::string& l : o.out) {
        if (!after) {
            after = l.rfind(marker, 0) == 0 && --nth == 0;
            continue;
        }
        if (l.rfind(until, 0) == 0)
            break;
        if (l.rfind("qbxdrive: screen GSMenu/", 0) == 0)
            screens.push_back(l.substr(std::string("qbxdrive: screen ").size()));
    }
    return screens;
}

//! The files of a "saves" line, as NAME:BYTES.
std::set<std::string> filesOf(const std::string& line)
{
    std::set<std::string> files;
    std::istringstream in(line);
    for (std::string f; in >> f;)
        files.insert(f);
    return files;
}

bool hasFile(const std::set<std::string>& files, const std::string& name)
{
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.rfind(name + ":", 0) == 0; });
}

std::vector<unsigned char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each failure leaves the player where he was, with the file kept and the
// failure said on the notice screen: a damaged season or playoff save on the
// season or playoff menu (no hub opens over a competition that was not
// loaded), whose Load is then greyed and tells nothing more; a new season
// whose first save cannot be written, and its match left through the pause
// menu, on its hub; a Save & Quit that cannot write on its hub, which saves
// and leaves once the folder takes the file again. The log names the file
// that could not be written once each time its saves begin to fail, and says
// nothing of the run as a whole.
TEST(FailureWalk, ADamagedSaveOrAFolderThatCannotTakeTheFileLeavesThePlayerWhereHeWasAndSaysSo)
{
    const std::string unavailable = driveUnavailable();
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    TestAppFolder f;
    ASSERT_TRUE(f.ok());
    setUpDriveFolder(f.dir());
    std::filesystem::create_directory(f.path("frames"));
    const Outcome o = run(f.path("qbxdrive"), {"./qbxdrive"}, f.dir(),
                          {"SDL_AUDIODRIVER=dummy", "QBXDRIVE_SCENARIO=failures", "QBXDRIVE_SHOTS=frames",
                           "QBXDRIVE_SAVE_DIR=" + f.path("saves"), "QBX_SAVE_DIR"},
                          nullptr, std::chrono::seconds(300));
    ASSERT_TRUE(o.exited && o.code == 0 && contains(o.out, "qbxdrive: walk done")) << dump(o);
    for (const std::string& l : o.err)
        EXPECT_EQ(l.find("Sanitizer"), std::string::npos) << l;

    // Where each failure left the player: the notice, then the screen he
    // was on; a damaged save opens no hub.
    const struct
    {
        const char* what;
        const char* from;
        const char* until;
        std::vector<std::string> screens;
        int nth;
    } ways[] = {
        {"a damaged season save",
         "qbxdrive: tap SeasonMenu.btnLoad",
         "qbxdrive: saves ",
         {"GSMenu/NoticeMenu", "GSMenu/SeasonMenu"},
         1},
        {"a damaged playoff save",
         "qbxdrive: tap PlayoffsMenu.btnLoad",
         "qbxdrive: saves ",
         {"GSMenu/NoticeMenu", "GSMenu/PlayoffsMenu"},
         1},
        // The damaged save set aside, Load again opens nothing.
        {"Load once the season save is set aside",
         "qbxdrive: tap SeasonMenu.btnLoad",
         "qbxdrive: tap SeasonMenu.btnBack",
         {},
         2},
        {"Load once the playoff save is set aside",
         "qbxdrive: tap PlayoffsMenu.btnLoad",
         "qbxdrive: tap PlayoffsMenu.btnNew",
         {},
         2},
        {"the playoff hub's Save & Quit that cannot write",
         "qbxdrive: block PlayoffGame.save",
         "qbxdrive: unblock PlayoffGame.save",
         {"GSMenu/PlayoffsMainMenu", "GSMenu/NoticeMenu", "GSMenu/PlayoffsMainMenu"},
         1},
        {"a new season whose first save cannot be written",
         "qbxdrive: block SeasonGame.save",
         "qbxdrive: tap SeasonWeekMenu.btnNextGame",
         {"GSMenu/NoticeMenu", "GSMenu/SeasonWeekMenu"},
         1},
        {"its match left through the pause menu, which cannot save it",
         "qbxdrive: tap ConfirmationMenu.btnYes",
         "qbxdrive: unblock SeasonGame.save",
         {"GSMenu/(loading)", "GSMenu/NoticeMenu", "GSMenu/SeasonWeekMenu"},
         1},
        {"the week hub's Save & Quit that cannot write",
         "qbxdrive: block SeasonGame.save",
         "qbxdrive: unblock SeasonGame.save",
         {"GSMenu/SeasonWeekMenu", "GSMenu/NoticeMenu", "GSMenu/SeasonWeekMenu"},
         2},
        // Once the folder takes the file again, Save & Quit saves and leaves.
        {"the playoff hub's Save & Quit",
         "qbxdrive: unblock PlayoffGame.save",
         "qbxdrive: tap MainMenu",
         {"GSMenu/MainMenu"},
         1},
        {"the week hub's Save & Quit", "qbxdrive: unblock SeasonGame.save", "qbxdrive: saves ", {"GSMenu/MainMenu"}, 2},
    };
    for (const auto& w : ways)
        EXPECT_EQ(screensBetween(o, w.from, w.until, w.nth), w.screens) << w.what << "\n" << dump(o);
    // The second taps on Load found it greyed.
    for (const char* load : {"SeasonMenu.btnLoad", "PlayoffsMenu.btnLoad"}) {
        std::vector<std::string> answers;
        for (const std::string& a : driverLines(o, "answer"))
            if (a.find(std::string(" ") + load + " ") != std::string::npos)
                answers.push_back(a.substr(a.rfind(' ') + 1));
        EXPECT_EQ(answers, (std::vector<std::string>{"screen", "greyed"})) << load << "\n" << dump(o);
    }

    // What the notice said each time, in the order of the walk.
    EXPECT_EQ(driverLines(o, "text"),
              (std::vector<std::string>{
                  "NoticeMenu.Message.text The saved season could not be read, so it was not loaded. The file is "
                  "kept.",
                  "NoticeMenu.Message.text The saved playoffs could not be read, so they were not loaded. The file "
                  "is kept.",
                  "NoticeMenu.Message.text The playoffs could not be saved. Try again with Save & Quit, or go back "
                  "without saving.",
                  "NoticeMenu.Message.text The season could not be saved. Try again with Save & Quit, or go back "
                  "without saving.",
                  "NoticeMenu.Message.text The season could not be saved. Try again with Save & Quit, or go back "
                  "without saving.",
                  "NoticeMenu.Message.text The season could not be saved. Try again with Save & Quit, or go back "
                  "without saving."}))
        << dump(o);

    // The damaged files are kept aside as they were cut; the saves made once
    // the folder took them again are whole.
    // ("saves in FOLDER" is the run's first line.)
    std::vector<std::string> saves = driverLines(o, "saves");
    saves.erase(std::remove_if(saves.begin(), saves.end(), [](const std::string& l) { return l.rfind("in ", 0) == 0; }),
                saves.end());
    ASSERT_EQ(saves.size(), 3u) << dump(o);
    const std::set<std::string> afterSeason = filesOf(saves[0]), atTheEnd = filesOf(saves[2]);
    EXPECT_TRUE(hasFile(afterSeason, "SeasonGame.save.bad")) << saves[0];
    EXPECT_FALSE(hasFile(afterSeason, "SeasonGame.save")) << saves[0];
    EXPECT_TRUE(hasFile(filesOf(saves[1]), "PlayoffGame.save.bad")) << saves[1];
    for (const char* name : {"SeasonGame.save", "PlayoffGame.save"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(hasFile(atTheEnd, name)) << saves[2];
        const std::vector<std::string> cuts = driverLines(o, std::string("cut ") + name);
        ASSERT_EQ(cuts.size(), 1u) << dump(o);
        unsigned long whole = 0, half = 0;
        ASSERT_EQ(std::sscanf(cuts[0].c_str(), "from %lu to %lu bytes", &whole, &half), 2) << cuts[0];
        const std::vector<unsigned char> bad = bytesOf(f.path(std::string("saves/") + name + ".bad"));
        EXPECT_EQ(bad.size(), half);
        ASSERT_GE(bad.size(), 4u);
        EXPECT_EQ(std::vector<unsigned char>(bad.begin(), bad.begin() + 4),
                  (std::vector<unsigned char>{0x09, 0x00, 0xC1, 0x04}))
            << "the version word is kept";
        EXPECT_EQ(bytesOf(f.path(std::string("saves/") + name)).size(), whole);
        EXPECT_FALSE(std::filesystem::exists(f.path(std::string("saves/") + name + ".tmp")));
    }

    // The log names the file each failure was about, and where the damaged
    // one went.
    for (const char* line : {"WARNING: SaveGame: SeasonGame.save: bad file size, moved aside to SeasonGame.save.bad",
                             "WARNING: SaveGame: PlayoffGame.save: bad file size, moved aside to PlayoffGame.save.bad",
                             "WARNING: SaveGame: could not write PlayoffGame.save: PlayoffGame.save.tmp cannot be made "
                             "in the save folder",
                             "WARNING: SaveGame: could not write SeasonGame.save: SeasonGame.save.tmp cannot be made "
                             "in the save folder"})
        EXPECT_TRUE(contains(o.out, line)) << line << "\n" << dump(o);
    for (const std::string& l : o.out)
        EXPECT_EQ(l.find("nothing is saved"), std::string::npos) << l;
    // Once each time the saves of a file begin to fail, however many fail
    // before it is written again: the season's two spells (its first save and
    // its match left, then its hub's Save & Quit) and the playoff's one.
    const std::pair<const char*, long> spells[] = {{"SeasonGame.save", 2}, {"PlayoffGame.save", 1}};
    for (const auto& [file, times] : spells)
        EXPECT_EQ(std::count_if(o.out.begin(), o.out.end(),
                                [&](const std::string& l) {
                                    return l.find(std::string("could not write ") + file) != std::string::npos;
                                }),
                  times)
            << file << "\n"
            << dump(o);

    // The notices, the hub they left and the greyed Load are drawn.
    for (const char* shot : {"season_unread", "season_load_greyed", "season_new_unsaved", "season_quit_unsaved",
                             "season_unsaved", "season_week_kept"})
        expectDrawnFrame(f.path(std::string("frames/") + shot + ".png"));
}

} // namespace
