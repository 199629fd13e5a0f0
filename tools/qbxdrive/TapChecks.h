// The scripted match makes no blind tap: each tap it makes on the match's
// screens lands on what a player would tap there, drawn on the frame on
// screen when the finger comes down. The game tells which sprite frames each
// frame paints, and where (ASprite's paint listener); the frame shown is the
// one painted before the last buffer swap.
#ifndef QBX_TAP_CHECKS_H_INCLUDED
#define QBX_TAP_CHECKS_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

class ASprite;
class GSMenuPlayBook;

//! What a tap is meant to touch.
enum class TapKind
{
    //! A sprite control of the HUD or a state (a button, an icon, the pad's
    //! buttons): it must land where the game takes a control's touch, on
    //! the control drawn there, which shows a label or a pictogram (the data
    //! checker's measure, ControlLabels.h).
    Control,
    //! A card of the play call's cover flow (3D): it must land on a drawn card.
    Card,
    //! The field or a whole screen (cutting the wait after a play, turning a
    //! tutorial page, leaving a summary): it must land clear of the touch
    //! areas of every control drawn, labelled or not, which would take it for
    //! itself.
    Screen,
    //! A button of a menu movie, which the menu walks check (not here).
    Movie
};

//! From now on the sprite frames each frame paints are recorded.
void WatchPaintedSprites();

//! One sprite frame painted: its sheet, animation and frame, where, and how.
struct PaintedSprite
{
    const ASprite* sheet;
    int32_t anim, aframe, x, y;
    uint32_t flags;
    float scale;
    uint8_t alpha;
};

//! The sprite frames of the frame on screen (painted before the last buffer
//! swap), in the order they were painted.
const std::vector<PaintedSprite>& SpritesOnScreen();

//! Prints "qbxdrive: tapped KIND X Y in STATE for WHAT: VERDICT" for a tap
//! meant for `what` about to be made at the landscape point: for a control
//! "on SHEET animation A, labelled" or "..., not labelled" (the topmost
//! control whose touch area holds the point, ControlLabels.h), "on SHEET
//! animation A, no control" (drawn there, but no control takes the touch) or
//! "on nothing drawn"; for a card "on a card" or "on no card" (the play
//! call's current level, book); for the screen "clear of the controls" or
//! "on SHEET animation A, a control". No line for a movie's button.
void CheckTap(TapKind kind, const std::string& what, int x, int y, const std::string& state,
              const GSMenuPlayBook* book);

#endif
