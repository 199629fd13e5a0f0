#include "Verdicts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace drivefindings
{

const std::vector<std::string> REPLAYED_KINDS = {"kick-off", "run", "pass", "punt", "field goal", "try"};

const std::map<std::string, std::vector<std::string>> DRAWN_UNDER = {
    {"Hud", {"GSGameplay", "GSKick", "GSMenuPlayBook"}},
    {"DPadController", {"GSGameplay", "GSKick", "GSMenuPlayBook"}},
    {"GameplayIcons", {"GSGameplay"}},
};

const std::vector<std::string> MATCH_CONTROL_STATES = {"GSPresentation", "GSMenuPlayBook", "GSGameplay", "GSKick",
                                                       "GSActionReplay"};

namespace
{
//! The landscape screen.
constexpr int SCREEN_WIDTH = 480, SCREEN_HEIGHT = 320;
//! Fewer placed icons or banners than these: the match did not show them.
constexpr int LEAST_PLACED = 4, LEAST_BANNERS = 10, LEAST_FIGURES = 3;
//! A pick is offered for a second or more: the frames of a few of them.
constexpr int LEAST_FOLLOWED = 100;
//! Frames listed of the banners' faults, before their count.
constexpr int LISTED_BANNER_FAULTS = 10;
} // namespace

bool TapPasses(const TapFinding& f)
{
    switch (f.kind) {
    case TapKind::Control:
        return f.meets == Meets::Labelled;
    case TapKind::Card:
        return f.meets == Meets::OnCard;
    case TapKind::Screen:
        return f.meets == Meets::Clear;
    case TapKind::Movie:
        return f.meets == Meets::OnButton;
    }
    return false;
}

std::vector<std::string> JudgeTaps(const std::vector<TapFinding>& taps, const std::vector<std::string>& controlStates)
{
    struct Blind
    {
        int x, y, count;
    };
    std::map<std::string, Blind> blind;
    std::set<std::string> tapped;
    for (const TapFinding& t : taps) {
        if (!TapPasses(t)) {
            ++blind.try_emplace("in " + t.state + " a tap for " + t.what + " " + VerdictOf(t), Blind{t.x, t.y, 0})
                  .first->second.count;
        } else if (t.kind == TapKind::Control) {
            tapped.insert(t.state);
        }
    }
    std::vector<std::string> faults;
    for (const auto& [what, b] : blind)
        faults.push_back(what + " (" + std::to_string(b.count) + " times, first at " + std::to_string(b.x) + " " +
                         std::to_string(b.y) + ")");
    for (const std::string& state : controlStates)
        if (!tapped.count(state))
            faults.push_back("no labelled control tapped in " + state);
    return faults;
}

PlacementJudgement JudgePlacements(const std::vector<PlacementFinding>& placements)
{
    PlacementJudgement out;
    for (const PlacementFinding& p : placements) {
        if (p.outcome != PlacementFinding::Outcome::Measured)
            continue;
        const Box& r = p.rect;
        const std::string line = LineOf(p);
        // A scaled picture may land a pixel off its scaled rectangle.
        if (!(p.drawn.left >= r.left - 1 && p.drawn.top >= r.top - 1 && p.drawn.right <= r.right + 1 &&
              p.drawn.bottom <= r.bottom + 1))
            out.faults.push_back("the picture is not drawn on its rectangle: " + line);
        if (IconMovedAway(r, p.head, p.anchor, p.corner))
            continue;
        // The receiver's height on the screen, ground to head joint: the
        // rectangle's bottom is 2 m up, 35 cm above the joint.
        const int height = std::max(p.feet.y - p.head.y, 1);
        if (!(r.bottom <= p.head.y + 1 && r.bottom >= p.head.y - height / 2 - 4))
            out.faults.push_back("not just above his head: " + line);
        else if (std::abs((r.left + r.right) / 2 - p.head.x) > height / 2 + 3)
            out.faults.push_back("not over him: " + line);
        ++out.placed;
    }
    return out;
}

bool IconMovedAway(const Box& r, const Point& head, const Point& anchor, const Point& corner)
{
    const int size = r.bottom - r.top;
    const bool held = (r.left <= 0 && head.x < size) || (r.top <= 0 && head.y < size) ||
                      (r.right >= SCREEN_WIDTH && head.x > SCREEN_WIDTH - size) ||
                      (r.bottom >= SCREEN_HEIGHT && head.y > SCREEN_HEIGHT - size);
    return held || (anchor.x > corner.x && anchor.y <= corner.y);
}

FollowJudgement JudgeFollows(const std::vector<FollowFinding>& follows)
{
    FollowJudgement out;
    for (const FollowFinding& f : follows) {
        out.frames += f.frames;
        if (f.worst > FOLLOW_LIMIT)
            out.faults.push_back("an icon left its receiver while it could be tapped: " + LineOf(f));
    }
    return out;
}

BannerJudgement JudgeBanners(const std::vector<BannerFinding>& banners)
{
    BannerJudgement out;
    int failed = 0;
    for (const BannerFinding& b : banners) {
        if (b.kind == BannerFinding::Kind::Shown) {
            if (b.text.empty())
                out.faults.push_back("a banner without a text: " + LineOf(b));
            else
                ++out.shown;
        } else if (++failed <= LISTED_BANNER_FAULTS) {
            out.faults.push_back(LineOf(b));
        }
    }
    if (failed > LISTED_BANNER_FAULTS)
        out.faults.push_back(std::to_string(failed) + " frames drew a banner without its text in its pill");
    return out;
}

namespace
{
constexpr int GOAL = -1;

//! What a result banner says of the ground the play won.
struct ShownResult
{
    enum Kind
    {
        NONE,
        GAIN,
        PENALTY
    } kind = NONE;
    //! The yards gained, negative for a loss.
    int yards = 0;
    //! A negative number read as a gain ("-1 yd gain").
    bool lossAsGain = false;
};

//! The whole text matches the format with one number.
bool scanned(const std::string& text, const char* format, int& n)
{
    int end = -1;
    return std::sscanf(text.c_str(), format, &n, &end) == 1 && end == static_cast<int>(text.size());
}

ShownResult resultOf(const std::string& text)
{
    ShownResult r;
    int n = 0;
    if (scanned(text, "%d yd gain%n", n) || scanned(text, "%d yd pass%n", n)) {
        r.kind = ShownResult::GAIN;
        r.yards = n;
        r.lossAsGain = n < 0;
    } else if (scanned(text, "%d yd loss%n", n) || scanned(text, "Sacked! %d yd%n", n)) {
        r.kind = ShownResult::GAIN;
        r.yards = -n;
    } else if (text == "Incomplete pass" || text == "Pass defended") {
        r.kind = ShownResult::GAIN;
    } else if (text == "Delay of game" || text == "Offside" || text == "Down replayed") {
        r.kind = ShownResult::PENALTY;
    }
    return r;
}

//! The down and the yards to go of a first-down banner; false for another text.
bool firstDownOf(const std::string& text, int& down, int& toGo)
{
    int end = -1;
    if (std::sscanf(text.c_str(), "%d & %d%n", &down, &toGo, &end) == 2 && end == static_cast<int>(text.size()))
        return true;
    toGo = GOAL;
    if (scanned(text, "%d & Goal%n", down))
        return true;
    toGo = 0;
    return scanned(text, "%d & Inches%n", down);
}

//! Yards from the offence's own goal line to the spot shown.
int fieldPosition(const FiguresFinding& f)
{
    return f.ownHalf ? f.yardLine : 100 - f.yardLine;
}

std::string downText(int down, int toGo)
{
    return std::to_string(down) + " & " +
           (toGo == GOAL ? std::string("goal")
            : toGo == 0  ? std::string("inches")
                         : std::to_string(toGo));
}

std::string spotText(const FiguresFinding& f)
{
    return (f.ownHalf ? "own " : "opponent's ") + std::to_string(f.yardLine);
}

std::string playName(const FiguresFinding& f)
{
    return "the play snapped at frame " + std::to_string(f.frame) + " (quarter " + std::to_string(f.quarter + 1) +
           ", " + downText(f.down, f.toGo) + " at " + spotText(f) + ")";
}
const char* const YARDS_NAMES[3] = {"passing", "rushing", "total"};
constexpr int PASSING = 0, RUSHING = 1, TOTAL = 2;

std::string sideName(const FiguresFinding& f, int side)
{
    return (side == 0) == f.userOffence ? "the offence's" : "the defence's";
}

std::string yardsText(const FiguresFinding& f, int side)
{
    return std::to_string(f.yards[side][TOTAL]) + " = " + std::to_string(f.yards[side][PASSING]) + " + " +
           std::to_string(f.yards[side][RUSHING]);
}

//! The statistics page's yards over the play snapped at a, read again at b,
//! against the ground the screen showed the play gain: the total is the sum
//! of its parts, a run's gain is rushing, a pass's passing, a loss or a sack
//! comes off the total once, an incomplete pass, a penalty, a kick-off and
//! a try move no figure, a fumble the offence kept counts the ground to the
//! next spot (one it lost, ground the screen does not show), and the defence
//! gains no yards on the offence's play. True when the play was judged.
bool judgeYards(const FiguresFinding& a, const FiguresFinding& b, const std::string& name,
                std::vector<std::string>& faults)
{
    if (!a.yardsRead || !b.yardsRead)
        return false;
    for (int side = 0; side < 2; ++side)
        if (b.yards[side][TOTAL] != b.yards[side][PASSING] + b.yards[side][RUSHING])
            faults.push_back("at " + playName(b) +
                             " the statistics page's total yards are not the sum of its parts: " + yardsText(b, side));
    const int offence = a.userOffence ? 0 : 1;
    int moved[2][3];
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k)
            moved[side][k] = b.yards[side][k] - a.yards[side][k];
    // Each figure expected of the offence to move by so much; -1000: any.
    constexpr int ANY = -1000;
    int want[3] = {ANY, ANY, 0};
    const ShownResult r = resultOf(b.resultBefore);
    int n = 0;
    if (a.kind != 0) {
        want[PASSING] = want[RUSHING] = 0;
    } else if (scanned(b.resultBefore, "%d yd gain%n", n)) {
        want[PASSING] = 0;
        want[RUSHING] = want[TOTAL] = n;
    } else if (scanned(b.resultBefore, "%d yd pass%n", n)) {
        want[RUSHING] = 0;
        want[PASSING] = want[TOTAL] = n;
    } else if (r.kind != ShownResult::NONE) {
        want[TOTAL] = r.yards;
    } else if (b.resultBefore == "Fumble!" && b.kind == 0 && a.userOffence == b.userOffence) {
        want[TOTAL] = fieldPosition(b) - fieldPosition(a);
    } else if (b.resultBefore == "Fumble!") {
        // Lost: the ground up to where the ball came loose is shown nowhere.
        want[TOTAL] = ANY;
    } else {
        return false;
    }
    const std::string banner = b.resultBefore.empty() ? "no banner" : "\"" + b.resultBefore + "\"";
    for (int k = 0; k < 3; ++k)
        if (want[k] != ANY && moved[offence][k] != want[k])
            faults.push_back(name + ": after " + banner + " " + sideName(a, offence) + " " + YARDS_NAMES[k] +
                             " yards shown moved by " + std::to_string(moved[offence][k]) + ", not " +
                             std::to_string(want[k]) + " (" + yardsText(a, offence) + " then " + yardsText(b, offence) +
                             ")");
    if (moved[1 - offence][TOTAL] != 0)
        faults.push_back(name + ": after " + banner + " " + sideName(a, 1 - offence) + " total yards shown moved by " +
                         std::to_string(moved[1 - offence][TOTAL]) + " (" + yardsText(a, 1 - offence) + " then " +
                         yardsText(b, 1 - offence) + ")");
    return true;
}
} // namespace

