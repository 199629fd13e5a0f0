/*
 * Turns the findings of a scripted match into sentences about faults; an empty list means the
 * match passed. JudgeMatch runs the judges of taps, placements, banners and replays in turn and
 * joins their faults, then adds its own where the evidence is too thin, such as too few icons or
 * no replay of a kind. The judges keep nothing between calls, so the same findings give the same
 * faults in the same order. The wording inside the faults comes from LineOf and VerdictOf, so a
 * fault can be matched with the line printed during the drive.
 */
#include "Verdicts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "GameplayIcons.h"

namespace drivechecks
{

// Compared as exact text with ReplayFinding::kind; a word spelt otherwise there counts as a replay
// not watched.
const std::vector<std::string> REPLAYED_KINDS = {"kick-off", "run", "pass", "punt", "field goal", "try"};

const std::vector<std::string> MATCH_CONTROL_STATES = {"GSPresentation", "GSMenuPlayBook", "GSGameplay", "GSKick",
                                                       "GSActionReplay"};

namespace
{
//! The landscape screen.
constexpr int SCREEN_WIDTH = 480, SCREEN_HEIGHT = 320;
//! Fewer placed icons or banners than these: the match did not show them.
constexpr int LEAST_PLACED = 4, LEAST_BANNERS = 10;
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
        break;
    }
    // Reached by movie taps, which pass whatever they met.
    return true;
}

std::vector<std::string> JudgeTaps(const std::vector<TapFinding>& taps, const std::vector<std::string>& controlStates)
{
    struct Blind
    {
        int x, y, count;
    };
    // Keyed by the whole sentence, so equal misses fold into one fault however far apart they
    // landed, and the faults come out sorted by text.
    std::map<std::string, Blind> blind;
    std::set<std::string> tapped;
    for (const TapFinding& t : taps) {
        if (!TapPasses(t)) {
            // try_emplace leaves an existing entry alone, so x and y stay those of the first miss.
            // The count starts at 0 and is raised at once: three equal misses read "3 times".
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
        // The other outcomes carry no measurement to judge. They still count in the total that
        // JudgeMatch quotes.
        if (p.outcome != PlacementFinding::Outcome::Measured)
            continue;
        const Box& r = p.rect;
        const std::string line = LineOf(p);
        // A scaled picture may land a pixel off its scaled rectangle.
        if (!(p.drawn.left >= r.left - 1 && p.drawn.top >= r.top - 1 && p.drawn.right <= r.right + 1 &&
              p.drawn.bottom <= r.bottom + 1))
            out.faults.push_back("the picture is not drawn on its rectangle: " + line);
        // The rectangle's height serves as the icon's size on both axes. With 40 pixels, an icon
        // touching the left edge is held there if the head is left of x 40, and one touching the
        // right edge if the head is right of x 440.
        const int size = r.bottom - r.top;
        const bool held = (r.left <= 0 && p.head.x < size) || (r.top <= 0 && p.head.y < size) ||
                          (r.right >= SCREEN_WIDTH && p.head.x > SCREEN_WIDTH - size) ||
                          (r.bottom >= SCREEN_HEIGHT && p.head.y > SCREEN_HEIGHT - size);
        const bool corner = p.anchor.x > GameplayIcons::CORNER_X && p.anchor.y <= GameplayIcons::CORNER_Y;
        // Such an icon cannot sit over the head, so only its drawing was checked and it does not
        // count as placed.
        if (held || corner)
            continue;
        // The receiver's height on the screen, ground to head joint: the
        // rectangle's bottom is 2 m up, 35 cm above the joint.
        const int height = std::max(p.feet.y - p.head.y, 1);
        // With the head at y 100 and the feet at 160 the height is 60, so the bottom must lie from
        // 66 to 101, and the middle at most 33 pixels to either side of the head.
        if (!(r.bottom <= p.head.y + 1 && r.bottom >= p.head.y - height / 2 - 4))
            out.faults.push_back("not just above his head: " + line);
        else if (std::abs((r.left + r.right) / 2 - p.head.x) > height / 2 + 3)
            out.faults.push_back("not over him: " + line);
        // Counts the icons judged in the open, misplaced ones too, so a bad position is not
        // reported a second time as too few icons.
        ++out.placed;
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
    // With 23 failed frames the first ten are listed and this line gives the total of 23.
    if (failed > LISTED_BANNER_FAULTS)
        out.faults.push_back(std::to_string(failed) + " frames drew a banner without its text in its pill");
    return out;
}

std::vector<std::string> JudgeReplays(const std::vector<ReplayFinding>& replays)
{
    std::vector<std::string> faults;
    // One frame may stay without movement: 30 frames need at least 29 moved. A single still record
    // is enough for a fault.
    for (const ReplayFinding& r : replays)
        if (r.records == 0 || r.still > 0 || r.frames < 2 || r.moved < r.frames - 1)
            faults.push_back("a replay that does not move: " + LineOf(r));
    return faults;
}

std::vector<std::string> JudgeMatch(const Findings& findings)
{
    std::vector<std::string> faults = JudgeTaps(findings.taps, MATCH_CONTROL_STATES);
    const PlacementJudgement placed = JudgePlacements(findings.placements);
    faults.insert(faults.end(), placed.faults.begin(), placed.faults.end());
    if (placed.placed < LEAST_PLACED)
        faults.push_back("too few receiver icons placed in the open: " + std::to_string(placed.placed) + " of " +
                         std::to_string(findings.placements.size()) + " shown at the picks");
    const BannerJudgement banners = JudgeBanners(findings.banners);
    faults.insert(faults.end(), banners.faults.begin(), banners.faults.end());
    if (banners.shown < LEAST_BANNERS)
        faults.push_back("the match's results and first downs were not seen: " + std::to_string(banners.shown) +
                         " banners");
    const std::vector<std::string> replays = JudgeReplays(findings.replays);
    faults.insert(faults.end(), replays.begin(), replays.end());
    // Only the presence of the kind counts here; a replay that does not move satisfies this and is
    // reported by JudgeReplays.
    for (const std::string& kind : REPLAYED_KINDS)
        if (std::none_of(findings.replays.begin(), findings.replays.end(),
                         [&kind](const ReplayFinding& r) { return r.kind == kind; }))
            faults.push_back("no replay of a " + kind + " watched");
    return faults;
}

} // namespace drivechecks
