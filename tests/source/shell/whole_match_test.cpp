// The whole match played by the scripted player (qbxdrive) on the built data
// set: what its findings say it went through and found, the frames and the
// sound it writes, and its log; the rules of the drivefindings library judge
// the findings.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CImageLoaderTGA.h"
#include "lib/drivefindings/Findings.h"
#include "GameProcess.h"
#include "states/GameplayIcons.h"
#include "IImage.h"
#include "IReadFile.h"
#include "data/MatchControls.h"
#include "Audio/SoundManager.h"
#include "TestAppFolder.h"
#include "lib/drivefindings/Verdicts.h"
#include "../../engine/gles/GlesPixelSupport.h"

namespace
{
namespace fs = std::filesystem;
using namespace gameprocess;
using namespace drivefindings;

struct Colour
{
    int r, g, b;
};

//! True when `sub` appears in `all` in order (other entries may come between).
bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& sub)
{
    auto at = all.begin();
    for (const std::string& s : sub) {
        at = std::find(at, all.end(), s);
        if (at == all.end())
            return false;
        ++at;
    }
    return true;
}

// The match's sound in a scripted run: the sounds the sound manager started
// (QBXDRIVE_SOUNDS) and the mixer's output (QBXDRIVE_AUDIO).
namespace matchsound
{

//! The ids of the sounds started.
std::vector<int> startedSounds(const Findings& found)
{
    std::vector<int> ids;
    for (const SoundFinding& f : found.All<SoundFinding>())
        ids.push_back(f.id);
    return ids;
}

//! Every clip the announcer may open a play with: a down-and-distance clip,
//! or the second clip of a kick-off call.
std::set<int> startOfPlayClips()
{
    std::set<int> clips = {122, 268, 458, 372};
    for (int down = 1; down <= 4; ++down)
        for (int yards = 0; yards <= 20; ++yards)
            if (SoundManager::DownAndDistanceClip(down, yards) >= 0)
                clips.insert(SoundManager::DownAndDistanceClip(down, yards));
    return clips;
}

//! The touchdown and first-down calls of every team.
std::set<int> touchdownOrFirstDownClips()
{
    std::set<int> clips = {174, 483, 285};
    for (const auto& row : SoundManager::team) {
        clips.insert(row[5]);
        clips.insert(row[6]);
    }
    return clips;
}

//! The frames of the snaps or the whistles.
template <class T>
std::vector<long> framesOf(const Findings& found)
{
    std::vector<long> frames;
    for (const T& f : found.All<T>())
        frames.push_back(f.frame);
    return frames;
}

struct Wav
{
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

bool readWav(const std::string& path, Wav& w)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || le(b, 20, 2) != 1)
        return false;
    w.channels = static_cast<int>(le(b, 22, 2));
    w.rate = static_cast<int>(le(b, 24, 4));
    w.bits = static_cast<int>(le(b, 34, 2));
    const size_t bytes = std::min<size_t>(le(b, 40, 4), b.size() - 44);
    for (size_t i = 44; i + 1 < 44 + bytes; i += 2)
        w.samples.push_back(static_cast<int16_t>(le(b, i, 2)));
    return true;
}

//! Checks the kinds of sound a whole match must make, and that the mixed
//! sound is heard in every play, from the snap to the whistle.
void expectTheMatchHeard(const Findings& found, const std::string& wavPath)
{
    const std::vector<int> ids = startedSounds(found);
    auto count = [&ids](const std::set<int>& kind) {
        return std::count_if(ids.begin(), ids.end(), [&kind](int id) { return kind.count(id) > 0; });
    };
    EXPECT_GT(count({17, 13, 9, 24, 6, 8}), 0) << "a tackle hit";
    EXPECT_GT(count({32, 30, 35}), 0) << "a kick";
    EXPECT_GT(count({37, 38, 39, 40, 44, 45, 47, 48, 49, 56, 57, 60}), 0) << "a crowd reaction";
    EXPECT_GT(count(startOfPlayClips()), 0) << "the announcer's start of a play";
    EXPECT_GT(count(touchdownOrFirstDownClips()), 0) << "the announcer's touchdown or first down";

    // The mixer's rate and channels, and the frame of the first sample.
    const std::vector<AudioFinding> audio = found.All<AudioFinding>();
    ASSERT_EQ(audio.size(), 1u);
    const long rate = audio[0].rate, first = audio[0].frame;
    const int channels = audio[0].channels;
    Wav w;
    ASSERT_TRUE(readWav(wavPath, w)) << wavPath;
    EXPECT_EQ(w.rate, rate);
    EXPECT_EQ(w.channels, channels);
    EXPECT_EQ(w.bits, 16);
    ASSERT_GT(w.channels, 0);

    // Each frame of the driver is 67 ms of mixed sound.
    const std::vector<long> snaps = framesOf<SnapFinding>(found), whistles = framesOf<WhistleFinding>(found);
    ASSERT_FALSE(snaps.empty());
    auto sampleOf = [&](long frame) { return static_cast<size_t>((frame - first) * rate * 67 / 1000) * w.channels; };
    int spans = 0;
    for (long snap : snaps) {
        const auto end = std::upper_bound(whistles.begin(), whistles.end(), snap);
        if (end == whistles.end())
            continue;
        const size_t a = sampleOf(snap), b = std::min(sampleOf(*end), w.samples.size());
        if (a >= b)
            continue;
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += static_cast<double>(w.samples[i]) * w.samples[i];
        const double rms = std::sqrt(sum / static_cast<double>(b - a));
        // The busy crowd alone keeps a play well above this (about -30 dBFS).
        EXPECT_GT(rms, 1000.0) << "the play from frame " << snap << " to " << *end << " is silent";
        ++spans;
    }
    EXPECT_GT(spans, 10);
}

} // namespace matchsound

//! A pixel of a kit file of the game's folder, read as the game reads it;
//! false when the file cannot be read.
bool kitPixel(const std::string& path, int x, int y, Colour& out)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return false;
    vdr::io::IReadFile* file =
        vdr::io::createMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), path.c_str(), false);
    vdr::video::IImageLoader* loader = vdr::video::createImageLoaderTGA();
    vdr::video::IImage* image = loader->loadImage(file);
    loader->drop();
    file->drop();
    if (!image)
        return false;
    const vdr::video::SColor c = image->getPixel(static_cast<vdr::u32>(x), static_cast<vdr::u32>(y));
    image->drop();
    out = {static_cast<int>(c.getRed()), static_cast<int>(c.getGreen()), static_cast<int>(c.getBlue())};
    return true;
}