FigureJudgement JudgeFigures(const std::vector<FiguresFinding>& plays)
{
    FigureJudgement out;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const FiguresFinding& b = plays[i];
        int down = 0, toGo = 0;
        if (b.kind == 0 && !b.firstDown.empty() && firstDownOf(b.firstDown, down, toGo) &&
            (down != b.down || toGo != b.toGo))
            out.faults.push_back(playName(b) + ": its first-down banner reads \"" + b.firstDown + "\"");
        if (i == 0)
            continue;
        const FiguresFinding& a = plays[i - 1];
        if (judgeYards(a, b, playName(a), out.faults))
            ++out.yardsChecked;
        if (a.kind != 0 || b.kind != 0 || a.userOffence != b.userOffence)
            continue;
        const ShownResult r = resultOf(b.resultBefore);
        if (r.kind == ShownResult::NONE)
            continue;
        ++out.checked;
        const std::string name = playName(a);
        const int moved = fieldPosition(b) - fieldPosition(a);
        if (r.lossAsGain)
            out.faults.push_back(name + ": a loss reads as a gain: \"" + b.resultBefore + "\"");
        if (r.kind == ShownResult::GAIN && moved != r.yards)
            out.faults.push_back(name + ": \"" + b.resultBefore + "\" shows " + std::to_string(r.yards) +
                                 " yards, but the spot shown went from " + spotText(a) + " to " + spotText(b) + " (" +
                                 std::to_string(moved) + ")");
        // The down and distance the spots give: a first down once the ball
        // reached the line (inches: any yard), else the next down (the same
        // after a penalty) with the yards left.
        const bool reached = a.toGo != GOAL && moved >= (a.toGo == 0 ? 1 : a.toGo);
        int wantDown = 1, wantToGo = 100 - fieldPosition(b) <= 10 ? GOAL : 10;
        bool toGoKnown = true;
        if (!reached) {
            wantDown = a.down + (r.kind == ShownResult::PENALTY ? 0 : 1);
            wantToGo = a.toGo == GOAL ? GOAL : a.toGo - moved;
            toGoKnown = a.toGo != 0;
        }
        if (b.down != wantDown || (toGoKnown && b.toGo != wantToGo))
            out.faults.push_back(name + ": after \"" + b.resultBefore + "\" to " + spotText(b) + " the board shows " +
                                 downText(b.down, b.toGo) + ", the spots give " +
                                 (toGoKnown ? downText(wantDown, wantToGo) : std::to_string(wantDown) + " & ?"));
    }
    return out;
}

