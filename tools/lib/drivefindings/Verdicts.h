// The verdict rules of the scripted match, beside the checks that make its
// findings: what a blind tap is, when a receiver icon stands over its
// receiver, what a banner must show, when an instant replay moves, what a
// whole match must have met, that each control the game declares is drawn by
// its screen, and that the game found every file of its data set.
// The tests ask these of the findings a run wrote.
#ifndef QBX_DRIVE_VERDICTS_H_INCLUDED
#define QBX_DRIVE_VERDICTS_H_INCLUDED

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Findings.h"

namespace drivefindings
{

//! A tap lands where a player would make it: one meant for a control on a
//! drawn control that shows a label or a pictogram, one meant for the play
//! call's cards on a drawn card, one on the field or a whole screen clear of
//! every drawn control, one meant for a menu movie's button on what takes a
//! touch there in the movie.
bool TapPasses(const TapFinding& f);

//! Every blind tap named once with its screen, what it was meant for, what it
//! met there, how often and where first; and each of the states named in
//! which no control tap passed.
std::vector<std::string> JudgeTaps(const std::vector<TapFinding>& taps, const std::vector<std::string>& controlStates);

//! The receiver icons stand over their receivers: each icon's picture is
//! drawn on its touch rectangle, and the rectangle's bottom edge stands just
//! above the receiver's head as drawn, centred over him. Only the picture is
//! checked of an icon the game moves away: one anchored in the top-right
//! corner the icons keep out of (GameplayIcons::CORNER_X and CORNER_Y), or one
//! held on the screen's edge because its receiver's head lies within an
//! icon's height of that edge. An icon on an edge with its receiver's head
//! farther in is off its receiver.
struct PlacementJudgement
{
    //! One line per icon off its receiver or its rectangle.
    std::vector<std::string> faults;
    //! The icons checked against their receivers.
    int placed = 0;
};
PlacementJudgement JudgePlacements(const std::vector<PlacementFinding>& placements);

//! The game moves an icon away from its receiver on purpose: it is anchored
//! in the top-right corner the icons keep out of, or held on the screen's
//! edge with the receiver's head within an icon's height of that edge.
bool IconMovedAway(const Box& rect, const Point& head, const Point& anchor, const Point& corner);

//! An icon keeps to its receiver while the pick is offered: from one frame
//! to the next it moves as his head does, within FOLLOW_LIMIT pixels across
//! and down. One line per pick and icon that parted from him by more.
struct FollowJudgement
{
    std::vector<std::string> faults;
    //! The frames the icons were followed over.
    int frames = 0;
};
constexpr int FOLLOW_LIMIT = 24;
FollowJudgement JudgeFollows(const std::vector<FollowFinding>& follows);

//! Every banner carried its text, inside its pill, on every frame that drew
//! the pill: one line per frame that did not (the first ten, then their count).
struct BannerJudgement
{
    std::vector<std::string> faults;
    //! The banners shown, each with a text.
    int shown = 0;
};
BannerJudgement JudgeBanners(const std::vector<BannerFinding>& banners);

//! The figures of the plays agree with one another. Of two plays one after
//! the other from scrimmage with the same side attacking, the banner of the
//! first (the data set's English texts: "N yd gain", "N yd pass", "N yd
//! loss", "Sacked! N yd", an incomplete pass, a penalty) and the boards at the
//! two snaps: the gain shown is the difference of the spots shown, a loss
//! reads as a loss, and the down and the yards to go follow from the spots
//! (the down stays after a penalty). Every first-down banner shows the down
//! and the yards to go of the board at its snap. Where the snaps carry the
//! team statistics page's yards, each total is the sum of its parts, and the
//! offence's yards move over a play by the ground the screen showed it gain:
//! a run's in rushing, a pass's in passing, a loss or a sack once off the
//! total, a fumble it kept to the next spot (one it lost, any ground),
//! nothing for an incomplete pass, a penalty or a kick-off or try; the
//! defence's do not move. One line per fault, naming the play and its
//! figures.
struct FigureJudgement
{
    std::vector<std::string> faults;
    //! The plays whose banner and spots were checked against each other.
    int checked = 0;
    //! The plays whose statistics page's yards were checked.
    int yardsChecked = 0;
};
FigureJudgement JudgeFigures(const std::vector<FiguresFinding>& plays);

//! An instant replay moves: its recording holds records, none of which poses
//! the scene as the one before it does (each would hold the picture still),
//! and every frame read back differs from the one read before it. One line
//! per replay that does not.
std::vector<std::string> JudgeReplays(const std::vector<ReplayFinding>& replays);

//! The kinds of play whose replay a whole match watches, the first of each.
extern const std::vector<std::string> REPLAYED_KINDS;

//! The screens of the match with sprite controls of their own, each of which a
//! whole match taps.
extern const std::vector<std::string> MATCH_CONTROL_STATES;
//! What a whole scripted match must have found: no blind tap, a labelled
//! control tapped on each screen of MATCH_CONTROL_STATES, no receiver icon off
//! its receiver and four at least placed in the open, ten banners at least and
//! each with its text in its pill, figures that agree over three plays at
//! least, a replay of each of REPLAYED_KINDS and every replay moving. One
//! line per fault; none when it passes.
std::vector<std::string> JudgeMatch(const Findings& findings);

//! A sprite control as the game declares it (MatchControls.h): what it is,
//! its sheet's file, the code that draws it and its animations.
struct DeclaredControl
{
    std::string name, sheet, screen;
    std::vector<int32_t> anims;
};
//! The states on top while the screens that are no states of their own draw
//! their controls: the HUD, and the pad it draws, over the play, its call and
//! its kicks; the icons over the play.
extern const std::map<std::string, std::vector<std::string>> DRAWN_UNDER;
//! Every control declared is drawn by its screen: one of its animations,
//! from its sheet, was painted while its screen was on top, or for a screen
//! of DRAWN_UNDER one of its states. An animation that controls of two
//! screens declare counts for neither. One line per control never so drawn.
std::vector<std::string> JudgeControlsDrawn(const std::vector<DeclaredControl>& controls,
                                            const std::vector<PaintedFinding>& painted);

//! The game opened every file of its data folder that it read: one line per
//! file it could not open to read there ("menu.swf (rb): No such file or
//! directory"), once for each file and reason. Files of the save folder, which
//! need not be there yet, and the files it writes are not asked for.
std::vector<std::string> JudgeDataFilesOpened(const std::vector<UnopenedFinding>& unopened);

} // namespace drivefindings

#endif