// The players wear their teams' kits in the in-match frames: inside the
// player silhouettes (pixels with the field's green close by on both sides)
// the home kit's body colour and the away kit's stripe colour both show, and
// the numbers on the shirts are drawn (light digit strokes between the dark
// pixels of the number cells, on a shirt). The kits are drawn unlit, so their
// colours show nearly exact; the field's lines under a shadow do not pass.
void expectKitsOnThePlayers(const Findings& found, const std::string& folder, const std::string& frameFile)
{
    const std::vector<KitsFinding> kits = found.All<KitsFinding>();
    ASSERT_EQ(kits.size(), 1u) << "the kits the teams wear";
    const std::string homeKit = kits[0].home, awayKit = kits[0].away;
    ASSERT_FALSE(homeKit.empty()) << "no home kit";
    ASSERT_FALSE(awayKit.empty()) << "no away kit";
    // The kit pictures: the body below the number band, a stripe across at rows 50 to 60.
    Colour body{}, stripe{};
    ASSERT_TRUE(kitPixel(folder + "/" + homeKit, 128, 120, body)) << homeKit;
    ASSERT_TRUE(kitPixel(folder + "/" + awayKit, 128, 55, stripe)) << awayKit;

    glpix::Frame f;
    ASSERT_TRUE(glpix::readPng(frameFile, f)) << frameFile;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, f.Width - 1);
        y = std::clamp(y, 0, f.Height - 1);
        const size_t i = (static_cast<size_t>(y) * f.Width + x) * 4;
        return Colour{f.Rgba[i], f.Rgba[i + 1], f.Rgba[i + 2]};
    };
    auto near = [](Colour a, Colour b) {
        return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
    };
    auto field = [](Colour c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    auto dark = [](Colour c) { return std::max({c.r, c.g, c.b}) < 40; };
    // Field on both sides, across or down, within 10 pixels.
    auto enclosed = [&](int x, int y) {
        bool side[4] = {false, false, false, false};
        for (int d = 1; d <= 10; ++d) {
            side[0] = side[0] || field(at(x - d, y));
            side[1] = side[1] || field(at(x + d, y));
            side[2] = side[2] || field(at(x, y - d));
            side[3] = side[3] || field(at(x, y + d));
        }
        return (side[0] && side[1]) || (side[2] && side[3]);
    };
    auto around = [&](int x, int y, int r, const std::function<bool(Colour)>& test) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (test(at(x + dx, y + dy)))
                    return true;
        return false;
    };
    auto shirt = [&](Colour c) { return near(c, body) || near(c, stripe); };
    int bodies = 0, stripes = 0, strokes = 0;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Width; ++x) {
            const Colour c = at(x, y);
            if (near(c, body) && enclosed(x, y))
                ++bodies;
            if (near(c, stripe) && enclosed(x, y))
                ++stripes;
            const bool across =
                (dark(at(x - 1, y)) || dark(at(x - 2, y))) && (dark(at(x + 1, y)) || dark(at(x + 2, y)));
            const bool down = (dark(at(x, y - 1)) || dark(at(x, y - 2))) && (dark(at(x, y + 1)) || dark(at(x, y + 2)));
            if (std::min({c.r, c.g, c.b}) >= 110 && (across || down) && around(x, y, 4, shirt))
                ++strokes;
        }
    EXPECT_GE(bodies, 50) << homeKit << " body " << body.r << "," << body.g << "," << body.b;
    EXPECT_GE(stripes, 20) << awayKit << " stripe " << stripe.r << "," << stripe.g << "," << stripe.b;
    EXPECT_GE(strokes, 5) << "shirt numbers";
}

// The passing game of the scripted match: the play screen handled a pass
// play, a throw, a catch or an incomplete pass and a run; the user's passer
// moved in the pocket on a pass play; the frame of the receiver icons shows
// the icons (the colours of "maneuver_icons.png" fill the rectangles the
// driver read from them as they were drawn); the close-up frame was drawn
// in one of the tackle close-up camera's modes.
void expectThePassingGame(const Findings& found, const std::string& shots)
{
    std::set<int> codes;
    for (const MatchEventFinding& f : found.All<MatchEventFinding>())
        codes.insert(f.code);
    for (int code : {0, 1, 4})
        EXPECT_EQ(codes.count(code), 1u) << "ai event " << code;
    EXPECT_TRUE(codes.count(7) || codes.count(8)) << "a catch or an incomplete pass";

    double farthest = 0;
    for (const PocketFinding& f : found.All<PocketFinding>())
        farthest = std::max(farthest, f.cm);
    EXPECT_GE(farthest, 50.0) << "the passer steered in the pocket";

    std::vector<ShotFinding> closeUps;
    for (const ShotFinding& f : found.All<ShotFinding>())
        if (f.name == "tackle_closeup")
            closeUps.push_back(f);
    ASSERT_FALSE(closeUps.empty());
    const int mode = closeUps.back().cameraMode;
    EXPECT_TRUE(mode == 26 || mode == 28) << LineOf(closeUps.back());
    EXPECT_TRUE(std::filesystem::exists(shots + "/tackle_closeup.png"));

    const std::vector<ReceiverIconFinding> icons = found.All<ReceiverIconFinding>();
    ASSERT_FALSE(icons.empty());
    glpix::Frame f;
    ASSERT_TRUE(glpix::readPng(shots + "/pass_icons.png", f));
    ASSERT_EQ(f.Width, 320);
    ASSERT_EQ(f.Height, 480);
    // The frame is the portrait buffer: landscape (x, y) is pixel (319 - y, x).
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(x) * f.Width + static_cast<size_t>(319 - y)) * 4;
        return Colour{f.Rgba[i], f.Rgba[i + 1], f.Rgba[i + 2]};
    };
    // The badges' colours, the dark ring of a tight coverage among them.
    const Colour iconColours[] = {{0xe8, 0xa6, 0x28}, {0x1d, 0x3f, 0x73}, {0xff, 0xff, 0xff}, {0xc0, 0x20, 0x20},
                                  {0x2f, 0x9e, 0x44}, {0x0c, 0x22, 0x48}, {0x10, 0x18, 0x20}};
    double best = 0;
    for (const ReceiverIconFinding& icon : icons) {
        const int left = std::max(icon.rect.left, 0), top = std::max(icon.rect.top, 0);
        const int right = std::min(icon.rect.right, 480), bottom = std::min(icon.rect.bottom, 320);
        int hits = 0, all = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x, ++all) {
                const Colour c = at(x, y);
                for (const Colour& k : iconColours)
                    if (std::abs(c.r - k.r) <= 24 && std::abs(c.g - k.g) <= 24 && std::abs(c.b - k.b) <= 24) {
                        ++hits;
                        break;
                    }
            }
        if (all > 0)
            best = std::max(best, static_cast<double>(hits) / all);
    }
    // A whole icon covers well over a third of its rectangle (the badge's
    // disc and pointer about 60 %); the field around it none of it.
    EXPECT_GE(best, 0.35) << "no receiver icon drawn in " << shots << "/pass_icons.png";
}

// The play clock the HUD shows never goes up from a play call's opening to
// the next call's, on offence or on defence: a new call opens on a fresh
// clock (a time-out's minute is set as the call opens, before it is shown),
// and the pause menu over a call is left for the same call.
void expectThePlayClockNeverGoesUpWithinAPlay(const Findings& found)
{
    std::string previous;
    int last = -1, calls = 0, readings = 0;
    for (const Finding& f : found.records) {
        if (const StateFinding* state = std::get_if<StateFinding>(&f)) {
            if (state->name == "GSMenuPlayBook" && previous != "GSPauseMenu") {
                last = -1;
                ++calls;
            }
            previous = state->name;
        } else if (const ShownPlayClockFinding* clock = std::get_if<ShownPlayClockFinding>(&f); clock && calls > 0) {
            const int shown = clock->seconds;
            EXPECT_TRUE(last < 0 || shown <= last)
                << "the play clock went from " << last << " to " << shown << " in the play of call " << calls;
            last = shown;
            ++readings;
        }
    }
    EXPECT_GT(calls, 20);
    EXPECT_GT(readings, 100) << "the play clock shown through the calls";
}