std::vector<std::string> JudgeReplays(const std::vector<ReplayFinding>& replays)
{
    std::vector<std::string> faults;
    for (const ReplayFinding& r : replays)
        if (r.records == 0 || r.still > 0 || r.frames < 2 || r.moved < r.frames - 1)
            faults.push_back("a replay that does not move: " + LineOf(r));
    return faults;
}

std::vector<std::string> JudgeMatch(const Findings& findings)
{
    const std::vector<PlacementFinding> placements = findings.All<PlacementFinding>();
    const std::vector<FiguresFinding> plays = findings.All<FiguresFinding>();
    const std::vector<ReplayFinding> watched = findings.All<ReplayFinding>();
    std::vector<std::string> faults = JudgeTaps(findings.All<TapFinding>(), MATCH_CONTROL_STATES);
    const PlacementJudgement placed = JudgePlacements(placements);
    faults.insert(faults.end(), placed.faults.begin(), placed.faults.end());
    if (placed.placed < LEAST_PLACED)
        faults.push_back("too few receiver icons placed in the open: " + std::to_string(placed.placed) + " of " +
                         std::to_string(placements.size()) + " shown at the picks");
    const FollowJudgement followed = JudgeFollows(findings.All<FollowFinding>());
    faults.insert(faults.end(), followed.faults.begin(), followed.faults.end());
    if (followed.frames < LEAST_FOLLOWED)
        faults.push_back("too few frames with the receiver icons offered followed: " + std::to_string(followed.frames));
    const BannerJudgement banners = JudgeBanners(findings.All<BannerFinding>());
    faults.insert(faults.end(), banners.faults.begin(), banners.faults.end());
    if (banners.shown < LEAST_BANNERS)
        faults.push_back("the match's results and first downs were not seen: " + std::to_string(banners.shown) +
                         " banners");
    const FigureJudgement figures = JudgeFigures(plays);
    faults.insert(faults.end(), figures.faults.begin(), figures.faults.end());
    if (figures.checked < LEAST_FIGURES)
        faults.push_back("too few plays with their figures checked: " + std::to_string(figures.checked) + " of " +
                         std::to_string(plays.size()) + " snaps");
    if (figures.yardsChecked < LEAST_FIGURES)
        faults.push_back("too few plays with their statistics' yards checked: " + std::to_string(figures.yardsChecked) +
                         " of " + std::to_string(plays.size()) + " snaps");
    const std::vector<std::string> replays = JudgeReplays(watched);
    faults.insert(faults.end(), replays.begin(), replays.end());
    for (const std::string& kind : REPLAYED_KINDS)
        if (std::none_of(watched.begin(), watched.end(), [&kind](const ReplayFinding& r) { return r.kind == kind; }))
            faults.push_back("no replay of a " + kind + " watched");
    return faults;
}

