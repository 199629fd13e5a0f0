// What a scripted run finds: the one interface between qbxdrive and the tests
// that judge its runs. Every finding is printed as the run's "qbxdrive: ..."
// line, for people, and written as one record of the run's findings file
// (QBXDRIVE_FINDINGS), which the tests read back as data through
// ReadFindings and judge, with the rules of Verdicts.h among others. A test
// never reads the lines.
//
// The findings of the match's checks: one per tap, per receiver icon placed
// at a pick, per banner, per snap's figures, per instant replay watched, and
// the sprite animations each state painted. What the match went through: the
// states entered, the snaps and whistles, the periods' summaries, the scores,
// play clocks, statistics and kits shown, the sounds started and the mixed
// sound's start, the match's events, the passer's steps in the pocket, the
// named frames and the receiver icons drawn on one, and how the run ended.
// What a walk went through: the screens reached, the named frames, the taps,
// the texts and controls of each screen, what each tap did, the match's point
// where it was left, the saves and the faults put into the save folder.
// What every run went through: the files the game could not open.
//
// The file is text: a first line "qbxdrive findings 2", then one record per
// line, in the order the run noted them, its fields separated by tabs, the
// first naming the record (its RECORD):
//   tap KIND X Y STATE WHAT MEETS SHEET ANIM
//   placement SLOT OUTCOME L T R B DL DT DR DB HX HY FX FY AX AY CX CY
//   banner shown FRAME FRAMES TEXT
//   banner no-text FRAME
//   banner outside FRAME GL GT GR GB PL PT PR PB
//   figures FRAME QUARTER KIND USER DOWN TOGO LINE OWN RESULT FIRSTDOWN
//           [UP UR UT OP OR OT]
//   replay KIND RECORDS STILL FRAMES MOVED
//   painted STATE SHEET ANIM
//   state NAME FRAME
//   snap NUMBER FRAME QUARTER DOWN SCRIMMAGE FIRSTDOWN USER
//   whistle FRAME RESULT
//   summary PERIOD GAMEEND
//   score HOME AWAY
//   shown-play-clock SECONDS
//   sound ID FRAME
//   audio RATE CHANNELS FRAME
//   final-score SHOWNHOME SHOWNAWAY HOME AWAY
//   yards LT LP LR RT RP RR
//   kits HOME AWAY
//   ai-event CODE
//   pocket CM
//   shot NAME OUTCOME WALK CAMERA ICONS
//   receiver-icon L T R B
//   end WHY FRAMES
//   screen NAME
//   settings DIFFICULTY QUARTER SOUND VIBRATION
//   season WEEK ROUND CHAMPION TEAM SAVED
//   depth [ROSTER...]
//   walk-tap ACTION X Y
//   pick LEVEL INDEX COUNT VALUE
//   point HOME AWAY QUARTER DOWN DISTANCE CLOCK SPOT OFFENCE KIND PLAYCLOCK RUNS
//   play-clock MS
//   save FILE WRITTEN
//   shown PATH SHOWN
//   text PATH PRESENT TEXT
//   answer SCREEN CONTROL WHAT
//   blind-tap SCREEN CONTROL X Y TARGET
//   controls SCREEN COUNT
//   control SCREEN PATH SEEN
//   set SCREEN PATH TEXT
//   saves [NAME BYTES...]
//   cut FILE FROM TO DONE
//   block FILE BLOCK DONE
//   unopened PLACE FILE MODE WHY
// Flags are 0 or 1, reals are written to be read back exactly, and a tab, a
// line break or a backslash inside a text is written \t, \n or \\.
#ifndef QBX_DRIVE_FINDINGS_H_INCLUDED
#define QBX_DRIVE_FINDINGS_H_INCLUDED

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace drivefindings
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
    static constexpr const char* RECORD = "tap";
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
    static constexpr const char* RECORD = "placement";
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

//! How one receiver icon kept to its receiver over the frames of one pick of
//! a pass while the pick was offered: the frames watched, and the most its
//! move from one frame to the next parted from its receiver's (pixels, across
//! or down), with the icon's rectangle and the head's point on that frame.
//! Frames on which the game moves the icon away (kept out of the corner or
//! held on the screen's edge) part it from nobody.
struct FollowFinding
{
    static constexpr const char* RECORD = "follow";
    int32_t slot = 0;
    int32_t frames = 0;
    int32_t worst = 0;
    Box rect;
    Point head;
};

