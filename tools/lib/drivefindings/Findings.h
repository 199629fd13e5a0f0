// What the scripted match finds about what it taps and what the screen shows:
// one finding per tap, per receiver icon placed at a pick, per banner, per
// instant replay watched. Each is
// printed as the run's "qbxdrive: ..." line and written as one record of the
// run's findings file, which the tests read back as data and judge with the
// rules of Verdicts.h.
//
// The file is text: a first line "qbxdrive findings 1", then one record per
// line, its fields separated by tabs, the first naming the record:
//   tap KIND X Y STATE WHAT MEETS SHEET ANIM
//   placement SLOT OUTCOME L T R B DL DT DR DB HX HY FX FY AX AY CX CY
//   banner shown FRAME FRAMES TEXT
//   banner no-text FRAME
//   banner outside FRAME GL GT GR GB PL PT PR PB
//   figures FRAME QUARTER KIND USER DOWN TOGO LINE OWN RESULT FIRSTDOWN
//           [UP UR UT OP OR OT]
//   replay KIND RECORDS STILL FRAMES MOVED
// A tab, a line break or a backslash inside a text is written \t, \n or \\.
#ifndef QBX_DRIVE_FINDINGS_H_INCLUDED
#define QBX_DRIVE_FINDINGS_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

namespace drivechecks
{

//! What a tap is meant to touch.
enum class TapKind
{
    //! A sprite control of the HUD or a state (a button, an icon, the pad's
    //! buttons): it must land where the game takes a control's touch, on the
    //! control drawn there, which shows a label or a pictogram (the data
    //! checker's measure, ControlLabels.h).
    Control,
    //! A card of the play call's cover flow (3D): it must land on a drawn card.
    Card,
    //! The field or a whole screen (cutting the wait after a play, turning a
    //! tutorial page, leaving a summary): it must land clear of the touch areas
    //! of every control drawn, labelled or not, which would take it for itself.
    Screen,
    //! A button of a menu movie: it must land on what takes a touch there in
    //! the movie as the screen shows it (a button, a clip with button
    //! handlers), as the menu layer hit-tests it.
    Movie
};

//! What a tap met on the frame on screen.
enum class Meets
{
    //! The topmost control whose touch area holds it, showing a label or a
    //! pictogram there.
    Labelled,
    //! Such a control showing a plain shape or nothing there.
    NotLabelled,
    //! A drawn sprite, but no control's touch area.
    NoControl,
    NothingDrawn,
    OnCard,
    NoCard,
    //! Clear of every drawn control's touch area.
    Clear,
    //! In a drawn control's touch area, labelled or not.
    OnControl,
    //! On a menu movie's button (or clip with button handlers) that takes it.
    OnButton,
    //! On nothing of the movie that takes a touch, or on no movie.
    NoButton
};

struct TapFinding
{
    TapKind kind = TapKind::Control;
    int32_t x = 0, y = 0;
    //! The state on top, and what the tap was for ("the snap button").
    std::string state, what;
    Meets meets = Meets::NothingDrawn;
    //! The sheet file and animation of the sprite met; "" and -1 for none.
    //! Of a movie's tap, the dotted path of the clip that takes it and -1.
    std::string sheet;
    int32_t anim = -1;
};

//! Landscape pixels, right and bottom exclusive.
struct Box
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Point
{
    int32_t x = 0, y = 0;
};

//! One receiver icon shown at a pick of a pass.
struct PlacementFinding
{
    enum class Outcome
    {
        //! Its picture and its receiver measured.
        Measured,
        //! It painted no pixel.
        DrawnNothing,
        //! Its receiver shows no model.
        NoHead
    };
    int32_t slot = 0;
    Outcome outcome = Outcome::Measured;
    //! Its touch rectangle and the box its picture covers.
    Box rect, drawn;
    //! The receiver's head joint and ground point as drawn, and the point the
    //! icon is anchored at before it keeps out of the corner and the others.
    Point head, feet, anchor;
    //! The game's corner that moves an icon anchored in it: right of x, at or
    //! above y.
    Point corner;
};

//! A banner of the match (the play-result and first-down pop-ups).
struct BannerFinding
{
    enum class Kind
    {
        //! Closed after it was shown on `frames` frames, carrying `text`.
        Shown,
        //! A frame painted its pill without a readable glyph over it.
        NoText,
        //! A frame painted a glyph of the opened pill outside it.
        TextOutside
    };
    Kind kind = Kind::Shown;
    long frame = 0, frames = 0;
    std::string text;
    Box glyph, pill;
};

//! The figures of one play from scrimmage as the screen shows them: the
//! board at its snap and the banners shown since the snap before it.
struct FiguresFinding
{
    //! The snap's frame (a headless match numbers its plays instead).
    long frame = 0;
    //! From 0; 4 the overtime.
    int32_t quarter = 0;
    //! The play kind, GameplayManager::KIND_*: the board shows a spot and
    //! a down only on a play from scrimmage (0).
    int32_t kind = 0;
    //! The user's side attacks.
    bool userOffence = false;
    //! The down and the yards to go as the board shows them (Hud::ToGoShown:
    //! -1 goal to go, 0 inches).
    int32_t down = 0, toGo = 0;
    //! The yard line shown (0 to 50), on the offence's own half of the field
    //! or the other's.
    int32_t yardLine = 0;
    bool ownHalf = false;
    //! The result banner of the play before ("" when none was shown), and the
    //! first-down banner shown before this snap ("" when none).
    std::string resultBefore, firstDown;
    //! The team statistics page's yards at the snap as it shows them, when
    //! they were read (the last six fields of the record): [0] the user's
    //! side, [1] the other; passing, rushing and total.
    bool yardsRead = false;
    int32_t yards[2][3] = {};
};

//! An instant replay watched from the pause menu.
struct ReplayFinding
{
    //! The kind of the play it replays ("kick-off", "run", "pass", "punt",
    //! "field goal", "try"; "last play" where the walk does not tell it).
    std::string kind;
    //! The records its recording holds, and those that pose the scene as
    //! the one before them does (a picture the replay holds still).
    long records = 0, still = 0;
    //! The frames of it read back, some records apart, and how many of them
    //! differ from the one read before.
    long frames = 0, moved = 0;
};

struct Findings
{
    std::vector<TapFinding> taps;
    std::vector<PlacementFinding> placements;
    std::vector<BannerFinding> banners;
    std::vector<FiguresFinding> figures;
    std::vector<ReplayFinding> replays;
};

//! What a tap met, as its line says it ("on SHEET animation A, labelled",
//! "clear of the controls", "on the button PATH", "on no button").
std::string VerdictOf(const TapFinding& f);

//! The run's line of a finding, after "qbxdrive: " ("tapped control 240 200
//! in GSGameplay for the field: clear of the controls").
std::string LineOf(const TapFinding& f);
std::string LineOf(const PlacementFinding& f);
std::string LineOf(const BannerFinding& f);
std::string LineOf(const FiguresFinding& f);
std::string LineOf(const ReplayFinding& f);

//! The record of a finding, without its line break.
std::string RecordOf(const TapFinding& f);
std::string RecordOf(const PlacementFinding& f);
std::string RecordOf(const BannerFinding& f);
std::string RecordOf(const FiguresFinding& f);
std::string RecordOf(const ReplayFinding& f);

//! The first line of a findings file.
extern const char* const FINDINGS_HEADER;

//! Reads a findings file's text; false with the reason ("line N: ...") for a
//! text without the header, a record of no known kind, a field missing or
//! left over, or a number or word out of its set. A truncated last line is
//! such a record.
bool ParseFindings(const std::string& text, Findings& out, std::string& error);
//! The same from a file; false when it cannot be read.
bool ReadFindings(const std::string& path, Findings& out, std::string& error);

//! The run's findings: from Open on, every finding noted is printed as its
//! "qbxdrive: " line and written to the file, which Close renames into place
//! (a run that dies leaves the file named as it was). Without Open, or with an
//! empty path, findings are only printed.
bool OpenFindings(const std::string& path, std::string& error);
void Note(const TapFinding& f);
void Note(const PlacementFinding& f);
void Note(const BannerFinding& f);
void Note(const FiguresFinding& f);
void Note(const ReplayFinding& f);
//! Closes and renames the file. False, with the reason, when a write or the
//! rename failed.
bool CloseFindings(std::string& error);
//! Drops the file unwritten, the one named left as it was: for a run that
//! failed, and at exit for a run that never closed it (one stopped).
void DropFindings();

} // namespace drivechecks

#endif
