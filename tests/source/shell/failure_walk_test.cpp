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
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <variant>
#include <string>
#include <vector>

#include "DrawnFrame.h"
#include "GameProcess.h"
#include "TestAppFolder.h"

namespace
{
using namespace gameprocess;
using namespace drivefindings;

//! A finding that marks a moment of the walk.
using Marker = std::function<bool(const Finding&)>;

//! A tap of the walk on a control whose path begins so ("MainMenu": any of
//! the main menu's).
Marker tapOn(const std::string& control)
{
    return [control](const Finding& f) {
        const WalkTapFinding* tap = std::get_if<WalkTapFinding>(&f);
        return tap && tap->action.rfind(control, 0) == 0;
    };
}

//! The save folder listed.
Marker savesListed()
{
    return [](const Finding& f) { return std::holds_alternative<SavesFinding>(f); };
}

//! A folder put where the file's temporary file goes (block), or taken away.
Marker blocked(const std::string& file, bool block = true)
{
    return [file, block](const Finding& f) {
        const BlockFinding* b = std::get_if<BlockFinding>(&f);
        return b && b->file == file && b->block == block;
    };
}

//! The front end's screens the walk reached after the nth finding `from`
//! marks (the first by default), up to the next one `until` marks.
std::vector<std::string> screensBetween(const Findings& found, const Marker& from, const Marker& until, int nth = 1)
{
    std::vector<std::string> screens;
    bool after = false;
    for (const Finding& f : found.records) {
        if (!after) {
            after = from(f) && --nth == 0;
            continue;
        }
        if (until(f))
            break;
        const ScreenFinding* screen = std::get_if<ScreenFinding>(&f);
        if (screen && screen->name.rfind("GSMenu/", 0) == 0)
            screens.push_back(screen->name);
    }
    return screens;
}

//! The listing has a file of that name.
bool hasFile(const SavesFinding& saves, const std::string& name)
{
    return std::any_of(saves.files.begin(), saves.files.end(), [&](const auto& f) { return f.first == name; });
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
                           "QBXDRIVE_FINDINGS=findings.txt", "QBXDRIVE_SAVE_DIR=" + f.path("saves"), "QBX_SAVE_DIR"},
                          nullptr, std::chrono::seconds(300));
    ASSERT_TRUE(o.exited && o.code == 0) << dump(o);
    EXPECT_EQ(sanitizerReports(o), std::vector<std::string>{});
    Findings found;
    std::string error;
    ASSERT_TRUE(ReadFindings(f.path("findings.txt"), found, error)) << error << "\n" << dump(o);
    ASSERT_TRUE(endedWith(found, "walk done")) << dump(o);

    // Where each failure left the player: the notice, then the screen he
    // was on; a damaged save opens no hub.
    const struct
    {
        const char* what;
        Marker from, until;
        std::vector<std::string> screens;
        int nth;
    } ways[] = {
        {"a damaged season save",
         tapOn("SeasonMenu.btnLoad"),
         savesListed(),
         {"GSMenu/NoticeMenu", "GSMenu/SeasonMenu"},
         1},
        {"a damaged playoff save",
         tapOn("PlayoffsMenu.btnLoad"),
         savesListed(),
         {"GSMenu/NoticeMenu", "GSMenu/PlayoffsMenu"},
         1},
        // The damaged save set aside, Load again opens nothing.
        {"Load once the season save is set aside", tapOn("SeasonMenu.btnLoad"), tapOn("SeasonMenu.btnBack"), {}, 2},
        {"Load once the playoff save is set aside", tapOn("PlayoffsMenu.btnLoad"), tapOn("PlayoffsMenu.btnNew"), {}, 2},
        {"the playoff hub's Save & Quit that cannot write",
         blocked("PlayoffGame.save"),
         blocked("PlayoffGame.save", false),
         {"GSMenu/PlayoffsMainMenu", "GSMenu/NoticeMenu", "GSMenu/PlayoffsMainMenu"},
         1},
        {"a new season whose first save cannot be written",
         blocked("SeasonGame.save"),
         tapOn("SeasonWeekMenu.btnNextGame"),
         {"GSMenu/NoticeMenu", "GSMenu/SeasonWeekMenu"},
         1},
        {"its match left through the pause menu, which cannot save it",
         tapOn("ConfirmationMenu.btnYes"),
         blocked("SeasonGame.save", false),
         {"GSMenu/(loading)", "GSMenu/NoticeMenu", "GSMenu/SeasonWeekMenu"},
         1},
        {"the week hub's Save & Quit that cannot write",
         blocked("SeasonGame.save"),
         blocked("SeasonGame.save", false),
         {"GSMenu/SeasonWeekMenu", "GSMenu/NoticeMenu", "GSMenu/SeasonWeekMenu"},
         2},
        // Once the folder takes the file again, Save & Quit saves and leaves.
        {"the playoff hub's Save & Quit",
         blocked("PlayoffGame.save", false),
         tapOn("MainMenu"),
         {"GSMenu/MainMenu"},
         1},
        {"the week hub's Save & Quit", blocked("SeasonGame.save", false), savesListed(), {"GSMenu/MainMenu"}, 2},
    };
    for (const auto& w : ways)
        EXPECT_EQ(screensBetween(found, w.from, w.until, w.nth), w.screens) << w.what << "\n" << dump(o);
    // The second taps on Load found it greyed.
    for (const char* load : {"SeasonMenu.btnLoad", "PlayoffsMenu.btnLoad"}) {
        std::vector<AnswerFinding::What> answers;
        for (const AnswerFinding& a : found.All<AnswerFinding>())
            if (a.control == load)
                answers.push_back(a.what);
        EXPECT_EQ(answers, (std::vector<AnswerFinding::What>{AnswerFinding::What::Screen, AnswerFinding::What::Greyed}))
            << load << "\n"
            << dump(o);
    }

    // What the notice said each time, in the order of the walk.
    std::vector<std::string> notices;
    for (const TextFinding& t : found.All<TextFinding>())
        notices.push_back(t.path + " " + t.text);
    EXPECT_EQ(notices,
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
    const std::vector<SavesFinding> saves = found.All<SavesFinding>();
    ASSERT_EQ(saves.size(), 3u) << dump(o);
    EXPECT_TRUE(hasFile(saves[0], "SeasonGame.save.bad")) << LineOf(saves[0]);
    EXPECT_FALSE(hasFile(saves[0], "SeasonGame.save")) << LineOf(saves[0]);
    EXPECT_TRUE(hasFile(saves[1], "PlayoffGame.save.bad")) << LineOf(saves[1]);
    const std::vector<CutFinding> cuts = found.All<CutFinding>();
    for (const char* name : {"SeasonGame.save", "PlayoffGame.save"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(hasFile(saves[2], name)) << LineOf(saves[2]);
        ASSERT_EQ(std::count_if(cuts.begin(), cuts.end(), [name](const CutFinding& c) { return c.file == name; }), 1)
            << dump(o);
        const CutFinding& cut =
            *std::find_if(cuts.begin(), cuts.end(), [name](const CutFinding& c) { return c.file == name; });
        EXPECT_TRUE(cut.done) << LineOf(cut);
        const uint64_t whole = cut.from, half = cut.to;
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
        EXPECT_TRUE(told(o, line)) << line << "\n" << dump(o);
    EXPECT_EQ(toldTimes(o, "nothing is saved"), 0) << dump(o);
    // Once each time the saves of a file begin to fail, however many fail
    // before it is written again: the season's two spells (its first save and
    // its match left, then its hub's Save & Quit) and the playoff's one.
    const std::pair<const char*, long> spells[] = {{"SeasonGame.save", 2}, {"PlayoffGame.save", 1}};
    for (const auto& [file, times] : spells)
        EXPECT_EQ(toldTimes(o, std::string("could not write ") + file), times) << file << "\n" << dump(o);

    // The notices, the hub they left and the greyed Load are drawn.
    for (const char* shot : {"season_unread", "season_load_greyed", "season_new_unsaved", "season_quit_unsaved",
                             "season_unsaved", "season_week_kept"})
        expectDrawnFrame(f.path(std::string("frames/") + shot + ".png"));
}

} // namespace