//! A banner of the match (the play-result and first-down pop-ups).
struct BannerFinding
{
    static constexpr const char* RECORD = "banner";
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
    static constexpr const char* RECORD = "figures";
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
    static constexpr const char* RECORD = "replay";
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

//! A sprite animation a state painted while it was on top, noted the first
//! time: the state's class name, the sheet's file ("font_med.bsprite") and
//! the animation. No line.
struct PaintedFinding
{
    static constexpr const char* RECORD = "painted";
    std::string state, sheet;
    int32_t anim = -1;
};

// What the match went through.

//! A state came on top ("state NAME at frame F").
struct StateFinding
{
    static constexpr const char* RECORD = "state";
    //! Its class name, "(none)" for none.
    std::string name;
    long frame = 0;
};

//! A play went live (its number in the match, from 1).
struct SnapFinding
{
    static constexpr const char* RECORD = "snap";
    int32_t number = 0;
    long frame = 0;
    //! From 1; 5 the overtime.
    int32_t quarter = 0;
    int32_t down = 0;
    //! The line of scrimmage and the line to gain, along the field (cm).
    double scrimmage = 0, firstDownAt = 0;
    bool userAttacks = false;
};

//! A live play ended, with the match's result code of it.
struct WhistleFinding
{
    static constexpr const char* RECORD = "whistle";
    long frame = 0;
    int32_t result = 0;
};

//! A period's summary opened (the fifth period is the overtime).
struct SummaryFinding
{
    static constexpr const char* RECORD = "summary";
    int32_t period = 0;
    bool gameEnd = false;
};

//! A score the HUD's board showed, noted as it changed.
struct ScoreFinding
{
    static constexpr const char* RECORD = "score";
    int32_t home = 0, away = 0;
};

//! A reading of the HUD's play clock, noted as it changed.
struct ShownPlayClockFinding
{
    static constexpr const char* RECORD = "shown-play-clock";
    int32_t seconds = 0;
};

//! A sound the sound manager started (QBXDRIVE_SOUNDS=1).
struct SoundFinding
{
    static constexpr const char* RECORD = "sound";
    int32_t id = 0;
    long frame = 0;
};

//! The first samples of QBXDRIVE_AUDIO: the mixer's rate and channels, and
//! the pass of the main loop whose mixing sample 0 is.
struct AudioFinding
{
    static constexpr const char* RECORD = "audio";
    long rate = 0;
    int32_t channels = 0;
    long frame = 0;
};

//! After the game's end, the score the team statistics show (their texts,
//! "?" for a field without one) beside the match's.
struct FinalScoreFinding
{
    static constexpr const char* RECORD = "final-score";
    std::string shownHome, shownAway;
    int32_t home = 0, away = 0;
};

//! The yards a team statistics page between the periods shows, as its texts
//! ("?" for a field without one): of the left column, then the right.
struct YardsFinding
{
    static constexpr const char* RECORD = "yards";
    struct Column
    {
        std::string total, passing, rushing;
    };
    Column left, right;
};

//! The kit textures the match's teams wear ("NAME_home.tga", "NAME_away.tga").
struct KitsFinding
{
    static constexpr const char* RECORD = "kits";
    std::string home, away;
};

//! A match event the play screen handled (EvAI's code).
struct MatchEventFinding
{
    static constexpr const char* RECORD = "ai-event";
    int32_t code = 0;
};

//! How far the user's passer moved while the finger steered him in the pocket.
struct PocketFinding
{
    static constexpr const char* RECORD = "pocket";
    double cm = 0;
};

//! A named frame (QBXDRIVE_SHOTS): the match's "frame NAME", a walk's "shot
//! NAME".
struct ShotFinding
{
    static constexpr const char* RECORD = "shot";
    enum class Outcome
    {
        Written,
        //! It could not be read or written.
        Failed,
        //! A walk's step asked for it without QBXDRIVE_SHOTS.
        NotTaken
    };
    std::string name;
    Outcome outcome = Outcome::Written;
    bool walk = false;
    //! Of the close-up, the camera mode it was drawn in; -1 otherwise.
    int32_t cameraMode = -1;
    //! Of the frame of the receiver icons, how many it shows (each a
    //! ReceiverIconFinding after it); -1 otherwise.
    int32_t icons = -1;
};

//! A receiver icon drawn on the frame of the receiver icons: its rectangle.
struct ReceiverIconFinding
{
    static constexpr const char* RECORD = "receiver-icon";
    Box rect;
};

//! How the run ended: the match's "WHY after F frames", a walk's "walk done"
//! or "walk stuck" (frames -1).
struct EndFinding
{
    static constexpr const char* RECORD = "end";
    std::string why;
    long frames = -1;
};

// What a walk went through.

//! A screen came on top ("GSMenu/MainMenu").
struct ScreenFinding
{
    static constexpr const char* RECORD = "screen";
    std::string name;
};

//! The game's settings as the walk left them.
struct SettingsFinding
{
    static constexpr const char* RECORD = "settings";
    int32_t difficulty = 0, quarter = 0, sound = 0, vibration = 0;
};

//! A season played out by its own simulation, and saved.
struct SeasonFinding
{
    static constexpr const char* RECORD = "season";
    int32_t week = 0, playoffRound = 0, champion = -1, userTeam = -1, saved = 0;
};

//! The roster editor's depth chart: the roster index of each of its first
//! places (two at most).
struct DepthFinding
{
    static constexpr const char* RECORD = "depth";
    std::vector<int32_t> rosters;
};

//! A walk's tap: its step's action (a clip path, "#ok", "%pause") and where.
struct WalkTapFinding
{
    static constexpr const char* RECORD = "walk-tap";
    std::string action;
    int32_t x = 0, y = 0;
};

//! The entry in front of the play call's level.
struct PickFinding
{
    static constexpr const char* RECORD = "pick";
    std::string level;
    int32_t index = 0, count = 0, value = 0;
};

//! Where the match stands: the score, the down, the clocks, the ball.
struct PointFinding
{
    static constexpr const char* RECORD = "point";
    int32_t home = 0, away = 0, quarter = 0, down = 0;
    //! The yards to go and the line of scrimmage, as the game holds them.
    double distance = 0;
    int32_t clock = 0;
    double spot = 0;
    int32_t offence = 0, kind = 0, playClock = 0;
    //! The game clock runs.
    bool runs = false;
};

//! The play clock as the game holds it (ms), before the play call has run.
struct PlayClockFinding
{
    static constexpr const char* RECORD = "play-clock";
    int32_t ms = 0;
};

//! Whether a save file was written since the walk noted it.
struct SaveFinding
{
    static constexpr const char* RECORD = "save";
    std::string file;
    bool written = false;
};

//! Whether a clip of the screen shows (it and every clip above it visible).
struct ShownFinding
{
    static constexpr const char* RECORD = "shown";
    std::string path;
    bool shown = false;
};

//! The text of a field of the screen; a field without one is not present.
struct TextFinding
{
    static constexpr const char* RECORD = "text";
    std::string path;
    bool present = false;
    std::string text;
};

//! What a tap on a menu's control did, once the walk went on.
struct AnswerFinding
{
    static constexpr const char* RECORD = "answer";
    enum class What
    {
        //! Another screen came on top.
        Screen,
        //! The frame shown changed.
        Shows,
        //! The browser call's notice went up.
        Notice,
        Nothing,
        //! The control took no touches.
        Greyed
    };
    std::string screen, control;
    What what = What::Nothing;
};

//! A tap on a control that takes touches, which the menu layer hands to
//! something else of the movie: another button (its path, "(unnamed)"
//! without one), or nothing ("").
struct BlindTapFinding
{
    static constexpr const char* RECORD = "blind-tap";
    std::string screen, control;
    int32_t x = 0, y = 0;
    std::string target;
};

//! The visible buttons of a screen, the first time a step acted on it.
struct ControlsFinding
{
    static constexpr const char* RECORD = "controls";
    std::string screen;
    int32_t count = 0;
};

//! A button of a screen, once per screen, path and what was seen of it.
struct ControlFinding
{
    static constexpr const char* RECORD = "control";
    enum class Seen
    {
        //! It shows nothing but its face.
        Blank,
        //! Drawn on the screen, taking touches.
        Offered,
        //! Drawn on the screen, disabled.
        Greyed
    };
    std::string screen, path;
    Seen seen = Seen::Offered;
};

//! A text the game handed a movie's field, once per screen, field and text
//! (the screen "(loading)" for one a menu loader set; the path "(unnamed)"
//! for a field without one).
struct SetTextFinding
{
    static constexpr const char* RECORD = "set";
    std::string screen, path, text;
};

//! The save folder's files in name order, with their sizes (0 for what is
//! not a regular file).
struct SavesFinding
{
    static constexpr const char* RECORD = "saves";
    std::vector<std::pair<std::string, uint64_t>> files;
};

//! A save file cut to half its length (its version word kept), or a cut that
//! failed (the file left as it was).
struct CutFinding
{
    static constexpr const char* RECORD = "cut";
    std::string file;
    uint64_t from = 0, to = 0;
    bool done = false;
};

//! A folder put where a save's temporary file is made (block), or taken
//! away (unblock).
struct BlockFinding
{
    static constexpr const char* RECORD = "block";
    std::string file;
    bool block = true;
    bool done = false;
};

// What every run went through.

//! A file the game could not open, or a folder it opened to read (which the
//! game's readers refuse): every read of the program goes through the
//! plain-file opener and every write through stdio's fopen, which qbxdrive
//! watches.
struct UnopenedFinding
{
    static constexpr const char* RECORD = "unopened";
    enum class Place
    {
        //! The game's own folder, where its data set is.
        Data,
        //! The save folder the run gave the game.
        Saves,
        Elsewhere
    };
    Place place = Place::Elsewhere;
    //! Named from its place's folder, as the game names it ("menu.swf"); a
    //! whole path elsewhere.
    std::string file;
    //! stdio's mode ("rb", "wb").
    std::string mode;
    //! The system's words for the failure, or the plain-file opener's for
    //! what the path names instead of a file ("it is a folder").
    std::string why;

