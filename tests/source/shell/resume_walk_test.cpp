// A match left midway through the pause menu is taken up again where it was
// left: qbxdrive's resume walks play the first downs of a season's match, a
// standalone playoff's and the match of a season's playoff, give the match a
// score and the second quarter's last 85 seconds on a running clock, leave it
// through the pause menu's Quit, take it up from the hub; then play one more
// down, leave it again, save and quit the competition, load it and take the
// match up once more. The test compares where the match stood when it was
// left, its clocks included, with where it stands when it comes back, reads
// the save file the competition was loaded from, looks at the hub and at the
// first frame of the resumed match, and at its instant replay: greyed each
// time the match comes back (the recording of the last play goes with the
// match when it is left, and no save holds it), offered and moving once the
// resumed match has played a down.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <variant>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestAppFolder.h"
#include "match/Timer.h"
#include "lib/drivefindings/Verdicts.h"
#include "../season/SaveGolden.h"
#include "../../engine/gles/GlesPixelSupport.h"

namespace
{
using namespace gameprocess;
using namespace drivefindings;

//! The match came back as it was left: the play call it opens on has the
//! play clock the match had (a kick-off's or a try's call, whose play clock
//! does not run, may start a fresh one), and the game clock runs or stands
//! as it did; both clocks may have run the frame the play call needed to
//! open.
void expectSamePoint(const PointFinding& resumed, const PointFinding& left)
{
    SCOPED_TRACE("left at " + LineOf(left) + ", resumed at " + LineOf(resumed));
    EXPECT_EQ(resumed.home, left.home) << "home score";
    EXPECT_EQ(resumed.away, left.away) << "away score";
    EXPECT_EQ(resumed.quarter, left.quarter) << "quarter";
    EXPECT_EQ(resumed.down, left.down) << "down";
    EXPECT_EQ(resumed.distance, left.distance) << "distance to go";
    EXPECT_EQ(resumed.spot, left.spot) << "ball spot";
    EXPECT_EQ(resumed.offence, left.offence) << "side with the ball";
    EXPECT_EQ(resumed.kind, left.kind) << "kind of play";
    EXPECT_LE(resumed.clock, left.clock) << "game clock";
    EXPECT_GE(resumed.clock, left.clock - 1000) << "game clock";
    EXPECT_EQ(resumed.runs, left.runs) << "game clock running";
    if (left.kind == 0) {
        EXPECT_LE(resumed.playClock, left.playClock) << "play clock";
        EXPECT_GE(resumed.playClock, left.playClock - 1000) << "play clock";
    } else {
        EXPECT_TRUE(resumed.playClock == left.playClock || resumed.playClock == Timer::PLAY_CLOCK_MS)
            << "play clock " << resumed.playClock;
    }
}

//! A little-endian field of the file.
int32_t fieldAt(const std::vector<unsigned char>& b, size_t at)
{
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | b.at(at + k);
    return static_cast<int32_t>(v);
}

float floatAt(const std::vector<unsigned char>& b, size_t at)
{
    const int32_t v = fieldAt(b, at);
    float f = 0;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

//! The single-game record of the save the walk loaded holds the match at the
//! point it was left the second time, marked in progress.
void expectSavedPoint(const std::string& file, size_t record, const PointFinding& left)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(b.size(), record + 4955) << file;
    SCOPED_TRACE(file + " against " + LineOf(left));
    EXPECT_EQ(b[record + 4948], 1) << "match in progress";
    EXPECT_EQ(fieldAt(b, record + 12), left.clock) << "game clock";
    EXPECT_EQ(b[record + 16], left.runs ? 1 : 0) << "game clock running";
    EXPECT_EQ(fieldAt(b, record + 20), left.playClock) << "play clock";
    EXPECT_EQ(fieldAt(b, record + 36), left.quarter) << "quarter";
    EXPECT_EQ(fieldAt(b, record + 40), left.kind) << "kind of play";
    EXPECT_EQ(floatAt(b, record + 64), static_cast<float>(left.spot)) << "ball spot";
    EXPECT_EQ(fieldAt(b, record + 68), left.down) << "down";
    EXPECT_EQ(floatAt(b, record + 72), static_cast<float>(left.distance)) << "distance to go";
    EXPECT_EQ(fieldAt(b, record + 80), left.home) << "home score";
    EXPECT_EQ(fieldAt(b, record + 84), left.away) << "away score";
    EXPECT_EQ(fieldAt(b, record + 96), left.offence) << "side with the ball";
}

//! One competition's walk, where its hub offers the match and where its save is.
struct Way
{
    const char* scenario;
    //! The hub's resume button, and whether the Next Game button stays (the
    //! playoff's hub resumes through it; the season's hides it).
    const char* button;
    const char* nextGameShown;
    const char* save;
    size_t record;
};

const Way WAYS[] = {
    {"resume", "SeasonWeekMenu.btnSchedule", "no", "SeasonGame.save", golden::SEASON_GAME},
    {"resume_playoff", "PlayoffsMainMenu.btnNextGame", "yes", "PlayoffGame.save", golden::PLAYOFF_GAME},
    {"resume_season_playoff", "PlayoffsMainMenu.btnNextGame", "yes", "SeasonGame.save", golden::SEASON_GAME},
};

//! What one walk shows: the hub's offer, the match found where it was
//! left both ways, the save it was loaded from, no intro or toss again, the
//! frames drawn.
void expectResumed(const Way& way, const Outcome& o, const TestAppFolder& f)
{
    EXPECT_TRUE(o.exited && o.code == 0) << dump(o);
    EXPECT_EQ(sanitizerReports(o), std::vector<std::string>{});
    Findings found;
    std::string error;
    ASSERT_TRUE(ReadFindings(f.path("findings.txt"), found, error)) << error << "\n" << dump(o);
    EXPECT_TRUE(endedWith(found, "walk done")) << dump(o);

    // The hub says a match is waiting, on the button that takes it up.
    const std::string button = way.button, hub = button.substr(0, button.find('.'));
    const std::vector<TextFinding> texts = found.All<TextFinding>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&button](const TextFinding& t) {
        return t.path == button + ".text" && t.present && t.text == "Continue";
    }));
    const std::vector<ShownFinding> shown = found.All<ShownFinding>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(LineOf(shown[0]), "shown " + hub + ".btnNextGame " + way.nextGameShown);

    // A resumed match opens on the play call: no team intro, no coin toss
    // once the match has been left.
    bool left = false;
    std::set<std::string> afterLeaving;
    for (const Finding& r : found.records) {
        left = left || std::holds_alternative<PointFinding>(r);
        const ScreenFinding* screen = std::get_if<ScreenFinding>(&r);
        if (left && screen && screen->name.rfind("GSPresentation/", 0) == 0)
            afterLeaving.insert(screen->name);
    }
    EXPECT_TRUE(afterLeaving.empty()) << *afterLeaving.begin() << " came again";

    // Left at a play call, and found there again: from the hub, and after
    // one more down, from the loaded save.
    const std::vector<PointFinding> points = found.All<PointFinding>();
    ASSERT_EQ(points.size(), 4u) << dump(o);
    {
        SCOPED_TRACE("quit, then the hub");
        expectSamePoint(points[1], points[0]);
    }
    EXPECT_NE(RecordOf(points[2]), RecordOf(points[0])) << "the second time the match was left after one more down";
    {
        SCOPED_TRACE("quit, save and quit, load, then the hub");
        expectSamePoint(points[3], points[2]);
        expectSavedPoint(f.path("saves/") + way.save, way.record, points[2]);
    }

    // The instant replay of the resumed match: greyed from the hub and from
    // the loaded save, before a down of its own; after one, it plays that
    // down, moving.
    using What = AnswerFinding::What;
    std::vector<What> replayAnswers;
    for (const AnswerFinding& a : found.All<AnswerFinding>())
        if (a.screen == "GSPauseMenu/PauseMenu" && a.control == "PauseMenu.btnInstantPlay")
            replayAnswers.push_back(a.what);
    EXPECT_EQ(replayAnswers, (std::vector<What>{What::Greyed, What::Screen, What::Greyed})) << dump(o);
    const std::vector<ReplayFinding> replays = found.All<ReplayFinding>();
    EXPECT_EQ(replays.size(), 1u) << dump(o);
    for (const std::string& fault : JudgeReplays(replays))
        ADD_FAILURE() << fault;

    // The hub and the resumed play call are drawn.
    for (const char* shot : {"resume_hub", "resumed"}) {
        SCOPED_TRACE(shot);
        glpix::Frame frame;
        ASSERT_TRUE(glpix::readPng(f.path(std::string("frames/") + shot + ".png"), frame));
        std::set<uint32_t> colours;
        for (size_t p = 0; p + 3 < frame.Rgba.size() && colours.size() < 2; p += 4)
            colours.insert(static_cast<uint32_t>(frame.Rgba[p] << 16 | frame.Rgba[p + 1] << 8 | frame.Rgba[p + 2]));
        EXPECT_EQ(colours.size(), 2u) << "one colour only";
    }
}