// The scripted match's findings (qbxdrive's QBXDRIVE_FINDINGS file), judged
// by the rules beside the checks that made them (Verdicts.h): no blind tap, a
// labelled control tapped on each screen with controls, the receiver icons
// over their receivers, every banner with its text in its pill, a replay of
// each kind of play watched and every replay moving.
void expectTheFindingsPass(const Findings& found)
{
    for (const std::string& fault : JudgeMatch(found))
        ADD_FAILURE() << fault;
}

//! The match's controls as the game declares them, for the rule.
std::vector<DeclaredControl> declaredControls()
{
    std::vector<DeclaredControl> controls;
    for (const MatchControls::Control* c : MatchControls::ALL)
        controls.push_back({c->name, c->sheet, c->screen, std::vector<int32_t>(c->anims, c->anims + c->animCount)});
    return controls;
}

//! A number as a statistics page shows it; false for a text that is none.
bool shownNumber(const std::string& text, int& out)
{
    size_t used = 0;
    try {
        out = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// The rule of the receiver icons, on made-up placements: an icon over its
// receiver passes; one that the screen's edge holds passes only with its
// receiver's head within an icon's height of that edge; one in the game's
// corner passes on its picture alone; one drawn off its rectangle fails.
TEST(ScriptedMatchChecks, ReceiverIconsAreExemptOnlyWhereTheGameMovesThem)
{
    // A receiver 90 pixels tall, his head at (hx, hy), the icon 40 pixels
    // square with its bottom 5 pixels above the head, anchored there.
    auto at = [](int hx, int hy, int left, int top) {
        PlacementFinding p;
        p.slot = 1;
        p.rect = {left, top, left + 40, top + 40};
        p.drawn = p.rect;
        p.head = {hx, hy};
        p.feet = {hx, hy + 90};
        p.anchor = {hx, hy - 5};
        p.corner = {GameplayIcons::CORNER_X, GameplayIcons::CORNER_Y};
        return p;
    };
    PlacementFinding offRect = at(200, 150, 180, 105);
    offRect.drawn = {150, 105, 190, 145};
    PlacementFinding nothing = at(200, 150, 180, 105);
    nothing.outcome = PlacementFinding::Outcome::DrawnNothing;
    const int cx = GameplayIcons::CORNER_X, cy = GameplayIcons::CORNER_Y;
    struct Case
    {
        const char* what;
        PlacementFinding placement;
        int placed;
        const char* fault; // the start of the one fault; "" for none
    };
    const Case cases[] = {
        {"over his head", at(200, 150, 180, 105), 1, ""},
        {"held on the top edge, his head close under it", at(200, 30, 180, 0), 0, ""},
        {"on the top edge, his head far below it (the icons moved up)", at(200, 150, 180, 0), 1,
         "not just above his head"},
        {"held on the right edge, his head close to it", at(470, 150, 440, 105), 0, ""},
        {"on the left edge, his head far from it", at(200, 150, 0, 105), 1, "not over him"},
        {"moved out of the corner", at(cx + 20, cy - 10, cx - 20, cy + 1), 0, ""},
        {"just left of the corner, where it stays", at(cx - 12, cy - 10, cx - 20, cy + 1), 1,
         "not just above his head"},
        {"drawn off its rectangle", offRect, 1, "the picture is not drawn on its rectangle"},
        {"drawing nothing", nothing, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlacementJudgement judged = JudgePlacements({c.placement});
        EXPECT_EQ(judged.placed, c.placed);
        EXPECT_EQ(judged.faults.size(), *c.fault ? 1u : 0u) << (judged.faults.empty() ? "" : judged.faults[0]);
        if (*c.fault && !judged.faults.empty()) {
            EXPECT_EQ(judged.faults[0].rfind(c.fault, 0), 0u) << judged.faults[0];
        }
    }
}

// An icon that keeps to its receiver while its pick is offered passes; one
// that parted from his move by more than the limit fails, naming where.
TEST(ScriptedMatchChecks, AReceiverIconThatLeavesItsReceiverWhileItCanBeTappedFails)
{
    auto follow = [](int worst) {
        FollowFinding f;
        f.slot = 3;
        f.frames = 40;
        f.worst = worst;
        f.rect = {100, 60, 136, 102};
        f.head = {118, 107};
        return f;
    };
    const FollowJudgement kept = JudgeFollows({follow(0), follow(FOLLOW_LIMIT)});
    EXPECT_TRUE(kept.faults.empty());
    EXPECT_EQ(kept.frames, 80);
    const FollowJudgement left = JudgeFollows({follow(FOLLOW_LIMIT + 1)});
    ASSERT_EQ(left.faults.size(), 1u);
    EXPECT_EQ(left.faults[0],
              "an icon left its receiver while it could be tapped: receiver 3 followed over 40 frames, 25 pixels off "
              "his move at most, at 100 60 136 102 head 118 107");
}

// What a blind tap is: a tap for a control must meet a labelled one, a tap
// for the cards a card, a tap for the field clear of every control, a tap for
// a menu movie's button what takes a touch there in the movie; each blind
// tap is named once with its count, and a screen without a labelled control
// tapped is named too.
TEST(ScriptedMatchChecks, BlindTapsAreNamedOnceWithTheirCount)
{
    auto tap = [](TapKind kind, const char* state, const char* what, Meets meets) {
        TapFinding t;
        t.kind = kind;
        t.x = 240;
        t.y = 200;
        t.state = state;
        t.what = what;
        t.meets = meets;
        return t;
    };
    const std::vector<TapFinding> taps = {
        tap(TapKind::Control, "GSGameplay", "the snap button", Meets::Labelled),
        tap(TapKind::Control, "GSKick", "animation 200", Meets::NotLabelled),
        tap(TapKind::Card, "GSMenuPlayBook", "the cards", Meets::OnCard),
        tap(TapKind::Screen, "GSGameplay", "the field", Meets::OnControl),
        tap(TapKind::Screen, "GSGameplay", "the field", Meets::OnControl),
        tap(TapKind::Movie, "GSMenu", "quick play", Meets::OnButton),
        tap(TapKind::Movie, "GSPauseMenu", "resume", Meets::NoButton),
    };
    const std::vector<std::string> faults = JudgeTaps(taps, {"GSGameplay", "GSKick"});
    ASSERT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("in GSGameplay a tap for the field"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("(2 times, first at 240 200)"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("in GSKick a tap for animation 200"), std::string::npos) << faults[1];
    EXPECT_EQ(faults[2], "in GSPauseMenu a tap for resume on no button (1 times, first at 240 200)");
    EXPECT_EQ(faults[3], "no labelled control tapped in GSKick");
}

// An instant replay moves only when its recording holds records, none of
// them posing the scene as the one before it, and every frame read back
// differs from the one before; a whole match names each kind of play it
// watched no replay of.
TEST(ScriptedMatchChecks, AReplayMovesOnlyWithoutAStillRecordAndWithEveryFrameMoved)
{
    const struct
    {
        const char* what;
        ReplayFinding replay;
        bool moves;
    } cases[] = {
        {"moving throughout", {"kick-off", 142, 0, 6, 5}, true},
        {"held still while the game stood (a tutorial page)", {"kick-off", 463, 320, 6, 5}, false},
        {"one record posed twice", {"run", 80, 1, 6, 5}, false},
        {"a picture that stood between two frames read", {"pass", 76, 0, 6, 4}, false},
        {"nothing recorded", {"punt", 0, 0, 6, 0}, false},
        {"one frame read, nothing to compare", {"try", 72, 0, 1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = JudgeReplays({c.replay});
        EXPECT_EQ(faults.empty(), c.moves) << ::testing::PrintToString(faults);
    }

    Findings match;
    for (const std::string& kind : REPLAYED_KINDS)
        if (kind != "try")
            match.records.push_back(ReplayFinding{kind, 80, 0, 6, 5});
    const std::vector<std::string> faults = JudgeMatch(match);
    EXPECT_EQ(std::count(faults.begin(), faults.end(), "no replay of a try watched"), 1)
        << ::testing::PrintToString(faults);
    for (const std::string& f : faults)
        EXPECT_EQ(f.find("a replay that does not move"), std::string::npos) << f;
}

// A findings file reads back as it was written, texts with tabs and line
// breaks included; a file that is not one, a record of no known kind, a
// field missing or left over, a word out of its set, a number that is none,
// or a last record cut short is refused with its line.
TEST(ScriptedMatchChecks, FindingsFilesReadBackAndABadOneIsRefused)
{
    TapFinding t;
    t.kind = TapKind::Card;
    t.x = -3;
    t.y = 160;
    t.state = "GSMenuPlayBook";
    t.what = "the\tcards";
    t.meets = Meets::OnCard;
    t.sheet = "";
    TapFinding movie;
    movie.kind = TapKind::Movie;
    movie.state = "GSPauseMenu";
    movie.what = "resume";
    movie.meets = Meets::OnButton;
    movie.sheet = "PauseMenu.btnResume";
    BannerFinding b;
    b.frame = 12;
    b.frames = 30;
    b.text = "1ST\tDOWN\n\\";
    const ReplayFinding r{"field goal", 96, 0, 6, 5};
    const std::string header = std::string(FINDINGS_HEADER) + "\n";
    const std::string good =
        header + RecordOf(t) + "\n" + RecordOf(movie) + "\n" + RecordOf(b) + "\n" + RecordOf(r) + "\n";
    Findings read;
    std::string error;
    ASSERT_TRUE(ParseFindings(good, read, error)) << error;
    const std::vector<TapFinding> taps = read.All<TapFinding>();
    const std::vector<BannerFinding> banners = read.All<BannerFinding>();
    const std::vector<ReplayFinding> replays = read.All<ReplayFinding>();
    ASSERT_EQ(taps.size(), 2u);
    ASSERT_EQ(banners.size(), 1u);
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(RecordOf(taps[0]), RecordOf(t));
    EXPECT_EQ(RecordOf(taps[1]), RecordOf(movie));
    EXPECT_EQ(LineOf(taps[1]), "tapped movie 0 0 in GSPauseMenu for resume: on the button PauseMenu.btnResume");
    EXPECT_EQ(banners[0].text, b.text);
    EXPECT_EQ(RecordOf(replays[0]), RecordOf(r));

    const std::string tapRecord = RecordOf(t);
    const struct
    {
        const char* what;
        std::string text;
        const char* error; // the start of the reason
    } bad[] = {
        {"no header", RecordOf(t) + "\n", "line 1:"},
        {"an unknown record", header + "kick\t1\n", "line 2:"},
        {"a field missing", header + tapRecord.substr(0, tapRecord.rfind('\t')) + "\n", "line 2:"},
        {"a field left over", header + tapRecord + "\t7\n", "line 2:"},
        {"a word out of its set", header + "tap\tfinger\t1\t2\tS\tW\tclear\t\t-1\n", "line 2:"},
        {"a number that is none", header + "tap\tscreen\tx\t2\tS\tW\tclear\t\t-1\n", "line 2:"},
        {"a replay's count missing", header + "replay\trun\t80\t0\t6\n", "line 2:"},
        {"a last record cut short", header + tapRecord, "the last record is cut short"},
        {"a flag other than 0 or 1", header + "summary\t4\t2\n", "line 2: summary record:"},
        {"a real that is none", header + "pocket\tfar\n", "line 2: pocket record:"},
        {"a listed file without its size", header + "saves\tA.save\t10\tB.save\n", "line 2: saves record:"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        Findings f;
        std::string why;
        EXPECT_FALSE(ParseFindings(c.text, f, why));
        EXPECT_EQ(why.rfind(c.error, 0), 0u) << why;
    }
}

// Every kind of finding prints the line people read and reads back as it was
// written, in the order written: reals exactly, texts with their tabs and
// line breaks, lists long or empty; a painted animation prints no line.
TEST(ScriptedMatchChecks, EveryKindOfFindingPrintsItsLineAndReadsBackAsWritten)
{
    using Outcome = ShotFinding::Outcome;
    const struct
    {
        Finding finding;
        const char* line;
    } cases[] = {
        {PaintedFinding{"GSKick", "font_med.bsprite", 195}, ""},
        {StateFinding{"GSKick", 120}, "state GSKick at frame 120"},
        {SnapFinding{3, 400, 1, 2, 2345.6, 3259.4, true},
         "snap 3 at frame 400 in quarter 1, down 2 at 2346 (first down at 3259), user attacks"},
        {WhistleFinding{460, 3}, "whistle at frame 460, result 3"},
        {SummaryFinding{4, true}, "summary of period 4, the game's end"},
        {ScoreFinding{7, 3}, "score 7-3"},
        {ShownPlayClockFinding{25}, "shown play clock 25"},
        {SoundFinding{37, 12}, "sound 37 at frame 12"},
        {AudioFinding{11025, 1, 2}, "audio 11025 Hz, 1 channels from frame 2"},
        {FinalScoreFinding{"14", "?", 14, 3}, "final score 14-? shown, 14-3 in the match"},
        {YardsFinding{{"120", "80", "40"}, {"95", "60", "35"}}, "yards 120 = 80 + 40, 95 = 60 + 35"},
        {KitsFinding{"Hawks_home.tga", "Owls_away.tga"}, "kits Hawks_home.tga and Owls_away.tga"},
        {MatchEventFinding{11}, "ai event 11"},
        {PocketFinding{61.4}, "quarterback moved 61 cm in the pocket"},
        {ShotFinding{"tackle_closeup", Outcome::Written, false, 26, -1}, "frame tackle_closeup in camera mode 26"},
        {ShotFinding{"pass_icons", Outcome::Written, false, -1, 3}, "frame pass_icons with 3 receiver icons"},
        {ShotFinding{"loading", Outcome::Failed, false, -1, -1}, "frame loading failed"},
        {ShotFinding{"main_menu", Outcome::Written, true, -1, -1}, "shot main_menu"},
        {ShotFinding{"logo", Outcome::NotTaken, true, -1, -1}, "shot logo not taken (no QBXDRIVE_SHOTS)"},
        {ReceiverIconFinding{{10, 20, 50, 60}}, "receiver icon 10 20 50 60"},
        {FollowFinding{2, 45, 7, {10, 20, 46, 62}, {28, 70}},
         "receiver 2 followed over 45 frames, 7 pixels off his move at most, at 10 20 46 62 head 28 70"},
        {EndFinding{"match over", 31000}, "match over after 31000 frames"},
        {EndFinding{"walk done", -1}, "walk done"},
        {ScreenFinding{"GSMenu/MainMenu"}, "screen GSMenu/MainMenu"},
        {SettingsFinding{1, 2, 0, 0}, "settings difficulty 1 quarter 2 sound 0 vibration 0"},
        {SeasonFinding{17, 4, 12, 3, 1}, "season at week 17, playoff round 4, champion 12, user's team 3, saved 1"},
        {DepthFinding{{5, 2}}, "depth 5 2"},
        {DepthFinding{}, "depth"},
        {WalkTapFinding{"#ok", 417, 290}, "tap #ok at 417 290"},
        {PickFinding{"Kind", 1, 2, 1}, "pick Kind 1 of 2, value 1"},
        {PointFinding{7, 3, 1, 2, 7.3f, 85000, -1234.5f, 1, 0, 25000, true},
         "point score 7-3 quarter 1 down 2 distance 7.30000019 clock 85000 spot -1234.5 offence 1 kind 0 play clock "
         "25000 game clock runs"},
        {PlayClockFinding{60000}, "play clock 60000"},
        {SaveFinding{"SeasonGame.save", false}, "save SeasonGame.save not written"},
        {ShownFinding{"PlayoffsMainMenu.btnNextGame", true}, "shown PlayoffsMainMenu.btnNextGame yes"},
        {TextFinding{"NoticeMenu.Message.text", false, ""}, "text NoticeMenu.Message.text (none)"},
        {TextFinding{"PauseMenu.quarterTitle", true, "1st Quarter"}, "text PauseMenu.quarterTitle 1st Quarter"},
        {AnswerFinding{"GSPauseMenu/PauseMenu", "PauseMenu.btnInstantPlay", AnswerFinding::What::Greyed},
         "answer GSPauseMenu/PauseMenu PauseMenu.btnInstantPlay greyed"},
        {BlindTapFinding{"GSMenu/MainMenu", "MainMenu.btnInfo", 40, 300, ""},
         "blind tap GSMenu/MainMenu MainMenu.btnInfo at 40 300: on no button"},
        {BlindTapFinding{"GSMenu/MainMenu", "MainMenu.btnInfo", 40, 300, "MainMenu.btnHelp"},
         "blind tap GSMenu/MainMenu MainMenu.btnInfo at 40 300: on the button MainMenu.btnHelp"},
        {ControlsFinding{"GSMenu/MainMenu", 5}, "controls GSMenu/MainMenu 5"},
        {ControlFinding{"GSMenu/MainMenu", "MainMenu.btnX", ControlFinding::Seen::Blank},
         "control GSMenu/MainMenu MainMenu.btnX blank"},
        {ControlFinding{"GSMenu/MainMenu", "MainMenu.btnX", ControlFinding::Seen::Greyed},
         "greyed GSMenu/MainMenu MainMenu.btnX"},
        {SetTextFinding{"(loading)", "StatsMenu.line1", "Passing\n#12\tx"},
         "set (loading) StatsMenu.line1 Passing\\n#12\tx"},
        {SavesFinding{{{"PlayoffGame.save", 2412}, {"SeasonGame.save.bad", 1206}}},
         "saves PlayoffGame.save:2412 SeasonGame.save.bad:1206"},
        {SavesFinding{}, "saves"},
        {CutFinding{"SeasonGame.save", 2412, 1206, true}, "cut SeasonGame.save from 2412 to 1206 bytes"},
        {CutFinding{"SeasonGame.save", 2412, 1206, false}, "cut SeasonGame.save from 2412 to 1206 bytes failed"},
        {BlockFinding{"SeasonGame.save", true, true}, "block SeasonGame.save"},
        {BlockFinding{"PlayoffGame.save", false, false}, "unblock PlayoffGame.save failed"},
        {UnopenedFinding{UnopenedFinding::Place::Data, "menu.swf", "rb", "No such file or directory"},
         "could not open menu.swf in the data folder (rb): No such file or directory"},
        {UnopenedFinding{UnopenedFinding::Place::Saves, "SeasonGame.save.tmp", "wb", "Is a directory"},
         "could not open SeasonGame.save.tmp in the save folder (wb): Is a directory"},
        {UnopenedFinding{UnopenedFinding::Place::Elsewhere, "/proc/x", "r", "a folder"},
         "could not open /proc/x (r): a folder"},
    };
    std::string text = std::string(FINDINGS_HEADER) + "\n";
    for (const auto& c : cases) {
        EXPECT_EQ(LineOf(c.finding), c.line);
        text += RecordOf(c.finding) + "\n";
    }
    Findings read;
    std::string error;
    ASSERT_TRUE(ParseFindings(text, read, error)) << error;
    ASSERT_EQ(read.records.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(read.records[i].index(), cases[i].finding.index());
        EXPECT_EQ(RecordOf(read.records[i]), RecordOf(cases[i].finding));
    }
    const std::vector<PointFinding> points = read.All<PointFinding>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(static_cast<float>(points[0].distance), 7.3f);
    EXPECT_EQ(read.All<SetTextFinding>()[0].text, "Passing\n#12\tx");
}

// A file of the data folder the game could not open to read is named once
// for each reason; a save not there yet, a file it could not write and one
// outside its folder are not.
TEST(ScriptedMatchChecks, AFileOfTheDataFolderTheGameCouldNotReadIsNamed)
{
    using Place = UnopenedFinding::Place;
    const std::vector<UnopenedFinding> unopened = {
        {Place::Data, "menu.swf", "rb", "No such file or directory"},
        {Place::Saves, "GameSettings.save", "rb", "No such file or directory"},
        {Place::Data, "screenshot-00001.png", "wb", "Permission denied"},
        {Place::Data, "menu.swf", "rb", "No such file or directory"},
        {Place::Data, "fonts", "r", "a folder"},
        {Place::Data, "tables.bin", "r+b", "Permission denied"},
        {Place::Elsewhere, "/etc/missing.conf", "r", "No such file or directory"},
    };
    EXPECT_EQ(JudgeDataFilesOpened(unopened),
              (std::vector<std::string>{"menu.swf (rb): No such file or directory", "fonts (r): a folder"}));
    EXPECT_TRUE(JudgeDataFilesOpened({}).empty());
}

// Each control the game declares is drawn by its screen: one of its
// animations painted from its sheet while its state was on top, or one of the
// states that draw the HUD for the HUD's. A control painted only under
// another state, or not at all, or whose animation another screen's control
// declares too, is named.
TEST(ScriptedMatchChecks, AControlIsDrawnOnlyWhereItsScreenPaintsIt)
{
    const DeclaredControl kick{"the KICK button", "font_med.bsprite", "GSKick", {195, 196}};
    const DeclaredControl pause{"the pause button", "font_med.bsprite", "Hud", {207, 208}};
    const DeclaredControl badges{"the receiver badges", "maneuver_icons.bsprite", "GameplayIcons", {52, 53}};
    const std::vector<PaintedFinding> painted = {
        {"GSKick", "font_med.bsprite", 196},           {"GSGameplay", "font_med.bsprite", 207},
        {"GSGameplay", "maneuver_icons.bsprite", 424}, {"GSPresentation", "font_med.bsprite", 424},
        {"GSGameplay", "font_med.bsprite", 52},
    };
    const struct
    {
        const char* what;
        DeclaredControl control;
        bool drawn;
    } cases[] = {
        {"painted by its state", kick, true},
        {"painted under a state by the HUD", pause, true},
        {"another sheet's animation of the same number", badges, false},
        {"painted only under another state", {"the OK", "font_med.bsprite", "GSKick", {424, 425}}, false},
        {"a button on the HUD's sheet the HUD never paints",
         {"TIME-OUT", "font_med.bsprite", "Hud", {250, 251}},
         false},
        {"a HUD's button painted only where no HUD is drawn", {"TIME-OUT", "font_med.bsprite", "Hud", {424}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = JudgeControlsDrawn({c.control}, painted);
        EXPECT_EQ(faults.empty(), c.drawn) << ::testing::PrintToString(faults);
    }
    EXPECT_EQ(
        JudgeControlsDrawn({{"TIME-OUT", "font_med.bsprite", "Hud", {250, 251}}}, painted),
        std::vector<std::string>{"TIME-OUT (Hud, font_med.bsprite animations 250, 251) is never drawn by its screen"});
    // A HUD control declared over the kick's animations: neither tells them
    // apart.
    const DeclaredControl copy{"a copy of KICK", "font_med.bsprite", "Hud", {195, 196}};
    EXPECT_EQ(JudgeControlsDrawn({kick, copy}, painted).size(), 2u);
}

// The figures noted at a snap of the user's scrimmage play.
FiguresFinding figuresAtSnap(long frame, int down, int toGo, int line, bool own, const char* before = "")
{
    FiguresFinding f;
    f.frame = frame;
    f.userOffence = true;
    f.down = down;
    f.toGo = toGo;
    f.yardLine = line;
    f.ownHalf = own;
    f.resultBefore = before;
    return f;
}

// The figures rule on made-up snaps: plays whose banners and boards agree
// pass; the faults a player met are named with their play and figures: a
// loss read as a gain with the spot moved two yards for it, a first down
// after three yards of four, a first-down banner other than the board. A
// figures record reads back as it was written.
TEST(ScriptedMatchChecks, FiguresOfPlaysInARowMustAgree)
{
    auto snap = [](long frame, int down, int toGo, int line, bool own, const char* before = "") {
        return figuresAtSnap(frame, down, toGo, line, own, before);
    };
    // 1 & 10 at own 21; -1 yd; 3 yd to the 23; a pass of 30 across midfield
    // to the opponent's 47 (a first down); offside against the defence, 5
    // yards; a sack of 2; goal to go at the 8, 3 yards to the 5.
    const std::vector<FiguresFinding> agree = {
        snap(1, 1, 10, 21, true),
        snap(2, 2, 11, 20, true, "1 yd loss"),
        snap(3, 3, 8, 23, true, "3 yd gain"),
        snap(4, 1, 10, 47, false, "30 yd pass"),
        snap(5, 1, 5, 42, false, "Offside"),
        snap(6, 2, 7, 44, false, "Sacked! 2 yd"),
        snap(7, 1, -1, 8, false, "36 yd gain"),
        snap(8, 2, -1, 5, false, "3 yd gain"),
        snap(9, 3, -1, 5, false, "Incomplete pass"),
    };
    FigureJudgement judged = JudgeFigures(agree);
    EXPECT_TRUE(judged.faults.empty()) << judged.faults[0];
    EXPECT_EQ(judged.checked, 8);

    const struct
    {
        const char* what;
        std::vector<FiguresFinding> plays;
        const char* fault;
    } faults[] = {
        {"a loss read as a gain",
         {snap(10, 1, 10, 21, true), snap(11, 2, 11, 19, true, "-1 yd gain")},
         "the play snapped at frame 10 (quarter 1, 1 & 10 at own 21): a loss reads as a gain: \"-1 yd gain\""},
        {"the spot moved two yards for one",
         {snap(10, 1, 10, 21, true), snap(11, 2, 11, 19, true, "1 yd loss")},
         "the play snapped at frame 10 (quarter 1, 1 & 10 at own 21): \"1 yd loss\" shows -1 yards, but the spot "
         "shown went from own 21 to own 19 (-2)"},
        {"a first down after three yards of four",
         {snap(20, 3, 4, 32, true), snap(21, 1, 10, 35, true, "3 yd gain")},
         "the play snapped at frame 20 (quarter 1, 3 & 4 at own 32): after \"3 yd gain\" to own 35 the board shows "
         "1 & 10, the spots give 4 & 1"},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.what);
        judged = JudgeFigures(c.plays);
        ASSERT_FALSE(judged.faults.empty());
        EXPECT_EQ(judged.faults[0], c.fault);
    }
    FiguresFinding banner = snap(30, 2, 7, 30, true);
    banner.firstDown = "2 & 8";
    judged = JudgeFigures({banner});
    ASSERT_EQ(judged.faults.size(), 1u);
    EXPECT_EQ(judged.faults[0], "the play snapped at frame 30 (quarter 1, 2 & 7 at own 30): its first-down banner "
                                "reads \"2 & 8\"");
    // Another side attacking, a kick, a banner without a gain: nothing to compare.
    FiguresFinding other = snap(41, 1, 10, 30, true, "5 yd gain");
    other.userOffence = false;
    FiguresFinding kick = snap(43, 1, 10, 35, true, "5 yd gain");
    kick.kind = 1;
    judged = JudgeFigures(
        {snap(40, 1, 10, 20, true), other, kick, snap(44, 1, 10, 25, true), snap(45, 1, 10, 30, true, "Fumble!")});
    EXPECT_TRUE(judged.faults.empty()) << judged.faults[0];
    EXPECT_EQ(judged.checked, 0);

    banner.resultBefore = "3\tyd gain";
    const std::string text = std::string(FINDINGS_HEADER) + "\n" + RecordOf(banner) + "\n";
    Findings read;
    std::string error;
    ASSERT_TRUE(ParseFindings(text, read, error)) << error;
    ASSERT_EQ(read.All<FiguresFinding>().size(), 1u);
    EXPECT_EQ(RecordOf(read.records[0]), RecordOf(banner));
}

// The statistics page's yards against the plays shown, on made-up snaps of
// one drive: the figures that move as each banner and spot says pass; a sack
// left out of the total, a kept fumble's ground left out, a run counted as a
// pass, a total other than its parts and yards given to the defence are each
// named with the play and the figures. The six figures read back as written.
TEST(ScriptedMatchChecks, StatisticsYardsMoveByThePlaysShown)
{
    auto snap = [](long frame, int down, int toGo, int line, const char* before, int pass, int rush) {
        FiguresFinding f = figuresAtSnap(frame, down, toGo, line, true, before);
        f.yardsRead = true;
        f.yards[0][0] = pass;
        f.yards[0][1] = rush;
        f.yards[0][2] = pass + rush;
        return f;
    };
    // 1 & 10 at own 20: a 4-yard run, a sack of 6, a fumble kept 3 yards on,
    // a 12-yard pass, an incomplete pass.
    const std::vector<FiguresFinding> drive = {
        snap(1, 1, 10, 20, "", 0, 0),
        snap(2, 2, 6, 24, "4 yd gain", 0, 4),
        snap(3, 3, 12, 18, "Sacked! 6 yd", -6, 4),
        snap(4, 4, 9, 21, "Fumble!", -6, 7),
        snap(5, 1, 10, 33, "12 yd pass", 6, 7),
        snap(6, 2, 10, 33, "Incomplete pass", 6, 7),
    };
    FigureJudgement judged = JudgeFigures(drive);
    EXPECT_TRUE(judged.faults.empty()) << judged.faults[0];
    EXPECT_EQ(judged.yardsChecked, 5);
    // A fumble lost 2 yards on: the run to where the ball came loose counts,
    // though no spot shows that ground.
    FiguresFinding lost = snap(2, 1, 10, 22, "Fumble!", 0, 2);
    lost.userOffence = false;
    lost.ownHalf = false;
    judged = JudgeFigures({drive[0], lost});
    EXPECT_TRUE(judged.faults.empty()) << judged.faults[0];
    EXPECT_EQ(judged.yardsChecked, 1);

    const std::string first = "the play snapped at frame 1 (quarter 1, 1 & 10 at own 20): after ";
    const struct
    {
        const char* what;
        FiguresFinding after;
        const char* fault;
    } faults[] = {
        {"a sack's yards nowhere", snap(2, 2, 16, 14, "Sacked! 6 yd", 0, 0),
         "\"Sacked! 6 yd\" the offence's total yards shown moved by 0, not -6 (0 = 0 + 0 then 0 = 0 + 0)"},
        {"a kept fumble's yards dropped", snap(2, 2, 7, 23, "Fumble!", 0, 0),
         "\"Fumble!\" the offence's total yards shown moved by 0, not 3 (0 = 0 + 0 then 0 = 0 + 0)"},
        {"a run counted as a pass", snap(2, 2, 6, 24, "4 yd gain", 4, 0),
         "\"4 yd gain\" the offence's passing yards shown moved by 4, not 0 (0 = 0 + 0 then 4 = 4 + 0)"},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.what);
        judged = JudgeFigures({drive[0], c.after});
        ASSERT_FALSE(judged.faults.empty());
        EXPECT_EQ(judged.faults[0], first + c.fault);
    }
    FiguresFinding sum = snap(2, 2, 6, 24, "4 yd gain", 0, 4);
    sum.yards[0][2] = 5;
    judged = JudgeFigures({drive[0], sum});
    ASSERT_FALSE(judged.faults.empty());
    EXPECT_EQ(judged.faults[0], "at the play snapped at frame 2 (quarter 1, 2 & 6 at own 24) the statistics page's "
                                "total yards are not the sum of its parts: 5 = 0 + 4");
    FiguresFinding defence = snap(2, 2, 6, 24, "4 yd gain", 0, 4);
    defence.yards[1][0] = defence.yards[1][2] = 4;
    judged = JudgeFigures({drive[0], defence});
    ASSERT_EQ(judged.faults.size(), 1u);
    EXPECT_EQ(judged.faults[0], first + "\"4 yd gain\" the defence's total yards shown moved by 4 (0 = 0 + 0 then "
                                        "4 = 4 + 0)");

    const std::string text = std::string(FINDINGS_HEADER) + "\n" + RecordOf(defence) + "\n";
    Findings read;
    std::string error;
    ASSERT_TRUE(ParseFindings(text, read, error)) << error;
    const std::vector<FiguresFinding> plays = read.All<FiguresFinding>();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].yardsRead);
    EXPECT_EQ(RecordOf(plays[0]), RecordOf(defence));
}

// A scripted match stopped midway (SIGTERM, as a user or timeout sends it)
// fails, and leaves the sound and findings files an earlier run wrote as they
// were, with no part of its own beside them.
TEST(GameEndToEnd, AStoppedMatchLeavesTheEarlierOutputsAsTheyWere)
{
    const std::string unavailable = driveUnavailable();
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    setUpDriveFolder(folder.dir());
    folder.write("a.wav", "an earlier run's sound\n");
    folder.write("f.txt", "an earlier run's findings\n");
    fs::create_directories(folder.path("home"));
    // Stopped once its sound and findings are well begun: their files beside
    // the ones named, the sound's with a few seconds in it.
    const Outcome o = run(
        folder.path("qbxdrive"), {"./qbxdrive"}, folder.dir(),
        {"SDL_AUDIODRIVER=dummy", "HOME=" + folder.path("home"), "XDG_DATA_HOME", "QBX_SAVE_DIR", "QBXDRIVE_SAVE_DIR",
         "QBXDRIVE_DRAW=shots", "QBXDRIVE_AUDIO=a.wav", "QBXDRIVE_FINDINGS=f.txt"},
        [&] {
            bool sound = false, findings = false;
            std::error_code ec;
            for (fs::directory_iterator it(folder.dir(), ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                std::error_code sizeError;
                const std::uintmax_t size = it->file_size(sizeError);
                sound = sound || (name.rfind("a.wav.tmp-", 0) == 0 && !sizeError && size >= 65536);
                findings = findings || name.rfind("f.txt.tmp-", 0) == 0;
            }
            return sound && findings;
        },
        std::chrono::seconds(600));
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 1) << dump(o);
    EXPECT_TRUE(told(o, "qbxdrive: the run did not do its work: no audio written, a.wav left as it was")) << dump(o);
    EXPECT_EQ(folder.read("a.wav"), "an earlier run's sound\n");
    EXPECT_EQ(folder.read("f.txt"), "an earlier run's findings\n");
    for (const auto& e : fs::directory_iterator(folder.dir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path() << " left";
}

// A whole match of 2-minute quarters, played by the scripted player on the
// built data set: the front end, the coin call, the kick-off, play calls and
// plays, the instant replay from the pause menu after the first play of each
// kind, punts, pass plays (the
// passer steered in the pocket, a receiver picked by his icon), every
// period's summary with its statistics, the game's end and the front end
// again; the frames of the named moments against the references.
//
// A scripted run also depends on nothing but its script: beside that run
// (its home empty, where the game's own save folder is) a second first run
// with an empty home plays at the same time, and a later run whose home holds
// the settings the first one left there (its tutorial pages seen) plays
// after them; all three end the same match with the same score. Every run
// rasterises only the frames it writes (QBXDRIVE_DRAW=shots) and those its
// replays' watch reads: the others make the same drawing calls, and nothing
// here reads their pixels. All play the match of seed 15, in which the toss is
// lost, the drives score, a play of every kind is replayed and, among the
// rest, the user's carrier is brought down in a tackle he chose a move for
// (the close-up).
//
// Every control the game declares is drawn by its screen in the whole match
// or, for the kick-off choice after a toss won, in a match of seed 2 played
// beside the later run up to its first snap.
TEST(GameEndToEnd, ScriptedTouchesPlayAWholeMatchOnTheDataSet)
{
    const std::string unavailable = driveUnavailable();
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    TestAppFolder homes;
    ASSERT_TRUE(homes.ok());
    const std::string firstHome = homes.path("first"), secondHome = homes.path("second");
    const std::string choiceHome = homes.path("choice");
    const std::string leftSettings = firstHome + "/.local/share/qbx/GameSettings.save";
    for (const std::string& home : {firstHome, secondHome, choiceHome})
        fs::create_directories(home);

    // One run: its folder, and the environment of a user whose home is the
    // one given; what it found.
    struct Run
    {
        TestAppFolder folder;
        pid_t pid = -1;
        Outcome outcome;
        Findings found;
        std::string end, score;
    };
    auto begin = [](Run& r, const std::string& home, const std::string& saveDir,
                    const std::vector<std::string>& given) {
        setUpDriveFolder(r.folder.dir());
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy",
                                        "HOME=" + home,
                                        "XDG_DATA_HOME",
                                        "QBX_SAVE_DIR",
                                        saveDir.empty() ? std::string("QBXDRIVE_SAVE_DIR")
                                                        : "QBXDRIVE_SAVE_DIR=" + saveDir,
                                        "QBXDRIVE_DRAW=shots",
                                        "QBXDRIVE_SEED=15",
                                        "QBXDRIVE_FINDINGS=findings.txt"};
        env.insert(env.end(), given.begin(), given.end());
        r.pid = start(r.folder.path("qbxdrive"), {"./qbxdrive"}, r.folder.dir(), env);
    };
    auto end = [](Run& r, const char* why) {
        r.outcome = finish(r.pid, r.folder.dir(), nullptr, std::chrono::seconds(1500));
        EXPECT_TRUE(r.outcome.exited) << dump(r.outcome);
        std::string error;
        EXPECT_TRUE(ReadFindings(r.folder.path("findings.txt"), r.found, error)) << error << "\n" << dump(r.outcome);
        const std::vector<EndFinding> ends = r.found.All<EndFinding>();
        const std::vector<ScoreFinding> scores = r.found.All<ScoreFinding>();
        EXPECT_TRUE(endedWith(r.found, why)) << dump(r.outcome);
        r.end = ends.empty() ? "" : LineOf(ends[0]);
        r.score = scores.empty() ? "" : LineOf(scores.back());
    };
    // The first run takes the frames and the sound, and saves where the game
    // itself would, in its home.
    Run first, second, later, choice;
    fs::create_directory(first.folder.path("frames"));
    begin(first, firstHome, firstHome + "/.local/share/qbx",
          {"QBXDRIVE_SHOTS=frames", "QBXDRIVE_SOUNDS=1", "QBXDRIVE_AUDIO=match.wav"});
    begin(second, secondHome, "", {});
    end(first, "match over");
    end(second, "match over");
    ASSERT_TRUE(fs::exists(leftSettings)) << "the first run left no settings";
    begin(later, firstHome, "", {});
    begin(choice, choiceHome, "", {"QBXDRIVE_SEED=2", "QBXDRIVE_PLAYS=1"});
    end(later, "match over");
    end(choice, "done");
    EXPECT_FALSE(first.end.empty());
    EXPECT_EQ(second.end, first.end);
    EXPECT_EQ(later.end, first.end);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(later.score, first.score);

    const Outcome& o = first.outcome;
    const Findings& found = first.found;
    const std::string shots = first.folder.path("frames");
    // The driver ends the game with SIGTERM once the front end is back.
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);
    EXPECT_TRUE(
        inOrder(namesOf<StateFinding>(found),
                {"(none)",         "GSMoviePlayer", "GSSplash",       "GSMenu",      "GSGameLoading",  "GSPresentation",
                 "GSMenuPlayBook", "GSGameplay",    "GSKick",         "GSGameplay",  "GSMenuPlayBook", "GSGameplay",
                 "GSMenuPlayBook", "GSPauseMenu",   "GSActionReplay", "GSPauseMenu", "GSMenuPlayBook", "GSGameplay",
                 "GSKick",         "GSSummary",     "GSPauseMenu",    "GSSummary",   "GSMenu"}))
        << dump(o);

    // Four quarters (and an overtime after a tie), each with its summary; the
    // last is the game's end.
    const std::vector<SummaryFinding> summaries = found.All<SummaryFinding>();
    ASSERT_GE(summaries.size(), 4u) << dump(o);
    ASSERT_LE(summaries.size(), 5u) << dump(o);
    for (size_t i = 0; i < summaries.size(); ++i) {
        EXPECT_EQ(summaries[i].period, static_cast<int32_t>(i + 1)) << LineOf(summaries[i]);
        EXPECT_EQ(summaries[i].gameEnd, i + 1 == summaries.size()) << LineOf(summaries[i]);
    }

    // The HUD starts at 0-0 and its scores only grow, up to the match's; the
    // game's end shows the match's score (on the team statistics: the board
    // is drawn only before a snap, so points on the last play never reach it).
    const std::vector<ScoreFinding> scores = found.All<ScoreFinding>();
    ASSERT_FALSE(scores.empty());
    EXPECT_TRUE(scores.front().home == 0 && scores.front().away == 0) << LineOf(scores.front());
    int home = 0, away = 0;
    for (const ScoreFinding& s : scores) {
        EXPECT_TRUE(s.home >= home && s.away >= away) << LineOf(s);
        home = s.home;
        away = s.away;
    }
    // Each statistics page between the periods shows total yards that are
    // the sums of the passing and rushing figures beside them.
    const std::vector<YardsFinding> yards = found.All<YardsFinding>();
    EXPECT_EQ(yards.size(), summaries.size()) << dump(o);
    for (const YardsFinding& y : yards)
        for (const YardsFinding::Column* column : {&y.left, &y.right}) {
            int total = 0, passing = 0, rushing = 0;
            ASSERT_TRUE(shownNumber(column->total, total) && shownNumber(column->passing, passing) &&
                        shownNumber(column->rushing, rushing))
                << LineOf(y);
            EXPECT_EQ(total, passing + rushing) << LineOf(y);
        }
    const std::vector<FinalScoreFinding> final = found.All<FinalScoreFinding>();
    ASSERT_EQ(final.size(), 1u) << dump(o);
    int shown[2] = {-1, -1};
    ASSERT_TRUE(shownNumber(final[0].shownHome, shown[0]) && shownNumber(final[0].shownAway, shown[1]))
        << LineOf(final[0]);
    const int match[2] = {final[0].home, final[0].away};
    EXPECT_TRUE(shown[0] == match[0] && shown[1] == match[1]) << LineOf(final[0]);
    EXPECT_TRUE(home <= match[0] && away <= match[1])
        << "the board showed " << LineOf(scores.back()) << ", " << LineOf(final[0]);
    // The scripted player's drives score (a field goal, then a touchdown and
    // its try), the same in every run: the clock, the seed and the sound's
    // mixing all follow the driver's frames.
    EXPECT_GT(match[0] + match[1], 0) << LineOf(final[0]);

    // Every file of the data set the game read was there.
    for (const std::string& fault : JudgeDataFilesOpened(found.All<UnopenedFinding>()))
        ADD_FAILURE() << "the game could not open " << fault;
    EXPECT_EQ(sanitizerReports(o), std::vector<std::string>{});

    matchsound::expectTheMatchHeard(found, first.folder.path("match.wav"));

    const std::vector<ShotFinding> taken = found.All<ShotFinding>();
    for (const char* moment : {"coin_call", "kick", "play_call", "pause_menu", "replay", "final_summary"}) {
        SCOPED_TRACE(moment);
        EXPECT_TRUE(std::any_of(taken.begin(), taken.end(), [moment](const ShotFinding& f) {
            return f.name == moment && f.outcome == ShotFinding::Outcome::Written;
        })) << dump(o);
        glpix::Frame frame;
        ASSERT_TRUE(glpix::readPng(shots + "/" + moment + ".png", frame));
        glpix::expectMatchesReference(frame, moment, 24, "states");
    }
    {
        SCOPED_TRACE("the teams' kits");
        expectKitsOnThePlayers(found, first.folder.dir(), shots + "/replay.png");
    }
    {
        SCOPED_TRACE("the passing game");
        expectThePassingGame(found, shots);
    }
    {
        SCOPED_TRACE("the play clock");
        expectThePlayClockNeverGoesUpWithinAPlay(found);
    }
    {
        SCOPED_TRACE("the findings: taps, receiver icons, banners");
        expectTheFindingsPass(found);
    }
    {
        SCOPED_TRACE("every control drawn by its screen");
        std::vector<PaintedFinding> painted = found.All<PaintedFinding>();
        const std::vector<PaintedFinding> atTheChoice = choice.found.All<PaintedFinding>();
        painted.insert(painted.end(), atTheChoice.begin(), atTheChoice.end());
        for (const std::string& fault : JudgeControlsDrawn(declaredControls(), painted))
            ADD_FAILURE() << fault;
    }
}
} // namespace
