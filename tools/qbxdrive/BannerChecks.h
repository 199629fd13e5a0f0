// The match's banners (the play-result and first-down pop-ups) as the screen
// shows them: a pill that has opened carries its text, inside it. The measure
// reads the sprite frames the frame on screen painted (TapChecks.h), so it
// costs no read-back.
#ifndef QBX_BANNER_CHECKS_H_INCLUDED
#define QBX_BANNER_CHECKS_H_INCLUDED

//! Looks at the frame on screen, the frame-th of the run. Every frame that
//! paints the pill (opening, opened or closing) must paint over it readable
//! glyphs of the banner font, else "qbxdrive: banner at frame F shows no
//! text"; the opened pill (past its opening animation, before its closing
//! one, where the text no longer zooms) must hold each of them, else
//! "qbxdrive: banner at frame F shows text outside its pill: glyph L T R B,
//! pill L T R B". Once a banner has closed, "qbxdrive: banner shown on N
//! frames: TEXT" with the text it carried.
void CheckBanners(long frame);

#endif