// The three walks at once, each in a folder of its own with its save folder
// and its frames there.
TEST(ResumeWalk, AMatchLeftThroughThePauseMenuComesBackFromTheHubAndFromTheLoadedSaveWhereItWasLeft)
{
    const std::string unavailable = driveUnavailable();
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    TestAppFolder folders[std::size(WAYS)];
    pid_t pids[std::size(WAYS)];
    for (size_t i = 0; i < std::size(WAYS); ++i) {
        const TestAppFolder& f = folders[i];
        ASSERT_TRUE(f.ok());
        setUpDriveFolder(f.dir());
        std::filesystem::create_directory(f.path("frames"));
        pids[i] = start(f.path("qbxdrive"), {"./qbxdrive"}, f.dir(),
                        {"SDL_AUDIODRIVER=dummy", std::string("QBXDRIVE_SCENARIO=") + WAYS[i].scenario,
                         "QBXDRIVE_SHOTS=frames", "QBXDRIVE_FINDINGS=findings.txt",
                         "QBXDRIVE_SAVE_DIR=" + f.path("saves"), "QBX_SAVE_DIR"});
    }
    for (size_t i = 0; i < std::size(WAYS); ++i) {
        SCOPED_TRACE(WAYS[i].scenario);
        expectResumed(WAYS[i], finish(pids[i], folders[i].dir(), nullptr, std::chrono::seconds(400)), folders[i]);
    }
}

} // namespace
