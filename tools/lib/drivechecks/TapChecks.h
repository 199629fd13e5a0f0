// The scripted match makes no blind tap: each tap it makes on the match's
// screens lands on what a player would tap there, drawn on the frame on
// screen when the finger comes down. What each state paints is noted too, so
// that every control the game declares can be checked drawn by its screen. The game tells which sprite frames each
// frame paints, and where (ASprite's paint listener); the game presents one
// frame a pass of its main loop, so the frame on screen is the one the last
// pass painted.
#ifndef QBX_TAP_CHECKS_H_INCLUDED
#define QBX_TAP_CHECKS_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

#include "lib/drivefindings/Findings.h"

class ASprite;
class GSMenuPlayBook;
class RazidaZO;

namespace drivechecks
{

//! From now on the sprite frames each frame paints are recorded.
void WatchPaintedSprites();

//! A pass of the main loop begins: what was painted since the last one is
//! what the screen shows now, drawn while `state` (a state's class name) was
//! on top. Each sprite animation a state paints is noted once, the first
//! time (a painted finding, Findings.h).
void NoteFrameShown(const std::string& state);

//! One sprite frame painted: its sheet, animation and frame, where, and how.
struct PaintedSprite
{
    const ASprite* sheet;
    int32_t anim, aframe, x, y;
    uint32_t flags;
    float scale;
    uint8_t alpha;
};

//! The sprite frames of the frame on screen, in the order they were painted.
const std::vector<PaintedSprite>& SpritesOnScreen();

//! Notes the finding (Findings.h) of a tap meant for `what` about to be made
//! at the landscape point in the state: for a control the topmost control
//! whose touch area holds the point, labelled or not (ControlLabels.h), a
//! drawn sprite without a control's touch, or nothing drawn; for a card
//! whether the play call's current level (book) shows one there; for the
//! screen whether a drawn control's touch area holds it; for a movie's
//! button what of the menu movie on screen (movie, null for none) takes a
//! touch there now.
void CheckTap(drivefindings::TapKind kind, const std::string& what, int x, int y, const std::string& state,
              const GSMenuPlayBook* book, const RazidaZO* movie = nullptr);

} // namespace drivechecks

#endif
