// The match's sprite controls, each declared once: what a player taps on the
// HUD's sheet and on the icons' sheet, with the animations that draw it, where
// the game takes its touch, what it shows a player (a label or a pictogram)
// and the screen that draws it and takes its taps. The states draw and
// hit-test their controls from these declarations, and the checks of the
// controls (their labels, their touch sizes, the scripted match's taps) read
// the same ones.
#ifndef QBX_MATCH_CONTROLS_H_INCLUDED
#define QBX_MATCH_CONTROLS_H_INCLUDED

#include <cstddef>
#include <cstdint>

#include "ASprite.h"

namespace MatchControls
{
//! The sheets the controls are drawn from (SpriteManager's files).
constexpr const char* HUD_SHEET = "font_med.bsprite";
constexpr const char* ICONS_SHEET = "maneuver_icons.bsprite";

//! Where a control takes its touch.
enum class Touch : uint8_t
{
    //! The extent its current frame paints where it is drawn
    //! (SpriteAnim::IsPointInside).
    Frame,
    //! A row of the button table (Arrays::Bouttons), its bounds included; the
    //! control's animations are drawn at (x, y) and paint it over the row.
    Row,
    //! Within pickDistanceSq squared pixels of its icon's centre, the nearest
    //! icon taking the touch, whatever it paints.
    Disc,
};

struct Control
{
    //! What the control is, as a fault names it.
    const char* name;
    //! The sheet's file.
    const char* sheet;
    //! The code that draws it and takes its taps.
    const char* screen;
    //! Its animations, in the order the screen's code asks for them.
    const int32_t* anims;
    std::size_t animCount;
    Touch touch;
    //! Row: the row of the button table, and where the animations are drawn.
    int32_t row, x, y;
    //! Disc: the squared distance from the icon's centre within which a touch is the icon's.
    int32_t pickDistanceSq;
    //! The label or pictogram it shows, for a reader; null for a control
    //! that shows none (a tap anywhere on it does what a tap beside it does).
    const char* face;
    //! Why its touch area may stay under a fingertip's size; null when it may not.
    const char* smallBecause;

