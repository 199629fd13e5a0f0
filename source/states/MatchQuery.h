// What a scripted player or a test may ask of the match on screen, read-only:
// where the play stands, the scores and the play clock the HUD shows, the
// ball's carrier, the pad and its buttons, the receiver icons of a pass, the
// quick-time choices offered, the banner and which of the HUD's pop-ups are
// open, the play call's state. Plain values and const views, so that the asker
// reads none of the objects' fields itself and changes nothing; it draws
// nothing either (the game's presentation draws, MatchPresentation). Main
// thread only.
#ifndef QBX_MATCH_QUERY_H_INCLUDED
#define QBX_MATCH_QUERY_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

class ASprite;
class GSMenuPlayBook;
class Player;

namespace MatchQuery
{
//! Landscape pixels.
struct Point
{
    int32_t x = 0, y = 0;
};
struct Box
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool contains(int32_t x, int32_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

//! Where the match stands.
struct Play
{
    //! GameplayManager::PLAY_*, KIND_* and RESULT_* values.
    int32_t state = -1, kind = -1, result = 0;
    //! From 0; 4 is the overtime.
    int32_t quarter = 0;
    int32_t down = 1;
    float scrimmageZ = 0, firstDownZ = 0;
    //! Home and away, in the match.
    int32_t score[2] = {0, 0};
    bool userAttacks = false;
    bool playCallOpen = false;
    //! The match camera's mode, -1 without a camera.
    int32_t cameraMode = -1;
    //! GameplayManager::KICKING_* value of the play, and whether the
    //! offence's play is a pass play.
    int32_t kicking = 0;
    bool passPlay = false;
};
Play CurrentPlay();

//! The figures the board shows before a snap, through the HUD's own
//! functions: the down, the yards to go (Hud::ToGoShown: -1 goal to go, 0
//! inches) and the yard line (0 to 50), on the offence's own half or the
//! other's. Only a play from scrimmage shows them.
struct Board
{
    bool scrimmage = false;
    int32_t down = 0, toGo = 0, yardLine = 0;
    bool ownHalf = false;
};
Board BoardShown();
//! What the instant replay would play: the records of the last play's
//! recording, and how many of them pose the scene as the one before them
//! does (on each the replay holds its picture still).
struct ReplayRecording
{
    int32_t records = 0, still = 0;
};
ReplayRecording Replay();

//! True while the in-match state lives (also under the states pushed over it).
bool InMatch();

//! The scores the HUD's board shows; false while it has none.
bool ScoreShown(int32_t& home, int32_t& away);
//! The seconds the HUD's play clock showed when it was last drawn; false
//! while it has none.
bool PlayClockShown(int32_t& seconds);

//! The ball's holder.
struct Carrier
{
    //! For telling carriers apart only; null when nobody holds the ball.
    const Player* player = nullptr;
    //! Of the user's team.
    bool user = false;
    //! The user's quarterback with the ball in a live pass play.
    bool passer = false;
    //! Where he stands, across and along the field (cm).
    float x = 0, z = 0;
};
Carrier BallCarrier();

//! +1 or -1: the way along z the user's team attacks; 0 without a team.
float UserDirection();

//! A button of the pad.
struct PadButton
{
    bool present = false;
    //! Its state (what it does), DPadController's.
    int32_t state = 0;
    Box rect;
};
//! The pad, when it is the controller in use.
struct Pad
{
    bool active = false;
    //! The HUD draws the pad.
    bool drawn = false;
    //! The pad shows its buttons.
    bool buttonsShown = false;
    Point centre;
    //! Where a finger takes the pad for itself.
    Box area;
    //! +1 when the camera looks towards growing z, else -1.
    float camModifier = 1;
    PadButton a, b;
    //! Squared pixels from a button's centre within which a touch is the button's.
    int32_t buttonHitSq = 0;
    //! The B button offers the snap, shown, on a pad the HUD draws: what a
    //! player sees to tap.
    bool snapOffered = false;
};
Pad PadState();

//! A receiver icon that is shown over its receiver.
struct ReceiverIcon
{
    int32_t slot = 0;
    //! Its touch rectangle.
    Box rect;
    //! For telling receivers apart only; null when the slot has none.
    const Player* receiver = nullptr;
    //! The coverage his icon shows (GameplayIcons::PassCoverage; 3 without a
    //! receiver).
    int32_t coverage = 3;
};
//! The play screen's receiver icons.
struct PassIcons
{
    //! The play screen lives and has its icons.
    bool present = false;
    //! It offers the pick of a receiver.
    bool offered = false;
    //! How far the icons have grown in (1: full size).
    float scale = 0;
    std::vector<ReceiverIcon> shown;
};
PassIcons ReceiverIcons();

//! Where an icon's receiver stands on the screen: the head joint of his model
//! as drawn (hasHead false when no model of his is shown), his ground point,
//! and the point the icon's update anchors it at (its target's position and
//! offset projected) before it keeps out of the corner and the other icons.
struct IconAnchors
{
    bool hasHead = false;
    Point head, feet, anchor;
};
IconAnchors AnchorsOf(const ReceiverIcon& icon);

//! The screen pixel (x, y) of the window's frame on the landscape screen.
Point Landscape(int32_t x, int32_t y);

//! Where the icons of the quick-time choices the match waits for are: none
//! when it waits for no choice.
std::vector<Point> ChoicesOffered();

//! The HUD's banner (the play result's and the first down's pop-up): the
//! sheet its pill and its text are painted from (whose frames a check
//! measures), the first animation of the text's glyphs, the text it carries.
struct Banner
{
    const ASprite* sheet = nullptr;
    int32_t firstGlyph = 0;
    std::string text;
};
//! False while the HUD is not loaded or has no banner.
bool BannerOf(Banner& out);

//! The match's pop-ups that are open (or opening).
struct Popups
{
    bool touchdown = false, playResult = false, firstDown = false, quickTime = false, tvPresentation = false;
    //! The play-result pop-up shows the play's result (not the opponent's
    //! name of the play call, nor the two-minute warning).
    bool matchResult = false;
};
Popups PopupsOpen();

//! The play call's state.
struct PlayCall
{
    //! GSMenuPlayBook::MENU_*.
    int32_t level = 0;
    //! Its cards turn.
    bool turning = false;
    //! It slides from one level to another.
    bool sliding = false;
    //! It asks to confirm the call.
    bool confirming = false;
    //! The kick-off's call.
    bool kickOff = false;
};
PlayCall PlayCallOf(const GSMenuPlayBook& book);

} // namespace MatchQuery

#endif