std::vector<std::string> JudgeControlsDrawn(const std::vector<DeclaredControl>& controls,
                                            const std::vector<PaintedFinding>& painted)
{
    // Who declares each animation of a sheet: one that controls of two
    // screens declare tells neither of them apart.
    std::map<std::pair<std::string, int32_t>, std::set<std::string>> screensOf;
    for (const DeclaredControl& c : controls)
        for (int32_t anim : c.anims)
            screensOf[{c.sheet, anim}].insert(c.screen);
    std::vector<std::string> faults;
    for (const DeclaredControl& c : controls) {
        const auto under = DRAWN_UNDER.find(c.screen);
        const std::vector<std::string> states =
            under != DRAWN_UNDER.end() ? under->second : std::vector<std::string>{c.screen};
        const bool drawn = std::any_of(painted.begin(), painted.end(), [&](const PaintedFinding& p) {
            return p.sheet == c.sheet && std::find(states.begin(), states.end(), p.state) != states.end() &&
                   std::find(c.anims.begin(), c.anims.end(), p.anim) != c.anims.end() &&
                   screensOf.at({p.sheet, p.anim}).size() == 1;
        });
        if (drawn)
            continue;
        std::string anims;
        for (int32_t anim : c.anims)
            anims += (anims.empty() ? "" : ", ") + std::to_string(anim);
        faults.push_back(c.name + " (" + c.screen + ", " + c.sheet + " animations " + anims +
                         ") is never drawn by its screen");
    }
    return faults;
}

std::vector<std::string> JudgeDataFilesOpened(const std::vector<UnopenedFinding>& unopened)
{
    std::vector<std::string> faults;
    for (const UnopenedFinding& f : unopened) {
        if (f.place != UnopenedFinding::Place::Data || !f.reading())
            continue;
        const std::string fault = f.file + " (" + f.mode + "): " + f.why;
        if (std::find(faults.begin(), faults.end(), fault) == faults.end())
            faults.push_back(fault);
    }
    return faults;
}

} // namespace drivefindings