    //! Its animation i, -1 past the last.
    constexpr int32_t anim(std::size_t i) const { return i < animCount ? anims[i] : -1; }
    //! One of its animations draws it.
    constexpr bool drawnBy(int32_t a) const
    {
        for (std::size_t i = 0; i < animCount; ++i)
            if (anims[i] == a)
                return true;
        return false;
    }
};

// The animations, by control.
namespace anims
{
// The kick gauges' buttons (GSKick): KICK plain and pressed; AIM until the
// aim starts, then SET while the arrow swings and once it is set.
inline constexpr int32_t KICK[] = {195, 196};
inline constexpr int32_t AIM[] = {199, 200};
//! The animation of AIM drawn while the arrow swings: the label a tap on it
//! stops the arrow under.
constexpr std::size_t AIM_SWINGING = 1;
// The pause button (Hud): plain, flashing.
inline constexpr int32_t PAUSE[] = {207, 208};
// The coin call and the kick-off choice (GSPresentation): each button plain,
// then chosen (pressed, for the OK after a toss lost).
inline constexpr int32_t HEADS[] = {434, 435};
inline constexpr int32_t TAILS[] = {432, 433};
inline constexpr int32_t RECEIVE[] = {426, 428};
inline constexpr int32_t KICK_OFF[] = {429, 431};
inline constexpr int32_t TOSS_LOST_OK[] = {424, 425};
// The play call (GSMenuPlayBook): one title a level, each drawing the buttons
// its level takes, and each button pressed.
constexpr int32_t TITLE_KIND = 211, TITLE_FORMATION = 212, TITLE_PLAY = 213, TITLE_KICK_OFF = 217;
constexpr int32_t OK_PRESSED = 214, BACK_PRESSED = 215, NEXT_PRESSED = 216;
inline constexpr int32_t PLAY_CALL_OK[] = {TITLE_PLAY, TITLE_KICK_OFF, OK_PRESSED};
inline constexpr int32_t PLAY_CALL_NEXT[] = {TITLE_KIND, TITLE_FORMATION, NEXT_PRESSED};
inline constexpr int32_t PLAY_CALL_BACK[] = {TITLE_FORMATION, TITLE_PLAY, BACK_PRESSED};
// The instant replay's exit (GSActionReplay): plain, pressed.
inline constexpr int32_t REPLAY_EXIT[] = {406, 407};
// The pad's action buttons (DPadController), released then pressed by the
// button's state: 1 switch player, 2 camera, 3 snap, 4 throw away, 5 run;
// then the countered pass's interception (6) and knock-away (7 and 8), the
// same released as pressed.
inline constexpr int32_t PAD_BUTTONS[] = {64, 63, 60, 59, 68, 67, 66, 65, 62, 61, 74, 73};
// The quick-time choices (GameplayIcons), by move: the carrier's truck,
// spin and juke, the tackler's tackle and big hit, the blocked defender's
// bull rush, spin and swim, the blitz, and the touchback's kneel.
inline constexpr int32_t CHOICES[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 58};
// The receiver badges (GameplayIcons): by pass-target index (0 to 4), three
// coverages each (open, loosely, tightly covered); before the snap, then in
// the live play.
inline constexpr int32_t RECEIVERS[] = {52, 53, 54, 55, 56, 57, 46, 47, 48, 43, 44, 45, 49, 50, 51,
                                        34, 35, 36, 37, 38, 39, 40, 41, 42, 28, 29, 30, 31, 32, 33};
// The TV presentation (Hud): its bar, and the cards of the 32 teams.
inline constexpr int32_t TV_BAR[] = {75};
inline constexpr int32_t TV_CARDS[] = {76, 77, 78, 79, 80, 81, 82, 83, 84,  85,  86,  87,  88,  89,  90,  91,
                                       92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107};
} // namespace anims

template <std::size_t N>
constexpr Control onFrame(const char* name, const char* sheet, const char* screen, const int32_t (&a)[N],
                          const char* face, const char* smallBecause = nullptr)
{
    return {name, sheet, screen, a, N, Touch::Frame, -1, 0, 0, 0, face, smallBecause};
}

template <std::size_t N>
constexpr Control onRow(const char* name, const char* screen, const int32_t (&a)[N], int32_t row, int32_t x, int32_t y,
                        const char* face)
{
    return {name, HUD_SHEET, screen, a, N, Touch::Row, row, x, y, 0, face, nullptr};
}

template <std::size_t N>
constexpr Control inDisc(const char* name, const char* screen, const int32_t (&a)[N], int32_t distanceSq,
                         const char* face)
{
    return {name, ICONS_SHEET, screen, a, N, Touch::Disc, -1, 0, 0, distanceSq, face, nullptr};
}

//! The squared distance within which the icons over the field and the pad's
//! buttons take a touch.
constexpr int32_t ICON_PICK_SQ = 2000;

// The HUD's sheet.
inline constexpr Control KICK_BUTTON = onFrame("the kick's KICK button", HUD_SHEET, "GSKick", anims::KICK, "KICK");
inline constexpr Control AIM_BUTTON =
    onFrame("the kick's AIM and SET button", HUD_SHEET, "GSKick", anims::AIM, "AIM, then SET while the arrow swings");
inline constexpr Control PAUSE_BUTTON = onFrame("the pause button", HUD_SHEET, "Hud", anims::PAUSE, "two bars");
inline constexpr Control HEADS = onFrame("the coin call's HEADS", HUD_SHEET, "GSPresentation", anims::HEADS, "HEADS");
inline constexpr Control TAILS = onFrame("the coin call's TAILS", HUD_SHEET, "GSPresentation", anims::TAILS, "TAILS");
inline constexpr Control RECEIVE =
    onFrame("the kick-off choice's RECEIVE", HUD_SHEET, "GSPresentation", anims::RECEIVE, "RECEIVE");
inline constexpr Control KICK_OFF =
    onFrame("the kick-off choice's KICK", HUD_SHEET, "GSPresentation", anims::KICK_OFF, "KICK");
inline constexpr Control TOSS_LOST_OK =
    onFrame("the OK after a toss lost", HUD_SHEET, "GSPresentation", anims::TOSS_LOST_OK, "OK");
inline constexpr Control PLAY_CALL_OK =
    onRow("the play call's OK", "GSMenuPlayBook", anims::PLAY_CALL_OK, 0, 0, 0, "OK");
inline constexpr Control PLAY_CALL_NEXT =
    onRow("the play call's NEXT", "GSMenuPlayBook", anims::PLAY_CALL_NEXT, 1, 0, 0, "NEXT");
inline constexpr Control PLAY_CALL_BACK =
    onRow("the play call's BACK", "GSMenuPlayBook", anims::PLAY_CALL_BACK, 2, 0, 0, "BACK");
inline constexpr Control REPLAY_EXIT =
    onRow("the instant replay's EXIT", "GSActionReplay", anims::REPLAY_EXIT, 3, 417, 0, "EXIT");

// The icons' sheet.
inline constexpr Control PAD_BUTTONS =
    inDisc("the pad's action buttons", "DPadController", anims::PAD_BUTTONS, ICON_PICK_SQ, "the action's name");
inline constexpr Control CHOICES =
    inDisc("the quick-time choices", "GameplayIcons", anims::CHOICES, ICON_PICK_SQ, "the move's pictogram and name");
inline constexpr Control RECEIVERS =
    inDisc("the receiver badges", "GameplayIcons", anims::RECEIVERS, ICON_PICK_SQ, "the receiver's number");
inline constexpr Control TV_BAR =
    onFrame("the TV presentation's bar", ICONS_SHEET, "Hud", anims::TV_BAR, nullptr,
            "a tap on it, or on the cards beside it (115 x 92), only cuts short a presentation that ends by itself");
inline constexpr Control TV_CARDS =
    onFrame("the TV presentation's cards", ICONS_SHEET, "Hud", anims::TV_CARDS, nullptr);

//! Where the pad's action buttons A and B stand: their icons' centres, in
//! landscape pixels.
inline constexpr int32_t PAD_BUTTON_X[2] = {360, 440};
inline constexpr int32_t PAD_BUTTON_Y = 260;

//! A pad button's animation in one of its states (as PAD_BUTTONS lists
//! them; 0 shows none), released or pressed; -1 for none.
constexpr int32_t PadButtonAnim(int32_t state, bool pressed)
{
    // The index in PAD_BUTTONS by state, released then pressed.
    constexpr int8_t BY_STATE[][2] = {{-1, -1}, {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 10}, {11, 11}, {11, 11}};
    if (state < 0 || static_cast<std::size_t>(state) >= sizeof BY_STATE / sizeof BY_STATE[0])
        return -1;
    const int8_t i = BY_STATE[state][pressed ? 1 : 0];
    return i < 0 ? -1 : PAD_BUTTONS.anim(static_cast<std::size_t>(i));
}

//! The icon of a contact's choice by its id (Tackle's choice ids): its
//! animation of CHOICES; -1 for an id that shows none.
constexpr int32_t ChoiceAnim(int32_t id)
{
    // The move of CHOICES each id pictures.
    constexpr int8_t MOVES[] = {0, 1, 2, 3, 4, -1, -1, -1, -1, 5, 6, 7, -1, 8, -1, 9};
    if (id < 0 || static_cast<std::size_t>(id) >= sizeof MOVES)
        return -1;
    return MOVES[id] < 0 ? -1 : CHOICES.anim(static_cast<std::size_t>(MOVES[id]));
}

//! Every control of the match.
inline constexpr const Control* ALL[] = {&KICK_BUTTON,    &AIM_BUTTON,  &PAUSE_BUTTON, &HEADS,        &TAILS,
                                         &RECEIVE,        &KICK_OFF,    &TOSS_LOST_OK, &PLAY_CALL_OK, &PLAY_CALL_NEXT,
                                         &PLAY_CALL_BACK, &REPLAY_EXIT, &PAD_BUTTONS,  &CHOICES,      &RECEIVERS,
                                         &TV_BAR,         &TV_CARDS};
constexpr std::size_t COUNT = sizeof ALL / sizeof ALL[0];

//! The rectangle of a row of the button table as loaded, bounds included,
//! its corners in either order in the table; false for a row the table lacks.
bool RowRect(int32_t row, SpriteRect& out);
//! The point lies in the row's rectangle; false for a row the table lacks.
bool InRow(int32_t row, int32_t x, int32_t y);
} // namespace MatchControls

#endif
