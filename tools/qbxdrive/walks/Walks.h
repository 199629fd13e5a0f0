// The walks of qbxdrive's menus player (MenuScenario.h): each walk is a list
// of steps, one file a walk under walks/, run by MenuScenario.cpp.
#ifndef QBX_DRIVE_WALKS_H_INCLUDED
#define QBX_DRIVE_WALKS_H_INCLUDED

#include <initializer_list>
#include <vector>

namespace walks
{

//! One move of the walk: once `screen` ("State/Screen", or alternatives
//! separated by '|'; "State/*" for any screen of the state) has settled on
//! top, `action` is done there: a clip path under the screen is tapped at its
//! centre; "@name" saves the frame as "name.png" in the QBXDRIVE_SHOTS folder
//! (nothing without one), "=@name" at once, without waiting for the screen
//! to settle; "!settings" and "!depth" note what the test compares;
//! "!season N" plays the rest of the season's regular weeks, draws its
//! playoff from the standings and plays its rounds up to round N (the
//! user's games too, as the computer plays them), then saves the season as
//! a later run would find it. In a play call ("GSMenuPlayBook/Side/Level") and the instant replay:
//! "#ok", "#next", "#back" and "#exit" tap a rectangle of the button table,
//! "%pause" the HUD's pause button; "~up" and "~down" swipe a finger 11
//! pixels up or down, "~nudge" moves it up by the 10 pixels that are not yet
//! a swipe (the next step finds the same level), "~left" drags it across
//! the cards; "!pick" notes the entry in front. "!text A B" notes the
//! texts of the screen's fields A and B. "=clock" notes the play clock at
//! once, before the play call has run a frame; "!stamp" notes the season's
//! save file and "!saved" notes whether it was written since; "!done" ends
//! the walk. For a match left and taken up again: "!plays N" lets the walk
//! call the next N plays itself (down the levels, then OK) and holds the
//! later steps until they are called; "!score H A Q" gives the match those
//! scores and that quarter, "!score H A Q MS" also a running game clock of MS
//! ms; "!point" (and "=point", at once) notes where the match stands, its
//! play clock and whether its game clock runs; "!shown A" notes whether the
//! screen's clip A shows;
//! "!season N seeded" is "!season N" with the user's team given the league's
//! best record, so that it is in the playoff, rests in its first round and
//! plays from the second. "!cut FILE", "!block FILE", "!unblock FILE" and
//! "!saves" damage the run's save folder or list it (lib/savefaults/SaveFaults.h).
//! "!replay" watches the instant replay on top and notes its finding
//! ("replay of the last play: ...") before the walk goes on. Each is a
//! finding (Findings.h).
struct Step
{
    const char* screen;
    const char* action;
};

//! A walk by its QBXDRIVE_SCENARIO word: its steps; on the match's clock the
//! game's clock advances a fixed step each frame; the start-up frames (the
//! logo, the intro, the splash) are shot by the walk that asks for them.
struct NamedWalk
{
    const char* name;
    const std::vector<Step>& (*steps)();
    bool matchClock;
    bool startShots;
};

//! The walk of that name, or null.
const NamedWalk* FindWalk(const char* name);
//! The walks' names, "menus, ingame, ... or failures".
const char* WalkNames();

//! The steps of the parts, one part after the other.
std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts);

//! The tutorial's pop-ups turned off from the main menu, and back there.
const std::vector<Step>& TutorialOff();
//! From the main menu to a new season's week hub: the game modes, the
//! season, the team and the season's settings as they come.
const std::vector<Step>& NewSeason();
//! A play call at rest, on either side.
extern const char* const AT_PLAY_CALL;

const std::vector<Step>& MenusWalk();
const std::vector<Step>& IngameWalk();
const std::vector<Step>& FinalsWalk();
const std::vector<Step>& FailuresWalk();
const std::vector<Step>& ResumeWalk();
const std::vector<Step>& ResumePlayoffWalk();
const std::vector<Step>& ResumeSeasonPlayoffWalk();
} // namespace walks

#endif
