// The scripted match's taps and drags: each is first checked for what it
// lands on (TapChecks.h), then pushed as SDL events, with its line
// "qbxdrive: tap X Y in STATE" (or "drag ...").
#ifndef QBX_MATCH_TAPS_H_INCLUDED
#define QBX_MATCH_TAPS_H_INCLUDED

#include "lib/drivefindings/Findings.h"

class GSMenuPlayBook;

//! A tap meant for `what`, of the kind: pressed this pass, released two
//! passes later (a move first, so the pointer is where the finger lands).
void Tap(drivefindings::TapKind kind, const char* what, int x, int y);

//! A drag across the play call's cards: pressed this pass on a card, moved
//! by (dx, dy) two passes later, released two passes after that.
void Drag(const GSMenuPlayBook* book, int x, int y, int dx, int dy);

//! Taps the centre of the HUD sheet's animation every period passes of the
//! state on top; false when the sheet has none.
bool TapAnim(int anim, long period);

//! Taps the centre of a touch rectangle of the button table every period
//! passes of the state on top.
void TapButton(int button, long period);

#endif