    //! Opened to read: "r" without "+".
    bool reading() const { return !mode.empty() && mode[0] == 'r' && mode.find('+') == std::string::npos; }
};

//! Any finding.
using Finding = std::variant<
    TapFinding, PlacementFinding, FollowFinding, BannerFinding, FiguresFinding, ReplayFinding, PaintedFinding,
    StateFinding, SnapFinding, WhistleFinding, SummaryFinding, ScoreFinding, ShownPlayClockFinding, SoundFinding,
    AudioFinding, FinalScoreFinding, YardsFinding, KitsFinding, MatchEventFinding, PocketFinding, ShotFinding,
    ReceiverIconFinding, EndFinding, ScreenFinding, SettingsFinding, SeasonFinding, DepthFinding, WalkTapFinding,
    PickFinding, PointFinding, PlayClockFinding, SaveFinding, ShownFinding, TextFinding, AnswerFinding, BlindTapFinding,
    ControlsFinding, ControlFinding, SetTextFinding, SavesFinding, CutFinding, BlockFinding, UnopenedFinding>;

//! A run's findings, in the order it noted them.
struct Findings
{
    std::vector<Finding> records;

    //! The findings of one kind, in order.
    template <class T>
    std::vector<T> All() const
    {
        std::vector<T> found;
        for (const Finding& f : records)
            if (const T* t = std::get_if<T>(&f))
                found.push_back(*t);
        return found;
    }
};

//! What a tap met, as its line says it ("on SHEET animation A, labelled",
//! "clear of the controls", "on the button PATH", "on no button").
std::string VerdictOf(const TapFinding& f);

//! The run's line of a finding, after "qbxdrive: " ("tapped control 240 200
//! in GSGameplay for the field: clear of the controls"); "" for a finding
//! that has none.
std::string LineOf(const Finding& f);

//! The record of a finding, without its line break.
std::string RecordOf(const Finding& f);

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
//! empty path, findings are only printed. Note may be called from any thread.
bool OpenFindings(const std::string& path, std::string& error);
void Note(const Finding& f);
//! Closes and renames the file. False, with the reason, when a write or the
//! rename failed.
bool CloseFindings(std::string& error);
//! Drops the file unwritten, the one named left as it was: for a run that
//! failed, and at exit for a run that never closed it (one stopped).
void DropFindings();

} // namespace drivefindings

#endif
